#pragma once

#include <QString>
#include <QWidget>

class QIcon;
class QSvgRenderer;

// A picture drawn from an SVG resource at the screen's pixel ratio, scaled to its height and anchored on the
// left.
class Lamina : public QWidget {
    Q_OBJECT
  public:
    Lamina(const QString& recurso, int alto, QWidget* padre = nullptr);

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    QSvgRenderer* dibujo_;
};

// A mode icon from the editor's resources, drawn at whatever size the window and button ask for.
QIcon IconoEditor(const QString& nombre);
