#pragma once

#include <QString>

// What every operation gives back that can fail for a reason the user must be told: writing a
// file, a backup and its restore, the export, reading a contact file, the import. The reason is
// a whole Spanish sentence, with the path, ready to be shown; the operation itself never shows
// anything, the caller decides what the user sees (a box, a line on the terminal, a log line).
// An operation that reports more (how many contacts went out, which rows were refused) derives
// its report from this one, so that success and the reason read the same way everywhere.
struct ResultadoOperacion {
    bool ok = true;
    QString error; // the reason in Spanish, with the path, when !ok
    explicit operator bool() const { return ok; }
    // A result with a reason is a failure: the two are always set together.
    void Fallar(const QString& motivo) {
        ok = false;
        error = motivo;
    }
};
