#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// A picture drawn from an SVG resource at the screen's pixel ratio, stretched to its width.
class Lamina : public QWidget {
    Q_OBJECT
  public:
    Lamina(const QString& recurso, int alto, QWidget* padre = nullptr);

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    QSvgRenderer* dibujo_;
};

// A mode icon from the editor's resources, with the sizes the window and button use.
class QIcon;
QIcon IconoEditor(const QString& nombre);
