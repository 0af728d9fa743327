// Text that grows: with a 16-point desktop font every text of the utilities window's panels and
// of Ralvik's notice is shown whole, inside its window and clear of the others; a name longer
// than its place ends in "…" and is kept whole in its tooltip and for screen readers.
#include "ArchivosPrueba.h"
#include "CarpetaPrueba.h"
#include "LetraGrande.h"
#include "ServiciosFalsos.h"
#include "checker/FrmMsg.h"
#include "core/Agenda.h"
#include "core/Perfil.h"
#include "core/EstadoOrlenta.h"
#include "editor/FrmDatos.h"
#include "editor/PanelEliminar.h"
#include "importer/PanelNombres.h"
#include "importer/VentanaImportar.h"
#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "ui/TextoRecortado.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"
#include "utilities/PanelCopia.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Sixty characters.
const QString kNombreLargo =
    QStringLiteral("Mar\u00eda de los \u00c1ngeles Fern\u00e1ndez-Villaverde y Asunci\u00f3n Ord\u00f3\u00f1ez");
// Longer than any list is wide at any letter size, since a list grows with its letters: a name a
// card or a file edited by hand may bring.
const QString kNombreMuyLargo = kNombreLargo + QStringLiteral(" de la Alameda Vieja y de Todos los Santos de Valdeiglesias");

// Shared fixture for every test row: a scratch folder, fake services, the state the utilities
// window reads and the data the notice reads. It builds one list of contact rows, saves it to disk
// and copies it into both.
struct Montaje {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    EstadoOrlenta estado;
    DatosComprobacion datos;

    // `primero` names the first contact, so that `filasDeLasListas` can put the very long name
    // into every list that shows contacts; other callers get "Ana".
    explicit Montaje(const QString& primero = QStringLiteral("Ana")) {
        PonerOrlenta(carpeta);
        estado.rutas = FijarRutas(carpeta.carpeta(), true);
        // A fixed clock, so that the rows below built from day counts give the same notice on
        // every run.
        estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
        estado.sonido = false;
        EstadoAgenda a;
        a.filas.push_back({primero, QStringLiteral("05/03/1980"), QStringLiteral("12 - Diciembre"),
                           QStringLiteral("Ninguno")});
        // Eight short rows, "Persona 1" to "Persona 8". Only "Persona 1" shares the first row's
        // month value; the rest hold "------".
        for (int i = 1; i <= 8; ++i)
            a.filas.push_back({QStringLiteral("Persona %1").arg(i), QStringLiteral("12/12/1980"),
                               i == 1 ? QStringLiteral("12 - Diciembre") : QStringLiteral("------"), QStringLiteral("Ninguno")});
        // Today is her 10 000th day: the notice lists a milestone.
        a.filas.push_back({QStringLiteral("Hito Villanueva"),
                           QDate(2026, 12, 12).addDays(-10000).toString(QStringLiteral("dd/MM/yyyy")),
                           QStringLiteral("------"), QStringLiteral("Ninguno")});
        // The rows are written to the agenda file before any window is built, so a window that
        // reads the file finds the same rows as the in-memory state.
        GuardarAgenda(a, estado.rutas.agenda, kBufferOrlenta);
        // The in-memory agenda begins with one default `Contacto`, so each saved row sits one
        // index higher than in `a`. `filaSeleccionada = 1` therefore selects the first saved row,
        // the one named by `primero`.
        estado.agenda.filas.assign(1, Contacto{});
        for (const Contacto& c : a.filas)
            estado.agenda.filas.push_back(c);
        estado.agenda.filaSeleccionada = 1;
        datos.rutas = FijarRutas(carpeta.carpeta(), false);
        datos.hoy = estado.hoy;
        // The notice's rows are the same list, leading blank `Contacto` included.
        datos.filas = estado.agenda.filas;
        // A small semicolon-separated file naming "Persona 1" and "Persona 2", written alongside
        // the agenda.
        carpeta.escribir(QStringLiteral("Santoral.txt"),
                         QString::fromUtf8("Persona 1;19;03\nPersona 2;26;07\n").toUtf8());
    }
};

using Preparar = std::function<std::unique_ptr<QWidget>(Montaje&)>;

// Builds the utilities window on the fixture's shared state, opened on one tool. It calls
// `Form_Activate` before the caller touches any panel, as every row below relies on.
std::unique_ptr<QWidget> Utilidades(Montaje& m, Herramienta herramienta) {
    auto w = std::make_unique<FrmUtil>(m.estado, m.servicios, herramienta);
    w->Form_Activate();
    return w;
}

// As on screen: polished, and every layout run from the window down.
void Asentar(QWidget* ventana) {
    // Two passes: a child's layout activated after its parent's can change the hints the parent
    // already used, and the second pass lets the parent take the new values.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ventana->ensurePolished();
        for (QWidget* w : ventana->findChildren<QWidget*>())
            w->ensurePolished();
        if (ventana->layout()) ventana->layout()->activate();
        for (QWidget* w : ventana->findChildren<QWidget*>())
            if (w->layout()) w->layout()->activate();
    }
}

// True for pieces of a compound control rather than controls themselves. These are widgets whose
// object name starts with "qt_", and any widget whose parent (other than the window) is a scroll
// area, combo box, line edit or button. Such pieces are judged through the control that holds
// them. The walk stops at `ventana`.
bool Interno(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w; p && p != ventana; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_"))) return true;
        const QWidget* padre = p->parentWidget();
        if (padre && padre != ventana &&
            (qobject_cast<const QAbstractScrollArea*>(padre) || qobject_cast<const QComboBox*>(padre) ||
             qobject_cast<const QLineEdit*>(padre) || qobject_cast<const QAbstractButton*>(padre)))
            return true;
    }
    return false;
}

// Under a later sibling of one of its parents that covers it whole (the calculator's result over
// its picker): out of sight by design.
bool Tapado(const QWidget* w, const QWidget* ventana) {
    // Walks from `w` up to `ventana`. At each level it looks only at siblings after the current
    // widget in its parent's child order, since later siblings paint on top. The widget counts as
    // covered if one of them is visible and its geometry holds the current widget's rectangle
    // whole. `w` must lie under `ventana`, or the walk reaches a widget with no parent.
    for (const QWidget* a = w; a && a != ventana; a = a->parentWidget()) {
        const QWidget* padre = a->parentWidget();
        const QObjectList& hermanos = padre->children();
        for (qsizetype i = hermanos.indexOf(a) + 1; i < hermanos.size(); ++i) {
            const auto* h = qobject_cast<const QWidget*>(hermanos[i]);
            if (h && h->isVisibleTo(ventana) && h->geometry().contains(a->geometry())) return true;
        }
    }
    return false;
}

// Labels and buttons count only when they hold text. Line edits, combo boxes and item views always
// count, even when empty, since they show text once filled.
bool DeTexto(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Label for failure messages: class name, object name and, for labels and buttons, their text. A
// `QLabel` named "titulo" showing "Hoy" gives "QLabel:titulo Hoy".
QString Nombre(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName() +
           QLatin1Char(' ') +
           (qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
            : qobject_cast<const QAbstractButton*>(w) ? qobject_cast<const QAbstractButton*>(w)->text()
                                                        : QString());
}

// The widget's rectangle in the window's coordinates. `mapTo` needs `ventana` to be an ancestor of
// `w`.
QRect EnVentana(const QWidget* w, const QWidget* ventana) {
    return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
}

// Ink of the label's text beyond its right edge: the label drawn wider, where each row past
// the edge must be its own background, as at the far end of that row.
bool TintaMasAlla(QLabel* l) {
    // The label is widened by twenty average character widths, grabbed, then set back to its own
    // size, so the check leaves no trace on the layout. At an average width of 8 px the extra is
    // 160 px.
    const QSize antes = l->size();
    const int extra = l->fontMetrics().averageCharWidth() * 20;
    l->resize(antes.width() + extra, antes.height());
    const QImage dibujo = l->grab().toImage();
    l->resize(antes);
    // The grab is in device pixels, so the old right edge is scaled. A label 100 px wide at ratio
    // 2 is scanned from column 200 onward.
    const int desde = int(antes.width() * dibujo.devicePixelRatio());
    for (int y = 0; y < dibujo.height(); ++y)
        for (int x = desde; x < dibujo.width(); ++x)
            if (dibujo.pixel(x, y) != dibujo.pixel(dibujo.width() - 1, y)) return true;
    return false;
}

} // namespace

class TstTextosEnteros : public QObject {
    Q_OBJECT

  private slots:
    // Runs only for this class, and `main` runs it after `TstTextoRecortado`. The 16-point desktop
    // font therefore applies to these rows and not to the elided-label tests.
    void initTestCase() { PonerLetraDelEscritorio(16); }

    // Every panel and the notice, at a 16-point desktop font and in the states that show the
    // most text.
    void todoEnteroConLetraGrande_data() {
        // Each row builds one window from a fresh `Montaje`. The test then settles it, grows it
        // and checks its texts.
        QTest::addColumn<Preparar>("preparar");
        QTest::newRow("buscar") << Preparar([](Montaje& m) { return Utilidades(m, Herramienta::Buscar); });
        // Searching for a text that the "Persona" rows share fills the result list before the
        // check.
        QTest::newRow("buscar con resultados") << Preparar([](Montaje& m) {
            auto w = Utilidades(m, Herramienta::Buscar);
            auto* p = static_cast<FrmUtil*>(w.get())->PicBuscar;
            p->TxtNombre->setText(QStringLiteral("Persona"));
            p->CmdBuscar_Click();
            return w;
        });
        // Picks the second entry of `CmbPActiva` and runs its click handler before calculating, as
        // a user's click would, so the result reflects that choice.
        QTest::newRow("calcular") << Preparar([](Montaje& m) {
            auto w = Utilidades(m, Herramienta::Calcular);
            auto* p = static_cast<FrmUtil*>(w.get())->PicCalculo;
            p->CmbPActiva->setCurrentIndex(1);
            p->CmbPActiva_Click();
            p->CmdCalcular_Click();
            return w;
        });
        QTest::newRow("calcular con el enlace a Plenmar") << Preparar([](Montaje& m) {
            auto w = Utilidades(m, Herramienta::Calcular);
            static_cast<FrmUtil*>(w.get())->PicCalculo->OptDia_Click(27);
            return w;
        });
        QTest::newRow("copias") << Preparar([](Montaje& m) { return Utilidades(m, Herramienta::Copias); });
        // A backup path with a thirty-letter file name inside a folder with spaces. The file is
        // created, then the INI is written pointing at it before `Utilidades` builds the window.
        // The INI uses CRLF line ends and Latin-1.
        QTest::newRow("copias con una ruta de dos lineas") << Preparar([](Montaje& m) {
            const QString ruta = m.carpeta.ruta(QStringLiteral("copias de la agenda de casa/") + QString(30, 'x') +
                                                QStringLiteral(".obk"));
            m.carpeta.escribir(QStringLiteral("copias de la agenda de casa/") + QString(30, 'x') +
                                   QStringLiteral(".obk"),
                               "x");
            m.carpeta.escribir(QStringLiteral("Orlenta.INI"),
                               (QStringLiteral("[Opciones]\r\nBackUpCarpeta=") + ruta +
                                QStringLiteral("\r\nBackUpFecha=lunes, 1 de junio de 2026\r\n"))
                                   .toLatin1());
            return Utilidades(m, Herramienta::Copias);
        });
        QTest::newRow("santos") << Preparar([](Montaje& m) { return Utilidades(m, Herramienta::Santos); });
        // The notice is built from `datos` rather than `estado`, and loaded through `Form_Load`.
        QTest::newRow("aviso") << Preparar([](Montaje& m) {
            auto w = std::make_unique<FrmMsg>(m.datos, m.servicios);
            w->Form_Load();
            return std::unique_ptr<QWidget>(std::move(w));
        });
    }
    void todoEnteroConLetraGrande() {
        QFETCH(Preparar, preparar);
        Montaje m;
        std::unique_ptr<QWidget> v = preparar(m);
        // The window grows to the desktop's letters as it does when it is shown, on a screen
        // large enough to hold it at that size.
        Asentar(v.get());
        // Growing to a 1920×1080 area changes sizes, so the layouts are settled again before
        // anything is measured. The font check then proves the window took the desktop's 16
        // points.
        Escalador::AjustarAArea(v.get(), QRect(0, 0, 1920, 1080));
        Asentar(v.get());
        QVERIFY(QFontInfo(v->font()).pixelSize() >= PixelesDePuntos(v.get(), 16));

        // Collects what a user can read: widgets visible in the window, neither pieces of a
        // compound control nor covered, and holding text. Requiring more than three stops a window
        // whose widgets were all filtered out from passing with nothing checked.
        QList<QWidget*> textos;
        for (QWidget* w : v->findChildren<QWidget*>())
            if (w->isVisibleTo(v.get()) && !Interno(w, v.get()) && !Tapado(w, v.get()) && DeTexto(w)) textos << w;
        QVERIFY(textos.size() > 3);
        for (QWidget* w : textos) {
            // Two bounds per widget: inside the window, and inside its own parent. A widget can
            // sit within the window yet be clipped by a smaller frame.
            QVERIFY2(v->rect().contains(EnVentana(w, v.get())), qPrintable(Nombre(w) + QStringLiteral(" fuera")));
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                     qPrintable(Nombre(w) + QStringLiteral(" cortado por su marco")));
            // `TextoRecortado` labels shorten their text by design, so they skip the size checks.
            // The other test class checks them.
            if (auto* l = qobject_cast<QLabel*>(w); l && !qobject_cast<TextoRecortado*>(w)) {
                if (l->wordWrap()) {
                    // A wrapping label fits if the height it needs at its current width is no more
                    // than its height.
                    QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(Nombre(l)));
                } else {
                    QVERIFY2(l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height(),
                             qPrintable(Nombre(l) + QStringLiteral(" %1x%2 en %3x%4")
                                                        .arg(l->sizeHint().width())
                                                        .arg(l->sizeHint().height())
                                                        .arg(l->width())
                                                        .arg(l->height())));
                    // Only left-aligned labels get the ink test. Widening a centred or
                    // right-aligned label moves its text right, which would put ink past the old
                    // edge even when the text fits.
                    if (l->alignment() & Qt::AlignLeft)
                        QVERIFY2(!TintaMasAlla(l), qPrintable(Nombre(l) + QStringLiteral(": texto cortado")));
                }
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                // Buttons are held to their minimum size hint, the least they need to show their
                // text.
                QVERIFY2(b->minimumSizeHint().width() <= b->width() && b->minimumSizeHint().height() <= b->height(),
                         qPrintable(Nombre(b)));
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // For line edits and combo boxes only the height is checked.
                QVERIFY2(e->minimumSizeHint().height() <= e->height(), qPrintable(Nombre(e)));
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                QVERIFY2(c->minimumSizeHint().height() <= c->height(), qPrintable(Nombre(c)));
            }
        }
        // Each pair of collected widgets must not overlap in window coordinates. Ancestor and
        // descendant pairs are skipped, since a child lies inside its parent by design. Each pair
        // is visited in both orders.
        for (QWidget* a : textos)
            for (QWidget* b : textos)
                if (a != b && !a->isAncestorOf(b) && !b->isAncestorOf(a))
                    QVERIFY2(!EnVentana(a, v.get()).intersects(EnVentana(b, v.get())),
                             qPrintable(Nombre(a) + QStringLiteral(" sobre ") + Nombre(b)));
    }
};

using Vista = std::function<QAbstractItemView*(Montaje&, std::unique_ptr<QWidget>&)>;

// A long name ends in "…" where it is shown, and its whole text stays in the tooltip and the
// accessible name.
class TstTextoRecortado : public QObject {
    Q_OBJECT

    static QLabel* Comun(const QString& texto, const QLabel& como) {
        // A plain `QLabel` matching the given label's font, alignment and size, so that pixel
        // grabs of the two can be compared. `PlainText` stops the text from being taken as rich
        // text. The caller owns the result.
        auto* l = new QLabel(texto);
        l->setFont(como.font());
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(como.alignment());
        l->resize(como.size());
        return l;
    }

  private slots:
    // These rows run at the default font, since this class runs first. The ampersand row is
    // compared against a plain-text `QLabel` below, so each "&" must be drawn as written.
    void etiqueta_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("cortado");
        QTest::newRow("nombre de 60 letras") << kNombreLargo << 220 << true;
        QTest::newRow("cabe entero") << QStringLiteral("Ana Ruiz") << 220 << false;
        QTest::newRow("con ampersand") << QStringLiteral("Ana & Bea & Carla & Dolores & Eva & Fernanda") << 160 << true;
    }
    void etiqueta() {
        QFETCH(QString, texto);
        QFETCH(int, ancho);
        QFETCH(bool, cortado);
        TextoRecortado l;
        l.FijarTexto(texto);
        // The width comes from the row; the height comes from the label's own hint, so only the
        // width can force a cut.
        l.resize(ancho, l.sizeHint().height());
        // The full text must survive in four places: `textoCompleto`, the tooltip, the accessible
        // name, and the name reported through the accessibility interface.
        QCOMPARE(l.textoCompleto(), texto);
        QCOMPARE(l.toolTip(), texto);
        QCOMPARE(l.accessibleName(), texto);
        QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(&l);
        QVERIFY(accesible);
        QCOMPARE(accesible->text(QAccessible::Name), texto);
        QCOMPARE(l.recortado(), cortado);
        const QString visible = l.textoVisible();
        if (cortado) {
            // A cut text ends in U+2026, the rest of it is a prefix of the full text, and the
            // whole shown string fits the given width.
            QVERIFY2(visible.endsWith(QChar(0x2026)), qPrintable(visible));
            QVERIFY(texto.startsWith(visible.chopped(1)));
            QVERIFY(l.fontMetrics().horizontalAdvance(visible) <= ancho);
        } else {
            QCOMPARE(visible, texto);
        }
        // What it paints: the visible text as a plain label paints it, not the whole text cut.
        std::unique_ptr<QLabel> corto(Comun(visible, l));
        std::unique_ptr<QLabel> entero(Comun(texto, l));
        const QImage pintado = l.grab().toImage();
        QCOMPARE(pintado, corto->grab().toImage());
        QCOMPARE(pintado == entero->grab().toImage(), !cortado);
        // It never asks its window to widen for a long text.
        QVERIFY(l.minimumSizeHint().width() < l.fontMetrics().horizontalAdvance(kNombreLargo) / 4);
        QVERIFY(l.sizeHint().width() < l.fontMetrics().horizontalAdvance(kNombreLargo));
    }

    // The lists where names show: a row too long for the list ends in "…", and resting the
    // pointer on it shows the whole line; a row that fits has no tooltip.
    void filasDeLasListas_data() {
        // Each row builds its window, hands ownership out through `v` so the window outlives the
        // lambda, and returns the list to check inside it.
        QTest::addColumn<Vista>("vista");
        QTest::addColumn<QString>("linea");
        QTest::newRow("aviso: santos") << Vista([](Montaje& m, std::unique_ptr<QWidget>& v) -> QAbstractItemView* {
            auto w = std::make_unique<FrmMsg>(m.datos, m.servicios);
            w->Form_Load();
            QAbstractItemView* lista = w->LstSantos();
            v = std::move(w);
            return lista;
        }) << kNombreMuyLargo;
        QTest::newRow("buscar") << Vista([](Montaje& m, std::unique_ptr<QWidget>& v) -> QAbstractItemView* {
            auto w = std::make_unique<FrmUtil>(m.estado, m.servicios, Herramienta::Buscar);
            w->Form_Activate();
            // A single "a" matches both the long name and the "Persona" rows, so the result list
            // holds at least one long row and one short one.
            w->PicBuscar->TxtNombre->setText(QStringLiteral("a"));
            w->PicBuscar->CmdBuscar_Click();
            QAbstractItemView* lista = w->PicBuscar->LstFind;
            v = std::move(w);
            return lista;
        }) << kNombreMuyLargo;
        QTest::newRow("editor: eliminar") << Vista([](Montaje& m, std::unique_ptr<QWidget>& v) -> QAbstractItemView* {
            // The delete editor is built straight on the fixture's state, with no activation call
            // before its list is read.
            auto w = std::make_unique<FrmDatos>(m.estado, m.servicios, ModoEditor::Eliminar);
            QAbstractItemView* lista = w->panelEliminar()->LstNombres();
            v = std::move(w);
            return lista;
        }) << kNombreMuyLargo;
        QTest::newRow("migrelo: nombres") << Vista([](Montaje& m, std::unique_ptr<QWidget>& v) -> QAbstractItemView* {
            // The import window's names panel is filled directly with one long name and one short
            // one, and its list is found by object name.
            auto w = std::make_unique<VentanaImportar>(m.carpeta.carpeta(), m.servicios);
            auto* panel = w->findChild<PanelNombres*>();
            panel->setEnabled(true);
            panel->Mostrar({{kNombreMuyLargo, false}, {QStringLiteral("Persona 1"), true}},
                           QStringLiteral("Datos encontrados: 2"));
            auto* lista = w->findChild<QAbstractItemView*>(QStringLiteral("LstNombres"));
            v = std::move(w);
            return lista;
        }) << kNombreMuyLargo;
    }
    void filasDeLasListas() {
        QFETCH(Vista, vista);
        QFETCH(QString, linea);
        // The fixture puts the very long name first, so each list built from the fixture's rows
        // holds it.
        Montaje m(kNombreMuyLargo);
        std::unique_ptr<QWidget> ventana;
        QAbstractItemView* lista = vista(m, ventana);
        QVERIFY(lista);
        // Shown, so that each list's visible part has its size.
        if (auto* dialogo = qobject_cast<QDialog*>(ventana.get())) dialogo->setModal(false);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        Asentar(ventana.get());
        QCoreApplication::processEvents();
        // The list must elide at the right and never scroll sideways. Otherwise a long row would
        // scroll instead of ending in "…".
        QCOMPARE(lista->textElideMode(), Qt::ElideRight);
        QCOMPARE(lista->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // `larga` is the last row holding the long line and `corta` the first row without it. Each
        // stays -1 if no row fits, which the check below reports with both values.
        int larga = -1, corta = -1;
        for (int i = 0; i < lista->model()->rowCount(lista->rootIndex()); ++i) {
            const QString texto = lista->model()->index(i, 0, lista->rootIndex()).data().toString();
            if (texto.contains(linea)) larga = i;
            else if (corta < 0) corta = i;
        }
        QVERIFY2(larga >= 0 && corta >= 0, qPrintable(QStringLiteral("%1 %2").arg(larga).arg(corta)));

        const QModelIndex indiceLargo = lista->model()->index(larga, 0, lista->rootIndex());
        // `FilaRecortada` must report the long row as cut and the short row as whole.
        QVERIFY(FilaRecortada(lista, larga));
        QVERIFY(!FilaRecortada(lista, corta));
        // The row's rectangle ends at the list's edge: what does not fit is cut there, with "…".
        QVERIFY(lista->visualRect(indiceLargo).right() <= lista->viewport()->width());

        // Resting the pointer on the long row shows it whole.
        const QRect r = lista->visualRect(indiceLargo);
        // A synthetic tooltip event at the row's centre, sent to the viewport, where item views
        // handle tooltips. The shown text must be the row's whole display text. Hiding it
        // afterwards keeps a later row from finding a tooltip already visible.
        QHelpEvent e(QEvent::ToolTip, r.center(), lista->viewport()->mapToGlobal(r.center()));
        QCoreApplication::sendEvent(lista->viewport(), &e);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), indiceLargo.data().toString());
        QToolTip::hideText();
    }
};

// Runs the elided-label tests first, at the default font, then the window tests, which switch to
// 16 points in their `initTestCase`. Each test object is destroyed before the next runs. Failure
// counts are OR'd, so the exit code is nonzero when either run failed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int r = 0;
    {
        TstTextoRecortado t;
        r |= QTest::qExec(&t, argc, argv);
    }
    {
        TstTextosEnteros t;
        r |= QTest::qExec(&t, argc, argv);
    }
    return r;
}

#include "tst_textos_enteros.moc"
