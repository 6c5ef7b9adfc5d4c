#pragma once

// A picture scaled into a window's raster backing store by whole rows, for
// the video windows' plain view.

class QImage;
class QPainter;
class QRect;

namespace rasterscale {

// Draws picture (RGB32) scaled to the whole pixels of target, picking the
// nearest pixel as the painter's own scaled draw does, straight into the
// raster image the painter paints on; false when the painter paints
// anything else (another engine, a transformed, clipped or translucent
// painter, another format), and then nothing is drawn.
//
// The painter's scaled draw looks up every pixel it writes in the picture
// and stores it alone, each line of the backing store read in before it is
// written; here each row of the picture is stretched once into a row that
// stays in the cache, and the window's rows are whole-row copies of it (540
// copies of 360 stretched rows when a 640x360 picture fills 960x540).
bool drawScaled(QPainter &painter, const QImage &picture, const QRect &target);

} // namespace rasterscale
