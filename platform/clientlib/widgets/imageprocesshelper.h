#pragma once

// Picture treatments of the live views.

#include <QtGui/QImage>

class ImageProcessHelper
{
public:
    // The whole picture pixelated in square cells of cell pixels, each the
    // mean colour of its pixels; a cell below 2 (or a null picture) leaves
    // it as it is. False when nothing was changed.
    static bool tryFullImageMosaic(QImage &image, int cell);
};
