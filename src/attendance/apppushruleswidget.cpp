/*
 * Lists the app push rules page by page, lets the operator add, edit and delete them, and runs the
 * guardian synchronisation. A listing is gathered from several answers: the rules first, then
 * users, groups and the persons of each group, and the table is filled once all of these have
 * answered or failed. One confirmation dialog serves both deletion and synchronisation, and its
 * user data tells them apart. A synchronisation goes from the accepted start through state batches
 * to endRun(), which is also reached by timeout, and then to the failure list. The run's counters
 * are reset at the next start, not at the end.
 */
#include "attendance/apppushruleswidget.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/newaddpushruleswidget.h"
#include "attendance/syncguardianwidget.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/airecords.h"
#include "dm/attendancerecords.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <memory>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");
// Marks the confirmation dialog's user data as the synchronisation question; deletions carry a
// list of ids and names there instead.
const QString kSyncQuestion = QStringLiteral("sync");
constexpr int kFirstPageSize = 50;

DAXClientAttendanceManager *manager()
{
    return DAXClientAttendanceManager::instance();
}

// What a page's rows are built from, gathered answer after answer.
struct RowSources
{
    std::vector<ST_MSGAttendanceAppPushRules> rules;
    // Names by id, filled as answers arrive. An id missing here leaves its name out of the row and
    // does not stop the listing.
    std::map<int, QString> users;
    std::map<int, QString> groups;
    std::map<int, QString> persons;
    // Answers still awaited. Successes and failures both count it down, and the rows are built
    // when it reaches 0.
    int pending = 0;
};

} // namespace

AppPushRulesWidget::AppPushRulesWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AppPushRulesWidget"));
    resize(873, 573);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setContentsMargins(0, 9, 0, 5);
    root->addLayout(attendanceform::titleRow(this, labelTitle));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    addPushButton = attendanceform::iconButton(this, "addPushButton", ":/images/home/common/common_16/add_16.png");
    deletePushButton = attendanceform::iconButton(this, "deletePushButton", ":/images/home/common/common_16/delete_16.png");
    syncPushButton = attendanceform::iconButton(this, "syncPushButton", ":/images/home/common/common_16/syn_16.png");
    buttons->addWidget(addPushButton);
    buttons->addWidget(deletePushButton);
    buttons->addWidget(syncPushButton);
    buttons->addStretch();
    root->addLayout(buttons);
    tableView = namedChild<ZNTableView>(this, "tableView");
    root->addWidget(tableView, 1);
    pageToolView = namedChild<ZNPageToolView>(this, "pageToolView");
    root->addWidget(pageToolView);
    connect(addPushButton, &QPushButton::clicked, this, &AppPushRulesWidget::on_addPushButton_clicked);
    connect(deletePushButton, &QPushButton::clicked, this, &AppPushRulesWidget::on_deletePushButton_clicked);
    // Runs after the widgets exist, because initForm() sets up the table and, through
    // retranslateUi(), starts the first query.
    initForm();
}

AppPushRulesWidget::~AppPushRulesWidget() = default;

// Null until a synchronisation has been accepted for the first time, as the window is made then.
DevProgressDialog *AppPushRulesWidget::progressWindow() const
{
    return m_progress.data();
}

// The second values are shares that add up to 1. Rows built by queryPushRules() fill the first
// five columns; the operation column gets no cell from there.
QVector<ZNTableColumn> AppPushRulesWidget::columns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Id"), 0.1, ZNCompareNumber},          {tr("TK_User"), 0.1, ZNCompareText},
            {tr("TK_AssociationTypes"), 0.25, ZNCompareText}, {tr("TK_LinkedList"), 0.35, ZNCompareText},
            {tr("TK_PushStatus"), 0.1, ZNCompareText},      {tr("TK_Operation"), 0.1, ZNCompareText}};
}

void AppPushRulesWidget::initForm()
{
    // Without the customization function the synchronisation cannot be started from this page's
    // buttons.
    syncPushButton->setVisible(manager()->getCustomizationFunc());
    m_confirm = new ZNMessageDialog(this);
    m_confirm->hide();
    m_timer = new QTimer(this);
    // Single shot: a run gets one timeout, started when the server accepts it.
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSyncTimeoutMs);
    // The table has to be set up before retranslateUi(), which renews its header and asks for its
    // data.
    tableView->initTableView(columns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    retranslateUi();
    // A title as every settings page has.
    AppStyleHelper::updateWidgetStyle(labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(addPushButton, 1);
    AppStyleHelper::updateWidgetStyle(deletePushButton, 1);
    AppStyleHelper::updateWidgetStyle(syncPushButton, 1);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    connect(tableView, &ZNTableView::signalOperatorButtonClicked, this, &AppPushRulesWidget::slot_operatorButtonClicked);
    connect(manager(), &DAXClientAttendanceManager::updateAttendanceGroup, this,
            &AppPushRulesWidget::slot_updateAttendanceGroup);
    connect(m_timer, &QTimer::timeout, this, &AppPushRulesWidget::slotOutTime);
    connect(syncPushButton, &QPushButton::clicked, this, &AppPushRulesWidget::slot_syncPushButtonclicked);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &AppPushRulesWidget::confirmed);
    connect(pageToolView, &ZNPageToolView::signalGoToPage, this, &AppPushRulesWidget::slot_goToPage);
    connect(manager(), &DAXClientAttendanceManager::signalTelvarSyncGuardianStateNotifyMessage, this,
            &AppPushRulesWidget::slot_SyncGuardianStateNotify);
}

void AppPushRulesWidget::retranslateUi()
{
    addPushButton->setText(AppLanguageTr::translate("TK_Add"));
    labelTitle->setText(AppLanguageTr::translate("TK_AppTimedPush"));
    deletePushButton->setText(AppLanguageTr::translate("TK_Delete"));
    syncPushButton->setText(AppLanguageTr::translate("TK_SyncGuardian"));
    tableView->updateTableHeader(columns(), false);
    // Cell texts such as the link type and the push status are translated while rows are built, so
    // a new language needs a new listing. It goes back to page 1.
    queryPushRules(1, kFirstPageSize);
    pageToolView->translatePageTool();
}

void AppPushRulesWidget::setSyncTimeout(int ms)
{
    m_timer->setInterval(ms);
}

void AppPushRulesWidget::showEvent(QShowEvent *event)
{
    // Group changes are merely flagged when they happen; the reload waits for the next showing, so
    // several changes while the page is hidden cost one query. The flag is cleared first, so a
    // change arriving after this point is kept for the next time.
    if (m_groupsChanged) {
        m_groupsChanged = false;
        queryPushRules(1, kFirstPageSize);
    }
    BaseWidget::showEvent(event);
}

void AppPushRulesWidget::slot_updateAttendanceGroup()
{
    m_groupsChanged = true;
}

void AppPushRulesWidget::slot_updatePushRulesInfo()
{
    queryPushRules(1, kFirstPageSize);
}

// Replaces values that cannot be used: page 3 with size 20 passes as it is, page 0 with size 20
// becomes page 1 with size 50, and page 2 with size 5 becomes page 2 with size 50.
void AppPushRulesWidget::slot_goToPage(int pageNum, int pageSize)
{
    const int page = pageNum >= 1 ? pageNum : 1;
    int size = pageNum >= 1 ? pageSize : kFirstPageSize;
    if (size < 10)
        size = kFirstPageSize;
    queryPushRules(page, size);
}

// Starts a listing and returns before it is complete; rulesLoaded() tells when the table has been
// filled or, after a refused rule request, emptied.
void AppPushRulesWidget::queryPushRules(int pageNum, int pageSize)
{
    // Numbers the listings so that late answers can be told from current ones. If listing 5 starts
    // while 4 is still waiting, the answers to 4 no longer match m_query and leave the table
    // alone.
    const int query = ++m_query;
    // Held by QPointer because the page owns the widget as a child and may destroy it first;
    // deleting the null pointer then does nothing.
    QPointer<ZNLoaddingWidget> loading = new ZNLoaddingWidget(this);
    loading->start(0);
    // Shared by the handlers below, which run after this function has returned and add to the same
    // gathering.
    auto sources = std::make_shared<RowSources>();
    // Rows once every name source answered.
    const auto build = [this, query, sources, loading] {
        // The countdown stands first so that each answer is counted, whichever listing is current.
        if (--sources->pending > 0 || query != m_query)
            return;
        delete loading.data();
        QVector<ZNTableRow> rows;
        int n = 0;
        for (const ST_MSGAttendanceAppPushRules &r : sources->rules) {
            ZNTableRow row(5);
            row[0].isKey = true;
            // The shown number restarts at 1 on every page. The rule's id travels in the key, and
            // edit and delete work from that key.
            row[0].text = QString::number(++n);
            row[0].key = QString::number(r.get_id());
            const auto user = sources->users.find(r.get_user_id());
            row[1].text = r.get_user_id() > 0 && user != sources->users.end() ? user->second : QString();
            row[2].text = r.get_association_type() == 1   ? AppLanguageTr::translate("TK_AttendanceGroup")
                          : r.get_association_type() == 2 ? AppLanguageTr::translate("TK_AttendancePernson")
                                                          : QString();
            // Source ids are group ids for type 1 and archive ids otherwise, so the map has to
            // follow the type; the same number can mean a group in one and a person in the other.
            const auto &names = r.get_association_type() == 1 ? sources->groups : sources->persons;
            QStringList linked;
            for (const int id : r.get_source_id_list()) {
                const auto it = names.find(id);
                // Ids without a known name are skipped: for ids 3, 7 and 9 with 7 unknown, the
                // cell shows two names joined by a comma.
                if (it != names.end())
                    linked << it->second;
            }
            row[3].text = linked.join(QLatin1Char(','));
            row[4].text = AppLanguageTr::translate(r.get_enable() == 2 ? "TK_Use" : "TK_NoUse");
            rows.push_back(row);
        }
        tableView->cleanDatas();
        tableView->updateDatas(rows);
        Q_EMIT rulesLoaded();
    };
    TelvarGetAttendancePushRulesRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    manager()->getAttendancePushRules(
            request, this,
            [this, query, sources, build, pageNum, pageSize](TelvarGetAttendancePushRulesResponseMessage &answer) {
                if (query != m_query)
                    return;
                // Kept beyond the table rows because the edit button hands back an id alone, and
                // the editor needs the whole record.
                m_rules = answer.get_push_rules();
                sources->rules = m_rules;
                // Negative counts become 0, and a negative page size falls back to the size that
                // was asked for.
                pageToolView->setPageInfo(qMax(0, answer.get_page_count()), pageNum,
                                          answer.get_page_size() < 0 ? pageSize : answer.get_page_size(),
                                          qMax(0, answer.get_total_count()));
                // The users of one listing, the groups and their persons.
                sources->pending = 2;
                TelvarListUserRequestMessage users;
                users.set_kind(1);
                users.set_page_size(0);
                ClientRequest::send<TelvarListUserResponseMessage>(
                        users, this,
                        [sources, build](TelvarListUserResponseMessage &listed) {
                            for (const TelvarUser &u : listed.get_users())
                                sources->users[u.get_id()] = attendanceform::utf8(u.get_user_name());
                            // Counts for an empty user list too; the error handler does the same,
                            // so a failed source costs names but does not hold back the table.
                            build();
                        },
                        [build](const ClientRequestError &) { build(); });
                manager()->initAttendanceGroup(this, [this, sources, build] {
                    const auto groups = manager()->getAttendanceGroupList();
                    // The groups' person requests are added before this step counts itself off, so
                    // the count cannot reach 0 too early. With three groups and the users already
                    // in, it goes from 1 to 4, then to 3 by the call below the loop, and the three
                    // person answers bring it to 0. With no groups, the call below the loop
                    // finishes the listing.
                    sources->pending += int(groups.size());
                    for (const TelvarAttendanceGroup &g : groups) {
                        sources->groups[g.get_id()] = attendanceform::utf8(g.get_attendance_group_name());
                        manager()->getAllPersoInfoByAttendanceGroupID(
                                g.get_id(), this,
                                [sources, build](std::vector<ST_MSGAttendanceArchive> &persons) {
                                    for (const ST_MSGAttendanceArchive &p : persons)
                                        sources->persons[p.get_archive_id()] = attendanceform::utf8(p.get_archive_name());
                                    build();
                                },
                                [build](const ClientRequestError &) { build(); });
                    }
                    build();
                });
            },
            [this, query, loading, pageNum, pageSize](const ClientRequestError &error) {
                if (query != m_query)
                    return;
                // On a refusal the old rows go as well, so the table does not show rules of
                // another page under the requested page number.
                delete loading.data();
                setTips(AppLanguageTr::translate("TK_GetAttendancePushRulesInfoFailed") + error.text(), 2);
                tableView->cleanDatas();
                pageToolView->setPageInfo(0, pageNum, pageSize, 0);
                Q_EMIT rulesLoaded();
            });
}

void AppPushRulesWidget::on_addPushButton_clicked()
{
    // The editor is made at first use and kept. The connection belongs inside this branch: made on
    // each click, it would reload the list several times per save.
    if (!m_editor) {
        m_editor = new NewAddPushRulesWidget(this);
        connect(m_editor, &NewAddPushRulesWidget::updatePushRules, this, &AppPushRulesWidget::slot_updatePushRulesInfo);
    }
    m_editor->openDialog(NewAddPushRulesWidget::AddDialog, 0);
}

void AppPushRulesWidget::slot_operatorButtonClicked(ZNOperatorType type, QString dataId)
{
    const int id = dataId.toInt();
    if (type == ZNOperatorEdit) {
        if (!m_editor) {
            m_editor = new NewAddPushRulesWidget(this);
            connect(m_editor, &NewAddPushRulesWidget::updatePushRules, this,
                    &AppPushRulesWidget::slot_updatePushRulesInfo);
        }
        // Edits the record from the last rule answer. An id that is not in it opens nothing.
        for (const ST_MSGAttendanceAppPushRules &r : m_rules) {
            if (r.get_id() == id) {
                m_editor->setAppPushRules(r);
                m_editor->openDialog(NewAddPushRulesWidget::ModifyDialog, 0);
                return;
            }
        }
    } else if (type == ZNOperatorDelete) {
        // Column 1 is the user's name; it goes into the deletion log. A row that is not found
        // gives an empty name, and the deletion can still go on by id.
        const int row = tableView->getRowIndexByUUID(dataId);
        const QString name = row >= 0 ? tableView->getTableData(row, 1).text : QString();
        // Carries the rule as a flat id and name pair, the same layout the deletion of several
        // rules uses, so confirmed() needs one way to read both.
        m_confirm->showDialog(windowTitle(), AppLanguageTr::translate("TK_DelScheduleTimeRuleAttendancePushRulesComfirm"),
                              1, QVariant(QStringList{dataId, name}));
    }
}

void AppPushRulesWidget::on_deletePushButton_clicked()
{
    const QStringList ids = tableView->getIdsSelected();
    if (ids.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    QStringList pairs;
    const QStringList names = tableView->getNamesSelected();
    // Ids 4 and 9 of users A and B become "4", "A", "9", "B". value() gives an empty text where a
    // name is missing, which keeps the pairs aligned.
    for (int i = 0; i < ids.size(); ++i)
        pairs << ids[i] << names.value(i);
    m_confirm->showDialog(windowTitle(), AppLanguageTr::translate("TK_DelScheduleTimeRuleAttendancePushRulesComfirm"), 1,
                          QVariant(pairs));
}

void AppPushRulesWidget::confirmed()
{
    const QVariant data = m_confirm->userData();
    // A deletion list holds at least two entries, and QVariant turns a string list into text only
    // if it has exactly one, so a deletion cannot be taken for the synchronisation question.
    if (data.toString() == kSyncQuestion) {
        slotsyncGuardianConfirm();
        return;
    }
    const QStringList pairs = data.toStringList();
    QStringList ids, names;
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        ids << pairs[i];
        names << pairs[i + 1];
    }
    deleteRules(ids, names);
}

void AppPushRulesWidget::deleteRules(const QStringList &ids, const QStringList &names)
{
    if (ids.isEmpty())
        return;
    std::vector<int> list;
    // Table keys are texts made from rule ids, so they are turned back into numbers for the
    // request.
    for (const QString &id : ids)
        list.push_back(id.toInt());
    TelvarDelAttendancePushRulesRequestMessage request;
    request.setListID(list);
    manager()->delAttendancePushRules(
            request, this,
            [this, names](TelvarDelAttendancePushRulesResponseMessage &) {
                // Reload and log happen once the server has agreed; after a refusal the table
                // stays as it is.
                setTips(AppLanguageTr::translate("TK_DelAttendancePushRulesInfoSuccess"), 1);
                queryPushRules(1, kFirstPageSize);
                // One rule is logged as several are.
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendancePushRule,
                                                          names.join(QLatin1Char(',')), kModule);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DelAttendancePushRulesInfoFailed") + error.text(), 2);
            });
}

// ---- guardian synchronisation ----------------------------------------------

void AppPushRulesWidget::slot_syncPushButtonclicked()
{
    // Also reached from the retry signal of the failure list, so a retry asks the question again
    // and then starts a full run, not one for the failed persons alone.
    if (isSyncRunning())
        return;
    m_confirm->showDialog(windowTitle(), AppLanguageTr::translate("TK_syncGuardianConfirm"), 1, QVariant(kSyncQuestion));
}

void AppPushRulesWidget::slotsyncGuardianConfirm()
{
    // Checked again because time passes between the question and its confirmation.
    if (isSyncRunning())
        return;
    // The last run's failures and counts are cleared here, before the request goes out, so the
    // first batch counts from 0.
    m_failList.clear();
    m_totalSuccess = 0;
    m_totalFail = 0;
    // Covers the wait for the server's answer; m_running takes over once the run is accepted.
    // Batches are counted under m_running only.
    m_starting = true;
    syncPushButton->setEnabled(false);
    attendanceform::askLibraryPaths(this, [this](const QMap<int, QString> &paths) {
        m_libraryNames.clear();
        // Keeps the last part of a path: "A/B/C" is stored as "C", and a path without a slash is
        // stored whole. The run does not wait for these names; a library not known when the
        // failures are shown gets an empty cell.
        for (auto it = paths.begin(); it != paths.end(); ++it)
            m_libraryNames.insert(it.key(), it.value().section(QLatin1Char('/'), -1));
    });
    manager()->SyncGuardian(
            TelvarSyncGuardianRequestMessage(), this,
            [this](TelvarSyncGuardianResponseMessage &answer) {
                m_starting = false;
                m_running = true;
                // Limits the wait for the first batch, which stops the timer again.
                m_timer->start();
                m_allTotal = qMax(0, answer.get_guardian_count());
                // One progress window is kept for all runs and is made when a start is first
                // accepted.
                if (!m_progress) {
                    m_progress = new DevProgressDialog(this);
                    m_progress->setTipsInfo(AppLanguageTr::translate("TK_SyncGuardian"));
                }
                // A window the operator closed after an earlier run counts
                // this one from 0; one still open keeps its bar.
                if (!m_progress->isVisible())
                    m_progress->showAddProcessBar(0, m_allTotal);
            },
            [this](const ClientRequestError &error) {
                // A refused start listens to nothing.
                m_starting = false;
                syncPushButton->setEnabled(true);
                setTips(AppLanguageTr::translate("TK_SyncGuardianFailed") + QLatin1Char(':') + error.text(), 2);
            });
}

void AppPushRulesWidget::slotOutTime()
{
    m_timer->stop();
    // A timeout that fires after the run has ended must not end it a second time.
    if (!m_running)
        return;
    // Persons not heard of by now are counted as failed in endRun().
    setTips(AppLanguageTr::translate("TK_SyncGuardianFailed"), 2);
    endRun();
}

void AppPushRulesWidget::slot_SyncGuardianStateNotify(std::vector<ST_MSGGuardianSyncState> states, bool end)
{
    // A batch of a run that ended, or of one whose start is not answered yet.
    if (!m_running)
        return;
    m_timer->stop();
    for (const ST_MSGGuardianSyncState &s : states) {
        // State 0 is a success; any other state is a failure and is kept for the list with its
        // reason.
        if (s.get_state() != 0) {
            m_failList.push_back(s);
            ++m_totalFail;
        } else {
            ++m_totalSuccess;
        }
        if (m_progress)
            m_progress->changeProcess(m_allTotal, m_totalFail, m_totalSuccess);
    }
    // With a total of 0 no closing batch is waited for; the first one ends the run.
    if (end || m_allTotal == 0)
        endRun();
}

// Closes a run for both the last batch and the timeout: settles the counts, reloads the rules and
// shows the failures. syncEnded() is emitted once on each way out, after the failure list if there
// is one.
void AppPushRulesWidget::endRun()
{
    // Cleared first, so batches that arrive later are dropped and do not change the settled
    // counts.
    m_running = false;
    m_timer->stop();
    syncPushButton->setEnabled(true);
    qDebug() << QStringLiteral("AppPushRulesWidget::SyncGuardianStateNotify m_allTotal = %1 m_totalFail = %2  m_totalSuccess = %3")
                        .arg(m_allTotal)
                        .arg(m_totalFail)
                        .arg(m_totalSuccess);
    // Persons the server announced but never reported. With 10 announced, 6 succeeded and 1
    // failed, 3 are unreported: the bar shows 4 failures, and three blank records bring the
    // failure list to 4 rows as well.
    const int unreported = m_allTotal - m_totalSuccess - m_totalFail;
    if (m_progress)
        m_progress->changeProcess(m_allTotal, m_allTotal - m_totalSuccess, m_totalSuccess);
    for (int i = 0; i < unreported; ++i)
        m_failList.push_back(ST_MSGGuardianSyncState());
    // The larger value counts when more results came than were announced: with 0 announced and 2
    // failed, the signal reports 2, not 0.
    const int total = m_allTotal, failed = qMax(m_totalFail, m_allTotal - m_totalSuccess), succeeded = m_totalSuccess;
    // The progress window stays with the run's outcome, the successes
    // beside the failures, until the operator closes it: a run answered in
    // one batch would otherwise show it only for a moment.
    queryPushRules(1, kFirstPageSize);
    if (m_failList.empty()) {
        Q_EMIT syncEnded(total, failed, succeeded);
        return;
    }
    // Copied because the operator may start a new run, which clears m_failList, before the names
    // are answered.
    const std::vector<ST_MSGGuardianSyncState> failures = m_failList;
    std::vector<int> ids;
    for (const ST_MSGGuardianSyncState &s : failures)
        ids.push_back(s.get_archive_id());
    // The batches carry archive ids without names, so the names are fetched before the list is
    // shown.
    TelvarGetBatchArchivesRequestMessage request;
    request.setArchiveIDList(ids);
    ClientRequest::send<TelvarGetBatchArchivesResponseMessage>(
            request, this,
            [this, failures, total, failed, succeeded](TelvarGetBatchArchivesResponseMessage &answer) {
                showFailures(failures, answer.get_archives());
                Q_EMIT syncEnded(total, failed, succeeded);
            },
            [this, failures, total, failed, succeeded](const ClientRequestError &) {
                // Without the names the list is still shown, with empty name cells, so the
                // failures are not lost.
                showFailures(failures, {});
                Q_EMIT syncEnded(total, failed, succeeded);
            });
}

// Fills the failure window with one row per failed record, looking up person and library names by
// id. Ids that are not found leave their cell empty.
void AppPushRulesWidget::showFailures(const std::vector<ST_MSGGuardianSyncState> &failed,
                                      const std::vector<TelvarArchive> &persons)
{
    if (!m_failures) {
        m_failures = new SyncGuardianWidget(this);
        // Connected once, when the window is made, so one retry asks one question.
        connect(m_failures, &SyncGuardianWidget::sig_retrySync, this, &AppPushRulesWidget::slot_syncPushButtonclicked);
    }
    QList<QList<ZNTableData>> rows;
    int n = 0;
    for (const ST_MSGGuardianSyncState &s : failed) {
        QList<ZNTableData> row;
        for (int c = 0; c < 5; ++c)
            row << ZNTableData();
        row[0].isKey = true;
        row[0].text = QString::number(++n);
        // A record without an archive id has nothing to look up and gets dashes. Its key is made
        // from the row number, "-3" in the third row, so that such rows keep distinct keys.
        if (s.get_archive_id() == telvar::kUnsetInt) {
            row[0].key = QStringLiteral("-%1").arg(n);
            for (int c = 1; c < 4; ++c)
                row[c].text = QStringLiteral("-----");
            row[4].text = AppLanguageTr::translate("TK_GetListFailed");
            rows << row;
            continue;
        }
        row[0].key = QString::number(s.get_archive_id());
        for (const TelvarArchive &p : persons) {
            if (p.get_id() == s.get_archive_id()) {
                row[1].text = attendanceform::utf8(p.get_name());
                break;
            }
        }
        const QString library = m_libraryNames.value(s.get_archive_group_id());
        // The default library arrives under its translation key and is translated here; other
        // library names are shown as they came.
        row[2].text = library == QLatin1String("TK_DefaultLib") ? AppLanguageTr::translate("TK_DefaultLib") : library;
        // Accounts travel in clear; the server names the one it read.
        row[3].text = attendanceform::utf8(s.get_guardian());
        // The reason follows the state the server sent; a state other than these three leaves the
        // cell empty.
        row[4].text = s.get_state() == 1   ? AppLanguageTr::translate("TK_ConflictsWithExistingSchemes")
                      : s.get_state() == 2 ? AppLanguageTr::translate("TK_SynchronousAbnormal")
                      : s.get_state() == 3 ? AppLanguageTr::translate("TK_NotAttendanceOfficer")
                                           : QString();
        rows << row;
    }
    // The window is reused, so the rows of an earlier run have to go before the new ones are set.
    m_failures->clearTable();
    m_failures->setTableData(rows);
    m_failures->show();
    // The progress window, which blocks the page and its failure list until
    // closed, stays above the list with the outcome: under the list it took
    // every click on the list's buttons while nothing of it showed.
    if (m_progress && m_progress->isVisible()) {
        m_progress->raise();
        m_progress->activateWindow();
    }
}
