// Every window on every screen from 1024×768 to 3840×2160: what shows lies inside the window,
// nothing covers a control a user must click, text fits its box, and the main display is drawn
// at the largest factor that fits. CTest runs this at device pixel ratios 1, 1.25 and 2.
#include "../main/Ayudantes.h"
#include "ArchivosPrueba.h"
#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"
#include "editor/FrmDatos.h"
#include "editor/PanelNombre.h"
#include "editor/PanelOnomastica.h"
#include "importer/VentanaImportar.h"
#include "main/Arte.h"
#include "main/MenuPrincipal.h"
#include "main/PanelAgenda.h"
#include "main/PanelDias.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "platform/CajaMensaje.h"
#include "platform/DialogoArchivo.h"
#include "ui/Aplicacion.h"
#include "ui/Aspecto.h"
#include "ui/Escala.h"
#include "utilities/FrmUtil.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <QAccessible>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <QScopeGuard>

namespace {

// A screen and the free area its panels leave (a 28-pixel bar at the top).
struct Pantalla {
    QSize tamanho;
    QRect disponible() const { return QRect(0, 28, tamanho.width(), tamanho.height() - 28); }
    // The client area of a maximised window under a 30-pixel title bar.
    QSize maximizada() const { return disponible().size() - QSize(0, 30); }
};

const QList<QSize> kPantallas = {{1024, 768}, {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

void FilasDePantallas() {
    QTest::addColumn<QSize>("pantalla");
    for (const QSize& s : kPantallas)
        QTest::addRow("%dx%d", s.width(), s.height()) << s;
}

bool Interno(const QWidget* w, const QWidget* ventana) {
    for (const QWidget* p = w; p && p != ventana; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_"))) return true;
        const QWidget* padre = p->parentWidget();
        if (padre && (qobject_cast<const QAbstractScrollArea*>(padre) || qobject_cast<const QAbstractSpinBox*>(padre) ||
                      qobject_cast<const QComboBox*>(padre) || qobject_cast<const QLineEdit*>(padre) ||
                      qobject_cast<const QAbstractButton*>(padre)))
            return true;
    }
    return false;
}

// A control a user clicks or types into.
bool Clicable(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    // Pictures and captions that answer a click show the hand pointer.
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

QString Nombre(const QWidget* w) {
    const QString n = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
           (n.isEmpty() ? QStringLiteral("(sin nombre)") : n);
}

QList<QWidget*> Visibles(QWidget* ventana) {
    QList<QWidget*> r;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(ventana) && !Interno(w, ventana)) r << w;
    return r;
}

QRect EnVentana(const QWidget* w, const QWidget* ventana) {
    return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
}

bool Pariente(const QWidget* a, const QWidget* b) {
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// `c` lies under a sheet: a panel drawn over the one that holds `c` (the options over the
// agenda page) and covering it whole. Such a control is out of reach by design, not covered
// by accident.
bool BajoUnaLamina(const QWidget* c, const QWidget* o, const QWidget* ventana, const QList<QWidget*>& visibles) {
    const QWidget* comun = c->parentWidget();
    while (comun && !comun->isAncestorOf(o))
        comun = comun->parentWidget();
    if (!comun) return false;
    const auto hijoDe = [comun](const QWidget* w) {
        while (w->parentWidget() != comun)
            w = w->parentWidget();
        return w;
    };
    const QWidget* lamina = hijoDe(o);
    const QWidget* debajo = hijoDe(c);
    const bool contenedor = std::any_of(visibles.begin(), visibles.end(),
                                        [lamina](const QWidget* h) { return lamina->isAncestorOf(h); });
    const QObjectList& orden = comun->children();
    return contenedor && orden.indexOf(lamina) > orden.indexOf(debajo) &&
           EnVentana(lamina, ventana).contains(EnVentana(c, ventana));
}

// Everything visible lies inside its parent and the window; no visible widget covers a
// control (decoration behind a control lets the clicks through); single-line text fits its box.
void ComprobarGeometria(QWidget* ventana) {
    // As on screen: polished, and every layout run (a window that is not shown runs none).
    ventana->ensurePolished();
    for (QWidget* w : ventana->findChildren<QWidget*>())
        w->ensurePolished();
    if (ventana->layout()) ventana->layout()->activate();
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->layout()) w->layout()->activate();
    const QList<QWidget*> visibles = Visibles(ventana);
    QVERIFY(!visibles.isEmpty());
    for (const QWidget* w : visibles) {
        const QRect r = EnVentana(w, ventana);
        QVERIFY2(ventana->rect().contains(r), qPrintable(Nombre(w) + QStringLiteral(" fuera de la ventana")));
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                 qPrintable(Nombre(w) + QStringLiteral(" cortado por ") + Nombre(w->parentWidget())));
        QVERIFY2(!w->size().isEmpty(), qPrintable(Nombre(w) + QStringLiteral(" sin superficie")));
    }
    for (const QWidget* c : visibles) {
        if (!Clicable(c)) continue;
        const QRect rc = EnVentana(c, ventana);
        for (const QWidget* o : visibles) {
            if (o == c || Pariente(o, c) || o->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            // Containers hold controls; only what they show themselves could cover one.
            const bool contenedor = std::any_of(visibles.begin(), visibles.end(),
                                                [o](const QWidget* h) { return o->isAncestorOf(h); });
            if (contenedor && !Clicable(o)) continue;
            if (BajoUnaLamina(c, o, ventana, visibles) || BajoUnaLamina(o, c, ventana, visibles)) continue;
            QVERIFY2(!rc.intersects(EnVentana(o, ventana)),
                     qPrintable(Nombre(o) + QStringLiteral(" cubre ") + Nombre(c)));
        }
    }
    for (const QWidget* w : visibles) {
        const QFontMetrics fm(w->font());
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            // A label that names a box shows its mnemonic underlined, without the "&".
            const QString texto = l->buddy() ? QString(l->text()).remove(QLatin1Char('&')) : l->text();
            for (const QString& linea : texto.split(QLatin1Char('\n')))
                QVERIFY2(fm.horizontalAdvance(linea) <= l->contentsRect().width() - l->indent() * (l->indent() > 0) + 1,
                         qPrintable(Nombre(l) + QStringLiteral(" no cabe: ") + linea));
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty() || qobject_cast<const QAbstractItemView*>(w)) continue;
            const int icono = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            QVERIFY2(fm.horizontalAdvance(b->text()) + icono <= b->width(),
                     qPrintable(Nombre(b) + QStringLiteral(" no cabe: ") + b->text()));
        }
    }
}

// The main window, maximised on `pantalla`.
void Maximizar(FrmMain& w, const Pantalla& pantalla) {
    const QSize antes = w.size();
    w.resize(pantalla.maximizada());
    QResizeEvent e(w.size(), antes);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

class TstPantallas : public QObject {
    Q_OBJECT

    std::unique_ptr<Banco> banco() {
        auto b = std::make_unique<Banco>();
        std::vector<Contacto> filas = Varios(20);
        filas.push_back(C(QStringLiteral("Guillermina Villanueva Sotomayor"), "13/12/1950", "13/12",
                          QStringLiteral("g@example.org")));
        b->Agenda(filas, QStringLiteral("Guillermina Villanueva Sotomayor"));
        b->Opciones(QStringLiteral("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n"));
        b->Abrir();
        return b;
    }

  private slots:
    void escalaDelDisplay_data() { FilasDePantallas(); }
    // One factor for the whole display, the largest at which it fits, centred.
    void escalaDelDisplay() {
        QFETCH(QSize, pantalla);
        auto b = banco();
        FrmMain& w = *b->ventana;
        Maximizar(w, {pantalla});
        const QSize area = w.size();
        const qreal f = std::min(area.width() / 1040.0, area.height() / 680.0);
        QCOMPARE(w.escala(), f);
        const QRect display = w.picMain()->geometry();
        QVERIFY(w.rect().contains(display));
        QVERIFY(std::abs(display.width() - 1040 * f) <= 1 && std::abs(display.height() - 680 * f) <= 1);
        // Largest: one side meets the window's.
        QVERIFY(area.width() - display.width() <= 1 || area.height() - display.height() <= 1);
        QVERIFY(std::abs(display.center().x() - w.rect().center().x()) <= 1);
        QVERIFY(std::abs(display.center().y() - w.rect().center().y()) <= 1);
        // The new layout is painted: nothing is left switched off after it.
        QVERIFY(w.updatesEnabled() && w.picMain()->updatesEnabled());
        // The panels follow the same factor: the menu's entries keep their design proportions.
        const QWidget* entrada = w.menu().entrada(10);
        QVERIFY(std::abs(entrada->width() - 44 * f) <= 1);
        QVERIFY(std::abs(w.menu().entrada(10)->mapTo(w.picMain(), QPoint()).y() -
                         (8 + 16 + 10 * 54) * f) <= 2);
        // The minimum size leaves room on the smallest screen's free area.
        QVERIFY(w.minimumWidth() <= 1024 && w.minimumHeight() <= 768 - 28 - 30);
    }

    // The window's night sky is painted round the display only, the display's own covering the
    // rest: no pixel is left unpainted, and each rounded corner of the display shows the
    // window's sky behind it.
    void cieloAlrededorDelDisplay_data() { FilasDePantallas(); }
    void cieloAlrededorDelDisplay() {
        QFETCH(QSize, pantalla);
        auto b = banco();
        FrmMain& w = *b->ventana;
        Maximizar(w, {pantalla});
        // Drawn over a colour no picture of the product holds, without the window's background
        // filled first: whatever nobody paints stays that colour.
        QImage imagen(w.size(), QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::magenta);
        w.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
        // Every pixel is somebody's.
        const QRgb nadie = QColor(Qt::magenta).rgba();
        for (int y = 0; y < imagen.height(); ++y) {
            const QRgb* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
            for (int x = 0; x < imagen.width(); ++x)
                if (fila[x] == nadie) QFAIL(qPrintable(QStringLiteral("(%1,%2) sin pintar").arg(x).arg(y)));
        }
        const QRect d = w.picMain()->geometry();
        const QColor arriba(Colores::kNavy), abajo(Colores::kIndigo);
        for (const QPoint esquina : {d.topLeft(), d.topRight(), d.bottomLeft(), d.bottomRight()}) {
            const qreal t = esquina.y() / qreal(w.height());
            const QColor visto = imagen.pixelColor(esquina);
            const auto cerca = [t](int de, int a, int valor) { return std::abs(de + (a - de) * t - valor) <= 4; };
            QVERIFY2(cerca(arriba.red(), abajo.red(), visto.red()) && cerca(arriba.green(), abajo.green(), visto.green()) &&
                         cerca(arriba.blue(), abajo.blue(), visto.blue()),
                     qPrintable(QStringLiteral("(%1,%2): %3").arg(esquina.x()).arg(esquina.y()).arg(visto.name())));
        }
    }

    void display_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<int>("estado");
        const char* estados[] = {"agenda", "listas", "opciones"};
        for (const QSize& s : kPantallas)
            for (int e = 0; e < 3; ++e)
                QTest::addRow("%dx%d %s", s.width(), s.height(), estados[e]) << s << e;
    }
    void display() {
        QFETCH(QSize, pantalla);
        QFETCH(int, estado);
        auto b = banco();
        FrmMain& w = *b->ventana;
        if (estado == 1 && !w.listasVisibles()) w.ImgMenu_Click(EntradaMenu::Listas);
        if (estado != 1 && w.listasVisibles()) w.ImgMenu_Click(EntradaMenu::Listas);
        if (estado == 2) w.ImgMenu_Click(EntradaMenu::Opciones);
        // The greeting picture belongs to its own row of tests (it waits to be placed).
        w.imgFeliz()->hide();
        Maximizar(w, {pantalla});
        ComprobarGeometria(&w);
    }

    // The options panel is built when first opened. Opened on a screen the display was already
    // scaled for, it is laid out exactly as one built before the window was scaled.
    void opcionesAbiertasDespuesDeEscalar_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }
    void opcionesAbiertasDespuesDeEscalar() {
        QFETCH(QSize, pantalla);
        auto antes = banco();
        auto despues = banco();
        antes->ventana->ImgMenu_Click(EntradaMenu::Opciones);
        Maximizar(*antes->ventana, {pantalla});
        Maximizar(*despues->ventana, {pantalla});
        despues->ventana->ImgMenu_Click(EntradaMenu::Opciones);
        QWidget& a = antes->ventana->panelOpciones();
        QWidget& d = despues->ventana->panelOpciones();
        const qreal f = despues->ventana->escala();
        QVERIFY(f != 1.0);
        QVERIFY(std::abs(d.width() - 930 * f) <= 1 && std::abs(d.height() - 348 * f) <= 1);
        QCOMPARE(d.geometry(), a.geometry());
        QList<QWidget*> hijosA = a.findChildren<QWidget*>();
        QList<QWidget*> hijosD = d.findChildren<QWidget*>();
        hijosA.removeIf([&](QWidget* x) { return Interno(x, antes->ventana.get()); });
        hijosD.removeIf([&](QWidget* x) { return Interno(x, despues->ventana.get()); });
        QCOMPARE(hijosD.size(), hijosA.size());
        for (int i = 0; i < hijosD.size(); ++i) {
            QCOMPARE(hijosD[i]->objectName(), hijosA[i]->objectName());
            QCOMPARE(hijosD[i]->geometry(), hijosA[i]->geometry());
            QCOMPARE(hijosD[i]->font().pixelSize(), hijosA[i]->font().pixelSize());
            QCOMPARE(hijosD[i]->styleSheet(), hijosA[i]->styleSheet());
        }
        despues->ventana->imgFeliz()->hide();
        ComprobarGeometria(despues->ventana.get());
    }

    // A display built at its screen's factor from the start is laid out exactly as one that
    // reached the same factor from another screen: places, fonts and style sheets alike.
    void escalaDesdeElPrincipio() {
        auto b = banco();
        auto otro = banco();
        FrmMain& w = *b->ventana;
        FrmMain& v = *otro->ventana;
        // Shown as the program shows it: at the size of the screen's free area, the factor the
        // display was built at (unless the window's minimum size is larger than that area).
        w.Mostrar();
        QVERIFY(w.escala() != 1.0);
        Maximizar(v, {{3840, 2160}});
        QVERIFY(v.escala() != w.escala());
        const QSize antes = v.size();
        v.resize(w.size());
        QResizeEvent e(v.size(), antes);
        QCoreApplication::sendEvent(&v, &e);
        QCOMPARE(v.escala(), w.escala());
        QList<QWidget*> a = w.picMain()->findChildren<QWidget*>();
        QList<QWidget*> c = v.picMain()->findChildren<QWidget*>();
        a.removeIf([&w](QWidget* x) { return Interno(x, &w); });
        c.removeIf([&v](QWidget* x) { return Interno(x, &v); });
        a.prepend(w.picMain());
        c.prepend(v.picMain());
        QCOMPARE(a.size(), c.size());
        // Fonts from style sheets as on screen: polished.
        for (QWidget* x : a + c)
            x->ensurePolished();
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i]->objectName(), c[i]->objectName());
            QCOMPARE(a[i]->geometry(), c[i]->geometry());
            QCOMPARE(a[i]->styleSheet(), c[i]->styleSheet());
            QCOMPARE(a[i]->font().pixelSize(), c[i]->font().pixelSize());
        }
    }

    // The options panel lies over the agenda and below the age, hours, minutes and seconds,
    // which stay whole and unchanged on screen while it is open, with its notice area open too.
    void opcionesDejanVerLasCifras_data() { FilasDePantallas(); }
    void opcionesDejanVerLasCifras() {
        QFETCH(QSize, pantalla);
        auto b = banco();
        FrmMain& w = *b->ventana;
        w.imgFeliz()->hide();
        Maximizar(w, {pantalla});
        QRect cifras;
        for (QLabel* l : w.panelDias().findChildren<QLabel*>())
            if (l->geometry().top() >= 260 * w.escala() - 1 && l->isVisibleTo(&w))
                cifras |= QRect(l->mapTo(&w, QPoint()), l->size());
        QVERIFY(cifras.height() >= 40 * w.escala());
        const QImage antes = w.grab().toImage();
        w.ImgMenu_Click(EntradaMenu::Opciones);
        w.panelOpciones().LblMasOpc_Click();
        QVERIFY(w.panelOpciones().picMasOpc()->isVisible() || w.panelOpciones().picMasOpc()->isVisibleTo(&w));
        const QRect panel(w.panelOpciones().mapTo(&w, QPoint()), w.panelOpciones().size());
        QVERIFY2(!panel.intersects(cifras), qPrintable(QStringLiteral("panel %1,%2 sobre las cifras hasta %3")
                                                           .arg(panel.x()).arg(panel.y()).arg(cifras.bottom())));
        const QImage despues = w.grab().toImage();
        const qreal dpr = antes.devicePixelRatio();
        const QRect enImagen = QRectF(QPointF(cifras.topLeft()) * dpr, QSizeF(cifras.size()) * dpr).toAlignedRect();
        QCOMPARE(despues.copy(enImagen), antes.copy(enImagen));
        // Inside the display.
        QVERIFY(QRect(w.picMain()->mapTo(&w, QPoint()), w.picMain()->size()).contains(panel));
    }

    // The drop-down for 29 February lies inside the notice area, clear of its rounded border,
    // and shows its choices whole at the panel's letter size.
    void desplegableDelBisiesto_data() { FilasDePantallas(); }
    void desplegableDelBisiesto() {
        QFETCH(QSize, pantalla);
        auto b = banco();
        FrmMain& w = *b->ventana;
        Maximizar(w, {pantalla});
        w.ImgMenu_Click(EntradaMenu::Opciones);
        w.panelOpciones().LblMasOpc_Click();
        const qreal f = w.escala();
        QWidget* area = w.panelOpciones().picMasOpc();
        QComboBox* cmb = w.panelOpciones().cmbBisiesto();
        QVERIFY(cmb->isVisibleTo(&w));
        const int margen = int(4 * f);
        QVERIFY2(area->rect().adjusted(margen, margen, -margen, -margen).contains(cmb->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 en %5x%6")
                                .arg(cmb->x()).arg(cmb->y()).arg(cmb->width()).arg(cmb->height())
                                .arg(area->width()).arg(area->height())));
        cmb->ensurePolished();
        QCOMPARE(QFontInfo(cmb->font()).pixelSize(), int(std::lround(Aspecto::kLetraBase * f)));
        QStyleOptionComboBox opcion;
        opcion.initFrom(cmb);
        opcion.editable = false;
        const QRect campo = cmb->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, cmb);
        const QFontMetrics fm(cmb->font());
        for (int i = 0; i < cmb->count(); ++i)
            QVERIFY2(fm.horizontalAdvance(cmb->itemText(i)) <= campo.width(), qPrintable(cmb->itemText(i)));
        ComprobarGeometria(area);
    }

    // The birthday, saint's-day and milestone lists, all full: every row in sight is whole,
    // never cut by the list's edge or a scroll bar, and below the last one the list shows
    // nothing but its background.
    void filasEnterasEnLasListas_data() { FilasDePantallas(); }
    void filasEnterasEnLasListas() {
        QFETCH(QSize, pantalla);
        Banco b;
        std::vector<Contacto> filas;
        const QDate hoy(2026, 12, 13);
        for (int i = 0; i < 5; ++i) {
            filas.push_back(C(QStringLiteral("Cumple %1 Villanueva").arg(i), QStringLiteral("13/12/19%1").arg(60 + i),
                              QStringLiteral("13 - Diciembre")));
            filas.push_back(C(QStringLiteral("Hito %1 Villanueva Sotomayor").arg(i),
                              hoy.addDays(-1000 * (10 + i)).toString(QStringLiteral("dd/MM/yyyy"))));
        }
        b.Agenda(filas);
        b.Opciones(QStringLiteral("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n"));
        FrmMain& w = b.Abrir(hoy);
        w.imgFeliz()->hide();
        if (!w.listasVisibles()) w.ImgMenu_Click(EntradaMenu::Listas);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Maximizar(w, {pantalla});
        QCoreApplication::processEvents();
        PanelListas& p = w.panelListas();
        for (QListWidget* lista : {p.lista(0), p.lista(1), p.listaHitos()}) {
            QVERIFY2(lista->count() >= 5, qPrintable(lista->objectName()));
            QVERIFY(lista->isVisible());
            const QRect vista = lista->viewport()->rect();
            int enteras = 0, fondo = 0;
            for (int i = 0; i < lista->count(); ++i) {
                const QRect r = lista->visualItemRect(lista->item(i));
                if (!r.intersects(vista)) continue;
                QVERIFY2(vista.contains(r), qPrintable(QStringLiteral("%1: fila %2 en %3..%4 de %5")
                                                           .arg(lista->objectName()).arg(i).arg(r.top())
                                                           .arg(r.bottom()).arg(vista.height())));
                ++enteras;
                fondo = r.bottom() + 1;
            }
            QVERIFY2(enteras >= 2, qPrintable(lista->objectName()));
            const QImage imagen = lista->viewport()->grab().toImage();
            QSet<QRgb> colores;
            for (int y = fondo * imagen.height() / vista.height(); y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    colores.insert(imagen.pixel(x, y));
            QVERIFY2(colores.size() <= 1, qPrintable(lista->objectName() + QStringLiteral(" muestra algo bajo la última fila")));
        }
    }

    // Moving between screens: the layout at a size never depends on the sizes before it.
    void idaYVuelta() {
        auto b = banco();
        auto otro = banco();
        FrmMain& w = *b->ventana;
        Maximizar(w, {{3840, 2160}});
        Maximizar(w, {{1366, 768}});
        Maximizar(*otro->ventana, {{1366, 768}});
        QList<QWidget*> a = w.picMain()->findChildren<QWidget*>();
        QList<QWidget*> c = otro->ventana->picMain()->findChildren<QWidget*>();
        // What a list or an edit box places inside itself follows it when shown.
        a.removeIf([&w](QWidget* x) { return Interno(x, &w); });
        c.removeIf([&otro](QWidget* x) { return Interno(x, otro->ventana.get()); });
        QCOMPARE(a.size(), c.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i]->geometry(), c[i]->geometry());
            QCOMPARE(a[i]->font().pixelSize(), c[i]->font().pixelSize());
        }
    }

    // The halo and the option links go out when the pointer leaves, however fast it goes.
    void resaltesSeApaganAlSalir() {
        auto b = banco();
        FrmMain& w = *b->ventana;
        QWidget* entrada = w.menu().entrada(4);
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(entrada, &entra);
        QWidget* halo = w.menu().findChild<QWidget*>(QStringLiteral("ImgSel_4"));
        QVERIFY(!halo->isHidden());
        QVERIFY(w.menu().emailBlanco());
        QEvent sale(QEvent::Leave);
        QCoreApplication::sendEvent(entrada, &sale);
        QVERIFY(halo->isHidden());
        QVERIFY(!w.menu().emailBlanco());

        w.ImgMenu_Click(EntradaMenu::Opciones);
        auto* mas = w.panelOpciones().findChild<QWidget*>(QStringLiteral("LblMasOpc"));
        QCoreApplication::sendEvent(mas, &entra);
        QVERIFY(mas->property("marcada").toBool());
        QCoreApplication::sendEvent(mas, &sale);
        QVERIFY(!mas->property("marcada").toBool());
    }

    // One tooltip look everywhere: a control's own style sheet (a link's blue underline, a dark
    // panel's colours) does not dress its tooltip.
    void ayudasConUnSoloAspecto_data() {
        QTest::addColumn<QString>("hoja");
        QTest::newRow("enlace") << QStringLiteral("color:rgb(0,0,255);text-decoration:underline;");
        QTest::newRow("panel oscuro") << QStringLiteral("QLabel { color: #F4F1EA; background: #0B1733; }");
        QTest::newRow("sin hoja") << QString();
    }
    void ayudasConUnSoloAspecto() {
        QFETCH(QString, hoja);
        QWidget ventana;
        auto* l = new QLabel(QStringLiteral("< Más opciones >"), &ventana);
        l->setStyleSheet(hoja);
        l->setToolTip(QStringLiteral("Ayuda de prueba"));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QHelpEvent ayuda(QEvent::ToolTip, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(l, &ayuda);
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
        QVERIFY(tip);
        QVERIFY(!tip->font().underline());
        QCOMPARE(tip->palette().color(tip->foregroundRole()), QColor(0x0B, 0x17, 0x33));
        QCOMPARE(QFontInfo(tip->font()).pixelSize(), Aspecto::kLetraBase);
        QToolTip::hideText();
    }

    // Every text uses the shared type scale (base and three steps), at the display's factor.
    void escalaTipografica() {
        auto b = banco();
        FrmMain& w = *b->ventana;
        w.ImgMenu_Click(EntradaMenu::Opciones);
        Maximizar(w, {{1920, 1080}});
        const qreal f = w.escala();
        QList<int> permitidos;
        for (int t : Aspecto::kEscalaLetra)
            permitidos << int(std::lround(t * f));
        for (QWidget* c : Visibles(&w)) {
            c->ensurePolished();
            const auto* l = qobject_cast<QLabel*>(c);
            const auto* boton = qobject_cast<QAbstractButton*>(c);
            if ((!l || l->text().isEmpty()) && (!boton || boton->text().isEmpty())) continue;
            QVERIFY2(permitidos.contains(QFontInfo(c->font()).pixelSize()),
                     qPrintable(Nombre(c) + QStringLiteral(" a %1 px").arg(QFontInfo(c->font()).pixelSize())));
        }
    }

    // The display's design size is written once: the artwork's picture, in the source and as
    // built into the program, is drawn at that size, and the display is that size times its factor.
    void disenhoDelDisplay() {
        auto b = banco();
        const QString fuente = qEnvironmentVariable("QUENDAL_SOURCE_DIR") + QStringLiteral("/assets/art/main/fondo.svg");
        for (const QString& ruta : {fuente, QStringLiteral(":/arte/main/fondo.svg")}) {
            QFile archivo(ruta);
            QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(ruta));
            const QString svg = QString::fromUtf8(archivo.readAll());
            const QRegularExpression caja(QStringLiteral("viewBox=\"0 0 (\\d+) (\\d+)\""));
            const QRegularExpressionMatch m = caja.match(svg);
            QVERIFY2(m.hasMatch(), qPrintable(ruta));
            QCOMPARE(QSize(m.captured(1).toInt(), m.captured(2).toInt()), Escalador::kDisplay);
        }
        Maximizar(*b->ventana, {{1920, 1080}});
        const QSize visto = b->ventana->picMain()->size();
        const QSizeF esperado = QSizeF(Escalador::kDisplay) * b->ventana->escala();
        QVERIFY(std::abs(visto.width() - esperado.width()) <= 1 && std::abs(visto.height() - esperado.height()) <= 1);
    }

    // The options panel is laid out by Qt: with every caption a good deal longer (as a longer
    // wording or larger letters would make it) each still shows whole, nothing covers a
    // control, and no two texts overlap; with the notice settings open and closed.
    void opcionesConTextosLargos_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<bool>("aviso");
        for (const QSize& s : {QSize(1024, 768), QSize(3840, 2160)})
            for (const bool aviso : {false, true})
                QTest::addRow("%dx%d%s", s.width(), s.height(), aviso ? " aviso" : "") << s << aviso;
    }
    void opcionesConTextosLargos() {
        QFETCH(QSize, pantalla);
        QFETCH(bool, aviso);
        auto b = banco();
        FrmMain& w = *b->ventana;
        w.imgFeliz()->hide();
        Maximizar(w, {pantalla});
        w.ImgMenu_Click(EntradaMenu::Opciones);
        PanelOpciones& panel = w.panelOpciones();
        if (aviso) panel.LblMasOpc_Click();
        QList<QWidget*> textos;
        for (QWidget* c : panel.findChildren<QWidget*>()) {
            if (Interno(c, &w)) continue;
            if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty()) {
                l->setText(l->text() + QString::fromUtf8(" (más)"));
                textos << c;
            } else if (auto* x = qobject_cast<QAbstractButton*>(c); x && !x->text().isEmpty()) {
                x->setText(x->text() + QString::fromUtf8(" (más)"));
                textos << c;
            }
        }
        QVERIFY(textos.size() >= 20);
        ComprobarGeometria(&w);
        QWidget* tapa = panel.picMasOpc();
        QList<QWidget*> vistos;
        for (QWidget* c : textos) {
            if (!c->isVisibleTo(&w)) continue;
            // What the open notice settings cover is out of sight by design.
            if (tapa->isVisibleTo(&w) && !tapa->isAncestorOf(c) &&
                QRect(tapa->mapTo(&w, QPoint()), tapa->size()).intersects(QRect(c->mapTo(&w, QPoint()), c->size())))
                continue;
            const QSize pide = c->sizeHint();
            QVERIFY2(pide.width() <= c->width() && pide.height() <= c->height(),
                     qPrintable(Nombre(c) + QStringLiteral(" pide %1x%2 y tiene %3x%4")
                                                .arg(pide.width()).arg(pide.height()).arg(c->width()).arg(c->height())));
            vistos << c;
        }
        for (int i = 0; i < vistos.size(); ++i)
            for (int k = i + 1; k < vistos.size(); ++k)
                QVERIFY2(!EnVentana(vistos[i], &w).intersects(EnVentana(vistos[k], &w)),
                         qPrintable(Nombre(vistos[i]) + QStringLiteral(" pisa ") + Nombre(vistos[k])));
    }

    // A name longer than its place ends in "…" inside it, on the agenda page and in the
    // days-lived display, never cut mid-letter at the edge; the whole name stays in the
    // tooltip, for a screen reader and for the program. A list line cut by its list shows whole
    // in its tooltip.
    void nombresLargosConPuntos_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }
    void nombresLargosConPuntos() {
        QFETCH(QSize, pantalla);
        // 60 letters for the page; the display's line takes far more at its smallest size.
        const QString sesenta = QString::fromUtf8("María de los Ángeles Villanueva Sotomayor de la Concepción M");
        QCOMPARE(sesenta.size(), 60);
        const QString larguisimo = sesenta + QString::fromUtf8(" y Fernández de Castellanos Guadalupe Montenegro");
        Banco b;
        b.Agenda({C(sesenta, "13/12/1970", "13/12"), C(larguisimo, "05/03/1980")}, larguisimo);
        b.Opciones(QStringLiteral("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n"));
        FrmMain& w = b.Abrir(QDate(2026, 12, 13));
        w.imgFeliz()->hide();
        Maximizar(w, {pantalla});
        QCoreApplication::processEvents();
        QCOMPARE(w.panelDias().nombre(), larguisimo);
        QCOMPARE(w.panelAgenda().nombreFila(0), sesenta);
        const QImage display = w.picMain()->grab().toImage();
        const qreal dpr = display.devicePixelRatio();
        for (const auto& [objeto, completo] : {std::pair{"LblNombre_0", sesenta}, std::pair{"LblNombre_8", larguisimo}}) {
            auto* l = w.picMain()->findChild<QLabel*>(QLatin1String(objeto));
            QVERIFY(l);
            l->ensurePolished();
            QVERIFY2(l->text().endsWith(QChar(0x2026)), qPrintable(l->text()));
            QVERIFY(l->text().size() < completo.size());
            QVERIFY(completo.startsWith(l->text().chopped(1)));
            const int sangria = l->indent() > 0 ? l->indent() : 0;
            QVERIFY(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->contentsRect().width() - sangria);
            QCOMPARE(l->toolTip(), completo);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), completo);
            // As seen: the light letters stop short of the label's edges.
            const QRect r(l->mapTo(w.picMain(), QPoint()), l->size());
            const QImage celda = display.copy(QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect());
            const auto tinta = [&celda](int x) {
                for (int y = 0; y < celda.height(); ++y) {
                    const QColor c = celda.pixelColor(x, y);
                    if (c.red() + c.green() + c.blue() > 500) return true;
                }
                return false;
            };
            for (int x : {0, 1, celda.width() - 2, celda.width() - 1})
                QVERIFY2(!tinta(x), qPrintable(QStringLiteral("%1: letra en la columna %2").arg(QLatin1String(objeto)).arg(x)));
        }
        // The birthday list: the line of today's birthday is longer than the list is wide.
        QListWidget* cumples = w.panelListas().lista(0);
        if (!w.listasVisibles()) w.ImgMenu_Click(EntradaMenu::Listas);
        QVERIFY(cumples->count() >= 1);
        QListWidgetItem* item = cumples->item(0);
        QVERIFY(item->text().contains(sesenta));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const QRect fila = cumples->visualItemRect(item);
        QVERIFY2(QFontMetrics(cumples->font()).horizontalAdvance(item->text()) > cumples->viewport()->width(),
                 qPrintable(QStringLiteral("%1 px en %2 (fila de %3)").arg(QFontMetrics(cumples->font()).horizontalAdvance(item->text())).arg(cumples->viewport()->width()).arg(fila.width())));
        QHelpEvent ayuda(QEvent::ToolTip, fila.center(), cumples->viewport()->mapToGlobal(fila.center()));
        QCoreApplication::sendEvent(cumples->viewport(), &ayuda);
        QTRY_COMPARE(QToolTip::text(), item->text());
        QToolTip::hideText();
        QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(cumples);
        QVERIFY(lista && lista->childCount() >= 1);
        bool entera = false;
        for (int i = 0; i < lista->childCount(); ++i)
            entera |= lista->child(i)->text(QAccessible::Name) == item->text();
        QVERIFY(entera);
        // As seen: the line's light letters stop short of the list's edge.
        cumples->clearSelection();
        const QImage vista = cumples->viewport()->grab().toImage();
        const qreal r = vista.devicePixelRatio();
        for (int x = vista.width() - int(3 * r); x < vista.width(); ++x)
            for (int y = int(fila.top() * r); y <= int(fila.bottom() * r) && y < vista.height(); ++y) {
                const QColor c = vista.pixelColor(x, y);
                QVERIFY2(c.red() + c.green() + c.blue() <= 500, qPrintable(QStringLiteral("letra en %1,%2").arg(x).arg(y)));
            }
        w.hide();
    }
};

// The modal windows, placed for each screen as they are when shown.
class TstVentanasModales : public QObject {
    Q_OBJECT

    struct Montaje {
        CarpetaPrueba carpeta;
        ServiciosFalsos servicios;
        EstadoOrlenta estado;
        DatosComprobacion datos;
        RelojFijo reloj{QDate(2026, 12, 12)};
        Montaje() {
            PonerOrlenta(carpeta);
            estado.rutas = FijarRutas(carpeta.carpeta(), true);
            estado.hoy = FechaDeHoy(reloj);
            estado.sonido = false;
            EstadoAgenda a;
            for (int i = 1; i <= 12; ++i)
                a.filas.push_back({QStringLiteral("Persona %1").arg(i), QStringLiteral("05/03/1980"),
                                   QStringLiteral("12/12"), QStringLiteral("Ninguno")});
            GuardarAgenda(a, estado.rutas.agenda, kBufferOrlenta);
            estado.agenda.filas.assign(1, Contacto{});
            for (const Contacto& c : a.filas)
                estado.agenda.filas.push_back(c);
            estado.agenda.filaSeleccionada = 1;
            datos.rutas = FijarRutas(carpeta.carpeta(), false);
            datos.hoy = estado.hoy;
            datos.filas = estado.agenda.filas;
        }
        std::unique_ptr<QWidget> ventana(const QString& cual) {
            if (cual == QLatin1String("buscar"))
                return std::make_unique<FrmUtil>(estado, servicios, Herramienta::Buscar);
            if (cual == QLatin1String("calcular"))
                return std::make_unique<FrmUtil>(estado, servicios, Herramienta::Calcular);
            if (cual == QLatin1String("copias"))
                return std::make_unique<FrmUtil>(estado, servicios, Herramienta::Copias);
            if (cual == QLatin1String("santos"))
                return std::make_unique<FrmUtil>(estado, servicios, Herramienta::Santos);
            if (cual == QLatin1String("anhadir")) return std::make_unique<FrmDatos>(estado, servicios, ModoEditor::Anhadir);
            if (cual == QLatin1String("modificar"))
                return std::make_unique<FrmDatos>(estado, servicios, ModoEditor::Modificar);
            if (cual == QLatin1String("eliminar"))
                return std::make_unique<FrmDatos>(estado, servicios, ModoEditor::Eliminar);
            if (cual == QLatin1String("aviso")) return std::make_unique<FrmMsg>(datos, servicios);
            if (cual == QLatin1String("comprobacion"))
                return std::make_unique<VentanaComprobacion>(carpeta.carpeta(), reloj, servicios);
            return std::make_unique<VentanaImportar>(carpeta.carpeta(), servicios);
        }
    };

    static void Preparar(QWidget* v) {
        if (auto* util = qobject_cast<FrmUtil*>(v)) util->Form_Activate();
    }

  private slots:
    void cabeYCrece_data() {
        QTest::addColumn<QString>("cual");
        QTest::addColumn<QSize>("pantalla");
        for (const char* cual : {"buscar", "calcular", "copias", "santos", "anhadir", "modificar", "eliminar", "aviso",
                                 "comprobacion", "importar"})
            for (const QSize& s : kPantallas)
                QTest::addRow("%s %dx%d", cual, s.width(), s.height()) << QString::fromLatin1(cual) << s;
    }
    void cabeYCrece() {
        QFETCH(QString, cual);
        QFETCH(QSize, pantalla);
        Montaje m;
        std::unique_ptr<QWidget> v = m.ventana(cual);
        Preparar(v.get());
        if (v->layout()) v->layout()->activate();
        const QSize disenho = v->size();
        const Pantalla p{pantalla};
        Escalador* e = Escalador::AjustarAArea(v.get(), p.disponible());
        if (v->layout()) v->layout()->activate();
        // With its frame, on the screen's free area.
        const QRect conMarco(v->pos(), v->size() + QSize(16, 48));
        QVERIFY2(p.disponible().contains(conMarco),
                 qPrintable(QStringLiteral("%1x%2 en %3,%4").arg(v->width()).arg(v->height()).arg(v->x()).arg(v->y())));
        // It grows with the screen as the main display does.
        const qreal display = std::min(p.disponible().width() / 1040.0, p.disponible().height() / 680.0);
        QVERIFY(e->factor() <= display);
        if (pantalla.width() >= 1920) QVERIFY(v->width() >= disenho.width() * 1.3);
        ComprobarGeometria(v.get());
    }

    // Check marks in lists and the folder pictures grow with the letters beside them.
    void marcasEIconosConLaLetra_data() {
        QTest::addColumn<QString>("cual");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("marca"); // a check mark; else the list's pictures
        QTest::addColumn<QSize>("pantalla");
        for (const QSize& s : kPantallas) {
            QTest::addRow("santos %dx%d", s.width(), s.height()) << "santos" << "LstPropuestas" << true << s;
            QTest::addRow("nombres %dx%d", s.width(), s.height()) << "importar" << "LstNombres" << true << s;
            QTest::addRow("carpetas %dx%d", s.width(), s.height()) << "importar" << "Dir1" << false << s;
        }
    }
    void marcasEIconosConLaLetra() {
        QFETCH(QString, cual);
        QFETCH(QString, lista);
        QFETCH(bool, marca);
        QFETCH(QSize, pantalla);
        Montaje m;
        std::unique_ptr<QWidget> v = m.ventana(cual);
        Preparar(v.get());
        Escalador::AjustarAArea(v.get(), Pantalla{pantalla}.disponible());
        auto* vista = v->findChild<QAbstractItemView*>(lista);
        QVERIFY(vista);
        vista->ensurePolished();
        const int letra = QFontInfo(vista->font()).pixelSize();
        int lado = 0;
        if (marca) {
            QStyleOptionViewItem opcion;
            opcion.initFrom(vista);
            opcion.widget = vista; // as the view lays out its own rows
            opcion.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            opcion.text = QStringLiteral("Ana");
            opcion.rect = QRect(0, 0, vista->viewport()->width(), 3 * letra);
            lado = vista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, vista).height();
        } else {
            lado = vista->iconSize().height();
        }
        QVERIFY2(lado >= letra && lado <= 2 * letra, qPrintable(QStringLiteral("%1 px junto a letras de %2 px").arg(lado).arg(letra)));
    }

    // The editor keeps its width while a name is typed, whatever the suggestion for the name
    // and the day chosen, and shows each suggestion whole.
    void editorDeAnchoFijo_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("2560x1440") << QSize(2560, 1440);
    }
    void editorDeAnchoFijo() {
        QFETCH(QSize, pantalla);
        Montaje m;
        m.carpeta.escribir(QStringLiteral("Santoral.txt"),
                           QString::fromUtf8("José;19;03\nAna;26;07\nMaría de la Concepción;08;12\n").toUtf8());
        FrmDatos v(m.estado, m.servicios, ModoEditor::Anhadir);
        Escalador::AjustarAArea(&v, Pantalla{pantalla}.disponible());
        v.ensurePolished();
        for (QWidget* w : v.findChildren<QWidget*>())
            w->ensurePolished();
        // Every layout run, as on screen.
        const auto disponer = [&v] {
            v.layout()->activate();
            for (QWidget* w : v.findChildren<QWidget*>())
                if (w->layout()) w->layout()->activate();
        };
        disponer();
        disponer();
        const int ancho = v.width();
        QLineEdit* nombre = v.panelNombre()->TxtDatos(0);
        for (const char* texto : {"A", "Ana", "José", "Xe", "María de la Concepción Villanueva", ""}) {
            nombre->setText(QString::fromUtf8(texto));
            disponer();
            QVERIFY2(v.width() == ancho, qPrintable(QStringLiteral("%1: %2 en vez de %3").arg(nombre->text()).arg(v.width()).arg(ancho)));
            QPushButton* sugerir = v.panelOnomastica()->CmdSugerir();
            const QString visto = QString(sugerir->text()).remove(QLatin1Char('&'));
            QVERIFY2(QFontMetrics(sugerir->font()).horizontalAdvance(visto) < sugerir->width(), qPrintable(visto + QStringLiteral(" %1 en %2, hint %3").arg(QFontMetrics(sugerir->font()).horizontalAdvance(visto)).arg(sugerir->width()).arg(sugerir->sizeHint().width())));
        }
        for (int dia : {0, 29, 30}) {
            v.panelOnomastica()->CmbMes()->setCurrentIndex(8);
            v.panelOnomastica()->OptDia_Click(dia);
            disponer();
            QCOMPARE(v.width(), ancho);
        }
        ComprobarGeometria(&v);
    }

    // A message box keeps each line of its message whole, as written, on every screen; only a
    // line wider than the screen allows is broken, between words, and the box stays on screen.
    void cajaDeMensajeSinCortes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<int>("lineas"); // -1: a line too long for the screen
        const QString ralvik = QString::fromUtf8(
            "No se encontró el programa que comprueba los cumpleaños y santos\r"
            "al inicio de güindous. Consulte la ayuda del programa al respecto.");
        const QString copia = QString::fromUtf8(
            "Se restauró correctamente la copia de seguridad del día 13 de diciembre.\r\r"
            "La agenda sustituida se guardó en /home/usuario/Documentos/Copias/Copia_Agenda_2026-12-13.obk");
        QString larga;
        for (int i = 0; i < 60; ++i)
            larga += QStringLiteral("palabra%1 ").arg(i);
        for (const QSize& s : kPantallas) {
            QTest::addRow("ralvik %dx%d", s.width(), s.height()) << ralvik << s << 2;
            QTest::addRow("copia %dx%d", s.width(), s.height()) << copia << s << 3;
            QTest::addRow("larga %dx%d", s.width(), s.height()) << larga.trimmed() << s << -1;
        }
    }
    void cajaDeMensajeSinCortes() {
        QFETCH(QString, texto);
        QFETCH(QSize, pantalla);
        QFETCH(int, lineas);
        const QRect area = Pantalla{pantalla}.disponible();
        PeticionMensaje m;
        m.texto = texto;
        m.titulo = QStringLiteral("Orlenta");
        m.icono = IconoMensaje::Informacion;
        const auto caja = CrearCajaMensaje(m, {}, area);
        // As on screen: shown (not run), laid out again by Qt at every request.
        caja->setModal(false);
        caja->show();
        QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
        QCoreApplication::processEvents();
        auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(etiqueta);
        // With its frame, inside the screen's free area.
        QVERIFY2(caja->width() + 16 <= area.width() && caja->height() + 48 <= area.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(caja->width()).arg(caja->height())));
        // Its letters grow with the screen, as the product's windows do.
        const qreal display = std::min(area.width() / 1040.0, area.height() / 680.0);
        QVERIFY(QFontInfo(etiqueta->font()).pixelSize() >= std::floor(Aspecto::kLetraBase * std::max(1.0, display)));
        const QFontMetrics fm(etiqueta->font());
        if (lineas > 0)
            for (const QString& linea : TextoConSaltos(texto).split(QLatin1Char('\n')))
                QVERIFY2(fm.horizontalAdvance(linea) <= etiqueta->contentsRect().width(),
                         qPrintable(QStringLiteral("%1 px en %2: ").arg(fm.horizontalAdvance(linea)).arg(etiqueta->width()) + linea));
        // What shows: the ink of the text spans exactly its lines, no line broken in two.
        const QImage entera = caja->grab().toImage();
        const qreal dpr = entera.devicePixelRatio();
        const QRect g = etiqueta->geometry();
        const QImage imagen = entera.copy(QRectF(QPointF(g.topLeft()) * dpr, QSizeF(g.size()) * dpr).toAlignedRect());
        const QColor fondo = imagen.pixelColor(imagen.width() - 1, 0);
        int arriba = -1, abajo = -1;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                if (std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) + std::abs(c.blue() - fondo.blue()) > 120) {
                    if (arriba < 0) arriba = y;
                    abajo = y;
                    break;
                }
            }
        QVERIFY(arriba >= 0);
        const qreal alto = (abajo - arriba + 1) / dpr;
        if (lineas > 0) {
            QVERIFY2(alto <= lineas * fm.lineSpacing() + 2 && alto > (lineas - 1) * fm.lineSpacing(),
                     qPrintable(QStringLiteral("tinta de %1 px, líneas de %2 px").arg(alto).arg(fm.lineSpacing())));
        } else {
            // Broken between words: no word is cut in two.
            QVERIFY(alto > fm.lineSpacing());
            const QStringList palabras = texto.split(QLatin1Char(' '));
            for (const QString& p : palabras)
                QVERIFY(fm.horizontalAdvance(p) <= etiqueta->contentsRect().width());
        }
    }

    // The file dialog grows with the screen, and its columns show size, kind and date whole.
    void dialogoDeArchivo_data() { FilasDePantallas(); }
    void dialogoDeArchivo() {
        QFETCH(QSize, pantalla);
        const QRect area = Pantalla{pantalla}.disponible();
        QTemporaryDir carpeta;
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("Copias de seguridad antiguas")));
        QFile archivo(carpeta.filePath(QStringLiteral("Copia_Agenda_2026-12-13.obk")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("[Agenda]\r\n");
        archivo.close();
        PeticionDialogoArchivo p;
        p.titulo = QStringLiteral("Restaurar una copia de seguridad...");
        p.filtro = QStringLiteral("Copias de seguridad|*.obk");
        p.carpetaInicial = carpeta.path();
        const std::unique_ptr<QFileDialog> dialogo = CrearDialogoArchivo(p, area);
        QVERIFY2(dialogo->width() + 16 <= area.width() && dialogo->height() + 48 <= area.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(dialogo->width()).arg(dialogo->height())));
        QVERIFY2(dialogo->width() >= 0.6 * area.width(), qPrintable(QStringLiteral("%1 px").arg(dialogo->width())));
        const qreal display = std::min(area.width() / 1040.0, area.height() / 680.0);
        QVERIFY(QFontInfo(dialogo->font()).pixelSize() >= std::floor(Aspecto::kLetraBase * std::max(1.0, display)));
        dialogo->setModal(false);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.get()));
        auto* detalle = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(detalle);
        QTRY_COMPARE(detalle->model()->rowCount(detalle->rootIndex()), 2);
        QCoreApplication::processEvents();
        QHeaderView* cabecera = detalle->header();
        const QFontMetrics fm(detalle->font());
        int total = 0;
        for (int c = 0; c < cabecera->count(); ++c) {
            if (cabecera->isSectionHidden(c)) continue;
            total += cabecera->sectionSize(c);
            const QString titulo = detalle->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(QFontMetrics(cabecera->font()).horizontalAdvance(titulo) < cabecera->sectionSize(c), qPrintable(titulo));
            for (int f = 0; f < 2; ++f) {
                const QModelIndex i = detalle->model()->index(f, c, detalle->rootIndex());
                const QString texto = i.data().toString();
                const int icono = c == 0 ? detalle->iconSize().width() + 8 : 0;
                QVERIFY2(fm.horizontalAdvance(texto) + icono < cabecera->sectionSize(c),
                         qPrintable(QStringLiteral("%1 en %2 px").arg(texto).arg(cabecera->sectionSize(c))));
            }
        }
        QVERIFY2(total <= detalle->viewport()->width(), qPrintable(QStringLiteral("%1 de %2").arg(total).arg(detalle->viewport()->width())));
        dialogo->reject();
    }

    // A desktop set to larger letters (a 16-point default font, or a font DPI of 144 on a
    // 10-point font) gets larger windows: each dialog shows its text at least at the desktop's
    // size unless the screen is too small for that, where it fills the screen on one side; it
    // stays on the screen with nothing cut off or covered. The main display fills its window
    // either way, so the screen sets its factor. Tooltips follow the desktop's size.
    void letraDelEscritorio_data() {
        QTest::addColumn<QString>("cual");
        QTest::addColumn<QFont>("letra");
        QTest::addColumn<QSize>("pantalla");
        QFont puntos16 = QApplication::font();
        puntos16.setPointSize(16);
        QFont ppp144 = QApplication::font();
        ppp144.setPixelSize(20); // 10 points at 144 dots per inch
        for (const char* cual : {"principal", "buscar", "calcular", "copias", "santos", "anhadir", "modificar", "eliminar", "aviso",
                                "comprobacion", "importar"})
            for (const QSize& s : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
                QTest::addRow("%s 16pt %dx%d", cual, s.width(), s.height()) << QString::fromLatin1(cual) << puntos16 << s;
                QTest::addRow("%s 144ppp %dx%d", cual, s.width(), s.height()) << QString::fromLatin1(cual) << ppp144 << s;
            }
    }
    void letraDelEscritorio() {
        QFETCH(QString, cual);
        QFETCH(QFont, letra);
        QFETCH(QSize, pantalla);
        const QFont antes = QApplication::font();
        const auto restaurar = qScopeGuard([&antes] { QApplication::setFont(antes); });
        QApplication::setFont(letra);
        const int escritorio = QFontInfo(QApplication::font()).pixelSize();
        QVERIFY(escritorio >= 20);
        const Pantalla p{pantalla};
        if (cual == QLatin1String("principal")) {
            Banco b;
            b.Agenda(Varios(12), QStringLiteral("Persona 003"));
            b.Opciones(QStringLiteral("[Opciones]\r\nEnviarEmail=No\r\nReproducirCancion=NoMusic\r\n"));
            FrmMain& w = b.Abrir();
            w.imgFeliz()->hide();
            Maximizar(w, p);
            // Drawn larger, the display would leave the screen.
            QCOMPARE(w.escala(), Escalador::FactorQueCabe(Escalador::kDisplay, w.size()));
            ComprobarGeometria(&w);
            w.ImgMenu_Click(EntradaMenu::Opciones);
            w.panelOpciones().LblMasOpc_Click();
            ComprobarGeometria(&w);
            // A tooltip over the display, in the desktop's letters at least.
            QWidget* guardar = w.panelOpciones().findChild<QWidget*>(QStringLiteral("CmdGuardar"));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QHelpEvent ayuda(QEvent::ToolTip, QPoint(2, 2), guardar->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(guardar, &ayuda);
            QWidget* tip = nullptr;
            for (QWidget* x : QApplication::topLevelWidgets())
                if (x->inherits("QTipLabel") && x->isVisible()) tip = x;
            QVERIFY(tip);
            QVERIFY(QFontInfo(tip->font()).pixelSize() >= escritorio - 1);
            QToolTip::hideText();
            w.hide();
            return;
        }
        Montaje m;
        std::unique_ptr<QWidget> v = m.ventana(cual);
        Preparar(v.get());
        if (v->layout()) v->layout()->activate();
        const QSize disenho = v->size();
        Escalador::AjustarAArea(v.get(), p.disponible());
        if (v->layout()) v->layout()->activate();
        const QRect conMarco(v->pos(), v->size() + QSize(16, 48));
        QVERIFY2(p.disponible().contains(conMarco),
                 qPrintable(QStringLiteral("%1x%2 en %3,%4").arg(v->width()).arg(v->height()).arg(v->x()).arg(v->y())));
        v->ensurePolished();
        const int base = QFontInfo(v->font()).pixelSize();
        // Where the window at the desktop's letter size would not fit the screen, it takes most
        // of the screen instead.
        const QSizeF aLaLetra = QSizeF(disenho) * (escritorio / qreal(Aspecto::kLetraBase)) + QSizeF(16, 48);
        const bool cabria = aLaLetra.width() <= p.disponible().width() && aLaLetra.height() <= p.disponible().height();
        const bool grande = conMarco.width() >= 0.85 * p.disponible().width() || conMarco.height() >= 0.85 * p.disponible().height();
        QVERIFY2(base >= escritorio - 1 || (!cabria && grande),
                 qPrintable(QStringLiteral("letra de %1 px con el escritorio a %2 px, ventana de %3x%4")
                                .arg(base).arg(escritorio).arg(v->width()).arg(v->height())));
        ComprobarGeometria(v.get());
    }

    // The dialogs' text follows the shared type scale at the window's factor too.
    void escalaTipografica_data() {
        QTest::addColumn<QString>("cual");
        for (const char* cual : {"buscar", "calcular", "copias", "anhadir", "eliminar", "aviso", "importar"})
            QTest::newRow(cual) << QString::fromLatin1(cual);
    }
    void escalaTipografica() {
        QFETCH(QString, cual);
        Montaje m;
        std::unique_ptr<QWidget> v = m.ventana(cual);
        Preparar(v.get());
        const Escalador* e = Escalador::AjustarAArea(v.get(), Pantalla{{2560, 1440}}.disponible());
        QVERIFY(e->factor() > 1.5);
        QList<int> permitidos;
        for (int t : Aspecto::kEscalaLetra)
            permitidos << int(std::lround(t * e->factor()));
        for (QWidget* c : Visibles(v.get())) {
            c->ensurePolished();
            const auto* l = qobject_cast<QLabel*>(c);
            const auto* boton = qobject_cast<QAbstractButton*>(c);
            if ((!l || l->text().isEmpty()) && (!boton || boton->text().isEmpty())) continue;
            QVERIFY2(permitidos.contains(QFontInfo(c->font()).pixelSize()),
                     qPrintable(Nombre(c) + QStringLiteral(" a %1 px").arg(QFontInfo(c->font()).pixelSize())));
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Aspecto::InstalarAyudas(app);
    // The programs' own style over the platform's, as every program sets it at start.
    QApplication::setStyle(new EstiloQuendal(QApplication::style()->name()));
    int r = 0;
    {
        TstPantallas t;
        r |= QTest::qExec(&t, argc, argv);
    }
    {
        TstVentanasModales t;
        r |= QTest::qExec(&t, argc, argv);
    }
    return r;
}

#include "tst_pantallas.moc"
