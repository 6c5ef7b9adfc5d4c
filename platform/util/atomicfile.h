#pragma once

#include <QtCore/QFileDevice>
#include <QtCore/QString>

class QByteArray;

// Replaces a file whole: the bytes go to a temporary file beside it, which is
// renamed over the old one only when everything was written, so a crash or a
// full disk leaves the previous file as it was.
namespace AtomicFile {

// permissions: those of the new file; empty keeps QSaveFile's default.
// False with the reason in *error when nothing was replaced.
bool write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {},
           QString *error = nullptr);

} // namespace AtomicFile
