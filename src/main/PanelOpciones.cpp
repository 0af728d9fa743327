#include "main/PanelOpciones.h"

#include "core/Cp1252.h"
#include "core/Mensajes.h"
#include "core/Opciones.h"
#include "core/Sonidos.h"
#include "main/Arte.h"
#include "main/Controles.h"
#include "ui/Accesibilidad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QValidator>

namespace {

// The panel's drop-downs, with their list, in the panel's letter (the display's sheet gives it to
// labels only). The arrow is drawn from the product's own picture: the style's arrow keeps its
// few pixels at every display factor and all but vanishes on a 4K screen.
const QString kHojaDesplegable = QStringLiteral(
    "QComboBox { font-size: 13px; background: #FFFFFF; color: #1B2440; border: 1px solid #AEB8D6;"
    " border-radius: 4px; padding: 1px 4px; }"
    "QComboBox:focus { border: 1px solid #1E2A5A; }"
    "QComboBox:disabled { background: #F1EFEA; color: #8A90A6; }"
    "QComboBox::drop-down { border: none; width: 20px; }"
    "QComboBox::down-arrow { image: url(:/ui/flecha-abajo.svg); width: 12px; height: 12px; }"
    "QComboBox QAbstractItemView { font-size: 13px; background: #FFFFFF; color: #1B2440;"
    " selection-background-color: #1E2A5A; selection-color: #F4F1EA; }");

// The days box holds up to two digits and nothing else, whatever way text comes in: a paste,
// a middle click with the selection, a drop or an input method all go through this rule, and
// an insertion that would break it is refused whole.
class ValidadorDias : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        if (texto.size() > 2) return Invalid;
        for (const QChar c : texto)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        return Acceptable;
    }
};

const QString kMasOpc = QString::fromUtf8("< Más opciones >");
const QString kCerrarAviso = QStringLiteral("< Cerrar cfg.aviso >");

QCheckBox* casilla(QWidget* padre, const QString& nombre) {
    auto* c = new QCheckBox(padre);
    c->setObjectName(nombre);
    c->setMinimumSize(22, 26);
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

EtiquetaClic* rotulo(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new EtiquetaClic(texto, padre);
    l->setObjectName(nombre);
    l->setMinimumHeight(26);
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    return l;
}

// A caption names its control for a screen reader, and its Alt+letter reaches the control.
void Rotular(QWidget* control, QLabel* rotulo) {
    rotulo->setBuddy(control);
    control->setAccessibleName(QString(rotulo->text()).remove(QLatin1Char('&')));
}

QPushButton* botonImagen(QWidget* padre, const QString& nombre, const QString& icono, const QString& texto,
                         const QString& ayuda) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setIcon(Arte::Icono(icono));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(ayuda);
    b->setMinimumSize(106, 38);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

PanelOpciones::PanelOpciones(EstadoOrlenta& estado, ServiciosEscritorio& servicios, ModeloOpciones& modelo,
                             QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), modelo_(modelo) {
    setObjectName(QStringLiteral("PicOpciones"));
    setAccessibleName(QStringLiteral("Opciones"));
    FijarTemaFoco(this, TemaFoco::Papel);
    setFixedSize(930, 348);
    setMouseTracking(true);
    // While open it lies over the agenda: Tab keeps to what can be seen.
    TaparAlTeclado(this);

    // The panel keeps its place in the display's picture; Qt lays out what it holds, so that a
    // longer text or larger letters take the room they need instead of being cut. Sizes below
    // are minimums in design pixels, which the display's factor scales.
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(24, 8, 8, 10);
    todo->setSpacing(8);
    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(14);
    todo->addLayout(columnas, 1);
    // Below both columns: the notice settings' link on the left, the buttons on the right.
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(0, 0, 16, 0);
    pie->setSpacing(10);
    todo->addLayout(pie);
    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(4);
    columnas->addLayout(izquierda);

    auto* titulo = new QLabel(QStringLiteral("Opciones"), this);
    // At least as wide as the column the panel's artwork draws, so that its dividing line falls
    // between the two columns.
    titulo->setMinimumSize(405, 28);
    titulo->setProperty("tituloClaro", true);
    izquierda->addWidget(titulo);

    chkRalvik_ = casilla(this, QStringLiteral("ChkRalvik"));
    chkDF_ = casilla(this, QStringLiteral("ChkDF"));
    chkCancion_[0] = casilla(this, QStringLiteral("ChkCancion_0"));
    chkCancion_[1] = casilla(this, QStringLiteral("ChkCancion_1"));
    chkEmail_ = casilla(this, QStringLiteral("ChkEmail"));
    const QString textos[5] = {
        QString::fromUtf8("&Comprobar cumpleaños y santos al iniciar la sesión"),
        QString::fromUtf8("&Abrir la agenda con los días que faltan"),
        QString::fromUtf8("Canción &siempre que haya un cumpleaños hoy"),
        QString::fromUtf8("Canción solo en el cumpleaños del &predeterminado"),
        QString::fromUtf8("Preparar los c&orreos de felicitación al iniciar"),
    };
    QCheckBox* const casillas[5] = {chkRalvik_, chkDF_, chkCancion_[0], chkCancion_[1], chkEmail_};
    auto* opciones = new QGridLayout;
    opciones->setHorizontalSpacing(8);
    // Close rows: the daily check's hour and the form of the notice go right below the log-on
    // switch they belong to, in the height the panel had before them.
    opciones->setVerticalSpacing(2);
    opciones->setColumnStretch(1, 1);
    for (int i = 0; i < 5; ++i) {
        const int fila = i == 0 ? 0 : i + 2;
        imgOpciones_[std::size_t(i)] = rotulo(this, QStringLiteral("ImgOpciones_%1").arg(i), textos[i]);
        Rotular(casillas[i], imgOpciones_[std::size_t(i)]);
        opciones->addWidget(casillas[i], fila, 0);
        opciones->addWidget(imgOpciones_[std::size_t(i)], fila, 1);
    }
    auto* lblHora = new QLabel(QString::fromUtf8("&y cada día a las"), this);
    lblHora->setObjectName(QStringLiteral("LblHora"));
    txtHora_ = new QTimeEdit(this);
    txtHora_->setObjectName(QStringLiteral("TxtHora"));
    // Hours and minutes only, 24-hour clock: the box takes no other text.
    txtHora_->setDisplayFormat(QStringLiteral("HH:mm"));
    txtHora_->setWrapping(true);
    // A plain box like the days box beside it: typed, or moved with the arrow keys and the wheel;
    // the style's tiny arrows would not grow with the display.
    txtHora_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    txtHora_->setAlignment(Qt::AlignCenter);
    txtHora_->setMinimumSize(56, 22);
    txtHora_->setToolTip(QString::fromUtf8("Hora de la comprobación diaria, también con el equipo encendido todo el día"));
    Rotular(txtHora_, lblHora);
    txtHora_->setAccessibleName(QString::fromUtf8("Comprobar también cada día a las"));
    auto* lblForma = new QLabel(QStringLiteral("Mensa&je por:"), this);
    lblForma->setObjectName(QStringLiteral("LblForma"));
    cmbForma_ = new QComboBox(this);
    cmbForma_->setObjectName(QStringLiteral("CmbForma"));
    cmbForma_->addItem(QStringLiteral("Ventana"), int(FormaAviso::Ventana));
    cmbForma_->addItem(QString::fromUtf8("Notificación"), int(FormaAviso::Notificacion));
    cmbForma_->addItem(QStringLiteral("Las dos"), int(FormaAviso::Ambas));
    cmbForma_->setItemData(0, QStringLiteral("La ventana de aviso de siempre"), Qt::ToolTipRole);
    cmbForma_->setItemData(1, QString::fromUtf8("Una notificación del escritorio"), Qt::ToolTipRole);
    cmbForma_->setItemData(2, QString::fromUtf8("La ventana de aviso y una notificación del escritorio"),
                           Qt::ToolTipRole);
    cmbForma_->setToolTip(QString::fromUtf8("Cómo llega el aviso: ventana de aviso, notificación del escritorio o las dos"));
    // Room for the arrow beside the longest choice at every display factor.
    cmbForma_->setMinimumSize(110, 22);
    Rotular(cmbForma_, lblForma);
    cmbForma_->setAccessibleName(QStringLiteral("Forma del aviso"));
    txtHora_->setStyleSheet(QStringLiteral("font-size: 13px;"));
    cmbForma_->setStyleSheet(kHojaDesplegable);
    auto* diario = new QHBoxLayout;
    diario->setSpacing(6);
    diario->addWidget(lblHora);
    diario->addWidget(txtHora_);
    diario->addStretch(1);
    opciones->addLayout(diario, 1, 1);
    auto* forma = new QHBoxLayout;
    forma->setSpacing(6);
    forma->addWidget(lblForma);
    forma->addWidget(cmbForma_);
    forma->addStretch(1);
    opciones->addLayout(forma, 2, 1);
    izquierda->addLayout(opciones);
    // Tab goes through them in the order they are seen, right after the switch.
    setTabOrder(chkRalvik_, txtHora_);
    setTabOrder(txtHora_, cmbForma_);
    setTabOrder(cmbForma_, chkDF_);

    auto* cancion = new QLabel(QString::fromUtf8("Canción de cumpleaños:"), this);
    cancion->setMinimumHeight(20);
    izquierda->addWidget(cancion);
    chkEspa_ = casilla(this, QStringLiteral("ChkEspa"));
    auto* espa = new QLabel(QString::fromUtf8("&Española"), this);
    Rotular(chkEspa_, espa);
    auto* imgEspa = new EtiquetaClic(this);
    imgEspa->setObjectName(QStringLiteral("ImgEspa"));
    imgEspa->setFixedSize(30, 30);
    imgEspa->setProperty("arteSvg", QStringLiteral("reproducir"));
    imgEspa->setToolTip(QString::fromUtf8("Reproducir canción"));
    imgEspa->setCursor(Qt::PointingHandCursor);
    chkVene_ = casilla(this, QStringLiteral("ChkVene"));
    auto* vene = new QLabel(QStringLiteral("&Venezolana"), this);
    Rotular(chkVene_, vene);
    auto* imgVene = new EtiquetaClic(this);
    imgVene->setObjectName(QStringLiteral("ImgVene"));
    imgVene->setFixedSize(30, 30);
    imgVene->setProperty("arteSvg", QStringLiteral("reproducir"));
    imgVene->setToolTip(QString::fromUtf8("Reproducir canción"));
    imgVene->setCursor(Qt::PointingHandCursor);
    HacerPulsable(imgEspa, QString::fromUtf8("Reproducir la canción española"));
    HacerPulsable(imgVene, QString::fromUtf8("Reproducir la canción venezolana"));
    connect(imgEspa, &EtiquetaClic::clic, this, &PanelOpciones::espaClic);
    connect(imgVene, &EtiquetaClic::clic, this, &PanelOpciones::veneClic);
    auto* canciones = new QHBoxLayout;
    canciones->setSpacing(6);
    canciones->addWidget(chkEspa_);
    canciones->addWidget(espa);
    canciones->addWidget(imgEspa);
    canciones->addSpacing(28);
    canciones->addWidget(chkVene_);
    canciones->addWidget(vene);
    canciones->addWidget(imgVene);
    canciones->addStretch(1);
    izquierda->addLayout(canciones);
    izquierda->addStretch(1);

    lblMasOpc_ = rotulo(this, QStringLiteral("LblMasOpc"), kMasOpc);
    HacerPulsable(lblMasOpc_, QString(), QStringLiteral("Ajustes del aviso al iniciar la sesión"));
    pie->addWidget(lblMasOpc_, 0, Qt::AlignVCenter);
    pie->addStretch(1);

    // The greeting texts, and over them, while open, the notice settings: both fill the same
    // place above the buttons.
    auto* lugarAviso = new QWidget(this);
    lugarAviso->setObjectName(QStringLiteral("LugarAviso"));
    auto* pila = new QStackedLayout(lugarAviso);
    pila->setStackingMode(QStackedLayout::StackAll);
    columnas->addWidget(lugarAviso, 1);
    auto* saludosCaja = new QWidget(lugarAviso);
    saludosCaja->setObjectName(QStringLiteral("Saludos"));
    auto* saludos = new QVBoxLayout(saludosCaja);
    saludos->setContentsMargins(12, 4, 12, 0);
    saludos->setSpacing(2);
    pila->addWidget(saludosCaja);

    const QString textosSaludo[2] = {QString::fromUtf8("&Felicitación de cumpleaños"),
                                     QString::fromUtf8("Felicitación de san&to")};
    for (int k = 0; k < 2; ++k) {
        auto* t = new QLabel(textosSaludo[k], saludosCaja);
        t->setMinimumHeight(24);
        txtEmail_[k] = new QPlainTextEdit(saludosCaja);
        txtEmail_[k]->setObjectName(QStringLiteral("TxtEmail_%1").arg(k));
        txtEmail_[k]->setMinimumHeight(80);
        // Tab leaves the greeting text instead of typing a tab into it.
        txtEmail_[k]->setTabChangesFocus(true);
        Rotular(txtEmail_[k], t);
        connect(txtEmail_[k], &QPlainTextEdit::textChanged, this, [this, k] {
            if (!sincronizando_) modelo_.FijarTexto(k, txtEmail_[k]->toPlainText());
        });
        if (k == 1) saludos->addSpacing(12);
        saludos->addWidget(t);
        saludos->addWidget(txtEmail_[k], 1);
    }
    auto* guardar = botonImagen(this, QStringLiteral("CmdGuardar"), QStringLiteral("guardar"),
                                QStringLiteral("&Guardar"), QStringLiteral("Guardar cambios..."));
    auto* cancelar = botonImagen(this, QStringLiteral("CmdCancelar"), QStringLiteral("cancelar"),
                                 QStringLiteral("Ca&ncelar"), QStringLiteral("Cancelar"));
    auto* importar = botonImagen(this, QStringLiteral("CmdImportar"), QStringLiteral("importar"),
                                 QStringLiteral("&Importar"), QString::fromUtf8("Agenda de la versión 3.x de «Quendal»"));
    for (QPushButton* b : {guardar, cancelar, importar})
        pie->addWidget(b);
    connect(guardar, &QPushButton::clicked, this, [this] { CmdGuardar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, &PanelOpciones::CmdCancelar_Click);
    connect(importar, &QPushButton::clicked, this, &PanelOpciones::importarClic);

    // The notice settings lie over the greeting texts while they are open.
    picMasOpc_ = new QWidget(lugarAviso);
    picMasOpc_->setObjectName(QStringLiteral("PicMasOpc"));
    picMasOpc_->setMouseTracking(true);
    picMasOpc_->setAttribute(Qt::WA_StyledBackground);
    picMasOpc_->installEventFilter(this);
    pila->addWidget(picMasOpc_);
    pila->setCurrentWidget(picMasOpc_);
    auto* aviso = new QGridLayout(picMasOpc_);
    aviso->setContentsMargins(12, 8, 12, 8);
    aviso->setHorizontalSpacing(8);
    aviso->setVerticalSpacing(4);
    aviso->setColumnStretch(1, 1);
    auto* tituloAviso = new QLabel(QString::fromUtf8("Aviso al iniciar la sesión (Ralvik)"), picMasOpc_);
    tituloAviso->setMinimumHeight(28);
    tituloAviso->setProperty("tituloClaro", true);
    aviso->addWidget(tituloAviso, 0, 0, 1, 2);
    const QString avisos[4] = {QString::fromUtf8("Avisa&r también con"), QStringLiteral("Abrir &Quendal"),
                               QStringLiteral("&Mostrar la ventana de aviso"),
                               QStringLiteral("Tocar el sonido de&l aviso")};
    QHBoxLayout* filasAviso[4];
    for (int i = 0; i < 4; ++i) {
        chkAviso_[std::size_t(i)] = casilla(picMasOpc_, QStringLiteral("ChkAviso_%1").arg(i));
        imgOpciones_[std::size_t(5 + i)] =
            rotulo(picMasOpc_, QStringLiteral("ImgOpciones_%1").arg(5 + i), avisos[i]);
        Rotular(chkAviso_[std::size_t(i)], imgOpciones_[std::size_t(5 + i)]);
        filasAviso[i] = new QHBoxLayout;
        filasAviso[i]->setSpacing(8);
        filasAviso[i]->addWidget(imgOpciones_[std::size_t(5 + i)]);
        aviso->addWidget(chkAviso_[std::size_t(i)], 1 + i, 0);
        aviso->addLayout(filasAviso[i], 1 + i, 1);
    }
    txtDiasAviso_ = new CajaConCerrojo(QStringLiteral("0"), picMasOpc_);
    txtDiasAviso_->setObjectName(QStringLiteral("TxtDiasAviso"));
    txtDiasAviso_->setFixedSize(44, 26);
    txtDiasAviso_->setAlignment(Qt::AlignCenter);
    txtDiasAviso_->setValidator(new ValidadorDias(txtDiasAviso_));
    txtDiasAviso_->installEventFilter(this);
    auto* diasAntes = new QLabel(QString::fromUtf8("&días de antelación"), picMasOpc_);
    Rotular(txtDiasAviso_, diasAntes);
    filasAviso[0]->addWidget(txtDiasAviso_);
    filasAviso[0]->addWidget(diasAntes);
    filasAviso[0]->addStretch(1);
    filasAviso[1]->addStretch(1);
    filasAviso[2]->addStretch(1);
    // Beside the sound it chooses, which leaves room below for the options that follow.
    lblSelSonido_ = rotulo(picMasOpc_, QStringLiteral("LblSelSonido"), QStringLiteral("< Seleccionar... >"));
    HacerPulsable(lblSelSonido_, QStringLiteral("Seleccionar el sonido del aviso"));
    filasAviso[3]->addSpacing(10);
    filasAviso[3]->addWidget(lblSelSonido_);
    filasAviso[3]->addStretch(1);

    // Catching up on the days without a check, and the day a 29 February is kept in common years.
    chkAtrasados_ = casilla(picMasOpc_, QStringLiteral("ChkAtrasados"));
    auto* lblAtrasados =
        rotulo(picMasOpc_, QStringLiteral("LblAtrasados"), QString::fromUtf8("Avisar de los días sin compro&bar"));
    Rotular(chkAtrasados_, lblAtrasados);
    aviso->addWidget(chkAtrasados_, 5, 0);
    aviso->addWidget(lblAtrasados, 5, 1, Qt::AlignLeft);
    connect(lblAtrasados, &EtiquetaClic::clic, this, [this] {
        Senal(SenalSonido::Confirmar);
        modelo_.FijarAtrasados(!modelo_.atrasados());
        Sincronizar();
    });
    chkHitos_ = new QCheckBox(QString::fromUtf8("Avisar de los &hitos de días vividos"), picMasOpc_);
    chkHitos_->setObjectName(QStringLiteral("ChkHitos"));
    chkHitos_->setAccessibleName(QString::fromUtf8("Avisar de los hitos de días vividos"));
    chkHitos_->setMinimumHeight(24);
    chkHitos_->setCursor(Qt::PointingHandCursor);
    chkHitos_->setStyleSheet(QStringLiteral("QCheckBox { spacing: 14px; font-size: 13px; color: #0B1733; }"));
    aviso->addWidget(chkHitos_, 6, 0, 1, 2);
    const QString textoBisiesto = QString::fromUtf8("Cumpleaños y santos del 29 de febrero en años no bisiestos");
    auto* lblBisiesto =
        new QLabel(QString::fromUtf8("C&umpleaños y santos del 29 de febrero en años no bisiestos:"), picMasOpc_);
    lblBisiesto->setMinimumHeight(22);
    aviso->addWidget(lblBisiesto, 7, 0, 1, 2);
    cmbBisiesto_ = new QComboBox(picMasOpc_);
    cmbBisiesto_->setObjectName(QStringLiteral("CmbBisiesto"));
    cmbBisiesto_->setAccessibleName(textoBisiesto);
    cmbBisiesto_->addItem(QStringLiteral("No se celebra"), int(Bisiesto::No));
    cmbBisiesto_->addItem(QStringLiteral("El 28 de febrero"), int(Bisiesto::Febrero28));
    cmbBisiesto_->addItem(QStringLiteral("El 1 de marzo"), int(Bisiesto::Marzo1));
    cmbBisiesto_->setMinimumSize(200, 26);
    // The drop-down and its list in the panel's letter, which the display's sheet gives labels only.
    cmbBisiesto_->setStyleSheet(kHojaDesplegable);
    lblBisiesto->setBuddy(cmbBisiesto_);
    aviso->addWidget(cmbBisiesto_, 8, 1, Qt::AlignLeft);
    aviso->setRowStretch(9, 1);
    connect(cmbBisiesto_, &QComboBox::activated, this, [this](int i) {
        modelo_.FijarBisiesto(Bisiesto(cmbBisiesto_->itemData(i).toInt()));
        Sincronizar();
    });
    picMasOpc_->hide();

    connect(txtDiasAviso_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (sincronizando_) return;
        modelo_.FijarDias(t);
        Sincronizar();
    });
    connect(lblMasOpc_, &EtiquetaClic::clic, this, &PanelOpciones::LblMasOpc_Click);
    connect(lblSelSonido_, &EtiquetaClic::clic, this, &PanelOpciones::LblSelSonido_Click);
    connect(lblMasOpc_, &EtiquetaClic::encima, this, [this] { Marca(lblMasOpc_, true); });
    connect(lblSelSonido_, &EtiquetaClic::encima, this, [this] { Marca(lblSelSonido_, true); });
    connect(lblMasOpc_, &EtiquetaClic::fuera, this, [this] { Marca(lblMasOpc_, false); });
    connect(lblSelSonido_, &EtiquetaClic::fuera, this, [this] { Marca(lblSelSonido_, false); });
    for (int i = 0; i < 9; ++i) {
        connect(imgOpciones_[std::size_t(i)], &EtiquetaClic::clic, this, [this, i] { ImgOpciones_Click(i); });
        connect(imgOpciones_[std::size_t(i)], &EtiquetaClic::encima, this,
                [this] { Marca(lblMasOpc_, false); });
    }

    // Every change of a box that the panel did not make itself: a click, Space, or a screen
    // reader's toggle, which changes the box without any click.
    const auto alClic = [this](QCheckBox* c, auto fijar) {
        connect(c, &QCheckBox::toggled, this, [this, fijar](bool v) {
            fijar(v);
            Sincronizar();
        });
        c->installEventFilter(this);
    };
    alClic(chkRalvik_, [this](bool v) { modelo_.FijarRalvik(v); });
    alClic(chkDF_, [this](bool v) { modelo_.FijarDiasFaltan(v); });
    alClic(chkEmail_, [this](bool v) { modelo_.FijarEmail(v); });
    alClic(chkCancion_[0], [this](bool v) { modelo_.FijarCancion(0, v); });
    alClic(chkCancion_[1], [this](bool v) { modelo_.FijarCancion(1, v); });
    alClic(chkEspa_, [this](bool v) { modelo_.FijarEspa(v); });
    alClic(chkVene_, [this](bool v) { modelo_.FijarVene(v); });
    for (int i = 0; i < 4; ++i)
        alClic(chkAviso_[std::size_t(i)], [this, i](bool v) { modelo_.FijarAviso(i, v); });
    alClic(chkAtrasados_, [this](bool v) { modelo_.FijarAtrasados(v); });
    alClic(chkHitos_, [this](bool v) { modelo_.FijarHitos(v); });
    connect(cmbForma_, &QComboBox::activated, this, [this](int i) {
        modelo_.FijarForma(FormaAviso(cmbForma_->itemData(i).toInt()));
        Sincronizar();
    });
    connect(txtHora_, &QTimeEdit::timeChanged, this, [this](const QTime& hora) {
        if (!sincronizando_) modelo_.FijarHora(hora);
    });

    Marca(lblMasOpc_, false);
    Marca(lblSelSonido_, false);
    Sincronizar();
    hide();
}

void PanelOpciones::Senal(SenalSonido senal) {
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, senal);
}

void PanelOpciones::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fondo_.Pintar(p, QRectF(rect()));
}

void PanelOpciones::Marca(EtiquetaClic* l, bool activa) {
    l->setProperty("marcada", activa);
    l->setStyleSheet(activa ? QStringLiteral("color:rgb(0,0,255);text-decoration:underline;")
                            : QStringLiteral("color:black;"));
}

void PanelOpciones::mouseMoveEvent(QMouseEvent*) {
    Marca(lblSelSonido_, false);
    Marca(lblMasOpc_, false);
}

void PanelOpciones::Sincronizar() {
    sincronizando_ = true;
    const auto fijar = [](QCheckBox* c, bool v) {
        QSignalBlocker b(c);
        c->setChecked(v);
    };
    fijar(chkRalvik_, modelo_.ralvik());
    fijar(chkDF_, modelo_.diasFaltan());
    fijar(chkEmail_, modelo_.email());
    fijar(chkCancion_[0], modelo_.cancion(0));
    fijar(chkCancion_[1], modelo_.cancion(1));
    fijar(chkEspa_, modelo_.espa());
    fijar(chkVene_, modelo_.vene());
    for (int i = 0; i < 4; ++i)
        fijar(chkAviso_[std::size_t(i)], modelo_.aviso(i));
    fijar(chkAtrasados_, modelo_.atrasados());
    {
        QSignalBlocker b(cmbBisiesto_);
        cmbBisiesto_->setCurrentIndex(cmbBisiesto_->findData(int(modelo_.bisiesto())));
    }
    fijar(chkHitos_, modelo_.hitos());
    {
        QSignalBlocker b(cmbForma_);
        cmbForma_->setCurrentIndex(cmbForma_->findData(int(modelo_.forma())));
    }
    if (txtHora_->time() != modelo_.hora()) txtHora_->setTime(modelo_.hora());
    // Both work through Ralvik, which only the log-on switch brings.
    cmbForma_->setEnabled(modelo_.ralvik());
    txtHora_->setEnabled(modelo_.ralvik());
    if (txtDiasAviso_->text() != modelo_.dias()) {
        txtDiasAviso_->setText(modelo_.dias());
        // The days text that a rule reset is all selected, ready to be typed over.
        if (txtDiasAviso_->isVisible()) txtDiasAviso_->selectAll();
    }
    for (int k = 0; k < 2; ++k)
        if (txtEmail_[k]->toPlainText() != modelo_.texto(k)) txtEmail_[k]->setPlainText(modelo_.texto(k));
    const bool mas = modelo_.masOpcVisible();
    picMasOpc_->setVisible(mas);
    lblMasOpc_->setText(mas ? kCerrarAviso : kMasOpc);
    lblSelSonido_->setToolTip(modelo_.archivoSonido());
    sincronizando_ = false;
}

void PanelOpciones::CargarOpciones() {
    modelo_.CargarPara(estado_);
    Sincronizar();
    emit sonidoLeido(estado_.sonido);
}

void PanelOpciones::Abrir() {
    Senal(SenalSonido::Opciones);
    show();
    raise();
    if (modelo_.masOpcVisible()) LblMasOpc_Click();
}

void PanelOpciones::LblMasOpc_Click() {
    Senal(SenalSonido::Confirmar);
    modelo_.AlternarMasOpc();
    Sincronizar();
    if (modelo_.masOpcVisible() && txtDiasAviso_->isVisible()) txtDiasAviso_->setFocus();
}

void PanelOpciones::LblSelSonido_Click() {
    Senal(SenalSonido::Abrir);
    PeticionDialogoArchivo p;
    p.titulo = QStringLiteral("Seleccionar archivo de sonido...");
    p.filtro = QStringLiteral("Archivos de sonido .wav|*.wav|Archivos de sonido .mid|*.mid");
    p.carpetaInicial = estado_.rutas.carpeta;
    const QString elegido = servicios_.DialogoArchivo(p);
    // Closing the dialog is the user's choice, not a failure: the previous sound stays.
    if (elegido.isEmpty()) return;
    if (const QString aviso = MensajeNoRepresentables(QStringLiteral("La ruta del archivo de sonido"), elegido);
        !aviso.isEmpty()) {
        Avisar(servicios_, aviso, QString::fromUtf8("Inténtelo de nuevo."), IconoMensaje::Exclamacion);
        return;
    }
    modelo_.FijarArchivoSonido(elegido);
    Sincronizar();
}

void PanelOpciones::ImgOpciones_Click(int i) {
    Senal(SenalSonido::Confirmar);
    switch (i) {
    case 0:
        modelo_.FijarRalvik(!modelo_.ralvik());
        break;
    case 1:
        modelo_.FijarDiasFaltan(!modelo_.diasFaltan());
        break;
    case 2:
        modelo_.FijarCancion(0, !modelo_.cancion(0));
        break;
    case 3:
        modelo_.FijarCancion(1, !modelo_.cancion(1));
        break;
    case 4:
        modelo_.FijarEmail(!modelo_.email());
        break;
    default:
        modelo_.FijarAviso(i - 5, !modelo_.aviso(i - 5));
        break;
    }
    Sincronizar();
}

bool PanelOpciones::CmdGuardar_Click() {
    Senal(SenalSonido::Confirmar);
    // Refused before anything is written or the autostart entry changes: nothing changes.
    if (const QString aviso = modelo_.ValoresNoRepresentables(); !aviso.isEmpty()) {
        Avisar(servicios_, aviso, QStringLiteral("ERROR AL GUARDAR LAS OPCIONES."),
               IconoMensaje::Exclamacion);
        return false;
    }
    const QString ralvik = estado_.rutas.carpeta + QStringLiteral("Ralvik");
    if (modelo_.ralvik() && !QFile::exists(ralvik)) {
        modelo_.FijarRalvik(false);
        Sincronizar();
        servicios_.Mensaje(MensajeConAyuda(
            QString::fromUtf8("No se encontró el programa que comprueba los cumpleaños y santos\r"
                              "al inicio de güindous. Consulte la ayuda del programa al respecto."),
            QString::fromUtf8("No se puede activar esta opción..."), IconoMensaje::Critico,
            estado_.rutas.ayuda));
    }
    // What the file held before this save: the daily check is news to tell only when it is
    // turned on or moved to another hour.
    const bool pedidoAhora =
        modelo_.ralvik() &&
        (PruebaNo(LeerOpcion(Opcion::Ralvik, Programa::Orlenta, estado_.rutas.opciones)) ||
         LeerHoraAviso(LeerOpcion(Opcion::Hora, Programa::Orlenta, estado_.rutas.opciones)) != modelo_.hora());
    // The outcome of the autostart entry is not looked at: the options file keeps the choice.
    if (modelo_.ralvik())
        servicios_.FijarAutoarranque(QStringLiteral("Ralvik"), ralvik);
    else
        servicios_.BorrarAutoarranque(QStringLiteral("Ralvik"));
    const std::optional<PeticionMensaje> aviso = GuardarTemporizador(ralvik, pedidoAhora);
    const ResultadoOperacion r = modelo_.Guardar(estado_.rutas.carpeta, estado_.rutas.opciones);
    Sincronizar();
    if (!r) {
        servicios_.Mensaje(
            MensajeFallo(QString(), r, QString(), QStringLiteral("ERROR AL GUARDAR LAS OPCIONES.")));
        return false;
    }
    if (aviso) servicios_.Mensaje(*aviso);
    estado_.bisiesto = modelo_.bisiesto();
    hide();
    emit opcionesGuardadas();
    return true;
}

std::optional<PeticionMensaje> PanelOpciones::GuardarTemporizador(const QString& ralvik, bool pedidoAhora) {
    const QString titulo = QString::fromUtf8("Comprobación diaria");
    if (!modelo_.ralvik()) {
        if (servicios_.BorrarTemporizador(QStringLiteral("Ralvik"))) return std::nullopt;
        // Unlike the log-on entry, a timer left behind would go on checking every day.
        return MensajeAviso(QString::fromUtf8("No se pudo quitar la comprobación diaria de los cumpleaños y "
                                              "santos.\r\rLas opciones se han guardado."),
                            titulo, IconoMensaje::Exclamacion);
    }
    const QString hora = TextoHoraAviso(modelo_.hora());
    switch (servicios_.FijarTemporizador(QStringLiteral("Ralvik"), ralvik, {QStringLiteral("--programado")},
                                         modelo_.hora())) {
    case EstadoTemporizador::Activo:
        return std::nullopt;
    case EstadoTemporizador::SinGestor:
        if (!pedidoAhora) return std::nullopt;
        return MensajeAviso(QString::fromUtf8("La comprobación diaria a las %1 no está disponible en este equipo: "
                                              "no hay ningún gestor de servicios del usuario en marcha.\r\r"
                                              "La comprobación al iniciar la sesión sigue activada.")
                                .arg(hora),
                            titulo, IconoMensaje::Informacion);
    case EstadoTemporizador::Fallo:
        break;
    }
    return MensajeAviso(QString::fromUtf8("No se pudo programar la comprobación diaria a las %1.\r\r"
                                          "Las opciones se han guardado, y la comprobación al iniciar la sesión "
                                          "sigue activada.")
                            .arg(hora),
                        titulo, IconoMensaje::Exclamacion);
}

void PanelOpciones::CmdCancelar_Click() {
    Senal(SenalSonido::Confirmar);
    CargarOpciones();
    hide();
}

bool PanelOpciones::eventFilter(QObject* obj, QEvent* e) {
    if (obj == picMasOpc_ && e->type() == QEvent::MouseMove) {
        Marca(lblSelSonido_, false);
        return false;
    }
    if (qobject_cast<QCheckBox*>(obj) && e->type() == QEvent::MouseButtonPress) {
        Senal(SenalSonido::Confirmar);
        return false;
    }
    if (obj != txtDiasAviso_) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Shift+Tab leave the box, before the Shift rule below can lock it.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        // Shift held alone locks the box until it gets the focus again: no pasting with
        // Shift+Insert.
        if (k->modifiers() == Qt::ShiftModifier) {
            txtDiasAviso_->Cerrar();
            return true;
        }
        if (txtDiasAviso_->isReadOnly()) return false;
        // Keys that type nothing (arrows, Home, End, Backspace, Delete) work at the cursor as in
        // any text box.
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->text().isEmpty()) return false;
        // A typed digit goes in at the cursor when the rule lets it; anything else is dropped,
        // control characters (Ctrl+V and the like) included.
        const QString texto = txtDiasAviso_->text();
        const bool todo = txtDiasAviso_->hasSelectedText() && txtDiasAviso_->selectedText() == texto;
        return !TeclaDiasEntra(texto.size(), todo, k->text().at(0));
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) servicios_.VaciarPortapapeles();
        return false;
    case QEvent::FocusIn:
        QMetaObject::invokeMethod(txtDiasAviso_, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    case QEvent::FocusOut:
        modelo_.CompletarDias();
        Sincronizar();
        return false;
    default:
        return false;
    }
}
