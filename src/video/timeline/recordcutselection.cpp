/*
 * Turns ticked timeline rows into one download request. Starting a cut puts matching bars into cut
 * mode and lines them up on a shared start; starting the download ends the cut on the ticked rows,
 * gathers the ranges the bars hold, drops the short ones and emits either download or refused. The
 * bars keep the spans themselves, while this object holds the shared start and the mode flag. The
 * bar vector is held by reference, so the caller's vector must outlive this object.
 */
#include "video/timeline/recordcutselection.h"

#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/videoerrors.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/toolbarrect.h"

namespace recordcutselection {

constexpr int kMinDownloadSeconds = 5;

} // namespace recordcutselection

using recordcutselection::kMinDownloadSeconds;

RecordCutSelection::RecordCutSelection(const QVector<RecordBar *> &bars, ToolBarRect *checkColumn, QObject *parent)
    : QObject(parent), m_bars(bars), m_checks(checkColumn)
{
}

void RecordCutSelection::startOn(const QString &channelUid)
{
    for (RecordBar *bar : qAsConst(m_bars)) {
        if (bar->channelUid() != channelUid || !bar->hasRecords())
            continue;
        bar->setCutMode(true);
        // 0 means no shared start yet: the first bar to enter cut mode supplies it, and later bars
        // are given it. With bars reporting 1000 and then 1200, both get 1000.
        if (m_sharedStart != 0)
            bar->setCutStart(m_sharedStart);
        else
            m_sharedStart = bar->getCutStart();
    }
}

void RecordCutSelection::endOn(const QString &channelUid)
{
    for (RecordBar *bar : qAsConst(m_bars)) {
        if (bar->channelUid() != channelUid || !bar->hasRecords())
            continue;
        bar->setCutMode(false);
        quint32 start = 0;
        quint32 end = 0;
        bar->getCutRange(start, end);
        RecordList range;
        range.strBeginTime = recordtime::toText(start);
        range.strEndTime = recordtime::toText(end);
        RecordInfoBySegment single;
        single.setRecordList({range});
        bar->addDownloadRecord(single);
    }
}

void RecordCutSelection::cut()
{
    m_cutMode = true;
    for (RecordBar *bar : qAsConst(m_bars)) {
        const QString uid = bar->channelUid();
        if (uid.trimmed().isEmpty() || !bar->hasRecords())
            continue;
        startOn(uid);
        m_checks->checkRow(uid);
    }
    if (!m_bars.isEmpty()) {
        m_checks->setRowsEnabled(1);
        m_checks->show();
    }
}

void RecordCutSelection::select(const QString &channelUid, bool selected)
{
    if (selected) {
        startOn(channelUid);
        return;
    }
    for (RecordBar *bar : qAsConst(m_bars)) {
        if (bar->channelUid() == channelUid) {
            bar->clearSelectedRecord();
            break;
        }
    }
    // The cleared row may have supplied the shared start, so it is looked up again from the bars.
    rowsChanged();
}

void RecordCutSelection::clear()
{
    for (RecordBar *bar : qAsConst(m_bars))
        bar->clearSelectedRecord();
    m_sharedStart = 0;
    m_checks->clearChecks();
    m_checks->hide();
}

void RecordCutSelection::startDownload(int stream)
{
    m_cutMode = false;
    const QVector<QString> checked = m_checks->checkedUids();
    m_checks->hide();
    if (checked.isEmpty()) {
        Q_EMIT refused(DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected));
        return;
    }
    for (const QString &uid : checked)
        endOn(uid);
    QVector<RecordInfoBySegment> request;
    // This walks all the bars rather than the ticked ones, so ranges a bar already held join the
    // request too.
    for (RecordBar *bar : qAsConst(m_bars)) {
        const QVector<RecordList> ranges = bar->downloadRecordList();
        if (ranges.isEmpty())
            continue;
        // The bar's own record info carries the channel's details; its range list is replaced by
        // the chosen ranges.
        RecordInfoBySegment info = bar->recordInfo();
        info.setRecordList(ranges);
        request.append(info);
    }
    if (request.isEmpty()) {
        Q_EMIT refused(DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected));
        return;
    }
    // Every range of every channel must last five seconds; shorter ones
    // (a selection ended where it started) are left out, and a channel
    // left without ranges is dropped.
    QVector<RecordInfoBySegment> accepted;
    for (RecordInfoBySegment info : qAsConst(request)) {
        QVector<RecordList> kept;
        for (const RecordList &range : info.getRecordList()) {
            const quint32 begin = recordtime::fromText(range.strBeginTime);
            const quint32 end = recordtime::fromText(range.strEndTime);
            // The order test comes first because the subtraction is unsigned: begin 100 and end 98
            // would give 4294967294 and pass as long enough. Exactly five seconds is accepted.
            if (end >= begin && end - begin >= quint32(kMinDownloadSeconds))
                kept.append(range);
        }
        if (kept.isEmpty())
            continue;
        info.setRecordList(kept);
        info.setStreamID(stream);
        accepted.append(info);
    }
    if (accepted.isEmpty()) {
        clear();
        Q_EMIT refused(DAXErrorCodeTranslator::getErrorString(TelvarError::RecordTooShort));
        return;
    }
    Q_EMIT download(accepted);
    clear();
}

void RecordCutSelection::follow(quint32 time)
{
    for (RecordBar *bar : qAsConst(m_bars)) {
        if (!bar->isCutMode())
            continue;
        quint32 start = 0;
        quint32 end = 0;
        bar->getCutRange(start, end);
        // The reported end is the time passed in, not the end read from the bar.
        Q_EMIT spanShown(bar->channelUid(), start, time);
    }
}

void RecordCutSelection::rowsChanged()
{
    m_sharedStart = 0;
    for (RecordBar *bar : qAsConst(m_bars)) {
        // The first non-zero start in row order wins, which need not be the earliest; with none
        // left the shared start stays 0.
        if (bar->getCutStart() != 0) {
            m_sharedStart = bar->getCutStart();
            return;
        }
    }
}

void RecordCutSelection::reset()
{
    // The bars and the check column are not touched here.
    m_cutMode = false;
    m_sharedStart = 0;
}
