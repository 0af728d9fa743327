/*
 * Builds the agenda panel: a header, eight rows of cells over a PaginaAgenda, a total label and a
 * column of command buttons on the right. Pintar copies the page's rows into the cells and runs
 * after every change to the page or its mode; LlenarPagina returns to the first page and refreshes
 * the total. Clicks on a name cell, a days-lived cell, search or saints leave the panel as signals
 * carrying the page row. Paging, the date/days toggle and the no-e-mail markers are handled here.
 * Paging and jumps clear the highlighted row and any e-mail markers before repainting. Keyboard
 * focus is handed back through devolverFoco when it is not inside the panel.
 */
#include "main/PanelAgenda.h"

#include "core/Sonidos.h"
#include "main/Arte.h"
#include "main/Controles.h"
#include "main/Recorte.h"
#include "ui/Accesibilidad.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kAltoFila = 34;
constexpr int kCabecera = 30;
// Columns: number, name, birth date, saint's day, days lived, marker.
constexpr int kX[] = {8, 64, 372, 500, 628, 756};
constexpr int kAncho[] = {48, 300, 120, 120, 120, 28};

// Places a cell at row fila below the 30-pixel header: row 2 starts at y = 30 + 2 × 34 = 98.
QLabel* celda(QWidget* padre, const QString& nombre, int col, int fila, Qt::Alignment al) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    // Cells show the agenda's data: a name like "<b>Ana</b>" is shown as typed, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(kX[col], kCabecera + fila * kAltoFila, kAncho[col], kAltoFila);
    l->setAlignment(al | Qt::AlignVCenter);
    return l;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& icono, const QString& ayuda,
                   QRect r) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setGeometry(r);
    b->setIcon(Arte::Icono(icono));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(ayuda);
    b->setAccessibleName(ayuda);
    // Reached with Tab; a click leaves the focus where it was, so the arrow keys keep paging.
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

PanelAgenda::PanelAgenda(EstadoOrlenta& estado, ServiciosEscritorio& servicios, QWidget* parent)
    : QWidget(parent), estado_(estado), servicios_(servicios), pagina_(estado.agenda, estado.hoy) {
    setObjectName(QStringLiteral("PanelAgenda"));
    setAccessibleName(QStringLiteral("Agenda"));
    // Height is the 30-pixel header plus 8 rows × 34 plus 8, 310 pixels in all.
    setFixedSize(930, kCabecera + 8 * kAltoFila + 8);

    const QStringList titulos = {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Nacimiento"),
                                 QStringLiteral("Santo"), QString::fromUtf8("Días vividos")};
    // Only five titles, because the marker column has none.
    for (int c = 0; c < 5; ++c) {
        auto* t = new QLabel(QString::fromUtf8(titulos[c].toUtf8()), this);
        t->setGeometry(kX[c], 4, kAncho[c], kCabecera - 6);
        t->setAlignment((c == 1             ? Qt::AlignLeft
                         : c == 0 || c == 4 ? Qt::AlignRight
                                            : Qt::AlignHCenter) |
                        Qt::AlignVCenter);
        t->setProperty("cabecera", true);
        // Keeps the two date titles so the days toggle can hide them.
        if (c == 2 || c == 3) titulosFechas_[c - 2] = t;
    }
    imgDFCS_ = new QLabel(this);
    imgDFCS_->setObjectName(QStringLiteral("ImgDFCS"));
    // Spans both date columns and the 8-pixel gap between them: 120 + 120 + 8 = 248 pixels from x
    // 372.
    imgDFCS_->setGeometry(kX[2], 2, kAncho[2] + kAncho[3] + 8, kCabecera - 4);
    imgDFCS_->setProperty("arteSvg", QStringLiteral("faltan"));
    imgDFCS_->setToolTip(
        QString::fromUtf8("«Días que faltan para el próximo cumpleaños» - «Días que faltan para el "
                          "próximo santo»"));
    imgDFCS_->hide();

    for (int k = 0; k < PaginaAgenda::kFilas; ++k) {
        FilaControles& f = filas_[std::size_t(k)];
        f.num = celda(this, QStringLiteral("LblNum_%1").arg(k), 0, k, Qt::AlignRight);
        f.nombre = new EtiquetaClic(this);
        f.nombre->setObjectName(QStringLiteral("LblNombre_%1").arg(k));
        // Shifted 6 pixels left and indented 6, so the text lines up with the other cells while
        // the highlight background gets a margin.
        f.nombre->setGeometry(kX[1] - 6, kCabecera + k * kAltoFila + 3, kAncho[1], kAltoFila - 6);
        f.nombre->setIndent(6);
        f.nombre->setTextFormat(Qt::PlainText);
        f.nombre->setCursor(Qt::PointingHandCursor);
        f.fnac = celda(this, QStringLiteral("LblFNac_%1").arg(k), 2, k, Qt::AlignHCenter);
        f.fono = celda(this, QStringLiteral("LblFOno_%1").arg(k), 3, k, Qt::AlignHCenter);
        f.dv = new EtiquetaClic(this);
        f.dv->setObjectName(QStringLiteral("LblDV_%1").arg(k));
        f.dv->setGeometry(kX[4], kCabecera + k * kAltoFila, kAncho[4], kAltoFila);
        f.dv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.dv->setTextFormat(Qt::PlainText);
        f.dv->setCursor(Qt::PointingHandCursor);
        f.idMail = celda(this, QStringLiteral("LblIdMail_%1").arg(k), 5, k, Qt::AlignHCenter);
        // Each row's marker stays hidden until CmdIdMail_Click shows it for a contact without
        // e-mail.
        f.idMail->setText(QStringLiteral("@"));
        f.idMail->setToolTip(QStringLiteral("Email = Ninguno"));
        f.idMail->hide();
        HacerPulsable(f.nombre, QString(), QStringLiteral("Modificar los datos del contacto"));
        HacerPulsable(f.dv, QString(), QString::fromUtf8("Mostrar sus días vividos"));
        // The signals carry the page row k, not the agenda row; FilaAgenda maps one to the other.
        connect(f.nombre, &EtiquetaClic::clic, this, [this, k] { emit nombreClic(k); });
        connect(f.dv, &EtiquetaClic::clic, this, [this, k] { emit diasClic(k); });
    }

    lblTotal_ = new QLabel(this);
    lblTotal_->setObjectName(QStringLiteral("LblTotal"));
    lblTotal_->setGeometry(806, 8, 116, 52);
    lblTotal_->setAlignment(Qt::AlignCenter);
    lblTotal_->setTextFormat(Qt::PlainText);

    const int xb = 806;
    cmdAntSig_[0] = boton(this, QStringLiteral("CmdAntSig_0"), QStringLiteral("arriba"),
                          QStringLiteral("Anterior"), QRect(xb, 70, 54, 40));
    cmdAntSig_[1] = boton(this, QStringLiteral("CmdAntSig_1"), QStringLiteral("abajo"),
                          QStringLiteral("Siguiente"), QRect(xb + 62, 70, 54, 40));
    cmdMDatos_ = new QPushButton(QStringLiteral("->"), this);
    cmdMDatos_->setObjectName(QStringLiteral("CmdMDatos"));
    cmdMDatos_->setGeometry(xb, 120, 116, 40);
    cmdMDatos_->setFocusPolicy(Qt::TabFocus);
    cmdMDatos_->setAccessibleName(QString::fromUtf8("Días que faltan o fechas"));
    cmdMDatos_->setCursor(Qt::PointingHandCursor);
    cmdMDatos_->setToolTip(QString::fromUtf8("Días que faltan / fechas"));
    cmdIdMail_ = new QPushButton(QStringLiteral("@"), this);
    cmdIdMail_->setObjectName(QStringLiteral("CmdIdMail"));
    cmdIdMail_->setGeometry(xb, 170, 116, 40);
    cmdIdMail_->setFocusPolicy(Qt::TabFocus);
    cmdIdMail_->setAccessibleName(QStringLiteral("Identificar contactos sin email"));
    cmdIdMail_->setCursor(Qt::PointingHandCursor);
    cmdIdMail_->setToolTip(QStringLiteral("Identificar contactos sin email."));
    cmdBuscar_ = boton(this, QStringLiteral("CmdBuscar"), QStringLiteral("buscar"),
                       QStringLiteral("Buscar contactos..."), QRect(xb, 220, 116, 40));
    cmdSantos_ = new QPushButton(QStringLiteral("Santos"), this);
    cmdSantos_->setObjectName(QStringLiteral("CmdSantos"));
    cmdSantos_->setGeometry(xb, 268, 116, 36);
    cmdSantos_->setCursor(Qt::PointingHandCursor);
    cmdSantos_->setToolTip(QString::fromUtf8("Completar santos: el día del santo de cada nombre"));
    cmdSantos_->setAccessibleName(QStringLiteral("Completar santos"));
    // The page buttons start disabled; Pintar enables them from puedeSubir and puedeBajar.
    for (QPushButton* b : {cmdAntSig_[0], cmdAntSig_[1]})
        b->setEnabled(false);

    connect(cmdAntSig_[0], &QPushButton::clicked, this, [this] { CmdAntSig_Click(0); });
    connect(cmdAntSig_[1], &QPushButton::clicked, this, [this] { CmdAntSig_Click(1); });
    connect(cmdMDatos_, &QPushButton::clicked, this, &PanelAgenda::CmdMDatos_Click);
    connect(cmdIdMail_, &QPushButton::clicked, this, &PanelAgenda::CmdIdMail_Click);
    connect(cmdBuscar_, &QPushButton::clicked, this, &PanelAgenda::buscarClic);
    connect(cmdSantos_, &QPushButton::clicked, this, &PanelAgenda::santosClic);

    // Markers stay 15 seconds, then TmrIdMail_Timer hides them.
    tmrIdMail_.setInterval(15000);
    connect(&tmrIdMail_, &QTimer::timeout, this, &PanelAgenda::TmrIdMail_Timer);
}

void PanelAgenda::Senal(SenalSonido senal) {
    // Passes the shared sound flag and data folder, so the cue follows the current settings.
    TocarSenal(servicios_, estado_.sonido, estado_.rutas.carpeta, senal);
}

QString PanelAgenda::nombreFila(int k) const {
    return TextoCompleto(filas_[std::size_t(k)].nombre);
}

void PanelAgenda::Pintar() {
    // The leap-day rule is copied from the shared state on every paint, so a changed option shows
    // on the next repaint.
    pagina_.FijarBisiesto(estado_.bisiesto);
    for (int k = 0; k < PaginaAgenda::kFilas; ++k) {
        const PaginaAgenda::Fila c = pagina_.Contenido(k);
        FilaControles& f = filas_[std::size_t(k)];
        f.num->setText(c.num);
        // Names go through PonerRecortado; the other columns are set as they come.
        PonerRecortado(f.nombre, c.nombre);
        f.fnac->setText(c.fnac);
        f.fono->setText(c.fono);
        f.dv->setText(c.dv);
        // An empty row is no command: Tab passes it by.
        const Qt::FocusPolicy foco = c.nombre.isEmpty() ? Qt::NoFocus : Qt::TabFocus;
        f.nombre->setFocusPolicy(foco);
        f.dv->setFocusPolicy(foco);
        const Qt::CursorShape puntero = c.nombre.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor;
        f.nombre->setCursor(puntero);
        f.dv->setCursor(puntero);
        // The days cell is named by the contact and its figure; empty rows get no name.
        f.dv->setAccessibleName(c.nombre.isEmpty() ? QString() : c.nombre + QStringLiteral(": ") + c.dv);
    }
    cmdAntSig_[0]->setEnabled(pagina_.puedeSubir());
    cmdAntSig_[1]->setEnabled(pagina_.puedeBajar());
}

void PanelAgenda::LlenarPagina() {
    // The highlight is dropped first because the rows are about to show other contacts.
    QuitarResalte();
    pagina_.Llenar();
    // The '\r' becomes a newline, putting the count on a second line.
    lblTotal_->setText(QStringLiteral("Total:\r%1")
                           .arg(estado_.agenda.total())
                           .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The count is also kept as a property, so it can be read without parsing the text.
    lblTotal_->setProperty("total", estado_.agenda.total());
    Pintar();
}

void PanelAgenda::ColumnaDias() {
    Pintar();
}

void PanelAgenda::QuitarResalte() {
    if (resaltada_ >= 0) filas_[std::size_t(resaltada_)].nombre->setProperty("resaltada", false);
    for (auto& f : filas_) {
        f.nombre->setProperty("resaltada", false);
        // Only where a row was marked: clearing a sheet already empty still restyles the label
        // under the display's own sheet, on every row at every scroll.
        if (!f.nombre->styleSheet().isEmpty()) f.nombre->setStyleSheet(QString());
    }
    // -1 means no row is highlighted.
    resaltada_ = -1;
}

void PanelAgenda::Resaltar(int k) {
    // Only one row is highlighted at a time; a negative k just clears it.
    QuitarResalte();
    if (k < 0) return;
    resaltada_ = k;
    EtiquetaClic* l = filas_[std::size_t(k)].nombre;
    l->setProperty("resaltada", true);
    // The opaque background that marks the selected row.
    l->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:6px;").arg(Colores::kOro, Colores::kNavy));
}

void PanelAgenda::CmdAntSig_Click(int indice) {
    Senal(SenalSonido::Desplazar);
    QuitarResalte();
    // Markers belong to the old page, so they are hidden and the timer stopped before the page
    // moves.
    if (tmrIdMail_.isActive()) TmrIdMail_Timer();
    // Index 1 is Siguiente; any other index goes up. A move past either end does nothing, but the
    // cue and repaint still happen.
    if (indice == 1)
        pagina_.Bajar();
    else
        pagina_.Subir();
    Pintar();
    DevolverFoco();
    AnunciarPagina();
}

void PanelAgenda::AnunciarPagina() {
    QStringList nombres;
    for (int k = 0; k < PaginaAgenda::kFilas; ++k)
        if (const QString n = pagina_.Contenido(k).nombre; !n.isEmpty()) nombres << n;
    // An empty page announces nothing. One contact is read alone; more are read as first to last.
    if (nombres.isEmpty()) return;
    Anunciar(this, nombres.size() == 1 ? nombres.first()
                                       : QStringLiteral("De %1 a %2").arg(nombres.first(), nombres.last()));
}

void PanelAgenda::EnfocarResaltada() {
    if (resaltada_ >= 0) filas_[std::size_t(resaltada_)].nombre->setFocus(Qt::OtherFocusReason);
}

int PanelAgenda::TraerALaVista(const QString& nombre) {
    bool desplazada = false;
    const int k = pagina_.TraerALaVista(nombre, &desplazada);
    // Only a moved page is repainted; a name already in view is just highlighted.
    if (desplazada) {
        // One cue for the whole move instead of one per row.
        Senal(SenalSonido::Desplazar);
        QuitarResalte();
        if (tmrIdMail_.isActive()) TmrIdMail_Timer();
        Pintar();
    }
    // k is -1 when the name is absent or above the page, and then no row is highlighted.
    if (k >= 0) Resaltar(k);
    return k;
}

void PanelAgenda::CmdMDatos_Click() {
    Senal(SenalSonido::Cambiar);
    const bool faltan = !pagina_.modoFaltan();
    pagina_.FijarModoFaltan(faltan);
    imgDFCS_->setVisible(faltan);
    // The picture names the two columns while they count days.
    for (QLabel* t : titulosFechas_)
        t->setVisible(!faltan);
    cmdMDatos_->setText(faltan ? QStringLiteral("<-") : QStringLiteral("->"));
    Pintar();
    DevolverFoco();
    Anunciar(this, faltan ? QString::fromUtf8("Días que faltan para el cumpleaños y el santo")
                          : QString::fromUtf8("Fechas de nacimiento y santos"));
}

void PanelAgenda::CmdIdMail_Click() {
    for (int k = 0; k < PaginaAgenda::kFilas; ++k) {
        const int fila = pagina_.FilaAgenda(k);
        // A contact counts as having no e-mail when its address reads NINGUNO in any letter case.
        // Blank page rows (fila 0) never get a marker.
        const bool sin = fila > 0 && estado_.agenda.fila(fila).email.toUpper() == QLatin1String("NINGUNO");
        filas_[std::size_t(k)].idMail->setVisible(sin);
    }
    // start restarts the 15-second countdown when markers were already showing.
    tmrIdMail_.start();
    DevolverFoco();
}

void PanelAgenda::DevolverFoco() {
    // A page button run from the keyboard keeps the focus; the arrow keys reach the display
    // through it all the same.
    const QWidget* foco = focusWidget();
    // Returns when a widget inside the panel holds the focus; otherwise the owner is asked to take
    // it.
    if (foco && foco->hasFocus() && isAncestorOf(foco)) return;
    emit devolverFoco();
}

void PanelAgenda::TmrIdMail_Timer() {
    for (auto& f : filas_)
        f.idMail->hide();
    // Stopping makes isActive false, which is what paging and jumps test before calling this
    // early.
    tmrIdMail_.stop();
}
