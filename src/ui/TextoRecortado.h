#pragma once

#include <QLabel>
#include <QString>

class QAbstractItemView;

// A one-line label for text of any length (a contact's name, an address, a file name). It asks
// its window for no more room than a usual line, shows what fits ending in "…", and keeps the
// whole text in its tooltip and its accessible name, where the pointer and a screen reader
// still find all of it. Its text is set with FijarTexto; QLabel::setText would leave the
// tooltip and the accessible name behind.
class TextoRecortado : public QLabel {
    Q_OBJECT
  public:
    explicit TextoRecortado(QWidget* parent = nullptr);
    explicit TextoRecortado(const QString& texto, QWidget* parent = nullptr);

    void FijarTexto(const QString& texto);
    QString textoCompleto() const { return text(); }
    // What the label shows at its present width: the whole text, or its start and "…".
    QString textoVisible() const;
    bool recortado() const { return textoVisible() != text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    int anchoTexto() const;
};

// A list's rows that do not fit its width end in "…" rather than in a scroll bar or a cut
// letter; resting the pointer on such a row shows it whole in a tooltip. (A screen reader
// already reads each row whole.) For lists of rows of one line, all of one height.
void MostrarFilasEnteras(QAbstractItemView* vista);

// Whether the row `fila` of `vista` shows less than its whole text at the view's width.
bool FilaRecortada(const QAbstractItemView* vista, int fila);
