#pragma once

// What the areas' demo seeds and live producers draw with: a deterministic
// mix of two numbers (the same seed gives the same picture and figures on
// every run), the JPEG of a drawn picture, and text burnt into a picture as
// a camera burns its own.

#include <QtCore/QByteArray>

class QImage;
class QPoint;
class QString;

unsigned simSeedMix(unsigned a, unsigned b);
// Quality 85.
QByteArray simJpeg(const QImage &image);

// Burns text into image from at (its top left), white on a dark band, in a
// 5 x 7 dot font of its own (the simulator has no font database): digits,
// letters (lower case drawn as capitals), space and : - . / # ( ) and the
// degree sign; other characters stand as blanks. Each dot is scale pixels
// square. The band's width, or 0 for no text.
int simBurnText(QImage &image, const QPoint &at, const QString &text, int scale);
