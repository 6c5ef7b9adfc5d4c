#include "clientlib/video/fisheyedewarp.h"

#include <QtCore/QtMath>

#include <cmath>

namespace {

struct Vec
{
    double x, y, z;
};

Vec normalised(const Vec &v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? Vec{v.x / n, v.y / n, v.z / n} : v;
}

Vec cross(const Vec &a, const Vec &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The output is made in tiles of this many pixels.
constexpr int kTileWidth = 32;
constexpr int kTileHeight = 16;
// Entries read ahead of the one being made; the table has as many spare
// (black) entries at its end.
constexpr int kPrefetchAhead = 24;

// The panoramas leave out the last few degrees round the lens axis, which
// a panorama would stretch across its whole width.
constexpr double kPanoramaInner = 10.0;
// The wall mount's half panorama: 45 degrees above and below the lens axis.
constexpr double kWallPitch = 45.0;
// The virtual PTZ views: 70 degrees across, 4:3, looking 55 degrees off the
// lens axis (ceiling and desk) or 35 degrees aside and 20 up or down (wall).
constexpr double kViewFov = 70.0;
constexpr double kViewTilt = 55.0;
constexpr double kWallViewYaw = 35.0;
constexpr double kWallViewPitch = 20.0;

double rad(double degrees)
{
    return qDegreesToRadians(degrees);
}

// Direction on the lens's side from the angle off its axis and the
// direction round it, in the picture's axes (x right, y down, z out of the lens).
Vec fromAngles(double theta, double phi)
{
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

} // namespace

bool FishEyeDewarp::offers(int mount, int display)
{
    switch (display) {
    case Original:
    case Panorama180:
    case FourPtz: return mount >= Ceiling && mount <= Desk;
    case Panorama360: return mount == Ceiling || mount == Desk;
    default: return false;
    }
}

double FishEyeDewarp::aspect(int display)
{
    switch (display) {
    case Panorama360: return 4.0;
    case Panorama180: return 2.0; // a wall's half panorama; ceiling and desk stack two of 4:1
    case FourPtz: return 4.0 / 3.0;
    default: return 0.0;
    }
}

QSize FishEyeDewarp::fitted(int display, const QSize &bounds)
{
    const double a = aspect(display);
    if (a <= 0 || bounds.isEmpty())
        return bounds;
    QSize size(bounds.width(), int(bounds.width() / a));
    if (size.height() > bounds.height())
        size = QSize(int(bounds.height() * a), bounds.height());
    // Even sizes: the four views and the two strips split them in halves.
    return QSize(qMax(2, size.width() & ~1), qMax(2, size.height() & ~1));
}

bool FishEyeDewarp::sourcePoint(int x, int y, double *sx, double *sy) const
{
    const int w = m_output.width(), h = m_output.height();
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    const double inner = rad(kPanoramaInner), horizon = M_PI / 2;
    const bool desk = m_mount == Desk;
    Vec d{0, 0, 1};
    switch (m_display) {
    case Panorama360: {
        // Ceiling: the horizon at the top; desk: at the bottom, and seen from
        // below, so round the other way.
        const double theta = desk ? inner + (horizon - inner) * v : horizon - (horizon - inner) * v;
        d = fromAngles(theta, desk ? -2 * M_PI * u : 2 * M_PI * u);
        break;
    }
    case Panorama180:
        if (m_mount == Wall) {
            const double yaw = M_PI * u - M_PI / 2;
            const double pitch = rad(kWallPitch) * (1 - 2 * v);
            d = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
        } else {
            // Two strips: the first half turn above, the second below.
            const int strip = v < 0.5 ? 0 : 1;
            const double sv = (v - 0.5 * strip) * 2;
            const double phi = M_PI * u + M_PI * strip;
            const double theta = desk ? inner + (horizon - inner) * sv : horizon - (horizon - inner) * sv;
            d = fromAngles(theta, desk ? -phi : phi);
        }
        break;
    case FourPtz: {
        const int column = x < w / 2 ? 0 : 1, row = y < h / 2 ? 0 : 1;
        const double vw = w / 2.0, vh = h / 2.0;
        const double lx = (x - column * vw + 0.5) / vw, ly = (y - row * vh + 0.5) / vh;
        Vec forward, up;
        if (m_mount == Wall) {
            const double yaw = rad(column ? kWallViewYaw : -kWallViewYaw);
            const double pitch = rad(row ? -kWallViewPitch : kWallViewPitch);
            forward = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
            up = {0, -1, 0};
        } else {
            // A quarter turn apart, clockwise from the picture's right.
            const int view = row * 2 + column;
            const double phi = (desk ? -1 : 1) * view * M_PI / 2;
            forward = fromAngles(rad(kViewTilt), phi);
            // Up in the room: away from the floor a ceiling lens looks at.
            up = desk ? Vec{0, 0, 1} : Vec{0, 0, -1};
        }
        const Vec right = normalised(cross(forward, up));
        const Vec top = cross(right, forward);
        const double half = std::tan(rad(kViewFov) / 2);
        const double a = (2 * lx - 1) * half, b = (1 - 2 * ly) * half * vh / vw;
        d = normalised({forward.x + a * right.x + b * top.x, forward.y + a * right.y + b * top.y,
                        forward.z + a * right.z + b * top.z});
        break;
    }
    default: return false;
    }
    const double theta = std::acos(qBound(-1.0, d.z, 1.0));
    if (theta > horizon + 1e-9)
        return false;
    const double radius = qMin(m_source.width(), m_source.height()) / 2.0 - 1;
    const double r = radius * theta / horizon;
    const double psi = std::atan2(d.y, d.x);
    *sx = (m_source.width() - 1) / 2.0 + r * std::cos(psi);
    *sy = (m_source.height() - 1) / 2.0 + r * std::sin(psi);
    return true;
}

bool FishEyeDewarp::configure(const QSize &source, const QSize &output, int mount, int display)
{
    if (source == m_source && output == m_output && mount == m_mount && display == m_display && !m_table.empty())
        return true;
    m_table.clear();
    if (display == Original || !offers(mount, display) || source.width() < 2 || source.height() < 2
        || output.isEmpty())
        return false;
    m_source = source;
    m_output = output;
    m_mount = mount;
    m_display = display;
    m_table.assign(size_t(output.width()) * size_t(output.height()) + kPrefetchAhead, Entry{-1, -1, 0, 0});
    // In tiles, as apply() walks: a tile of the output lies on a small patch
    // of the source, which stays in the cache while the tile is made (a row
    // of a panorama runs round the whole circle: row by row every pixel
    // read was a new cache line).
    Entry *entry = m_table.data();
    for (int ty = 0; ty < output.height(); ty += kTileHeight)
    for (int tx = 0; tx < output.width(); tx += kTileWidth)
    for (int y = ty; y < qMin(ty + kTileHeight, output.height()); ++y) {
        for (int x = tx; x < qMin(tx + kTileWidth, output.width()); ++x, ++entry) {
            double sx = 0, sy = 0;
            if (!sourcePoint(x, y, &sx, &sy) || sx < 0 || sy < 0 || sx > source.width() - 1
                || sy > source.height() - 1) {
                *entry = Entry{-1, -1, 0, 0};
                continue;
            }
            // Where neighbouring output pixels lie a pixel or more apart in
            // the source (most of a panorama), blending four pixels shows
            // nothing more than the nearest one: that one is taken.
            double rx = 0, ry = 0, dx = 0, dy = 0;
            if (sourcePoint(x + 1, y, &rx, &ry) && sourcePoint(x, y + 1, &dx, &dy)
                && std::hypot(rx - sx, ry - sy) >= 1.0 && std::hypot(dx - sx, dy - sy) >= 1.0) {
                entry->x = qint16(qBound(0, qRound(sx), source.width() - 2));
                entry->y = qint16(qBound(0, qRound(sy), source.height() - 2));
                entry->fx = entry->fy = 0;
                continue;
            }
            const int x0 = qMin(int(sx), source.width() - 2);
            const int y0 = qMin(int(sy), source.height() - 2);
            entry->x = qint16(x0);
            entry->y = qint16(y0);
            entry->fx = quint8(qBound(0, int((sx - x0) * 256), 255));
            entry->fy = quint8(qBound(0, int((sy - y0) * 256), 255));
        }
    }
    return true;
}

void FishEyeDewarp::apply(const uchar *source, int sourceStride, uchar *target, int targetStride) const
{
    const Entry *entry = m_table.data();
    for (int ty = 0; ty < m_output.height(); ty += kTileHeight)
    for (int tx = 0; tx < m_output.width(); tx += kTileWidth)
    for (int y = ty; y < qMin(ty + kTileHeight, m_output.height()); ++y) {
        quint32 *out = reinterpret_cast<quint32 *>(target + y * targetStride);
        for (int x = tx; x < qMin(tx + kTileWidth, m_output.width()); ++x, ++entry) {
            // The source lines a few pixels on: fetched while these are made
            // (the patch of a tile lies on scattered lines).
            const Entry &ahead = entry[kPrefetchAhead];
            if (ahead.x >= 0) {
                const uchar *line = source + ahead.y * sourceStride + ahead.x * 4;
                __builtin_prefetch(line);
                __builtin_prefetch(line + sourceStride);
            }
            if (entry->x < 0) {
                out[x] = 0xff000000u;
                continue;
            }
            const quint32 *row0 = reinterpret_cast<const quint32 *>(source + entry->y * sourceStride) + entry->x;
            const quint32 fx = entry->fx, fy = entry->fy;
            if ((fx | fy) == 0) {
                out[x] = row0[0] | 0xff000000u;
                continue;
            }
            const quint32 *row1 = reinterpret_cast<const quint32 *>(reinterpret_cast<const uchar *>(row0) + sourceStride);
            // Weights of 256 in all: each channel times its weight stays
            // within 16 bits, so red and blue (and green) add up side by side.
            const quint32 w00 = ((256 - fx) * (256 - fy)) >> 8;
            const quint32 w01 = (fx * (256 - fy)) >> 8;
            const quint32 w10 = ((256 - fx) * fy) >> 8;
            const quint32 w11 = 256 - w00 - w01 - w10;
            const quint32 rb = ((row0[0] & 0xff00ffu) * w00 + (row0[1] & 0xff00ffu) * w01
                                + (row1[0] & 0xff00ffu) * w10 + (row1[1] & 0xff00ffu) * w11)
                    >> 8;
            const quint32 g = (((row0[0] >> 8) & 0xffu) * w00 + ((row0[1] >> 8) & 0xffu) * w01
                               + ((row1[0] >> 8) & 0xffu) * w10 + ((row1[1] >> 8) & 0xffu) * w11)
                    >> 8;
            out[x] = 0xff000000u | (rb & 0xff00ffu) | (g << 8);
        }
    }
}

QImage FishEyeDewarp::dewarp(const QImage &source)
{
    QImage input = source.convertToFormat(QImage::Format_RGB32);
    if (isConfigured() && input.size() != m_source)
        input = input.scaled(m_source, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!isConfigured())
        return input;
    QImage out(m_output, QImage::Format_RGB32);
    apply(input.constBits(), input.bytesPerLine(), out.bits(), out.bytesPerLine());
    return out;
}
