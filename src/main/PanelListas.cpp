#include "main/PanelListas.h"

#include "main/Arte.h"
#include "ui/Escala.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

PanelListas::PanelListas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PicListas"));
    setAccessibleName(QString::fromUtf8("Cumpleaños y santos"));
    setFixedSize(384, 292);
    const QString titulos[2] = {QString::fromUtf8("Cumpleaños"), QStringLiteral("Santos")};
    for (int k = 0; k < 2; ++k) {
        const int y = 10 + k * 142;
        auto* t = new QLabel(titulos[k], this);
        t->setGeometry(16, y, 250, 24);
        t->setProperty("titulo", true);
        titulo_[k] = t;
        auto* l = new QListWidget(this);
        l->setObjectName(k == 0 ? QStringLiteral("LstCumples") : QStringLiteral("LstSantos"));
        l->setGeometry(16, y + 28, 300, 100);
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("CmdEmail_%1").arg(k));
        b->setGeometry(326, y + 28, 44, 44);
        b->setIcon(Arte::Icono(QStringLiteral("correo")));
        b->setIconSize(QSize(26, 26));
        b->setToolTip(QString::fromUtf8("Enviar correo electrónico..."));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::TabFocus);
        b->setAccessibleName(k == 0 ? QString::fromUtf8("Enviar correo de cumpleaños")
                                    : QStringLiteral("Enviar correo de santo"));
        b->setAccessibleDescription(QString::fromUtf8("Enviar correo electrónico a la persona seleccionada"));
        l->setAccessibleName(titulos[k]);
        connect(b, &QPushButton::clicked, this, [this, k] { emit emailClic(k); });
        cmdEmail_[k] = b;
        (k == 0 ? lstCumples_ : lstSantos_) = l;
    }
    tituloHitos_ = new QLabel(QString::fromUtf8("Hitos de días vividos"), this);
    tituloHitos_->setProperty("titulo", true);
    lstHitos_ = new QListWidget(this);
    lstHitos_->setObjectName(QStringLiteral("LstHitos"));
    lstHitos_->setAccessibleName(QString::fromUtf8("Hitos de días vividos"));
    Colocar();
}

// Without milestones the panel is exactly the two lists; with them the three sections share
// its height.
void PanelListas::Colocar() {
    const bool hitos = lstHitos_->count() > 0;
    tituloHitos_->setVisible(hitos);
    lstHitos_->setVisible(hitos);
    const int paso = hitos ? 94 : 142;
    const int alto = hitos ? 62 : 100;
    // In design pixels: the display may already be drawn at another scale.
    for (int k = 0; k < 2; ++k) {
        const int y = 10 + k * paso;
        Escalador::Colocar(titulo_[k], QRect(16, y, 250, 24));
        Escalador::Colocar(lista(k), QRect(16, y + 28, 300, alto));
        Escalador::Colocar(cmdEmail_[k], QRect(326, y + 28, 44, 44));
    }
    Escalador::Colocar(tituloHitos_, QRect(16, 10 + 2 * paso, 300, 24));
    Escalador::Colocar(lstHitos_, QRect(16, 10 + 2 * paso + 28, 354, alto));
}

void PanelListas::LlenarHitos(const QStringList& lineas) {
    lstHitos_->clear();
    lstHitos_->addItems(lineas);
    Colocar();
}

QStringList PanelListas::lineasHitos() const {
    QStringList r;
    for (int i = 0; i < lstHitos_->count(); ++i)
        r << lstHitos_->item(i)->text();
    return r;
}

void PanelListas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fondo_.Pintar(p, QRectF(rect()));
}

namespace {
// Each line keeps the agenda row it stands for: the e-mail goes to that row, not to whichever
// contact's name its text happens to hold.
constexpr int kRolFila = Qt::UserRole;

void llenarLista(QListWidget* lista, const QStringList& lineas, const std::vector<int>& filas) {
    lista->clear();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        auto* item = new QListWidgetItem(lineas[i]);
        item->setData(kRolFila, std::size_t(i) < filas.size() ? filas[std::size_t(i)] : 0);
        lista->addItem(item);
    }
}
} // namespace

void PanelListas::Llenar(const ListasRecordatorio& listas) {
    llenarLista(lstCumples_, listas.cumples, listas.filasCumples);
    llenarLista(lstSantos_, listas.santos, listas.filasSantos);
}

bool PanelListas::vacias() const {
    return lstCumples_->count() == 0 && lstSantos_->count() == 0;
}

QStringList PanelListas::lineas(int k) const {
    QStringList r;
    for (int i = 0; i < lista(k)->count(); ++i)
        r << lista(k)->item(i)->text();
    return r;
}

QString PanelListas::seleccionada(int k) const {
    const QListWidgetItem* item = lista(k)->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

int PanelListas::filaSeleccionada(int k) const {
    const QListWidgetItem* item = lista(k)->currentItem();
    return item && item->isSelected() ? item->data(kRolFila).toInt() : 0;
}

void PanelListas::Seleccionar(int k, int linea) {
    lista(k)->setCurrentRow(linea);
}
