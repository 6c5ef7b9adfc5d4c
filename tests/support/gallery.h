#pragma once

// Renders a widget into <build>/gallery/<name>.png for people to look at.

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace KelvaneTest {

// False when the widget rendered empty or flat (nothing drawn) or the file
// could not be written.
inline bool renderToGallery(QWidget *widget, const QString &name)
{
    widget->show();
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    if (image.isNull() || image.width() <= 20 || image.height() <= 20)
        return false;
    const QRgb first = image.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3) {
        for (int x = 0; x < image.width() && !drawn; x += 3)
            drawn = image.pixel(x, y) != first;
    }
    const QString dir = QStringLiteral(KELVANE_BINARY_DIR "/gallery");
    QDir().mkpath(dir);
    return drawn && image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace KelvaneTest
