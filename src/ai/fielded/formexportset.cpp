/*
 * Collects the results of an attribute search from several servers and saves them as a workbook,
 * with pictures beside it if chosen. The OK button fixes the target file, clears the old state and
 * sends one query per server. Notices fill m_pending, a timer works that queue off in slices, and
 * each result becomes a row in m_rows, either at once or when its picture download has ended. When
 * all servers are done, or after a timeout, the rows go to a writer on its own thread, and its end
 * leads to endRun. m_running and m_writing tell late events which phase they meet.
 */
#include "ai/fielded/formexportset.h"

#include "ai/export/exportpicture.h"
#include "ai/fielded/categoricalpropertywriteexecl.h"
#include "ai/fielded/fieldedrecords.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "dm/devicerecords.h"
#include "message/snapfieldedmessages.h"
#include "util/atomicfile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Results handled per turn of the event loop.
constexpr int kExportSlice = 10;

QString &fieldedLastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

FormExportSet::FormExportSet(QWidget *parent)
    : ZNDialog(parent), m_condition(new ST_MSGQueryCategoricalPropertyFaceReq)
{
    setObjectName(QStringLiteral("FormExportSet"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(434, 245);
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("labelTitlePixmap"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head->addWidget(icon);
    head->addWidget(m_title);
    head->addStretch();
    head->addWidget(m_close);
    outer->addLayout(head);
    m_mode = new QLabel(this);
    m_mode->setObjectName(QStringLiteral("labelMode"));
    outer->addWidget(m_mode);
    auto *radios = new QHBoxLayout;
    m_noPixmap = new QRadioButton(this);
    m_noPixmap->setObjectName(QStringLiteral("radioButtonNoPixmap"));
    m_smallPixmap = new QRadioButton(this);
    m_smallPixmap->setObjectName(QStringLiteral("radioButtonSmallPixmap"));
    m_bigPixmap = new QRadioButton(this);
    m_bigPixmap->setObjectName(QStringLiteral("radioButtonBigPixmap"));
    radios->addWidget(m_noPixmap);
    radios->addWidget(m_smallPixmap);
    radios->addWidget(m_bigPixmap);
    outer->addLayout(radios);
    outer->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    m_sliceTimer = new QTimer(this);
    // An interval of 0 fires once per turn of the event loop, so a long queue is worked off while
    // the window keeps reacting.
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &FormExportSet::processPending);
    initForm();
    // Binds on_pushButtonOK_clicked, on_pushButtonCancel_clicked and on_pushButtonClose_clicked by
    // the object names set above. It must run after the buttons exist, and a renamed button loses
    // its handler.
    QMetaObject::connectSlotsByName(this);
}

FormExportSet::~FormExportSet() = default;

void FormExportSet::initForm()
{
    retranslateUi();
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The ids become m_picMode: 0 no picture, 1 the face picture, 2 the scene picture.
    m_group->addButton(m_noPixmap, 0);
    m_group->addButton(m_smallPixmap, 1);
    m_group->addButton(m_bigPixmap, 2);
    m_noPixmap->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &FormExportSet::slotGroupButtonClicked);
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalQueryCategoricalPropertyFaceNotice, this,
            &FormExportSet::slotNotice);
    connect(m_timer, &QTimer::timeout, this, &FormExportSet::slotOutTime);
    connect(m_retryTimer, &QTimer::timeout, this, &FormExportSet::slotRetransmissOutTime);
}

void FormExportSet::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_Export"));
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    m_mode->setText(AppLanguageTr::translate("TK_ExportMode"));
    m_noPixmap->setText(AppLanguageTr::translate("TK_NoPixmap"));
    m_smallPixmap->setText(AppLanguageTr::translate("TK_SmallPixmap"));
    m_bigPixmap->setText(AppLanguageTr::translate("TK_BigPixmap"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void FormExportSet::setQueryCondition(const ST_MSGQueryCategoricalPropertyFaceReq &condition)
{
    *m_condition = condition;
}

void FormExportSet::setIAUChannelMap(const QMap<int, std::vector<std::string>> &map)
{
    m_iauChannelMap = map;
    // A second run cannot start while one goes on.
    m_ok->setEnabled(!m_running);
}

void FormExportSet::slotGroupButtonClicked(int id)
{
    if (id >= 0 && id <= 2)
        m_picMode = id;
}

// Closing the dialog does not end a run that has begun. Its timer must then keep going, since it
// ends the wait when the servers fall silent.
void FormExportSet::on_pushButtonCancel_clicked()
{
    close();
    if (!m_running)
        m_timer->stop();
}

void FormExportSet::on_pushButtonClose_clicked()
{
    on_pushButtonCancel_clicked();
}

// Picks the target file and starts a run. The data of the previous run is not touched until the
// path has passed its checks, so a cancelled choice leaves the export state as it was.
void FormExportSet::on_pushButtonOK_clicked()
{
    if (m_running)
        return;
    hide();
    QWidget *page = parentWidget();
    if (page && !m_loading) {
        m_loading = new ZNLoaddingWidget(page, true);
        m_loading->resize(page->size());
    }
    if (m_loading)
        m_loading->start(0);
    QString folder = fieldedLastFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString start = QStringLiteral("%1/ClassificationDataRetrievalInfoExport_%2.xlsx")
                                  .arg(folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    QString path = m_chooser ? m_chooser(start)
                             : QFileDialog::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"), start,
                                                            QStringLiteral("*.xlsx"));
    if (path.isEmpty()) {
        if (m_loading)
            m_loading->stop();
        return;
    }
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QLatin1String(".xlsx");
    // The chosen file is never truncated: it is replaced only by a complete
    // workbook; here only its folder must take files.
    const QFileInfo chosen(path);
    // Checked now rather than after a long collection: the folder must be writable, and so must a
    // file that already exists there.
    if (!QFileInfo(chosen.absolutePath()).isWritable() || (chosen.exists() && !chosen.isWritable())) {
        Q_EMIT setExportTipsSignal(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), 2);
        close();
        m_timer->stop();
        if (m_loading)
            m_loading->stop();
        return;
    }
    fieldedLastFolder() = chosen.absolutePath();
    // Absolute, because picture paths are later made relative to this file's folder.
    m_workbookPath = chosen.absoluteFilePath();
    resetExportState();
    // Set after the reset and before the requests, because notices and answers are ignored while
    // it is false.
    m_running = true;
    exprotLogicProcessing(1, 50);
}

// Brings the collected data back to empty before a run. m_nextKey is left alone, so a late
// download of an earlier run cannot carry a key of this one.
void FormExportSet::resetExportState()
{
    m_downloaded = m_failed = m_received = 0;
    m_rows.clear();
    m_outstanding.clear();
    m_outstandingPath.clear();
    FileRequest::cancelAll(this);
    m_serverTotals.clear();
    m_asked.clear();
    m_refused.clear();
    m_ended.clear();
    m_pending.clear();
    m_deviceNames.clear();
    m_noticeRetries = 0;
    m_accepted = false;
    m_writing = false;
    m_savedAll = false;
    m_lastError.clear();
}

// Sum of the totals announced so far, so it grows as servers report: 120 from one and 80 from
// another give 200. It feeds the progress bars and does not decide when the run is complete.
int FormExportSet::total() const
{
    int sum = 0;
    for (const int t : m_serverTotals)
        sum += t;
    return sum;
}

// Sends one query per server with that server's channels. The answers only accept or refuse; the
// results come as notices to slotNotice.
void FormExportSet::exprotLogicProcessing(int page, int pageSize)
{
    // Every analysis server answers through the session's connection, so
    // the channels are asked per server by its uid, not per handle.
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    QMap<QString, std::vector<std::string>> byServer;
    for (auto it = m_iauChannelMap.cbegin(); it != m_iauChannelMap.cend(); ++it)
        for (const std::string &uid : it.value()) {
            // Stays empty when the channel or its device cannot be found. Such channels share one
            // empty key, get handle 0 below and count together as one refusing server.
            std::string server;
            if (const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid)))
                if (const TelvarDevice *d = SessionDevices::getDevicesById(c->get_device_id()))
                    server = ai->iauUidOfServer(d->get_iau_id());
            byServer[QString::fromStdString(server)].push_back(uid);
        }
    const int servers = byServer.size();
    for (auto it = byServer.cbegin(); it != byServer.cend(); ++it) {
        const QString uid = it.key();
        // Entered before sending, because slotNotice drops batches of a server that is not in this
        // set.
        m_asked.insert(uid);
        const long handle = uid.isEmpty() ? 0 : ai->getIAUServerHandle(uid.toStdString());
        // A refusal ends the run only when all servers have refused. With three servers and one
        // refusal the other two are still exported, and checkComplete runs in case they had ended
        // already.
        const auto refused = [this, uid, servers](const QString &error) {
            if (!m_running || m_writing)
                return;
            m_refused.insert(uid);
            m_lastError = error;
            qWarning().noquote() << "FormExportSet::exprotLogicProcessing error " << error << uid.left(64);
            if (m_refused.size() == servers) {
                Q_EMIT setExportTipsSignal(AppLanguageTr::translate("TK_GetFailed") + error, 3);
                m_accepted = false;
                endRun(false);
                return;
            }
            checkComplete();
        };
        if (handle <= 0) {
            // A later turn, so that every server is asked first.
            QTimer::singleShot(0, this, [refused] { refused(AppLanguageTr::translate("TK_ConnectIAUFaile!")); });
            continue;
        }
        ST_MSGQueryCategoricalPropertyFaceReq condition = *m_condition;
        condition.channelUids = it.value();
        TelvarQueryCategoricalPropertyFaceRequestMessage request;
        request.setQueryInfo(condition);
        request.pageNo = page;
        request.pageSize = pageSize;
        request.totalNum = telvar::kUnsetInt;
        // slotNotice accepts only notices with this same value, which keeps the export apart from
        // other queries.
        request.queryType = 2;
        request.iauUid = uid.toStdString();
        ClientRequest::send<TelvarQueryCategoricalPropertyFaceResponseMessage>(
                request, this,
                [this](TelvarQueryCategoricalPropertyFaceResponseMessage &) {
                    if (!m_running || m_writing)
                        return;
                    m_accepted = true;
                    // The wait starts with the first acceptance and begins anew with each further
                    // one, each row in mode 0 and each picture that arrives.
                    m_timer->start(m_timeoutMs);
                },
                [refused](const ClientRequestError &error) { refused(error.text()); }, int(handle));
    }
}

// Only queues the batch and wakes processPending, so a big batch does not hold up the event loop.
void FormExportSet::slotNotice(const TelvarQueryCategoricalPropertyFaceNotifyMessage &notice)
{
    const QString uid = QString::fromStdString(notice.get_serverUid());
    // Batches of the search page, of another run or of a server not asked
    // in this one are not this run's.
    if (!m_running || m_writing || notice.get_queryType() != 2 || !m_asked.contains(uid) || m_ended.contains(uid))
        return;
    if (m_loading)
        m_loading->stop();
    if (!m_serverTotals.contains(uid))
        m_serverTotals.insert(uid, notice.get_total());
    // The end mark is queued behind the results of its own notice, so the server counts as ended
    // only after these are handled.
    m_pending.append({uid, notice.get_results()});
    if (notice.get_endFlag() != 0)
        m_pending.append({uid, {}});
    m_sliceTimer->start();
}

// Handles up to kExportSlice results per turn: a batch of 25 takes turns of 10, 10 and 5. End
// marks do not count towards the slice.
void FormExportSet::processPending()
{
    int handled = 0;
    while (!m_pending.isEmpty() && handled < kExportSlice && m_running && !m_writing) {
        auto &front = m_pending.first();
        if (front.second.empty()) {
            // An end batch: that server is done once its results are.
            m_ended.insert(front.first);
            m_pending.removeFirst();
            continue;
        }
        ST_MSGQueryCategoricalPropertyFaceNotify r = std::move(front.second.front());
        front.second.erase(front.second.begin());
        // Noted before the removal, which makes front invalid. An emptied batch must leave the
        // queue at once, or the next pass would take it for an end mark.
        const bool last = front.second.empty();
        if (last)
            m_pending.removeFirst();
        ++handled;
        handleResult(r);
    }
    if (m_pending.isEmpty() || !m_running || m_writing)
        m_sliceTimer->stop();
    checkComplete();
}

// In mode 0 the row is complete at once and counts as activity for the timer. With pictures the
// row waits for its download, and downloadEnded restarts the timer.
void FormExportSet::handleResult(const ST_MSGQueryCategoricalPropertyFaceNotify &result)
{
    ++m_received;
    if (m_picMode == 0) {
        addRow(result, QString());
        if (!m_progress) {
            m_progress = new DevProgressDialog(parentWidget());
            m_progress->setWindowTitle(AppLanguageTr::translate("TK_ReadFile"));
            m_progress->showAddProcessBar(0, total());
        }
        m_progress->changeProcess(total(), 0, m_received);
        m_timer->start(m_timeoutMs);
        return;
    }
    downloadPic(result);
}

// Rows are appended in the order they get finished, so with pictures the workbook follows the
// downloads, not the order of arrival.
void FormExportSet::addRow(const ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &picture)
{
    const QString channel = QString::fromStdString(result.get_channelId());
    // The name is looked up once per channel and run, as many results may share a channel.
    auto name = m_deviceNames.find(channel);
    if (name == m_deviceNames.end())
        name = m_deviceNames.insert(channel, SessionDevices::getDevNameByChannelID(result.get_channelId()));
    const QString temperature =
            fieldedTemperatureSet(result.get_temperature())
                    ? TemperatureText::format(result.get_temperature(), true, true)
                    : QString();
    m_rows.append(fieldedExportRow(fieldedPanelTexts(result, name.value(), temperature), m_picMode, picture));
}

void FormExportSet::addFailedRow(const ST_MSGQueryCategoricalPropertyFaceNotify &result)
{
    // A picture not obtained keeps its row, with the failure in its place.
    addRow(result, AppLanguageTr::translate("TK_DownloadFailed"));
    ++m_failed;
    updateDownloadProgress();
}

// Starts the picture's download and leaves the row to downloadEnded. Without a usable path, a
// connected server or a free place among the downloads, the row is added at once as failed.
void FormExportSet::downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotify &result)
{
    const QString server = QString::fromStdString(m_picMode == 1 ? result.get_facePicPath() : result.get_scenePicPath());
    OwnerOnly::makeMissingDirs(exportPictureFolder(m_workbookPath));
    const QString local = server.isEmpty() ? QString() : exportPicturePath(m_workbookPath, server);
    if (local.isEmpty()) {
        qWarning().noquote() << "FormExportSet::downloadPic Failed" << QString::fromStdString(result.get_serverUid()).left(64)
                             << server.left(128);
        addFailedRow(result);
        return;
    }
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(result.get_serverUid());
    if (handle <= 0) {
        qWarning().noquote() << "FormExportSet::downloadPic ConnectIAUFaile!"
                             << QString::fromStdString(result.get_serverUid()).left(64);
        addFailedRow(result);
        return;
    }
    if (int(m_outstanding.size()) >= m_maxOutstanding) {
        addFailedRow(result);
        return;
    }
    OwnerOnly::makeMissingDirs(QFileInfo(local).absolutePath());
    const quint64 key = ++m_nextKey;
    // Stored before the request, so that downloadEnded finds the result however soon it is called.
    // The copy is needed because the caller's object does not outlive its turn.
    m_outstanding[key] = std::make_unique<ST_MSGQueryCategoricalPropertyFaceNotify>(result);
    m_outstandingPath[key] = local;
    FileRequest::download(
            FileTask::file(local, server, int(handle)), this, [this, key] { downloadEnded(key, true); },
            [this, key](const FileRequestError &) { downloadEnded(key, false); });
    // Many downloads are open, so all asked servers are told to pause. m_lastControl 1 means that
    // sending was last requested, and an empty m_pendingServers that no change is under way.
    if (int(m_outstanding.size()) >= m_stopAt && m_lastControl == 1 && m_pendingServers.isEmpty()) {
        m_pendingServers = QStringList(m_asked.begin(), m_asked.end());
        slotRetransmissOutTime();
    }
}

void FormExportSet::downloadEnded(quint64 key, bool ok)
{
    const auto it = m_outstanding.find(key);
    // A download of an ended run finds nothing.
    if (it == m_outstanding.end())
        return;
    // Taken out of the map first, since erasing the entry would destroy the result while its row
    // is still to be made.
    const std::unique_ptr<ST_MSGQueryCategoricalPropertyFaceNotify> result = std::move(it->second);
    const QString local = m_outstandingPath[key];
    m_outstanding.erase(it);
    m_outstandingPath.erase(key);
    if (ok) {
        m_timer->start(m_timeoutMs);
        ++m_downloaded;
        // The workbook names its pictures beside it ("pic/..."), so that it
        // and its folder can move together to another machine.
        addRow(*result, QFileInfo(m_workbookPath).absoluteDir().relativeFilePath(local));
        updateDownloadProgress();
    } else {
        addFailedRow(*result);
    }
    // The counterpart of the pause in downloadPic: once few enough downloads are left and the
    // pause is confirmed (m_notifying is false), the servers are asked to send again.
    if (int(m_outstanding.size()) <= m_startAt && m_lastControl == 2 && !m_notifying && m_pendingServers.isEmpty()) {
        m_pendingServers = QStringList(m_asked.begin(), m_asked.end());
        slotRetransmissOutTime();
    }
    // Comes last, after the row was added: an earlier call could hand the rows to the writer
    // without this one.
    checkComplete();
}

void FormExportSet::updateDownloadProgress()
{
    if (!m_progress) {
        m_progress = new DevProgressDialog(parentWidget());
        m_progress->setWindowTitle(AppLanguageTr::translate("TK_DownloadingPic"));
        m_progress->showAddProcessBar(0, total());
    }
    m_progress->changeProcess(total(), m_failed, m_downloaded);
}

// Asks the servers in m_pendingServers to stop or resume their notices, whichever is the opposite
// of the confirmed state m_notifying. Runs at a threshold and again from the retry timer, then
// only for servers that have not confirmed.
void FormExportSet::slotRetransmissOutTime()
{
    if (m_pendingServers.isEmpty())
        return;
    const bool stop = m_notifying;
    m_lastControl = stop ? 2 : 1;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    // Counts the answers of this round: with three servers it falls from 3 to 0, and the last
    // answer, good or bad, decides what follows.
    m_noticeAnswers = m_pendingServers.size();
    for (const QString &uid : QStringList(m_pendingServers)) {
        TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage request;
        request.noticeControl = stop ? 1 : 2;
        request.iauUid = uid.toStdString();
        const auto answered = [this, uid, stop](bool ok, const QString &error) {
            if (ok)
                m_pendingServers.removeAll(uid);
            if (--m_noticeAnswers > 0)
                return;
            const char *what = stop ? "Stop" : "Start";
            if (m_pendingServers.isEmpty()) {
                m_retryTimer->stop();
                // Flipped only when all servers have confirmed, so a retry keeps asking for the
                // same direction.
                m_notifying = !stop;
                m_noticeRetries = 0;
                ++(stop ? m_stops : m_starts);
                qInfo().noquote() << "Current m_objTasks size = " << m_outstanding.size()
                                  << QStringLiteral("CtrlFaceCategoricalPropertyNoticeRate %1 Notify Success.").arg(QLatin1String(what));
                // The downloads may have crossed the other threshold meanwhile.
                if (stop && int(m_outstanding.size()) <= m_startAt) {
                    // downloadEnded could not ask for this itself, because m_notifying was still
                    // true while the stop was pending.
                    m_pendingServers = QStringList(m_asked.begin(), m_asked.end());
                    QTimer::singleShot(0, this, &FormExportSet::slotRetransmissOutTime);
                }
            } else if (m_noticeRetries < 5) {
                // Five repeats follow the first attempt, 2 seconds apart; a sixth failed round
                // gives up.
                ++m_noticeRetries;
                qWarning().noquote() << QStringLiteral("CtrlFaceCategoricalPropertyNoticeRate %1 Notify Failed.  Failed Num = ").arg(QLatin1String(what))
                                     << m_noticeRetries << error;
                m_retryTimer->start(2000);
            } else {
                m_retryTimer->stop();
                // Giving up empties the list but leaves m_notifying as it was, since not all
                // servers took the change.
                m_pendingServers.clear();
            }
        };
        const long handle = ai->getIAUServerHandle(uid.toStdString());
        if (handle <= 0) {
            QTimer::singleShot(0, this, [answered] { answered(false, QString()); });
            continue;
        }
        ClientRequest::send<TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage>(
                request, this, [answered](TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage &) { answered(true, QString()); },
                [answered](const ClientRequestError &e) { answered(false, e.text()); }, int(handle));
    }
}

// The run is complete when nothing is queued or downloading and each asked server has ended or
// refused. Called after a slice, a download or a refusal, as any of them may be the last event.
void FormExportSet::checkComplete()
{
    if (!m_running || m_writing || !m_pending.isEmpty() || !m_outstanding.empty())
        return;
    for (const QString &uid : qAsConst(m_asked))
        if (!m_ended.contains(uid) && !m_refused.contains(uid))
            return;
    // When all refused, the refusal handler ends the run itself.
    if (m_refused.size() == m_asked.size())
        return;
    startWriteFile();
}

// Silence for m_timeoutMs ends the wait, not the export: the rows collected so far are written.
// Results still queued or downloading get no row.
void FormExportSet::slotOutTime()
{
    if (!m_running || m_writing)
        return;
    Q_EMIT setExportTipsSignal(AppLanguageTr::translate("TK_TimeOut"), 2);
    startWriteFile();
}

// Leaves the collecting phase, from checkComplete or from the timeout, whichever comes first; the
// guard keeps the second from starting another writer.
void FormExportSet::startWriteFile()
{
    if (!m_running || m_writing)
        return;
    // What arrives from now on belongs to no run.
    dropTransfers();
    if (m_rows.isEmpty()) {
        Q_EMIT setExportTipsSignal(AppLanguageTr::translate("TK_DataError"), 2);
        endRun(false);
        return;
    }
    // From here until endRun, late notices, refusals and a timeout are ignored.
    m_writing = true;
    // Has no parent, because Qt does not move an object with a parent to another thread.
    auto *writer = new CategoricalPropertyWriteExecl;
    auto *thread = new QThread;
    writer->setFilePath(m_workbookPath);
    writer->setHeader(fieldedExportHeader(m_picMode));
    writer->setDataList(std::move(m_rows));
    m_rows.clear();
    writer->setPicMode(m_picMode);
    connect(thread, &QThread::started, writer, &CategoricalPropertyWriteExecl::slot_doLongTimeWork);
    connect(writer, &CategoricalPropertyWriteExecl::signal_process, this, &FormExportSet::slot_writeFileResponse);
    // Delivered to the GUI thread ahead of the thread's finished signal, so m_savedAll is set when
    // slot_writeFileFinished reads it.
    connect(writer, &CategoricalPropertyWriteExecl::signal_complete, this, [this](bool saved) { m_savedAll = saved; });
    // The end runs as a chain: the writer is deleted in its own thread, its destruction quits that
    // thread, and the finished thread is deleted and reported to slot_writeFileFinished.
    connect(writer, &CategoricalPropertyWriteExecl::signal_complete, writer, &QObject::deleteLater);
    connect(writer, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &FormExportSet::slot_writeFileFinished);
    writer->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

// Stops the collecting side. The maps are emptied before the cancel, so a callback that comes
// during or after it finds no entry in downloadEnded.
void FormExportSet::dropTransfers()
{
    m_timer->stop();
    m_sliceTimer->stop();
    m_pending.clear();
    m_outstanding.clear();
    m_outstandingPath.clear();
    FileRequest::cancelAll(this);
}

// The first report replaces the dialog of the collecting phase by one for the writing.
void FormExportSet::slot_writeFileResponse(int total, int currNum)
{
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    if (!m_writeProgress) {
        m_writeProgress = new DevProgressDialog(parentWidget());
        m_writeProgress->setWindowTitle(AppLanguageTr::translate("TK_WriteFile"));
        m_writeProgress->showAddProcessBar(0, total);
    }
    m_writeProgress->changeProcess(total, 0, currNum);
}

void FormExportSet::slot_writeFileFinished()
{
    Q_EMIT setExportTipsSignal(AppLanguageTr::translate(m_savedAll ? "TK_ExportSuccess" : "TK_SaveFailed"),
                               m_savedAll ? 1 : 3);
    endRun(m_savedAll);
}

// Common end of a run: all servers refused, there were no rows, or the writer is done. The flags
// and m_asked are cleared before exportFinished, so a receiver of that signal finds the dialog
// ready for another run.
void FormExportSet::endRun(bool written)
{
    close();
    m_running = false;
    m_writing = false;
    // Needed here for a run that ends by refusal, which does not pass through startWriteFile.
    dropTransfers();
    m_asked.clear();
    if (m_loading)
        m_loading->stop();
    if (m_progress)
        m_progress->deleteLater();
    if (m_writeProgress)
        m_writeProgress->deleteLater();
    m_ok->setEnabled(true);
    Q_EMIT exportFinished(written);
}
