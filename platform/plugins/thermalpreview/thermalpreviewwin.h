#pragma once

// One window of the thermal preview: the live thermal picture with the
// measurement areas drawn over it, each labelled with its latest maximum,
// minimum and average, and, when picture in picture is on and the camera
// has a visible-light channel, that channel in a small window the operator
// drags where it hides least.

#include "clientlib/video/videosubwin.h"

#include <QtCore/QRectF>
#include <QtCore/QVariantList>

#include <memory>
#include <vector>

class TelvarThermalChannelFigures;
class TelvarThermalTemperatureParam;

class ThermalPreviewWin : public VideoSubWin
{
    Q_OBJECT
public:
    // The areas' outlines are given in this space over the whole picture.
    static constexpr int kDrawWidth = 1920;
    static constexpr int kDrawHeight = 1080;

    explicit ThermalPreviewWin(QWidget *parent = nullptr);
    ~ThermalPreviewWin() override;

    // Plays the thermal channel (0 or below: none) with its visible-light
    // channel for the small window (0 or below: the camera has none).
    void showChannel(int thermalChannelId, int visibleChannelId);
    Q_INVOKABLE int thermalChannelId() const;
    Q_INVOKABLE int visibleChannelId() const;

    // The channel's area sets, the one in use first.
    void setAreaSets(const std::vector<TelvarThermalTemperatureParam> &sets);
    void setFigures(const TelvarThermalChannelFigures &figures);
    // The latest figures (time 0 before any).
    const TelvarThermalChannelFigures &figures() const;
    // The label drawn beside an area: its name and figures; empty for an
    // area without figures.
    Q_INVOKABLE QString figureText(int areaId) const;
    // Seconds since the epoch of the latest figures, 0 before any.
    Q_INVOKABLE qint64 figuresTime() const;
    // The ids of the areas drawn now, in drawing order.
    Q_INVOKABLE QVariantList drawnAreaIds() const;
    // Where the last paint put the areas' labels (QRectF each, in this
    // window), and where the camera's own text lies in the picture it
    // painted: no label covers it, nor another label.
    Q_INVOKABLE QVariantList labelRects() const;
    Q_INVOKABLE QRectF cameraTextRect() const;

    // Picture in picture: on shows the visible-light channel, if the camera
    // has one, in rect (fractions of this window, kept inside it).
    void setPicInPic(bool on, const QRectF &rect);
    Q_INVOKABLE bool isPicInPicShown() const;
    Q_INVOKABLE QRectF picInPicRect() const;
    VideoSubWin *picInPicWindow() const;

Q_SIGNALS:
    // The operator dragged the small window; picInPicRect() has its place.
    void picInPicMoved();

protected:
    void paintOverlay(QPainter &painter, const QRectF &frameRect) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePicInPic();
    void updatePicInPicStream();

    struct Data;
    std::unique_ptr<Data> m;
};
