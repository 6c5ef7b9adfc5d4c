#pragma once

// Reads downloaded pictures back from their local files (or Qt resources),
// keeping the most recent in memory: the live views show each comparison's
// pictures in three places, and the same faces come again and again.

#include <QtCore/QString>

class QImage;
class QPixmap;

class FileDataCacheHelper
{
public:
    // False when the file is missing or holds no picture.
    static bool tryLoadPixmapData(const QString &path, QPixmap &pixmap);
    static bool tryLoadImageData(const QString &path, QImage &image);
    // Drops what is kept (tests, a cleared cache folder).
    static void clear();
};
