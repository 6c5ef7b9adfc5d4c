#pragma once

// What the map's buttons and camera items paint alike: icons and their
// turned copies, the view points' balls, sectors, labels and the places
// that take a click. Kept pictures are shared by every item of the
// process (inline functions: one cache each), so a full map draws copies.

#include "map/kit/canvas/gismapitems.h"

#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtGui/QStaticText>

#include <cmath>
#include <cstring>

namespace gismappaint {

inline const QString kMapImages = QStringLiteral(":/images/home/charts/map/");

// The icons are drawn often and change rarely.
inline const QImage &imageOf(const QString &path)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        // Premultiplied, as the painter blends it: converted once, not per draw.
        it = cache.insert(path, QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return *it;
}

inline void drawIcon(QPainter *painter, const QString &path)
{
    const QImage &image = imageOf(path);
    if (!image.isNull())
        painter->drawImage(QRectF(-24, -24, 48, 48), image, QRectF(0, 0, 48, 48));
}

// The ball of a button, drawn once per state: a camera's two points are
// thousands on a full map.
inline void paintBall(QPainter *painter, bool sunken)
{
    QRadialGradient gradient(-3, -3, 10);
    if (sunken) {
        gradient.setCenter(3, 3);
        gradient.setFocalPoint(3, 3);
        QColor light = QColor(Qt::yellow).lighter(120), dark = QColor(Qt::darkYellow).lighter(120);
        light.setAlpha(100);
        dark.setAlpha(100);
        gradient.setColorAt(1, light);
        gradient.setColorAt(0, dark);
    } else {
        QColor light(Qt::yellow), dark(Qt::darkYellow);
        light.setAlpha(100);
        dark.setAlpha(100);
        gradient.setColorAt(0, light);
        gradient.setColorAt(1, dark);
    }
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setBrush(gradient);
    painter->setPen(QPen(Qt::black, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawEllipse(-5, -5, 10, 10);
}

// The ball at twice its size, so that it stays sharp when zoomed in.
inline const QImage &ballImage(bool sunken)
{
    static const auto draw = [](bool down) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(2, 2);
        painter.translate(6, 6);
        paintBall(&painter, down);
        return image;
    };
    static const QImage up = draw(false), down = draw(true);
    return sunken ? down : up;
}

// A view point's ball drawn from a copy scaled for the device once (by
// 1/64 steps of scale), at the device pixel of its point: a smooth scaling
// of the ball for each of a map's thousands of points costs more than the
// rest of the point. The painter draws in device pixels (its transform is
// none: thousands of transform changes cost more than the copies), t is the
// scene's. The ready ball for t and the device pixel of its corner; false
// when t turns or stretches.
inline bool keptBall(const QTransform &t, const QPointF &point, QImage &ball, QPoint &corner)
{
    static QCache<int, QImage> kept(4 * 1024 * 1024);
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || std::abs(t.m11() - t.m22()) > 1e-6 * t.m11()
        || t.m11() > 8)
        return false;
    const int key = std::max(1, int(std::lround(t.m11() * 64)));
    QImage *copy = kept.object(key);
    if (!copy) {
        const double scale = key / 64.0;
        const int side = int(std::ceil(12 * scale)) + 2;
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(side / 2.0, side / 2.0);
        p.scale(scale, scale);
        p.drawImage(QRectF(-6, -6, 12, 12), ballImage(false));
        p.end();
        copy = new QImage(std::move(picture));
        kept.insert(key, copy, side * side * 4);
    }
    const QPointF at = t.map(point);
    ball = *copy;
    corner = QPoint(int(std::lround(at.x() - copy->width() / 2.0)), int(std::lround(at.y() - copy->height() / 2.0)));
    return true;
}

inline bool drawKeptBall(QPainter *painter, const QTransform &t, const QPointF &point)
{
    QImage ball;
    QPoint corner;
    if (!keptBall(t, point, ball, corner))
        return false;
    painter->drawImage(corner, ball);
    return true;
}

// An icon turned and scaled as the painter would draw it, kept by icon,
// whole degree and scale in 1/64 steps: thousands of cameras on a map look
// in a few directions at one zoom, and a plain copy of a ready picture costs
// a fraction of a turned, smoothed draw.
struct TurnedKey
{
    QString path;
    int degrees;
    int scale;
    bool operator==(const TurnedKey &o) const { return degrees == o.degrees && scale == o.scale && path == o.path; }
};

inline uint qHash(const TurnedKey &key, uint seed = 0)
{
    return ::qHash(key.path, seed) ^ uint(key.degrees * 4099 + key.scale);
}

// The icon at t's origin as a ready copy and the device pixel of its
// corner; false where t is more than a turn and an even scale.
inline bool keptTurnedIcon(const QTransform &t, const QString &path, QImage &icon, QPoint &corner)
{
    static QCache<TurnedKey, QImage> turned(16 * 1024 * 1024);
    if (t.type() > QTransform::TxRotate)
        return false;
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    if (sx <= 0 || std::abs(sx - sy) > 1e-6 * sx || sx > 8)
        return false;
    const TurnedKey key{path, int(std::lround(std::atan2(t.m12(), t.m11()) * 180.0 / M_PI) + 360) % 360,
                        std::max(1, int(std::lround(sx * 64)))};
    QImage *copy = turned.object(key);
    if (!copy) {
        const QImage &image = imageOf(path);
        if (image.isNull())
            return false;
        const double scale = key.scale / 64.0;
        // The turned icon's bounds.
        const double turn = key.degrees * M_PI / 180.0;
        const int side = int(std::ceil(48 * scale * (std::abs(std::cos(turn)) + std::abs(std::sin(turn))))) + 2;
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.translate(side / 2.0, side / 2.0);
        p.rotate(key.degrees);
        p.scale(scale, scale);
        p.drawImage(QRectF(-24, -24, 48, 48), image, QRectF(0, 0, 48, 48));
        p.end();
        copy = new QImage(std::move(picture));
        turned.insert(key, copy, side * side * 4);
    }
    const QPointF at = t.map(QPointF(0, 0));
    icon = *copy;
    corner = QPoint(int(std::lround(at.x() - copy->width() / 2.0)), int(std::lround(at.y() - copy->height() / 2.0)));
    return true;
}

// Draws the icon at t's origin from a ready copy, the painter drawing in
// device pixels.
inline bool drawTurnedIcon(QPainter *painter, const QTransform &t, const QString &path)
{
    QImage icon;
    QPoint corner;
    if (!keptTurnedIcon(t, path, icon, corner))
        return false;
    painter->drawImage(corner, icon);
    return true;
}

inline void drawSector(QPainter *painter, const QPointF &o, const QLineF &line1, const QLineF &line2, const QColor &color)
{
    const double r = line1.length();
    const double span = line1.angleTo(line2);
    painter->setBrush(QBrush(color, Qt::Dense7Pattern));
    painter->setPen(color);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->drawPie(QRectF(o.x() - r, o.y() - r, int(2 * r), int(2 * r)), int(16 * line1.angle()), int(16 * span));
}

// A sector as the painter would draw it, kept by radius in device pixels,
// start and span in sixteenths of a degree and colour: the patterned,
// smoothed pie costs tens of times a copy of its picture, and the cameras
// of a map share a few forms at one zoom.
struct SectorKey
{
    int radius;
    int start;
    int span;
    QRgb colour;
    bool operator==(const SectorKey &o) const
    {
        return radius == o.radius && start == o.start && span == o.span && colour == o.colour;
    }
};

inline uint qHash(const SectorKey &key, uint seed = 0)
{
    return ::qHash(qMakePair(qMakePair(key.radius, key.start), qMakePair(key.span, key.colour)), seed);
}

// The sector around o as a ready copy and the device pixel of its corner,
// t the scene's transform; false where t is more than an even scale, or the
// sector is too large to keep.
inline bool keptSector(const QTransform &t, const QPointF &o, const QLineF &line1, const QLineF &line2,
                const QColor &color, QImage &sector, QPoint &corner)
{
    // The picture covers the pie's own bounds, not its whole circle: a
    // camera's sector is a small part of that.
    struct Kept
    {
        QImage picture;
        QPoint offset; // of the picture's corner from the sector's centre
    };
    static QCache<SectorKey, Kept> kept(32 * 1024 * 1024);
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || std::abs(t.m11() - t.m22()) > 1e-6 * t.m11())
        return false;
    const double scale = t.m11();
    const int radius = int(std::lround(line1.length() * scale));
    if (radius > 256)
        return false;
    const SectorKey key{radius, int(16 * line1.angle()), int(16 * line1.angleTo(line2)), color.rgba()};
    Kept *copy = kept.object(key);
    if (!copy) {
        const double r = radius / scale;
        QPainterPath pie;
        pie.moveTo(0, 0);
        pie.arcTo(QRectF(-r, -r, 2 * r, 2 * r), key.start / 16.0, key.span / 16.0);
        pie.closeSubpath();
        const QRect bounds = QTransform::fromScale(scale, scale).mapRect(pie.boundingRect()).toAlignedRect().adjusted(-3, -3, 3, 3);
        QImage picture(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Drawn as the scene would be: its pen scales with the view.
        p.translate(-bounds.topLeft());
        p.scale(scale, scale);
        QLineF first(QPointF(0, 0), QPointF(r, 0));
        first.setAngle(key.start / 16.0);
        QLineF second = first;
        second.setAngle((key.start + key.span) / 16.0);
        drawSector(&p, QPointF(0, 0), first, second, color);
        p.end();
        copy = new Kept{std::move(picture), bounds.topLeft()};
        kept.insert(key, copy, bounds.width() * bounds.height() * 4);
    }
    const QPointF at = t.map(o);
    sector = copy->picture;
    corner = QPoint(int(std::lround(at.x())), int(std::lround(at.y()))) + copy->offset;
    return true;
}

// Draws the sector around o from a ready copy, the painter drawing in
// device pixels.
inline bool drawKeptSector(QPainter *painter, const QTransform &t, const QPointF &o, const QLineF &line1,
                    const QLineF &line2, const QColor &color)
{
    QImage sector;
    QPoint corner;
    if (!keptSector(t, o, line1, line2, color, sector, corner))
        return false;
    painter->drawImage(corner, sector);
    return true;
}

inline constexpr double kLabelMargin = 4;
// Where a camera's parts take a click, around their points: a view point's
// ball is small, the place that takes it is not.
inline const QRectF kIconHit(-24, -24, 48, 48);
inline const QRectF kPointHit(-25, -30, 50, 60);
// How far a turned icon reaches from its centre, and a ball from its point.
inline constexpr double kIconReach = 34;
inline constexpr double kBallReach = 7;

inline const QColor &sectorBlue()
{
    static const QColor blue(QStringLiteral("blue"));
    return blue;
}

inline const QColor &sectorRed()
{
    static const QColor red(QStringLiteral("red"));
    return red;
}

// The names' font and its bounds: a name's width is bounded by its length
// until it is laid out, which only a drawn name is.
struct LabelFont
{
    QFont font = QGuiApplication::font();
    double height = 0;
    double widest = 0;
    LabelFont()
    {
        const QFontMetricsF metrics(font);
        height = metrics.height();
        widest = std::max(metrics.maxWidth(), metrics.averageCharWidth() * 2);
    }
};

inline const LabelFont &labelFont()
{
    static const LabelFont font;
    return font;
}

// Names laid out once, shared by the cameras that show them and kept when a
// map is left: going back to it lays out none again.
inline const QStaticText &laidOutIn(QCache<QString, QStaticText> &kept, const QString &name)
{
    if (QStaticText *text = kept.object(name))
        return *text;
    auto *text = new QStaticText(name);
    text->setTextFormat(Qt::PlainText);
    text->setPerformanceHint(QStaticText::AggressiveCaching);
    text->prepare(QTransform(), labelFont().font);
    kept.insert(name, text);
    return *text;
}

inline const QStaticText &laidOutName(const QString &name)
{
    static QCache<QString, QStaticText> kept(20000);
    return laidOutIn(kept, name);
}

// The names a thread drawing a band of the cameras laid out itself: a
// layout holds its font's glyphs as the thread that made it has them. The
// thread lives as long as the program and draws the same band each time,
// so it keeps the names of that band.
inline const QStaticText &laidOutNameOfBand(const QString &name)
{
    static thread_local QCache<QString, QStaticText> *kept = nullptr;
    if (!kept)
        kept = new QCache<QString, QStaticText>(20000);
    return laidOutIn(*kept, name);
}

inline bool sameLinear(const QTransform &a, const QTransform &b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

inline QPointF onCircle(const QPointF &centre, const QPointF &moved, const QPointF &other)
{
    const double radius = QLineF(centre, moved).length();
    QLineF ray(centre, other);
    if (ray.length() <= 1e-12)
        return centre + QPointF(radius, 0);
    ray.setLength(radius);
    return ray.p2();
}

} // namespace gismappaint
