#include "clientlib/ailive/filedatacachegroup.h"

#include "clientlib/ailive/filedatacachehelper.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

bool FileDataCacheGroup::findData(const QString &localPath)
{
    QImage image;
    if (!FileDataCacheHelper::tryLoadImageData(localPath, image) || image.isNull())
        return false;
    m_images.insert(localPath, image);
    return true;
}

bool FileDataCacheGroup::findImageData(const QString &localPath, QImage &image) const
{
    const auto it = m_images.constFind(localPath);
    if (it == m_images.constEnd())
        return false;
    image = it.value();
    return true;
}

void FileDataCacheGroup::retainOnly(const QStringList &localPaths)
{
    const QSet<QString> keep(localPaths.begin(), localPaths.end());
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (keep.contains(it.key()))
            ++it;
        else
            it = m_images.erase(it);
    }
}
