#include "video/grid/formgridwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/playctrlparam.h"
#include "clientlib/video/videosubwinfactory.h"
#include "video/grid/formgridrecordresultlist.h"
#include "video/grid/formgridunit.h"
#include "video/grid/gridpixmaplabel.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDebug>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// Seconds of one cell at each level.
const int kCellLength[] = {7200, 600, 60};
// A picture is taken a little after the slice starts, so that a record
// ending right at the start does not count for the slice.
constexpr unsigned long kProbeDelay = 3;
// Shown on a cell whose relocation failed without a code of its own.
constexpr int kLocateFailed = -5021;
constexpr int kColumns = 4;

unsigned long secondsOf(const QDateTime &t)
{
    return recordtime::fromDateTime(t);
}

} // namespace

FormGridWidget::FormGridWidget(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormGridWidget"));
    resize(626, 407);
    setWindowTitle(QStringLiteral("Form"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(10);
    column->addLayout(m_gridLayout, 1);
    m_axis = new FormGridRecordResultList(this);
    m_axis->setObjectName(QStringLiteral("widgetRecordList"));
    m_axis->setFixedHeight(80);
    column->addWidget(m_axis);
    m_factory = new VideoSubWinFactory(this);
    initForm();
}

FormGridWidget::~FormGridWidget()
{
    for (FormGridUnit *cell : qAsConst(m_cells))
        cell->pictureWindow()->disconnect(this);
}

void FormGridWidget::initForm()
{
    if (!m_factory || !m_cells.isEmpty())
        return;
    for (int id = 1; id <= kCellCount; ++id) {
        auto *cell = new FormGridUnit(this);
        cell->setObjectName(QStringLiteral("FormGridUnit%1").arg(id));
        cell->setWinId(id);
        m_gridLayout->addWidget(cell, (id - 1) / kColumns, (id - 1) % kColumns);
        m_cells.append(cell);
        GridPixmapLabel *window = cell->pictureWindow();
        m_factory->addWindowWidget(id, window);
        connect(cell, &FormGridUnit::doubleClickItem, this, &FormGridWidget::slot_doubleClickItem);
        connect(cell, &FormGridUnit::selectItem, this, &FormGridWidget::slot_selectItem);
        connect(cell, &FormGridUnit::connectSuccess, this, [this] {
            m_openingWinId = 0; // opened, or a picture arrived
            slot_reloaddingPixmap();
        });
        connect(cell, &FormGridUnit::locate, this, &FormGridWidget::locate);
        connect(window, &VideoSubWin::happenError, this, &FormGridWidget::slot_happenError);
        connect(window, &VideoSubWin::play, m_factory, &VideoSubWinFactory::slot_playChannelId);
        connect(window, &VideoSubWin::stop, m_factory, &VideoSubWinFactory::slot_stopVideo);
    }
    connect(m_axis, &FormGridRecordResultList::updateGridType, this, &FormGridWidget::slot_updateGridType);
    connect(m_axis, &FormGridRecordResultList::addRecordData, this, &FormGridWidget::slot_addRecordList);
    connect(m_axis, &FormGridRecordResultList::queryError, this, &FormGridWidget::slot_queryError);
    connect(m_axis, &FormGridRecordResultList::updateCurTime, this, &FormGridWidget::slot_updateCurTime);
    connect(m_axis, &FormGridRecordResultList::showtime, this, &FormGridWidget::showtime);
    connect(m_axis, &FormGridRecordResultList::enterStep, this, &FormGridWidget::slot_enterStep);
    connect(this, &FormGridWidget::dateChanged, m_axis, &FormGridRecordResultList::slot_setDate);
    connect(this, &FormGridWidget::locateTime, m_axis, &FormGridRecordResultList::slot_handleTime);
    connect(this, &FormGridWidget::dragTime, m_factory, &VideoSubWinFactory::slot_dragTime);
}

FormGridUnit *FormGridWidget::cell(int winId) const
{
    for (FormGridUnit *c : m_cells) {
        if (c->winId() == winId)
            return c;
    }
    return nullptr;
}

unsigned long FormGridWidget::cellStartTime(const int &winId) const
{
    const FormGridUnit *c = cell(winId);
    return c ? secondsOf(c->startTime()) : 0;
}

void FormGridWidget::fillLevel(int level, const QDateTime &from, Fill how)
{
    m_level = level;
    QDateTime first = from;
    first.setTime(QTime(from.time().hour(), from.time().minute(), 0));
    if (level == 0)
        first.setTime(QTime(from.time().hour(), 0, 0));
    else if (level == 1 && how == Fill::Up)
        first = first.addSecs(-60 * (first.time().minute() % 10));
    const int length = kCellLength[level];
    for (int k = 0; k < m_cells.size(); ++k) {
        FormGridUnit *c = m_cells.at(k);
        const QDateTime start = first.addSecs(qint64(k) * length);
        c->setStartTime(start);
        c->setEndTime(start.addSecs(length));
        const QTime at = start.time();
        c->setTimeText(level == 0 ? QString::asprintf("%02d:00:00", at.hour())
                                  : QString::asprintf("%02d:%02d:00", at.hour(), at.minute()));
    }
    if (level == 0) {
        m_axis->setCurrentTime(secondsOf(first));
    } else if (level == 1) {
        if (how == Fill::Up) {
            m_axis->setCurrentTime(secondsOf(first));
        } else {
            m_axis->setLevel(1);
            m_axis->setZoomOutEnabled(true);
            m_axis->setCurrentTime(secondsOf(from));
        }
    } else {
        m_axis->setLevel(2);
        m_axis->setZoomInEnabled(false);
        m_axis->setCurrentTime(secondsOf(from));
    }
    m_axis->applyLevelSpan();
}

void FormGridWidget::enterGrid(const unsigned long &time, const QString &channelUid)
{
    stopAllPictures();
    m_axis->clearBars();
    m_axis->setMarksVisible(false);
    m_axis->setLevel(0);
    m_axis->setZoomOutEnabled(false);
    m_axis->setZoomInEnabled(true);
    fillLevel(0, recordtime::toDateTime(quint32(time)), Fill::Refresh);
    if (channelUid.isEmpty()) {
        qWarning() << "m_pCameraRecordInfoManager or ChannelUID is null";
        return;
    }
    m_axis->queryChannel(channelUid);
}

void FormGridWidget::slot_addRecordList(const unsigned long &p_ulCurTime, const QVector<RecordList> &p_vecRecordList)
{
    if (p_vecRecordList.isEmpty()) {
        // Nothing recorded around this time (a time still to come, or before
        // the recordings): every cell says so rather than staying blank.
        m_records.clear();
        slot_updateCurTime(p_ulCurTime);
        return;
    }
    const QString uid = p_vecRecordList.first().strFileName;
    if (uid.isEmpty()) {
        qWarning() << "m_pCameraRecordInfoManager or ChannelUID is null";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel)
        return;
    // The windows only learn their channel here: the stream is opened on a
    // record by the load below, through one of them.
    for (FormGridUnit *c : qAsConst(m_cells))
        c->setChannelId(channel->get_id());
    m_records = p_vecRecordList;
    slot_updateCurTime(p_ulCurTime);
}

void FormGridWidget::slot_updateCurTime(const unsigned long &p_nTime)
{
    for (FormGridUnit *c : qAsConst(m_cells))
        c->setPending(true);
    fillLevel(m_level, recordtime::toDateTime(quint32(p_nTime)), Fill::Refresh);
    resetWindows();
    if (cell(1))
        slot_reloaddingPixmap();
}

void FormGridWidget::resetWindows()
{
    for (FormGridUnit *c : qAsConst(m_cells)) {
        c->pictureWindow()->setLocatePending(true);
        c->pictureWindow()->applyPlayStatus(VideoSubWin::StatusStopped, 0);
    }
}

void FormGridWidget::slot_reloaddingPixmap()
{
    if (!m_factory) {
        qWarning() << "m_pVideoSubWinFactory is NULL";
        return;
    }
    if (m_cells.isEmpty())
        return;
    GridPixmapLabel *first = m_cells.first()->pictureWindow();
    const bool reconnect = first->getReconnectFlag();
    for (FormGridUnit *c : qAsConst(m_cells)) {
        // Cells without a recording are marked on the way to the next load.
        if (c->isPending() && loadCell(c, first, reconnect))
            return;
    }
}

bool FormGridWidget::loadCell(FormGridUnit *c, GridPixmapLabel *first, bool reconnect)
{
    const unsigned long cellStart = secondsOf(c->startTime());
    const unsigned long cellEnd = secondsOf(c->endTime());
    const unsigned long probe = cellStart + kProbeDelay;
    for (const RecordList &r : qAsConst(m_records)) {
        const unsigned long begin = recordtime::fromText(r.strBeginTime);
        const unsigned long end = recordtime::fromText(r.strEndTime);
        if (end < probe || begin >= cellEnd)
            continue;
        const unsigned long playTime = qMax(begin, probe);
        if (reconnect || playTime < m_loadedStart || playTime > m_loadedEnd) {
            // Open the stream on this record; the cell stays pending and
            // the next load relocates into it.
            PlayCtrlParam param;
            param.nFlags = PlayCtrlParam::FlagGrid | PlayCtrlParam::FlagNoLog;
            param.nWndId = c->winId();
            param.nChannelId = c->pictureWindow()->getChannelID();
            param.nStreamId = 1;
            param.nPlayType = PlayType_Record;
            param.strStartTime = recordtime::toText(quint32(begin));
            param.strPlayTime = recordtime::toText(quint32(playTime));
            param.strEndTime = recordtime::toText(quint32(end));
            m_loadedStart = begin;
            m_loadedEnd = end;
            // The reopen is under way: later loads relocate again.
            first->setReconnectFlag(false);
            m_openingWinId = c->winId();
            Q_EMIT c->pictureWindow()->play(param);
        } else {
            c->setPending(false);
            Q_EMIT dragTime(c->winId(), playTime, cellStart, cellEnd);
        }
        return true;
    }
    // No record covers the slice: the cell is done, and says why it is empty.
    c->setPending(false);
    c->pictureWindow()->showNoRecord();
    return false;
}

void FormGridWidget::slot_happenError(const int &p_nError)
{
    const int code = p_nError == 0 ? kLocateFailed : p_nError;
    bool pendingSeen = false;
    if (FormGridUnit *opening = cell(m_openingWinId)) {
        // The stream did not open for this cell: it shows why and the grid
        // goes on with the next one (a stream refused for good is then asked
        // once per cell, not over and over for the same one).
        m_openingWinId = 0;
        m_loadedStart = m_loadedEnd = 0;
        opening->setPending(false);
        opening->pictureWindow()->setLocatePending(true);
        opening->pictureWindow()->applyPlayStatus(VideoSubWin::StatusError, code);
        pendingSeen = true;
    } else {
        for (int i = m_cells.size() - 1; i >= 0; --i) {
            FormGridUnit *c = m_cells.at(i);
            if (c->isPending()) {
                pendingSeen = true;
                continue;
            }
            c->pictureWindow()->setLocatePending(true);
            c->pictureWindow()->applyPlayStatus(VideoSubWin::StatusError, code);
            break;
        }
    }
    // Queued: an error reported while the next load starts must not nest.
    if (pendingSeen)
        QMetaObject::invokeMethod(this, &FormGridWidget::slot_reloaddingPixmap, Qt::QueuedConnection);
}

void FormGridWidget::drillDown(int winId)
{
    const FormGridUnit *c = cell(winId);
    if (!c || m_level == 2)
        return;
    fillLevel(m_level + 1, c->startTime(), Fill::Down);
}

void FormGridWidget::slot_doubleClickItem(const int &p_nId)
{
    drillDown(p_nId);
}

void FormGridWidget::slot_enterStep()
{
    drillDown(1);
}

void FormGridWidget::slot_updateGridType(const int &p_nType)
{
    const FormGridUnit *c = cell(1);
    if (!c || p_nType < 0 || p_nType > 1)
        return;
    m_level = p_nType;
    fillLevel(p_nType, c->startTime(), p_nType == 1 ? Fill::Up : Fill::Refresh);
}

void FormGridWidget::slot_selectItem(const int &p_nId)
{
    for (FormGridUnit *c : qAsConst(m_cells))
        c->setSelected(c->winId() == p_nId);
}

void FormGridWidget::stopAllPictures()
{
    m_loadedStart = m_loadedEnd = 0;
    m_openingWinId = 0;
    m_records.clear();
    for (FormGridUnit *c : qAsConst(m_cells)) {
        c->setPending(false);
        c->pictureWindow()->slot_stop();
    }
    resetWindows();
}

void FormGridWidget::slot_stop()
{
    stopAllPictures();
    m_axis->clearBars();
}

void FormGridWidget::slot_queryError(const QString &p_strError, const QString &p_strChannelUid)
{
    stopAllPictures();
    Q_EMIT queryError(p_strError, p_strChannelUid);
}
