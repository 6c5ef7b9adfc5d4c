/*
 * Keeps the lens mode of a picture and draws frames accordingly. The setters store a mode without
 * looking at the channel's ability; fishEyeShown() and fourEyeShown() combine it with the ability
 * bits, and shownSize() and paint() both decide through them, fish-eye first. When paint() returns
 * false, drawing the plain picture is left to the caller.
 */
#include "clientlib/video/private/lensview_p.h"

#include "clientlib/video/videosubwin.h"
#include "dm/telvarenums.h"

#include <QtCore/QRectF>
#include <QtCore/QtMath>
#include <QtGui/QPainter>

bool LensView::setFishEye(int mount, int display, bool *changed)
{
    *changed = false;
    // A refused pair leaves the stored view as it was.
    if (!FishEyeDewarp::offers(mount, display))
        return false;
    if (mount == m_fishMount && display == m_fishDisplay)
        return true;
    m_fishMount = mount;
    m_fishDisplay = display;
    *changed = true;
    return true;
}

bool LensView::setFourEye(int mode)
{
    mode = qBound(int(VideoSubWin::FourEyeAll), mode, int(VideoSubWin::FourEyeRow));
    if (mode == m_fourEye)
        return false;
    m_fourEye = mode;
    return true;
}

void LensView::reset()
{
    // The mount is kept; under the Original display no fish-eye view is shown, whatever the mount.
    m_fishDisplay = FishEyeDewarp::Original;
    m_fourEye = VideoSubWin::FourEyeAll;
}

bool LensView::showsOneSensor() const
{
    return m_fourEye >= VideoSubWin::FourEyeSensor1 && m_fourEye <= VideoSubWin::FourEyeSensor4;
}

int LensView::nextTourSensor() const
{
    // Sensors 1, 2, 3, 4 and then 1 again; the whole and row modes also lead to 1.
    return m_fourEye >= VideoSubWin::FourEyeSensor1 && m_fourEye < VideoSubWin::FourEyeSensor4
            ? m_fourEye + 1
            : int(VideoSubWin::FourEyeSensor1);
}

bool LensView::fishEyeShown(int ability) const
{
    return m_fishDisplay != FishEyeDewarp::Original && (ability & TelvarMediaFishEye);
}

bool LensView::fourEyeShown(int ability) const
{
    return m_fourEye != VideoSubWin::FourEyeAll && (ability & TelvarMediaFourEye);
}

QSize LensView::shownSize(const QSize &source, int ability) const
{
    if (source.isEmpty())
        return source;
    if (fishEyeShown(ability))
        return QSize(qMax(1, qRound(source.height() * FishEyeDewarp::aspect(m_fishDisplay))), source.height());
    // From 1920 x 1080 the row is 3840 x 540, four quarters of 960 x 540 side by side; one sensor
    // is a single quarter.
    if (fourEyeShown(ability))
        return m_fourEye == VideoSubWin::FourEyeRow ? QSize(source.width() * 2, source.height() / 2) : source / 2;
    return source;
}

bool LensView::paint(QPainter &painter, const QImage &view, const QRectF &target, int ability)
{
    if (fishEyeShown(ability)) {
        const QSize out = target.size().toSize();
        // If the dewarp cannot be configured, control falls through to the four-eye check and may
        // end at the plain view.
        if (m_dewarp.configure(view.size(), out, m_fishMount, m_fishDisplay)) {
            if (m_picture.size() != out)
                m_picture = QImage(out, QImage::Format_RGB32);
            m_dewarp.apply(view.constBits(), view.bytesPerLine(), m_picture.bits(), m_picture.bytesPerLine());
            painter.drawImage(target, m_picture);
            return true;
        }
    }
    if (fourEyeShown(ability)) {
        const int w = view.width() / 2, h = view.height() / 2;
        // Quarters count row by row: in 1920 x 1080, sensor 3 starts at (0, 540) and sensor 4 at
        // (960, 540).
        const auto sensor = [&](int n) { return QRect((n - 1) % 2 * w, (n - 1) / 2 * h, w, h); };
        if (showsOneSensor()) {
            painter.drawImage(target, view, sensor(m_fourEye));
            return true;
        }
        if (m_fourEye == VideoSubWin::FourEyeRow) {
            const double part = target.width() / 4;
            for (int n = 1; n <= 4; ++n)
                painter.drawImage(QRectF(target.x() + (n - 1) * part, target.y(), part, target.height()), view,
                                  sensor(n));
            return true;
        }
    }
    return false;
}
