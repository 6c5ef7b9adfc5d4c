#pragma once

// Straightens the circular picture of a fish-eye camera for the operation
// panel's mount and display modes. The lens is taken as equidistant with a
// half sphere (180 degrees) across the circle, the circle as the largest one
// centred in the picture; these are what the platform's fish-eye cameras
// send. The work is a remap table computed once per source size, output
// size and modes: each output pixel names the source pixel it lies on and
// its fractions (bilinear, 8-bit weights; the nearest pixel where the output
// is coarser than the source), so a frame costs one table pass on the CPU,
// made in tiles that keep their part of the source in the cache. No GPU
// path: the table pass is cheap beside decoding.
//
// Display modes by mount:
// - ceiling (lens looking down) and desk (looking up): the panorama all
//   round (360), the same as two half panoramas stacked (180), and four
//   virtual PTZ views a quarter turn apart (2 x 2);
// - wall (looking ahead): the half panorama of what lies in front (180), a
//   cylinder, and four virtual PTZ views; no 360.
// Original shows the picture as it comes.

#include <QtCore/QSize>
#include <QtGui/QImage>

#include <vector>

class FishEyeDewarp
{
public:
    enum Mount { Ceiling = 0, Wall = 1, Desk = 2 };
    enum Display { Original = 0, Panorama180 = 1, Panorama360 = 2, FourPtz = 3 };

    static bool offers(int mount, int display);
    // Width over height of a display mode's picture (0 for Original: the source's).
    static double aspect(int display);
    // The largest size of the display's aspect that fits into bounds.
    static QSize fitted(int display, const QSize &bounds);

    // Builds the table; nothing when nothing changed. False for a mode the
    // mount does not offer, Original, or an empty size.
    bool configure(const QSize &source, const QSize &output, int mount, int display);
    bool isConfigured() const { return !m_table.empty(); }
    QSize sourceSize() const { return m_source; }
    QSize outputSize() const { return m_output; }

    // RGB32 pixels; the source of the configured size.
    void apply(const uchar *source, int sourceStride, uchar *target, int targetStride) const;
    // Convenience for tests and stills: a source of another size is scaled first.
    QImage dewarp(const QImage &source);

    // Where in the source (pixel coordinates, possibly outside the circle)
    // an output pixel's centre comes from; false outside the lens's view.
    bool sourcePoint(int x, int y, double *sx, double *sy) const;

private:
    struct Entry
    {
        qint16 x, y;   // the top-left source pixel; x -1: black
        quint8 fx, fy; // fractions towards the right and lower pixels, of 256
    };
    QSize m_source;
    QSize m_output;
    int m_mount = -1;
    int m_display = -1;
    std::vector<Entry> m_table;
};
