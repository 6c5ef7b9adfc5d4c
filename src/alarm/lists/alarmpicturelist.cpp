/*
 * Fills an alarm list whose rows wait for pictures from an analysis server. A page goes through
 * beginPage, the query and its answer, then one transfer task per alarm; as each task ends,
 * transferEnded receives the files' outcomes. Paging and searching stay locked meanwhile, and
 * releaseLoading unlocks them when the last task has ended or the guard time has passed. The
 * pending map and m_allQueued together tell whether a page is complete, so they must change in
 * step.
 */
#include "alarm/lists/alarmpicturelist.h"

#include "alarm/lists/alarmcells.h"
#include "clientlib/alarm/snapcache.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

AlarmPictureList::AlarmPictureList(const QString &objectName, int guardMs, QWidget *parent)
    : AlarmListBase(objectName, parent), m_guardMs(guardMs)
{
    // With a guard time of 0 or less there is no timer, and the lock lasts until queuing and the
    // transfers have ended.
    if (m_guardMs > 0) {
        m_enableTimer = new QTimer(this);
        m_enableTimer->setSingleShot(true);
        connect(m_enableTimer, &QTimer::timeout, this, &AlarmPictureList::releaseLoading);
    }
    // The analysis servers are known before the first result needs one's pictures.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
}

AlarmPictureList::~AlarmPictureList() = default;

QString AlarmPictureList::noDataPicture()
{
    return QStringLiteral(":/images/home/charts/ai/image_nodate.png");
}

QString AlarmPictureList::unloadPicture()
{
    return QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
}

QString AlarmPictureList::placeholderFor(int errorCode)
{
    return errorCode == -1205 ? QStringLiteral(":/images/home/charts/ai/faceImage_nophoto.png") : unloadPicture();
}

QString AlarmPictureList::localPathOf(const std::string &serverPath)
{
    return SnapCache::localPath(QString::fromStdString(serverPath));
}

void AlarmPictureList::forgetTransfers()
{
    // Cancelled so that pictures of the old page do not add rows to the next one.
    for (const Pending &pending : qAsConst(m_pending))
        FileRequest::cancel(pending.ticket);
    m_pending.clear();
    m_allQueued = false;
}

void AlarmPictureList::beginPage()
{
    // Transfers go first, then the rows, so the cleared table starts without leftovers of the old
    // page.
    forgetTransfers();
    m_rows->clearAlarms();
}

bool AlarmPictureList::pageAnswered(const AlarmPageInfo &page, bool empty)
{
    m_pageInfo = page;
    // Done for an empty page too, so the page tool shows the figures of this answer and not the
    // last one's.
    connectPageTool(page);
    if (empty) {
        setTips(AppLanguageTr::translate("TK_NoRecords"), 1);
        return false;
    }
    return true;
}

void AlarmPictureList::pageFailed(const ClientRequestError &error)
{
    setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 2);
}

// Locks paging and searching while the page itself is asked for. The guard timer is not started
// here but in beginLoading, once pictures are due.
void AlarmPictureList::beginQuery()
{
    m_loading = true;
    m_pageTool->enablePageTool(false);
    Q_EMIT enableSearchBtn(false);
    if (!m_pageLoading)
        m_pageLoading = new ZNLoaddingWidget(this, false);
    // Shown only for an answer that takes a while: a quick one paints nothing.
    m_pageLoading->start(300);
}

// Ends the busy sign only; the lock stays until releaseLoading.
void AlarmPictureList::stopPageLoading()
{
    if (m_pageLoading)
        m_pageLoading->stop();
}

void AlarmPictureList::beginLoading()
{
    m_loading = true;
    // While tasks are still being added, a quick one may end and leave the map empty for a moment.
    // With this flag false, that does not unlock the page too early.
    m_allQueued = false;
    m_pageTool->enablePageTool(false);
    Q_EMIT enableSearchBtn(false);
    if (m_enableTimer)
        m_enableTimer->start(m_guardMs);
}

bool AlarmPictureList::queueTransfer(int alarmId, int index, const std::string &serverUid,
                                     const QList<FileTask::File> &files)
{
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(serverUid);
    // Nothing has been queued at this point, so the caller gets no outcome for this alarm and must
    // handle the false itself.
    if (handle <= 0)
        return false;
    // Stand-in pictures of the resources need no transfer.
    FileTask task;
    task.clientHandle = int(handle);
    Pending pending;
    pending.alarmId = alarmId;
    pending.index = index;
    for (const FileTask::File &f : files) {
        FileOutcome outcome;
        outcome.localPath = f.local;
        // A path starting with ":" is a built-in resource: it counts as loaded from the start and
        // is left out of the task.
        outcome.success = f.remote.startsWith(QLatin1Char(':'));
        pending.files << outcome;
        if (!outcome.success)
            task.files << f;
    }
    // Ids keep rising and are not restarted for a new page, so a late outcome of an old task
    // cannot match a new one.
    const int taskId = ++m_nextTaskId;
    // Success and failure both end in pendingEnded; only a failure brings codes for the single
    // files.
    pending.ticket = FileRequest::download(
            task, this, [this, taskId] { pendingEnded(taskId, FileResult()); },
            [this, taskId](const FileRequestError &error) { pendingEnded(taskId, error.files()); });
    m_pending.insert(taskId, pending);
    return true;
}

void AlarmPictureList::queuePagePictures(const QVector<PictureSource> &sources)
{
    beginLoading();
    for (int i = 0; i < sources.size(); ++i) {
        const PictureSource &p = sources.at(i);
        QList<FileTask::File> files;
        files << FileTask::File{localPathOf(p.snapUrl), QString::fromStdString(p.snapUrl)};
        if (p.matched && !p.faceUrl.empty())
            files << FileTask::File{localPathOf(p.faceUrl), QString::fromStdString(p.faceUrl)};
        else
            files << FileTask::File{noDataPicture(), noDataPicture()};
        // The first server without a handle ends the queuing: the alarms after it get no transfer
        // and so no row from here.
        if (!queueTransfer(p.alarmId, i, p.serverUid, files)) {
            abortQueuing();
            setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(p.serverUid), 3);
            return;
        }
    }
    allQueued();
}

void AlarmPictureList::allQueued()
{
    m_allQueued = true;
    // With no sources, or with all tasks already ended, no further outcome would come to unlock
    // the page, so it is done here.
    if (m_pending.isEmpty())
        releaseLoading();
}

void AlarmPictureList::abortQueuing()
{
    // The transfers queued before still add their rows.
    m_allQueued = true;
    releaseLoading();
}

void AlarmPictureList::releaseLoading()
{
    if (m_enableTimer)
        m_enableTimer->stop();
    // The timer, the last transfer and the end of queuing can each get here; only the first one
    // unlocks and signals.
    if (!m_loading)
        return;
    m_loading = false;
    m_pageTool->enablePageTool(true);
    Q_EMIT enableSearchBtn(true);
}

void AlarmPictureList::pendingEnded(int taskId, const FileResult &result)
{
    const auto it = m_pending.find(taskId);
    if (it == m_pending.end()) {
        qDebug() << objectName() << "transfer outcome of a task not pending" << taskId;
        return;
    }
    // Copied before the erase, which makes the iterator invalid. The task leaves the map before
    // transferEnded runs, so a second outcome for it is ignored.
    Pending done = it.value();
    m_pending.erase(it);
    // Ended here, whatever the transfer does later.
    FileRequest::cancel(done.ticket);
    // The task's files are those of the alarm less the stand-ins.
    for (int i = 0, n = 0; i < done.files.size(); ++i) {
        FileOutcome &outcome = done.files[i];
        if (outcome.localPath.startsWith(QLatin1Char(':')) && outcome.success)
            continue;
        outcome.errorCode = result.code(n++);
        outcome.success = outcome.errorCode == 0;
        // A file that failed to load but is already on disk is still shown; the placeholder is for
        // a missing one.
        if (!outcome.success && !QFileInfo::exists(outcome.localPath))
            outcome.localPath = placeholderFor(outcome.errorCode);
    }
    transferEnded(done.alarmId, done.index, done.files);
    if (m_pending.isEmpty() && m_allQueued)
        releaseLoading();
}

AlarmRowModel::AlarmRow AlarmPictureList::faceRow(const TelvarAlarmMessage &alarm, const QString &snapshot,
                                                  const QString &picture, int personId, const std::string &name,
                                                  int groupId, float similarity) const
{
    const int pageIndex = qMax(0, m_pageTool->getCurPageNum());
    AlarmRowModel::AlarmRow row;
    row.alarm = alarm;
    // Numbers run on across pages: with 3 rows present on the second page (index 1) of size 50,
    // the next row is 3 + 1 + 50 = 54.
    row.number = m_rows->rowCount() + 1 + pageIndex * m_pageTool->getCurPageSize();
    // Only an administrator gets the other set of buttons, and only for alarms of status 2; the
    // remaining rows get the value the table is set up with.
    row.operators = isAdministrator() && alarm.get_alarm_status() == 2 ? 16530 : 146;
    row.snapshot = snapshot;
    row.picture = picture;
    const bool stranger = alarmcells::isStranger(personId, similarity);
    const QString location = QString::fromStdString(alarm.get_area_name());
    row.information = alarmcells::information(&location, name, groupId, similarity, stranger, QStringLiteral("\n\r"));
    // A stranger belongs to no library, so the row has no path to show as a hint.
    if (!stranger)
        row.informationHint = DAXClientPersonLibManager::instance()->getCompleteLibPath(groupId);
    return row;
}

void AlarmPictureList::addRow(const AlarmRowModel::AlarmRow &row, int count)
{
    m_rows->appendAlarmRow(row);
    // Rows arrive one by one as transfers end; count is the number the page will have, so the tip
    // appears with the last row.
    if (m_rows->rowCount() == count)
        setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

QVector<ZNTableColumn> AlarmPictureList::columnsOf(std::initializer_list<ColumnKey> columns)
{
    QVector<ZNTableColumn> out;
    out.reserve(int(columns.size()));
    for (const ColumnKey &c : columns)
        out.append({AppLanguageTr::translate(c.key), c.width, c.kind});
    return out;
}

void AlarmPictureList::setUpTable(const QVector<AlarmRowModel::Cell> &layout, int rowHeight, int imageWidth)
{
    // Meant to run once per list: a second call would connect again and handle each button click
    // twice.
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &AlarmListBase::slotOperatorButtonClicked);
    m_rows->setLayout(layout);
    m_table->initTableView(organizeHeaders(), true, 146, true);
    m_table->setVertical(rowHeight);
    m_table->setShowImageWidth(imageWidth);
}

void AlarmPictureList::retranslateUi()
{
    m_table->updateTableHeader(organizeHeaders(), false);
    // Texts in the rows were translated when the rows were made, so the page is asked for again,
    // with 50 rows, to build them in the new language.
    slotGoToPage(shownPage(), 50);
    m_pageTool->translatePageTool();
}
