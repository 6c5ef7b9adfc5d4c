#pragma once

// What the areas' demo seeds and live producers draw with: a deterministic
// mix of two numbers (the same seed gives the same picture and figures on
// every run) and the JPEG of a drawn picture.

#include <QtCore/QByteArray>

class QImage;

unsigned simSeedMix(unsigned a, unsigned b);
// Quality 85.
QByteArray simJpeg(const QImage &image);
