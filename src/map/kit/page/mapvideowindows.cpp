#include "map/kit/page/mapvideowindows.h"

#include "clientlib/video/formplayer.h"
#include "clientlib/video/playctrlparam.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/monitorsplit.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

MapVideoWindows::MapVideoWindows(QWidget *container, GisMapGraphWidget *canvas, int functionId, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_canvas(canvas)
{
    // The split places the canvas and the windows itself.
    delete m_container->layout();
    m_container->installEventFilter(this);
    for (int window = 2; window <= MonitorSplit::kWindows; ++window) {
        auto *player = new FormPlayer(m_container);
        player->setObjectName(QStringLiteral("mapVideoWindow%1").arg(window));
        player->setFunctionId(functionId);
        player->setMaxWndCount(1);
        player->slot_setLayout(0);
        player->hide();
        m_players.insert(window, player);
        connect(player, &FormPlayer::winSelected, this, [this, window](const QString &uid) {
            m_selected = window;
            emit windowSelected(window, uid);
        });
        connect(player, &FormPlayer::close, this, [this] {
            clearLine();
            emit videoClosed();
        });
        connect(player, &FormPlayer::closeAll, this, [this] {
            clearLine();
            emit videoClosed();
        });
    }
    m_overlay = new QWidget(m_canvas);
    m_overlay->setObjectName(QStringLiteral("lineOverlay"));
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setStyleSheet(QStringLiteral("background-color:transparent"));
    m_overlay->installEventFilter(this);
    m_lineTimer = new QTimer(this);
    m_lineTimer->setSingleShot(true);
    connect(m_lineTimer, &QTimer::timeout, this, &MapVideoWindows::clearLine);
}

MapVideoWindows::~MapVideoWindows() = default;

void MapVideoWindows::setMode(int mode)
{
    m_mode = mode;
    layout();
    clearLine();
}

void MapVideoWindows::layout()
{
    const QRect whole(QPoint(0, 0), m_container->size());
    m_windowRects = MonitorSplit::splitForm(m_mode, whole);
    const QRect mapCell = m_windowRects.isEmpty() ? whole : m_windowRects.take(m_windowRects.firstKey());
    // A canvas shown full screen is a window of its own: it keeps its place.
    if (m_canvas->parentWidget() == m_container && !m_canvas->isWindow() && m_canvas->geometry() != mapCell) {
        // A GIS map keeps its centre as its cell changes size.
        const bool gis = m_canvas->tileSource() && !m_canvas->isPictureMap();
        QPointF centre;
        int zoom = 0;
        if (gis)
            m_canvas->getCenterAndZoom(centre, zoom);
        m_canvas->setGeometry(mapCell);
        if (gis)
            m_canvas->setCenterAndZoom(centre, zoom);
    }
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        const bool inSplit = m_windowRects.contains(it.key());
        if (inSplit)
            it.value()->setGeometry(m_windowRects.value(it.key()));
        else if (windowChannel(it.key()) != 0)
            it.value()->stopAllPlayerVideo(PlayerType_Live);
        it.value()->setVisible(inSplit);
    }
    if (!m_windowRects.contains(m_selected) && !m_windowRects.isEmpty())
        m_selected = m_windowRects.firstKey();
    m_overlay->resize(m_canvas->size());
    m_overlay->raise();
    emit laidOut();
}

int MapVideoWindows::windowChannel(int window) const
{
    FormPlayer *player = m_players.value(window);
    return player ? player->channelOfWnd(1) : 0;
}

int MapVideoWindows::windowOfChannel(int channelId) const
{
    for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
        if (windowChannel(it.key()) == channelId)
            return it.key();
    return 0;
}

QVector<QPair<int, int>> MapVideoWindows::layoutList() const
{
    QVector<QPair<int, int>> list;
    for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
        if (const int channel = windowChannel(it.key()))
            list.append(qMakePair(channel, it.key()));
    return list;
}

void MapVideoWindows::playInWindows(int stream, const QVector<int> &channelIds)
{
    if (m_windowRects.isEmpty())
        return;
    for (int id : channelIds) {
        int window = m_selected;
        if (windowChannel(window) != 0)
            for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
                if (windowChannel(it.key()) == 0) {
                    window = it.key();
                    break;
                }
        playInWindow(window, stream, id);
    }
}

void MapVideoWindows::playInWindow(int window, int stream, int channelId)
{
    FormPlayer *player = m_players.value(window);
    if (!player || !m_windowRects.contains(window))
        return;
    m_selected = window;
    emit player->playWndVideo(1, channelId, PlayType_Live, QString(), QString(), QString(), stream);
}

void MapVideoWindows::stopChannel(int channelId)
{
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it)
        if (channelId != 0 && windowChannel(it.key()) == channelId)
            it.value()->stopAllPlayerVideo(PlayerType_Live);
}

void MapVideoWindows::releaseResource()
{
    m_lineTimer->stop();
    for (FormPlayer *player : qAsConst(m_players))
        player->releaseResource();
}

void MapVideoWindows::drawLineTo(int window, const QPointF &from)
{
    if (!m_windowRects.contains(window))
        return;
    const QPoint anchor = MonitorSplit::windowAnchor(m_mode, window, m_windowRects.value(window));
    // The overlay lies over the canvas, whose cell starts the container.
    m_lineEnd = anchor - m_canvas->pos();
    m_lineStart = from;
    m_line = true;
    m_overlay->update();
    m_lineTimer->start(kLineMs);
}

void MapVideoWindows::clearLine()
{
    m_lineTimer->stop();
    m_line = false;
    m_overlay->update();
}

bool MapVideoWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        layout();
    if (watched == m_overlay && event->type() == QEvent::Paint && m_line) {
        QPainter painter(m_overlay);
        QLinearGradient gradient(m_lineStart, QPointF(m_lineEnd));
        gradient.setColorAt(0, QColor(255, 232, 80, 255));
        gradient.setColorAt(1, QColor(255, 128, 58, 255));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(gradient), 4, Qt::DotLine));
        painter.drawLine(m_lineStart, QPointF(m_lineEnd));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
