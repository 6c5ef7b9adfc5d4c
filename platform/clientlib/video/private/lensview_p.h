#pragma once

// How a video window shows the picture of a lens channel: a fish-eye's
// picture straightened by its mount and display mode, a four-sensor
// picture whole, one sensor or the four side by side. A channel shows a
// lens view only when its media ability (TelvarMediaAbility bits) has the
// lens; else the plain picture shows.

#include "clientlib/video/fisheyedewarp.h"

#include <QtCore/QSize>
#include <QtGui/QImage>

class QPainter;
class QRectF;

class LensView
{
public:
    int fishMount() const { return m_fishMount; }
    int fishDisplay() const { return m_fishDisplay; }
    int fourEye() const { return m_fourEye; }
    // False when the mount does not offer the display; *changed tells
    // whether the view moved.
    bool setFishEye(int mount, int display, bool *changed);
    // The four-eye mode (VideoSubWin::FourEyeMode), bounded; true when it
    // changed.
    bool setFourEye(int mode);
    // Another camera: its picture as it comes.
    void reset();
    // One sensor is shown; the sensor the tour shows after it.
    bool showsOneSensor() const;
    int nextTourSensor() const;

    bool fishEyeShown(int ability) const;
    bool fourEyeShown(int ability) const;
    bool plain(int ability) const { return !fishEyeShown(ability) && !fourEyeShown(ability); }
    // The size of the picture as shown, from a frame of source's size.
    QSize shownSize(const QSize &source, int ability) const;
    // Draws view into target as the lens shows it; false for the plain
    // view (then nothing is drawn).
    bool paint(QPainter &painter, const QImage &view, const QRectF &target, int ability);

private:
    int m_fishMount = FishEyeDewarp::Ceiling;
    int m_fishDisplay = FishEyeDewarp::Original;
    int m_fourEye = 0; // VideoSubWin::FourEyeAll
    FishEyeDewarp m_dewarp;
    QImage m_picture; // the straightened picture, kept between paints
};
