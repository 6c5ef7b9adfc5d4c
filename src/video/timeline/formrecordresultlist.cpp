/*
 * Shows one bar of recordings per channel under a time scale and keeps the bars, the scale and the
 * record-index worker at the same time. The shown time is m_curTime; bars are drawn around
 * m_referenceTime, and a small move only shifts m_group away from m_home by the matching pixels.
 * Operator moves and playback reports both go through showTime and requeryIfNeeded, which asks the
 * worker for a new window near the edge of the old one. Answers come back as signals, reset the
 * shift unless the mouse is pressed, and redraw the rows.
 */
#include "video/timeline/formrecordresultlist.h"
#include "ui_formrecordresultlist.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/devicerecords.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordcutselection.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timelinerows.h"
#include "video/timeline/timelinetip.h"
#include "video/timeline/timescale.h"
#include "video/timeline/toolbarrect.h"
#include "video/widgetctrlplay.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// One pixel more than the bar height, which leaves a gap between rows. Scene heights are therefore
// rows * 14 - 1, without the gap after the last row: four rows give 55.
constexpr int kRowPitch = 14;
constexpr int kBarHeight = 13;
constexpr int kCheckWidth = 14;
constexpr int kRowsHeight = 73;
constexpr int kPlaybackStream = 1;
const PlayerType kPlaybackPlayers = PlayerType_Record;

// Null for a channel the client does not know.
QString channelUidOf(int channelId)
{
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    return channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
}

} // namespace

FormRecordResultList::FormRecordResultList(QWidget *parent) : QWidget(parent), ui(new Ui::FormRecordResultList)
{
    initForm();
}

FormRecordResultList::~FormRecordResultList()
{
    // Bars (and their labels) go before the scene; the thread waits for its worker.
    delete m_group;
    m_group = nullptr;
    m_usedBars.clear();
    m_barPool.clear();
    // The pointer is cleared afterwards because several slots take a null m_thread as the sign to
    // do nothing.
    delete m_thread;
    m_thread = nullptr;
}

// Computed once, on the first call. Together with latestTime it bounds the start time and inRange.
quint32 FormRecordResultList::earliestTime()
{
    static const quint32 earliest = recordtime::fromDateTime(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    return earliest;
}

quint32 FormRecordResultList::latestTime()
{
    static const quint32 latest = recordtime::fromDateTime(QDateTime(QDate(2035, 12, 31), QTime(0, 0)));
    return latest;
}

void FormRecordResultList::initForm()
{
    ui->setupUi(this);
    setMouseTracking(true);
    // The list opens one hour before now. The reference starts at the same time, so the shift is
    // zero.
    m_curTime = std::clamp(quint32(recordtime::now() - 3600u), earliestTime(), latestTime());
    m_referenceTime = m_curTime;

    m_timeScale = new TimeScale(ui->RecordResultFrame);
    m_timeScale->setObjectName(QStringLiteral("TimeScale"));
    m_timeScale->setForceUpdate(1);
    m_timeScale->setSpanTime(m_span);
    m_timeScale->setCurTime(m_curTime);
    ui->verticalLayout_3->addWidget(m_timeScale);

    m_scene = new QGraphicsScene(this);
    m_view = new RecordBarListView(m_scene, ui->m_pRecordResultFrame);
    m_view->setMouseTracking(true);
    m_view->setFixedHeight(kRowsHeight);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setRowCount(m_maxRows);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->verticalLayout_2->addWidget(m_view, 0);
    QPixmapCache::setCacheLimit(20480);

    // Bars become children of this group, so moving the group shifts all rows at once and deleting
    // it deletes them.
    m_group = new QGraphicsItemGroup;
    m_scene->addItem(m_group);
    m_group->setPos(0, 0);

    m_checkColumn = new ToolBarRect;
    m_scene->addItem(m_checkColumn);
    // Raised above the bars, so the check boxes stay visible where the two overlap.
    m_checkColumn->setZValue(2);
    m_checkColumn->setPos(0, 0);
    m_checkColumn->hide();
    connect(m_checkColumn, &ToolBarRect::selectRecordUid, this, &FormRecordResultList::slot_selectRecordUid);
    m_cut = new RecordCutSelection(m_usedBars, m_checkColumn, this);
    connect(m_cut, &RecordCutSelection::download, this, &FormRecordResultList::download);
    connect(m_cut, &RecordCutSelection::refused, this, &FormRecordResultList::showDownloadError);
    connect(m_cut, &RecordCutSelection::spanShown, this, &FormRecordResultList::selectrecordtimesegment);

    // All bars are made once and reused. A hidden bar is free, a visible one belongs to a row;
    // addRow and removeRow depend on that.
    for (int i = 0; i < timelinerows::kPoolSize; ++i) {
        auto *bar = new RecordBar(m_scene);
        bar->setCacheMode(QGraphicsItem::ItemCoordinateCache);
        bar->hide();
        m_group->addToGroup(bar);
        m_barPool.append(bar);
    }
    m_checkColumn->createCheckBoxes(timelinerows::kPoolSize);

    m_ruler.build(ui->m_pRecordResultFrame, this);

    m_dragPreviewTimer = new QTimer(this);
    m_dragPreviewTimer->setInterval(1000);
    connect(m_dragPreviewTimer, &QTimer::timeout, this, &FormRecordResultList::slot_dragPreview);

    m_thread = new CameraRecordInfoThread;
    // The worker needs a window before the first channel is added, because addCamera copies it
    // into the query.
    setQueryWindow(m_curTime);
    // The worker emits these from its own thread while this widget lives in the GUI thread, so the
    // slots run in the GUI thread's event loop. Both are connected before the start.
    connect(m_thread, &CameraRecordInfoThread::querySuccess, this,
            &FormRecordResultList::slot_queryRecordInfoSuccess);
    connect(m_thread, &CameraRecordInfoThread::queryFailed, this, &FormRecordResultList::slot_queryFailed);
    if (!m_thread->isRunning())
        m_thread->start(QThread::InheritPriority);

    m_tip = new TimelineTip(this);
}

// ---- time ----

double FormRecordResultList::secondsPerPixel() const
{
    // A span of 3600 over 900 pixels is 4 seconds per pixel. The lower bound of 1 avoids dividing
    // by zero while the widget has no width.
    return double(m_span) / std::max(1, rect().width());
}

// Takes a signed 64-bit time so that a sum below zero or beyond 32 bits is seen as out of range
// instead of wrapping into it.
bool FormRecordResultList::inRange(qint64 time) const
{
    return time >= qint64(earliestTime()) && time <= qint64(latestTime());
}

// Pixels to shift the rows so that the given time stands where the reference was drawn. A later
// time moves them left: at 4 seconds per pixel, 400 seconds later gives -100. The doubles keep an
// earlier time from wrapping in the unsigned subtraction.
int FormRecordResultList::panFor(quint32 time) const
{
    const double x = std::abs(double(time) - double(m_referenceTime)) / secondsPerPixel();
    return time > m_referenceTime ? -int(x) : int(x);
}

// Moves scale, bars, cut selection and group together but leaves m_curTime alone; callers set that
// themselves. The bars get the shift as an offset as well as the group's new position.
void FormRecordResultList::showTime(quint32 time)
{
    m_timeScale->setCurTime(time);
    for (RecordBar *bar : qAsConst(m_usedBars))
        bar->setCurTime(time);
    m_cut->follow(time);
    const int pan = panFor(time);
    for (RecordBar *bar : qAsConst(m_usedBars))
        bar->setOffsetX(pan);
    m_group->setPos(m_home.x() + pan, m_home.y());
}

// Makes m_curTime the new reference, so m_curTime has to be set before. Bars already drawn still
// show the old reference, which is why callers refresh them afterwards. The offset is cleared for
// the whole pool, free bars included.
void FormRecordResultList::resetPan()
{
    m_group->setPos(m_home);
    for (RecordBar *bar : qAsConst(m_barPool))
        bar->setOffsetX(0);
    m_referenceTime = m_curTime;
}

// Only stores the window in the worker; it reaches a channel when its next query is queued.
void FormRecordResultList::setQueryWindow(quint32 centre)
{
    const quint32 half = recordtime::halfWindow(m_span);
    m_thread->setBeginTime(centre - half);
    m_thread->setEndTime(centre + half);
}

// Grows with the span: 3600 gives 12 + 7 = 19 and 86400 gives 288 + 7 = 295. The upper bound of
// 3600 is reached at a span of 1077900 seconds.
int FormRecordResultList::precisionOf(quint32 span) const
{
    return std::clamp(int(span / 300u + 7u), 3, 3600);
}

// Returns true when new queries were queued. Playback is asked to stop first, and the window moves
// before requeryAll, which copies it into each query. Callers send updateCurTime only on false.
bool FormRecordResultList::requeryIfNeeded(quint32 time)
{
    if (!m_thread || !m_thread->needRequery(time, false))
        return false;
    Q_EMIT stopAllChannel(kPlaybackPlayers, false, false);
    setQueryWindow(time);
    m_thread->requeryAll();
    return true;
}

void FormRecordResultList::operatorMove(quint32 time, bool reportShowtime)
{
    // Remembered so that slot_playbackTime can tell reports made before this move from later ones.
    m_lastUserTime = recordtime::now();
    m_curTime = time;
    showTime(time);
    if (!requeryIfNeeded(time))
        Q_EMIT updateCurTime(true, int(time));
    if (reportShowtime)
        Q_EMIT showtime(time);
}

void FormRecordResultList::slot_handleTime(const unsigned long &p_ulTime)
{
    const quint32 time = quint32(p_ulTime);
    // The same time again would count as an operator move and hold back playback reports for
    // nothing.
    if (time == m_curTime)
        return;
    operatorMove(time, true);
}

void FormRecordResultList::slot_locateTime(const long &p_nTime)
{
    if (p_nTime == 0)
        return;
    // The offset may be negative. Converted to unsigned it wraps, and the addition wraps back:
    // 1000 with -60 gives 940.
    operatorMove(quint32(m_curTime + quint32(qint32(p_nTime))), true);
}

void FormRecordResultList::slot_setDate(const QDate &p_Date)
{
    if (!p_Date.isValid())
        return;
    // Only the day changes; a cursor at 14:30 stays at 14:30. A conversion result of 0 is taken as
    // no usable time.
    const QTime timeOfDay = recordtime::toDateTime(m_curTime).time();
    const quint32 time = recordtime::fromDateTime(QDateTime(p_Date, timeOfDay));
    if (time == 0)
        return;
    operatorMove(time, false);
}

void FormRecordResultList::slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem)
{
    // While the operator drags, the cursor follows the mouse and not the players.
    if (m_drag.isDragging() || m_usedBars.isEmpty())
        return;
    const quint32 time = quint32(p_nTime);
    const quint32 system = quint32(p_nSystem);
    if (m_lastUserTime != 0 && system <= m_lastUserTime)
        return; // older than the operator's last move
    quint32 next = time;
    // Zero means no operator move is waiting to be confirmed, and the cursor may then run in one
    // direction only. With the cursor at 1000, normal play drops a report of 990; otherwise a
    // report of 1005 is held at 1000.
    if (m_lastUserTime == 0) {
        if (widgetCtrlPlay::getNormalPlay()) {
            if (time <= m_curTime)
                return;
        } else {
            next = std::min(time, m_curTime);
        }
    }
    // The first report newer than an operator move is taken as it is, even when it jumps, and ends
    // the special case.
    m_lastUserTime = 0;
    m_curTime = next;
    showTime(next);
    // False marks a move that came from playback; operatorMove sends true.
    if (!requeryIfNeeded(next))
        Q_EMIT updateCurTime(false, int(next));
    Q_EMIT showtime(next);
}

void FormRecordResultList::slot_setSpanTime(const unsigned long &p_ulTime)
{
    const quint32 span = quint32(p_ulTime);
    // A zero span would make secondsPerPixel zero, and panFor would divide by it.
    if (span == 0)
        return;
    if (m_thread) {
        Q_EMIT stopAllChannel(kPlaybackPlayers, false, false);
        // needRequery takes its margins from the worker's own copy of the span, so that copy has
        // to follow.
        m_thread->setSpanTime(span);
        m_thread->resetQueryWindow(m_curTime, span, precisionOf(m_span));
    }
    m_timeScale->setSpanTime(span);
    // The old shift was counted in pixels of the old scale and means a different time in the new
    // one.
    resetPan();
    m_span = span;
    // The rows show the new scale at once rather than when their answers come.
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        bar->setSpanTime(span);
        bar->setCurTime(m_curTime);
        bar->refreshRecord();
    }
}

// ---- channels ----

void FormRecordResultList::slot_addChannel(const QVector<int> &p_vecChannel)
{
    if (!m_thread || p_vecChannel.isEmpty())
        return;
    for (int id : p_vecChannel) {
        const QString uid = channelUidOf(id);
        // A channel the client does not know is skipped and gets neither a query nor a row.
        if (uid.isNull())
            continue;
        setQueryWindow(m_curTime);
        m_thread->addCamera(uid, kPlaybackStream, precisionOf(m_span), {0}, {0});
        // The copy taken here gives the new row its channel; records normally follow later,
        // through slot_queryRecordInfoSuccess.
        RecordInfoBySegment info;
        if (!m_thread->getCameraRecordInfo(uid, info)) {
            qDebug().noquote() << "it can not find the camera info of " << uid;
            info = RecordInfoBySegment();
        }
        addRow(info);
    }
}

// Puts a channel on the next free row. Nothing is added once m_maxRows rows are in use or no
// hidden bar is left in the pool.
void FormRecordResultList::addRow(const RecordInfoBySegment &info)
{
    if (m_usedBars.size() >= m_maxRows)
        return;
    const QPointF at = m_group->pos();
    // The new bar is drawn without a shift at m_curTime, so a shifted group is brought home first
    // and the rows already there are redrawn to match.
    if (qAbs(at.x() - m_home.x()) > 1e-12 || qAbs(at.y() - m_home.y()) > 1e-12) {
        resetPan();
        for (RecordBar *bar : qAsConst(m_usedBars))
            bar->refreshRecord();
    }
    RecordBar *bar = nullptr;
    for (RecordBar *candidate : qAsConst(m_barPool)) {
        if (!candidate->isVisible()) {
            bar = candidate;
            break;
        }
    }
    if (!bar)
        return;
    const int row = m_usedBars.size();
    const int w = rect().width();
    // The bar reaches one widget width beyond each side, so short moves have something to show
    // before a new answer comes. At 900 pixels it runs from -900 to 1800, three spans in all.
    bar->setBarRect(-w, row * kRowPitch, 3 * w, kBarHeight);
    bar->setSpanTime(m_span);
    bar->setCurTime(m_curTime);
    bar->setOffsetX(0);
    bar->setChannelInfo(info);
    bar->setRecordInfo(info);
    bar->setLabelColor(info.getChannelUID() == m_selectedWinUid && !m_selectedWinUid.isEmpty()
                               ? QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4"))
                               : QColor(Qt::white));
    bar->show();
    m_usedBars.append(bar);
    m_checkColumn->addRow(info.getChannelUID(), m_cut->isCutMode(), m_maxRows, kBarHeight);
}

// A row's height follows from its index in m_usedBars, so this closes the gap after a removal:
// index 2 stands at 28. It also fits the bars to a new width.
void FormRecordResultList::restackBars()
{
    const int w = rect().width();
    for (int i = 0; i < m_usedBars.size(); ++i)
        m_usedBars.at(i)->setBarRect(-w, i * kRowPitch, 3 * w, kBarHeight);
}

void FormRecordResultList::removeRow(const QString &channelUid)
{
    for (int i = 0; i < m_usedBars.size(); ++i) {
        RecordBar *bar = m_usedBars.at(i);
        if (bar->channelUid() != channelUid)
            continue;
        bar->setLabelText(QString());
        bar->clearSelectedRecord();
        // Hiding returns the bar to the pool, where addRow finds it again; label and selection are
        // emptied before that.
        bar->hide();
        m_usedBars.remove(i);
        break;
    }
    restackBars();
    // Told only after m_usedBars has changed and the bars have moved up.
    m_cut->rowsChanged();
    m_checkColumn->removeRow(channelUid);
}

void FormRecordResultList::slot_deleteChannel(const QVector<int> &p_vecChannel)
{
    if (!m_thread || p_vecChannel.isEmpty())
        return;
    for (int id : p_vecChannel) {
        const QString channelUid = channelUidOf(id);
        if (channelUid.isNull())
            continue;
        RecordInfoBySegment info;
        if (!m_thread->getCameraRecordInfo(channelUid, info))
            qDebug().noquote() << "it can not find the camera info of " << channelUid;
        const QString uid = info.getChannelUID();
        if (uid.isEmpty()) {
            qDebug() << "FormRecordResultList::slot_deleteChannel channel UID is NULL!";
            continue;
        }
        // Unregistering makes the worker discard an answer under way; cancelling then removes the
        // query still waiting in the queue.
        m_thread->removeCamera(uid);
        m_thread->cancelPendingQuery(uid);
        if (m_selectedWinUid == uid)
            m_selectedWinUid.clear();
        removeRow(uid);
    }
    // Carries the list as it was passed in, including ids skipped above.
    Q_EMIT deleteChannel(p_vecChannel);
}

void FormRecordResultList::slot_clearAllChannel()
{
    // Done even without a worker, and while m_usedBars still holds the rows.
    m_cut->reset();
    if (!m_thread)
        return;
    Q_EMIT stopAllChannel(kPlaybackPlayers, true, true);
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        bar->setLabelText(QString());
        bar->clearSelectedRecord();
        // As in removeRow, hidden bars are free again; the pool itself keeps them.
        bar->hide();
    }
    m_usedBars.clear();
    m_selectedWinUid.clear();
    m_thread->clearAll();
    m_checkColumn->clearRows();
    m_checkColumn->hide();
}

void FormRecordResultList::slot_blankLayoutSelected(int p_nLayoutMode)
{
    // The allowed count limits how many rows addRow accepts, while the other sets the height of
    // the scene and the check column. Rows already present are not removed here.
    const timelinerows::Rows rows = timelinerows::ofLayout(p_nLayoutMode, m_maxRows);
    m_maxRows = rows.allowed;
    m_visibleRows = rows.high;
    const int w = rect().width();
    m_view->setRowCount(m_maxRows);
    m_scene->setSceneRect(-w, 0, 3 * w, m_visibleRows * kRowPitch - 1);
    m_view->horizontalScrollBar()->setValue(0);
    m_checkColumn->setRect(0, 0, kCheckWidth, m_visibleRows * kRowPitch - 1);
}

void FormRecordResultList::slot_winSelected(const QString &p_strChannelUid)
{
    const QString uid = p_strChannelUid.trimmed();
    const QColor selected = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$word_color_4"));
    // Every row is coloured anew, so the former selection turns white without being looked up. An
    // empty uid turns all rows white.
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        if (!uid.isEmpty() && uid == bar->channelUid()) {
            m_selectedWinUid = uid;
            bar->setLabelColor(selected);
        } else {
            bar->setLabelColor(Qt::white);
        }
    }
}

void FormRecordResultList::slot_queryRecordInfoSuccess(const RecordInfoBySegment &p_objRecordInfo)
{
    int pan = 0;
    // While a drag runs, the answer is drawn at the time the drag shows.
    quint32 shown = m_curTime;
    // Resetting the shift during a drag would make the rows jump under the mouse, so the new
    // records are drawn with the current shift.
    if (m_drag.isPressed()) {
        pan = int(m_group->pos().x() - m_home.x());
        shown = m_drag.shownTime(m_curTime);
    } else {
        resetPan();
    }
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        if (bar->channelUid() == p_objRecordInfo.getChannelUID()) {
            bar->setOffsetX(pan);
            bar->setCurTime(shown);
            bar->setSpanTime(m_span);
            bar->setRecordInfo(p_objRecordInfo);
        } else {
            // The other rows have no new records, but the reset above may have moved the reference
            // they are drawn around.
            bar->refreshRecord();
        }
    }
    Q_EMIT addRecordData(m_curTime, p_objRecordInfo.getRecordList());
}

void FormRecordResultList::slot_queryFailed(const int &p_nError, const QString &p_strChannelUid)
{
    Q_EMIT queryError(DAXErrorCodeTranslator::getErrorString(p_nError), p_strChannelUid);
}

// ---- layout ----

void FormRecordResultList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int w = rect().width();
    // The layout has its real width only now, so sizes that depend on it are set once here. m_home
    // is the unshifted group position that later shifts are measured from.
    if (m_firstShowPending) {
        m_firstShowPending = false;
        m_scene->setSceneRect(-w, 0, 3 * w, m_visibleRows * kRowPitch - 1);
        m_view->horizontalScrollBar()->setValue(0);
        m_home = m_group->scenePos();
        m_view->setContentsMargins(0, 0, 0, 0);
        m_referenceTime = m_curTime;
        m_ruler.layout(width(), height());
        m_checkColumn->setRect(0, 0, kCheckWidth, m_visibleRows * kRowPitch - 1);
        restackBars();
        for (RecordBar *bar : qAsConst(m_usedBars))
            bar->refreshRecord();
    }
    // resizeEvent takes this width as the base of its scale.
    m_widthAtLastShow = w;
    m_ruler.show();
}

void FormRecordResultList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_ruler.layout(width(), height());
    const int w = width();
    // A zero width on either side gives no usable scale, so only the ruler is laid out.
    if (w == 0 || m_widthAtLastShow == 0)
        return;
    const double scale = double(w) / m_widthAtLastShow;
    const QRectF wanted(-w * scale, 0, 3 * w * scale, m_visibleRows * kRowPitch - 1);
    // A resize only ever widens the scene; a smaller wanted width keeps the present rectangle.
    if (wanted.width() > m_scene->sceneRect().width())
        m_scene->setSceneRect(wanted);
    m_view->horizontalScrollBar()->setValue(0);
    m_checkColumn->setRect(0, 0, kCheckWidth, m_visibleRows * kRowPitch - 1);
    restackBars();
    int offset = 0;
    quint32 shown = m_curTime;
    // A resize in the middle of a drag keeps the time the drag shows; otherwise the rows are
    // redrawn around m_curTime.
    if (m_drag.isPressed()) {
        offset = int((m_group->pos().x() - m_home.x()) * scale);
        shown = m_drag.shownTime(m_curTime);
    } else {
        resetPan();
    }
    for (RecordBar *bar : qAsConst(m_usedBars)) {
        bar->setOffsetX(offset);
        bar->setCurTime(shown);
        bar->setSpanTime(m_span);
        bar->refreshRecord();
    }
}

// ---- selection for download ----

bool FormRecordResultList::isCutMode() const
{
    // The selection state is kept in m_cut alone; this and the slots below only pass calls on.
    return m_cut->isCutMode();
}

void FormRecordResultList::slot_cutRecord()
{
    m_cut->cut();
}

// Reached from the check boxes, through the signal connected in initForm.
void FormRecordResultList::slot_selectRecordUid(const QString &p_strChannelUid, const bool &p_bSelected)
{
    m_cut->select(p_strChannelUid, p_bSelected);
}

void FormRecordResultList::slot_clearSelectedRecord()
{
    m_cut->clear();
}

// The outcome comes back through the signals of m_cut connected in initForm: download is passed
// on, and refused leads to showDownloadError.
void FormRecordResultList::slot_startDownload(const int &p_nStreamId)
{
    m_cut->startDownload(p_nStreamId);
}
