#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/widgets/mapdialoghead.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/maputil.h"

#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QHideEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSingleZoom = 4;
const char *const kNoPicture = ":/images/home/charts/ai/image_nodate.png";

QPushButton *replayButton(const char *name, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(40, 40);
    button->setFlat(true);
    return button;
}

QList<GisMapGraphWidget::IpcItemInfo> cameraItems(const QList<MapTrackPoint> &points)
{
    QList<GisMapGraphWidget::IpcItemInfo> items;
    for (const MapTrackPoint &p : points)
        items.append({p.channelId, p.channelName, QPointF(p.x, p.y), p.point1, p.point2});
    return items;
}

QList<GisMapGraphWidget::IpcItemInfo *> pointersTo(QList<GisMapGraphWidget::IpcItemInfo> &items)
{
    QList<GisMapGraphWidget::IpcItemInfo *> out;
    for (GisMapGraphWidget::IpcItemInfo &item : items)
        out.append(&item);
    return out;
}

} // namespace

GisMapTrackReplayDialog::GisMapTrackReplayDialog(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog);
    setObjectName(QStringLiteral("GisMapTrackReplayDialog"));
    resize(878, 669);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    const MapDialogHead head = MapDialogHead::make(this, QStringLiteral(":/images/other_svg/track.svg"));
    head.row->setSpacing(3);
    m_icon = head.icon;
    m_icon->setMinimumSize(16, 16);
    m_icon->setMaximumSize(20, 20);
    m_icon->setScaledContents(true);
    m_title = head.title;
    m_close = head.close;
    m_close->setFlat(true);
    layout->addLayout(head.row);
    m_canvas = new GisMapGraphWidget(this);
    m_canvas->setObjectName(QStringLiteral("widgetMap"));
    m_canvas->setMinimumSize(860, 600);
    layout->addWidget(m_canvas, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    m_refresh = replayButton("pushButtonRefresh", ":/images/home/common/refreash.png", this);
    m_play = replayButton("pushButtonPlay", ":/images/home/video/video_play.png", this);
    m_pause = replayButton("pushButtonPause", ":/images/home/video/video_pause.png", this);
    m_previous = replayButton("pushButtonPrevious", ":/images/home/video/video_slow.png", this);
    m_next = replayButton("pushButtonNext", ":/images/home/video/video_fast.png", this);
    buttons->addStretch(1);
    for (QPushButton *b : {m_refresh, m_play, m_pause, m_previous, m_next})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    if (screen.isValid())
        setFixedSize(int(screen.width() * 0.7), int(screen.height() * 0.85));
}

GisMapTrackReplayDialog::~GisMapTrackReplayDialog() = default;

void GisMapTrackReplayDialog::initForm()
{
    m_mapUtil = new MapUtil(this);
    connect(m_mapUtil, &MapUtil::downloadFinished, this, &GisMapTrackReplayDialog::slotDownloadMapFinished);
    m_stepTimer.setInterval(kStepMs);
    connect(&m_stepTimer, &QTimer::timeout, this, &GisMapTrackReplayDialog::slotMove);
    // The replay's cameras are the track's own, whatever the map pages filter.
    m_canvas->setItemFilteringEnabled(false);
    m_canvas->setMapOperable(false);
    retranslateUi();
}

void GisMapTrackReplayDialog::retranslateUi()
{
    m_title->setText(QString());
    for (QPushButton *b : {m_close, m_refresh, m_play, m_pause, m_previous, m_next})
        b->setText(QString());
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    m_play->setToolTip(AppLanguageTr::translate("TK_Play"));
    m_pause->setToolTip(AppLanguageTr::translate("TK_Pause"));
}

void GisMapTrackReplayDialog::showTrack(const QMap<int, QString> &mapFiles, const QList<QList<MapTrackPoint>> &segments,
                                        const QList<QList<QString>> &pictures, int steps, int bubbleKind)
{
    const bool wasReplaying = m_replaying && isVisible();
    m_pending.clear();
    m_mapFiles = mapFiles;
    m_segments = segments;
    m_pictures = pictures;
    m_steps = qMax(1, steps);
    m_bubbleKind = bubbleKind;
    m_segmentIndex = 0;
    m_closing = false;
    m_autoPlay = true;
    m_replaying = false;
    m_canvas->setMapOperable(false);
    if (wasReplaying) {
        // Shown already: the new track starts over at once.
        stopStepping();
        doAfterWidgetShow();
        return;
    }
    show();
}

void GisMapTrackReplayDialog::doAfterWidgetShow()
{
    if (m_replaying || m_closing || m_mapUtil->isDownloading())
        return;
    if (m_mapFiles.isEmpty())
        return;
    m_pending.clear();
    for (const QString &file : m_mapFiles) {
        if (!file.isEmpty() && !MapUtil::isLocalMapExist(file) && !m_pending.contains(file))
            m_pending.append(file);
    }
    if (m_pending.isEmpty())
        startReplay();
    else
        fetchNextPicture();
}

void GisMapTrackReplayDialog::fetchNextPicture()
{
    const QString file = m_pending.takeFirst();
    if (!m_mapUtil->startMapDownload(file)) {
        m_pending.clear();
        message(ClientRequestError(m_mapUtil->startError()).text(), 3);
    }
}

void GisMapTrackReplayDialog::slotDownloadMapFinished(int state)
{
    if (m_closing)
        return;
    if (state != 0) {
        m_pending.clear();
        message(ClientRequestError(state).text(), 3);
        return;
    }
    if (m_pending.isEmpty())
        startReplay();
    else
        fetchNextPicture();
}

void GisMapTrackReplayDialog::startReplay()
{
    if (m_segments.isEmpty() || m_closing)
        return;
    m_replaying = true;
    loadSegment(0);
}

void GisMapTrackReplayDialog::request(SegmentRequest request)
{
    if (!m_replaying || m_closing)
        return;
    switch (request) {
    case PreviousSegment:
        loadSegment(m_segmentIndex > 0 ? m_segmentIndex - 1 : 0);
        break;
    case FirstSegment:
        loadSegment(0);
        break;
    case NextSegment:
        // After the last segment the replay starts again from the first.
        loadSegment(m_segmentIndex + 1 < m_segments.size() ? m_segmentIndex + 1 : 0);
        break;
    case StaySegment:
        break;
    }
}

void GisMapTrackReplayDialog::loadSegment(int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_segmentIndex = index;
    const QList<MapTrackPoint> &points = m_segments.at(index);
    const QString file = points.isEmpty() ? QString() : m_mapFiles.value(points.first().channelId);
    if (file.isEmpty())
        loadGisSegment(points);
    else
        loadPictureSegment(file, points);
    m_pathIndex = 0;
    moveTo(0);
    if (m_autoPlay) {
        startStepping();
        setPlaying(true);
    }
    Q_EMIT segmentLoaded(index);
}

void GisMapTrackReplayDialog::loadGisSegment(const QList<MapTrackPoint> &points)
{
    QList<GisMapGraphWidget::IpcItemInfo> items = cameraItems(points);
    m_canvas->setGisMapInfo({}, {}, false);
    m_path.clear();
    m_pathIndex = 0;
    if (points.isEmpty()) {
        message(AppLanguageTr::translate("TK_SelectMoreIpc"), 2);
        m_canvas->setEditMode(0);
        return;
    }
    if (points.size() == 1) {
        const QPointF at(points.first().x, points.first().y);
        m_canvas->setCenterAndZoom(at, kSingleZoom);
        m_canvas->addTrackIpcItems(pointersTo(items));
        m_canvas->setEditMode(0);
        m_path.append(m_canvas->latLonToScene(at));
        return;
    }
    QList<QPointF> geo;
    for (const MapTrackPoint &p : points)
        geo.append(QPointF(p.x, p.y));
    QList<QPointF> byLon = geo, byLat = geo;
    std::sort(byLon.begin(), byLon.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    std::sort(byLat.begin(), byLat.end(), [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    const int zoomX = m_canvas->fitZoomLevel(byLon.first(), byLon.last(), true);
    const int zoomY = m_canvas->fitZoomLevel(byLat.first(), byLat.last(), false);
    const QPointF centre((byLon.first().x() + byLon.last().x()) * 0.5, (byLat.first().y() + byLat.last().y()) * 0.5);
    m_canvas->setCenterAndZoom(centre, qMin(zoomX, zoomY));
    // Placed after the zoom is set, so the items sit where the tiles are.
    m_canvas->addTrackIpcItems(pointersTo(items));
    m_canvas->setEditMode(0);
    for (int i = 0; i + 1 < geo.size(); ++i)
        m_path += interpolate(m_canvas->latLonToScene(geo.at(i)), m_canvas->latLonToScene(geo.at(i + 1)), m_steps);
}

void GisMapTrackReplayDialog::loadPictureSegment(const QString &mapFile, const QList<MapTrackPoint> &points)
{
    QList<GisMapGraphWidget::IpcItemInfo> items = cameraItems(points);
    m_canvas->setMapInfo(MapUtil::getLocalMapPath(mapFile), {}, {}, false);
    m_canvas->addTrackIpcItems(pointersTo(items));
    m_canvas->setEditMode(0);
    m_path.clear();
    m_pathIndex = 0;
    if (points.isEmpty()) {
        message(AppLanguageTr::translate("TK_SelectMoreIpc"), 2);
        return;
    }
    if (points.size() == 1) {
        m_path.append(QPointF(points.first().x, points.first().y));
        return;
    }
    for (int i = 0; i + 1 < points.size(); ++i)
        m_path += interpolate(QPointF(points.at(i).x, points.at(i).y), QPointF(points.at(i + 1).x, points.at(i + 1).y),
                              m_steps);
}

QList<QPointF> GisMapTrackReplayDialog::interpolate(const QPointF &from, const QPointF &to, int steps)
{
    QList<QPointF> out;
    steps = qMax(1, steps);
    const float fx = float(from.x()), fy = float(from.y()), tx = float(to.x()), ty = float(to.y());
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        // + 0.0 turns a truncated -0 into 0.
        out.append(QPointF(std::trunc((tx - fx) * t + fx) + 0.0, std::trunc((ty - fy) * t + fy) + 0.0));
    }
    return out;
}

void GisMapTrackReplayDialog::moveTo(int trackId)
{
    if (trackId < 0 || trackId >= m_path.size())
        return;
    const QList<QString> pictures = m_pictures.value(m_segmentIndex);
    const int index = (trackId + 1) / (m_steps + 1);
    QString picture;
    if (index < 0 || pictures.isEmpty())
        picture = QLatin1String(kNoPicture);
    else if (index >= pictures.size())
        picture = pictures.first();
    else
        picture = pictures.at(index);
    m_shownPicture = picture;
    qDebug().noquote() << "GisMapTrackReplayDialog::moveTo() image:" << picture;
    m_canvas->showBubble(picture, m_path.at(trackId), m_bubbleKind);
}

void GisMapTrackReplayDialog::move(MoveDirection direction)
{
    const bool last = m_segmentIndex >= m_segments.size() - 1;
    if (direction == Forward) {
        if (m_pathIndex < m_path.size() - 1) {
            moveTo(++m_pathIndex);
            return;
        }
        stopStepping();
        if (last) {
            setPlaying(false);
            message(AppLanguageTr::translate("TK_TailAttached"), 1);
        } else {
            request(NextSegment);
        }
    } else if (direction == Backward) {
        if (m_pathIndex > 0) {
            moveTo(--m_pathIndex);
            return;
        }
        stopStepping();
        if (m_segmentIndex == 0) {
            setPlaying(false);
            message(AppLanguageTr::translate("TK_HeadAttached"), 1);
        } else {
            request(PreviousSegment);
        }
    }
}

void GisMapTrackReplayDialog::slotMove()
{
    move(Forward);
}

void GisMapTrackReplayDialog::switchState(ReplayState state)
{
    if (state == Play) {
        startStepping();
        setPlaying(true);
    } else {
        stopStepping();
        setPlaying(false);
    }
}

void GisMapTrackReplayDialog::on_pushButtonPlay_clicked()
{
    const bool atTail = !m_path.isEmpty() && m_pathIndex >= m_path.size() - 1
                        && m_segmentIndex >= m_segments.size() - 1;
    m_autoPlay = true;
    if (atTail) {
        // Restarts from the first segment, which plays by itself.
        request(FirstSegment);
        return;
    }
    startStepping();
    setPlaying(true);
}

void GisMapTrackReplayDialog::on_pushButtonPause_clicked()
{
    stopStepping();
    setPlaying(false);
}

void GisMapTrackReplayDialog::on_pushButtonNext_clicked()
{
    m_autoPlay = false;
    stopStepping();
    setPlaying(false);
    move(Forward);
}

void GisMapTrackReplayDialog::on_pushButtonPrevious_clicked()
{
    m_autoPlay = false;
    stopStepping();
    setPlaying(false);
    move(Backward);
}

void GisMapTrackReplayDialog::on_pushButtonRefresh_clicked()
{
    m_autoPlay = true;
    request(FirstSegment);
}

void GisMapTrackReplayDialog::on_pushButtonClose_clicked()
{
    m_closing = true;
    stopStepping();
    m_replaying = false;
    m_canvas->clearMapItems();
    close();
}

void GisMapTrackReplayDialog::shortcutClose()
{
    on_pushButtonClose_clicked();
}

void GisMapTrackReplayDialog::hideEvent(QHideEvent *event)
{
    // However the dialog goes (its page closing, the window manager), nothing
    // keeps stepping behind it.
    stopStepping();
    m_replaying = false;
    m_closing = true;
    ZNDialog::hideEvent(event);
}

void GisMapTrackReplayDialog::setPlaying(bool playing)
{
    m_play->setEnabled(!playing);
    m_pause->setEnabled(playing);
    m_previous->setEnabled(!playing);
    m_next->setEnabled(!playing);
}

void GisMapTrackReplayDialog::startStepping()
{
    if (!m_closing)
        m_stepTimer.start();
}

void GisMapTrackReplayDialog::stopStepping()
{
    m_stepTimer.stop();
}

void GisMapTrackReplayDialog::message(const QString &text, int level)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, level);
    Q_EMIT messageShown(text, level);
}
