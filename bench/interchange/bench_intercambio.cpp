// Contact files on full agendas: importing a vCard file of 32 766 cards into an empty agenda
// (read, detect the encoding, mark, merge, sort, write) and exporting a full agenda as
// iCalendar with warning alarms. Each figure is printed beside a floor measured in the same
// run: the least any implementation must do with the same bytes.
#include "AgendaGrande.h"
#include "Medir.h"

#include "core/AtomicWrite.h"
#include "importer/ImportadorAgenda.h"
#include "interchange/Exportacion.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString carpeta = dir.path() + QLatin1Char('/');
    const std::vector<Contacto> agenda = AgendaGrande(kMaxContactos, 5);
    const Rutas rutas = FijarRutas(carpeta, false);

    // A small address book and a full agenda's worth of cards.
    for (const int tarjetas : {1000, kMaxContactos}) {
        const std::vector<Contacto> libreta(agenda.begin(), agenda.begin() + tarjetas + 1);
        const QString vcf = carpeta + QStringLiteral("contactos.vcf");
        writeFileAtomically(vcf, ExportarVCard(libreta));
        int importados = 0;
        const double ms = MedianaMs(
            9,
            [&] {
                ImportadorAgenda importador(carpeta);
                importador.LeerAgendaActual();
                importador.LeerContactos(vcf);
                importador.Importar();
                importados = importador.totalEscrito();
            },
            [&] { QFile::remove(rutas.agenda); });
        // Floor: the file read and its lines split, and the agenda's bytes written once.
        const QByteArray escrito = Leer(rutas.agenda);
        const double suelo = MedianaMs(9, [&] {
            const QList<QByteArray> lineas = Leer(vcf).split('\n');
            writeFileAtomically(rutas.agenda, escrito);
            if (lineas.isEmpty()) std::fprintf(stderr, "?");
        });
        std::size_t leidos = 0;
        const double lectura = MedianaMs(9, [&] { leidos = LeerArchivoContactos(vcf).contactos.size(); });
        Informar(tarjetas == kMaxContactos ? "import_vcard" : "import_vcard_1000", ms);
        std::fprintf(
            stderr,
            "  (%d cards imported, %zu read; reading alone %.1f ms; floor %.1f ms: read and split the file, "
            "write the agenda)\n",
            importados, leidos, lectura, suelo);
    }

    {
        writeFileAtomically(rutas.opciones, "[CAviso]\r\nADias=Si\r\nAxDias=3\r\n");
        const QString ics = carpeta + QStringLiteral("cumples.ics");
        ResultadoExportacion r;
        const double ms = MedianaMs(9, [&] { r = ExportarAgenda(agenda, rutas, ics); });
        const QByteArray escrito = Leer(ics);
        const double suelo = MedianaMs(9, [&] { writeFileAtomically(ics, escrito); });
        Informar("export_ics", ms);
        std::fprintf(stderr, "  (%d contacts, %lld bytes, %s; floor %.1f ms: write the same bytes)\n",
                     r.contactos, static_cast<long long>(escrito.size()), r.ok ? "ok" : "FAILED", suelo);
    }
    return 0;
}
