#include "main/PanelListas.h"

#include "main/Arte.h"
#include "ui/Escala.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace {

// A list whose rows share its height out as whole rows: the last row in sight is never cut by
// the list's edge, whatever the scale makes of the letter and of the list; the others are
// reached a row at a time. What a whole number of rows leaves over goes below them, as margin.
class ListaFilasEnteras : public QListWidget {
  public:
    explicit ListaFilasEnteras(QWidget* padre) : QListWidget(padre) {
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setUniformItemSizes(true);
        // A scroll bar that comes and goes under the rows would take their room: a line too
        // long for the list ends in "…" instead.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setItemDelegate(new Delegado(this));
        viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == viewport() && e->type() == QEvent::Resize) Repartir();
        return QListWidget::eventFilter(obj, e);
    }
    void changeEvent(QEvent* e) override {
        QListWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Repartir();
    }
    void rowsInserted(const QModelIndex& padre, int desde, int hasta) override {
        QListWidget::rowsInserted(padre, desde, hasta);
        Repartir();
    }

  private:
    class Delegado : public QStyledItemDelegate {
      public:
        explicit Delegado(ListaFilasEnteras* lista) : QStyledItemDelegate(lista), lista_(lista) {}
        QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
            QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
            if (lista_->altoFila_ > 0) s.setHeight(lista_->altoFila_);
            return s;
        }
        // A row is as wide as its text, and the list shows no horizontal scroll bar: drawn in
        // the width that can be seen, a line too long for it ends in "…" instead of being cut
        // mid-letter at the list's edge.
        void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
            QStyleOptionViewItem o = opcion;
            Visible(o);
            QStyledItemDelegate::paint(pintor, o, indice);
        }
        // A line cut with "…" shows whole in its tooltip; a whole one needs none.
        bool helpEvent(QHelpEvent* e, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                       const QModelIndex& indice) override {
            if (e->type() != QEvent::ToolTip || !indice.isValid())
                return QStyledItemDelegate::helpEvent(e, vista, opcion, indice);
            QStyleOptionViewItem o = opcion;
            Visible(o);
            initStyleOption(&o, indice);
            const QRect texto = vista->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, vista);
            // The style keeps a small margin each side of the text inside that rectangle.
            const int margen = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &o, vista) + 1;
            if (o.fontMetrics.horizontalAdvance(o.text) > texto.width() - 2 * margen)
                QToolTip::showText(e->globalPos(), o.text, vista->viewport(), vista->visualRect(indice));
            else
                QToolTip::hideText();
            return true;
        }
        int Natural(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
            return QStyledItemDelegate::sizeHint(opcion, indice).height();
        }

      private:
        void Visible(QStyleOptionViewItem& o) const {
            o.rect.setRight(std::min(o.rect.right(), lista_->viewport()->rect().right()));
        }
        ListaFilasEnteras* lista_;
    };

    void Repartir() {
        int natural = 0;
        if (count() > 0) {
            QStyleOptionViewItem opcion;
            initViewItemOption(&opcion);
            natural = static_cast<Delegado*>(itemDelegate())->Natural(opcion, indexFromItem(item(0)));
        }
        const int total = viewport()->height() + resto_;
        int fila = 0, resto = 0;
        if (natural > 0 && total >= natural) {
            const int filas = total / natural;
            fila = total / filas;
            resto = total - filas * fila;
        }
        const bool cambia = fila != altoFila_;
        altoFila_ = fila;
        if (resto != resto_) {
            resto_ = resto;
            setViewportMargins(0, 0, 0, resto);
        }
        if (cambia) doItemsLayout();
    }

    int altoFila_ = 0;
    int resto_ = 0;
};

} // namespace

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
        auto* l = new ListaFilasEnteras(this);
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
    lstHitos_ = new ListaFilasEnteras(this);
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

void PanelListas::SeleccionarFila(int k, int fila) {
    for (int i = 0; i < lista(k)->count(); ++i)
        if (lista(k)->item(i)->data(kRolFila).toInt() == fila) {
            Seleccionar(k, i);
            return;
        }
}
