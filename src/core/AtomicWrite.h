#pragma once

#include "core/ResultadoOperacion.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// The one way the product writes a file: the content goes to a temporary file beside the
// target, which is then renamed over it, so a crash, a full disk or a killed process leaves
// the old file or the new one, never half of one. Every step that can fail (write, flush, sync
// to disk, rename) is checked; after any failure the old file is left whole and the result
// says why. Never shows anything: the caller decides what the user is told.
//
// A target that is a symbolic link to a regular file is written through the link: the file it
// leads to is replaced in its own folder and the link stays. A target that is a folder, a FIFO,
// a device or a link to anything but a regular file is refused.
//
// The new file gets `permissions` when given; otherwise it keeps those of the file it replaces
// (a private agenda stays private), or the usual ones for a new file. A file that holds another
// file's data (a backup, an export, a restored agenda) gives that file's permissions as `ceiling`:
// the new file gets none that the ceiling lacks, so private data never becomes readable to others
// by being copied.
ResultadoOperacion writeFileAtomically(const QString& path, const QByteArray& content,
                                std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                                std::optional<QFileDevice::Permissions> ceiling = std::nullopt);

// The owner, group and other permission bits of the file `path` leads to, as the system keeps
// them; nothing when there is no such file.
std::optional<QFileDevice::Permissions> PermisosDe(const QString& path);

// Copies a data file through the same temporary-and-rename path; the copy gets the permissions
// of the source (a backup of a private agenda is private). A source that is not a regular file,
// or is larger than any agenda, is refused. Not for putting a backup back as the agenda: the
// agenda must keep its own permissions (RestaurarAgenda).
ResultadoOperacion copyFileAtomically(const QString& from, const QString& to);

// Test seam: the writes that follow fail at `step` with the system error `errnoValue`, as a
// full disk (ENOSPC at the flush) or a read-only file system would make them fail, until the
// seam is set back to None.
enum class WriteStep { None, Open, Write, Flush, Sync, Rename };
void injectWriteFault(WriteStep step, int errnoValue);
