#pragma once

// The file service's store (<data>/files): names are "<folder>/<file>" with
// plain components only, and every open starts from the store's root and
// walks down one component at a time without following links, so neither a
// "../" nor a link placed inside the store leads out of it.
//
// Who may open which file is the areas' say: an area whose records name
// stored files registers a rule for its folder (SimHandlerRegistry::
// addFileRule, sim/simfilerules.h). A download needs a record that names
// the file and that the session sees; an upload needs a name the session
// was handed for it (TelvarFileUploadNameRequestMessage). Folders no area claims are for roles
// with every right only.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace simfiles {

// The components of a stored file's name, or false for a name that is empty,
// absolute, has empty, "." or ".." components, backslashes or control characters.
bool split(const QString &name, QStringList *parts);

// A descriptor of the directory that holds the file parts names (its last
// component), opened from root; -1 when a component is missing, not a
// directory or a link. create makes missing directories (mode 0700).
int openParent(const QString &root, const QStringList &parts, bool create);

// The stored file for reading: -1 unless it is a regular file with one name
// (no link, no hard link).
int openForReading(const QString &root, const QString &name, qint64 *size);

// The whole content of a stored file (as openForReading finds it) of at
// most max bytes; false for anything else.
bool readAll(const QString &root, const QString &name, qint64 max, QByteArray *content);

// An upload: a new temporary file beside the target (mode 0600), refused when
// the target is a directory or anything but a regular file or nothing.
struct Upload
{
    int dirFd = -1;
    int fd = -1;
    QByteArray tempName;
    QByteArray finalName;
};
bool beginUpload(const QString &root, const QString &name, Upload *upload, QString *why);
// Renames the temporary file over the target (keep) or removes it; closes both.
bool endUpload(Upload *upload, bool keep);

// Removes temporary files an interrupted upload left behind (a crash).
void removeLeftovers(const QString &root);

} // namespace simfiles
