#include "ai/export/exportpicture.h"

#include "util/safepath.h"

#include <QtCore/QFileInfo>

QString exportPictureFolder(const QString &workbookPath)
{
    return QFileInfo(workbookPath).absolutePath() + QStringLiteral("/pic");
}

QString exportPicturePath(const QString &workbookPath, const QString &serverPath)
{
    const int slash = serverPath.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return SafePath::resolve(exportPictureFolder(workbookPath), serverPath.mid(slash + 1));
}
