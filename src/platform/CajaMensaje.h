#pragma once

#include "core/ServicioMensajes.h"

#include <QMessageBox>
#include <QRect>

#include <functional>
#include <memory>

// The message box of the programs, built apart from showing it so that tests can look at it
// without a modal loop. abrirAyuda runs when "Ayuda" is pressed; the box stays open, as the
// Help button of a Windows message box leaves it. The letters and the width follow the free
// area of the screen, `area`, or of the box's own screen when no area is given: each line of
// the message stays whole unless it is wider than that area allows.
std::unique_ptr<QMessageBox> CrearCajaMensaje(const PeticionMensaje& peticion,
                                              std::function<void()> abrirAyuda, const QRect& area = {});

// The answer for the button that closed the box (No for a Yes/No box closed any other way).
RespuestaMensaje RespuestaDe(const QMessageBox& caja);

// The product's texts break lines with "\r" (and "\r\r" for an empty line).
QString TextoConSaltos(const QString& texto);
