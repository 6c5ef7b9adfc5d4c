#pragma once

// Where an exported thermal snapshot's picture goes: a folder tree of the
// channel, the day and the measurement area under the folder the operator
// chose. Every part comes from server text and is made a plain file name
// first, so no part can climb out of the folder or name another one.

#include <QtCore/QSet>
#include <QtCore/QString>

namespace thermalsnapexport {

// "<channel>/<date>/<area>/<channel>-<time>-<index>.jpg": date the part of
// the time before its blank, time with blanks and colons as "-", area the
// first "-" part of the thermal picture's name holding "Area", index its
// last "-" part up to the first ".". Empty parts stay empty.
QString relativePath(const QString &channelName, const QString &snapTime, const QString &thermalPicture);

// A part of a path made a plain name: separators, control characters and
// the characters file systems refuse become "_", and "." or ".." is "_".
QString plainPart(const QString &text);

// The file under folder for that relative path, never one already claimed
// in this export ("-2", "-3", ... before ".jpg" when it is), claimed; empty
// when the path would leave folder.
QString claimPath(const QString &folder, const QString &relative, QSet<QString> *claimed);

// Makes the folders of a claimed file; false when they cannot be made or
// lead, through a link, out of folder.
bool makeFolderFor(const QString &folder, const QString &file);

} // namespace thermalsnapexport
