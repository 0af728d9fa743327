#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QString>

class QApplication;
class QCoreApplication;

// What every program sets on its application before its first window: Qt's own texts and date
// forms in Spanish whatever the desktop's language, the product icon for every window and message box, the
// product's message-box icons, and the desktop entry (its id without ".desktop") the windows
// belong to, so that the desktop shows them under their launcher.
void PrepararAplicacion(QApplication& app, const QString& entradaEscritorio);

// Loads Qt's Spanish translations from Qt's translations folder; false when they are missing
// (the dialogs then stay in English, and nothing else changes).
bool CargarTraduccionesQt(QCoreApplication& app);

// The product icon at every size a desktop asks for.
QIcon IconoProducto();

// The product's picture for a message-box icon; a null icon for NoIcon.
QIcon IconoCajaMensaje(QMessageBox::Icon tipo);

// Hands the product's message-box icons to every box Qt draws, the product's own and Qt's
// (the file dialog's overwrite question, for one); everything else is the desktop's style.
class EstiloQuendal : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icono, const QStyleOption* opcion = nullptr,
                       const QWidget* widget = nullptr) const override;
    // The tick boxes of list rows grow with the list's letter. Their size must come from here,
    // not from a style sheet: Qt places a row's text by this size, and a box drawn larger by a
    // sheet would cover the first letters.
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcion = nullptr,
                    const QWidget* widget = nullptr) const override;
};
