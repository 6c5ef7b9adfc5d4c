#pragma once

#include <QtCore/QString>

// Where an export keeps a downloaded picture: the sub-folder "pic/" beside
// the workbook, then the server path from its first "/" on (what comes
// before it dropped). Empty for a path without "/" or one that would lead
// out of "pic/" (SafePath): such a picture is a failed download.
QString exportPicturePath(const QString &workbookPath, const QString &serverPath);
// The "pic/" folder beside the workbook.
QString exportPictureFolder(const QString &workbookPath);
