#pragma once

// The pictures one panel shows, read through FileDataCacheHelper and kept
// by local path while the panel lists their entries. The panel asks for a
// picture once its download has ended (findData) and reads it back at each
// redraw (findImageData); what it no longer lists it lets go (retainOnly),
// so the group never holds more than the entries on show.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QImage>

class QStringList;

class FileDataCacheGroup
{
public:
    // Reads the file (or resource) into the group; false, keeping nothing,
    // when it holds no picture.
    bool findData(const QString &localPath);
    // A picture findData took; false when the group does not hold it.
    bool findImageData(const QString &localPath, QImage &image) const;
    bool contains(const QString &localPath) const { return m_images.contains(localPath); }
    // Drops every picture whose path is not among these.
    void retainOnly(const QStringList &localPaths);
    void clear() { m_images.clear(); }
    int count() const { return m_images.size(); }

private:
    QHash<QString, QImage> m_images;
};
