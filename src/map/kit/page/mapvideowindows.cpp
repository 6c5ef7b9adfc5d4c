/*
 * Shares a container widget between a map canvas and video windows, and joins a point on the
 * canvas to a window with a short-lived line. setMode() and the container's resize events both end
 * in layout(), which asks the factory for the cells of the current mode, gives the first to the
 * canvas and the rest to the windows. For the line, drawLineTo() stores two end points in canvas
 * coordinates and starts a timer, eventFilter() paints them on the overlay, and clearLine() takes
 * them off again.
 */
#include "map/kit/page/mapvideowindows.h"

#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/monitorsplit.h"
#include "clientlib/video/livestreamcontroller.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <map>

MapVideoWindows::MapVideoWindows(QWidget *container, GisMapGraphWidget *canvas, int functionId, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_canvas(canvas)
    , m_factory(new VideoSubWinFactory(container))
    , m_streams(new LiveStreamController(this))
{
    // The split places the canvas and the windows itself.
    delete m_container->layout();
    // Through this filter eventFilter() sees the container's resizes, so the container can stay a
    // plain widget.
    m_container->installEventFilter(this);
    // The map's live windows: a one-window player in each cell from 2 to 6,
    // its camera steered by the mouse where it turns.
    int kind = GisMapLiveVideoSubWin::kKind;
    m_factory->setFunctionId(functionId);
    m_factory->createAllSubWin(kind, 1, VideoSubWinFactory::kSplitWindows);
    m_streams->setSplitWindows(m_factory);
    m_streams->setWindowsShown(m_mode != MonitorSplit::kMapOnly);
    // A video closed takes the line off.
    connect(m_factory, &VideoSubWinFactory::close, this, &MapVideoWindows::clearLine);
    connect(m_factory, &VideoSubWinFactory::closeAll, this, &MapVideoWindows::clearLine);
    m_overlay = new QWidget(m_canvas);
    m_overlay->setObjectName(QStringLiteral("lineOverlay"));
    // The overlay covers the whole canvas. Without this attribute it would take the clicks, drags
    // and wheel turns meant for the map.
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setStyleSheet(QStringLiteral("background-color:transparent"));
    m_overlay->installEventFilter(this);
    m_lineTimer = new QTimer(this);
    m_lineTimer->setSingleShot(true);
    connect(m_lineTimer, &QTimer::timeout, this, &MapVideoWindows::clearLine);
}

MapVideoWindows::~MapVideoWindows() = default;

// The mode is stored before layout() runs because layout() reads m_mode. The line is cleared since
// its end was computed from the window cells of the previous split.
void MapVideoWindows::setMode(int mode)
{
    m_mode = mode;
    m_streams->setWindowsShown(mode != MonitorSplit::kMapOnly);
    layout();
    clearLine();
}

void MapVideoWindows::layout()
{
    const QRect whole(QPoint(0, 0), m_container->size());
    QMap<int, QRect> cells;
    VideoSubWinFactory::splitForm(m_mode, whole, cells);
    // QMap keeps its keys sorted, so take() removes the cell with the lowest number and leaves
    // only window cells in the map. In mode 9, four cells come in and three remain for the
    // factory. With no cells at all the canvas gets the whole container.
    const QRect mapCell = cells.isEmpty() ? whole : cells.take(cells.firstKey());
    // A canvas shown full screen is a window of its own: it keeps its place.
    if (m_canvas->parentWidget() == m_container && !m_canvas->isWindow() && m_canvas->geometry() != mapCell) {
        // A GIS map keeps its centre as its cell changes size.
        const bool gis = m_canvas->tileSource() && !m_canvas->isPictureMap();
        // Centre and zoom have to be read before setGeometry() and written back after it.
        QPointF centre;
        int zoom = 0;
        if (gis)
            m_canvas->getCenterAndZoom(centre, zoom);
        m_canvas->setGeometry(mapCell);
        if (gis)
            m_canvas->setCenterAndZoom(centre, zoom);
    }
    m_factory->hideAllSubWin();
    m_factory->setSubWinPosition(cells);
    m_factory->resizeWindow(cells);
    // The overlay is a child of the canvas, so it follows the canvas's actual size, also when a
    // full-screen canvas was not moved above. raise() keeps it over children added to the canvas
    // later.
    m_overlay->resize(m_canvas->size());
    m_overlay->raise();
    emit laidOut();
}

QMap<int, QRect> MapVideoWindows::windowRects() const
{
    // rects[window] creates the entry before the call fills it, so each split window has a key
    // here even if the factory reports no position.
    QMap<int, QRect> rects;
    for (int window : m_factory->splitWindows())
        m_factory->getSubWinRealPosition(window, rects[window]);
    return rects;
}

int MapVideoWindows::windowOfChannel(int channelId) const
{
    for (int window : m_factory->splitWindows())
        if (m_factory->getChannelId(window) == channelId)
            return window;
    // Windows are numbered from 2, so 0 can mean "none", and drawLineFromCamera() can test the
    // result as a condition.
    return 0;
}

void MapVideoWindows::releaseResource()
{
    m_lineTimer->stop();
    m_streams->release();
}

void MapVideoWindows::drawLineTo(int window, const QPointF &from)
{
    QRect rect;
    if (!m_factory->getSubWinRealPosition(window, rect))
        return;
    // The anchor is in container coordinates while the overlay paints in canvas coordinates, hence
    // the subtraction of the canvas position. An anchor at (900, 200) with the canvas at (10, 0)
    // ends the line at (890, 200).
    const QPoint anchor = MonitorSplit::windowAnchor(m_mode, window, rect);
    // The overlay lies over the canvas, whose cell starts the container.
    m_lineEnd = anchor - m_canvas->pos();
    m_lineStart = from;
    m_line = true;
    m_overlay->update();
    // Starting a running timer restarts it: a line drawn two seconds after another still gets its
    // full time.
    m_lineTimer->start(kLineMs);
}
// Both early exits leave a line that is already showing untouched.
void MapVideoWindows::drawLineFromCamera(int channelId)
{
    QPointF at;
    if (!m_canvas->getDeviceViewPos(channelId, at))
        return;
    if (const int window = windowOfChannel(channelId))
        drawLineTo(window, at);
}

void MapVideoWindows::stopCamerasOfMap(int mapId)
{
    std::map<int, TelvarChannel> channels;
    DAXClientMapManager::getChannelsByMapId(mapId, channels);
    // Each channel's own map id is compared again, so only cameras that say they belong to this
    // map are stopped.
    QVector<int> ids;
    for (const auto &[id, channel] : channels)
        if (channel.get_map_id() == mapId)
            ids.append(id);
    m_streams->stop(ids);
}

void MapVideoWindows::clearLine()
{
    m_lineTimer->stop();
    m_line = false;
    m_overlay->update();
}

bool MapVideoWindows::eventFilter(QObject *watched, QEvent *event)
{
    // The widget already has its new size when this event arrives, so layout() can read it. The
    // event then goes on to the container as usual.
    if (watched == m_container && event->type() == QEvent::Resize)
        layout();
    if (watched == m_overlay && event->type() == QEvent::Paint && m_line) {
        // Qt lets a widget be painted only while its paint event is being delivered, which is the
        // case inside this filter.
        QPainter painter(m_overlay);
        QLinearGradient gradient(m_lineStart, QPointF(m_lineEnd));
        gradient.setColorAt(0, QColor(255, 232, 80, 255));
        gradient.setColorAt(1, QColor(255, 128, 58, 255));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(gradient), 4, Qt::DotLine));
        painter.drawLine(m_lineStart, QPointF(m_lineEnd));
        // Returning true ends the event here, so the overlay's own painting does not follow.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
