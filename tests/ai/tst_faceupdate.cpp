// Face photo update tasks against the demo simulator: the task operations
// and their rights, the scheduler's pushed states and result batches as the
// row shows them, part and whole failures, update again, a completion
// reported twice, busy libraries in the add dialog, the failure log read
// back by openpyxl, clearing with one refused delete, and the page's button.
// Nothing waits on the server: with an answer late the dialog and its rows
// return at once, a second click sends nothing, and the answer shows when
// it comes.

#include "ai/aipersonmanage.h"
#include "ai/update/faceupdatemanagerdlg.h"
#include "ai/update/faceupdatetaskadddlg.h"
#include "ai/update/faceupdatetaskitemwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientphotoupdatemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "message/aiupdatemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/aiupdate.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Runs the script that reads the exported workbook in failureLog(); that test fails if this
// interpreter or its openpyxl module is not there.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Looks the text up at the time of the call, so an expected value follows a language change made
// earlier in the same test.
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

// One simulator and one signed-in session serve the whole class, while each test gets an empty
// task table and a new manager dialog. Tests act through the dialog's own widgets, found by object
// name, and read or change the simulator's tables directly to set up data and to check what was
// stored. Pushed notices need the event loop, hence the QTRY checks. With pace(0) the scheduler
// stands still, so a waiting task can be examined; a positive interval lets it run.
class tst_FaceUpdate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void taskRequestsAreTheOwnersOnly_data();
    void taskRequestsAreTheOwnersOnly();
    void progressIsPushedToTheOwnerOnly();
    void skipOptionIsSent_data();
    void skipOptionIsSent();
    void pushedStatesAndBatchesOnTheRow();
    void failures_data();
    void failures();
    void completionReportedTwiceCountsOnce();
    void loadedTasksAndUnknownNotices();
    void unreadableListIsNotReadAgain();
    void busyLibrariesInTheAddDialog();
    void emptyChoiceAddsNothing();
    void failureLog();
    void clearWithOneRefusedDelete();
    void pageButtonOpensTheDialog();
    void lateAnswersDoNotWait_data();
    void lateAnswersDoNotWait();

private:
    void pace(int intervalMs, int batch = 3);
    void fault(const char *op, int kind, int value, int count);
    std::vector<int> personsOf(int library);
    void setPictureValid(const std::vector<int> &persons, int valid);
    void setStamp(int person, qint64 updatedAt);
    // A stored task of the signed-in user for library 6.
    void storeOwnTask(int state);
    // Adds a task for exactly these libraries through the add dialog.
    FaceUpdateTaskItemWidget *addThroughDialog(const QVector<int> &libraries, bool skip);
    QString note(int kind) const;
    QString tip(QWidget *w) const;
    QLabel *label(QWidget *row, const char *name) const;

    // Declared before the dialog, so that it is also destroyed after it.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<FaceUpdateManagerDlg> m_dlg;
    QTemporaryDir m_dir;
    // In order of change. A person may appear more than once, so only the earliest entry holds the
    // seed's value.
    std::vector<std::pair<int, int>> m_changedPictures; // person, old validity
};

// The environment comes before the fixture, and the sign-in comes last because it needs the
// running simulator. The tests take the current client handle and user id from this session.
void tst_FaceUpdate::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_FaceUpdate::cleanupTestCase()
{
    FileChooser::setHandler({});
    m_fixture.reset();
}

void tst_FaceUpdate::init()
{
    // Every test starts without tasks, with the scheduler fast.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &table = store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask);
        for (const SimFaceUpdateTask &t : table.all())
            table.remove(t.id);
    });
    pace(20, 3);
    m_dlg.reset(new FaceUpdateManagerDlg);
}

// The dialog goes first, so that no row is left to react while the pictures and faults are put
// back. The chooser's handler goes too, because failureLog() installs one that refers to its own
// local variables.
void tst_FaceUpdate::cleanup()
{
    m_dlg.reset();
    FileChooser::setHandler({});
    // Back to the seed's values, the latest change undone first.
    const auto changed = m_changedPictures;
    // Walks a copy, because setPictureValid() appends to m_changedPictures on each call. Newest
    // first matters when a person was changed twice: with a seed value of 0 set to 1 and then to
    // 0, the entries hold 0 and 1, and undoing them in reverse ends at 0.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
        setPictureValid({it->first}, it->second);
    // Also drops the entries that the undoing itself has just added.
    m_changedPictures.clear();
    TelvarSimControlRequestMessage req;
    // A fault that its test did not use up would otherwise hit a request of the next test.
    req.set_action("clear_faults");
    TelvarSimControlResponseMessage resp;
    DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp);
}

// Sets the scheduler's interval and the number of results in one batch. Interval 0 holds tasks in
// the waiting state until a later call gives a positive one. A failed QCOMPARE in a helper returns
// from the helper alone, so the test that called it goes on, marked as failed.
void tst_FaceUpdate::pace(int intervalMs, int batch)
{
    TelvarSimFaceUpdatePaceRequestMessage req;
    req.set_interval_ms(intervalMs);
    req.set_batch_size(batch);
    TelvarSimFaceUpdatePaceResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

// Makes the simulator treat the next count requests named op as kind says; for
// SimFault::ErrorCode, value is the code returned. With a count of 1 the same request works again
// the second time, which the retry tests build on.
void tst_FaceUpdate::fault(const char *op, int kind, int value, int count)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    req.set_count(count);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

// Reads the ids from the simulator's table, not through the client, in the order forEach visits
// them. Tests use positions in this list, such as the first person or the first two.
std::vector<int> tst_FaceUpdate::personsOf(int library)
{
    std::vector<int> ids;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_archive_group_id() == library)
                ids.push_back(p.id);
        });
    });
    return ids;
}

// Writes the picture validity straight into the store and notes the old value first, for cleanup()
// to restore. Each id must exist, since the result of find() is used without a check. Validity 0
// is how the tests make a person's update fail.
void tst_FaceUpdate::setPictureValid(const std::vector<int> &persons, int valid)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (int id : persons) {
            SimAiPerson p = *table.find(id);
            m_changedPictures.emplace_back(id, p.person.get_picture_valid());
            p.person.picture_valid = valid;
            table.update(p);
        }
    });
}

// Inserts or updates, because a person may or may not have a stamp yet. cleanup() leaves stamps in
// place; the tests that run later add their tasks with skipping off, so their person counts do not
// depend on them.
void tst_FaceUpdate::setStamp(int person, qint64 updatedAt)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimFacePhotoStamp>(simcollection::kFacePhotoStamp);
        SimFacePhotoStamp stamp;
        stamp.id = person;
        stamp.updated_at = updatedAt;
        if (table.find(person))
            table.update(stamp);
        else
            table.insert(stamp);
    });
}

// Goes straight into the table without the client, so a dialog learns of the task only by reading
// the list.
void tst_FaceUpdate::storeOwnTask(int state)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        SimFaceUpdateTask t;
        t.user_id = 1;
        t.task.state = state;
        t.task.group_ids = {6};
        store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask).insert(t);
    });
}

// Takes the user's whole path: list, add button, tree, check box, update button. Returns the new
// row, or null if the add dialog did not open, if the answers took over 15 seconds, or if no row
// appeared. Callers must therefore check the result before using it.
FaceUpdateTaskItemWidget *tst_FaceUpdate::addThroughDialog(const QVector<int> &libraries, bool skip)
{
    m_dlg->showTaskList();
    // Rows, not task ids: a deleted task's id may come back.
    const QList<FaceUpdateTaskItemWidget *> before = m_dlg->findChildren<FaceUpdateTaskItemWidget *>();
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->click();
    FaceUpdateTaskAddDlg *add = m_dlg->addDialog();
    if (!add || !add->isVisible())
        return nullptr;
    auto *tree = add->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewPersonGroup"));
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    // Sets every node, on or off, because the add dialog opens with free libraries already
    // checked.
    for (const NODE &n : nodes)
        tree->treeModel()->setNodeTreeCheckState(n, libraries.contains(n.id));
    add->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(skip);
    add->findChild<QPushButton *>(QStringLiteral("pushButtonUpdate"))->click();
    // The click returns before the answers are in; the row exists only once the dialog has stopped
    // waiting.
    if (!KelvaneTest::waitUntil([&] { return !m_dlg->isWaiting(); }, 15000))
        return nullptr;
    for (auto *row : m_dlg->findChildren<FaceUpdateTaskItemWidget *>())
        if (!before.contains(row))
            return row;
    return nullptr;
}

// Text of the first flow-down message of this kind in the dialog's window, or an empty string. The
// tests meet kind 1 for a success and kind 2 for a failure.
QString tst_FaceUpdate::note(int kind) const
{
    for (auto *box : m_dlg->window()->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            return box->text();
    }
    return QString();
}

// Looks at direct children only, so that the dialog's own tip is not mixed up with one inside a
// row. A hidden label counts as no tip, which lets a test check for none by an empty string.
QString tst_FaceUpdate::tip(QWidget *w) const
{
    const auto *l = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return l && l->isVisible() ? l->text() : QString();
}

QLabel *tst_FaceUpdate::label(QWidget *row, const char *name) const
{
    return row->findChild<QLabel *>(QLatin1String(name));
}

// ---------------------------------------------------------------------------

struct RequestCase
{
    QString user;
    int op; // 0 add, 1 update again, 2 delete, 3 list naming another user
    std::vector<int> libraries;
    // 1 updates everybody and 2 skips those updated in the last week; the server refuses 3.
    int skip;
    // Code the server returns; 0 is success.
    int expected;
};
Q_DECLARE_METATYPE(RequestCase)

void tst_FaceUpdate::taskRequestsAreTheOwnersOnly_data()
{
    QTest::addColumn<RequestCase>("c");
    // The clerk holds view on library 1, add on 6 and every right on 9 and 10.
    QTest::newRow("clerk adds for a library with every right") << RequestCase{"clerk", 0, {9}, 1, 0};
    QTest::newRow("clerk adds for a library seen only") << RequestCase{"clerk", 0, {1}, 1, TelvarError::NoRight};
    QTest::newRow("clerk adds for a library unseen") << RequestCase{"clerk", 0, {2}, 1, TelvarError::NotFound};
    QTest::newRow("unknown library") << RequestCase{"admin", 0, {999}, 1, TelvarError::NotFound};
    QTest::newRow("a library twice") << RequestCase{"admin", 0, {9, 9}, 1, TelvarError::InvalidParam};
    QTest::newRow("no library") << RequestCase{"admin", 0, {}, 1, TelvarError::InvalidParam};
    QTest::newRow("skip option 3") << RequestCase{"admin", 0, {9}, 3, TelvarError::InvalidParam};
    // For operations 1 to 3 the library list stays empty: these rows act on the admin's task or
    // list.
    QTest::newRow("clerk deletes the admin's task") << RequestCase{"clerk", 2, {}, 1, TelvarError::NoRight};
    QTest::newRow("clerk updates the admin's task again") << RequestCase{"clerk", 1, {}, 1, TelvarError::NoRight};
    QTest::newRow("clerk lists the admin's tasks") << RequestCase{"clerk", 3, {}, 1, TelvarError::NoRight};
    QTest::newRow("admin deletes its own") << RequestCase{"admin", 2, {}, 1, 0};
}

void tst_FaceUpdate::taskRequestsAreTheOwnersOnly()
{
    QFETCH(RequestCase, c);
    // Keeps the admin's task waiting, so that the scheduler does not change it while the request
    // under test runs.
    pace(0);
    // The admin's task, added through the client.
    TelvarAddArchiveGroupUpdateTaskRequestMessage add;
    add.set_user_id(ClientSession::getCurUserId());
    add.setGroupIDList({10});
    TelvarAddArchiveGroupUpdateTaskResponseMessage added;
    QVERIFY(DAXClientPhotoUpdateManager::instance()->addArchiveGroupUpdateTask(add, added));
    QCOMPARE(added.get_person_count(), int(personsOf(10).size()));

    // The admin's requests use the session the client already has. Another user gets a second
    // login with its own handle, and it is this handle that tells the server who is asking.
    const int handle = c.user == QLatin1String("admin") ? ClientSession::getCurClientHandle()
                                                        : m_fixture->login(c.user);
    QVERIFY(handle > 0);
    int code = 0;
    if (c.op == 0) {
        TelvarAddArchiveGroupUpdateTaskRequestMessage req;
        req.set_skip_option(c.skip);
        req.setGroupIDList(c.libraries);
        TelvarAddArchiveGroupUpdateTaskResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
    } else if (c.op == 3) {
        TelvarGetArchiveGroupUpdateTaskRequestMessage req;
        // Names the admin while sending on the other user's handle, which must be refused rather
        // than answered with an empty list.
        req.set_user_id(ClientSession::getCurUserId());
        TelvarGetArchiveGroupUpdateTaskResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
    } else {
        TelvarSetArchiveGroupUpdateTaskRequestMessage req;
        req.setTaskIDList({added.get_task_id()});
        // Update again and delete have the same numbers in the table as in the request, 1 and 2,
        // so op is passed on as it is.
        req.set_operation(c.op);
        TelvarSetArchiveGroupUpdateTaskResponseMessage resp;
        code = DAX_SendReqAndRecvResp(handle, req, resp);
    }
    QCOMPARE(code, c.expected);
    // Another user's list holds none of the admin's tasks.
    if (c.user != QLatin1String("admin")) {
        // No user id is set this time, so the server answers for the session's own user.
        TelvarGetArchiveGroupUpdateTaskRequestMessage req;
        TelvarGetArchiveGroupUpdateTaskResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
        for (const ST_MSGArchiveGroupUpdateTask &t : resp.get_tasks())
            QVERIFY(t.get_task_id() != added.get_task_id());
        m_fixture->logoutAll();
    }
    bool stored = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask).find(added.get_task_id());
    });
    // The task may be gone only after a delete that was allowed; with the present rows that is the
    // admin deleting its own. After each refusal it must still be there.
    QCOMPARE(stored, !(c.op == 2 && c.expected == 0));
}

void tst_FaceUpdate::progressIsPushedToTheOwnerOnly()
{
    const int clerk = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(clerk > 0);
    // Sees the notices of both sessions, each with the handle it came in on, while the manager's
    // signal below does not tell sessions apart.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    QSignalSpy owner(DAXClientPhotoUpdateManager::instance(), &DAXClientPhotoUpdateManager::signalArchiveGroupUpdateStateNotify);
    TelvarAddArchiveGroupUpdateTaskRequestMessage add;
    add.setGroupIDList({10});
    TelvarAddArchiveGroupUpdateTaskResponseMessage added;
    QVERIFY(DAXClientPhotoUpdateManager::instance()->addArchiveGroupUpdateTask(add, added));
    // Waits for the notice with completion 2, the last of the task, so that the loop below looks
    // at the whole run. The isEmpty() test must come first, because last() needs an entry.
    QTRY_VERIFY(!owner.isEmpty() && owner.last().at(0).value<TelvarArchiveGroupUpdateStateNotifyMessage>()
                                                    .get_completion() == 2);
    for (const QList<QVariant> &push : pushes) {
        const auto message = push.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        // Other kinds of notice may arrive meanwhile; the cast gives null for them and they are
        // passed over.
        if (dynamic_cast<TelvarArchiveGroupUpdateStateNotifyMessage *>(message.data()))
            QCOMPARE(push.at(0).toInt(), ClientSession::getCurClientHandle());
    }
    m_fixture->logoutAll();
}

void tst_FaceUpdate::skipOptionIsSent_data()
{
    QTest::addColumn<bool>("skip");
    QTest::newRow("every person") << false;
    QTest::newRow("skip the last week's") << true;
}

void tst_FaceUpdate::skipOptionIsSent()
{
    QFETCH(bool, skip);
    pace(0);
    const std::vector<int> persons = personsOf(9);
    QVERIFY(persons.size() >= 4);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Two updated yesterday, the rest eight days ago.
    for (size_t i = 0; i < persons.size(); ++i)
        setStamp(persons[i], now - (i < 2 ? 1 : 8) * 24 * 3600);
    FaceUpdateTaskItemWidget *row = addThroughDialog({9}, skip);
    QVERIFY(row);
    // Skipping leaves out the two persons stamped yesterday, while eight days is past the week.
    // With 5 persons the row shows 0/3 with the box on and 0/5 with it off.
    const int expected = int(persons.size()) - (skip ? 2 : 0);
    QCOMPARE(label(row, "labelFinishedStatus")->text(), QStringLiteral("0/%1").arg(expected));
    QCOMPARE(row->findChild<QProgressBar *>(QStringLiteral("progressBar"))->maximum(), expected);
    int stored = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        // The row's count alone could come from the client, so the option is also read from the
        // stored task.
        stored = store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask).find(row->taskId())->get_skip_option();
    });
    QCOMPARE(stored, skip ? 2 : 1);
    // The box keeps its state for the next opening.
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->click();
    QCOMPARE(m_dlg->addDialog()->findChild<QCheckBox *>(QStringLiteral("checkBox"))->isChecked(), skip);
}

void tst_FaceUpdate::pushedStatesAndBatchesOnTheRow()
{
    // Held still so that the waiting state, the name text and the busy libraries can be checked
    // before the first push changes them.
    pace(0);
    const int persons = int(personsOf(6).size());
    QVERIFY(persons > 6);
    // Must be in place before the task is added, because the first state notice belongs to the
    // sequence checked at the end.
    QSignalSpy pushes(DAXClientPhotoUpdateManager::instance(), &DAXClientPhotoUpdateManager::signalArchiveGroupUpdateStateNotify);
    FaceUpdateTaskItemWidget *row = addThroughDialog({6, 9, 10}, false);
    QVERIFY(row);
    const int total = persons + int(personsOf(9).size()) + int(personsOf(10).size());
    // Two names, then the rest as "etc.", then the person count.
    QCOMPARE(label(row, "labelGroupName")->text(),
             QStringLiteral("Visitors,Contractors") + tr_("TK_Etc") + tr_("TK_TotalSize") + QString::number(total)
                     + tr_("TK_Person"));
    QCOMPARE(label(row, "labelNumber")->text(), QStringLiteral("1."));
    QCOMPARE(label(row, "labelTaskStatus")->text(), tr_("TK_UpdateWaiting"));
    QCOMPARE(m_dlg->busyGroupIds(), (QVector<int>{6, 9, 10}));
    QCOMPARE(m_dlg->findChild<QLabel *>(QStringLiteral("labelTaskTotal"))->text(), tr_("TK_TaskNumber") + ": 1");

    // Only the failing persons are left out of the count; make none fail.
    std::vector<int> all = personsOf(6);
    for (int id : personsOf(9))
        all.push_back(id);
    for (int id : personsOf(10))
        all.push_back(id);
    setPictureValid(all, 1);
    // Starts the scheduler only now, after the persons are all made valid; earlier, some could
    // already have failed. Batches of 7 differ from the usual 3, so the sizes below show that the
    // pace is taken up.
    pace(20, 7);
    QTRY_COMPARE(label(row, "labelTaskStatus")->text(), tr_("TK_Finished"));
    // arg() replaces both places of %1, so this expects the total on either side of the slash.
    QCOMPARE(label(row, "labelFinishedStatus")->text(), QStringLiteral("%1/%1").arg(total));
    QCOMPARE(row->findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), total);
    QVERIFY(!row->findChild<QWidget *>(QStringLiteral("widgetFailedProcess"))->isVisible());
    QCOMPARE(m_dlg->finishedCount(), 1);
    QVERIFY(m_dlg->busyGroupIds().isEmpty());

    // State 1, state 2, then batches of at most 7, only the last complete.
    QVector<int> kinds, states, sizes, completions;
    for (const QList<QVariant> &args : pushes) {
        const auto n = args.at(0).value<TelvarArchiveGroupUpdateStateNotifyMessage>();
        QCOMPARE(n.get_task_id(), row->taskId());
        kinds << n.get_kind();
        states << n.get_state();
        sizes << int(n.get_results().size());
        completions << n.get_completion();
    }
    QVERIFY(kinds.size() >= 4);
    // Kind 1 is a notice of the task's state; the result batches that follow have another kind.
    QCOMPARE(kinds.mid(0, 2), (QVector<int>{1, 1}));
    QCOMPARE(states.mid(0, 2), (QVector<int>{1, 2}));
    int results = 0;
    for (int i = 2; i < kinds.size(); ++i) {
        QVERIFY(kinds[i] != 1);
        QVERIFY(sizes[i] <= 7);
        // Completion 2 marks the last notice and 1 each one before it. A 2 sent too early would
        // end the row while results are still to come.
        QCOMPARE(completions[i], i == kinds.size() - 1 ? 2 : 1);
        results += sizes[i];
    }
    // The batch sizes must add up to the person count, so no result is lost or sent twice in
    // number; a total of 17 could come as 7, 7 and 3.
    QCOMPARE(results, total);
}

struct FailureCase
{
    int library;
    int failing; // -1: every person
    // A translation key, not the text shown; tr_() turns it into the text when compared.
    const char *status;
};
Q_DECLARE_METATYPE(FailureCase)

void tst_FaceUpdate::failures_data()
{
    QTest::addColumn<FailureCase>("c");
    QTest::newRow("one person fails") << FailureCase{10, 1, "TK_UpdatePartFailed"};
    QTest::newRow("every person fails") << FailureCase{10, -1, "TK_UpdateFailed"};
}

void tst_FaceUpdate::failures()
{
    QFETCH(FailureCase, c);
    const std::vector<int> persons = personsOf(c.library);
    QVERIFY(persons.size() >= 3);
    // First everybody valid, then the chosen ones invalid, so that the number of failures does not
    // depend on the seed's pictures. Both changes are noted and cleanup() undoes them in reverse.
    setPictureValid(persons, 1);
    const std::vector<int> failing(persons.begin(), c.failing < 0 ? persons.end() : persons.begin() + c.failing);
    setPictureValid(failing, 0);
    QStringList names;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (int id : failing)
            names << QString::fromStdString(
                    store.table<SimAiPerson>(simcollection::kAiPerson).find(id)->person.get_name());
    });

    FaceUpdateTaskItemWidget *row = addThroughDialog({c.library}, false);
    QVERIFY(row);
    QSignalSpy finished(row, &FaceUpdateTaskItemWidget::taskFinished);
    QTRY_COMPARE(label(row, "labelTaskStatus")->text(), tr_(c.status));
    QCOMPARE(finished.count(), 1);
    // The argument says whether the task ended without failures: false here, true after the repeat
    // below.
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(row->findChild<QWidget *>(QStringLiteral("widgetFailedProcess"))->isVisible());
    // The row names two persons at most. The second case fails at least three, as checked above,
    // so it shows two names and the word for the rest.
    const QString shown = c.failing == 1 ? names.at(0) : names.at(0) + "," + names.at(1) + tr_("TK_Etc");
    QCOMPARE(label(row, "labelFailedPerson")->text(), shown + " " + tr_("TK_UpdateFailed"));
    QListWidget *list = m_dlg->findChild<QListWidget *>(QStringLiteral("listWidgetTask"));
    // The list item grows from 70 to 101 to make room for the failure strip, and must shrink again
    // when the strip is hidden.
    QCOMPARE(list->item(0)->sizeHint().height(), 101);
    QCOMPARE(m_dlg->finishedCount(), 1);
    // A task that ended with failures keeps its library busy.
    QCOMPARE(m_dlg->busyGroupIds(), QVector<int>{c.library});
    // Failed persons do not count as progress: with 4 persons and 1 failure the row shows 3/4.
    const int progress = int(persons.size() - failing.size());
    QCOMPARE(label(row, "labelFinishedStatus")->text(), QStringLiteral("%1/%2").arg(progress).arg(persons.size()));

    // Refused, update again leaves the row as it was.
    fault("TelvarSetArchiveGroupUpdateTaskRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1);
    auto *again = row->findChild<QPushButton *>(QStringLiteral("pushButtonUpdateAgain"));
    again->click();
    // The answer comes through the event loop, so the tip and the button can be checked only after
    // the row has stopped waiting.
    QTRY_VERIFY(!row->isWaiting());
    QCOMPARE(tip(row), tr_("TK_Fail"));
    QVERIFY(again->isEnabled());
    QCOMPARE(label(row, "labelTaskStatus")->text(), tr_(c.status));
    QCOMPARE(row->failList().size(), int(failing.size()));
    QCOMPARE(m_dlg->finishedCount(), 1);

    // Mended and updated again: only the failed persons run, the progress
    // counts on from where it was.
    pace(0);
    setPictureValid(failing, 1);
    again->click();
    QTRY_VERIFY(!row->isWaiting());
    QCOMPARE(label(row, "labelTaskStatus")->text(), tr_("TK_UpdateWaiting"));
    QVERIFY(!row->findChild<QWidget *>(QStringLiteral("widgetFailedProcess"))->isVisible());
    QCOMPARE(list->item(0)->sizeHint().height(), 70);
    // A task that runs again no longer counts as finished, and its old failures are dropped at
    // once, not when new results arrive.
    QCOMPARE(m_dlg->finishedCount(), 0);
    QVERIFY(row->failList().isEmpty());
    pace(20, 3);
    QTRY_COMPARE(label(row, "labelTaskStatus")->text(), tr_("TK_Finished"));
    QCOMPARE(label(row, "labelFinishedStatus")->text(), QStringLiteral("%1/%1").arg(persons.size()));
    // The signal comes once per run, so the repeat makes it two.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(1).at(0).toBool(), true);
    QCOMPARE(m_dlg->finishedCount(), 1);
    // Only the run without failures frees the library, which stayed busy after the first one.
    QVERIFY(m_dlg->busyGroupIds().isEmpty());
}

void tst_FaceUpdate::completionReportedTwiceCountsOnce()
{
    pace(0);
    FaceUpdateTaskItemWidget *first = addThroughDialog({10}, false);
    FaceUpdateTaskItemWidget *second = addThroughDialog({9}, false);
    QVERIFY(first && second);
    QCOMPARE(m_dlg->taskCount(), 2);
    QSignalSpy finished(first, &FaceUpdateTaskItemWidget::taskFinished);
    // The first task's completion arrives three times, once as a state.
    auto push = [&](int kind, int state, int completion) {
        TelvarArchiveGroupUpdateStateNotifyMessage n;
        n.set_task_id(first->taskId());
        n.set_kind(kind);
        n.set_state(state);
        n.set_completion(completion);
        TelvarSimControlRequestMessage req;
        // Has the simulator push a notice with the body given, so a test can send sequences the
        // scheduler itself would not.
        req.set_action("notify");
        req.set_notify_op("TelvarArchiveGroupUpdateStateNotifyMessage");
        req.set_notify_body(n.toCbor());
        TelvarSimControlResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
    };
    // Kind 2 with no state set: here completion 2 alone ends the task. The third push says the
    // same through state 5 while its completion is 1.
    push(2, telvar::kUnsetInt, 2);
    push(2, telvar::kUnsetInt, 2);
    push(1, 5, 1);
    // A later running state changes the text alone.
    push(1, 2, 1);
    // This text comes from the last push, so once it shows, the three before it have been handled
    // and the counts below are final.
    QTRY_COMPARE(label(first, "labelTaskStatus")->text(), tr_("TK_Updating"));
    QCOMPARE(finished.count(), 1);
    // The running state that came after the end changes the label but does not reopen the task.
    QVERIFY(first->isFinished());
    QCOMPARE(m_dlg->finishedCount(), 1);
    QCOMPARE(m_dlg->findChild<QLabel *>(QStringLiteral("labelTaskFinished"))->text(), tr_("TK_Finished") + ": 1");
}

void tst_FaceUpdate::loadedTasksAndUnknownNotices()
{
    // Stored tasks: the admin's finished with failures and finished well, and the clerk's.
    const std::vector<int> persons = personsOf(10);
    int adminPartFailed = 0, adminDone = 0, clerks = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask);
        // Inserts a ready-made task with the given number of failed results and returns its id,
        // which is read after the insert. The failures use the first persons of library 10, so
        // failed must not exceed their number.
        auto stored = [&](int user, int state, std::vector<int> libraries, int failed) {
            SimFaceUpdateTask t;
            t.user_id = user;
            t.step = 2;
            t.task.state = state;
            t.task.person_count = int(persons.size());
            t.task.progress = int(persons.size()) - failed;
            t.task.group_ids = libraries;
            for (int i = 0; i < failed; ++i) {
                ST_MSGArchiveGroupUpdateResult r;
                r.group_id = 10;
                r.archive_id = persons[size_t(i)];
                r.person_name = "Failed " + std::to_string(i);
                r.result = kSimFaceUpdateNoPhoto;
                t.task.failed_results.push_back(r);
            }
            table.insert(t);
            return t.id;
        };
        // User 1 is the admin and user 7 the clerk; states 3 and 5 are finished with failures and
        // finished well.
        adminPartFailed = stored(1, 3, {10}, 1);
        adminDone = stored(1, 5, {9}, 0);
        clerks = stored(7, 1, {9}, 0);
    });
    m_dlg->showTaskList();
    QTRY_VERIFY(!m_dlg->isWaiting());
    QCOMPARE(m_dlg->taskCount(), 2);
    // Both of the admin's tasks count as finished, the one with failures too, but only that one
    // keeps its library busy.
    QCOMPARE(m_dlg->finishedCount(), 2);
    QVERIFY(m_dlg->row(adminPartFailed) && m_dlg->row(adminDone));
    QVERIFY(!m_dlg->row(clerks));
    QCOMPARE(label(m_dlg->row(adminPartFailed), "labelFailedPerson")->text(),
             QStringLiteral("Failed 0 ") + tr_("TK_UpdateFailed"));
    QVERIFY(m_dlg->row(adminPartFailed)->findChild<QWidget *>(QStringLiteral("widgetFailedProcess"))->isVisible());
    QCOMPARE(m_dlg->busyGroupIds(), QVector<int>{10});

    // A language change renames the states, failures and descriptions of the rows.
    FaceUpdateTaskItemWidget *partFailed = m_dlg->row(adminPartFailed);
    const QString englishDescription = label(partFailed, "labelGroupName")->text();
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    // The row takes up the new language through the event loop, so the first check after each
    // change has to wait.
    QTRY_COMPARE(label(partFailed, "labelTaskStatus")->text(), tr_("TK_UpdatePartFailed"));
    // Proves that the language really changed; if tr_() still gave English, the comparison above
    // would pass without testing anything.
    QVERIFY(tr_("TK_UpdatePartFailed") != QLatin1String("Partly failed"));
    QCOMPARE(label(partFailed, "labelFailedPerson")->text(), QStringLiteral("Failed 0 ") + tr_("TK_UpdateFailed"));
    QVERIFY(label(partFailed, "labelGroupName")->text() != englishDescription);
    QVERIFY(label(partFailed, "labelGroupName")->text().endsWith(tr_("TK_Person")));
    // Back to English for the tests that follow, and to see the description return to exactly the
    // text it had.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(label(partFailed, "labelGroupName")->text(), englishDescription);
    QCOMPARE(label(partFailed, "labelTaskStatus")->text(), QStringLiteral("Partly failed"));

    // A notice for a task without a row changes nothing.
    DAXClientPhotoUpdateManager::instance()->signalArchiveGroupUpdateStateNotify([&] {
        TelvarArchiveGroupUpdateStateNotifyMessage n;
        n.set_task_id(clerks);
        n.set_kind(1);
        n.set_state(5);
        return n;
    }());
    QCOMPARE(m_dlg->taskCount(), 2);
    QCOMPARE(m_dlg->finishedCount(), 2);
    QVERIFY(!m_dlg->row(clerks));

    // Closing announces the end; showing again reads nothing.
    QSignalSpy closed(m_dlg.get(), &FaceUpdateManagerDlg::faceUpdateFinished);
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_dlg->isVisible());
    // Stored behind the dialog's back: a second read of the list would bring the count to 3.
    storeOwnTask(1);
    m_dlg->showTaskList();
    QVERIFY(!m_dlg->isWaiting());
    QCOMPARE(m_dlg->taskCount(), 2);
}

void tst_FaceUpdate::unreadableListIsNotReadAgain()
{
    // One task is on the server, so a count of 0 below comes from the failed read and not from an
    // empty list.
    storeOwnTask(5);
    fault("TelvarGetArchiveGroupUpdateTaskRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1);
    m_dlg->showTaskList();
    QTRY_VERIFY(!m_dlg->isWaiting());
    QCOMPARE(tip(m_dlg.get()), tr_("TK_GetFailed"));
    QCOMPARE(m_dlg->taskCount(), 0);
    m_dlg->close();
    // The fault was for one request only. If the dialog read the list again now, it would succeed
    // and show one row.
    m_dlg->showTaskList();
    QVERIFY(!m_dlg->isWaiting());
    QCOMPARE(m_dlg->taskCount(), 0);
    QVERIFY(m_dlg->busyGroupIds().isEmpty());
}

void tst_FaceUpdate::busyLibrariesInTheAddDialog()
{
    // Keeps the task waiting, and so library 6 busy, for as long as the test needs.
    pace(0);
    FaceUpdateTaskItemWidget *row = addThroughDialog({6}, false);
    QVERIFY(row);
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->click();
    auto *tree = m_dlg->addDialog()->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewPersonGroup"));
    // Reads the tree afresh on each call, as the check states change when the dialog is opened
    // again. Joins two queries by library id: the checked nodes, and all nodes with their enabled
    // flag.
    auto states = [&] {
        QMap<int, QPair<bool, bool>> out; // id -> (checked, enabled)
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        QVector<NODE> checked;
        tree->getItemDataChecked(checked);
        QSet<int> checkedIds;
        for (const NODE &n : checked)
            checkedIds << n.id;
        for (int r = 0; r < nodes.size(); ++r)
            out[nodes[r].id] = qMakePair(checkedIds.contains(nodes[r].id), nodes[r].enabled);
        return out;
    };
    QMap<int, QPair<bool, bool>> shown = states();
    // The busy library can be neither checked nor chosen, while the free ones come up checked.
    QCOMPARE(shown.value(6), qMakePair(false, false));
    QCOMPARE(shown.value(9), qMakePair(true, true));
    QCOMPARE(shown.value(10), qMakePair(true, true));
    m_dlg->addDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(!m_dlg->addDialog()->isVisible());

    // Deleted (from the hover button), the library is free again.
    QSignalSpy deleted(row, &FaceUpdateTaskItemWidget::taskDeleted);
    auto *strip = row->findChild<QWidget *>(QStringLiteral("widgetDelete"));
    auto *button = row->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
    // Hover events are sent by hand, so the test does not depend on where the real mouse pointer
    // is. The delete button shows only while the pointer is over the strip.
    QHoverEvent move(QEvent::HoverMove, QPointF(5, 5), QPointF(0, 0));
    QCoreApplication::sendEvent(strip, &move);
    QVERIFY(button->isVisible());
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(5, 5));
    QCoreApplication::sendEvent(strip, &leave);
    QVERIFY(!button->isVisible());
    // Turns null when the row is destroyed. The row itself must not be touched after the deletion,
    // as it goes some time after the signal.
    QPointer<FaceUpdateTaskItemWidget> guard(row);
    // The button is hidden again by now; click() still works, because it needs an enabled button
    // and not a visible one.
    button->click();
    QTRY_COMPARE(deleted.count(), 1);
    QCOMPARE(m_dlg->taskCount(), 0);
    QVERIFY(m_dlg->busyGroupIds().isEmpty());
    QTRY_VERIFY(!guard);
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->click();
    QCOMPARE(states().value(6), qMakePair(true, true));
}

void tst_FaceUpdate::emptyChoiceAddsNothing()
{
    m_dlg->showTaskList();
    m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->click();
    FaceUpdateTaskAddDlg *add = m_dlg->addDialog();
    QSignalSpy asked(add, &FaceUpdateTaskAddDlg::addTask);
    // An empty tree gives an empty choice without unchecking the nodes one by one.
    add->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewPersonGroup"))->clearItemData();
    add->findChild<QPushButton *>(QStringLiteral("pushButtonUpdate"))->click();
    // The add dialog passes the empty list on; it is the manager that refuses it and shows the
    // tip.
    QCOMPARE(asked.count(), 1);
    QVERIFY(asked.at(0).at(0).value<TelvarArchiveGroupIDList>().empty());
    QCOMPARE(tip(m_dlg.get()), tr_("TK_PersonsEmpty"));
    QCOMPARE(m_dlg->taskCount(), 0);

    // Refused by the server: the manager's error text follows.
    fault("TelvarAddArchiveGroupUpdateTaskRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, 1);
    // Calls the slot directly with a valid library, so the refusal can only come from the server.
    m_dlg->slotAddTaskFinished({9}, false);
    QTRY_VERIFY(!m_dlg->isWaiting());
    QCOMPARE(tip(m_dlg.get()), tr_("TK_AddFailed") + ClientRequestError(TelvarError::NoRight).text());
    QCOMPARE(m_dlg->taskCount(), 0);
    QVERIFY(m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"))->isEnabled());
}

void tst_FaceUpdate::failureLog()
{
    const std::vector<int> persons = personsOf(10);
    QVERIFY(persons.size() >= 2);
    setPictureValid(persons, 1);
    setPictureValid({persons[0], persons[1]}, 0);
    // A name that a spreadsheet would take for a formula stays text.
    std::string oldName;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        SimAiPerson p = *table.find(persons[0]);
        oldName = p.person.get_name();
        p.person.name = "=1+2";
        table.update(p);
    });
    FaceUpdateTaskItemWidget *row = addThroughDialog({10}, false);
    QVERIFY(row);
    QTRY_COMPARE(label(row, "labelTaskStatus")->text(), tr_("TK_UpdatePartFailed"));
    // The name is put back as soon as the results are in. The log below must still say =1+2, the
    // name the person had when the update failed.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        SimAiPerson p = *table.find(persons[0]);
        p.person.name = oldName;
        table.update(p);
    });

    QString proposed;
    QString answer = m_dir.filePath(QStringLiteral("missing-folder/log.xlsx"));
    // Stands in for the file dialog. It holds answer by reference, so giving answer a new value
    // below sends the second download to another file.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &p, const QString &) {
        proposed = p;
        return answer;
    });
    auto *download = row->findChild<QPushButton *>(QStringLiteral("pushButtonDownloadLog"));
    download->click();
    // The proposed name ends in eight digits, an underscore and six digits before the extension.
    QVERIFY(QRegularExpression(QStringLiteral("FaceUpdateFail_\\d{8}_\\d{6}\\.xlsx$")).match(proposed).hasMatch());
    // The folder in the path does not exist, so the file cannot be opened and a message of the
    // failure kind must show.
    QCOMPARE(note(2), tr_("TK_SeleteFileOpenFaile"));

    // An existing file is replaced whole once the workbook is complete.
    answer = m_dir.filePath(QStringLiteral("log.xlsx"));
    {
        QFile old(answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    download->click();
    QCOMPARE(note(1), tr_("TK_ExportSuccess"));
    // The next dialog starts where this file went.
    QCOMPARE(QFileInfo(FileChooser::startFolder()).absoluteFilePath(), QFileInfo(m_dir.path()).absoluteFilePath());

    // openpyxl is an independent reader, so the check does not rest on the code that wrote the
    // file. Each cell is printed as type:value, where s is text and f would be a formula.
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    print("|".join("%s:%s" % (c.data_type, c.value) for c in row))
)PY"),
                      answer});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QString secondName;
    m_fixture->sim().runTables([&](SimTables &store) {
        secondName = QString::fromStdString(
                store.table<SimAiPerson>(simcollection::kAiPerson).find(persons[1])->person.get_name());
    });
    const QString failure = tr_("TK_UpdateFailed");
    // One heading line, then the failed persons in the order of personsOf(). The s before =1+2 is
    // the point of the test.
    QCOMPARE(lines, (QStringList{
                            QStringLiteral("s:%1|s:%2|s:%3").arg(tr_("TK_Name"), tr_("TK_FaceLib"), tr_("TK_Results")),
                            QStringLiteral("s:=1+2|s:Watch list|s:%1").arg(failure),
                            QStringLiteral("s:%1|s:Watch list|s:%2").arg(secondName, failure)}));
}

void tst_FaceUpdate::clearWithOneRefusedDelete()
{
    pace(0);
    FaceUpdateTaskItemWidget *first = addThroughDialog({10}, false);
    FaceUpdateTaskItemWidget *second = addThroughDialog({9}, false);
    QVERIFY(first && second);
    QCOMPARE(label(second, "labelNumber")->text(), QStringLiteral("2."));
    // Taken now, while the row is known to exist; the rows are looked up by id after the clearing.
    const int kept = first->taskId();
    // The first delete request (ascending task ids) is refused.
    fault("TelvarSetArchiveGroupUpdateTaskRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1);
    auto *clear = m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonClearTask"));
    clear->click();
    QTRY_VERIFY(!m_dlg->isWaiting());
    QVERIFY(clear->isEnabled());
    QCOMPARE(tip(m_dlg.get()), tr_("TK_DeleteFailed"));
    // One refused delete does not stop the others: the second task goes while the first keeps its
    // row, its stored task and its busy library.
    QCOMPARE(m_dlg->taskCount(), 1);
    QVERIFY(m_dlg->row(kept));
    QCOMPARE(m_dlg->findChildren<QListWidget *>().first()->count(), 1);
    QCOMPARE(m_dlg->busyGroupIds(), QVector<int>{10});
    bool stored = false;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<SimFaceUpdateTask>(simcollection::kFaceUpdateTask).find(kept);
    });
    QVERIFY(stored);
    // A new row takes the item count as its number: two rows may share one.
    FaceUpdateTaskItemWidget *third = addThroughDialog({6}, false);
    QVERIFY(third);
    // One row is left and the new one is the second item, hence 2. Had the row numbered 2 been the
    // one kept, both would now show 2.
    QCOMPARE(label(third, "labelNumber")->text(), QStringLiteral("2."));
}

void tst_FaceUpdate::pageButtonOpensTheDialog()
{
    AIPersonManage page;
    page.resize(1336, 842);
    page.show();
    // The dialog is placed by the page's position on screen, so the page must be shown for real
    // before the coordinates are compared.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(!page.pagePersons().empty());
    // The person page's, not the stranger page's of the same name.
    auto *button = page.findChild<QWidget *>(QStringLiteral("pagePersonLib"))
                           ->findChild<QPushButton *>(QStringLiteral("pushButtonManualUpdate"));
    QVERIFY(button->isVisible());
    button->click();
    FaceUpdateManagerDlg *dlg = page.faceUpdateDialog();
    QVERIFY(dlg && dlg->isVisible());
    QCOMPARE(dlg->height(), page.height() + 20);
    const QPoint topLeft = page.mapToGlobal(QPoint(0, 0));
    // The dialog's right edge lies 11 pixels beyond the page's: its left edge is the page's right
    // edge minus the dialog's width plus 11.
    QCOMPARE(dlg->x(), topLeft.x() + page.width() - dlg->width() + 11);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
    QVERIFY(!dlg->isVisible());
    button->click();
    // Closing only hides the dialog; the button brings back the same object, with the rows it had.
    QCOMPARE(page.faceUpdateDialog(), dlg);
    QVERIFY(dlg->isVisible());
}

struct LateCase
{
    QByteArray op;
    // Which step lateAnswersDoNotWait() takes; op above names the request that is held up during
    // it.
    enum Action { List, NewTask, Delete, Clear } action;
};
Q_DECLARE_METATYPE(LateCase)

void tst_FaceUpdate::lateAnswersDoNotWait_data()
{
    QTest::addColumn<LateCase>("c");
    QTest::newRow("the task list") << LateCase{"TelvarGetArchiveGroupUpdateTaskRequestMessage", LateCase::List};
    // Adding a task asks for the person count and then sends the task, so each of the two requests
    // has a row of its own.
    QTest::newRow("a new task's person count") << LateCase{"TelvarGetArchiveRequestMessage", LateCase::NewTask};
    QTest::newRow("a new task") << LateCase{"TelvarAddArchiveGroupUpdateTaskRequestMessage", LateCase::NewTask};
    QTest::newRow("a row's deletion") << LateCase{"TelvarSetArchiveGroupUpdateTaskRequestMessage", LateCase::Delete};
    QTest::newRow("clearing") << LateCase{"TelvarSetArchiveGroupUpdateTaskRequestMessage", LateCase::Clear};
}

void tst_FaceUpdate::lateAnswersDoNotWait()
{
    QFETCH(LateCase, c);
    pace(0);
    FaceUpdateTaskItemWidget *row = nullptr;
    if (c.action == LateCase::List) {
        storeOwnTask(5);
    } else {
        // Done before the delay is set, because the fault works once and this addition would use
        // it up.
        row = addThroughDialog({10}, false);
        QVERIFY(row);
    }
    auto *addTask = m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonAddTask"));
    auto *clear = m_dlg->findChild<QPushButton *>(QStringLiteral("pushButtonClearTask"));
    const int tasks = m_dlg->taskCount();
    // Holds the answer back for 600 ms, long enough for the checks below to run while the request
    // is still out.
    m_fixture->sim().injectFault({c.op, SimFault::Delay, 600, 1});
    // Back at once with one request out; doing it again meanwhile sends nothing.
    switch (c.action) {
    case LateCase::List:
        m_dlg->showTaskList();
        m_dlg->showTaskList();
        break;
    case LateCase::NewTask:
        m_dlg->slotAddTaskFinished({9}, false);
        QVERIFY(!addTask->isEnabled());
        // Calls the slot itself, past the disabled button, so the slot has to turn down the second
        // request on its own.
        m_dlg->slotAddTaskFinished({9}, false);
        break;
    case LateCase::Delete: {
        auto *remove = row->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
        remove->click();
        QVERIFY(!remove->isEnabled());
        // click() does nothing on a disabled button, so disabling it is what stops the second
        // request.
        remove->click();
        break;
    }
    case LateCase::Clear:
        clear->click();
        QVERIFY(!clear->isEnabled());
        clear->click();
        break;
    }
    QVERIFY(m_dlg->isWaiting());
    // A row's deletion is counted under the row and the other requests under the dialog, so the
    // two are added up. The sum shows that the second try sent nothing.
    QCOMPARE(ClientRequest::pendingCount(m_dlg.get()) + (row ? ClientRequest::pendingCount(row) : 0), 1);
    QCOMPARE(m_dlg->taskCount(), tasks);
    // Then the answer shows.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->isWaiting(), 15000);
    // The list goes from 0 rows to 1 and the new task from 1 to 2; deleting and clearing both go
    // from 1 to 0.
    QCOMPARE(m_dlg->taskCount(), c.action == LateCase::List || c.action == LateCase::NewTask ? tasks + 1 : tasks - 1);
    QVERIFY(addTask->isEnabled() && clear->isEnabled());
    QVERIFY(tip(m_dlg.get()).isEmpty());
}

QTEST_MAIN(tst_FaceUpdate)
#include "tst_faceupdate.moc"
