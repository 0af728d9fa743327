#pragma once

#include <QLabel>

// A label that keeps room for a number of lines of its own font, whatever it shows now: a
// result that goes from one line to two keeps its place, and the room grows with the letters.
class EtiquetaLineas : public QLabel {
    Q_OBJECT
  public:
    EtiquetaLineas(const QString& texto, int lineas, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int ancho) const override;

  private:
    int alto(int contenido) const;

    int lineas_;
};
