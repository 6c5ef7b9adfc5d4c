// The permission tab of page 54 against the demo simulator, driven as an
// operator does: the settings page's tabs and its forwarding of the holiday
// button, the group list's pages and row numbers, the summary cache kept
// whole when a page of it fails, deleting ticked rows, uploading groups in
// the progress dialog, both queries with their filters and chips, and both
// exports read back by openpyxl, a failed page included.

#include "access/accesscontrolconfig.h"
#include "access/settings/opendoortimequantum.h"
#include "access/permissions/permissionrows.h"
#include "access/uploadtaskrows.h"
#include "access/permissions/accesscontrolgrouppermissionmanagementdialog.h"
#include "access/permissions/accesscontrolpermissionswidget.h"
#include "access/permissions/pagedtable.h"
#include "access/permissions/querybydoorfilterdialog.h"
#include "access/permissions/querybypersonfilterdialog.h"
#include "access/permissions/querypermissionsbydoor.h"
#include "access/permissions/querypermissionsbyperson.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/pageparams.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/filtertipslab.h"
#include "common/zntreeviewsimplify.h"
#include "dm/accessgrouprecords.h"
#include "dm/accessrecords.h"
#include "message/accessgroupmessages.h"
#include "message/aimessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <set>

namespace {

// An absolute path, so QProcess starts this interpreter without looking at PATH. It must have
// openpyxl installed, or readWorkbook() returns its error line.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Looks the key up in the language set at the moment of the call, so an expected text follows
// AppLanguageTr::setLanguage(). Compare it with widgets built under the same language.
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Reads the display text through the model, so hidden or scrolled-away rows can be read too. An
// invalid index yields an empty string rather than a failure.
QString cell(ZNTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// Sets the check state in column 0 through the model, with no mouse involved. The result is
// setData()'s, so callers wrap the call in QVERIFY and a refused row stops the test there.
bool tick(ZNTableView *table, int row)
{
    return table->model()->setData(table->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// Clicks the row's first cell as the operator does.
void clickRow(ZNTableView *table, int row)
{
    // The click lands in column 1, clear of column 0 where tick() sets the check state.
    // visualRect() is in viewport coordinates, hence the event goes to the viewport and not to the
    // table; the row has to be scrolled into view for the click to hit it.
    const QRect r = table->visualRect(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

// The test functions share one simulator session and run in the order declared. Groups they create
// live on in the simulator, so the functions that expect exactly the four demo groups come before
// exportsReadBack() and newGroupUploadsAndJoinsBothQueries(), which leave a group behind. A new
// function that adds a group should either delete it or count relative to what it found.
class tst_AccessControlPermissions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void settingsPageTabsAndForwarding();
    void listPagesAndNumbersRows();
    void failedSummaryPageKeepsTheCache();
    void deleteRemovesTheTickedRows();
    void uploadRunsInTheProgressDialog();
    void personQueryFiltersAndChips_data();
    void personQueryFiltersAndChips();
    void doorQueryChipOfADeletedGroupFallsBackToAll();
    void exportsReadBack_data();
    void exportsReadBack();
    void editorLoadsAndCollectsAGroup();
    void editorRefusesWhatTheServerWould_data();
    void editorRefusesWhatTheServerWould();
    void newGroupUploadsAndJoinsBothQueries();
    void periodTextsReadApart_data();
    void periodTextsReadApart();

private:
    int control(TelvarSimControlRequestMessage req);
    // Faults of one request type are used up in the order they were set, which lets
    // exportsReadBack() pass one request and fail the next. The tests here give a count of 1, so a
    // fault touches a single request.
    void fault(const char *op, int kind, int value, int count = -1);
    void clearFaults();
    // Returns the new group's id, or the request's non-zero code when it fails; callers tell them
    // apart by testing for a value above 0.
    int addGroup(const std::string &name, const std::vector<std::string> &doors);
    // May return fewer doors than asked for, so callers check the size before they index into the
    // result.
    std::vector<std::string> freeDoors(int count);
    QStringList readWorkbook(const QString &path);

    std::unique_ptr<SimFixture> m_fixture;
    // The signed-in session handle from the fixture. Requests sent on it go straight to the
    // simulator, past the widgets under test, for setting up data and checking results.
    int m_raw = 0;
    // Holds the exported workbooks and is removed together with the test object.
    QTemporaryDir m_dir;
    // Id of the group "Everyone", 0 until a row of exportsReadBack() creates it. Being a member,
    // it survives from one data row to the next, so the group is added once.
    int m_everyone = 0;
    // UID of the door that group holds. It has to be remembered, because freeDoors() no longer
    // offers that door once the group exists.
    QString m_everyoneDoor;
};

void tst_AccessControlPermissions::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The expected texts are translated by key, but a few names such as "Staff entrance" are
    // literal. A function that switches the language has to set English again for those after it.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // session.
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
}

void tst_AccessControlPermissions::cleanupTestCase()
{
    m_fixture.reset();
}

// Qt Test calls this after each function and each data row, failed ones included. A fault not yet
// used up or a handler still installed would otherwise reach the next test.
void tst_AccessControlPermissions::cleanup()
{
    clearFaults();
    // The handler set in exportsReadBack() captures locals of that function by reference, so it
    // must be gone before another export could call it.
    FileChooser::setHandler({});
}

// Sends one control request to the simulator and returns the call's code, 0 on success. The
// response is dropped, as callers need just the code.
int tst_AccessControlPermissions::control(TelvarSimControlRequestMessage req)
{
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_raw, req, resp);
}

// Arms a fault for the request type named by op. QCOMPARE returns from this helper only: a refused
// control request marks the test as failed, yet the caller carries on with its next line.
void tst_AccessControlPermissions::fault(const char *op, int kind, int value, int count)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    req.set_count(count);
    QCOMPARE(control(req), 0);
}

void tst_AccessControlPermissions::clearFaults()
{
    TelvarSimControlRequestMessage req;
    req.set_action("clear_faults");
    QCOMPARE(control(req), 0);
}

// Gathers the door UIDs held by the existing groups, then walks the session's channels and keeps
// those no group holds, up to count of them. A door handed out stays free until a group is added
// with it, so two calls in a row return the same doors.
std::vector<std::string> tst_AccessControlPermissions::freeDoors(int count)
{
    TelvarGetAccessControlGroupSummaryRequestMessage req;
    // One page of 100 covers the four demo groups and the few that these tests add.
    req.setPageNum(1);
    req.setPageSize(100);
    req.setUserId(1);
    req.setCmd("get_access_control_group_summary");
    TelvarGetAccessControlGroupSummaryResponseMessage resp;
    std::set<std::string> held;
    if (DAX_SendReqAndRecvResp(m_raw, req, resp) == 0)
        for (const ST_MSGACGroupSummary &s : resp.get_groupList())
            held.insert(s.get_doorUidList().begin(), s.get_doorUidList().end());
    std::vector<std::string> out;
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *d = SessionDevices::getDevicesById(entry.first);
        // Channels count as doors here only when their device has type id 124; a device the
        // session doesn't know is passed over as well.
        if (!d || d->get_device_type_id() != 124)
            continue;
        for (const TelvarChannel &c : entry.second)
            if (!held.count(c.get_channel_uid()) && int(out.size()) < count)
                out.push_back(c.get_channel_uid());
    }
    return out;
}

// Adds a group with fixed settings, three openings and the default validity among them, so that
// callers choose just the name and the doors. Callers take the doors from freeDoors(), so no other
// group holds them.
int tst_AccessControlPermissions::addGroup(const std::string &name, const std::vector<std::string> &doors)
{
    ST_MSGACGroupInfo info;
    info.groupName = name;
    info.openDoorTimeId = 1;
    info.openDoorTimes = 3;
    info.validTime = accessgroup::kDefaultValidity;
    info.banOpenDoor = 0;
    info.doorUidList = doors;
    // The key is a face library and the list names persons in it; an empty list stands for the
    // whole library, so this group takes in everybody in library 1.
    info.personGroupMap = {{1, {}}};
    TelvarAddAccessControlGroupInfoRequestMessage req;
    req.setACGroupInfo(info);
    req.setCmd("add_access_control_group_info");
    TelvarAddAccessControlGroupInfoResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(m_raw, req, resp);
    return code == 0 ? resp.get_groupId() : code;
}

// Returns one string per worksheet row with the cells joined by "|", the heading row first. A row
// holding Ann, an empty cell and 3 comes back as "Ann||3", so columns keep their places.
QStringList tst_AccessControlPermissions::readWorkbook(const QString &path)
{
    QProcess p;
    // With -c, Python puts the first argument after the script into sys.argv[1], which is the
    // workbook's path. Nothing has to be quoted, since QProcess passes the arguments as a list and
    // no shell is involved.
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    print("|".join("" if c.value is None else str(c.value) for c in row))
)PY"),
                      path});
    // A timeout after 60 seconds or a non-zero exit gives a single line with Python's error
    // output. The caller's checks of row count and first heading then meet this line instead of
    // workbook data.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("openpyxl failed: ") + QString::fromUtf8(p.readAllStandardError())};
    // Splitting leaves an empty part after the last newline, which SkipEmptyParts removes so that
    // the size equals the number of rows. A row of several empty cells still prints its separators
    // and is counted.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_AccessControlPermissions::settingsPageTabsAndForwarding()
{
    AccessControlConfig page;
    QTabWidget *tabs = page.tabWidget();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tab_DoorParam"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("tab_EntranceGuardPermissions"));
    QCOMPARE(tabs->tabText(1), tr_("TK_AccessControlPermissions"));
    // The upload tab is looked up from the end, so the check holds however many tabs stand between
    // it and the permissions.
    QCOMPARE(tabs->widget(tabs->count() - 1)->objectName(), QStringLiteral("tab_UploadManage"));
    // The holiday button opens page 41 through the host, the map unchanged.
    QSignalSpy opened(&page, &BaseWidget::gotoFunctionCard);
    auto *holiday = page.permissionsWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonHolidaySetting"));
    QVERIFY(holiday);
    QTest::mouseClick(holiday, Qt::LeftButton);
    // Compared without waiting: the forwarding has to happen inside the click itself, not in a
    // later event.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(int(opened.front().at(0).value<FunctionWidget>()), 41);
    const ParamMap params = opened.front().at(1).value<ParamMap>();
    QCOMPARE(params, (ParamMap{{QStringLiteral("AccessControlPermissionsWidget"), QStringLiteral("HolidaySetting")}}));
    // The navigation acts as one list.
    auto *query = page.permissionsWidget()->findChild<QListWidget *>(QStringLiteral("listWidgetQueryPermissions"));
    auto *assign = page.permissionsWidget()->findChild<QListWidget *>(QStringLiteral("listWidgetAssignPermissions"));
    auto *stack = page.permissionsWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // Row 1 of the query list shows stack page 2 and row 0 of the assign list shows page 0, so the
    // query rows start one page later. Choosing in one list must clear the other to -1, and that
    // clearing must not move the stack in its turn.
    query->setCurrentRow(1);
    QCOMPARE(stack->currentIndex(), 2);
    QCOMPARE(assign->currentRow(), -1);
    assign->setCurrentRow(0);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(query->currentRow(), -1);
}

void tst_AccessControlPermissions::listPagesAndNumbersRows()
{
    AccessControlPermissionsWidget page;
    // The spy is attached before show(), because showing the page is what starts the first load;
    // attached later it could miss the signal. The other tests of this page keep the same order.
    QSignalSpy loaded(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(loaded.count(), 1);
    // The signal's first argument is the request's code, 0 for a page that loaded.
    QCOMPARE(loaded.last().at(0).toInt(), 0);
    ZNTableView *table = page.table();
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(cell(table, 0, 0), QStringLiteral("1"));
    QCOMPARE(cell(table, 0, 1), QStringLiteral("Staff entrance"));
    // No limit for 0 openings, the number otherwise.
    QCOMPARE(cell(table, 0, 5), tr_("TK_NoLimit"));
    QCOMPARE(cell(table, 3, 5), QStringLiteral("5"));
    // The cache holds every group, with its doors.
    const auto cached = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
    // Checked right after pageLoaded without a wait, so the cache has to be filled by the time the
    // signal is sent.
    QCOMPARE(int(cached.size()), 4);
    QVERIFY(!cached.front().get_doorUidList().empty());
    // Page 2 of 2 a page (asked as 10, the least) numbers from 11: with four
    // groups only page 1 exists, so ask a clamped size and check the figures.
    page.slotGoToPage(0, 5);
    QTRY_COMPARE(loaded.count(), 2);
    // The size of 5 asked for was raised to 10, and the page tool reports the single page as
    // number 0.
    QCOMPARE(page.pageTool()->getCurPageSize(), 10);
    QCOMPARE(page.pageTool()->getCurPageNum(), 0);
    // ordinal() counts pages from 1 and rows from 0: two full pages of 10 come before page 3, so
    // its first row is number 21.
    QCOMPARE(permissionrows::ordinal(3, 10, 0), 21);
}

// The first load must succeed before the fault is armed, so that there is a good cache to lose.
// The reload then refreshes cache and list with the same request type, and the one fault hits
// whichever asks first.
void tst_AccessControlPermissions::failedSummaryPageKeepsTheCache()
{
    AccessControlPermissionsWidget page;
    QSignalSpy loaded(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(loaded.count(), 1);
    const auto before = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
    QCOMPARE(int(before.size()), 4);
    // The cache's first page fails; the list's own page is answered.
    fault("TelvarGetAccessControlGroupSummaryRequestMessage", 2, -12, 1);
    page.slotGoToPage(1, 50);
    QTRY_COMPARE(loaded.count(), 2);
    // A code of 0 shows that the list's own request was answered, and so that the fault was spent
    // on the cache's request.
    QCOMPARE(loaded.last().at(0).toInt(), 0);
    const auto after = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
    QCOMPARE(int(after.size()), int(before.size()));
    // The doors are compared as well as the number of groups, as a cache rebuilt with four groups
    // but without their doors would pass the size check.
    QCOMPARE(after.front().get_doorUidList(), before.front().get_doorUidList());
}

// Works on two groups of its own, with one free door each, so the demo's four groups are untouched
// and the counts go from 6 back to 4.
void tst_AccessControlPermissions::deleteRemovesTheTickedRows()
{
    const std::vector<std::string> doors = freeDoors(2);
    QCOMPARE(int(doors.size()), 2);
    const int a = addGroup("Delete A", {doors[0]});
    const int b = addGroup("Delete B", {doors[1]});
    QVERIFY(a > 0 && b > 0);
    AccessControlPermissionsWidget page;
    QSignalSpy loaded(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(loaded.count(), 1);
    ZNTableView *table = page.table();
    QCOMPARE(table->model()->rowCount(), 6);
    // Rows are found by group id, not by position, so the test doesn't depend on where new groups
    // are sorted in.
    QVERIFY(tick(table, table->getRowIndexByUUID(QString::number(a))));
    QVERIFY(tick(table, table->getRowIndexByUUID(QString::number(b))));
    QCOMPARE(table->getNamesSelected(), (QStringList{QStringLiteral("Delete A"), QStringLiteral("Delete B")}));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    // The click has returned while the confirmation is still open, so the dialog must not block in
    // an event loop of its own; if it did, this line would not be reached until someone closed it.
    auto *confirm = page.findChild<ZNMessageDialog *>();
    QVERIFY(confirm && confirm->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(confirm));
    // The second pageLoaded comes from the reload that follows the deletion, so the rows and the
    // cache may be read once it has arrived.
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(table->getRowIndexByUUID(QString::number(a)), -1);
    const auto cached = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
    QCOMPARE(int(cached.size()), 4);
}

void tst_AccessControlPermissions::uploadRunsInTheProgressDialog()
{
    AccessControlPermissionsWidget page;
    QSignalSpy loaded(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(loaded.count(), 1);
    ZNTableView *table = page.table();
    // Nothing ticked: a message, nothing sent.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonUpload")), Qt::LeftButton);
    // The dialog object exists before any upload, which is why its visibility is tested and not
    // its presence.
    QVERIFY(!page.uploadDialog()->isVisible());
    QVERIFY(tick(table, 0));
    QVERIFY(tick(table, 3));
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonUpload")), Qt::LeftButton);
    UploadProgressDialog *dialog = page.uploadDialog();
    // The task id arrives with the server's answer, so it needs a wait even when the dialog is
    // already on screen.
    QTRY_VERIFY(dialog->isVisible() && dialog->taskId() > 0);
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    // Two doors each.
    QCOMPARE(rows->model()->rowCount(), 4);
    // The rows are grouped by permission group in list order: rows 0 and 1 belong to the first
    // ticked group, rows 2 and 3 to the second. Column 3 carries the group's name.
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Staff entrance"));
    QCOMPARE(cell(rows, 2, 3), QStringLiteral("Visitors"));
    // A group upload lists its doors without check boxes.
    for (int r = 0; r < rows->model()->rowCount(); ++r) {
        QVERIFY(!(rows->model()->flags(rows->model()->index(r, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!rows->model()->index(r, 0).data(Qt::CheckStateRole).isValid());
    }
    // The upload is carried out step by step in the simulator, hence 30 seconds instead of the
    // usual 5 of QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 30000);
    for (int r = 0; r < rows->model()->rowCount(); ++r) {
        // The state is the last column, so it is addressed from the column count. Offline is
        // accepted beside written, as a door on an offline device still ends its part of the task.
        const QString state = cell(rows, r, rows->model()->columnCount() - 1);
        QVERIFY2(state == uploadtask::stateText(accessupload::PermissionsWritten)
                         || state == uploadtask::stateText(accessupload::DeviceOffline),
                 qPrintable(state));
    }
}

// The columns are the name and gender put into the filter, the chip keys expected after the
// search, the chip that is then closed, and the keys expected to be left.
void tst_AccessControlPermissions::personQueryFiltersAndChips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("name and gender, gender closed")
            << QStringLiteral("a") << 2 << QStringList{QStringLiteral("Name"), QStringLiteral("Gender")}
            << QStringLiteral("Gender") << QStringList{QStringLiteral("Name")};
    // The gender value -99999 selects the entry that sets no gender condition, which is why this
    // row expects a Name chip alone and nothing once it is closed.
    QTest::newRow("name only, name closed") << QStringLiteral("e") << -99999 << QStringList{QStringLiteral("Name")}
                                            << QStringLiteral("Name") << QStringList{};
}

// Each search is recognised by the count of personPageLoaded: 1 for the first load, 2 after the
// filter's OK, 3 after a chip is closed. A search too many or too few breaks the next wait.
void tst_AccessControlPermissions::personQueryFiltersAndChips()
{
    QFETCH(QString, name);
    QFETCH(int, gender);
    QFETCH(QStringList, chips);
    QFETCH(QString, closed);
    QFETCH(QStringList, left);
    QueryPermissionsByPerson page;
    QSignalSpy persons(&page, &QueryPermissionsByPerson::personPageLoaded);
    page.show();
    QTRY_COMPARE(persons.count(), 1);
    const int all = page.upper()->bar()->getTotalCount();
    QVERIFY(all > 0);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonFilter")), Qt::LeftButton);
    QueryByPersonFilterDialog *dialog = page.filterDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNameValue"))->setText(name);
    auto *genderBox = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxGenderValue"));
    // The entry is found by its data and not by its text or position, so the choice holds in any
    // language and order.
    genderBox->setCurrentIndex(genderBox->findData(gender));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QTRY_COMPARE(persons.count(), 2);
    QVERIFY(!dialog->isVisible());
    // Each chip is a pair whose second part is its key. The keys are compared as a list, so the
    // order of the chips counts too.
    QStringList keys;
    for (const auto &c : page.chips())
        keys << c.second;
    QCOMPARE(keys, chips);
    const int filtered = page.upper()->bar()->getTotalCount();
    // Strictly fewer, so the filter has to shut out at least one person; a filter that was ignored
    // would give the same total and fail here.
    QVERIFY(filtered < all);
    for (int r = 0; r < page.upper()->table()->model()->rowCount(); ++r) {
        QVERIFY(cell(page.upper()->table(), r, 1).contains(name, Qt::CaseInsensitive));
        if (gender == 2)
            QCOMPARE(cell(page.upper()->table(), r, 2), tr_("TK_female"));
    }
    // Closing a chip drops its condition and searches again.
    auto *chip = page.findChildren<FilterTipsLab *>().isEmpty() ? nullptr : page.findChildren<FilterTipsLab *>().last();
    QVERIFY(chip);
    // Chips from an earlier search may still be children of the page though hidden, so a match has
    // to be visible as well as carry the key.
    for (FilterTipsLab *c : page.findChildren<FilterTipsLab *>())
        if (c->property("chipKey").toString() == closed && c->isVisible())
            chip = c;
    // When no chip matched, the variable still holds the last one found, and this comparison stops
    // the test before the wrong chip is closed.
    QCOMPARE(chip->property("chipKey").toString(), closed);
    QTest::mouseClick(chip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    QTRY_COMPARE(persons.count(), 3);
    keys.clear();
    for (const auto &c : page.chips())
        keys << c.second;
    QCOMPARE(keys, left);
    // Dropping a condition can only widen the result, so the total may stay equal but never fall.
    QVERIFY(page.upper()->bar()->getTotalCount() >= filtered);
    // A person clicked lists the doors that person may pass.
    QSignalSpy doors(&page, &QueryPermissionsByPerson::doorPageLoaded);
    clickRow(page.upper()->table(), 0);
    QTRY_COMPARE(doors.count(), 1);
    QCOMPARE(doors.front().at(0).toInt(), 0);
    QVERIFY(page.lower()->table()->model()->rowCount() > 0);
}

// The group is deleted behind the page's back, while the page still filters by it. Closing its
// chip then has to work although the dialog's list no longer has an entry for that id.
void tst_AccessControlPermissions::doorQueryChipOfADeletedGroupFallsBackToAll()
{
    const std::vector<std::string> doors = freeDoors(1);
    const int id = addGroup("Short lived", doors);
    QVERIFY(id > 0);
    QueryPermissionsByDoor page;
    QSignalSpy loaded(&page, &QueryPermissionsByDoor::doorPageLoaded);
    page.show();
    QTRY_COMPARE(loaded.count(), 1);
    const int all = page.upper()->bar()->getTotalCount();
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonFilter")), Qt::LeftButton);
    QueryByDoorFilterDialog *dialog = page.filterDialog();
    // The spy is attached after the dialog was opened, which is early enough because the reply is
    // delivered through the event loop. The waits use "at least", since the dialog may load its
    // groups more than once.
    QSignalSpy groups(dialog, &QueryByDoorFilterDialog::groupsLoaded);
    QTRY_VERIFY(groups.count() >= 1);
    QComboBox *box = dialog->groupBox();
    box->setCurrentIndex(box->findData(id));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 2);
    // The group holds a single door, so filtering by it leaves exactly one row.
    QCOMPARE(page.upper()->bar()->getTotalCount(), 1);
    QCOMPARE(page.chips().size(), 1);
    // The group goes; the dialog, shown again, no longer lists it.
    TelvarDelAccessControlGroupInfoRequestMessage del;
    del.setVecGroupIDList({id});
    del.setCmd("del_access_control_group_info");
    TelvarDelAccessControlGroupInfoResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, del, deleted), 0);
    // Showing the dialog again makes it reload the groups; until then its box would still offer
    // the deleted one.
    dialog->show();
    QTRY_VERIFY(groups.count() >= 2);
    QCOMPARE(box->findData(id), -1);
    dialog->hide();
    FilterTipsLab *groupChip = nullptr;
    for (FilterTipsLab *c : page.findChildren<FilterTipsLab *>())
        if (c->property("chipKey").toString() == QLatin1String("AccessControlGroup") && c->isVisible())
            groupChip = c;
    QVERIFY(groupChip);
    QTest::mouseClick(groupChip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 3);
    // An empty list of group ids means no group condition, in other words all groups.
    QVERIFY(page.filter().groupIds.empty());
    // The first total was taken while the group existed. Its door now belongs to no group and
    // drops out of the query, so with for example 9 doors at first, 8 remain.
    QCOMPARE(page.upper()->bar()->getTotalCount(), all - 1);
}

// The failed page is tried on the persons' export, the one made large enough to need more than one
// page.
void tst_AccessControlPermissions::exportsReadBack_data()
{
    QTest::addColumn<bool>("byPerson");
    QTest::addColumn<bool>("failSecondPage");
    QTest::newRow("passable doors") << true << false;
    QTest::newRow("passable persons") << false << false;
    QTest::newRow("passable persons, a failed page") << false << true;
}

void tst_AccessControlPermissions::exportsReadBack()
{
    QFETCH(bool, byPerson);
    QFETCH(bool, failSecondPage);
    // Each data row writes its own file, so none reads back the workbook of another: the first row
    // gives export_1_0.xlsx, the last export_0_1.xlsx.
    const QString path = m_dir.filePath(QStringLiteral("export_%1_%2.xlsx").arg(byPerson).arg(failSecondPage));
    QString proposed;
    // Answers in place of the file dialog, which would block the test. It keeps the proposed name
    // for a later check and returns the path in the temporary folder.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &p, const QString &) {
        proposed = p;
        return path;
    });
    // Owns the page of either branch, so it is destroyed on leaving the function, also when a
    // failed check returns early. The spies are locals of the inner blocks and go before it.
    std::unique_ptr<PermissionQueryPage> owner;
    QSignalSpy *finished = nullptr;
    QStringList lines;
    if (byPerson) {
        auto *page = new QueryPermissionsByPerson;
        owner.reset(page);
        QSignalSpy persons(page, &QueryPermissionsByPerson::personPageLoaded);
        page->show();
        QTRY_COMPARE(persons.count(), 1);
        // Nothing clicked: nothing to export.
        QSignalSpy ended(page, &PermissionQueryPage::exportFinished);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
        QCOMPARE(ended.count(), 0);
        QSignalSpy doors(page, &QueryPermissionsByPerson::doorPageLoaded);
        clickRow(page->upper()->table(), 0);
        QTRY_COMPARE(doors.count(), 1);
        // The rows on screen serve as the expected size of the export, which relies on the chosen
        // person's doors fitting on one page. The workbook has one line more, its heading.
        const int rows = page->lower()->table()->model()->rowCount();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.front().at(0).toBool(), true);
        // Only the start of the name is checked, as the part after the prefix may vary.
        QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("PassableDoor_")));
        lines = readWorkbook(path);
        QCOMPARE(lines.size(), rows + 1);
        QCOMPARE(lines.front().split(QLatin1Char('|')).front(), tr_("TK_DoorName"));
    } else {
        // A door of every face library, so the export walks several pages.
        TelvarGetPersonGroupListRequestMessage groupsReq;
        TelvarGetPersonGroupListResponseMessage groupsResp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_raw, groupsReq, groupsResp), 0);
        // Asked for in both rows of this branch although only the first uses it, so a second free
        // door must still be there when the group already holds one.
        const std::vector<std::string> free = freeDoors(1);
        QCOMPARE(int(free.size()), 1);
        ST_MSGACGroupInfo info;
        info.groupName = "Everyone";
        info.openDoorTimeId = 1;
        info.openDoorTimes = 0;
        info.validTime = accessgroup::kDefaultValidity;
        info.banOpenDoor = 0;
        info.doorUidList = free;
        // operator[] inserts the library with an empty list of persons, which takes in the whole
        // library.
        for (const TelvarPersonGroup &g : groupsResp.get_person_groups())
            info.personGroupMap[g.get_id()];
        TelvarAddAccessControlGroupInfoRequestMessage addReq;
        addReq.setACGroupInfo(info);
        addReq.setCmd("add_access_control_group_info");
        TelvarAddAccessControlGroupInfoResponseMessage addResp;
        // The second row of this branch finds the group in place and skips the request, leaving
        // the remembered id and door as they are.
        if (!m_everyone) {
            QCOMPARE(DAX_SendReqAndRecvResp(m_raw, addReq, addResp), 0);
            m_everyone = addResp.get_groupId();
            m_everyoneDoor = QString::fromStdString(free.front());
        }
        auto *page = new QueryPermissionsByDoor;
        owner.reset(page);
        QSignalSpy doors(page, &QueryPermissionsByDoor::doorPageLoaded);
        page->show();
        QTRY_COMPARE(doors.count(), 1);
        QSignalSpy persons(page, &QueryPermissionsByDoor::personPageLoaded);
        // The door is found by its UID, since its position depends on the other doors that belong
        // to groups.
        const int row = page->upper()->table()->getRowIndexByUUID(m_everyoneDoor);
        QVERIFY(row >= 0);
        clickRow(page->upper()->table(), row);
        QTRY_COMPARE(persons.count(), 1);
        const int total = page->lower()->bar()->getTotalCount();
        // The export reads 50 persons a page, so a total above 50 guarantees the second page that
        // the failing row needs.
        QVERIFY2(total > 50, qPrintable(QString::number(total)));
        // Armed after the clicked door's persons have loaded: that load uses the same request type
        // and would use up the first fault, which would shift the failure to the export's first
        // page.
        if (failSecondPage) {
            // The export's first page passes, the second fails.
            fault("TelvarGetAccessControlArchiveRequestMessage", 1, 0, 1);
            fault("TelvarGetAccessControlArchiveRequestMessage", 2, -12, 1);
        }
        QSignalSpy ended(page, &PermissionQueryPage::exportFinished);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
        QTRY_COMPARE(ended.count(), 1);
        // A failed page doesn't make the export fail: the first argument stays true and the second
        // gives the number of pages that were missed.
        QCOMPARE(ended.front().at(0).toBool(), true);
        QCOMPARE(ended.front().at(1).toInt(), failSecondPage ? 1 : 0);
        QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("PassablePerson_")));
        // The lines are the persons plus a heading. With 120 persons in all, a lost second page
        // leaves 70 of them and so 71 lines.
        lines = readWorkbook(path);
        // The failed page's 50 rows are missing; the later pages came.
        QCOMPARE(lines.size(), (failSecondPage ? total - 50 : total) + 1);
        QCOMPARE(lines.front().split(QLatin1Char('|')).front(), tr_("TK_Name"));
    }
    Q_UNUSED(finished)
}

// Saves a group through the raw session, opens it from its row and compares what the editor
// collects with what was sent. The values differ from a new group's, so a field the editor fails
// to load shows up as a difference.
void tst_AccessControlPermissions::editorLoadsAndCollectsAGroup()
{
    const std::vector<std::string> doors = freeDoors(2);
    QCOMPARE(int(doors.size()), 2);
    // Library 1 whole, two persons of another library, a validity and the ban.
    TelvarGetArchiveRequestMessage personsReq;
    personsReq.setListGroupID({2});
    personsReq.set_page_size(10);
    TelvarGetArchiveResponseMessage personsResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, personsReq, personsResp), 0);
    // Persons 0 and 2 of the page are taken below, so at least three are needed. Leaving out the
    // one between them shows that persons are ticked singly and not as a range.
    QVERIFY(personsResp.get_archives().size() >= 3);
    ST_MSGACGroupInfo info;
    info.groupName = "Round trip";
    info.openDoorTimeId = 1;
    info.openDoorTimes = 7;
    info.validTime = "2031-05-06 07:08:09";
    info.banOpenDoor = 1;
    info.selectLowerLevel = 0;
    info.doorUidList = doors;
    info.personGroupMap = {{1, {}},
                           {2, {personsResp.get_archives()[0].get_id(), personsResp.get_archives()[2].get_id()}}};
    TelvarAddAccessControlGroupInfoRequestMessage addReq;
    addReq.setACGroupInfo(info);
    addReq.setCmd("add_access_control_group_info");
    TelvarAddAccessControlGroupInfoResponseMessage addResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, addReq, addResp), 0);
    const int id = addResp.get_groupId();

    AccessControlPermissionsWidget page;
    QSignalSpy listed(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(listed.count(), 1);
    AccessControlGroupPermissionManagementDialog *editor = page.groupEditor();
    // The editor belongs to the page and is used again for each group, so this one spy counts both
    // openings: 1 for the edit, 2 for the new group.
    QSignalSpy loaded(editor, &AccessControlGroupPermissionManagementDialog::loaded);
    const int row = page.table()->getRowIndexByUUID(QString::number(id));
    QVERIFY(row >= 0);
    // The row's edit button.
    QVERIFY(KelvaneTest::clickRowButton(page.table(), row, ZNOperatorEdit));
    QTRY_COMPARE(loaded.count(), 1);
    ST_MSGACGroupInfo collected = editor->collectGroupInfo();
    QCOMPARE(collected.get_groupId(), id);
    QCOMPARE(collected.get_groupName(), info.get_groupName());
    QCOMPARE(collected.get_openDoorTimes(), 7);
    QCOMPARE(collected.get_validTime(), info.get_validTime());
    QCOMPARE(collected.get_banOpenDoor(), 1);
    // Compared as sets, because the tree may return the doors in another order than they were
    // saved in.
    QCOMPARE(std::set<std::string>(collected.get_doorUidList().begin(), collected.get_doorUidList().end()),
             std::set<std::string>(doors.begin(), doors.end()));
    // The map has to match exactly: library 1 must come back with an empty list and not with its
    // persons written out, while library 2 keeps its two ids.
    QCOMPARE(collected.get_personGroupMap(), info.get_personGroupMap());
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("labelDoorSelectValue"))->text(), QStringLiteral("2"));
    // Another group's doors are not offered; a free door is.
    auto *tree = editor->findChild<ZNTreeView *>(QStringLiteral("treeViewDoor"));
    QVector<NODE> all;
    tree->getAllItemData(all);
    std::set<std::string> offered;
    // Nodes above the doors yield an empty UID, which lands in the set too and does no harm, as
    // the lookups are made with the UIDs of real doors.
    for (const NODE &n : qAsConst(all))
        offered.insert(permissionrows::doorUidOfNode(n));
    const auto cached = DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary();
    // The equality tests both directions at once: a door of this group has to be in the tree, a
    // door of any other group must be missing from it.
    for (const ST_MSGACGroupSummary &s : cached) {
        for (const std::string &uid : s.get_doorUidList())
            QCOMPARE(offered.count(uid) == 1, s.get_groupId() == id);
    }
    // A new group right after opens empty.
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 2);
    // The same editor just held a full group, so these checks catch doors, persons or settings
    // left over from it.
    collected = editor->collectGroupInfo();
    QVERIFY(collected.get_doorUidList().empty());
    QVERIFY(collected.get_personGroupMap().empty());
    QCOMPARE(collected.get_validTime(), std::string(accessgroup::kDefaultValidity));
    QCOMPARE(collected.get_openDoorTimes(), 0);
    QCOMPARE(editor->findChild<QLabel *>(QStringLiteral("labelPersonSelectValue"))->text(), QStringLiteral("0"));
    editor->close();
    // Deleting the group frees its two doors for the tests that follow.
    TelvarDelAccessControlGroupInfoRequestMessage del;
    del.setVecGroupIDList({id});
    del.setCmd("del_access_control_group_info");
    TelvarDelAccessControlGroupInfoResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, del, deleted), 0);
}

// Save and upload run their checks in different orders, so each row names the message expected
// from either button.
void tst_AccessControlPermissions::editorRefusesWhatTheServerWould_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("door");
    QTest::addColumn<QString>("saveKey");
    QTest::addColumn<QString>("uploadKey");
    // This character takes three bytes in UTF-8, so 17 of them make 51 bytes. A limit counted in
    // characters would let the name pass.
    const QString over = QString(17, QChar(0x95e8));
    QTest::newRow("empty name") << QString() << true << "TK_NameEmpty" << "TK_NameEmpty";
    // Both faults are present at once, and the message tells which check came first: the name's
    // length when saving, the missing door when uploading.
    QTest::newRow("51 bytes and no door: the checks' orders differ")
            << over << false << "TK_NameOverMaxSize" << "TK_DoorCannotEmpty";
    QTest::newRow("no door") << QStringLiteral("Fine") << false << "TK_DoorCannotEmpty" << "TK_DoorCannotEmpty";
}

void tst_AccessControlPermissions::editorRefusesWhatTheServerWould()
{
    QFETCH(QString, name);
    QFETCH(bool, door);
    QFETCH(QString, saveKey);
    QFETCH(QString, uploadKey);
    AccessControlGroupPermissionManagementDialog editor;
    QSignalSpy loaded(&editor, &AccessControlGroupPermissionManagementDialog::loaded);
    // An id of -1 opens the editor for a new group. The wait matters, because the door tree is
    // read below and has to be filled by then.
    editor.openGroup(-1);
    QTRY_COMPARE(loaded.count(), 1);
    editor.findChild<QLineEdit *>(QStringLiteral("lineEditAccessControlGroupNameValue"))->setText(name);
    if (door) {
        auto *tree = editor.findChild<ZNTreeView *>(QStringLiteral("treeViewDoor"));
        QVector<NODE> all;
        tree->getAllItemData(all);
        for (const NODE &n : qAsConst(all)) {
            // Nodes that aren't doors give an empty UID, so the first one with a UID is the first
            // door in the tree.
            if (!permissionrows::doorUidOfNode(n).empty()) {
                tree->setChecked({n});
                break;
            }
        }
        QCOMPARE(int(editor.collectGroupInfo().get_doorUidList().size()), 1);
    }
    QSignalSpy uploads(&editor, &AccessControlGroupPermissionManagementDialog::sig_uploadPermission);
    QSignalSpy saves(&editor, &AccessControlGroupPermissionManagementDialog::sig_savePermission);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    auto shown = editor.findChildren<ZNMessageBoxFlowDownWidget *>();
    // The message is there as soon as the click returns, as the check is made in the editor with
    // no server involved.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front()->text(), tr_(qPrintable(saveKey)));
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButtonUploadPermissions")), Qt::LeftButton);
    shown = editor.findChildren<ZNMessageBoxFlowDownWidget *>();
    // The first message is still a child of the editor when the second appears. Children are
    // listed in the order they were added, so back() is the newer one.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.back()->text(), tr_(qPrintable(uploadKey)));
    // Nothing may be under way to the server, no signal may reach the page, and the editor has to
    // stay open so the operator can correct the entry.
    QCOMPARE(ClientRequest::pendingCount(&editor), 0);
    QCOMPARE(uploads.count(), 0);
    QCOMPARE(saves.count(), 0);
    QVERIFY(editor.isVisible());
}

void tst_AccessControlPermissions::newGroupUploadsAndJoinsBothQueries()
{
    AccessControlPermissionsWidget page;
    QSignalSpy listed(&page, &AccessControlPermissionsWidget::pageLoaded);
    page.show();
    QTRY_COMPARE(listed.count(), 1);
    // Counted here instead of assuming four, since exportsReadBack() leaves its group in the
    // simulator.
    const int before = page.table()->model()->rowCount();
    AccessControlGroupPermissionManagementDialog *editor = page.groupEditor();
    QSignalSpy loaded(editor, &AccessControlGroupPermissionManagementDialog::loaded);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 1);
    // The periods came from the server although the period tab never showed.
    auto *periods = editor->findChild<QComboBox *>(QStringLiteral("comboBoxOpenDoorTimeQuantumValue"));
    QVERIFY(periods->count() >= 3);
    // The first period is preselected; its id is compared further down with the one the editor
    // collects.
    QCOMPARE(periods->currentIndex(), 0);
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditAccessControlGroupNameValue"))->setText(QStringLiteral("Night crew"));
    // Two free doors, and two persons of one library.
    const std::vector<std::string> free = freeDoors(2);
    QCOMPARE(int(free.size()), 2);
    auto *doorTree = editor->findChild<ZNTreeView *>(QStringLiteral("treeViewDoor"));
    QVector<NODE> all;
    doorTree->getAllItemData(all);
    QVector<NODE> ticked;
    // The doors are picked by UID from the editor's own tree, so the test also fails if a free
    // door isn't offered there.
    for (const NODE &n : qAsConst(all)) {
        const std::string uid = permissionrows::doorUidOfNode(n);
        if (uid == free[0] || uid == free[1])
            ticked << n;
    }
    QCOMPARE(ticked.size(), 2);
    doorTree->setChecked(ticked);
    auto *personTree = editor->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeView"));
    QVERIFY(personTree);
    QVector<NODE> persons;
    personTree->getAllItemData(persons);
    QVector<NODE> chosen;
    // The loop copies each node, so its check mark can be set without touching the list. A UID
    // with exactly one "#" is a person below a library; in "2#57" the part after the "#" is the
    // person's id.
    for (NODE n : qAsConst(persons))
        if (n.uid.count(QLatin1Char('#')) == 1 && chosen.size() < 2) {
            n.checked = true;
            chosen << n;
        }
    QCOMPARE(chosen.size(), 2);
    personTree->updateNode(chosen);
    const ST_MSGACGroupInfo info = editor->collectGroupInfo();
    // One entry in the map confirms that both persons came from the same library, as the first two
    // person nodes do here.
    QCOMPARE(int(info.get_personGroupMap().size()), 1);
    QCOMPARE(int(info.get_personGroupMap().begin()->second.size()), 2);
    QCOMPARE(info.get_openDoorTimeId(), periods->itemData(0).toInt());
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonUploadPermissions")), Qt::LeftButton);
    UploadProgressDialog *dialog = page.uploadDialog();
    QTRY_VERIFY(dialog->isVisible() && dialog->taskId() > 0);
    // Uploading a new group saves it and closes the editor, leaving the progress dialog in its
    // place.
    QVERIFY(!editor->isVisible());
    auto *rows = dialog->findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QCOMPARE(rows->model()->rowCount(), 2);
    QCOMPARE(cell(rows, 0, 3), QStringLiteral("Night crew"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isEnded(), 30000);
    // Here each door has to end as written; an offline device is not accepted, unlike in the
    // upload of the demo groups.
    for (int r = 0; r < 2; ++r)
        QCOMPARE(cell(rows, r, rows->model()->columnCount() - 1), uploadtask::stateText(accessupload::PermissionsWritten));
    // Closing the dialog lists the new group; both queries name it.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    // The list is reloaded on closing the dialog and the reply takes a moment, so the row count is
    // waited for.
    QTRY_COMPARE(page.table()->model()->rowCount(), before + 1);
    TelvarGetAccessControlArchiveRequestMessage byDoor;
    byDoor.setChannelUID(free[0]);
    byDoor.setPageNum(1);
    byDoor.setPageSize(10);
    byDoor.setCmd("get_access_control_archive");
    TelvarGetAccessControlArchiveResponseMessage passing;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, byDoor, passing), 0);
    // The door was free before, so the persons who may pass it are just the two chosen for this
    // group.
    QCOMPARE(passing.get_total_count(), 2);
    TelvarGetAccessControlDoorRequestMessage byPerson;
    // section() from field 1 returns what follows the "#", the person's id without the library in
    // front.
    byPerson.setArchiveId(chosen.front().uid.section(QLatin1Char('#'), 1).toInt());
    byPerson.setPageNum(1);
    byPerson.setPageSize(50);
    byPerson.setCmd("get_access_control_door");
    TelvarGetAccessControlDoorResponseMessage doors;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, byPerson, doors), 0);
    // The person may pass doors through other groups as well, so only the rows naming this group
    // are counted. Each of its two doors must appear once, which makes 2.
    int named = 0;
    for (const ST_MSGACDoorPermission &d : doors.get_doorList()) {
        named += d.get_groupName() == "Night crew";
        if (d.get_groupName() == "Night crew")
            QCOMPARE(d.get_uploadState(), 0);
    }
    QCOMPARE(named, 2);
}

void tst_AccessControlPermissions::periodTextsReadApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Chinese") << QStringLiteral("zh_CN");
}

// Two labels that sit side by side must not read the same, and a translation can bring that about
// in one language alone. The texts are therefore compared under each language.
void tst_AccessControlPermissions::periodTextsReadApart()
{
    QFETCH(QString, language);
    // A failed check returns from the function at once, so the language is set back in a
    // destructor, which runs on that path too. The guard stands before the switch to cover
    // everything after it.
    struct Restore
    {
        ~Restore() { AppLanguageTr::setLanguage(QStringLiteral("en")); }
    } restore;
    // The widgets are created after this line, so they are built with the texts of the language
    // under test.
    AppLanguageTr::setLanguage(language);
    const auto label = [](QWidget *w, const char *name) {
        auto *l = w->findChild<QLabel *>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("no label %1").arg(QLatin1String(name));
    };
    // The period a door's group names and how often it may be opened.
    QueryPermissionsByPerson query;
    // The headings are read from the model of a page that is never shown, so no search has to be
    // awaited.
    const QAbstractItemModel *doors = query.lower()->table()->model();
    const QString period = doors->headerData(4, Qt::Horizontal).toString();
    const QString openings = doors->headerData(5, Qt::Horizontal).toString();
    // Ties columns 4 and 5 to their keys first; without this, two different headings could pass
    // the comparison below although they stood over the wrong columns.
    QCOMPARE(period, tr_("TK_OpenDoorTime"));
    QCOMPARE(openings, tr_("TK_OpenDoorTimes"));
    QVERIFY2(period != openings, qPrintable(period));
    // The editor's period chooser and its count of openings.
    AccessControlGroupPermissionManagementDialog editor;
    QVERIFY2(label(&editor, "labelOpenDoorTimeQuantum") != label(&editor, "labelOpenDoorTimes"),
             qPrintable(label(&editor, "labelOpenDoorTimes")));
    // The period tab's list of periods and the week of the one shown.
    OpenDoorTimeQuantum periods;
    QVERIFY2(label(&periods, "labelTimeQuantum") != label(&periods, "labelOpenDoorTime"),
             qPrintable(label(&periods, "labelOpenDoorTime")));
}

// Provides main() with an application object and runs the test class. The moc file has to be
// included at the end, because a Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_AccessControlPermissions)
#include "tst_accesscontrolpermissions.moc"
