#include "devconfig/kit/configvideowin.h"

#include "clientlib/video/videosubwinfactory.h"

ConfigVideoWin::ConfigVideoWin(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ConfigVideoWin"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    initVideoWin();
}

ConfigVideoWin::~ConfigVideoWin() = default;

void ConfigVideoWin::initVideoWin()
{
    if (!m_factory) {
        m_factory = new VideoSubWinFactory(this);
        m_factory->createAllSubWin(m_layout, 1, 1);
        connect(this, &ConfigVideoWin::devPlay, m_factory, &VideoSubWinFactory::slot_changeStream);
        connect(m_factory, &VideoSubWinFactory::selectLine, this, &ConfigVideoWin::selectLine);
    }
    m_rects[1] = geometry();
    updateSubWinPosition();
}

void ConfigVideoWin::setChannelId(int channelId)
{
    m_channelId = channelId;
}

void ConfigVideoWin::startPlay(int stream)
{
    PlayCtrlParam param;
    param.nWndId = 0;
    param.nChannelId = m_channelId;
    param.nStreamId = stream;
    Q_EMIT devPlay(param);
}

void ConfigVideoWin::stopPlay()
{
    if (!m_factory)
        return;
    PlayCtrlParam param;
    param.nWndId = 1;
    m_factory->slot_stopVideo(param);
}

void ConfigVideoWin::videoStretch(int window, int mode)
{
    if (m_factory)
        m_factory->slot_videoStretch(window, mode);
}

void ConfigVideoWin::moveTransparentRect()
{
    if (m_factory)
        m_factory->moveTransparentRect();
}

void ConfigVideoWin::createDetectionTransparent(int kind)
{
    if (m_factory)
        m_factory->createDetectionTransparent(kind);
}

void ConfigVideoWin::setDrawType(DrawType type)
{
    if (m_factory)
        m_factory->setDrawType(type);
}

void ConfigVideoWin::setDirect(int line, Direct direction)
{
    if (m_factory)
        m_factory->setDirect(line, direction);
}

void ConfigVideoWin::setMaxAreasNum(int count)
{
    if (m_factory)
        m_factory->setMaxAreasNum(unsigned(qMax(0, count)));
}

void ConfigVideoWin::setMaxPointsNum(int count)
{
    if (m_factory)
        m_factory->setMaxPointsNum(unsigned(qMax(0, count)));
}

void ConfigVideoWin::setCoordinateExtent(const QSizeF &extent)
{
    if (m_factory)
        m_factory->setCoordinateExtent(extent);
}

void ConfigVideoWin::clearDraw(bool flag)
{
    if (m_factory)
        m_factory->clearDraw(flag);
}

void ConfigVideoWin::setTargetArea(std::vector<MultiTripWireRegion> &pairs)
{
    if (m_factory)
        m_factory->setTargetArea(pairs);
}

void ConfigVideoWin::setTargetArea(std::vector<TripWireRegion> &lines)
{
    if (m_factory)
        m_factory->setTargetArea(lines);
}

void ConfigVideoWin::setTargetArea(std::vector<QPolygonF> &areas)
{
    if (m_factory)
        m_factory->setTargetArea(areas);
}

void ConfigVideoWin::getTargetArea(std::vector<MultiTripWireRegion> &pairs)
{
    if (m_factory)
        m_factory->getTargetArea(pairs);
}

void ConfigVideoWin::getTargetArea(std::vector<TripWireRegion> &lines)
{
    if (m_factory)
        m_factory->getTargetArea(lines);
}

void ConfigVideoWin::getTargetArea(std::vector<QPolygonF> &areas)
{
    if (m_factory)
        m_factory->getTargetArea(areas);
}

void ConfigVideoWin::setCellNoList(std::vector<int> cells)
{
    if (!m_rects.isEmpty() && m_factory)
        m_factory->setCellNoList(cells);
}

void ConfigVideoWin::getCellNoList(std::vector<int> &cells)
{
    if (!m_rects.isEmpty() && m_factory)
        m_factory->getCellNoList(cells);
}

void ConfigVideoWin::updateSubWinPosition()
{
    if (m_rects.isEmpty() || !m_factory)
        return;
    m_factory->setSubWinPosition(m_rects);
    m_factory->resizeWindow(m_rects);
}

void ConfigVideoWin::resizeEvent(QResizeEvent *)
{
    m_rects.clear();
    m_rects[1] = QRect(QPoint(0, 0), geometry().size());
    updateSubWinPosition();
    if (m_factory)
        m_factory->moveTransparentRect();
}

SensorVideoWin::SensorVideoWin(QWidget *parent) : ConfigVideoWin(parent) {}
SensorVideoWin::~SensorVideoWin() = default;
OSDVideoWin::OSDVideoWin(QWidget *parent) : ConfigVideoWin(parent) {}
OSDVideoWin::~OSDVideoWin() = default;
moveDetectionWin::moveDetectionWin(QWidget *parent) : ConfigVideoWin(parent) {}
moveDetectionWin::~moveDetectionWin() = default;
FaceDetectionVideoWin::FaceDetectionVideoWin(QWidget *parent) : ConfigVideoWin(parent) {}
FaceDetectionVideoWin::~FaceDetectionVideoWin() = default;
