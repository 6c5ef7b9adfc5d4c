#pragma once

// The live-video pane beside a configuration tab: it plays one channel
// through its VideoSubWinFactory (one window) and lets the tab draw the
// regions its parameters refer to (motion grid, areas, lines, points),
// given and read back in the video's own coordinates. Every operation
// forwards to the factory; the window draws nothing itself.

#include "clientlib/video/playctrlparam.h"
#include "clientlib/video/videooverlaytypes.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtCore/QSizeF>

#include <vector>

class VideoSubWinFactory;

class ConfigVideoWin : public BaseWidget
{
    Q_OBJECT
public:
    explicit ConfigVideoWin(QWidget *parent = nullptr);
    ~ConfigVideoWin() override;

    void initVideoWin();
    void setChannelId(int channelId);
    int channelId() const { return m_channelId; }
    // Plays the channel set before; stream 1 main, 2 secondary.
    void startPlay(int stream);
    void stopPlay();
    void videoStretch(int window, int mode);
    void moveTransparentRect();
    // 0 the motion-detection grid, 1 shapes.
    void createDetectionTransparent(int kind);
    void setDrawType(DrawType type);
    void setDirect(int line, Direct direction);
    void setMaxAreasNum(int count);
    void setMaxPointsNum(int count);
    // The space the shapes are given and read back in (empty: the frames'
    // own pixels), see OverlaySubWin::setCoordinateExtent.
    void setCoordinateExtent(const QSizeF &extent);
    void clearDraw(bool flag);
    void setTargetArea(std::vector<MultiTripWireRegion> &pairs);
    void setTargetArea(std::vector<TripWireRegion> &lines);
    void setTargetArea(std::vector<QPolygonF> &areas);
    void getTargetArea(std::vector<MultiTripWireRegion> &pairs);
    void getTargetArea(std::vector<TripWireRegion> &lines);
    void getTargetArea(std::vector<QPolygonF> &areas);
    void setCellNoList(std::vector<int> cells);
    void getCellNoList(std::vector<int> &cells);
    void updateSubWinPosition();

    VideoSubWinFactory *factory() const { return m_factory; }
    const QMap<int, QRect> &windowRects() const { return m_rects; }

Q_SIGNALS:
    void devPlay(const PlayCtrlParam &param);
    void selectLine(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    VideoSubWinFactory *m_factory = nullptr;
    QMap<int, QRect> m_rects;
    int m_layout = 16;
    int m_channelId = 0;
};

// The sensor tab's pane: a ConfigVideoWin told apart by its class.
class SensorVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit SensorVideoWin(QWidget *parent = nullptr);
    ~SensorVideoWin() override;
};

// The OSD tab's pane.
class OSDVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit OSDVideoWin(QWidget *parent = nullptr);
    ~OSDVideoWin() override;
};

// The motion-detection tab's pane.
class moveDetectionWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit moveDetectionWin(QWidget *parent = nullptr);
    ~moveDetectionWin() override;
};

// The face-detection tab's pane.
class FaceDetectionVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    explicit FaceDetectionVideoWin(QWidget *parent = nullptr);
    ~FaceDetectionVideoWin() override;
};
