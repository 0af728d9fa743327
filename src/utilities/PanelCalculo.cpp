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
#include "ui/Escala.h"
#include "ui/SelectorDias.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

namespace {

constexpr int kAncho = 720;
constexpr int kAlto = 384;
const QRect kFDVUnaLinea(0, 214, 300, 26);
const QRect kFDVDosLineas(0, 198, 300, 52);
const QString kEnlaceReposo = QStringLiteral("color: #000000;");
const QString kEnlaceResaltado = QStringLiteral("color: #0000FF; text-decoration: underline;");

QLabel* etiqueta(const QString& texto, const QRect& lugar, QWidget* padre, const char* nombre = nullptr) {
    auto* label = new QLabel(texto, padre);
    // Dates and counts computed from the agenda: shown as text, never read as markup.
    label->setTextFormat(Qt::PlainText);
    if (nombre) label->setObjectName(QString::fromLatin1(nombre));
    label->setGeometry(lugar);
    return label;
}

QPushButton* boton(const QString& icono, const QString& texto, const QRect& lugar, QWidget* padre,
                   const char* nombre) {
    auto* b = new QPushButton(texto, padre);
    if (!icono.isEmpty()) {
        b->setIcon(IconoArte(icono));
        b->setIconSize(QSize(20, 20));
    }
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(lugar);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PanelCalculo::PanelCalculo(EstadoOrlenta& estado, ServiciosEscritorio& servicios, const EstadoAgenda& agenda,
                           QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), agenda_(agenda) {
    setObjectName(QStringLiteral("PicCalculo"));
    resize(kAncho, kAlto);

    // Left: the contact, the days and the computed date.
    auto* dibujo = new ImagenSvg(RecursoArte(QStringLiteral("calendario")), this, Qt::KeepAspectRatio);
    dibujo->setGeometry(0, 0, 52, 52);
    auto* titulo =
        etiqueta(QStringLiteral("Calcular fechas"), QRect(64, 2, 236, 28), this, "LblTituloCalculo");
    titulo->setProperty("titulo", true);
    etiqueta(QStringLiteral("\u00bfQu\u00e9 d\u00eda cumplir\u00e1 tantos d\u00edas?"),
             QRect(64, 30, 236, 20), this)
        ->setProperty("secundario", true);

    auto* contacto = etiqueta(QStringLiteral("&Contacto:"), QRect(0, 64, 300, 20), this);
    CmbPActiva = new QComboBox(this);
    contacto->setBuddy(CmbPActiva);
    CmbPActiva->setObjectName(QStringLiteral("CmbPActiva"));
    CmbPActiva->setGeometry(0, 86, 300, 32);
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

    auto* numero = etiqueta(QStringLiteral("&N\u00famero de d\u00edas:"), QRect(0, 128, 300, 20), this);
    TxtNDias = new CajaDias(this);
    numero->setBuddy(TxtNDias);
    TxtNDias->setObjectName(QStringLiteral("TxtNDias"));
    TxtNDias->setGeometry(0, 150, 110, 34);
    CmdCalcular = boton(QStringLiteral("calcular"), QStringLiteral("C&alcular fecha..."),
                        QRect(122, 148, 178, 38), this, "CmdCalcular");

    // A secondary action beside the label of the days box: drawn as a link, so the row keeps
    // the calculator's one main button.
    CmdHito = boton(QString(), QStringLiteral("&Pr\u00f3ximo hito \u00bb"), QRect(150, 124, 150, 22), this, "CmdHito");
    CmdHito->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: #1E2A5A; text-decoration: underline;"
        " text-align: right; padding: 0 2px; font-weight: 600; }"
        "QPushButton:hover { color: #0000FF; } QPushButton:focus { border: 1px dotted #1E2A5A; }"));
    CmdHito->setCursor(Qt::PointingHandCursor);
    CmdHito->setToolTip(QStringLiteral("El pr\u00f3ximo m\u00faltiplo de 1.000 d\u00edas vividos del contacto"));
    CmdHito->setAccessibleName(QStringLiteral("Pr\u00f3ximo hito de d\u00edas vividos"));

    LblFDV = etiqueta(kEnEsperaCalcular, kFDVUnaLinea, this, "LblFDV");
    LblFDV->setProperty("resultado", true);

    ImgSelFecha = new ImagenSvg(RecursoArte(QStringLiteral("seleccionar-fecha")), this, Qt::KeepAspectRatio);
    ImgSelFecha->setObjectName(QStringLiteral("ImgSelFecha"));
    ImgSelFecha->setGeometry(0, 264, 36, 36);
    ImgSelFecha->setCursor(Qt::PointingHandCursor);
    ImgSelFecha->setAccessibleName(QStringLiteral("Llevar la fecha al calendario"));
    CmdSelFecha = boton(QString(), QStringLiteral("&Llevar la fecha al calendario"), QRect(44, 262, 256, 40),
                        this, "CmdSelFecha");
    // The picture and the button beside it are one command: the keyboard reaches the button.
    ImgSelFecha->setFocusProxy(CmdSelFecha);

    auto* raya = new QFrame(this);
    raya->setFrameShape(QFrame::HLine);
    raya->setObjectName(QStringLiteral("RayaPlenmar"));
    raya->setGeometry(0, 318, 300, 2);
    ImgSelCarpeta = new ImagenSvg(RecursoArte(QStringLiteral("carpeta-programa")), this, Qt::KeepAspectRatio);
    ImgSelCarpeta->setObjectName(QStringLiteral("ImgSelCarpeta"));
    ImgSelCarpeta->setGeometry(0, 338, 36, 36);
    ImgSelCarpeta->setCursor(Qt::PointingHandCursor);
    ImgSelCarpeta->setAccessibleName(QString::fromUtf8("Dónde está Plenmar"));
    CmdSelCarpeta = boton(QString(), QStringLiteral("&D\u00f3nde est\u00e1 Plenmar..."),
                          QRect(44, 336, 256, 40), this, "CmdSelCarpeta");
    ImgSelCarpeta->setFocusProxy(CmdSelCarpeta);

    // Right: the date picker, and the result frame that covers it.
    FraFecha = new QFrame(this);
    FraFecha->setObjectName(QStringLiteral("FraFecha"));
    FraFecha->setGeometry(324, 0, 396, kAlto);
    etiqueta(QStringLiteral("Calendario"), QRect(16, 10, 360, 24), FraFecha)->setProperty("titulo", true);
    CmbAnno = new QComboBox(FraFecha);
    CmbAnno->setObjectName(QStringLiteral("CmbAnno"));
    CmbAnno->setGeometry(16, 44, 110, 32);
    CmbAnno->setAccessibleName(QString::fromUtf8("Año"));
    NombrarPorEtiqueta(CmbAnno);
    CmbMes = new QComboBox(FraFecha);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setGeometry(136, 44, 170, 32);
    CmbMes->setAccessibleName(QStringLiteral("Mes"));
    NombrarPorEtiqueta(CmbMes);
    for (int mes = 1; mes <= 12; ++mes)
        CmbMes->addItem(NombreMes(mes), mes);

    grupoDias_ = new QButtonGroup(this);
    auto* selector = new SelectorDias(QStringLiteral("OptDia"), FraFecha);
    selector->setGeometry(16, 92, 7 * 52 - 2, 5 * 36 - 4);
    for (int i = 0; i < 31; ++i) {
        grupoDias_->addButton(selector->dia(i), i);
        OptDia[std::size_t(i)] = selector->dia(i);
    }
    LblPlen = etiqueta(kSeleccioneFecha, QRect(16, 290, 364, 52), FraFecha, "LblPlen");
    LblPlen->setWordWrap(true);
    LblPlen->setProperty("resultado", true);

    FraRdo = new QFrame(this);
    FraRdo->setObjectName(QStringLiteral("FraRdo"));
    Escalador::Colocar(FraRdo, QRect(324, 0, 396, kAlto));
    const QRect lugares[7] = {QRect(20, 20, 356, 22),  QRect(20, 44, 356, 26),  QRect(20, 88, 356, 22),
                              QRect(20, 112, 356, 26), QRect(20, 262, 300, 26), QRect(92, 160, 284, 60),
                              QRect(20, 172, 70, 40)};
    const QString textos[7] = {QStringLiteral("Desde la fecha selecionada:"),
                               QString(),
                               QStringLiteral("Hasta la fecha actual:"),
                               QString(),
                               QStringLiteral("< Activar -Plenmar- >"),
                               QString(),
                               QStringLiteral("D\u00edas:")};
    for (int i = 0; i < 7; ++i) {
        auto* label = etiqueta(textos[i], lugares[i], FraRdo);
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
    LblRdo[4]->installEventFilter(this);
    // While the result is shown, Tab keeps to it and leaves the covered picker alone.
    TaparAlTeclado(FraRdo);
    HacerPulsable(LblRdo[4], QStringLiteral("Activar Plenmar"), LblRdo[4]->toolTip());
    CmdVolver = boton(QStringLiteral("volver"), QStringLiteral("&Volver..."), QRect(240, 324, 136, 38), FraRdo,
                      "CmdVolver");
    FraRdo->hide();

    connect(CmbPActiva, &QComboBox::activated, this, &PanelCalculo::CmbPActiva_Click);
    connect(TxtNDias, &QLineEdit::textChanged, this, [this] { ponerLblFDV(kEnEsperaCalcular, false); });
    connect(TxtNDias, &CajaDias::intro, this, &PanelCalculo::CmdCalcular_Click);
    connect(TxtNDias, &CajaDias::botonDerecho, this, [this] { servicios_.VaciarPortapapeles(); });
    connect(CmdCalcular, &QPushButton::clicked, this, &PanelCalculo::CmdCalcular_Click);
    connect(CmdHito, &QPushButton::clicked, this, &PanelCalculo::CmdHito_Click);
    connect(CmdSelFecha, &QPushButton::clicked, this, &PanelCalculo::CmdSelFecha_Click);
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
    // The result frame lies exactly over the picker.
    Escalador::Colocar(FraRdo, QRect(324, 0, 396, kAlto));
    CmbMes->setCurrentIndex(0);
    CmbMes_Click();
    CmbAnno->clear();
    for (int anho = estado_.hoy.anho; anho <= estado_.hoy.anho + kAnnosCalendario; ++anho)
        CmbAnno->addItem(QString::number(anho));
    CmbAnno->setCurrentIndex(0);
    CmbAnno_Click();
    CmbMes->setCurrentIndex(estado_.hoy.mes - 1);
    CmbMes_Click();

    LimpiarPlenmarAlCargar(servicios_, estado_.rutas);
    seleccionada_ = QDate();
    programa_ = LeerProgramaPlenmar(estado_.rutas);
}

void PanelCalculo::Activar() {
    show();
    QStringList lista;
    lista.reserve(agenda_.total() + 1);
    lista << kSeleccioneNombre;
    for (int i = 1; i <= agenda_.total(); ++i)
        lista << agenda_.fila(i).nombre;
    nombres_->setStringList(lista);
    CmbPActiva->setCurrentIndex(0);
    CmbPActiva->setFocus();
    TxtNDias->clear();
    ponerLblFDV(kEnEsperaCalcular, false);
}

void PanelCalculo::CmbPActiva_Click() {
    const int fila = FilaDeNombre(agenda_, CmbPActiva->currentText());
    TxtNDias->clear();
    if (fila > 0) {
        // A birth date the file holds malformed (edited by hand) leaves no date to count from.
        nacimiento_ = FechaNacimiento(agenda_.fila(fila).fechaNac).value_or(QDate());
        if (nacimiento_.isValid()) TxtNDias->setText(DiasVividosTexto(nacimiento_, estado_.hoy));
    }
    ponerLblFDV(kEnEsperaCalcular, false);
}

void PanelCalculo::CmdCalcular_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    if (CmbPActiva->currentText() == kSeleccioneNombre || !nacimiento_.isValid()) {
        mensaje(QStringLiteral("Seleccione un nombre de la agenda."),
                QStringLiteral("No se puede calcular."));
        return;
    }
    bool numero = false;
    const int dias = TxtNDias->text().toInt(&numero);
    if (!numero || dias < 0) {
        mensaje(QStringLiteral("Introduzca un n\u00famero de d\u00edas."),
                QStringLiteral("No se puede calcular."));
        TxtNDias->setFocus();
        return;
    }
    calculada_ = FechaCalculada(nacimiento_, dias);
    ponerLblFDV(FechaEnDosLineas(calculada_), true);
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
    TxtNDias->setText(QString::number(hito ? hito->dias : kPasoHito));
    CmdCalcular_Click();
}

void PanelCalculo::CmdSelFecha_Click() {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, SenalSonido::Confirmar);
    if (LblFDV->text() == kEnEsperaCalcular) {
        mensaje(QStringLiteral("Calcule primero una fecha..."),
                QStringLiteral("Imposible seleccionar fecha."));
        CmbPActiva->setFocus();
        return;
    }
    switch (ReparoParaCalendario(calculada_, estado_.hoy, ultimoAnno())) {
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
    CmbAnno->setCurrentIndex(calculada_.year() - estado_.hoy.anho);
    CmbAnno_Click();
    CmbMes->setCurrentIndex(calculada_.month() - 1);
    CmbMes_Click();
    const int indice = calculada_.day() - 1;
    {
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
    const int visibles = DiasDelMes(CmbMes->currentData().toInt(), CmbAnno->currentText().toInt());
    for (int i = 28; i < 31; ++i)
        OptDia[std::size_t(i)]->setVisible(i < visibles);
    limpiarDias();
}

void PanelCalculo::OptDia_Click(int indice) {
    const QDate fecha =
        FechaDelCalendario(CmbAnno->currentText().toInt(), CmbMes->currentData().toInt(), indice + 1);
    if (!fecha.isValid() || fecha < estado_.hoy.fecha) {
        mensaje(MensajeFechaPasada(estado_.hoy), QStringLiteral("Fecha no v\u00e1lida..."));
        reiniciarCalendario();
        return;
    }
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
    GuardarProgramaPlenmar(programa_, estado_.rutas);
}

void PanelCalculo::LblRdo_Click(int indice) {
    if (indice != 4 || !seleccionada_.isValid()) return;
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
    FraRdo_MouseMove();
    QWidget::mouseMoveEvent(evento);
}

void PanelCalculo::mensaje(const QString& texto, const QString& titulo) {
    Avisar(servicios_, texto, titulo);
}

void PanelCalculo::ponerLblFDV(const QString& texto, bool dosLineas) {
    Escalador::Colocar(LblFDV, dosLineas ? kFDVDosLineas : kFDVUnaLinea);
    LblFDV->setText(texto);
}

void PanelCalculo::reiniciarCalendario() {
    LblPlen->setText(kSeleccioneFecha);
    CmbAnno->setCurrentIndex(CmbAnno->findText(QString::number(estado_.hoy.anho)));
    CmbAnno_Click();
    CmbMes->setCurrentIndex(estado_.hoy.mes - 1);
    CmbMes_Click();
}

void PanelCalculo::limpiarDias() {
    grupoDias_->setExclusive(false);
    for (QAbstractButton* dia : OptDia)
        dia->setChecked(false);
    grupoDias_->setExclusive(true);
}

int PanelCalculo::ultimoAnno() const {
    return CmbAnno->itemText(CmbAnno->count() - 1).toInt();
}
