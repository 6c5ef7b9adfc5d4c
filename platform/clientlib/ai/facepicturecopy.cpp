#include "clientlib/ai/facepicturecopy.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "message/filemessages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace facepicture {

bool uploadNameRequest(const QString &source, TelvarFileUploadNameRequestMessage &request)
{
    QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
        return false;
    request.set_folder("faces");
    request.set_suffix(suffix.toStdString());
    return true;
}

QString copyUnderName(const QString &source, const QString &remote)
{
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(remote);
    if (local.isEmpty() || !QDir().mkpath(QFileInfo(local).absolutePath()))
        return QString();
    QFile::remove(local);
    if (!QFile::copy(source, local))
        return QString();
    QFile::setPermissions(local, QFile::ReadOwner | QFile::WriteOwner);
    return local;
}

} // namespace facepicture
