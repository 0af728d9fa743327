// Every window of the three programs from the keyboard and as a screen reader sees it: Tab
// reaches every control, each has a Spanish name, and Enter or Space does what a click does.
#include "Ayudantes.h"
#include "ArchivosPrueba.h"

#include "checker/FrmMsg.h"
#include "checker/VentanaComprobacion.h"
#include "editor/FrmDatos.h"
#include "importer/VentanaImportar.h"
#include "main/MenuPrincipal.h"
#include "main/PanelListas.h"
#include "main/PanelOpciones.h"
#include "core/Santoral.h"
#include "ui/Accesibilidad.h"
#include "utilities/FrmUtil.h"
#include "utilities/PanelBuscar.h"
#include "utilities/TitulosUtilidades.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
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

// The controls a user can act on: shown, enabled, and taking the focus from the keyboard.
std::set<QWidget*> Alcanzables(QWidget* ventana) {
    std::set<QWidget*> r;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || !w->isEnabled() || w->focusProxy()) continue;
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

// The pixels of an image's inner part (a band at the edges left out, where the focus frame goes)
// that differ from its most common colour: the lines and letters a control has drawn.
int Tinta(const QImage& imagen) {
    const QImage img = imagen.convertToFormat(QImage::Format_RGB32);
    const QRect dentro = img.rect().adjusted(4, 4, -4, -4);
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
                    w.ImgMenu_Click(7);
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
Escenario Utilidades(const QString& titulo, std::function<void(FrmUtil&, CarpetaPrueba&)> preparar = {}) {
    auto d = std::make_shared<DatosUtilidades>();
    d->estado.rutas = FijarRutas(d->carpeta.carpeta(), true);
    d->estado.hoy = FechaDeHoy(RelojFijo(QDate(2026, 12, 12)));
    d->estado.agenda.filas = {Contacto{}, C("Ana", "13/12/1990"), C("Bruno", "02/03/1985")};
    GuardarAgenda(d->estado.agenda, d->estado.rutas.agenda, kBufferOrlenta);
    return {[d, titulo, preparar]() -> QWidget* {
                d->ventana = std::make_unique<FrmUtil>(d->estado, d->servicios, titulo);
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

} // namespace

Q_DECLARE_METATYPE(Escenario)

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
    QTest::newRow("buscar") << Utilidades(TituloUtilidades::kBuscar) << true;
    QTest::newRow("calcular") << Utilidades(TituloUtilidades::kCalcular) << true;
    QTest::newRow("copias") << Utilidades(TituloUtilidades::kCopias) << true;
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
    w.ImgMenu_Click(8);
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

    w.ImgMenu_Click(7);
    auto* guardar = w.panelOpciones().findChild<QWidget*>(QStringLiteral("CmdGuardar"));
    guardar->setFocus(Qt::TabFocusReason);
    const QColor papel = color(guardar);
    QVERIFY2(papel.red() < 60 && papel.blue() < 90, qPrintable(papel.name()));
}

void TstTeclado::listasConFoco_data() {
    ventanas_data();
    QTest::newRow("buscar con resultados") << Utilidades(TituloUtilidades::kBuscar, [](FrmUtil& w, CarpetaPrueba&) {
        w.Form_Activate();
        w.PicBuscar->TxtNombre->setText(QStringLiteral("n"));
        w.PicBuscar->CmdBuscar_Click();
    }) << true;
    QTest::newRow("completar santos") << Utilidades(TituloUtilidades::kSantos, [](FrmUtil& w, CarpetaPrueba& c) {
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
}

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
