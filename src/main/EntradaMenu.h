#pragma once

// The entries of the main menu, valued as their place in its column of pictures, top to bottom
// (the pictures ImgMenu_0 to ImgMenu_10 keep those numbers).
enum class EntradaMenu {
    Ayuda = 0,
    Listas = 1,      // show or hide the birthday and saint's-day lists
    Web = 2,         // the maker's web page
    Sonido = 3,      // sound cues on or off
    CorreoAutor = 4, // an e-mail to the maker
    Anhadir = 5,     // the contact editor, to add
    Eliminar = 6,    // the contact editor, to delete
    Opciones = 7,    // the options panel
    Informacion = 8, // the program's information screen
    Calcular = 9,    // the utilities window's date calculator
    Copias = 10,     // the utilities window's backups
};
