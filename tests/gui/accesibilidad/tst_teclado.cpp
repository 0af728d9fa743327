// Every window of the three programs from the keyboard and as a screen reader sees it: Tab
// reaches every control, each has a Spanish name, and Enter or Space does what a click does.
#include "Ayudantes.h"
#include "ArchivosPrueba.h"

#include "checker/FrmMsg.h"
#include "core/Fechas.h"
#include "checker/VentanaComprobacion.h"
#include "editor/FrmDatos.h"
#include "editor/PanelFechaNacimiento.h"
#include "editor/PanelNombre.h"
#include "editor/PanelOnomastica.h"
#include "importer/VentanaImportar.h"
#include "main/MenuPrincipal.h"
#include "main/PanelAgenda.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "core/Santoral.h"
#include "ui/Accesibilidad.h"
#include "utilities/CajaDias.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/PanelCalculo.h"
#include "utilities/TitulosUtilidades.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

QString Nombre(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

QString Describir(QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// Whether `w` lies under the shown options panel, outside it: neither mouse nor keyboard reach it.
bool BajoLasOpciones(QWidget* w) {
    auto* panel = w->window()->findChild<PanelOpciones*>();
    if (!panel || !panel->isVisible() || panel == w || panel->isAncestorOf(w) || w->isAncestorOf(panel)) return false;
    const QRect area(panel->mapTo(w->window(), QPoint(0, 0)), panel->size());
    return area.contains(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()).center());
}

// The controls a user can act on: shown, enabled, not covered, and taking the focus from the
// keyboard.
std::set<QWidget*> Alcanzables(QWidget* ventana) {
    std::set<QWidget*> r;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || !w->isEnabled() || w->focusProxy() || BajoLasOpciones(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        r.insert(w);
    }
    return r;
}

// What a click acts on (the pointing hand says so) must be reachable from the keyboard: itself,
// or the control it stands for (a caption's buddy, a picture's focus proxy).
QStringList ClicSinTeclado(QWidget* ventana) {
    QStringList r;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || !w->isEnabled()) continue;
        const bool clic = w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
        if (!clic && !qobject_cast<QAbstractButton*>(w)) continue;
        QWidget* destino = w->focusProxy() ? w->focusProxy() : w;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) destino = l->buddy();
        if (!(destino->focusPolicy() & Qt::TabFocus)) r << Describir(w);
    }
    return r;
}

// The Alt+letter keys of a window: each letter once; every labelled button and every caption of
// a control carries one (day numbers and pictures without text aside).
QStringList FaltasDeMnemonicos(QWidget* ventana) {
    QStringList faltas;
    QMap<QString, QString> letras;
    const auto anotar = [&](QWidget* w, const QString& texto) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (tecla.isEmpty()) {
            faltas << QStringLiteral("sin letra: ") + Describir(w);
            return;
        }
        const QString letra = tecla.toString();
        if (letras.contains(letra)) faltas << letra + QStringLiteral(" repetida: ") + letras[letra] + QStringLiteral(" y ") + Describir(w);
        letras[letra] = Describir(w);
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString t = b->text();
            bool numero = false;
            t.toInt(&numero);
            const bool letras = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
            if (letras && !numero)
                anotar(w, t);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            // A caption hidden for good names its box for a screen reader only: no key to show.
            if (l->isHidden() && l->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
            anotar(w, l->text());
        }
    }
    return faltas;
}

// Tab from the first control until the focus comes round again.
std::vector<QWidget*> CadenaTab(QWidget* ventana) {
    std::vector<QWidget*> cadena;
    std::set<QWidget*> vistos;
    for (int paso = 0; paso < 400; ++paso) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco) {
            QTest::keyClick(ventana, Qt::Key_Tab);
            continue;
        }
        if (!vistos.insert(foco).second) break;
        cadena.push_back(foco);
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    return cadena;
}

// The signals a control emits for one action, by name, in order.
class Emisiones {
  public:
    explicit Emisiones(QObject* o) {
        const QMetaObject* mo = o->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // A state change follows the state: a second press on a chosen day changes nothing.
            if (m.methodType() != QMetaMethod::Signal || m.name().startsWith("objectName") ||
                m.name() == "toggled")
                continue;
            espias_.push_back({m.name(), std::make_unique<QSignalSpy>(o, m)});
        }
    }
    QStringList Tomar() {
        QStringList r;
        for (auto& [nombre, espia] : espias_) {
            if (!espia->isEmpty()) r << QStringLiteral("%1×%2").arg(QString::fromLatin1(nombre)).arg(espia->size());
            espia->clear();
        }
        return r;
    }

  private:
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> espias_;
};

// The pixels of an image's inner part (a band at the edges left out, where the focus rings go)
// that differ from its most common colour: the lines and letters a control has drawn.
int Tinta(const QImage& imagen) {
    const QImage img = imagen.convertToFormat(QImage::Format_RGB32);
    const QRect dentro = img.rect().adjusted(7, 7, -7, -7);
    QHash<QRgb, int> cuenta;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            ++cuenta[img.pixel(x, y)];
    int fondo = 0;
    for (int n : cuenta)
        fondo = std::max(fondo, n);
    return dentro.width() * dentro.height() - fondo;
}

// Whether the top edge of the focused picture differs from the unfocused one: the frame is there.
bool ConMarco(const QImage& sinFoco, const QImage& conFoco) {
    if (sinFoco.size() != conFoco.size()) return false;
    for (int x = 4; x < sinFoco.width() - 4; ++x)
        if (sinFoco.pixel(x, 1) != conFoco.pixel(x, 1)) return true;
    return false;
}

QImage Fotografiar(QWidget* w) {
    QApplication::processEvents();
    return w->grab().toImage();
}

// The windows, each built over a temporary product folder with the fake desktop services.
struct Escenario {
    std::function<QWidget*()> abrir;
    std::shared_ptr<void> datos;
};

Escenario Principal(bool opciones) {
    auto b = std::make_shared<Banco>();
    b->Agenda({C("Ana", "13/12/1990", "13 - Diciembre", "ana@example.org"), C("Bruno", "02/03/1985"),
               C("Carmen", "16/07/1979", "16 - Julio")},
              QStringLiteral("Ana"));
    return {[b, opciones]() -> QWidget* {
                FrmMain& w = b->Abrir();
                if (opciones) {
                    w.ImgMenu_Click(EntradaMenu::Opciones);
                    w.panelOpciones().LblMasOpc_Click();
                }
                return &w;
            },
            b};
}

struct DatosEditor {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    EstadoOrlenta estado;
    std::unique_ptr<FrmDatos> ventana;
};

Escenario Editor(ModoEditor modo) {
    auto d = std::make_shared<DatosEditor>();
    d->estado.rutas = FijarRutas(d->carpeta.carpeta(), true);
    d->estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
    d->estado.agenda.filas = {Contacto{}, C("Ana", "13/12/1990"), C("Bruno", "02/03/1985")};
    d->estado.agenda.filaSeleccionada = 1;
    return {[d, modo]() -> QWidget* {
                d->ventana = std::make_unique<FrmDatos>(d->estado, d->servicios, modo);
                return d->ventana.get();
            },
            d};
}

struct DatosUtilidades {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    EstadoOrlenta estado;
    std::unique_ptr<FrmUtil> ventana;
};

// `preparar` brings the window to a state worth looking at (a search made, say).
Escenario Utilidades(Herramienta herramienta, std::function<void(FrmUtil&, CarpetaPrueba&)> preparar = {}) {
    auto d = std::make_shared<DatosUtilidades>();
    d->estado.rutas = FijarRutas(d->carpeta.carpeta(), true);
    d->estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
    d->estado.agenda.filas = {Contacto{}, C("Ana", "13/12/1990"), C("Bruno", "02/03/1985")};
    GuardarAgenda(d->estado.agenda, d->estado.rutas.agenda, kBufferOrlenta);
    return {[d, herramienta, preparar]() -> QWidget* {
                d->ventana = std::make_unique<FrmUtil>(d->estado, d->servicios, herramienta);
                if (preparar) preparar(*d->ventana, d->carpeta);
                return d->ventana.get();
            },
            d};
}

struct DatosAviso {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    DatosComprobacion datos;
    std::unique_ptr<FrmMsg> ventana;
};

Escenario AvisoRalvik() {
    auto d = std::make_shared<DatosAviso>();
    PonerOrlenta(d->carpeta);
    EscribirAgenda(d->carpeta, AgendaPrueba({Persona("Ana", "12/12/1990", "12 - Diciembre", "ana@example.org")}));
    EscribirOpciones(d->carpeta, {"Abrir=No", "Mostrar=Si"}, {"EnviarEmail=No"});
    d->datos.rutas = FijarRutas(d->carpeta.carpeta(), false);
    d->datos.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
    d->datos.ajustes = LeerAjustesAviso(d->datos.rutas.opciones);
    d->datos.filas = LeerArchivoAgenda(d->datos.rutas.agenda, 100).filas;
    d->datos.fechaAviso = FechaAviso(d->datos.hoy, d->datos.ajustes.axDias);
    return {[d]() -> QWidget* {
                d->ventana = std::make_unique<FrmMsg>(d->datos, d->servicios);
                d->ventana->Form_Load();
                return d->ventana.get();
            },
            d};
}

struct DatosImportar {
    CarpetaPrueba carpeta;
    ServiciosFalsos servicios;
    std::unique_ptr<VentanaImportar> ventana;
};

Escenario Importar() {
    auto d = std::make_shared<DatosImportar>();
    return {[d]() -> QWidget* {
                d->ventana = std::make_unique<VentanaImportar>(d->carpeta.carpeta(), d->servicios);
                return d->ventana.get();
            },
            d};
}

// Migrelo opened on a folder that holds an old agenda beside another folder: every list has lines.
Escenario ImportarAgendaVieja() {
    auto d = std::make_shared<DatosImportar>();
    d->carpeta.escribir(QStringLiteral("Orlenta"), "#!/bin/sh\n");
    d->carpeta.copiarDato(QStringLiteral("importer/pedro_ana_luis.ini"), QStringLiteral("viejo/Agenda.INI"));
    QDir().mkpath(d->carpeta.ruta(QStringLiteral("viejo/fotos")));
    return {[d]() -> QWidget* {
                d->ventana = std::make_unique<VentanaImportar>(d->carpeta.carpeta(), d->servicios);
                d->ventana->Iniciar(QDir::cleanPath(d->carpeta.ruta(QStringLiteral("viejo"))));
                return d->ventana.get();
            },
            d};
}


// The WCAG relative luminance of a colour, and the contrast ratio of two.
double Luminancia(const QColor& c) {
    const auto canal = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminancia(a);
    const double lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of `zona` whose colour with the focus stands out by 3:1 from the same pixel without
// it: the visible part of a focus indicator.
int PixelesDeFoco(const QImage& sin, const QImage& con, const QRect& zona, const QRect& fuera = QRect()) {
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (!fuera.contains(x, y) && Contraste(sin.pixelColor(x, y), con.pixelColor(x, y)) >= 3.0) ++n;
    return n;
}

bool Mostrar(QWidget* ventana) {
    ventana->show();
    ventana->activateWindow();
    return QTest::qWaitForWindowActive(ventana);
}

bool EnAgenda(const EstadoAgenda& agenda, const QString& nombre) {
    for (int i = 1; i <= agenda.total(); ++i)
        if (agenda.fila(i).nombre == nombre) return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Escenario)

// A control of a window, found once the window is open.
using Buscador = std::function<QWidget*(QWidget* ventana)>;
Q_DECLARE_METATYPE(Buscador)
// An action on an open window, which returns what went wrong (empty when nothing did).
using Accion = std::function<QString(QWidget* ventana)>;
Q_DECLARE_METATYPE(Accion)

class TstTeclado : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstalarAccesibilidad(); }

    void ventanas_data();
    void ventanas();
    void menuConTeclas();
    void escapeTerminaLaAnimacion();
    void marcoDeFocoVisible();
    void listasConFoco_data();
    void listasConFoco();

    void cerrojoDeMayusculas_data();
    void cerrojoDeMayusculas();
    void escape_data();
    void escape();
    void introGuardaEnElEditor_data();
    void introGuardaEnElEditor();
    void tabNoLlegaBajoLasOpciones();
    void accionesAccesibles_data();
    void accionesAccesibles();
    void anuncios_data();
    void anuncios();
    void busquedaDeUnNombreLeeElContacto();
    void nombresDeLasRejillas();
    void contrasteDelMarco_data();
    void contrasteDelMarco();
    void focoVisibleAlEmpezar();
};

void TstTeclado::ventanas_data() {
    QTest::addColumn<Escenario>("escenario");
    // Mnemonics: the windows with labelled controls; the main display's commands are pictures,
    // but its options panel is checked through the whole window.
    QTest::addColumn<bool>("mnemonicos");
    QTest::newRow("principal") << Principal(false) << true;
    QTest::newRow("principal con opciones") << Principal(true) << true;
    QTest::newRow("editor añadir") << Editor(ModoEditor::Anhadir) << true;
    QTest::newRow("editor modificar") << Editor(ModoEditor::Modificar) << true;
    QTest::newRow("editor eliminar") << Editor(ModoEditor::Eliminar) << true;
    QTest::newRow("buscar") << Utilidades(Herramienta::Buscar) << true;
    QTest::newRow("calcular") << Utilidades(Herramienta::Calcular) << true;
    QTest::newRow("copias") << Utilidades(Herramienta::Copias) << true;
    QTest::newRow("aviso") << AvisoRalvik() << false;
    QTest::newRow("importar") << Importar() << true;
}

void TstTeclado::ventanas() {
    QFETCH(Escenario, escenario);
    QWidget* ventana = escenario.abrir();
    ventana->show();
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana));

    QCOMPARE(ClicSinTeclado(ventana).join(QLatin1String(", ")), QString());
    QFETCH(bool, mnemonicos);
    // In the main window only the options panel has captions and labelled buttons; the page's
    // commands are pictures and symbols.
    QWidget* conMnemonicos = ventana;
    if (auto* principal = qobject_cast<FrmMain*>(ventana)) conMnemonicos = &principal->panelOpciones();
    if (mnemonicos) QCOMPARE(FaltasDeMnemonicos(conMnemonicos).join(QLatin1String("; ")), QString());
    const std::vector<QWidget*> cadena = CadenaTab(ventana);
    const std::set<QWidget*> alcanzados(cadena.begin(), cadena.end());
    for (QWidget* w : Alcanzables(ventana))
        QVERIFY2(alcanzados.count(w), qPrintable(QStringLiteral("Tab no llega a ") + Describir(w)));
    QVERIFY(cadena.size() > 1);

    for (QWidget* w : cadena)
        QVERIFY2(!Nombre(w).isEmpty(), qPrintable(QStringLiteral("sin nombre accesible: ") + Describir(w)));

    // Enter or Space on a command does what a click does: the same signals, in the same number.
    for (QWidget* w : cadena) {
        const bool boton = qobject_cast<QAbstractButton*>(w) != nullptr;
        if (!boton && !EsPulsable(w)) continue;
        if (!w->isVisible() || !w->isEnabled()) continue;
        Emisiones emisiones(w);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        const QStringList clic = emisiones.Tomar();
        QVERIFY2(!clic.isEmpty(), qPrintable(QStringLiteral("un clic no hace nada en ") + Describir(w)));
        if (!w->isVisible() || !w->isEnabled()) continue;
        QTest::keyClick(w, boton ? Qt::Key_Space : Qt::Key_Return);
        QCOMPARE(emisiones.Tomar().join(QLatin1Char(' ')) + QLatin1Char(' ') + Describir(w),
                 clic.join(QLatin1Char(' ')) + QLatin1Char(' ') + Describir(w));
        // Enter on a focused push button or day tile presses it too, in every window.
        if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w)) continue;
        if (!w->isVisible() || !w->isEnabled()) continue;
        w->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != w) continue;
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(emisiones.Tomar().join(QLatin1Char(' ')) + QStringLiteral(" Intro en ") + Describir(w),
                 clic.join(QLatin1Char(' ')) + QStringLiteral(" Intro en ") + Describir(w));
    }
}

void TstTeclado::menuConTeclas() {
    Banco b;
    b.estado.sonido = true;
    FrmMain& w = b.Abrir();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Space on "add contacts" opens the editor in add mode, as the click does.
    w.menu().entrada(5)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.menu().entrada(5), Qt::Key_Space);
    QCOMPARE(b.ventanas.modos, QList<ModoEditor>{ModoEditor::Anhadir});
    // Down and Up walk the entries, round the ends, and the focused entry wears the halo.
    QTest::keyClick(w.menu().entrada(5), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.menu().entrada(6));
    QCOMPARE(w.menu().resaltada(), 6);
    w.menu().entrada(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.menu().entrada(0), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w.menu().entrada(MenuPrincipal::kEntradas - 1));
    // Enter on the lists entry shows the panel; the press cue of that entry plays as well.
    const bool antes = w.listasVisibles();
    w.menu().entrada(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.menu().entrada(1), Qt::Key_Return);
    QCOMPARE(w.listasVisibles(), !antes);
    QVERIFY(b.servicios.llamadas("wav").join(QLatin1Char(' ')).contains(QLatin1String("S9.wav")));
    // Every entry carries a tooltip and a name of its own.
    QSet<QString> nombres;
    for (int i = 0; i < MenuPrincipal::kEntradas; ++i) {
        QVERIFY2(!w.menu().entrada(i)->toolTip().isEmpty(), qPrintable(QString::number(i)));
        nombres.insert(Nombre(w.menu().entrada(i)));
    }
    QCOMPARE(nombres.size(), MenuPrincipal::kEntradas);
}

void TstTeclado::escapeTerminaLaAnimacion() {
    Banco b;
    FrmMain& w = b.Abrir();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ImgMenu_Click(EntradaMenu::Informacion);
    QVERIFY(w.picMain()->isHidden());
    QCOMPARE(QApplication::focusWidget(), w.cmdVolver());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.picMain()->isHidden());
    QVERIFY(w.cmdVolver()->isHidden());
    QVERIFY(!w.tmrEstrellas().isActive());
    // Escape with the display showing changes nothing.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.picMain()->isHidden());
}

void TstTeclado::marcoDeFocoVisible() {
    // The focused control wears a gold frame on the night display and a navy one on paper.
    Banco b;
    FrmMain& w = b.Abrir();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto color = [](QWidget* c) {
        const QImage img = c->grab().toImage();
        return img.pixelColor(img.width() / 2, 1);
    };
    QWidget* entrada = w.menu().entrada(2);
    const QColor sinFoco = color(entrada);
    entrada->setFocus(Qt::TabFocusReason);
    const QColor conFoco = color(entrada);
    QVERIFY(sinFoco != conFoco);
    QVERIFY2(conFoco.red() > 200 && conFoco.green() > 150 && conFoco.blue() < 120,
             qPrintable(conFoco.name()));

    w.ImgMenu_Click(EntradaMenu::Opciones);
    auto* guardar = w.panelOpciones().findChild<QWidget*>(QStringLiteral("CmdGuardar"));
    guardar->setFocus(Qt::TabFocusReason);
    const QColor papel = color(guardar);
    QVERIFY2(papel.red() < 60 && papel.blue() < 90, qPrintable(papel.name()));
}

void TstTeclado::listasConFoco_data() {
    ventanas_data();
    QTest::newRow("buscar con resultados") << Utilidades(Herramienta::Buscar, [](FrmUtil& w, CarpetaPrueba&) {
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("n"));
        w.PicBuscar->CmdBuscar_Click();
    }) << true;
    QTest::newRow("importar agenda vieja") << ImportarAgendaVieja() << true;
    QTest::newRow("completar santos") << Utilidades(Herramienta::Santos, [](FrmUtil& w, CarpetaPrueba& c) {
        c.escribir(kArchivoSantoral, QByteArrayLiteral("Ana;26;07\nBruno;06;10\n"));
        w.Form_Activate();
    }) << true;
}

void TstTeclado::listasConFoco() {
    // A list, drop-down or text box that takes the focus still shows what it holds, and wears the
    // frame on top of it.
    QFETCH(Escenario, escenario);
    QWidget* ventana = escenario.abrir();
    ventana->show();
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana));
    QStringList vistas;
    for (auto* area : ventana->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible() || !area->isEnabled() || !(area->focusPolicy() & Qt::ClickFocus)) continue;
        if (auto* caja = qobject_cast<QTextEdit*>(area); caja && caja->toPlainText().isEmpty())
            caja->setPlainText(QStringLiteral("Feliz día, ¡que cumplas muchos más!"));
        if (auto* caja = qobject_cast<QPlainTextEdit*>(area); caja && caja->toPlainText().isEmpty())
            caja->setPlainText(QStringLiteral("Feliz día, ¡que cumplas muchos más!"));
        ventana->setFocus(Qt::OtherFocusReason);
        const QImage sinFoco = Fotografiar(area->viewport());
        const int tinta = Tinta(sinFoco);
        if (tinta == 0) continue; // an empty list (no search made yet): nothing to lose
        area->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), area);
        const QImage conFoco = Fotografiar(area->viewport());
        QVERIFY2(Tinta(conFoco) >= tinta * 8 / 10,
                 qPrintable(QStringLiteral("en blanco con el foco: %1 (%2 de %3)")
                                .arg(Describir(area)).arg(Tinta(conFoco)).arg(tinta)));
        QVERIFY2(ConMarco(sinFoco, conFoco), qPrintable(QStringLiteral("sin marco: ") + Describir(area)));
        vistas << area->objectName();
    }
    // Every drop-down opens on its items, drawn under the focus its list takes.
    for (auto* lista : ventana->findChildren<QComboBox*>()) {
        if (!lista->isVisible() || !lista->isEnabled() || lista->count() == 0) continue;
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        QTRY_VERIFY(vista->isVisible());
        QCOMPARE(QApplication::focusWidget(), vista);
        const QImage abierta = Fotografiar(vista->viewport());
        lista->hidePopup();
        const int tinta = Tinta(Fotografiar(vista->viewport()));
        QVERIFY2(tinta > 0 && Tinta(abierta) >= tinta * 8 / 10,
                 qPrintable(QStringLiteral("desplegable vacío: ") + Describir(lista)));
        vistas << lista->objectName();
    }
    // The windows whose lists hold lines from the start: the check above must have seen them.
    static const QStringList conLineas{QStringLiteral("principal"), QStringLiteral("principal con opciones"),
                                       QStringLiteral("editor eliminar"), QStringLiteral("importar"),
                                       QStringLiteral("buscar con resultados"), QStringLiteral("completar santos")};
    if (conLineas.contains(QString::fromUtf8(QTest::currentDataTag())))
        QVERIFY2(!vistas.isEmpty(), "ninguna lista comprobada");
    if (QTest::currentDataTag() == QByteArray("importar agenda vieja"))
        for (const char* lista : {"Dir1", "File", "LstNombres"})
            QVERIFY2(vistas.contains(QString::fromLatin1(lista)), lista);
}

void TstTeclado::cerrojoDeMayusculas_data() {
    QTest::addColumn<Escenario>("escenario");
    QTest::addColumn<Buscador>("caja");
    QTest::addColumn<Buscador>("otro");
    QTest::newRow("calculadora") << Utilidades(Herramienta::Calcular) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("TxtNDias")); })
                                 << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("CmdCalcular")); });
    QTest::newRow("días de antelación") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("TxtDiasAviso")); })
                                        << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("ChkAviso_1")); });
}

void TstTeclado::cerrojoDeMayusculas() {
    // Shift (as on the way out with Shift+Tab) shuts the box against Shift+Insert; the next
    // visit opens it again, and a screen reader hears which state it is in.
    QFETCH(Escenario, escenario);
    QFETCH(Buscador, caja);
    QFETCH(Buscador, otro);
    QWidget* ventana = escenario.abrir();
    QVERIFY(Mostrar(ventana));
    auto* box = qobject_cast<QLineEdit*>(caja(ventana));
    QVERIFY(box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Shift, Qt::ShiftModifier);
    QVERIFY(box->isReadOnly());
    QAccessible::State estado = QAccessible::queryAccessibleInterface(box)->state();
    QVERIFY(estado.readOnly);
    QVERIFY(!estado.editable);
    const QString antes = box->text();
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), antes);

    otro(ventana)->setFocus(Qt::BacktabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(!box->isReadOnly());
    estado = QAccessible::queryAccessibleInterface(box)->state();
    QVERIFY(!estado.readOnly);
    QVERIFY(estado.editable);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("7"));
}

void TstTeclado::escape_data() {
    QTest::addColumn<Escenario>("escenario");
    QTest::addColumn<Buscador>("foco");
    QTest::addColumn<Accion>("comprobar");
    // In the calculator's days box Escape closes the window, as from any other control.
    QTest::newRow("caja de días de la calculadora")
        << Utilidades(Herramienta::Calcular) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("TxtNDias")); }) << Accion([](QWidget* v) {
               auto* d = static_cast<QDialog*>(v);
               return !d->isVisible() && d->result() == QDialog::Rejected ? QString() : QStringLiteral("sigue abierta");
           });
    // In the options panel Escape is its cancel button: hidden, and the change is undone.
    QTest::newRow("opciones") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("ChkDF")); }) << Accion([](QWidget* v) {
        auto& panel = static_cast<FrmMain*>(v)->panelOpciones();
        if (panel.isVisible()) return QStringLiteral("el panel sigue abierto");
        return panel.modelo().diasFaltan() ? QStringLiteral("el cambio quedó") : QString();
    });
}

void TstTeclado::escape() {
    QFETCH(Escenario, escenario);
    QFETCH(Buscador, foco);
    QFETCH(Accion, comprobar);
    QWidget* ventana = escenario.abrir();
    QVERIFY(Mostrar(ventana));
    QWidget* control = foco(ventana);
    control->setFocus(Qt::TabFocusReason);
    if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
        QVERIFY(!casilla->isChecked());
        QTest::keyClick(casilla, Qt::Key_Space);
        QVERIFY(static_cast<FrmMain*>(ventana)->panelOpciones().modelo().diasFaltan());
    }
    QTest::keyClick(control, Qt::Key_Escape);
    QCOMPARE(comprobar(ventana), QString());
}

void TstTeclado::introGuardaEnElEditor_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("guarda");
    QTest::newRow("añadir") << int(ModoEditor::Anhadir) << "Zoe" << true;
    QTest::newRow("modificar") << int(ModoEditor::Modificar) << "Anabel" << true;
    QTest::newRow("eliminar") << int(ModoEditor::Eliminar) << "" << false;
}

void TstTeclado::introGuardaEnElEditor() {
    QFETCH(int, modo);
    QFETCH(QString, nombre);
    QFETCH(bool, guarda);
    Escenario escenario = Editor(ModoEditor(modo));
    auto* ventana = static_cast<FrmDatos*>(escenario.abrir());
    auto* datos = static_cast<DatosEditor*>(escenario.datos.get());
    QVERIFY(Mostrar(ventana));
    QCOMPARE(ventana->CmdBoton()->isDefault(), guarda);
    if (!guarda) {
        // Enter in the names list of the delete mode deletes nothing and asks nothing.
        QWidget* lista = QApplication::focusWidget();
        QVERIFY(lista);
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(datos->servicios.llamadas(QStringLiteral("mensaje")).isEmpty());
        QCOMPARE(datos->estado.agenda.total(), 2);
        return;
    }
    if (ModoEditor(modo) == ModoEditor::Anhadir) ventana->panelNacimiento()->OptDnac(4)->click();
    QLineEdit* caja = ventana->panelNombre()->TxtDatos(0);
    caja->setFocus(Qt::TabFocusReason);
    caja->setText(nombre);
    QTest::keyClick(caja, Qt::Key_Return);
    QVERIFY2(EnAgenda(datos->estado.agenda, nombre), qPrintable(datos->servicios.llamadas(QStringLiteral("mensaje")).join(' ')));
}

void TstTeclado::tabNoLlegaBajoLasOpciones() {
    // The open options panel covers the agenda: Tab goes round the panel and the menu beside
    // it, never to a row that cannot be seen.
    Escenario escenario = Principal(true);
    auto* ventana = static_cast<FrmMain*>(escenario.abrir());
    QVERIFY(Mostrar(ventana));
    const std::vector<QWidget*> cadena = CadenaTab(ventana);
    for (QWidget* w : cadena) QVERIFY2(!BajoLasOpciones(w), qPrintable(QStringLiteral("Tab llega bajo el panel: ") + Describir(w)));
    const std::set<QWidget*> alcanzados(cadena.begin(), cadena.end());
    QVERIFY(alcanzados.count(ventana->panelOpciones().findChild<QWidget*>(QStringLiteral("CmdGuardar"))));
    QVERIFY(alcanzados.count(ventana->menu().entrada(0)));
    // Shift+Tab the other way round: the same rule.
    ventana->panelOpciones().findChild<QWidget*>(QStringLiteral("ChkRalvik"))->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(!BajoLasOpciones(QApplication::focusWidget()), qPrintable(Describir(QApplication::focusWidget())));
    }
    // Closed, the panel hides nothing.
    ventana->panelOpciones().CmdCancelar_Click();
    QVERIFY(Alcanzables(ventana).count(ventana->panelAgenda().findChild<QWidget*>(QStringLiteral("CmdMDatos"))));
}

void TstTeclado::accionesAccesibles_data() {
    QTest::addColumn<Escenario>("escenario");
    QTest::addColumn<Buscador>("control");
    QTest::addColumn<Accion>("comprobar");
    const auto modelo = [](QWidget* v) -> ModeloOpciones& { return static_cast<FrmMain*>(v)->panelOpciones().modelo(); };
    const auto casilla = [](QWidget* v, const char* n) { return v->findChild<QCheckBox*>(QString::fromLatin1(n)); };
    QTest::newRow("abrir con los días que faltan") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("ChkDF")); })
        << Accion([=](QWidget* v) {
               return modelo(v).diasFaltan() && casilla(v, "ChkDF")->isChecked() ? QString() : QStringLiteral("no guardado");
           });
    QTest::newRow("canción siempre quita la otra") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("ChkCancion_0")); })
        << Accion([=](QWidget* v) {
               if (!modelo(v).cancion(0)) return QStringLiteral("no guardado");
               return !modelo(v).cancion(1) && !casilla(v, "ChkCancion_1")->isChecked() ? QString()
                                                                                          : QStringLiteral("sin regla");
           });
    QTest::newRow("española o venezolana") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("ChkVene")); })
        << Accion([=](QWidget* v) {
               const bool espa = casilla(v, "ChkEspa")->isChecked();
               const bool vene = casilla(v, "ChkVene")->isChecked();
               if (espa == vene) return QStringLiteral("las dos iguales");
               return modelo(v).espa() == espa && modelo(v).vene() == vene ? QString() : QStringLiteral("no guardado");
           });
    QTest::newRow("día de nacimiento") << Editor(ModoEditor::Anhadir) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("OptDnac_4")); })
        << Accion([](QWidget* v) {
               const QString t = static_cast<FrmDatos*>(v)->panelNacimiento()->LblFNac()->text();
               return t == FechaLarga(QDate(1950, 1, 5)) ? QString() : t;
           });
    QTest::newRow("día del santo") << Editor(ModoEditor::Anhadir) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("OptDia_4")); })
        << Accion([](QWidget* v) {
               const QString t = static_cast<FrmDatos*>(v)->panelOnomastica()->LblDiaSel()->text();
               return t == QStringLiteral("5 de Enero") ? QString() : t;
           });
    QTest::newRow("día de la calculadora") << Utilidades(Herramienta::Calcular) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("OptDia_27")); })
        << Accion([](QWidget* v) {
               PanelCalculo* p = static_cast<FrmUtil*>(v)->PicCalculo;
               return p->LblPlen->text() == FechaLarga(QDate(2026, 12, 28)) && p->FraRdo->isVisible()
                          ? QString() : p->LblPlen->text();
           });
}

void TstTeclado::accionesAccesibles() {
    // A screen reader's "toggle" checks a box or a day without any click: the data follow it.
    QFETCH(Escenario, escenario);
    QFETCH(Buscador, control);
    QFETCH(Accion, comprobar);
    QWidget* ventana = escenario.abrir();
    QVERIFY(Mostrar(ventana));
    QWidget* c = control(ventana);
    QVERIFY(c);
    if (c->objectName() == QLatin1String("ChkCancion_0"))
        ventana->findChild<QCheckBox*>(QStringLiteral("ChkCancion_1"))->click();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
    QAccessibleActionInterface* acciones = a->actionInterface();
    QVERIFY(acciones);
    QVERIFY(acciones->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    acciones->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(comprobar(ventana), QString());
}

void TstTeclado::anuncios_data() {
    QTest::addColumn<Escenario>("escenario");
    QTest::addColumn<Accion>("accion");
    QTest::addColumn<QString>("anuncio");
    const auto principal = [](int n) {
        auto b = std::make_shared<Banco>();
        b->Agenda(Varios(n));
        b->carpeta.escribir("matrix.escena", "[Escena]\r\nSegundosPorLinea=3\r\n");
        return Escenario{[b]() -> QWidget* { return &b->Abrir(); }, b};
    };
    QTest::newRow("página") << principal(20) << Accion([](QWidget* v) {
        auto* w = static_cast<FrmMain*>(v);
        w->picMain()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->picMain(), Qt::Key_Down);
        return QString();
    }) << "De Persona 002 a Persona 009";
    QTest::newRow("modo de las columnas") << principal(3) << Accion([](QWidget* v) {
        auto* boton = v->findChild<QPushButton*>(QStringLiteral("CmdMDatos"));
        boton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boton, Qt::Key_Space);
        return QString();
    }) << QString::fromUtf8("Días que faltan para el cumpleaños y el santo");
    QTest::newRow("información") << principal(3) << Accion([](QWidget* v) {
        static_cast<FrmMain*>(v)->ImgMenu_Click(EntradaMenu::Informacion);
        return QString();
    }) << "presenta:";
    const auto buscar = [](const QString& texto) {
        return Accion([texto](QWidget* v) {
            PanelBuscar* p = static_cast<FrmUtil*>(v)->PicBuscar;
            p->TxtNombre->setFocus(Qt::TabFocusReason);
            p->TxtNombre->setText(texto);
            QTest::keyClick(p->TxtNombre, Qt::Key_Return);
            return QString();
        });
    };
    QTest::newRow("sin resultado") << Utilidades(Herramienta::Buscar) << buscar("Zzz")
                                   << QString::fromUtf8("No se encontró el nombre en la agenda.");
    QTest::newRow("varios resultados") << Utilidades(Herramienta::Buscar) << buscar("n")
                                       << "2 contactos encontrados.";
    QTest::newRow("cálculo") << Utilidades(Herramienta::Calcular) << Accion([](QWidget* v) {
        PanelCalculo* p = static_cast<FrmUtil*>(v)->PicCalculo;
        p->CmbPActiva->setCurrentIndex(1);
        p->CmbPActiva_Click();
        p->TxtNDias->setFocus(Qt::TabFocusReason);
        p->TxtNDias->setText(QStringLiteral("1000"));
        QTest::keyClick(p->TxtNDias, Qt::Key_Return);
        return QString();
    }) << FechaLarga(QDate(1993, 9, 8));
    QTest::newRow("contacto guardado") << Editor(ModoEditor::Anhadir) << Accion([](QWidget* v) {
        auto* w = static_cast<FrmDatos*>(v);
        w->panelNacimiento()->OptDnac(4)->click();
        w->panelNombre()->TxtDatos(0)->setFocus(Qt::TabFocusReason);
        w->panelNombre()->TxtDatos(0)->setText(QStringLiteral("Zoe"));
        w->CmdBoton()->click();
        return QString();
    }) << QString::fromUtf8("Se guardó el contacto «Zoe».");
}

void TstTeclado::anuncios() {
    // What changes on screen without moving the focus is told to a screen reader on the
    // control that holds the focus, which screen readers speak.
    QFETCH(Escenario, escenario);
    QFETCH(Accion, accion);
    QFETCH(QString, anuncio);
    QWidget* ventana = escenario.abrir();
    QVERIFY(Mostrar(ventana));
    QCOMPARE(accion(ventana), QString());
    // It rides on the focused control's description (a change Qt sends to the screen reader),
    // and the control has its own description back when the focus leaves it.
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    const QString dicho = QAccessible::queryAccessibleInterface(foco)->text(QAccessible::Description);
    QVERIFY2(dicho.contains(anuncio), qPrintable(Describir(foco) + QStringLiteral(": ") + dicho));
    foco->clearFocus();
    QVERIFY(!foco->accessibleDescription().contains(anuncio));
}

void TstTeclado::busquedaDeUnNombreLeeElContacto() {
    // A search with one hit closes the utilities window and brings the contact to the agenda:
    // the focus lands on that contact, so it is read, not on the display as a whole.
    Banco b;
    b.Agenda({C("Ana", "13/12/1990"), C("Bruno", "02/03/1985"), C("Carmen", "16/07/1979")});
    FrmMain& w = b.Abrir();
    QVERIFY(Mostrar(&w));
    b.ventanas.alAbrirUtilidades = [&](const QString&) { b.estado.nombreBuscado = QStringLiteral("Bruno"); };
    w.CmdBuscar_Click();
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    QCOMPARE(Nombre(foco), QStringLiteral("Bruno"));
}

void TstTeclado::nombresDeLasRejillas() {
    // The day grids read as a group named "Día", and "Ninguna" reads without its Alt letter.
    Escenario escenario = Editor(ModoEditor::Anhadir);
    QWidget* ventana = escenario.abrir();
    for (const char* rejilla : {"OptDnacs", "OptDias"})
        QCOMPARE(Nombre(ventana->findChild<QWidget*>(QString::fromLatin1(rejilla))), QString::fromUtf8("Día"));
    QCOMPARE(Nombre(ventana->findChild<QWidget*>(QStringLiteral("OptDia_31"))), QStringLiteral("Ninguna"));
    Escenario calculo = Utilidades(Herramienta::Calcular);
    QWidget* util = calculo.abrir();
    QCOMPARE(Nombre(util->findChild<QWidget*>(QStringLiteral("OptDias"))), QString::fromUtf8("Día"));

    // A drop-down reads as its value on Linux; its name comes through the caption it is labelled by.
    const auto etiqueta = [](QWidget* caja) {
        QStringList nombres;
        for (const auto& [otra, relacion] : QAccessible::queryAccessibleInterface(caja)->relations(QAccessible::Label))
            nombres << otra->text(QAccessible::Name);
        return nombres.join(QLatin1Char('|'));
    };
    QCOMPARE(etiqueta(ventana->findChild<QWidget*>(QStringLiteral("CmbANac"))), QString::fromUtf8("Año de nacimiento"));
    QCOMPARE(etiqueta(ventana->findChild<QWidget*>(QStringLiteral("CmbMNac"))), QStringLiteral("Mes de nacimiento"));
    QCOMPARE(etiqueta(ventana->findChild<QWidget*>(QStringLiteral("CmbMes"))), QStringLiteral("Mes del santo"));
    QCOMPARE(etiqueta(util->findChild<QWidget*>(QStringLiteral("CmbAnno"))), QString::fromUtf8("Año"));
    QCOMPARE(etiqueta(util->findChild<QWidget*>(QStringLiteral("CmbMes"))), QStringLiteral("Mes"));
    // The caption is for the screen reader only: it is never shown.
    util->show();
    QVERIFY(!util->findChild<QWidget*>(QStringLiteral("CmbAnno_Etiqueta"))->isVisible());
}

void TstTeclado::contrasteDelMarco_data() {
    QTest::addColumn<Escenario>("escenario");
    QTest::addColumn<Buscador>("control");
    QTest::newRow("entrada del menú") << Principal(false) << Buscador([](QWidget* v) -> QWidget* {
        return static_cast<FrmMain*>(v)->menu().entrada(2);
    });
    QTest::newRow("botón azul de las opciones") << Principal(true) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("CmdGuardar")); });
    QTest::newRow("día elegido") << Editor(ModoEditor::Modificar) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("OptDnac_12")); });
    QTest::newRow("botón del editor") << Editor(ModoEditor::Anhadir) << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("CmdBoton")); });
    QTest::newRow("correo de Ralvik") << AvisoRalvik() << Buscador([](QWidget* v) -> QWidget* { return v->findChild<QWidget*>(QStringLiteral("CmdEmail_0")); });
    QTest::newRow("lista de Ralvik") << AvisoRalvik() << Buscador([](QWidget* v) -> QWidget* {
        return v->findChildren<QListWidget*>().value(0);
    });
}

void TstTeclado::contrasteDelMarco() {
    // The focus frame differs from the same pixels without the focus by 3:1 or more, over at
    // least a one-pixel ring round the control, whatever the control's own colours are.
    QFETCH(Escenario, escenario);
    QFETCH(Buscador, control);
    QWidget* ventana = escenario.abrir();
    QVERIFY(Mostrar(ventana));
    QWidget* c = control(ventana);
    QVERIFY(c);
    if (auto* boton = qobject_cast<QAbstractButton*>(c); boton && boton->isCheckable()) QVERIFY(boton->isChecked());
    c->clearFocus();
    const QImage sin = c->grab().toImage();
    c->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), c);
    const QImage con = c->grab().toImage();
    QCOMPARE(con.size(), sin.size());
    const int anillo = 2 * (con.width() + con.height()) - 4;
    const int visibles = PixelesDeFoco(sin, con, con.rect());
    QVERIFY2(visibles >= anillo, qPrintable(QStringLiteral("%1 de %2").arg(visibles).arg(anillo)));
}

void TstTeclado::focoVisibleAlEmpezar() {
    // At start-up the keyboard focus is on the display, whose arrow keys page the agenda: the
    // frame goes round the agenda and stands out by 3:1.
    Banco b;
    b.Agenda(Varios(12));
    FrmMain& w = b.Abrir();
    QVERIFY(Mostrar(&w));
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    QCOMPARE(foco, w.picMain());
    QWidget* agenda = &w.panelAgenda();
    const QRect sitio(agenda->mapTo(w.picMain(), QPoint(0, 0)), agenda->size());
    const QRect zona = sitio.adjusted(-6, -6, 6, 6);
    const QImage con = w.picMain()->grab().toImage();
    w.menu().entrada(0)->setFocus(Qt::TabFocusReason);
    const QImage sin = w.picMain()->grab().toImage();
    const int anillo = 2 * (sitio.width() + sitio.height());
    const int visibles = PixelesDeFoco(sin, con, zona, sitio);
    QVERIFY2(visibles >= anillo, qPrintable(QStringLiteral("%1 de %2").arg(visibles).arg(anillo)));
}

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
