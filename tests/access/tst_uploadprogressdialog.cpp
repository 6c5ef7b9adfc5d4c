// The upload and clock tabs with their progress dialog against the real
// simulator, driven as an operator does: the demo's doors and controllers
// listed, an upload and a clock set followed row by row to the end (the
// offline controller's rows failing with the reason), another task's
// notices ignored, a stop the server refuses on close keeping the dialog
// open; and the device filter's chips.

#include "accesstestsupport.h"

#include "access/accesscontrolfilterdlg.h"
#include "access/settings/checktimewidget.h"
#include "access/settings/filterchips.h"
#include "access/uploadtaskrows.h"
#include "access/settings/uploadmanagerwidget.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/accessrecords.h"
#include "message/accessmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

namespace {

// One case for itemRowAndText: the task type plus the fields the test copies into an upload item's
// state. A data row fills it by position in braces, so the order of the fields matters; new fields
// belong at the end, with a default.
struct ItemCase
{
    int taskType;
    std::string uid;
    int dataType;
    int state;
    // The defaults stand for fields that a case leaves unset. A row with six values, such as
    // "count unset", has done = 2 while total stays at -99999, and such a total must give no
    // percentage.
    int deviceId = -99999;
    int done = -99999;
    int total = -99999;
};

// The clock tab or the upload tab of page 54.
std::unique_ptr<AccessListTab> listTab(bool clocks)
{
    // Both tabs come back as their common base, so that one test body can run over either of them.
    // The caller owns the tab, which has no parent widget.
    if (clocks)
        return std::make_unique<CheckTimeWidget>();
    return std::make_unique<UploadManagerWidget>();
}

} // namespace

// Lets an ItemCase travel through QTest::addColumn and QFETCH, which keep their values by
// metatype. The macro has to stand at global scope, after the complete type, hence its place below
// the unnamed namespace.
Q_DECLARE_METATYPE(ItemCase)

class tst_UploadProgressDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order declared, with the matching _data slot ahead of its
    // test. They share one simulator and one application language, so a pace, a fault or a
    // language set by one test lasts into the next unless it is put back.
    void initTestCase();
    void cleanupTestCase();

    void itemRowAndText_data();
    void itemRowAndText();
    void deviceParametersBecomeThreeRows_data();
    void deviceParametersBecomeThreeRows();
    void uploadRunsToTheEnd();
    void anotherTasksNoticesAreIgnored();
    void refusedStopOnCloseKeepsTheDialog();
    void clockTabListsAndSetsClocks();
    void filterChipsComeAndGo();
    void listTabsFollowALanguageChangeBeforeTheirFirstShow_data();
    void listTabsFollowALanguageChangeBeforeTheirFirstShow();
    void listRowsFollowALanguageChangeWhileShown_data();
    void listRowsFollowALanguageChangeWhileShown();

private:
    // Sends one control request to the simulator and returns the call's result code; the helpers
    // below take 0 as success.
    int control(TelvarSimControlRequestMessage req);
    void pace(int intervalMs, int batch);
    void fault(const char *op, int kind, int value);
    void clearFaults();
    // The rows of the table whose column shows text.
    QList<int> rowsWith(ZNTableView *table, int column, const QString &text);
    QString cell(ZNTableView *table, int row, int column);
    bool tick(ZNTableView *table, int row);

    std::unique_ptr<SimFixture> m_fixture;
    // What startSignedIn() returned: above 0 once signed in, and the connection that control()
    // sends its requests over.
    int m_raw = 0;
};

void tst_UploadProgressDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // English is set before any widget exists, because the tests compare the texts shown with
    // English ones. Tests that switch the language go back to it themselves.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // signed-in simulator; the fixture's own error text says why.
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
}

void tst_UploadProgressDialog::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_UploadProgressDialog::control(TelvarSimControlRequestMessage req)
{
    TelvarSimControlResponseMessage resp;
    // The response is only there to complete the exchange: its fields are dropped and just the
    // code goes back to the caller.
    return DAX_SendReqAndRecvResp(m_raw, req, resp);
}

void tst_UploadProgressDialog::pace(int intervalMs, int batch)
{
    TelvarSimControlRequestMessage req;
    req.action = "access_upload_pace";
    req.value = intervalMs;
    req.count = batch;
    // A failed compare in a helper returns from the helper alone. The test is marked as failed,
    // yet the calling function carries on with its next line.
    QCOMPARE(control(req), 0);
}

// Makes the simulator mishandle the request whose message name is op. The stop test uses kind 2
// with a negative value for a refusal and kind 3 for an answer that is dropped.
void tst_UploadProgressDialog::fault(const char *op, int kind, int value)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    req.set_count(-1);
    QCOMPARE(control(req), 0);
}

// To be called before a step that needs the true answer again, and before a test that set a fault
// ends, since the simulator outlives the test.
void tst_UploadProgressDialog::clearFaults()
{
    TelvarSimControlRequestMessage req;
    req.set_action("clear_faults");
    QCOMPARE(control(req), 0);
}

// The text shown in a cell. An index that is not valid, as for row -1, yields an empty string, so
// a row that was not found ends in a failed compare and not in a crash.
QString tst_UploadProgressDialog::cell(ZNTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// Matches the whole text, case included, and returns the rows from top to bottom. No match gives
// an empty list; callers then check its size or take value(0, -1), as front() needs at least one
// entry.
QList<int> tst_UploadProgressDialog::rowsWith(ZNTableView *table, int column, const QString &text)
{
    QList<int> rows;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        if (cell(table, r, column) == text)
            rows << r;
    }
    return rows;
}

// Sets the check box through the model, without a mouse click on the cell. Column 0 carries both
// the row number and the box; the result is false when the model refuses the change.
bool tst_UploadProgressDialog::tick(ZNTableView *table, int row)
{
    return table->model()->setData(table->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

void tst_UploadProgressDialog::itemRowAndText_data()
{
    QTest::addColumn<ItemCase>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The key of an upload row joins the door's uid and the data type: "U" and 13 give "U|13". One
    // door has several rows in such a task, so the uid alone would not tell them apart.
    QTest::newRow("upload: a door's data type") << ItemCase{accessupload::TaskUpload, "U", accessupload::Holidays, accessupload::HolidaysWritten, 7}
                                                << "U|13" << "Holidays written";
    // A clock task is about controllers, so the key is the device id, 7, and the uid "U" plays no
    // part in it.
    QTest::newRow("clock: by the device id") << ItemCase{accessupload::TaskClock, "U", accessupload::Clock, accessupload::ClockSet, 7} << "7" << "Time set";
    // This task type is keyed by the uid alone: the data type is set in the case and yet absent
    // from the key.
    QTest::newRow("policy: by the door") << ItemCase{accessupload::TaskPolicyAdded, "U", accessupload::InOutPolicies, accessupload::Waiting, 7} << "U"
                                         << "Waiting";
    // 3 of 8 is 37.5 percent and shows as 37: the fraction is cut off, not rounded up.
    QTest::newRow("passwords: 3 of 8") << ItemCase{accessupload::TaskUpload, "U", accessupload::Passwords, accessupload::Updating, 7, 3, 8} << "U|2"
                                       << "Writing(37%)";
    // A total of 0 must be caught before the division; the text then goes without its percentage.
    QTest::newRow("total 0: no percentage") << ItemCase{accessupload::TaskUpload, "U", accessupload::Passwords, accessupload::Updating, 7, 0, 0} << "U|2"
                                            << "Writing";
    QTest::newRow("count unset: no percentage") << ItemCase{accessupload::TaskUpload, "U", accessupload::OpenDoorTimes, accessupload::Updating, 7, 2}
                                                << "U|3" << "Writing";
    // Here 1 of 2 is given and would make 50%, but this data type shows the plain text even with
    // valid counts.
    QTest::newRow("device parameters never count") << ItemCase{accessupload::TaskUpload, "U", accessupload::Clock, accessupload::Updating, 7, 1, 2}
                                                   << "U|10" << "Writing";
    QTest::newRow("offline") << ItemCase{accessupload::TaskUpload, "U", accessupload::Permissions, accessupload::DeviceOffline, 7} << "U|1"
                             << "Failed: device offline";
    // 13 is a state here, not the data type of the first case. A state with no text of its own
    // falls back to the general failure text, so the cell is not left blank.
    QTest::newRow("a code outside the table") << ItemCase{accessupload::TaskUpload, "U", accessupload::Permissions, 13, 7} << "U|1"
                                              << "Upload failed";
}

void tst_UploadProgressDialog::itemRowAndText()
{
    QFETCH(ItemCase, item);
    QFETCH(QString, key);
    QFETCH(QString, text);
    // The task type is not part of the item's state, which is why itemKey() takes it separately
    // while progressText() works from the state alone.
    ST_MSGACUploadItemState s;
    s.uid = item.uid;
    s.dataType = item.dataType;
    s.state = item.state;
    s.deviceId = item.deviceId;
    s.done = item.done;
    s.total = item.total;
    QCOMPARE(uploadtask::itemKey(item.taskType, s), key);
    QCOMPARE(uploadtask::progressText(s), text);
}

void tst_UploadProgressDialog::deviceParametersBecomeThreeRows_data()
{
    QTest::addColumn<std::vector<int>>("asked");
    QTest::addColumn<std::vector<int>>("written");
    // 4 is what the operator asks for and does not go out itself: 10, 12 and 13 take its place,
    // while 1, 2 and 3 pass through unchanged.
    QTest::newRow("everything") << std::vector<int>{1, 2, 3, 4} << std::vector<int>{1, 2, 3, 10, 12, 13};
    QTest::newRow("device parameters only") << std::vector<int>{4} << std::vector<int>{10, 12, 13};
    QTest::newRow("no device parameters") << std::vector<int>{2, 3} << std::vector<int>{2, 3};
}

void tst_UploadProgressDialog::deviceParametersBecomeThreeRows()
{
    QFETCH(std::vector<int>, asked);
    QFETCH(std::vector<int>, written);
    // Comparing vectors checks the order as well as the values; the rows of the progress dialog
    // are expected in that same order further down.
    QCOMPARE(uploadtask::effectiveDataTypes(asked), written);
}

void tst_UploadProgressDialog::uploadRunsToTheEnd()
{
    // The tests that follow a simulator task to its end use this pace. The stop test uses 0 and 1,
    // as it needs a task that is still open when it presses Stop.
    pace(20, 100);
    UploadManagerWidget tab;
    tab.resize(1000, 600);
    // The spy is made before show(), which starts the first load, so that the signal cannot be
    // missed.
    QSignalSpy loaded(&tab, &UploadManagerWidget::pageLoaded);
    tab.show();
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.takeFirst().at(0).toInt(), 0);
    auto *table = tab.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QVERIFY(table);
    // The demo data must offer both states, or the tab could show one fixed text in this column
    // and still pass.
    QVERIFY(!rowsWith(table, 4, QStringLiteral("Data not uploaded")).isEmpty());
    QVERIFY(!rowsWith(table, 4, QStringLiteral("Up to date")).isEmpty());
    const QList<int> library = rowsWith(table, 2, QStringLiteral("Library Door Controller"));
    const QList<int> warehouse = rowsWith(table, 2, QStringLiteral("Warehouse Door Controller"));
    // This tab has a row for each door, with the controller's name in column 2, so a controller
    // with four doors appears four times.
    QCOMPARE(library.size(), 4);
    QCOMPARE(warehouse.size(), 4);
    // Page 1 numbers its rows from 1.
    QCOMPARE(cell(table, 0, 0), QStringLiteral("1"));
    // The name is kept because row numbers differ between the tab and the dialog; it finds the
    // same door in both, and again after the reload.
    const QString libraryDoor = cell(table, library.front(), 1);

    auto *start = tab.findChild<QPushButton *>(QStringLiteral("pushButtonStartUpload"));
    // Nothing ticked: nothing is sent.
    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(!tab.progressDialog()->isVisible());
    QVERIFY(tick(table, library.front()));
    QVERIFY(tick(table, warehouse.front()));
    // With these three boxes off, the device parameters are what is left to send. Two ticked doors
    // with three rows each make the six rows expected below.
    for (const char *box : {"checkBoxDoorPermision", "checkBoxDoorPassword", "checkBoxOpenDoorTime"})
        tab.findChild<QCheckBox *>(QLatin1String(box))->setChecked(false);
    QTest::mouseClick(start, Qt::LeftButton);
    UploadProgressDialog *dialog = tab.progressDialog();
    // The dialog opens only after the server has answered the request, so its visibility is waited
    // for and not checked at once.
    QTRY_VERIFY(dialog->isVisible());
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // Device parameters: the clock, the policies and the holidays of each door.
    QCOMPARE(rows->model()->rowCount(), 6);
    QCOMPARE(cell(rows, 0, 1), libraryDoor);
    QCOMPARE(cell(rows, 0, 2), QStringLiteral("Set the time"));
    QCOMPARE(cell(rows, 1, 2), QStringLiteral("In/out authentication"));
    QCOMPARE(cell(rows, 2, 2), QStringLiteral("Holidays"));
    QCOMPARE(cell(rows, 5, 0), QStringLiteral("6"));
    // A controller task's rows carry their check box.
    for (int r = 0; r < rows->model()->rowCount(); ++r) {
        // Both are needed for a box the operator can use: the flag lets it be changed, and a valid
        // check state makes the view draw it.
        QVERIFY(rows->model()->flags(rows->model()->index(r, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(rows->model()->index(r, 0).data(Qt::CheckStateRole).isValid());
    }
    // Allows more than the default wait of QTRY_VERIFY, since the whole task has to run, the
    // offline controller's failures included.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 15000);
    auto *stop = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonStop"));
    QVERIFY(!stop->isEnabled());
    const QStringList done{QStringLiteral("Time set"), QStringLiteral("In/out policies written"),
                           QStringLiteral("Holidays written")};
    // Rows 0 to 2 belong to the library door and rows 3 to 5 to the warehouse door. With r = 1,
    // row 1 must read "In/out policies written" and row 4 must show the offline failure.
    for (int r = 0; r < 3; ++r) {
        QTRY_COMPARE(cell(rows, r, 3), done.at(r));
        QTRY_COMPARE(cell(rows, r + 3, 3), QStringLiteral("Failed: device offline"));
    }
    // An ended task closes without a question.
    QSignalSpy closed(dialog, &UploadProgressDialog::sig_closeDialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog->isVisible());
    // The next page load shows what the controller received.
    tab.slotGoToPage(1, 50);
    QVERIFY(loaded.wait());
    // Looks the door up by name again; if it has gone from the page, value() gives -1 and the next
    // check fails.
    const int row = rowsWith(table, 1, libraryDoor).value(0, -1);
    QVERIFY(row >= 0);
}

void tst_UploadProgressDialog::anotherTasksNoticesAreIgnored()
{
    pace(0, 1);
    // No tab and no server task take part here. The request, the response and the notices are made
    // by hand, so the task ids are fully under the test's control.
    UploadProgressDialog dialog;
    TelvarSetAccessControlUploadDataRequestMessage request;
    ST_MSGACUploadData door;
    door.uid = "door-a";
    door.dataTypeList = {accessupload::Passwords};
    request.setVecACUploadDataList({door});
    TelvarSetAccessControlUploadDataResponseMessage response;
    response.taskId = 41;
    // The dialog builds its rows from the request and takes the id of the task to follow, 41, from
    // the response.
    dialog.openUploadTask(accessupload::TaskUpload, &request, &response);
    auto *rows = dialog.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QCOMPARE(rows->model()->rowCount(), 1);
    TelvarAccessControlUploadStateNotifyMessage notice;
    ST_MSGACUploadItemState item;
    item.uid = "door-a";
    item.dataType = accessupload::Passwords;
    item.state = accessupload::PasswordsWritten;
    notice.itemList = {item};
    // The item matches the dialog's row by door and data type, and the task state says ended. The
    // id 42 is the only thing that marks the notice as another task's.
    notice.taskId = 42;
    notice.taskState = accessupload::kTaskEnded;
    // Goes out on the signal the dialog listens to. The compares after it do not wait, so the
    // dialog must have dealt with the notice by the time the emit returns.
    Q_EMIT DAXClientAccessControlManager::instance()->signalAccessControlUploadStateNotify(notice);
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Uploading"));
    QVERIFY(!dialog.isEnded());
    // The same item under the dialog's own id must now change the row, which shows that the first
    // notice was dropped for its id and not for its content.
    notice.taskId = 41;
    notice.taskState = 1;
    Q_EMIT DAXClientAccessControlManager::instance()->signalAccessControlUploadStateNotify(notice);
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Open-door passwords written"));
    // A second task replaces the rows and the task followed.
    response.taskId = 43;
    dialog.openUploadTask(accessupload::TaskUpload, &request, &response);
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Uploading"));
    // A late notice of the former task still names a door and data type present in the new rows;
    // it must not mark the new task's row as written.
    notice.taskId = 41;
    Q_EMIT DAXClientAccessControlManager::instance()->signalAccessControlUploadStateNotify(notice);
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Uploading"));
}

void tst_UploadProgressDialog::refusedStopOnCloseKeepsTheDialog()
{
    pace(0, 1);
    CheckTimeWidget tab;
    tab.resize(1000, 600);
    QSignalSpy loaded(&tab, &CheckTimeWidget::pageLoaded);
    tab.show();
    QVERIFY(loaded.wait());
    auto *table = tab.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    const QList<int> library = rowsWith(table, 1, QStringLiteral("Library Door Controller"));
    // The clock tab has one row for a controller, with its name in column 1, unlike the upload tab
    // with its row for each door.
    QCOMPARE(library.size(), 1);
    QVERIFY(tick(table, library.front()));
    QTest::mouseClick(tab.findChild<QPushButton *>(QStringLiteral("pushButtonVerifyTime")), Qt::LeftButton);
    UploadProgressDialog *dialog = tab.progressDialog();
    QTRY_VERIFY(dialog->isVisible());
    // Kept for two later checks: that the refused stop leaves this task followed, and that the
    // second start has brought a different one.
    const int task = dialog->taskId();
    QVERIFY(task > 0);

    // Set once the task is running and before Close is pressed, so that the stop sent on
    // confirming meets the refusal.
    fault("TelvarSetAccessControlUploadUpdateTaskRequestMessage", 2, -12);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    auto *question = dialog->findChild<ZNMessageDialog *>();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->text(), QStringLiteral("The task is not finished. Stop it and close?"));
    auto *stop = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonStop"));
    QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    // The refused stop leaves the task followed, the dialog open, Stop on.
    QTRY_VERIFY(stop->isEnabled());
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isEnded());
    QCOMPARE(dialog->taskId(), task);

    // Stopped: its open items fail.
    clearFaults();
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(dialog->isEnded());
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QTRY_COMPARE(cell(rows, 0, 3), QStringLiteral("Failed"));
    QVERIFY(!stop->isEnabled());

    // A dropped answer to a stop times out like a refusal: the task is
    // followed still.
    QVERIFY(tick(table, library.front()));
    QTest::mouseClick(tab.findChild<QPushButton *>(QStringLiteral("pushButtonVerifyTime")), Qt::LeftButton);
    // The dialog is still open from the first task, so waiting for it to be visible would prove
    // nothing. A changed task id shows that the second task has taken over.
    QTRY_VERIFY(dialog->taskId() != task);
    fault("TelvarSetAccessControlUploadUpdateTaskRequestMessage", 3, 0);
    QTest::mouseClick(stop, Qt::LeftButton);
    // Checked without a wait: the button goes off within the click itself, which keeps a second
    // stop from being sent while the first is unanswered.
    QVERIFY(!stop->isEnabled());
    // The limit has to be longer than the client's own wait for an answer, after which the button
    // comes back.
    QTRY_VERIFY_WITH_TIMEOUT(stop->isEnabled(), 15000);
    QVERIFY(!dialog->isEnded());
    // The server did stop it: a stop again ends it here too.
    clearFaults();
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(dialog->isEnded());
    // Puts back the pace the other simulator tests use, because the setting stays in the simulator
    // after this test.
    pace(20, 100);
}

void tst_UploadProgressDialog::clockTabListsAndSetsClocks()
{
    pace(20, 100);
    CheckTimeWidget tab;
    tab.resize(1000, 600);
    QSignalSpy loaded(&tab, &CheckTimeWidget::pageLoaded);
    tab.show();
    QVERIFY(loaded.wait());
    auto *table = tab.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QCOMPARE(table->model()->rowCount(), 3);
    const int warehouse = rowsWith(table, 1, QStringLiteral("Warehouse Door Controller")).value(0, -1);
    const int office = rowsWith(table, 1, QStringLiteral("Office Door Controller")).value(0, -1);
    QVERIFY(warehouse >= 0 && office >= 0);
    // The offline controller answers no clock; a negative error is none.
    QCOMPARE(cell(table, warehouse, 3), QStringLiteral("......"));
    QCOMPARE(cell(table, warehouse, 6), QStringLiteral("No error"));
    QVERIFY(tick(table, office));
    // This is a different button from the one in the stop test. Its task also corrects the drift,
    // and the dialog's task and result texts say so.
    QTest::mouseClick(tab.findChild<QPushButton *>(QStringLiteral("pushButtonVerifyAndAdjustTime")), Qt::LeftButton);
    UploadProgressDialog *dialog = tab.progressDialog();
    QTRY_VERIFY(dialog->isVisible());
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QCOMPARE(cell(rows, 0, 1), QStringLiteral("Office Door Controller"));
    QCOMPARE(cell(rows, 0, 2), QStringLiteral("Set the time and correct the drift"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 15000);
    QTRY_COMPARE(cell(rows, 0, 3), QStringLiteral("Time set, drift corrected"));
    dialog->close();
    // Read time reads the page shown again: the clock is the server's now.
    QTest::mouseClick(tab.findChild<QPushButton *>(QStringLiteral("pushButtonReadTime")), Qt::LeftButton);
    QVERIFY(loaded.wait());
    const int again = rowsWith(table, 1, QStringLiteral("Office Door Controller")).value(0, -1);
    // Columns 3 and 4 are compared as texts, so the controller's time must match its neighbour
    // exactly as displayed.
    QCOMPARE(cell(table, again, 3), cell(table, again, 4));
    // The dots are the placeholder for a value not known; they must be gone once the controller
    // has answered.
    QVERIFY(cell(table, again, 5) != QStringLiteral("......"));
    QCOMPARE(cell(table, again, 6), QStringLiteral("No error"));
}

void tst_UploadProgressDialog::filterChipsComeAndGo()
{
    UploadManagerWidget tab;
    tab.resize(1000, 600);
    QSignalSpy loaded(&tab, &UploadManagerWidget::pageLoaded);
    tab.show();
    QVERIFY(loaded.wait());
    FilterChips *chips = tab.filterChips();
    AccessControlFilterDlg *dialog = chips->dialog();
    auto *filterButton = tab.findChild<QPushButton *>(QStringLiteral("pushButtonFilter"));
    QTest::mouseClick(filterButton, Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditDevName"));
    auto *tree = dialog->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewOrg"));
    QVERIFY(tree);
    // Typed in lower case on purpose for the list check below: it must still find "Library Door
    // Controller".
    QTest::keyClicks(name, QStringLiteral("library"));
    QVector<NODE> orgs;
    tree->getAllItemData(orgs);
    QVERIFY(orgs.size() > 1);
    // The library's own site.
    const TelvarDevice *library = accesstest::device("Library Door Controller");
    QVERIFY(library);
    for (const NODE &n : orgs) {
        // Ticks the site through the tree's model. More than one node may end up checked, so the
        // filter is later compared with the count the tree reports and not with 1.
        if (n.id == library->get_group_id())
            tree->treeModel()->setNodeTreeCheckState(n, true);
    }
    QVector<NODE> checked;
    tree->getItemDataChecked(checked);
    QVERIFY(!checked.isEmpty());
    QSignalSpy applied(chips, &FilterChips::filterApplied);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // The signal comes within the click on OK, so its count is read without waiting.
    QCOMPARE(applied.count(), 1);
    // One chip for the name and one for the organisations, however many nodes are checked.
    QCOMPARE(chips->chips().size(), 2);
    QCOMPARE(chips->filter().deviceName, QStringLiteral("library"));
    QCOMPARE(chips->filter().orgNodes.size(), checked.size());
    // The list loads under the filter from its next page.
    tab.slotGoToPage(1, 50);
    QVERIFY(loaded.wait());
    auto *table = tab.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QCOMPARE(table->model()->rowCount(), 4);
    // With four rows on the page and four of them the library's, the filter has let no other
    // controller through.
    QCOMPARE(rowsWith(table, 2, QStringLiteral("Library Door Controller")).size(), 4);

    // Removing the organisations' chip keeps the name.
    FilterTipsLab *group = nullptr;
    // The chip is found by its type, so the test does not depend on the order of the chips.
    for (FilterTipsLab *c : chips->chips()) {
        if (c->tipType() == QLatin1String("Group"))
            group = c;
    }
    QVERIFY(group);
    QTest::mouseClick(group->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    QTRY_COMPARE(chips->chips().size(), 1);
    QCOMPARE(chips->chips().front()->tipType(), QStringLiteral("DevName"));
    QCOMPARE(chips->filter().deviceName, QStringLiteral("library"));
    QVERIFY(chips->filter().orgNodes.isEmpty());

    // Reset clears the fields and emits nothing; Cancel brings the filter back.
    QTest::mouseClick(filterButton, Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonReset")), Qt::LeftButton);
    QVERIFY(name->text().isEmpty());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    // The two signals are the one from OK and the one from removing the chip; Reset and Cancel
    // have added none.
    QCOMPARE(applied.count(), 2);
    QCOMPARE(name->text(), QStringLiteral("library"));
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(tst_UploadProgressDialog)
// A tab of page 54 made in English and first shown after a switch to
// Chinese: its list headers are Chinese (they stayed English).
void tst_UploadProgressDialog::listTabsFollowALanguageChangeBeforeTheirFirstShow_data()
{
    QTest::addColumn<bool>("clocks");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    // The column numbers differ because the two tabs have different columns; the header named is
    // the one expected at that column after the switch.
    QTest::newRow("clock tab") << true << 3 << QString::fromUtf8("控制器时间");
    QTest::newRow("upload tab") << false << 2 << QString::fromUtf8("设备名称");
}

void tst_UploadProgressDialog::listTabsFollowALanguageChangeBeforeTheirFirstShow()
{
    QFETCH(bool, clocks);
    QFETCH(int, column);
    QFETCH(QString, header);
    const std::unique_ptr<AccessListTab> tab = listTab(clocks);
    tab->resize(1000, 600);
    auto *table = tab->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // Read before the switch, and used twice: to show that the header did change, and to check
    // that it returns with English.
    const QString english = table->model()->headerData(column, Qt::Horizontal).toString();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and be sent again for the way back.
    QCoreApplication::sendEvent(tab.get(), &change);
    QSignalSpy loaded(tab.get(), &AccessListTab::pageLoaded);
    tab->show();
    QVERIFY(loaded.wait());
    const QString shown = table->model()->headerData(column, Qt::Horizontal).toString();
    // The Chinese header is only stored at first. English returns before the compares, since a
    // failed compare leaves the test at once and would leave the later tests in Chinese.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCoreApplication::sendEvent(tab.get(), &change);
    // Without this the test could pass on a header that was Chinese from the start.
    QVERIFY(english != header);
    QCOMPARE(shown, header);
    QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), english);
}

// A language change while a tab of page 54 is shown writes its rows' state
// texts again, the ticks kept: they stayed in the language of the page's
// load until the tab was shown again.
void tst_UploadProgressDialog::listRowsFollowALanguageChangeWhileShown_data()
{
    QTest::addColumn<bool>("clocks");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("chinese");
    QTest::newRow("clock tab's daily error") << true << 6 << QStringList{QStringLiteral("No error")}
                                             << QStringList{QString::fromUtf8("无误差")};
    // The two lists run in parallel: the text at an index in one is the translation of the text at
    // that index in the other, so they must keep the same length and order.
    QTest::newRow("upload tab's state")
            << false << 4 << QStringList{QStringLiteral("Up to date"), QStringLiteral("Data not uploaded")}
            << QStringList{QString::fromUtf8("无需上传"), QString::fromUtf8("有数据未上传")};
}

void tst_UploadProgressDialog::listRowsFollowALanguageChangeWhileShown()
{
    QFETCH(bool, clocks);
    QFETCH(int, column);
    QFETCH(QStringList, english);
    QFETCH(QStringList, chinese);
    const std::unique_ptr<AccessListTab> tab = listTab(clocks);
    tab->resize(1000, 600);
    QSignalSpy loaded(tab.get(), &AccessListTab::pageLoaded);
    tab->show();
    QVERIFY(loaded.wait());
    auto *table = tab->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QStringList before;
    QVector<int> shown; // the English text's index of each row, -1 for a number
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        before << cell(table, r, column);
        // In the upload tab a row reading "Data not uploaded" is stored as 1 and is later expected
        // to show the second Chinese text.
        shown << english.indexOf(before.last());
    }
    // If the column held numbers only, the loop at the end would merely compare them with
    // themselves and say nothing about translation.
    QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [](int i) { return i >= 0; }), "no row shows a text");
    // Ticked before the switch, so that the last check can tell whether rewriting the texts has
    // lost the tick.
    QVERIFY(tick(table, 0));

    QEvent change(QEvent::LanguageChange);
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QCoreApplication::sendEvent(tab.get(), &change);
    QStringList inChinese;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        inChinese << cell(table, r, column);
    // Back to English before any compare, so that a failure below cannot leave the application in
    // Chinese.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCoreApplication::sendEvent(tab.get(), &change);

    QCOMPARE(loaded.count(), 1); // written in place, not read again
    QCOMPARE(inChinese.size(), shown.size());
    for (int r = 0; r < shown.size(); ++r) {
        // A row stored as -1 must read the same in both languages; the others must show the
        // translation at their index.
        QCOMPARE(inChinese.at(r), shown.at(r) < 0 ? before.at(r) : chinese.at(shown.at(r)));
        QCOMPARE(cell(table, r, column), before.at(r));
    }
    QCOMPARE(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

#include "tst_uploadprogressdialog.moc"
