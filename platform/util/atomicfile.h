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

// The user's own files (configuration, logs, keys): directories 0700, files
// 0600; where an older version made them more open, group and others lose
// their rights (the owner's stay as they are).
namespace OwnerOnly {

// Makes the directory and its missing parents; the directory itself (not its
// parents, which may be shared such as ~/.config) becomes 0700.
bool makeDir(const QString &path);
// Makes an empty file when missing; either way the file becomes 0600.
bool makeFile(const QString &path);
// Makes the directory and its missing parents, each one it makes 0700;
// those that were there (a folder the user chose) stay as they are.
bool makeMissingDirs(const QString &path);
// A file the program writes for the user (an export: a workbook, a report,
// a picture): 0600 whatever the umask says. The open file (a QSaveFile's
// temporary, before its commit renames it into place) or a path; false
// when the mode cannot be set.
bool restrictFile(QFileDevice &file);
bool restrictFile(const QString &path);

} // namespace OwnerOnly
