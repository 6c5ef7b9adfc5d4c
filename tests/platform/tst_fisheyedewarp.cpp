// The fish-eye dewarp against pictures drawn here with a lens of its own
// (equidistant, a half sphere across the largest centred circle): lines that
// are straight in the room, or in the panorama's own geometry, come out
// straight within a pixel in every mount and display mode.

#include "clientlib/video/fisheyedewarp.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct Dir
{
    double x, y, z; // picture axes: x right, y down, z out of the lens
};

// Whether a direction seen by the lens lies on one of the scene's lines.
using Scene = std::function<bool(const Dir &)>;

// The fish-eye picture of a scene: dark lines on white, drawn pixel by pixel
// from the direction each pixel sees.
QImage renderFishEye(int size, const Scene &onLine)
{
    QImage picture(size, size, QImage::Format_RGB32);
    const double centre = (size - 1) / 2.0, radius = size / 2.0 - 1;
    for (int y = 0; y < size; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre, dy = y - centre, r = std::hypot(dx, dy);
            if (r > radius) {
                line[x] = qRgb(255, 255, 255); // no line runs on outside the lens's view
                continue;
            }
            const double theta = r / radius * M_PI / 2, psi = std::atan2(dy, dx);
            const Dir d{std::sin(theta) * std::cos(psi), std::sin(theta) * std::sin(psi), std::cos(theta)};
            line[x] = onLine(d) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return picture;
}

// Within this many degrees of a multiple of step.
bool nearMultiple(double degrees, double step, double width)
{
    const double m = std::fmod(std::fabs(degrees) + step / 2, step) - step / 2;
    return std::fabs(m) < width;
}

// Lines of the ceiling's or desk's panorama: circles round the lens axis
// (rows of the panorama) and half lines out from it (its columns).
Scene rings()
{
    return [](const Dir &d) {
        const double theta = qRadiansToDegrees(std::acos(d.z));
        return theta > 18 && theta < 86 && nearMultiple(theta, 15, 0.35);
    };
}

Scene spokes()
{
    return [](const Dir &d) {
        const double theta = qRadiansToDegrees(std::acos(d.z));
        const double phi = qRadiansToDegrees(std::atan2(d.y, d.x));
        return theta > 20 && nearMultiple(phi + 15, 30, 0.3);
    };
}

// Upright lines on a wall one unit ahead of a wall-mounted lens: columns of
// its half panorama (a cylinder) and straight in a perspective view.
Scene uprights()
{
    return [](const Dir &d) {
        if (d.z < 0.05)
            return false;
        const double x = d.x / d.z; // where the ray meets the wall
        return std::fabs(x) < 3 && nearMultiple(x * 100, 40, 0.8 * std::hypot(1, x));
    };
}

// Lines across the floor below a ceiling lens (or the ceiling above a desk
// lens), one unit away along the axis: straight in a perspective view.
Scene floorLines()
{
    return [](const Dir &d) {
        if (d.z < 0.05)
            return false;
        const double y = d.y / d.z;
        return std::fabs(y) > 0.15 && std::fabs(y) < 4 && nearMultiple(y * 100, 50, 0.9 * (1 + y * y));
    };
}

// Largest distance of a line's pixels from the straight line through them.
// A line is one connected set of dark pixels; its centre line is taken
// across the line's direction.
struct LineFit
{
    int lines = 0;
    double worst = 0;
};

LineFit straightness(const QImage &picture, int minPixels)
{
    const int w = picture.width(), h = picture.height();
    std::vector<int> label(size_t(w * h), 0);
    const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 110; };
    LineFit fit;
    int next = 0;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (label[size_t(y0 * w + x0)] || !dark(x0, y0))
                continue;
            // One line: its pixels by a flood fill.
            std::vector<QPoint> pixels, todo{QPoint(x0, y0)};
            label[size_t(y0 * w + x0)] = ++next;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                pixels.push_back(p);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h || label[size_t(y * w + x)] || !dark(x, y))
                            continue;
                        label[size_t(y * w + x)] = next;
                        todo.push_back(QPoint(x, y));
                    }
                }
            }
            if (int(pixels.size()) < minPixels)
                continue;
            // Its direction (principal axis), then the centre across it in
            // steps along it, then those centres' distance from their line.
            double mx = 0, my = 0;
            for (const QPoint &p : pixels)
                mx += p.x(), my += p.y();
            mx /= pixels.size(), my /= pixels.size();
            double sxx = 0, syy = 0, sxy = 0;
            for (const QPoint &p : pixels) {
                sxx += (p.x() - mx) * (p.x() - mx);
                syy += (p.y() - my) * (p.y() - my);
                sxy += (p.x() - mx) * (p.y() - my);
            }
            const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
            const double ux = std::cos(angle), uy = std::sin(angle);
            std::map<int, std::pair<double, int>> across; // step along -> sum across, count
            std::map<int, std::pair<double, double>> spread; // step along -> least and most across
            for (const QPoint &p : pixels) {
                const double along = (p.x() - mx) * ux + (p.y() - my) * uy;
                const double side = -(p.x() - mx) * uy + (p.y() - my) * ux;
                const int step = int(std::floor(along / 3));
                auto &slot = across[step];
                slot.first += side;
                ++slot.second;
                auto &range = spread.emplace(step, std::make_pair(side, side)).first->second;
                range.first = std::min(range.first, side);
                range.second = std::max(range.second, side);
            }
            // Lines that run together towards their vanishing point make one
            // set far thicker than a line: no single line to measure.
            bool merged = false;
            for (const auto &[step, range] : spread)
                merged = merged || range.second - range.first > 8;
            if (merged || across.size() < 6)
                continue;
            // The centres' own straight line (least squares), and the worst centre.
            double n = 0, sa = 0, ss = 0, saa = 0, sas = 0;
            std::vector<std::pair<double, double>> centres;
            for (const auto &[step, slot] : across) {
                const double a = step * 3 + 1.5, s = slot.first / slot.second;
                centres.emplace_back(a, s);
                n += 1, sa += a, ss += s, saa += a * a, sas += a * s;
            }
            const double slope = (n * sas - sa * ss) / (n * saa - sa * sa);
            const double offset = (ss - slope * sa) / n;
            // The ends, cut by the picture's edge or the lens's circle, are left out.
            for (size_t i = 2; i + 2 < centres.size(); ++i) {
                const double off = std::fabs(centres[i].second - (slope * centres[i].first + offset));
                const double bend = off / std::sqrt(1 + slope * slope);
                if (bend > 1.0 && qEnvironmentVariableIsSet("KELVANE_DEWARP_PICTURES"))
                    qDebug() << "bend" << bend << "at" << mx << my << "angle" << qRadiansToDegrees(angle) << "step" << i
                             << "of" << centres.size();
                fit.worst = std::max(fit.worst, bend);
            }
            ++fit.lines;
        }
    }
    return fit;
}

struct DewarpCase
{
    int mount;
    int display;
    const char *scene;
    int minLines;
};

Scene sceneNamed(const QString &name)
{
    if (name == QLatin1String("rings"))
        return rings();
    if (name == QLatin1String("spokes"))
        return spokes();
    if (name == QLatin1String("uprights"))
        return uprights();
    return floorLines();
}

} // namespace

Q_DECLARE_METATYPE(DewarpCase)

class tst_FishEyeDewarp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modesOfMounts_data();
    void modesOfMounts();
    void straightLinesStayStraight_data();
    void straightLinesStayStraight();
    void tableIsReusedAndOutsideIsBlack();
};

void tst_FishEyeDewarp::modesOfMounts_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("offered");
    QTest::newRow("ceiling 360") << int(FishEyeDewarp::Ceiling) << int(FishEyeDewarp::Panorama360) << true;
    QTest::newRow("desk 360") << int(FishEyeDewarp::Desk) << int(FishEyeDewarp::Panorama360) << true;
    QTest::newRow("wall 360") << int(FishEyeDewarp::Wall) << int(FishEyeDewarp::Panorama360) << false;
    QTest::newRow("wall 180") << int(FishEyeDewarp::Wall) << int(FishEyeDewarp::Panorama180) << true;
    QTest::newRow("wall 4 views") << int(FishEyeDewarp::Wall) << int(FishEyeDewarp::FourPtz) << true;
    QTest::newRow("unknown mount") << 7 << int(FishEyeDewarp::Panorama180) << false;
    QTest::newRow("unknown display") << int(FishEyeDewarp::Ceiling) << 9 << false;
}

void tst_FishEyeDewarp::modesOfMounts()
{
    QFETCH(int, mount);
    QFETCH(int, display);
    QFETCH(bool, offered);
    QCOMPARE(FishEyeDewarp::offers(mount, display), offered);
    FishEyeDewarp dewarp;
    QCOMPARE(dewarp.configure(QSize(400, 400), QSize(400, 200), mount, display), offered);
    QCOMPARE(dewarp.isConfigured(), offered);
}

void tst_FishEyeDewarp::straightLinesStayStraight_data()
{
    QTest::addColumn<DewarpCase>("c");
    using F = FishEyeDewarp;
    QTest::newRow("ceiling 360, rings") << DewarpCase{F::Ceiling, F::Panorama360, "rings", 4};
    QTest::newRow("ceiling 360, spokes") << DewarpCase{F::Ceiling, F::Panorama360, "spokes", 10};
    QTest::newRow("ceiling 180, rings") << DewarpCase{F::Ceiling, F::Panorama180, "rings", 8};
    QTest::newRow("ceiling 180, spokes") << DewarpCase{F::Ceiling, F::Panorama180, "spokes", 10};
    QTest::newRow("ceiling 4 views, floor") << DewarpCase{F::Ceiling, F::FourPtz, "floor", 4};
    QTest::newRow("desk 360, rings") << DewarpCase{F::Desk, F::Panorama360, "rings", 4};
    QTest::newRow("desk 360, spokes") << DewarpCase{F::Desk, F::Panorama360, "spokes", 10};
    QTest::newRow("desk 180, spokes") << DewarpCase{F::Desk, F::Panorama180, "spokes", 10};
    QTest::newRow("desk 4 views, ceiling") << DewarpCase{F::Desk, F::FourPtz, "floor", 4};
    QTest::newRow("wall 180, uprights") << DewarpCase{F::Wall, F::Panorama180, "uprights", 5};
    QTest::newRow("wall 4 views, uprights") << DewarpCase{F::Wall, F::FourPtz, "uprights", 6};
}

void tst_FishEyeDewarp::straightLinesStayStraight()
{
    QFETCH(DewarpCase, c);
    const QImage fishEye = renderFishEye(1024, sceneNamed(QLatin1String(c.scene)));
    FishEyeDewarp dewarp;
    const QSize out = FishEyeDewarp::fitted(c.display, QSize(1200, 800));
    QVERIFY(dewarp.configure(fishEye.size(), out, c.mount, c.display));
    QCOMPARE(dewarp.outputSize(), out);
    const QImage flat = dewarp.dewarp(fishEye);
    QCOMPARE(flat.size(), out);
    if (!qEnvironmentVariableIsEmpty("KELVANE_DEWARP_PICTURES")) {
        const QString base = qEnvironmentVariable("KELVANE_DEWARP_PICTURES") + QLatin1Char('/')
                + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        fishEye.save(base + QStringLiteral("_in.png"));
        flat.save(base + QStringLiteral("_out.png"));
    }
    // Each view of four on its own: a line never runs from one into the next.
    QVector<QRect> parts{flat.rect()};
    if (c.display == FishEyeDewarp::FourPtz) {
        parts.clear();
        for (int i = 0; i < 4; ++i)
            parts << QRect(i % 2 * out.width() / 2, i / 2 * out.height() / 2, out.width() / 2, out.height() / 2)
                             .adjusted(4, 4, -4, -4);
    } else if (c.display == FishEyeDewarp::Panorama180 && c.mount != FishEyeDewarp::Wall) {
        parts = {QRect(0, 0, out.width(), out.height() / 2), QRect(0, out.height() / 2, out.width(), out.height() / 2)};
    }
    int lines = 0;
    for (const QRect &part : parts) {
        const LineFit fit = straightness(flat.copy(part), 40);
        QVERIFY2(fit.worst <= 1.0, qPrintable(QStringLiteral("a line bends by %1 px").arg(fit.worst)));
        lines += fit.lines;
    }
    QVERIFY2(lines >= c.minLines, qPrintable(QStringLiteral("%1 lines found").arg(lines)));
}

void tst_FishEyeDewarp::tableIsReusedAndOutsideIsBlack()
{
    FishEyeDewarp dewarp;
    QVERIFY(dewarp.configure(QSize(200, 200), QSize(100, 100), FishEyeDewarp::Wall, FishEyeDewarp::FourPtz));
    QVERIFY(dewarp.configure(QSize(200, 200), QSize(100, 100), FishEyeDewarp::Wall, FishEyeDewarp::FourPtz));
    // The picture's centre is the lens axis; the middle of a panorama's row
    // of a ceiling lens looks at the horizon: the circle's edge.
    QVERIFY(dewarp.configure(QSize(201, 201), QSize(400, 100), FishEyeDewarp::Ceiling, FishEyeDewarp::Panorama360));
    double sx = 0, sy = 0;
    QVERIFY(dewarp.sourcePoint(0, 0, &sx, &sy));
    QVERIFY2(std::hypot(sx - 100, sy - 100) > 95, qPrintable(QStringLiteral("%1 %2").arg(sx).arg(sy)));
    // Original asks no table; the picture stays as it comes.
    QVERIFY(!dewarp.configure(QSize(200, 200), QSize(100, 100), FishEyeDewarp::Ceiling, FishEyeDewarp::Original));
    QImage white(64, 64, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(dewarp.dewarp(white), white);
    // The wall's panorama reaches beyond the circle at its corners: black there.
    QVERIFY(dewarp.configure(QSize(64, 64), QSize(200, 100), FishEyeDewarp::Wall, FishEyeDewarp::Panorama180));
    const QImage flat = dewarp.dewarp(white);
    QCOMPARE(QColor(flat.pixel(100, 50)), QColor(Qt::white));
}

QTEST_MAIN(tst_FishEyeDewarp)
#include "tst_fisheyedewarp.moc"
