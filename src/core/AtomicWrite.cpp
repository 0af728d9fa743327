#include "core/AtomicWrite.h"

#include <QFile>
#include <QSaveFile>

WriteResult writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // Without this QSaveFile falls back to writing in place in a folder where it cannot
    // create a temporary file; we would rather fail than risk a half-written file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    if (file.write(content) != content.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return {false, why};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {};
}

WriteResult copyFileAtomically(const QString& from, const QString& to) {
    QFile origen(from);
    if (!origen.open(QIODevice::ReadOnly)) return {false, origen.errorString()};
    const QByteArray content = origen.readAll();
    if (origen.error() != QFileDevice::NoError) return {false, origen.errorString()};
    return writeFileAtomically(to, content);
}
