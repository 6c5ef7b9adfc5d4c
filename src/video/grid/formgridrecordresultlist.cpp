/*
 * Keeps a time scale, its marks and a record bar in step with one current time, and runs the
 * worker that fetches the records. showTime moves all three to a time without a query;
 * applyRequeryRule then decides between a new query and an immediate updateCurTime. Answers come
 * back through slot_queryRecordInfoSuccess or slot_queryFailed and go on to the grid as
 * addRecordData. Bars are drawn around m_originTime and shifted by an offset as the time moves,
 * until returnToOrigin makes the current time the new reference. A change of level takes two
 * calls: setLevel for the marks, then applyLevelSpan for the span and the query window.
 */
#include "video/grid/formgridrecordresultlist.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "message/videoerrors.h"
#include "video/grid/gridrecordbar.h"
#include "video/grid/gridtimemarks.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPlaybackStream = 1;
constexpr int kScaleHeight = 50;
// One pixel more than the bar height, which leaves a gap between rows.
constexpr int kRowPitch = 14;
constexpr int kBarHeight = 13;

// Both tables are indexed by level and hold seconds. Each span is 12 snap steps (86400 / 7200,
// 7200 / 600, 720 / 60), so the scale, which covers two spans, is 24 steps wide. Change the tables
// together to keep that ratio.
const quint32 kLevelSpan[] = {86400, 7200, 720};
const int kLevelSnap[] = {7200, 600, 60};

QIcon signIcon(bool plus)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(QStringLiteral("#d0d3d8")), 2));
    painter.drawLine(3, 8, 13, 8);
    if (plus)
        painter.drawLine(8, 3, 8, 13);
    return QIcon(pixmap);
}

QTime clockOf(quint32 t)
{
    return recordtime::toDateTime(t).time();
}

} // namespace

FormGridRecordResultList::FormGridRecordResultList(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormGridRecordResultList"));
    resize(208, 206);
    setWindowTitle(QStringLiteral("Form"));
    buildForm();
    initForm();
}

// The virtual call ends in this class here. A releaseResource made earlier does no harm: the lists
// are empty by then and the pointers null.
FormGridRecordResultList::~FormGridRecordResultList()
{
    releaseResource();
}

void FormGridRecordResultList::buildForm()
{
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout_4"));
    left->setSpacing(0);
    m_buttonColumn = new QWidget(this);
    m_buttonColumn->setObjectName(QStringLiteral("widget"));
    // The sizes add up: 7 + 16 + 6 + 16 + 7 = 52 across, and the 42 spacer plus a 16 button = 58
    // down. layoutMarks passes this width on to the marks, so a change here reaches them too.
    m_buttonColumn->setFixedSize(52, 58);
    auto *buttons = new QVBoxLayout(m_buttonColumn);
    buttons->setObjectName(QStringLiteral("verticalLayout_2"));
    buttons->setSpacing(0);
    buttons->setContentsMargins(7, 0, 7, 0);
    buttons->addItem(new QSpacerItem(52, 42, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *pair = new QHBoxLayout;
    pair->setObjectName(QStringLiteral("horizontalLayout"));
    pair->setSpacing(6);
    m_addButton = new QPushButton(m_buttonColumn);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setFixedSize(16, 16);
    // Drawn signs rather than style pictures: the skin has none for these.
    m_addButton->setIcon(signIcon(true));
    m_minusButton = new QPushButton(m_buttonColumn);
    m_minusButton->setObjectName(QStringLiteral("minusButton"));
    m_minusButton->setFixedSize(16, 16);
    m_minusButton->setIcon(signIcon(false));
    pair->addWidget(m_addButton);
    pair->addWidget(m_minusButton);
    buttons->addLayout(pair);
    left->addWidget(m_buttonColumn);
    left->addItem(new QSpacerItem(52, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(6);
    m_scale = new TimeScale(this);
    m_scale->setObjectName(QStringLiteral("labelTimeScale"));
    m_scale->setFixedHeight(kScaleHeight);
    m_recordArea = new QWidget(this);
    m_recordArea->setObjectName(QStringLiteral("widgetRecordTime"));
    auto *area = new QVBoxLayout(m_recordArea);
    area->setObjectName(QStringLiteral("verticalLayout_3"));
    area->setSpacing(0);
    area->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_scale);
    right->addWidget(m_recordArea, 1);
    row->addLayout(right, 1);
}

// Needs the widgets of buildForm. The order inside matters as well: the group, the pool and the
// marks exist before showTime moves them, and the worker has its window and its receivers before
// it starts.
void FormGridRecordResultList::initForm()
{
    m_origin = QPointF(0, 0);
    m_lastMoveMs = 0;
    m_firstShow = true;

    m_earliest = recordtime::fromDateTime(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    m_latest = recordtime::fromDateTime(QDateTime(QDate(2035, 12, 31), QTime(0, 0)));
    // Starts an hour back from now, held between the two limits.
    m_curTime = qBound(m_earliest, recordtime::now() - 3600, m_latest);
    m_originTime = m_curTime;
    m_pendingMove = 0;

    m_scale->setForceUpdate(1);
    m_scale->setAlignMode(1);
    m_scale->setShowMode(1);
    m_scale->setSpanTime(2 * m_span);

    m_scene = new QGraphicsScene(this);
    m_view = new RecordBarListView(m_scene, m_recordArea);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setRowCount(m_maxBars);
    m_view->setFixedHeight(23);
    // The limit is in kilobytes (20 MB) and counts for the whole application, not just this form.
    // The bars' ItemCoordinateCache pixmaps are kept in that cache.
    QPixmapCache::setCacheLimit(20480);
    m_recordArea->layout()->addWidget(m_view);

    m_group = new QGraphicsItemGroup;
    m_group->setPos(m_origin);
    m_scene->addItem(m_group);
    for (int i = 0; i < m_maxBars; ++i) {
        auto *bar = new GridRecordBar(m_scene);
        bar->setCacheMode(QGraphicsItem::ItemCoordinateCache);
        bar->hide();
        // The group becomes the bar's parent: moving the group moves the bar, and deleting the
        // group deletes it.
        m_group->addToGroup(bar);
        m_pool.append(bar);
    }

    m_marks = std::make_unique<GridTimeMarks>(this, kScaleHeight);
    showTime(m_curTime);

    m_thread = new CameraRecordInfoThread;
    // The queried window reaches one and a half spans to either side, 36 hours at level 0, while
    // the scale shows one span to either side. The half span left over lets the time move some way
    // before new records are needed.
    m_thread->setBeginTime(m_curTime - m_span * 3 / 2);
    m_thread->setEndTime(m_curTime + m_span * 3 / 2);
    m_thread->setSpanTime(m_span);
    connect(m_thread, &CameraRecordInfoThread::querySuccess, this,
            &FormGridRecordResultList::slot_queryRecordInfoSuccess);
    connect(m_thread, &CameraRecordInfoThread::queryFailed, this, &FormGridRecordResultList::slot_queryFailed);
    if (!m_thread->isRunning())
        m_thread->start();

    retranslateUi();
    connect(m_minusButton, &QPushButton::clicked, this, &FormGridRecordResultList::slot_return);
    connect(m_addButton, &QPushButton::clicked, this, &FormGridRecordResultList::slot_enter);
}

void FormGridRecordResultList::retranslateUi()
{
    m_addButton->setToolTip(AppLanguageTr::translate("TK_TimeAxisMinusAdd"));
    m_minusButton->setToolTip(AppLanguageTr::translate("TK_TimeAxisMinus"));
}

// The lists hold plain pointers to bars that die with the group, so they are emptied first. The
// null pointers then make moveBarsTo, queryChannel and others that test them return early. The
// worker has no parent, so this delete is what ends its life.
void FormGridRecordResultList::releaseResource()
{
    m_shown.clear();
    m_pool.clear();
    delete m_group; // with its bars
    m_group = nullptr;
    delete m_thread; // ends its loop
    m_thread = nullptr;
}

// Never below 1, so that bars still get a width when the scale has none yet.
int FormGridRecordResultList::scaleWidth() const
{
    return qMax(1, m_scale->width());
}

// Grows with the span: 86400 gives 288 + 7 = 295, 7200 gives 31 and 720 gives 9. The cap of 3600
// lies beyond the spans of the three levels.
int FormGridRecordResultList::precisionOf(quint32 span)
{
    return int(std::min<quint32>(span / 300 + 7, 3600));
}

// Clamped because setLevel stores its argument unchecked.
int FormGridRecordResultList::snapUnit() const
{
    return kLevelSnap[qBound(0, m_level, 2)];
}

// Takes a signed 64-bit value, so a time moved below zero compares as negative instead of wrapping
// to a large unsigned one.
bool FormGridRecordResultList::withinBounds(qint64 t) const
{
    return t >= qint64(m_earliest) && t <= qint64(m_latest);
}

GridRecordBar *FormGridRecordResultList::shownBar(int index) const
{
    return m_shown.value(index);
}

// Changes the level and the marks but not m_span, which keeps its old value until applyLevelSpan.
// A level outside 0 to 2 leaves the mark count as it was.
void FormGridRecordResultList::setLevel(int level)
{
    m_level = level;
    if (level == 0 || level == 1)
        m_markCount = 23;
    else if (level == 2)
        m_markCount = 59;
    layoutMarks();
    updateMarkTexts(m_curTime);
}

// m_originTime stays, so the bars are shifted rather than drawn anew.
void FormGridRecordResultList::setCurrentTime(quint32 time)
{
    m_curTime = time;
    showTime(time);
}

void FormGridRecordResultList::setMarksVisible(bool visible)
{
    m_marks->setVisible(visible);
}

void FormGridRecordResultList::setZoomInEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

void FormGridRecordResultList::setZoomOutEnabled(bool enabled)
{
    m_minusButton->setEnabled(enabled);
}

QStringList FormGridRecordResultList::markTexts() const
{
    return m_marks->texts();
}

void FormGridRecordResultList::layoutMarks()
{
    if (m_marks) // made by initForm
        m_marks->layout(m_buttonColumn->width(), m_markCount, m_level);
}

void FormGridRecordResultList::updateMarkTexts(quint32 time)
{
    if (m_marks)
        m_marks->updateTexts(time, m_level);
}

// ---- time ----

void FormGridRecordResultList::showTime(quint32 t)
{
    m_scale->setCurTime(t);
    updateMarkTexts(t);
    moveBarsTo(t);
}

void FormGridRecordResultList::moveBarsTo(quint32 t)
{
    if (!m_group)
        return;
    // Pixels from the reference time: with a scale 960 wide and a span of 86400, a time one hour
    // past m_originTime gives -3600 * 960 / 172800 = -20, so the bars slide left as time advances.
    // The 64-bit casts keep the difference signed and the product from overflowing.
    const int offset = int((qint64(m_originTime) - qint64(t)) * scaleWidth() / (2 * qint64(m_span)));
    for (GridRecordBar *bar : qAsConst(m_shown)) {
        bar->setCurTime(t);
        bar->setOffsetX(offset);
    }
    m_group->setPos(m_origin.x() + offset, m_origin.y());
}

// Makes the current time the reference with offset 0. It redraws nothing itself: callers must set
// or refresh the records of the shown bars afterwards, or these would still be drawn around the
// old time.
void FormGridRecordResultList::returnToOrigin()
{
    if (!m_group)
        return;
    m_group->setPos(m_origin);
    for (GridRecordBar *bar : qAsConst(m_pool))
        bar->setOffsetX(0);
    m_originTime = m_curTime;
}

void FormGridRecordResultList::applyLevelSpan()
{
    if (m_level < 0 || m_level > 2)
        return;
    const quint32 span = kLevelSpan[m_level];
    // An unchanged span ends here, with no new query.
    if (span == m_span)
        return;
    const int precision = precisionOf(m_span);
    if (m_thread) {
        m_thread->setSpanTime(span);
        m_thread->resetQueryWindow(m_curTime, span, precision);
    }
    m_scale->setSpanTime(2 * span);
    m_span = span;
    returnToOrigin();
    for (GridRecordBar *bar : qAsConst(m_shown)) {
        bar->setSpanTime(span);
        bar->setCurTime(m_curTime);
        bar->refreshRecord();
    }
}

// Exactly one path is taken. After a re-query the grid waits for addRecordData from the answer;
// otherwise, or with the worker gone, updateCurTime lets it refresh at once.
void FormGridRecordResultList::applyRequeryRule(quint32 t)
{
    if (m_thread && m_thread->needRequery(t, true)) {
        m_thread->setBeginTime(t - m_span * 3 / 2);
        m_thread->setEndTime(t + m_span * 3 / 2);
        m_thread->requeryAll();
        return;
    }
    Q_EMIT updateCurTime(t);
}

// ---- query ----

void FormGridRecordResultList::queryChannel(const QString &channelUid)
{
    if (!m_thread || channelUid.isEmpty()) {
        qWarning() << "m_pCameraRecordInfoManager or ChannelUID is null";
        return;
    }
    if (!SessionDevices::getChannelByUid(channelUid))
        return;
    // The worker looks the channel's device up in the manager's index.
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    m_thread->setBeginTime(m_curTime - m_span * 3 / 2);
    m_thread->setEndTime(m_curTime + m_span * 3 / 2);
    m_thread->addCamera(channelUid, kPlaybackStream, precisionOf(m_span), {0}, {0});
    RecordInfoBySegment segment;
    // With nothing stored for the channel yet, the bar is shown with an empty segment and filled
    // when the answer arrives.
    if (!m_thread->getCameraRecordInfo(channelUid, segment)) {
        qDebug().noquote() << "it can not find the camera info of " << channelUid;
        segment = RecordInfoBySegment();
    }
    showBar(segment);
}

// With m_maxBars at 1, another channel gets a bar only after clearBars; until then this returns
// without a change.
void FormGridRecordResultList::showBar(const RecordInfoBySegment &segment)
{
    if (m_shown.size() >= m_maxBars || !m_group)
        return;
    const QPointF at = m_group->pos();
    // The new bar is set up around m_curTime with no offset, so a shifted group is brought back
    // first and the bars already shown are redrawn to match.
    if (qAbs(at.x() - m_origin.x()) > 1e-12 || qAbs(at.y() - m_origin.y()) > 1e-12) {
        returnToOrigin();
        for (GridRecordBar *bar : qAsConst(m_shown))
            bar->refreshRecord();
    }
    GridRecordBar *bar = nullptr;
    for (GridRecordBar *candidate : qAsConst(m_pool)) {
        if (!candidate->isVisible() && !m_shown.contains(candidate)) {
            bar = candidate;
            break;
        }
    }
    if (!bar)
        return;
    const int w = scaleWidth();
    // The bar covers exactly the queried window: the scale's width w stands for two spans and the
    // bar is 1.5 w, or three spans. At w = 960 it runs from -240 to 1200, leaving 240 pixels
    // hidden at each end to slide into view.
    bar->setBarRect(-w / 4, m_shown.size() * kRowPitch, w * 3 / 2, kBarHeight);
    bar->setSpanTime(m_span);
    bar->setCurTime(m_curTime);
    bar->setChannelInfo(segment);
    bar->setRecordInfo(segment);
    bar->show();
    m_shown.append(bar);
}

// Bars are wiped and hidden, not deleted, so showBar can take them from the pool again. The worker
// drops its channels too.
void FormGridRecordResultList::clearBars()
{
    for (GridRecordBar *bar : qAsConst(m_shown)) {
        bar->setLabelText(QString());
        bar->setRecordInfo(RecordInfoBySegment());
        bar->clearSelectedRecord();
        bar->hide();
    }
    m_shown.clear();
    if (m_thread)
        m_thread->clearAll();
}

void FormGridRecordResultList::slot_queryRecordInfoSuccess(const RecordInfoBySegment &p_objRecordInfo)
{
    int offset = 0;
    // During a drag the reference time must stay, or the bars would jump under the pointer; the
    // offset is worked out as in moveBarsTo.
    if (m_dragging)
        offset = int((qint64(m_originTime) - qint64(m_curTime)) * scaleWidth() / (2 * qint64(m_span)));
    else
        returnToOrigin();
    for (GridRecordBar *bar : qAsConst(m_shown)) {
        // An empty uid matches as well, so a bar not yet tied to a channel takes the records of
        // whichever answer comes.
        if (bar->channelUid() == p_objRecordInfo.getChannelUID() || bar->channelUid().isEmpty()) {
            bar->setOffsetX(offset);
            bar->setCurTime(m_curTime);
            bar->setSpanTime(m_span);
            bar->setRecordInfo(p_objRecordInfo);
        } else {
            bar->refreshRecord();
        }
    }
    Q_EMIT addRecordData(m_curTime, p_objRecordInfo.getRecordList());
}

void FormGridRecordResultList::slot_queryFailed(const int &p_nError, const QString &p_strChannelUid)
{
    Q_EMIT queryError(DAXErrorCodeTranslator::getErrorString(p_nError), p_strChannelUid);
    // Nothing recorded around the time (a time still to come, or before the
    // recordings) is an answer: the grid's cells say so rather than stay blank.
    if (p_nError == TelvarError::NoRecordFound)
        Q_EMIT addRecordData(m_curTime, QVector<RecordList>());
}

void FormGridRecordResultList::slot_setDate(const QDate &p_Date)
{
    if (!p_Date.isValid())
        return;
    // Keeps the time of day: from 5 March 14:30, picking 7 March gives 7 March 14:30. A result of
    // 0 counts as no time and leaves the current one in place.
    const quint32 t = recordtime::fromDateTime(QDateTime(p_Date, clockOf(m_curTime)));
    if (!t)
        return;
    m_curTime = t;
    showTime(t);
    applyRequeryRule(t);
}

// Unlike slot_setDate it also emits showtime, after the query rule has run.
void FormGridRecordResultList::slot_handleTime(const unsigned long &p_ulTime)
{
    m_curTime = quint32(p_ulTime);
    showTime(m_curTime);
    applyRequeryRule(m_curTime);
    Q_EMIT showtime(m_curTime);
}

// Only asks to zoom in; m_level stays as it is until setLevel. At level 2 there is nothing finer
// and the click does nothing.
void FormGridRecordResultList::slot_enter()
{
    if (m_level == 0 || m_level == 1)
        Q_EMIT enterStep();
}

// Zooming out changes the level here, before the signal, so a receiver that calls level() reads
// the new one. m_span is left to applyLevelSpan. The buttons follow the ends of the range: plus
// comes back on leaving level 2, minus goes off on reaching level 0.
void FormGridRecordResultList::slot_return()
{
    if (m_level == 2) {
        m_level = 1;
        m_markCount = 23;
        layoutMarks();
        m_addButton->setEnabled(true);
        Q_EMIT updateGridType(1);
    } else if (m_level == 1) {
        m_level = 0;
        m_markCount = 23;
        layoutMarks();
        m_minusButton->setEnabled(false);
        Q_EMIT updateGridType(0);
    }
}

void FormGridRecordResultList::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    layoutMarks();
    // m_lastWidth is 0 until the first show, so earlier resizes only lay out the marks.
    if (width() == 0 || m_lastWidth == 0 || !m_scene)
        return;
    const double ratio = double(width()) / m_lastWidth;
    const int w = scaleWidth();
    const QRectF wanted(int(-w * ratio / 4), 0, int(w * ratio * 3 / 2), kBarHeight);
    // The scene rectangle only grows here; a narrower form keeps the wider one.
    if (wanted.width() > m_scene->sceneRect().width())
        m_scene->setSceneRect(wanted);
    // Value 0 puts scene x = 0 at the left edge of the view, with the bar's reserve hidden to the
    // left of it.
    m_view->horizontalScrollBar()->setValue(0);
    for (int i = 0; i < m_shown.size(); ++i)
        m_shown.at(i)->setBarRect(-w / 4, i * kRowPitch, w * 3 / 2, kBarHeight);
    int offset = 0;
    if (m_dragging)
        offset = int((qint64(m_originTime) - qint64(m_curTime)) * w * ratio / (2 * qint64(m_span)));
    else
        returnToOrigin();
    for (GridRecordBar *bar : qAsConst(m_shown)) {
        bar->setOffsetX(offset);
        bar->setCurTime(m_curTime);
        bar->setSpanTime(m_span);
        bar->refreshRecord();
    }
}

void FormGridRecordResultList::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    if (m_firstShow && m_scene && m_group) {
        // The layout has given the scale its real width by the first show, so the scene is sized
        // and the reference position and time are taken here, once.
        const int w = scaleWidth();
        m_scene->setSceneRect(-w / 4, 0, w * 3 / 2, kBarHeight);
        m_view->horizontalScrollBar()->setValue(0);
        m_origin = m_group->pos();
        m_view->setContentsMargins(0, 0, 0, 0);
        m_originTime = m_curTime;
        layoutMarks();
        m_firstShow = false;
    }
    // Renewed at each show, not at each resize: the ratio in resizeEvent is measured against the
    // width at the latest show.
    m_lastWidth = width();
}
