#pragma once

#include <QByteArray>
#include <QString>

// The one way the product writes a file: the content goes to a temporary file beside the
// target, which is then renamed over it, so a crash, a full disk or a killed process leaves
// the old file or the new one, never half of one. Never shows anything: the caller decides
// what the user is told.
struct WriteResult {
    bool ok = true;
    QString error; // human-readable reason when !ok
    explicit operator bool() const { return ok; }
};

WriteResult writeFileAtomically(const QString& path, const QByteArray& content);

// Copies a file through the same temporary-and-rename path.
WriteResult copyFileAtomically(const QString& from, const QString& to);
