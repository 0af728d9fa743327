/*
 * Tests PlanearSincro, which compares the agenda's contacts with the server's cards and the state
 * saved at the last sync, and sorts each contact into create, update, delete, equal, conflict or
 * omitted lists. The helpers in the anonymous namespace turn the short notation below into
 * Contacto, TarjetaServidor and EstadoSincro values. Lineas turns a plan back into sorted text, so
 * each case compares as one list. The data-driven casos covers single situations. The other slots
 * check the card data an action carries, the omission reasons, the agenda's size limit, a
 * full-size run and the guard that asks for confirmation before many deletions.
 */
#include "interchange/Exportacion.h"
#include "sync/PlanSincro.h"

#include <QtTest>

// Cases are written in a short notation: a contact "Ana=2" is Ana born on 02/01/1980 (the number
// is the contact's version); a card "a:Ana=2" is that contact at the address "/a"; "a:!why" is a
// card the reader could not take, "a:Ana=2~Eva" one whose UID is the one Eva's export gives.
// The state holds cards as they were at the last sync; "-" instead of a state is a lost one.
namespace {

// Splits at the last '=' and stores the version as the day of a fixed date, so two versions of one
// name differ only in fechaNac: "Ana=2" gives {"Ana", "02/01/1980"} with no name day and no
// e-mail.
Contacto V(const QString& texto) {
    const qsizetype igual = texto.lastIndexOf(QLatin1Char('='));
    const int version = texto.mid(igual + 1).toInt();
    return {texto.left(igual), QStringLiteral("%1/01/1980").arg(version, 2, 10, QLatin1Char('0')),
            kSinOnomastica, kNinguno};
}

// Inverse of V for name and version: the first two characters of the date are the day, so
// "02/01/1980" gives back "Ana=2".
QString Texto(const Contacto& c) {
    return c.nombre + QLatin1Char('=') + QString::number(c.fechaNac.left(2).toInt());
}

std::vector<Contacto> Agenda(const QStringList& contactos) {
    std::vector<Contacto> agenda;
    for (const QString& c : contactos)
        agenda.push_back(V(c));
    return agenda;
}

// The text before the first ':' becomes the href, so "a:Ana=2" lives at "/a". The etag is always
// "\"1\"" and the UID defaults to "u-" plus the href, here "u-/a"; tests that need another etag
// overwrite it afterwards.
TarjetaServidor Tarjeta(const QString& texto) {
    const qsizetype dos = texto.indexOf(QLatin1Char(':'));
    const QString href = QLatin1Char('/') + texto.left(dos);
    QString resto = texto.mid(dos + 1);
    TarjetaServidor t{href, QStringLiteral("\"1\""), QStringLiteral("u-") + href, std::nullopt, {}};
    // An unreadable card keeps datos empty and carries only the reason written after '!'.
    if (resto.startsWith(QLatin1Char('!'))) {
        t.motivo = resto.mid(1);
        return t;
    }
    // The name after '~' replaces the default UID with the one UidContacto derives for that name.
    // This lets a card pair with an agenda contact by UID even though its name differs.
    if (const qsizetype tilde = resto.indexOf(QLatin1Char('~')); tilde >= 0) {
        t.uid = UidContacto(resto.mid(tilde + 1));
        resto.truncate(tilde);
    }
    t.datos = V(resto);
    return t;
}

std::vector<TarjetaServidor> Tarjetas(const QStringList& tarjetas) {
    std::vector<TarjetaServidor> todas;
    for (const QString& t : tarjetas)
        todas.push_back(Tarjeta(t));
    return todas;
}

// The single entry "-" reads a path that does not exist, which gives the lost state of the
// notation.
EstadoSincro Estado(const QStringList& entradas) {
    if (entradas == QStringList{QStringLiteral("-")})
        return EstadoSincro::Leer(QStringLiteral("/nonexistent/x"));
    EstadoSincro estado;
    // Each entry is parsed as a card and recorded with its name, href, etag, UID and the
    // HuellaContacto of its data. State entries must therefore be readable cards and never "!"
    // ones, since datos is dereferenced here.
    for (const QString& e : entradas) {
        const TarjetaServidor t = Tarjeta(e);
        estado.poner({t.datos->nombre, t.href, t.etag, t.uid, HuellaContacto(*t.datos)});
    }
    return estado;
}

// The plan as sorted lines "what name=version", one per action.
QStringList Lineas(const PlanSincro& plan) {
    QStringList lineas;
    // Only actualizarEnAgenda is printed with conNombre. For a contact renamed on the server, the
    // line reads "Ana>Anita=1", with the agenda's current name before '>'. The lists are sorted at
    // the end, so a case's expected lines may be written in any order.
    const auto poner = [&lineas](const char* que, const std::vector<AccionSincro>& acciones, bool conNombre) {
        for (const AccionSincro& a : acciones)
            lineas << QLatin1String(que) + QLatin1Char(' ') +
                          (conNombre && a.nombreAgenda != a.contacto.nombre
                               ? a.nombreAgenda + QLatin1Char('>')
                               : QString()) +
                          Texto(a.contacto);
    };
    poner("crearEnServidor", plan.crearEnServidor, false);
    poner("actualizarEnServidor", plan.actualizarEnServidor, false);
    poner("borrarEnServidor", plan.borrarEnServidor, false);
    poner("crearEnAgenda", plan.crearEnAgenda, false);
    poner("actualizarEnAgenda", plan.actualizarEnAgenda, true);
    poner("borrarEnAgenda", plan.borrarEnAgenda, false);
    poner("igual", plan.iguales, false);
    // A conflict line shows both versions, agenda first, and the side that won. The winner's
    // change also appears as an ordinary update line, as in "ambos cambian, gana la agenda".
    for (const ConflictoSincro& c : plan.conflictos)
        lineas << QStringLiteral("conflicto %1/%2 gana %3")
                      .arg(Texto(c.agenda), Texto(c.servidor),
                           c.gana == Gana::Agenda ? QStringLiteral("agenda") : QStringLiteral("servidor"));
    // An omitted entry prints its nombre, which is a contact's name or, for an unreadable card,
    // its href.
    for (const OmitidoSincro& o : plan.omitidos)
        lineas << QStringLiteral("omitido ") + o.nombre;
    lineas.sort();
    return lineas;
}

} // namespace

class TstPlanSincro : public QObject {
    Q_OBJECT

  private slots:
    void casos_data();
    void casos();
    void accionesLlevanLaTarjeta();
    void motivosDeOmision();
    void limiteDeLaAgenda();
    void agendaLlenaCompleta();
    void guardaDeBorrados_data();
    void guardaDeBorrados();
};

void TstPlanSincro::casos_data() {
    QTest::addColumn<QStringList>("agenda");
    QTest::addColumn<QStringList>("servidor");
    QTest::addColumn<QStringList>("estado");
    QTest::addColumn<bool>("ganaServidor");
    QTest::addColumn<QStringList>("esperado");
    using L = QStringList;

    // Each row gives the agenda, the server's cards, the saved state, whether the server wins
    // conflicts, and the expected plan lines.
    QTest::newRow("sin cambios") << L{"Ana=1"} << L{"a:Ana=1"} << L{"a:Ana=1"} << false << L{"igual Ana=1"};
    QTest::newRow("nuevo en la agenda") << L{"Ana=1", "Eva=1"} << L{"a:Ana=1"} << L{"a:Ana=1"} << false
                                        << L{"crearEnServidor Eva=1", "igual Ana=1"};
    QTest::newRow("nuevo en el servidor") << L{"Ana=1"} << L{"a:Ana=1", "e:Eva=1"} << L{"a:Ana=1"} << false
                                          << L{"crearEnAgenda Eva=1", "igual Ana=1"};
    // Names are matched loosely: "EVA  " on the server meets Eva in the agenda. Since neither is
    // in the state, the pair comes out as a conflict won by the agenda.
    QTest::newRow("nuevo en ambos, igual")
        << L{"Ana=1", "Eva=1"} << L{"a:Ana=1", "e:EVA  =1"} << L{"a:Ana=1"} << false
        << L{"conflicto Eva=1/EVA  =1 gana agenda", "actualizarEnServidor Eva=1", "igual Ana=1"};
    QTest::newRow("cambiado en la agenda")
        << L{"Ana=2"} << L{"a:Ana=1"} << L{"a:Ana=1"} << false << L{"actualizarEnServidor Ana=2"};
    QTest::newRow("cambiado en el servidor")
        << L{"Ana=1"} << L{"a:Ana=2"} << L{"a:Ana=1"} << false << L{"actualizarEnAgenda Ana=2"};
    QTest::newRow("renombrado en el servidor")
        << L{"Ana=1"} << L{"a:Anita=1"} << L{"a:Ana=1"} << false << L{"actualizarEnAgenda Ana>Anita=1"};
    QTest::newRow("borrado en la agenda") << L{"Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"}
                                          << false << L{"borrarEnServidor Ana=1", "igual Eva=1"};
    QTest::newRow("borrado en el servidor") << L{"Ana=1", "Eva=1"} << L{"e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"}
                                            << false << L{"borrarEnAgenda Ana=1", "igual Eva=1"};
    QTest::newRow("borrado en ambos")
        << L{"Eva=1"} << L{"e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << false << L{"igual Eva=1"};
    QTest::newRow("ambos cambian, gana la agenda")
        << L{"Ana=2"} << L{"a:Ana=3"} << L{"a:Ana=1"} << false
        << L{"actualizarEnServidor Ana=2", "conflicto Ana=2/Ana=3 gana agenda"};
    QTest::newRow("ambos cambian, gana el servidor")
        << L{"Ana=2"} << L{"a:Ana=3"} << L{"a:Ana=1"} << true
        << L{"actualizarEnAgenda Ana=3", "conflicto Ana=2/Ana=3 gana servidor"};
    // Both sides made the same change, so nothing goes either way even though the server would
    // win.
    QTest::newRow("ambos cambian lo mismo")
        << L{"Ana=2"} << L{"a:Ana=2"} << L{"a:Ana=1"} << true << L{"igual Ana=2"};
    // A deletion never beats a change on the other side: the changed card is created again in the
    // agenda here, and in the next row the changed contact is created again on the server.
    QTest::newRow("borrado en la agenda, cambiado en el servidor")
        << L{"Eva=1"} << L{"a:Ana=2", "e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << false
        << L{"crearEnAgenda Ana=2", "igual Eva=1"};
    QTest::newRow("borrado en el servidor, cambiado en la agenda")
        << L{"Ana=2", "Eva=1"} << L{"e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << false
        << L{"crearEnServidor Ana=2", "igual Eva=1"};
    // Without a state nothing can be told to be deleted. Pepe, found only on the server, is
    // created in the agenda, and Luis, found only in the agenda, is created on the server. Eva
    // differs on the two sides and becomes a conflict.
    QTest::newRow("estado perdido") << L{"Ana=1", "Eva=1", "Luis=1"} << L{"a:Ana=1", "e:Eva=2", "p:Pepe=1"}
                                    << L{"-"} << false
                                    << L{"actualizarEnServidor Eva=1", "conflicto Eva=1/Eva=2 gana agenda",
                                         "crearEnAgenda Pepe=1", "crearEnServidor Luis=1", "igual Ana=1"};
    QTest::newRow("estado perdido, gana el servidor")
        << L{"Ana=1", "Eva=1"} << L{"a:Ana=1", "e:Eva=2"} << L{"-"} << true
        << L{"actualizarEnAgenda Eva=2", "conflicto Eva=1/Eva=2 gana servidor", "igual Ana=1"};
    // The card's UID is the one UidContacto gives for "ana", which pairs it with the agenda's Ana
    // even though the names differ.
    QTest::newRow("estado perdido, se empareja por UID")
        << L{"Ana=1"} << L{"z:Ana María=1~ana"} << L{"-"} << false
        << L{"actualizarEnServidor Ana=1", "conflicto Ana=1/Ana María=1 gana agenda"};
    // When one card matches by UID and another by name, the UID match wins and the card that
    // matched only by name is omitted.
    QTest::newRow("estado perdido, el UID antes que el nombre")
        << L{"Ana=1"} << L{"e:Ana=1", "z:Ana María=1~Ana"} << L{"-"} << false
        << L{"actualizarEnServidor Ana=1", "conflicto Ana=1/Ana María=1 gana agenda", "omitido Ana"};
    // Names the agenda cannot store in Windows-1252 are omitted, whether the card is new or a
    // rename of a synced one.
    QTest::newRow("nombre fuera de Windows-1252") << L{"Ana=1"} << L{"a:Ana=1", "o:Ωmega=1"} << L{"a:Ana=1"}
                                                  << false << L{"igual Ana=1", "omitido Ωmega"};
    QTest::newRow("renombrado fuera de Windows-1252")
        << L{"Ana=1"} << L{"a:Ana ω=1"} << L{"a:Ana=1"} << false << L{"omitido Ana ω"};
    // A new card whose name loosely clashes with a contact already in the agenda, or with another
    // new card, is omitted. In the next row the card listed first is the one created.
    QTest::newRow("nombre ya en la agenda")
        << L{"Ana=1"} << L{"a:Ana=1", "b:ANA=2"} << L{"a:Ana=1"} << false << L{"igual Ana=1", "omitido ANA"};
    QTest::newRow("dos tarjetas nuevas con un nombre")
        << L{} << L{"a:Ana=1", "b: ana=2"} << L{} << false << L{"crearEnAgenda Ana=1", "omitido  ana"};
    QTest::newRow("renombrado a un nombre de otro")
        << L{"Ana=1", "Eva=1"} << L{"a:Eva=1", "e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << false
        << L{"igual Eva=1", "omitido Eva"};
    // Of two agenda contacts with one name, the first is created on the server and the second is
    // omitted.
    QTest::newRow("nombre repetido en la agenda")
        << L{"Ana=1", "ANA=2"} << L{} << L{} << false << L{"crearEnServidor Ana=1", "omitido ANA"};
    QTest::newRow("nombre entre comillas")
        << L{} << L{"q:\"Quique\"=1"} << L{} << false << L{"omitido \"Quique\""};
    // An unreadable card that was synced before takes its agenda contact into the omitted list, so
    // Ana is neither deleted nor created again. With no state, as in the next row, only the card
    // itself is reported.
    QTest::newRow("tarjeta que no se puede leer")
        << L{"Ana=1", "Eva=1"} << L{"a:!sin fecha", "e:Eva=1"} << L{"a:Ana=1", "e:Eva=1"} << false
        << L{"igual Eva=1", "omitido /a", "omitido Ana"};
    QTest::newRow("tarjeta ilegible y estado perdido")
        << L{"Eva=1"} << L{"a:!sin fecha", "e:Eva=1"} << L{"-"} << false << L{"igual Eva=1", "omitido /a"};
}

void TstPlanSincro::casos() {
    QFETCH(QStringList, agenda);
    QFETCH(QStringList, servidor);
    QFETCH(QStringList, estado);
    QFETCH(bool, ganaServidor);
    QFETCH(QStringList, esperado);
    const EstadoSincro e = Estado(estado);
    const PlanSincro plan =
        PlanearSincro(Agenda(agenda), Tarjetas(servidor), e, {ganaServidor ? Gana::Servidor : Gana::Agenda});
    esperado.sort();
    QCOMPARE(Lineas(plan), esperado);
    QCOMPARE(plan.sinEstado, !e.fiable());
    // A lost state never deletes, on either side.
    if (plan.sinEstado) QVERIFY(plan.borrarEnAgenda.empty() && plan.borrarEnServidor.empty());
    // None of these cases deletes enough to trip the confirmation guard.
    QVERIFY(!plan.requiereConfirmacion);
}

// What the network side needs to act on the right card, and the editor on the right row.
void TstPlanSincro::accionesLlevanLaTarjeta() {
    // The state knows a, e and l. The server has changed Eva and gives a new etag for a, while the
    // agenda changed Ana, kept Eva, added Pepe and no longer has Luis.
    const EstadoSincro estado = Estado({"a:Ana=1", "e:Eva=1", "l:Luis=1"});
    std::vector<TarjetaServidor> servidor = Tarjetas({"a:Ana=1", "e:Eva=2"});
    servidor[0].etag = QStringLiteral("\"nueva\"");
    const PlanSincro plan = PlanearSincro(Agenda({"Ana=5", "Eva=1", "Pepe=1"}), servidor, estado);
    QCOMPARE(plan.actualizarEnServidor.size(), 1u);
    QCOMPARE(plan.actualizarEnServidor[0].href, QStringLiteral("/a"));
    // An update carries the card's current etag from the server, not the one saved in the state.
    QCOMPARE(plan.actualizarEnServidor[0].etag, QStringLiteral("\"nueva\""));
    QCOMPARE(plan.actualizarEnServidor[0].uid, QStringLiteral("u-/a"));
    QCOMPARE(plan.actualizarEnAgenda.size(), 1u);
    QCOMPARE(plan.actualizarEnAgenda[0].nombreAgenda, QStringLiteral("Eva"));
    QCOMPARE(plan.actualizarEnAgenda[0].href, QStringLiteral("/e"));
    QCOMPARE(plan.crearEnServidor.size(), 1u);
    // A card to be created gets the UID derived from the contact's name and has no href yet.
    QCOMPARE(plan.crearEnServidor[0].uid, UidContacto(QStringLiteral("Pepe")));
    QVERIFY(plan.crearEnServidor[0].href.isEmpty());
    // Luis is gone from the server; the agenda never had him any more: nothing to do for him.
    QVERIFY(plan.borrarEnAgenda.empty());
    QVERIFY(plan.borrarEnServidor.empty());
}

void TstPlanSincro::motivosDeOmision() {
    // Each of the first four cards is omitted for its own reason: it is unreadable, has a name
    // outside Windows-1252, has a name that clashes with the agenda's Ana, or has an e-mail the
    // agenda cannot store (Mar). Card n is Ana's own synced card.
    std::vector<TarjetaServidor> servidor = Tarjetas({"a:!x", "o:Ωmega=1", "b:ANA=1", "m:Mar=1", "n:Ana=1"});
    servidor[0].motivo = QStringLiteral("no tiene la fecha de nacimiento completa");
    servidor[3].datos->email = QStringLiteral("mar@ejemplo.ωrg");
    const PlanSincro plan = PlanearSincro(Agenda({"Ana=1"}), servidor, Estado({"n:Ana=1"}));
    QHash<QString, QString> motivos;
    for (const OmitidoSincro& o : plan.omitidos)
        motivos.insert(o.nombre, o.motivo);
    QCOMPARE(motivos.value(QStringLiteral("/a")), QStringLiteral("no tiene la fecha de nacimiento completa"));
    // The reason quotes the character that cannot be stored.
    QVERIFY2(motivos.value(QStringLiteral("Ωmega")).contains(QStringLiteral("Ω")),
             qPrintable(motivos.value(QStringLiteral("Ωmega"))));
    QVERIFY(motivos.value(QStringLiteral("Ωmega")).contains(QStringLiteral("no puede guardar")));
    QCOMPARE(motivos.value(QStringLiteral("ANA")),
             QStringLiteral("ya hay otro contacto con ese nombre en la agenda"));
    QVERIFY(motivos.value(QStringLiteral("Mar")).contains(QStringLiteral("correo")));
    // Mar's card is not created: an e-mail the agenda cannot store keeps out the whole contact.
    QCOMPARE(plan.crearEnAgenda.size(), 0u);
}

// The agenda takes 32 766 contacts: the rest stay out, each with the reason; rows freed by the
// plan's own deletions are counted as free.
void TstPlanSincro::limiteDeLaAgenda() {
    QStringList agenda, estado, servidor;
    // One row short of full, with a lost state: every agenda contact goes to the server and only
    // the first new card fits.
    for (int i = 0; i < kMaxContactos - 1; ++i)
        agenda << QStringLiteral("C%1=1").arg(i);
    servidor << "n1:Nuevo1=1"
             << "n2:Nuevo2=1"
             << "n3:Nuevo3=1";
    {
        const PlanSincro plan = PlanearSincro(Agenda(agenda), Tarjetas(servidor), Estado({"-"}));
        QCOMPARE(plan.crearEnAgenda.size(), 1u);
        QCOMPARE(plan.crearEnAgenda[0].contacto.nombre, QStringLiteral("Nuevo1"));
        QCOMPARE(plan.crearEnServidor.size(), std::size_t(kMaxContactos - 1));
        QCOMPARE(plan.omitidos.size(), 2u);
        for (const OmitidoSincro& o : plan.omitidos)
            QCOMPARE(o.motivo, QStringLiteral("la agenda está llena (32.766 contactos como máximo)"));
    }
    // Full agenda; C0 and C1 were deleted on the server since the last sync: two new cards fit.
    agenda << QStringLiteral("C%1=1").arg(kMaxContactos - 1);
    // x0 and x1 are in the state but missing from the server, so C0 and C1 are deleted from the
    // agenda. Those two rows count as free before Nuevo1 and Nuevo2 are placed, which leaves
    // Nuevo3 out.
    const PlanSincro plan = PlanearSincro(Agenda(agenda), Tarjetas(servidor), Estado({"x0:C0=1", "x1:C1=1"}));
    QCOMPARE(plan.borrarEnAgenda.size(), 2u);
    QCOMPARE(plan.crearEnAgenda.size(), 2u);
    QCOMPARE(plan.omitidos.size(), 1u);
    QCOMPARE(plan.omitidos[0].nombre, QStringLiteral("Nuevo3"));
}

// A full agenda against a full address book and the state of the last sync, with a few changes
// of every kind: every contact ends in exactly one place.
void TstPlanSincro::agendaLlenaCompleta() {
    QStringList agenda, servidor, estado;
    // i % 1000 picks each contact's change: 1 edited in the agenda, 2 deleted in the agenda, 3
    // deleted on the server, 4 edited on the server (version 3), and every other value left
    // unchanged.
    for (int i = 0; i < kMaxContactos; ++i) {
        const QString nombre = QStringLiteral("Contacto %1").arg(i);
        estado << QStringLiteral("k%1:%2=1").arg(i).arg(nombre);
        const int version = i % 1000 == 1 ? 2 : 1; // changed in the agenda
        if (i % 1000 != 2)
            agenda << QStringLiteral("%1=%2").arg(nombre).arg(version); // deleted in the agenda
        if (i % 1000 != 3)                                              // deleted on the server
            servidor << QStringLiteral("k%1:%2=%3").arg(i).arg(nombre).arg(i % 1000 == 4 ? 3 : 1);
    }
    // With 32 766 contacts, the last group runs from 32 000 to 32 765 and still holds the values 1
    // to 4. So each kind of change occurs 33 times, and 32 766 − 4 × 33 = 32 634 contacts are
    // equal.
    const int grupos = (kMaxContactos + 999) / 1000; // 33: i % 1000 == 4 exists in every group
    const PlanSincro plan = PlanearSincro(Agenda(agenda), Tarjetas(servidor), Estado(estado));
    QCOMPARE(int(plan.actualizarEnServidor.size()), grupos);
    QCOMPARE(int(plan.borrarEnServidor.size()), grupos);
    QCOMPARE(int(plan.borrarEnAgenda.size()), grupos);
    QCOMPARE(int(plan.actualizarEnAgenda.size()), grupos);
    QCOMPARE(int(plan.iguales.size()), kMaxContactos - 4 * grupos);
    QVERIFY(plan.crearEnAgenda.empty() && plan.crearEnServidor.empty() && plan.conflictos.empty());
    QVERIFY(plan.omitidos.empty());
    QVERIFY(plan.requiereConfirmacion); // 33 deletions on each side
}

void TstPlanSincro::guardaDeBorrados_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("borrados");
    QTest::addColumn<bool>("enServidor"); // the deletions are made in the agenda and go to the server
    QTest::addColumn<bool>("confirmar");
    // Every row is built twice, once for deletions made in the agenda and once for deletions made
    // on the server.
    for (const bool enServidor : {false, true}) {
        const char* lado = enServidor ? "servidor" : "agenda";
        // The rows cover both sides of the threshold: 10 of 30 deletions pass and 11 ask, 2 of 4
        // pass and 3 ask, and deleting the only contact asks.
        QTest::addRow("%s 10 de 30", lado) << 30 << 10 << enServidor << false;
        QTest::addRow("%s 11 de 30", lado) << 30 << 11 << enServidor << true;
        QTest::addRow("%s 2 de 4", lado) << 4 << 2 << enServidor << false;
        QTest::addRow("%s 3 de 4", lado) << 4 << 3 << enServidor << true;
        QTest::addRow("%s 1 de 1", lado) << 1 << 1 << enServidor << true;
    }
}

void TstPlanSincro::guardaDeBorrados() {
    QFETCH(int, total);
    QFETCH(int, borrados);
    QFETCH(bool, enServidor);
    QFETCH(bool, confirmar);
    QStringList agenda, servidor, estado;
    // The first borrados contacts are in the state but missing from one side, so they read as
    // deletions made there. Removed from the agenda, they go to borrarEnServidor; removed from the
    // server, they go to borrarEnAgenda.
    for (int i = 0; i < total; ++i) {
        const QString nombre = QStringLiteral("P%1").arg(i);
        estado << QStringLiteral("p%1:%2=1").arg(i).arg(nombre);
        const bool borrado = i < borrados;
        if (!(borrado && enServidor)) agenda << nombre + QStringLiteral("=1");
        if (!(borrado && !enServidor)) servidor << QStringLiteral("p%1:%2=1").arg(i).arg(nombre);
    }
    const PlanSincro plan = PlanearSincro(Agenda(agenda), Tarjetas(servidor), Estado(estado));
    QCOMPARE(int((enServidor ? plan.borrarEnServidor : plan.borrarEnAgenda).size()), borrados);
    QCOMPARE(plan.requiereConfirmacion, confirmar);
    QCOMPARE(plan.motivoConfirmacion.isEmpty(), !confirmar);
    // The reason must name the side that would lose the contacts.
    if (confirmar)
        QVERIFY2(plan.motivoConfirmacion.contains(enServidor ? QStringLiteral("servidor")
                                                             : QStringLiteral("agenda")),
                 qPrintable(plan.motivoConfirmacion));
}

QTEST_GUILESS_MAIN(TstPlanSincro)
#include "tst_plan_sincro.moc"
