#pragma once

#include "core/ServiciosEscritorio.h"

#include <QMessageBox>

#include <functional>
#include <memory>

// The message box of the programs, built apart from showing it so that tests can look at it
// without a modal loop. abrirAyuda runs when "Ayuda" is pressed; the box stays open, as the
// Help button of a Windows message box leaves it.
std::unique_ptr<QMessageBox> CrearCajaMensaje(const PeticionMensaje& peticion,
                                              std::function<void()> abrirAyuda);

// The answer for the button that closed the box (No for a Yes/No box closed any other way).
RespuestaMensaje RespuestaDe(const QMessageBox& caja);

// The product's texts break lines with "\r" (and "\r\r" for an empty line).
QString TextoConSaltos(const QString& texto);
