/*
 * Serves as the date calculator panel. From a contact's birth date and a number of days it
 * computes a date, and it can carry that date into a month calendar. It shows how many days lie
 * from today to a chosen day, with a link that hands that day to Plenmar. Cargar fills the year
 * and month combos and reads the Plenmar path once per window; Activar refills the contact list
 * from the agenda table at each opening. The computed date lives in calculada_, the picked day in
 * seleccionada_, and nacimiento_ gates every calculation. The result frame lies over the picker in
 * the same grid cell: a day choice shows it and Volver hides it.
 */
#include "utilities/PanelCalculo.h"

#include "ui/Accesibilidad.h"

#include "core/Hitos.h"
#include "core/Cp1252.h"
#include "core/Mensajes.h"
#include "core/Sonidos.h"
#include "utilities/Arte.h"
#include "utilities/CajaDias.h"
#include "core/Calculadora.h"
#include "utilities/Plenmar.h"
#include "ui/TextoRecortado.h"
#include "utilities/EtiquetaLineas.h"
#include "ui/SelectorDias.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// These give the design's size, as minimum sizes of the panel and of the picker's frame.
constexpr int kAncho = 720;
constexpr int kAlto = 384;
// These are the idle and hover styles of the Plenmar link. The link switches between them only
// when enlaceResaltado_ changes.
const QString kEnlaceReposo = QStringLiteral("color: #000000;");
const QString kEnlaceResaltado = QStringLiteral("color: #0000FF; text-decoration: underline;");

// Every label made here shows plain text. A null nombre leaves the object name unset.
QLabel* etiqueta(const QString& texto, QWidget* padre, const char* nombre = nullptr) {
    auto* label = new QLabel(texto, padre);
    // Dates and counts computed from the agenda: shown as text, never read as markup.
    label->setTextFormat(Qt::PlainText);
    if (nombre) label->setObjectName(QString::fromLatin1(nombre));
    return label;
}

// An empty icono gives a text-only button. autoDefault is off, so the dialog's Enter never presses
// these buttons on its own; Enter in the days box reaches the calculation through CajaDias::intro
// instead.
QPushButton* boton(const QString& icono, const QString& texto, QSize minimo, QWidget* padre, const char* nombre) {
    auto* b = new QPushButton(texto, padre);
    if (!icono.isEmpty()) {
        b->setIcon(IconoArte(icono));
        b->setIconSize(QSize(20, 20));
    }
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(minimo);
    b->setAutoDefault(false);
    return b;
}

// A picture and the button it belongs to, side by side.
QHBoxLayout* filaConDibujo(ImagenSvg* dibujo, QPushButton* b) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(8);
    fila->addWidget(dibujo, 0, Qt::AlignVCenter);
    fila->addWidget(b, 1);
    return fila;
}

} // namespace

PanelCalculo::PanelCalculo(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                           QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), agenda_(agenda) {
    setObjectName(QStringLiteral("PicCalculo"));
    // The design's size; the panel grows past it when its text needs more room.
    setMinimumSize(kAncho, kAlto);

    // Left: the contact, the days and the computed date.
    auto* dibujo = new ImagenSvg(RecursoArte(QStringLiteral("calendario")), this, Qt::KeepAspectRatio);
    dibujo->setFixedSize(52, 52);
    auto* titulo = etiqueta(QStringLiteral("Calcular fechas"), this, "LblTituloCalculo");
    titulo->setProperty("titulo", true);
    auto* pregunta = etiqueta(QStringLiteral("\u00bfQu\u00e9 d\u00eda cumplir\u00e1 tantos d\u00edas?"), this);
    pregunta->setProperty("secundario", true);

    auto* contacto = etiqueta(QStringLiteral("&Contacto:"), this);
    CmbPActiva = new QComboBox(this);
    contacto->setBuddy(CmbPActiva);
    CmbPActiva->setObjectName(QStringLiteral("CmbPActiva"));
    CmbPActiva->setMinimumSize(300, 32);
    // A full agenda holds 32 766 names: a plain string model fills in one step, and a list view
    // of equal rows and a combo that never measures every name keep the opening quick.
    nombres_ = new QStringListModel(this);
    auto* vista = new QListView(CmbPActiva);
    vista->setUniformItemSizes(true);
    CmbPActiva->setView(vista);
    CmbPActiva->setModel(nombres_);
    CmbPActiva->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbPActiva->setMinimumContentsLength(20);
    CmbPActiva->setMaxVisibleItems(16);
    // A long name ends in "…" in the open list too, and is shown whole under the pointer.
    MostrarFilasEnteras(vista);

    auto* numero = etiqueta(QStringLiteral("&N\u00famero de d\u00edas:"), this);
    TxtNDias = new CajaDias(this);
    numero->setBuddy(TxtNDias);
    TxtNDias->setObjectName(QStringLiteral("TxtNDias"));
    TxtNDias->setMinimumSize(110, 34);
    TxtNDias->setMaximumWidth(110);
    CmdCalcular = boton(QStringLiteral("calcular"), QStringLiteral("C&alcular fecha..."), QSize(178, 38), this,
                        "CmdCalcular");

    // A secondary action beside the label of the days box: drawn as a link, so the row keeps
    // the calculator's one main button.
    CmdHito = boton(QString(), QStringLiteral("&Pr\u00f3ximo hito \u00bb"), QSize(150, 22), this, "CmdHito");
    // The style sheet draws the button as an underlined link with no frame, which turns blue under
    // the pointer.
    CmdHito->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: #1E2A5A; text-decoration: underline;"
        " text-align: right; padding: 0 2px; font-weight: 600; }"
        "QPushButton:hover { color: #0000FF; } QPushButton:focus { border: 1px dotted #1E2A5A; }"));
    CmdHito->setCursor(Qt::PointingHandCursor);
    CmdHito->setToolTip(QStringLiteral("El pr\u00f3ximo m\u00faltiplo de 1.000 d\u00edas vividos del contacto"));
    CmdHito->setAccessibleName(QStringLiteral("Pr\u00f3ximo hito de d\u00edas vividos"));

    // Room for the date on two lines from the start: the rows below keep their place.
    LblFDV = new EtiquetaLineas(kEnEsperaCalcular, 2, this);
    LblFDV->setTextFormat(Qt::PlainText);
    LblFDV->setObjectName(QStringLiteral("LblFDV"));
    LblFDV->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblFDV->setProperty("resultado", true);

    ImgSelFecha = new ImagenSvg(RecursoArte(QStringLiteral("seleccionar-fecha")), this, Qt::KeepAspectRatio);
    ImgSelFecha->setObjectName(QStringLiteral("ImgSelFecha"));
    ImgSelFecha->setFixedSize(36, 36);
    ImgSelFecha->setCursor(Qt::PointingHandCursor);
    ImgSelFecha->setAccessibleName(QStringLiteral("Llevar la fecha al calendario"));
    CmdSelFecha = boton(QString(), QStringLiteral("&Llevar la fecha al calendario"), QSize(0, 40), this,
                        "CmdSelFecha");
    // The picture and the button beside it are one command: the keyboard reaches the button.
    ImgSelFecha->setFocusProxy(CmdSelFecha);

    auto* raya = new QFrame(this);
    raya->setFrameShape(QFrame::HLine);
    raya->setObjectName(QStringLiteral("RayaPlenmar"));
    raya->setFixedHeight(2);
    ImgSelCarpeta = new ImagenSvg(RecursoArte(QStringLiteral("carpeta-programa")), this, Qt::KeepAspectRatio);
    ImgSelCarpeta->setObjectName(QStringLiteral("ImgSelCarpeta"));
    ImgSelCarpeta->setFixedSize(36, 36);
    ImgSelCarpeta->setCursor(Qt::PointingHandCursor);
    ImgSelCarpeta->setAccessibleName(QString::fromUtf8("Dónde está Plenmar"));
    CmdSelCarpeta = boton(QString(), QStringLiteral("&D\u00f3nde est\u00e1 Plenmar..."), QSize(0, 40), this,
                          "CmdSelCarpeta");
    ImgSelCarpeta->setFocusProxy(CmdSelCarpeta);

    // Right: the date picker, and the result frame that covers it.
    FraFecha = new QFrame(this);
    FraFecha->setObjectName(QStringLiteral("FraFecha"));
    // The picker's frame is as tall as the design, so the result frame that shares its cell gets
    // the same room.
    FraFecha->setMinimumSize(396, kAlto);
    auto* calendario = etiqueta(QStringLiteral("Calendario"), FraFecha);
    calendario->setProperty("titulo", true);
    CmbAnno = new QComboBox(FraFecha);
    CmbAnno->setObjectName(QStringLiteral("CmbAnno"));
    CmbAnno->setMinimumSize(110, 32);
    CmbAnno->setAccessibleName(QString::fromUtf8("Año"));
    NombrarPorEtiqueta(CmbAnno);
    CmbMes = new QComboBox(FraFecha);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setMinimumSize(170, 32);
    CmbMes->setAccessibleName(QStringLiteral("Mes"));
    NombrarPorEtiqueta(CmbMes);
    // Each month item carries its number, 1 to 12, as data. AjustarDias and OptDia_Click read it
    // back with currentData.
    for (int mes = 1; mes <= 12; ++mes)
        CmbMes->addItem(NombreMes(mes), mes);

    // The group is exclusive, and each tile's id is its day minus one (0 to 30). limpiarDias
    // relies on that when it clears every tile.
    grupoDias_ = new QButtonGroup(this);
    auto* selector = new SelectorDias(QStringLiteral("OptDia"), FraFecha);
    // This gives room for seven columns of 52 and five rows of 36: 7 * 52 - 2 = 362 wide and 5 *
    // 36 - 4 = 176 high.
    selector->setMinimumSize(7 * 52 - 2, 5 * 36 - 4);
    for (int i = 0; i < 31; ++i) {
        grupoDias_->addButton(selector->dia(i), i);
        OptDia[std::size_t(i)] = selector->dia(i);
    }
    LblPlen = new EtiquetaLineas(kSeleccioneFecha, 2, FraFecha);
    LblPlen->setObjectName(QStringLiteral("LblPlen"));
    LblPlen->setTextFormat(Qt::PlainText);
    LblPlen->setWordWrap(true);
    LblPlen->setProperty("resultado", true);

    FraRdo = new QFrame(this);
    FraRdo->setObjectName(QStringLiteral("FraRdo"));
    // Slots 1, 3 and 5 start empty, and OptDia_Click fills them with the chosen date, today and
    // the day count. Slot 4 is the Plenmar link, and slot 6 labels the count.
    const QString textos[7] = {QStringLiteral("Desde la fecha selecionada:"),
                               QString(),
                               QStringLiteral("Hasta la fecha actual:"),
                               QString(),
                               QStringLiteral("< Activar -Plenmar- >"),
                               QString(),
                               QStringLiteral("D\u00edas:")};
    for (int i = 0; i < 7; ++i) {
        auto* label = etiqueta(textos[i], FraRdo);
        label->setObjectName(QStringLiteral("LblRdo_%1").arg(i));
        LblRdo[std::size_t(i)] = label;
    }
    LblRdo[1]->setProperty("resultado", true);
    LblRdo[3]->setProperty("resultado", true);
    LblRdo[5]->setProperty("cifras", true);
    LblRdo[6]->setProperty("resultado", true);
    LblRdo[4]->setToolTip(QStringLiteral("Abrir -Plenmar- con la fecha seleccionada..."));
    LblRdo[4]->setStyleSheet(kEnlaceReposo);
    LblRdo[4]->setCursor(Qt::PointingHandCursor);
    // The filter turns Enter, Leave and button release on the link into its hover and click
    // handlers.
    LblRdo[4]->installEventFilter(this);
    // While the result is shown, Tab keeps to it and leaves the covered picker alone.
    TaparAlTeclado(FraRdo);
    HacerPulsable(LblRdo[4], QStringLiteral("Activar Plenmar"), LblRdo[4]->toolTip());
    CmdVolver = boton(QStringLiteral("volver"), QStringLiteral("&Volver..."), QSize(136, 38), FraRdo, "CmdVolver");
    // The result stays hidden until a day is chosen.
    FraRdo->hide();

    // The layouts: the left column, the picker's frame, the result's frame, and the panel.
    QGridLayout* cabecera = CabeceraHerramienta(dibujo, titulo, pregunta, 12);
    auto* filaNumero = new QHBoxLayout;
    filaNumero->addWidget(numero);
    filaNumero->addStretch(1);
    filaNumero->addWidget(CmdHito);
    auto* filaDias = new QHBoxLayout;
    filaDias->setSpacing(12);
    filaDias->addWidget(TxtNDias, 0, Qt::AlignVCenter);
    filaDias->addWidget(CmdCalcular, 1);
    auto* contactoYDias = new QVBoxLayout;
    contactoYDias->setContentsMargins(0, 12, 0, 0);
    contactoYDias->setSpacing(2);
    contactoYDias->addWidget(contacto);
    contactoYDias->addWidget(CmbPActiva);
    auto* dias = new QVBoxLayout;
    dias->setContentsMargins(0, 8, 0, 0);
    dias->setSpacing(2);
    dias->addLayout(filaNumero);
    dias->addLayout(filaDias);
    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(8);
    izquierda->addLayout(cabecera);
    izquierda->addLayout(contactoYDias);
    izquierda->addLayout(dias);
    izquierda->addWidget(LblFDV);
    izquierda->addStretch(1);
    izquierda->addLayout(filaConDibujo(ImgSelFecha, CmdSelFecha));
    izquierda->addWidget(raya);
    izquierda->addLayout(filaConDibujo(ImgSelCarpeta, CmdSelCarpeta));

    auto* meses = new QHBoxLayout;
    meses->setSpacing(10);
    meses->addWidget(CmbAnno);
    meses->addWidget(CmbMes);
    meses->addStretch(1);
    auto* picker = new QVBoxLayout(FraFecha);
    picker->setContentsMargins(16, 10, 16, 16);
    picker->setSpacing(10);
    picker->addWidget(calendario);
    picker->addLayout(meses);
    picker->addWidget(selector, 1);
    picker->addWidget(LblPlen);

    auto* desde = new QVBoxLayout;
    desde->setSpacing(2);
    desde->addWidget(LblRdo[0]);
    desde->addWidget(LblRdo[1]);
    auto* hasta = new QVBoxLayout;
    hasta->setSpacing(2);
    hasta->addWidget(LblRdo[2]);
    hasta->addWidget(LblRdo[3]);
    auto* cifras = new QHBoxLayout;
    cifras->setSpacing(2);
    cifras->addWidget(LblRdo[6], 0, Qt::AlignVCenter);
    cifras->addWidget(LblRdo[5], 1);
    auto* volver = new QHBoxLayout;
    volver->addStretch(1);
    volver->addWidget(CmdVolver);
    auto* resultado = new QVBoxLayout(FraRdo);
    resultado->setContentsMargins(20, 20, 20, 22);
    resultado->setSpacing(18);
    resultado->addLayout(desde);
    resultado->addLayout(hasta);
    resultado->addStretch(1);
    resultado->addLayout(cifras);
    resultado->addStretch(1);
    resultado->addWidget(LblRdo[4]);
    resultado->addLayout(volver);

    auto* derecha = new QGridLayout;
    derecha->setContentsMargins(0, 0, 0, 0);
    // The result frame shares the picker's cell, and lies exactly over it when shown; it is
    // placed there while hidden too.
    QSizePolicy politica = FraRdo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    FraRdo->setSizePolicy(politica);
    derecha->addWidget(FraFecha, 0, 0);
    derecha->addWidget(FraRdo, 0, 0);

    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(24);
    // Extra width goes to the calendar side; the left column keeps its natural width.
    capa->addLayout(izquierda, 0);
    capa->addLayout(derecha, 1);

    connect(CmbPActiva, &QComboBox::activated, this, &PanelCalculo::CmbPActiva_Click);
    // Any edit of the days puts the waiting text back. CmdSelFecha then refuses to carry a date
    // that no longer matches the days shown.
    connect(TxtNDias, &QLineEdit::textChanged, this, [this] { ponerLblFDV(kEnEsperaCalcular); });
    connect(TxtNDias, &CajaDias::intro, this, &PanelCalculo::CmdCalcular_Click);
    // A right click in the days box empties the clipboard through the desktop services before the
    // menu can paste.
    connect(TxtNDias, &CajaDias::botonDerecho, this, [this] { servicios_.VaciarPortapapeles(); });
    connect(CmdCalcular, &QPushButton::clicked, this, &PanelCalculo::CmdCalcular_Click);
    connect(CmdHito, &QPushButton::clicked, this, &PanelCalculo::CmdHito_Click);
    connect(CmdSelFecha, &QPushButton::clicked, this, &PanelCalculo::CmdSelFecha_Click);
    // A click on the picture runs the same command as its button.
    connect(ImgSelFecha, &ImagenSvg::pulsada, this, &PanelCalculo::CmdSelFecha_Click);
    connect(CmbAnno, &QComboBox::activated, this, &PanelCalculo::CmbAnno_Click);
    connect(CmbMes, &QComboBox::activated, this, &PanelCalculo::CmbMes_Click);
    // A screen reader's toggle checks a tile without a click: the choice is the selector's.
    connect(selector, &SelectorDias::elegido, this, &PanelCalculo::OptDia_Click);
    connect(CmdVolver, &QPushButton::clicked, this, &PanelCalculo::CmdVolver_Click);
    connect(CmdSelCarpeta, &QPushButton::clicked, this, &PanelCalculo::CmdSelCarpeta_Click);
    connect(ImgSelCarpeta, &ImagenSvg::pulsada, this, &PanelCalculo::CmdSelCarpeta_Click);
    hide();
}

void PanelCalculo::Cargar() {
    // Each combo change runs its Click, so the day tiles follow. The first month pass runs before
    // any year exists, and the last pair leaves this year and this month showing.
    CmbMes->setCurrentIndex(0);
    CmbMes_Click();
    CmbAnno->clear();
    // The years run from this year to this year plus kAnnosCalendario, inclusive and consecutive.
    // That is why a year's index is its distance from this year, and the last item is ultimoAnno.
    for (int anho = estado_.hoy.anho; anho <= estado_.hoy.anho + kAnnosCalendario; ++anho)
        CmbAnno->addItem(QString::number(anho));
    CmbAnno->setCurrentIndex(0);
    CmbAnno_Click();
    CmbMes->setCurrentIndex(estado_.hoy.mes - 1);
    CmbMes_Click();

    LimpiarPlenmarAlCargar(servicios_, estado_.rutas);
    // With no day chosen, the Plenmar link does nothing until OptDia_Click sets one.
    seleccionada_ = QDate();
    programa_ = LeerProgramaPlenmar(estado_.rutas);
}

void PanelCalculo::Activar() {
    show();
    QStringList lista;
    // Index 0 is the prompt and rows 1 to total follow in agenda order, so a combo index equals
    // the agenda row it shows.
    lista.reserve(agenda_.total() + 1);
    lista << kSeleccioneNombre;
    for (int i = 1; i <= agenda_.total(); ++i)
        lista << agenda_.fila(i).nombre;
    nombres_->setStringList(lista);
    CmbPActiva->setCurrentIndex(0);
    CmbPActiva->setFocus();
    TxtNDias->clear();
    ponerLblFDV(kEnEsperaCalcular);
}

void PanelCalculo::CmbPActiva_Click() {
    // FilaDeNombre gives a positive row only for a name it finds; the prompt gives none.
    // nacimiento_ is replaced only then, so it may still hold the previous contact's date. For
    // that reason the calculations check both the combo text and the date.
    const int fila = FilaDeNombre(agenda_, CmbPActiva->currentText());
    TxtNDias->clear();
    if (fila > 0) {
        // A birth date the file holds malformed (edited by hand) leaves no date to count from.
        nacimiento_ = FechaNacimiento(agenda_.fila(fila).fechaNac).value_or(QDate());
        // The days box is prefilled with the days the contact has lived up to today, and the user
        // may overwrite it.
        if (nacimiento_.isValid()) TxtNDias->setText(DiasVividosTexto(nacimiento_, estado_.hoy));
    }
    ponerLblFDV(kEnEsperaCalcular);
}

void PanelCalculo::CmdCalcular_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    // The sound plays first, whatever the outcome. Then the contact is checked before the number.
    if (CmbPActiva->currentText() == kSeleccioneNombre || !nacimiento_.isValid()) {
        mensaje(QStringLiteral("Seleccione un nombre de la agenda."),
                QStringLiteral("No se puede calcular."));
        return;
    }
    bool numero = false;
    // The days box takes at most five digits. An empty box fails toInt and is refused here.
    const int dias = TxtNDias->text().toInt(&numero);
    if (!numero || dias < 0) {
        mensaje(QStringLiteral("Introduzca un n\u00famero de d\u00edas."),
                QStringLiteral("No se puede calcular."));
        TxtNDias->setFocus();
        return;
    }
    // The date is kept in calculada_, for CmdSelFecha to carry into the calendar.
    calculada_ = FechaCalculada(nacimiento_, dias);
    ponerLblFDV(FechaEnDosLineas(calculada_));
    Anunciar(this, LblFDV->text().simplified());
}

void PanelCalculo::CmdHito_Click() {
    if (CmbPActiva->currentText() == kSeleccioneNombre || !nacimiento_.isValid()) {
        mensaje(QStringLiteral("Seleccione un nombre de la agenda."), QStringLiteral("No se puede calcular."));
        return;
    }
    // A birth date after today (typed into the file by hand) has lived no day yet: its first
    // milestone is the next one.
    const auto hito = ProximoHito(FechaCorta(nacimiento_), estado_.hoy);
    // Setting the text resets the date label through textChanged, and the calculation below fills
    // it again.
    TxtNDias->setText(QString::number(hito ? hito->dias : kPasoHito));
    CmdCalcular_Click();
}

void PanelCalculo::CmdSelFecha_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    // The label holds the waiting text until a calculation, and again after any change of contact
    // or days.
    if (LblFDV->text() == kEnEsperaCalcular) {
        mensaje(QStringLiteral("Calcule primero una fecha..."),
                QStringLiteral("Imposible seleccionar fecha."));
        CmbPActiva->setFocus();
        return;
    }
    switch (ReparoParaCalendario(calculada_, estado_.hoy, ultimoAnno())) {
    // A past date brings the calendar back to today. A date past the last listed year leaves the
    // calendar as it is.
    case ReparoFecha::Pasada:
        mensaje(MensajeFechaPasada(estado_.hoy), QStringLiteral("Fecha no v\u00e1lida..."));
        reiniciarCalendario();
        return;
    case ReparoFecha::FueraDeRango:
        mensaje(MensajeFueraDeRango(ultimoAnno()), QStringLiteral("Fecha no v\u00e1lida..."));
        return;
    case ReparoFecha::Ninguno:
        break;
    }
    // The index is the year minus this year, valid because the years are consecutive from this
    // year. For example, next year gives index 1. The month change clears every tile, so the day
    // is checked afterwards.
    CmbAnno->setCurrentIndex(calculada_.year() - estado_.hoy.anho);
    CmbAnno_Click();
    CmbMes->setCurrentIndex(calculada_.month() - 1);
    CmbMes_Click();
    const int indice = calculada_.day() - 1;
    {
        // The tile's signals are blocked while it is checked, and OptDia_Click then runs once,
        // directly.
        const QSignalBlocker callado(OptDia[std::size_t(indice)]);
        OptDia[std::size_t(indice)]->setChecked(true);
    }
    OptDia_Click(indice);
}

void PanelCalculo::CmbAnno_Click() {
    LblPlen->setText(kSeleccioneFecha);
    AjustarDias();
}

void PanelCalculo::CmbMes_Click() {
    LblPlen->setText(kSeleccioneFecha);
    AjustarDias();
}

void PanelCalculo::AjustarDias() {
    // Example: a 28-day month hides the tiles at indices 28, 29 and 30, and a 31-day month shows
    // them all. Every check is then cleared.
    const int visibles = DiasDelMes(CmbMes->currentData().toInt(), CmbAnno->currentText().toInt());
    for (int i = 28; i < 31; ++i)
        OptDia[std::size_t(i)]->setVisible(i < visibles);
    limpiarDias();
}

void PanelCalculo::OptDia_Click(int indice) {
    // An impossible date, or one before today, is refused, and the calendar goes back to this
    // month.
    const QDate fecha =
        FechaDelCalendario(CmbAnno->currentText().toInt(), CmbMes->currentData().toInt(), indice + 1);
    if (!fecha.isValid() || fecha < estado_.hoy.fecha) {
        mensaje(MensajeFechaPasada(estado_.hoy), QStringLiteral("Fecha no v\u00e1lida..."));
        reiniciarCalendario();
        return;
    }
    // seleccionada_ is what the Plenmar link hands over.
    seleccionada_ = fecha;
    LblPlen->setText(FechaLarga(fecha));
    LblRdo[1]->setText(FechaLarga(fecha));
    LblRdo[3]->setText(FechaLarga(estado_.hoy.fecha));
    LblRdo[5]->setText(DiasHastaTexto(RestarFechas(fecha, estado_.hoy.fecha)));
    FraRdo->show();
    FraRdo->raise();
    // The chosen tile now lies under the result: the focus goes to the result's own button.
    CmdVolver->setFocus(Qt::OtherFocusReason);
    QStringList resultado;
    // The labels are read in on-screen order: from, date, to, today, "Días:" and the count,
    // skipping the link.
    for (int i : {0, 1, 2, 3, 6, 5})
        resultado << LblRdo[std::size_t(i)]->text().simplified();
    Anunciar(this, resultado.join(QLatin1Char(' ')));
}

void PanelCalculo::CmdVolver_Click() {
    FraRdo->hide();
}

void PanelCalculo::CmdSelCarpeta_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Abrir);
    PeticionDialogoArchivo dialogo;
    dialogo.titulo = kTituloElegirPlenmar;
    dialogo.filtro = kFiltroPlenmar;
    dialogo.carpetaInicial = estado_.rutas.carpeta;
    // The chooser starts in the product folder.
    const QString elegido = servicios_.DialogoArchivo(dialogo);
    // Closing the dialog is the user's choice, not a failure: the program stays as it was.
    if (elegido.isEmpty()) return;
    // The options file would remember the path with "?" in place of such characters, and the
    // program would never be found again: refused, and the choice stays as it was.
    if (const QString aviso = MensajeNoRepresentables(QStringLiteral("La ruta del programa"), elegido);
        !aviso.isEmpty()) {
        mensaje(aviso, QStringLiteral("Int\u00e9ntelo de nuevo."));
        return;
    }
    programa_ = elegido;
    // The path is kept for this window in programa_ and remembered in the options file for later
    // openings.
    GuardarProgramaPlenmar(programa_, estado_.rutas);
}

void PanelCalculo::LblRdo_Click(int indice) {
    // Only the link slot reacts, and only once a day has been chosen.
    if (indice != 4 || !seleccionada_.isValid()) return;
    // With no program known, the message points to the help file: the configured one, or Ayuda.chm
    // in the product folder. Then the chooser opens, so the user can name the program.
    if (programa_ == kProgramaNinguno) {
        servicios_.Mensaje(MensajeConAyuda(
            QStringLiteral("No se encontr\u00f3 el programa que avisa los d\u00edas que faltan\r"
                           "para un evento. Consulte la ayuda del programa al respecto."),
            QStringLiteral("No se puede abrir este programa..."), IconoMensaje::Exclamacion,
            estado_.rutas.ayuda.isEmpty() ? estado_.rutas.carpeta + QStringLiteral("Ayuda.chm")
                                          : estado_.rutas.ayuda));
        CmdSelCarpeta_Click();
        return;
    }
    // Every refusal and failure is told to the user there, and nothing is started then.
    EntregarFecha(servicios_, programa_, seleccionada_);
}

void PanelCalculo::LblRdo_MouseMove(int indice) {
    // The flag keeps the style sheet from being set again on each entry while the link is already
    // highlighted.
    if (indice != 4 || enlaceResaltado_) return;
    enlaceResaltado_ = true;
    LblRdo[4]->setStyleSheet(kEnlaceResaltado);
}

void PanelCalculo::FraRdo_MouseMove() {
    if (!enlaceResaltado_) return;
    enlaceResaltado_ = false;
    LblRdo[4]->setStyleSheet(kEnlaceReposo);
}

bool PanelCalculo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == LblRdo[4]) {
        switch (evento->type()) {
        case QEvent::Enter:
            LblRdo_MouseMove(4);
            break;
        case QEvent::Leave:
            FraRdo_MouseMove();
            break;
        // The click is taken on the button's release over the link.
        case QEvent::MouseButtonRelease:
            LblRdo_Click(4);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void PanelCalculo::mouseMoveEvent(QMouseEvent* evento) {
    // Moving over the panel itself also puts the link back to its idle style.
    FraRdo_MouseMove();
    QWidget::mouseMoveEvent(evento);
}

void PanelCalculo::mensaje(const QString& texto, const QString& titulo) {
    Avisar(servicios_, texto, titulo);
}

void PanelCalculo::ponerLblFDV(const QString& texto) {
    LblFDV->setText(texto);
}

void PanelCalculo::reiniciarCalendario() {
    LblPlen->setText(kSeleccioneFecha);
    // The year is found by its text, then the month is set to this month. Both Click handlers run,
    // so the tiles match and every check is cleared.
    CmbAnno->setCurrentIndex(CmbAnno->findText(QString::number(estado_.hoy.anho)));
    CmbAnno_Click();
    CmbMes->setCurrentIndex(estado_.hoy.mes - 1);
    CmbMes_Click();
}

void PanelCalculo::limpiarDias() {
    // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted while
    // every tile is cleared, then restored.
    grupoDias_->setExclusive(false);
    for (QAbstractButton* dia : OptDia)
        dia->setChecked(false);
    grupoDias_->setExclusive(true);
}

int PanelCalculo::ultimoAnno() const {
    // The last year listed is this year plus kAnnosCalendario. ReparoParaCalendario and its
    // message use it as the calendar's limit.
    return CmbAnno->itemText(CmbAnno->count() - 1).toInt();
}
