#include "main/PanelDias.h"

#include "core/Hitos.h"

#include "main/Arte.h"
#include "main/Controles.h"
#include "main/Recorte.h"
#include "ui/Accesibilidad.h"
#include "ui/Aspecto.h"
#include "ui/Escala.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>

namespace {
// A screen reader hears the days-lived digits as one figure ("14.975 días vividos"), not as
// five pictures and a point: the display names itself by the figure and hides the tiles.
class AccesibleDias : public QAccessibleWidget {
  public:
    explicit AccesibleDias(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    int childCount() const override { return int(Visibles().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto v = Visibles();
        return i >= 0 && i < int(v.size()) ? QAccessible::queryAccessibleInterface(v[std::size_t(i)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* hijo) const override {
        const auto v = Visibles();
        for (std::size_t i = 0; i < v.size(); ++i)
            if (hijo && hijo->object() == v[i]) return int(i);
        return -1;
    }

  private:
    std::vector<QWidget*> Visibles() const {
        std::vector<QWidget*> v;
        for (QObject* o : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->property("cifra").isValid())
                v.push_back(w);
        return v;
    }
};

QAccessibleInterface* FabricaDias(const QString& clase, QObject* objeto) {
    if (clase == QLatin1String("PanelDias") && objeto && objeto->isWidgetType())
        return new AccesibleDias(static_cast<QWidget*>(objeto));
    return nullptr;
}

constexpr int kAnchoCifra = 84;
constexpr int kAltoCifra = 116;
constexpr int kHueco = 8;
constexpr int kAnchoPunto = 26;

QLabel* cifra(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(x, y, ancho, alto);
    l->setProperty("cifra", true);
    return l;
}

QLabel* figura(QWidget* padre, const QString& nombre, const QString& titulo, int x, int y, int ancho) {
    auto* t = new QLabel(titulo, padre);
    t->setGeometry(x, y, ancho, 18);
    t->setAlignment(Qt::AlignHCenter);
    t->setStyleSheet(QStringLiteral("color:%1;font-size:13px;letter-spacing:1px;").arg(Colores::kSecundario));
    auto* v = new QLabel(padre);
    v->setObjectName(nombre);
    v->setTextFormat(Qt::PlainText);
    v->setGeometry(x, y + 18, ancho, 30);
    v->setAlignment(Qt::AlignHCenter);
    v->setStyleSheet(QStringLiteral("color:%1;font-size:20px;font-weight:600;").arg(Colores::kTexto));
    return v;
}
} // namespace

PanelDias::PanelDias(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelDias"));
    setFixedSize(540, 312);
    static const bool fabrica = (QAccessible::installFactory(FabricaDias), true);
    Q_UNUSED(fabrica);

    lblNombre_ = new EtiquetaClic(this);
    lblNombre_->setObjectName(QStringLiteral("LblNombre_8"));
    lblNombre_->setGeometry(0, 0, 540, 40);
    lblNombre_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The default person's name, as typed: never read as markup.
    lblNombre_->setTextFormat(Qt::PlainText);
    lblNombre_->setCursor(Qt::PointingHandCursor);
    lblNombre_->setStyleSheet(
        QStringLiteral("color:%1;font-size:26px;font-weight:600;").arg(Colores::kTexto));
    connect(lblNombre_, &EtiquetaClic::clic, this, &PanelDias::nombreClic);
    HacerPulsable(lblNombre_, QString(), QStringLiteral("Modificar los datos del contacto"));

    lblFechaNac_ = new QLabel(this);
    lblFechaNac_->setObjectName(QStringLiteral("LblFechaNac"));
    lblFechaNac_->setGeometry(0, 40, 540, 24);
    lblFechaNac_->setAlignment(Qt::AlignHCenter);
    lblFechaNac_->setTextFormat(Qt::PlainText);
    lblFechaNac_->setStyleSheet(QStringLiteral("color:%1;font-size:16px;").arg(Colores::kSecundario));

    const int ancho = 5 * kAnchoCifra + 3 * kHueco + 2 * kHueco + kAnchoPunto;
    int x = (540 - ancho) / 2;
    const int y = 80;
    for (int k = 0; k < 5; ++k) {
        imgDias_[std::size_t(k)] =
            cifra(this, QStringLiteral("ImgDias_%1").arg(k), x, y, kAnchoCifra, kAltoCifra);
        x += kAnchoCifra + kHueco;
        if (k == 1) {
            imgSeparador_ = cifra(this, QStringLiteral("ImgNum_10"), x, y, kAnchoPunto, kAltoCifra);
            x += kAnchoPunto + kHueco;
        }
    }
    imgSeparador_->setProperty("arteSvg", QStringLiteral("separador"));
    imgSeparador_->hide();

    auto* dias = new QLabel(QString::fromUtf8("DÍAS VIVIDOS"), this);
    dias->setGeometry(0, 200, 540, 18);
    dias->setAlignment(Qt::AlignHCenter);
    dias->setStyleSheet(QStringLiteral("color:%1;font-size:13px;letter-spacing:3px;").arg(Colores::kOro));

    lblHito_ = new QLabel(this);
    lblHito_->setObjectName(QStringLiteral("LblHito"));
    // A far milestone makes a long line ("…, dentro de 1.000 días"): it wraps onto a second line
    // rather than being cut.
    lblHito_->setGeometry(0, 220, 540, 34);
    lblHito_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblHito_->setWordWrap(true);

    lblAnhos_ = figura(this, QStringLiteral("LblAnhos"), QString::fromUtf8("AÑOS"), 0, 260, 70);
    lblHoras_ = figura(this, QStringLiteral("LblHoras"), QStringLiteral("HORAS"), 74, 260, 130);
    lblMin_ = figura(this, QStringLiteral("LblMin"), QStringLiteral("MINUTOS"), 208, 260, 150);
    lblSeg_ = figura(this, QStringLiteral("LblSeg"), QStringLiteral("SEGUNDOS"), 362, 260, 178);
    FijarCifras(QStringLiteral("00000"));
}

void PanelDias::FijarCifras(const QString& cinco) {
    for (int k = 0; k < 5; ++k) {
        const int d = cinco.at(k).digitValue();
        // Drawn at the size shown when next painted (see ui/Escala.h).
        imgDias_[std::size_t(k)]->update();
        imgDias_[std::size_t(k)]->setProperty("digito", d);
        imgDias_[std::size_t(k)]->setProperty("arteSvg", QStringLiteral("cifra%1").arg(d));
    }
    setAccessibleName(ConPuntos(cinco.toLongLong(), 2) + QString::fromUtf8(" días vividos"));
}

QString PanelDias::cifras() const {
    QString s;
    for (QLabel* l : imgDias_)
        s += QString::number(l->property("digito").toInt());
    return s;
}

// A name of 26 letters fits at the large size; the longer prompt shown when there is no default
// person (or a long name typed into the file by hand) steps down until it fits the line, and
// one too long even at the base size ends in "…".
// Measured at the size the display is drawn at, so that the name fits at every scale.
void PanelDias::PonerNombre(const QString& texto) {
    const qreal escala = Escalador::FactorDe(this);
    // Down the type scale, largest first, until the text fits the line.
    int tamanho = Aspecto::kLetraBase;
    for (const int paso : {Aspecto::kLetraPaso3, Aspecto::kLetraPaso2, Aspecto::kLetraPaso1}) {
        tamanho = paso;
        QFont fuente = lblNombre_->font();
        fuente.setPixelSize(std::max(1, int(std::lround(tamanho * escala))));
        fuente.setWeight(QFont::DemiBold);
        if (QFontMetrics(fuente).horizontalAdvance(texto) <= lblNombre_->width() - 8 * escala) break;
        tamanho = Aspecto::kLetraBase;
    }
    // Set at the display's factor at once: the cut with "…" is measured in the letters shown.
    Escalador::FijarHoja(lblNombre_,
                         QStringLiteral("color:%1;font-size:%2px;font-weight:600;").arg(Colores::kTexto).arg(tamanho));
    PonerRecortado(lblNombre_, texto);
}

// The milestone line is long on a far date ("…, dentro de 1.000 días"): it steps down in size
// until it fits the display's width rather than being cut.
// The base size of the type scale; a long line wraps (see the constructor).
void PanelDias::PonerHito(const QString& texto) {
    const int tamanho = Aspecto::kLetraBase;
    lblHito_->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;").arg(Colores::kOro).arg(tamanho));
    lblHito_->setText(texto);
}

QString PanelDias::lineaHito() const {
    return lblHito_->text();
}

QString PanelDias::nombre() const {
    return TextoCompleto(lblNombre_);
}

void PanelDias::Mostrar(const Contacto& c, const Hoy& hoy, Bisiesto regla) {
    const qint64 dias = DiasDesde(c.fechaNac, hoy);
    FijarCifras(CincoCifras(dias));
    imgSeparador_->setVisible(dias > 999);
    PonerNombre(c.nombre);
    const auto fecha = FechaNacimiento(c.fechaNac);
    lblFechaNac_->setText(fecha ? FechaLarga(*fecha) : QString());
    const auto partes = PartesFecha(c.fechaNac);
    lblAnhos_->setText(partes ? QString::number(AnhosCumplidos(*partes, hoy, regla)) : QStringLiteral("0"));
    lblHoras_->setText(ConPuntos(HorasVividas(dias), 2));
    lblMin_->setText(ConPuntos(MinutosVividos(dias), 2));
    lblSeg_->setText(ConPuntos(SegundosVividos(dias), 3));
    const auto hito = ProximoHito(c.fechaNac, hoy);
    PonerHito(hito ? LineaProximoHito(*hito) : QString());
}

void PanelDias::Vaciar(const QString& aviso) {
    PonerNombre(aviso);
    for (QLabel* l : {lblFechaNac_, lblAnhos_, lblHoras_, lblMin_, lblSeg_, lblHito_})
        l->clear();
    FijarCifras(QStringLiteral("00000"));
    // The point stands only between thousands, and zero days have none.
    imgSeparador_->hide();
}

void PanelDias::MostrarGuia(const QString& aviso, const QString& guia) {
    Vaciar(aviso);
    PonerHito(guia);
}
