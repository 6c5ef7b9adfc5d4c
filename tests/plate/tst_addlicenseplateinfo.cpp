// The plate record editor against the demo simulator: adding with the
// plate rules, editing, moving to another library (one change, a failure
// leaving the plate where it was), the validity texts, the view mode and
// the operation log.

#include "plate/addlicenseplateinfo.h"

#include "clientlib/widgets/treenode.h"
#include "plate/platelogkinds.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "message/aiimportmessages.h"
#include "message/usermessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Ids of libraries in the demo data. The drop-down test expects them under the names Residents,
// Blocked vehicles and Staff vehicles, so ids and names have to change together.
constexpr int kResidents = 101;
constexpr int kBlocked = 102;
constexpr int kStaff = 103;
// Upper limit in milliseconds for one wait. The waits return as soon as their condition holds, so
// a passing run does not spend this time.
constexpr int kWaitMs = 15000;

} // namespace

// The tests share one simulator and one sign-in, and the plates they add stay in the store. Since
// librariesOf looks plates up by name alone, a new test needs a plate name that no other test or
// data row uses.
class tst_AddLicensePlateInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void plateRules_data();
    void plateRules();
    void addStoresTrimmedPlate();
    void saveAndNewKeepsOpen();
    void editKeepsLibrary();
    void moveIsOneChange();
    void moveFailureKeepsPlate();
    void libraryChosenInTheBoxIsStored_data();
    void libraryChosenInTheBoxIsStored();
    void validityTexts_data();
    void validityTexts();
    void noLibraryRefused();
    void customWindowStartsNow();
    void viewModeIsReadOnly();

private:
    // The tests pass mode -1 to add a plate and 1 to edit one. The result is null when the
    // libraries do not load in time, so check it before use.
    std::unique_ptr<AddLicensePlateInfo> open(int mode, int library);
    std::unique_ptr<AddLicensePlateInfo> openMove(const std::string &plate);
    // True only when an answer arrives and its result equals expectOk. A timeout gives false even
    // when a failure is expected.
    bool save(AddLicensePlateInfo *dialog, bool expectOk);
    // The stored plates of that name: library ids.
    std::vector<int> librariesOf(const std::string &plate);
    int storedPlate(const std::string &plate, int library, const std::string &begin = "1970-01-01 00:00:00");
    template<class W>
    static W *child(QWidget *d, const char *name) { return d->findChild<W *>(QLatin1String(name)); }

    std::unique_ptr<SimFixture> m_fixture;
    // The result of the fixture's sign-in, above zero on success. Direct requests and log counts
    // go through it.
    int m_admin = 0;
};

// Lets a QVariant hold a TelvarArchive, which is the form in which QSignalSpy keeps signal
// arguments.
Q_DECLARE_METATYPE(TelvarArchive)

void tst_AddLicensePlateInfo::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_admin = m_fixture->startSignedIn();
    // A failure here makes QtTest skip the test functions, so they can rely on a valid m_admin.
    QVERIFY2(m_admin > 0, qPrintable(m_fixture->error()));
}

void tst_AddLicensePlateInfo::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_AddLicensePlateInfo::cleanup()
{
    // QtTest calls this after each test function and each data row, even one that failed early, so
    // a fault that was armed but not used up cannot reach the next one.
    m_fixture->sim().clearFaults();
}

std::unique_ptr<AddLicensePlateInfo> tst_AddLicensePlateInfo::open(int mode, int library)
{
    std::unique_ptr<AddLicensePlateInfo> dialog(new AddLicensePlateInfo(nullptr, 0, false));
    QSignalSpy loaded(dialog.get(), &AddLicensePlateInfo::librariesRefilled);
    // The library is set before the dialog is shown, and it is the one a new plate goes to unless
    // the test chooses another.
    dialog->setCurrentLibId(library);
    dialog->showDialog(mode, -1, QStringLiteral("001"));
    // The constructor's refill is replaced by setCurrentLibId's.
    if (!KelvaneTest::waitUntil([&] { return dialog->librariesLoaded(); }, kWaitMs))
        return nullptr;
    return dialog;
}

bool tst_AddLicensePlateInfo::save(AddLicensePlateInfo *dialog, bool expectOk)
{
    // The spy has to exist before the click, or an answer given during the click would go
    // unrecorded.
    QSignalSpy answered(dialog, &AddLicensePlateInfo::saveAnswered);
    QTest::mouseClick(child<QPushButton>(dialog, "savePushButton"), Qt::LeftButton);
    // wait() returns true only for a signal emitted after it starts. A save refused inside the
    // click itself therefore gives false here even with expectOk false; noLibraryRefused covers
    // that case with its own spy.
    return answered.wait(kWaitMs) && answered.first().at(0).toBool() == expectOk;
}

// Reads the simulator's table directly instead of asking through the dialog. The result has one
// entry per matching record, so comparing it with a one-element vector proves both the library and
// that there is no second copy.
std::vector<int> tst_AddLicensePlateInfo::librariesOf(const std::string &plate)
{
    std::vector<int> libraries;
    // The callback fills a local by reference, so this depends on runTables finishing it before
    // returning.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == plate)
                libraries.push_back(p.person.get_archive_group_id());
        });
    });
    return libraries;
}

// Adds a plate by a direct request, without the dialog, so that edit tests start from a known
// record. Returns the new id, or 0 when the request fails, which callers must check.
int tst_AddLicensePlateInfo::storedPlate(const std::string &plate, int library, const std::string &begin)
{
    TelvarAddArchiveRequestMessage req;
    TelvarArchive a;
    a.name = plate;
    a.archive_group_id = library;
    a.valid_time_begin = begin;
    // The 1970 text in both fields stands for a permanent plate, so the end repeats it. Any other
    // begin gets the fixed end in 2030, which must lie after that begin.
    a.valid_time_end = begin == "1970-01-01 00:00:00" ? begin : "2030-01-01 00:00:00";
    req.setArchive(a);
    TelvarAddArchiveResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_admin, req, resp) == 0 ? resp.get_archive_id() : 0;
}

// Lengths are tested on both sides of their limits: 20 characters pass and 21 fail for the plate,
// 50 pass and 51 fail for the remark. The rows use different plates because passing rows leave
// theirs in the store.
void tst_AddLicensePlateInfo::plateRules_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("passes");
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("blanks only") << "   " << "" << false;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('A')) << "" << false;
    QTest::newRow("20 characters") << QString(20, QLatin1Char('C')) << "" << true;
    QTest::newRow("special characters") << "AB#12" << "" << false;
    QTest::newRow("remark of 51") << "AB124" << QString(51, QLatin1Char('r')) << false;
    QTest::newRow("remark of 50") << "AB125" << QString(50, QLatin1Char('r')) << true;
}

void tst_AddLicensePlateInfo::plateRules()
{
    QFETCH(QString, plate);
    QFETCH(QString, remark);
    QFETCH(bool, passes);
    auto dialog = open(-1, kResidents);
    QVERIFY(dialog);
    child<QLineEdit>(dialog.get(), "lineEditLibName")->setText(plate);
    child<QLineEdit>(dialog.get(), "lineEditNote")->setText(remark);
    // Both spies are attached before the click because the refused rows are checked straight after
    // it, without waiting. An input that breaks a plate rule emits no saveAnswered at all, unlike
    // a missing library, which answers false.
    QSignalSpy answered(dialog.get(), &AddLicensePlateInfo::saveAnswered);
    QSignalSpy added(dialog.get(), &AddLicensePlateInfo::signalAddLicensePlateInfo);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "savePushButton"), Qt::LeftButton);
    if (passes) {
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(added.size(), 1);
        // The lookup uses the trimmed text because that is the form in which the plate is stored.
        QCOMPARE(librariesOf(plate.trimmed().toStdString()), std::vector<int>{kResidents});
        return;
    }
    // Refused before any request: the input stays, nothing stored.
    QCOMPARE(answered.size(), 0);
    QCOMPARE(child<QLineEdit>(dialog.get(), "lineEditLibName")->text(), plate);
    // For the empty and blank rows the trimmed name is "", which would look up records that have
    // no name. The second condition keeps such records from failing the test.
    QVERIFY(librariesOf(plate.trimmed().toStdString()).empty() || plate.trimmed().isEmpty());
}

void tst_AddLicensePlateInfo::addStoresTrimmedPlate()
{
    // The log also holds entries from earlier tests, so the test compares against this count
    // instead of a fixed number.
    const int before = KelvaneTest::operationLogCount(m_admin, LogKind::AddPlate);
    auto dialog = open(-1, kResidents);
    QVERIFY(dialog);
    QSignalSpy closed(dialog.get(), &AddLicensePlateInfo::signal_closeDlg);
    child<QLineEdit>(dialog.get(), "lineEditLibName")->setText(QStringLiteral("  AB123 "));
    child<QLineEdit>(dialog.get(), "lineEditNote")->setText(QStringLiteral("Visitor, block D"));
    QVERIFY(save(dialog.get(), true));
    QCOMPARE(librariesOf("AB123"), std::vector<int>{kResidents});
    QCOMPARE(closed.size(), 1);
    // Polls because the log entry may appear only after the save has been answered.
    QTRY_COMPARE(KelvaneTest::operationLogCount(m_admin, LogKind::AddPlate), before + 1);
}

void tst_AddLicensePlateInfo::saveAndNewKeepsOpen()
{
    auto dialog = open(-1, kBlocked);
    QVERIFY(dialog);
    child<QLineEdit>(dialog.get(), "lineEditLibName")->setText(QStringLiteral("SN-1"));
    // Index 1 is the custom validity. Choosing it here makes the later check for index 0 prove
    // that the form was reset.
    child<QComboBox>(dialog.get(), "comboBox")->setCurrentIndex(1);
    QSignalSpy answered(dialog.get(), &AddLicensePlateInfo::saveAnswered);
    // Attached before the click, although it is waited for second. The wait below needs a refill
    // that ends after the answer was seen, as the library list is loaded again for the next plate.
    QSignalSpy refilled(dialog.get(), &AddLicensePlateInfo::librariesRefilled);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "saveNewPushButton"), Qt::LeftButton);
    QVERIFY(answered.wait(kWaitMs));
    QVERIFY(answered.first().at(0).toBool());
    QVERIFY(refilled.wait(kWaitMs));
    QVERIFY(dialog->isVisible());
    QVERIFY(child<QLineEdit>(dialog.get(), "lineEditLibName")->text().isEmpty());
    QCOMPARE(child<QComboBox>(dialog.get(), "comboBox")->currentIndex(), 0);
    // The reset clears the plate and the validity but keeps the library, so several plates can be
    // entered into the same one.
    QCOMPARE(dialog->getCurrentLibId(), kBlocked);
    QCOMPARE(librariesOf("SN-1"), std::vector<int>{kBlocked});
}

void tst_AddLicensePlateInfo::editKeepsLibrary()
{
    const int id = storedPlate("ED-1", kResidents);
    QVERIFY(id > 0);
    const int before = KelvaneTest::operationLogCount(m_admin, LogKind::ModifyPlate);
    auto dialog = open(1, kResidents);
    QVERIFY(dialog);
    TelvarArchive record;
    // The id ties the edit to the stored record. Without it the dialog would have only a name to
    // go by.
    record.id = id;
    record.name = "ED-1";
    record.archive_group_id = kResidents;
    record.valid_time_begin = record.valid_time_end = "1970-01-01 00:00:00";
    dialog->setLicensePlateInfo(record);
    // Waits again after the record is set, because the save must not be clicked while no library
    // is chosen.
    QVERIFY(KelvaneTest::waitUntil([&] { return dialog->librariesLoaded(); }, kWaitMs));
    child<QLineEdit>(dialog.get(), "lineEditNote")->setText(QStringLiteral("changed"));
    QSignalSpy modified(dialog.get(), &AddLicensePlateInfo::signalModifyLicensePlateInfo);
    QVERIFY(save(dialog.get(), true));
    // One modify signal and a single record in the same library show that the edit changed the
    // plate in place instead of adding another.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(librariesOf("ED-1"), std::vector<int>{kResidents});
    QTRY_COMPARE(KelvaneTest::operationLogCount(m_admin, LogKind::ModifyPlate), before + 1);
}

// Chooses the library of that id in the dialog's tree.
static void chooseLibrary(AddLicensePlateInfo *dialog, int library)
{
    auto *tree = dialog->findChild<ZNTreeView *>();
    QVERIFY(tree);
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    // A node carries two keys: id is the library's id, while uid is the one the tree uses to
    // select an item. Matching goes by the first and selecting by the second.
    for (const NODE &n : nodes)
        if (n.id == library)
            QVERIFY(tree->setCurrentItemTo(n.uid));
    QCOMPARE(dialog->getCurrentLibId(), library);
}

// A stored resident's plate in the editor, the blocked vehicles chosen.
std::unique_ptr<AddLicensePlateInfo> tst_AddLicensePlateInfo::openMove(const std::string &plate)
{
    const int id = storedPlate(plate, kResidents);
    auto dialog = id > 0 ? open(1, kResidents) : nullptr;
    if (!dialog)
        return nullptr;
    // The record leaves archive_group_id unset, so the starting library comes from the one given
    // to open().
    TelvarArchive record;
    record.id = id;
    record.name = plate;
    record.valid_time_begin = record.valid_time_end = "1970-01-01 00:00:00";
    dialog->setLicensePlateInfo(record);
    if (!KelvaneTest::waitUntil([&] { return dialog->librariesLoaded(); }, kWaitMs))
        return nullptr;
    chooseLibrary(dialog.get(), kBlocked);
    // A failed QVERIFY inside chooseLibrary returns from that helper only, so the choice is
    // checked again here before the dialog is handed out.
    if (dialog->getCurrentLibId() != kBlocked)
        return nullptr;
    return dialog;
}

void tst_AddLicensePlateInfo::moveIsOneChange()
{
    auto dialog = openMove("MV-1");
    QVERIFY(dialog);
    QSignalSpy modified(dialog.get(), &AddLicensePlateInfo::signalModifyLicensePlateInfo);
    QSignalSpy added(dialog.get(), &AddLicensePlateInfo::signalAddLicensePlateInfo);
    QVERIFY(save(dialog.get(), true));
    // A move has to arrive as one modify signal and no add signal. A move made of an add and a
    // delete could stop halfway and leave the plate in two libraries or in none.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(added.size(), 0);
    QCOMPARE(librariesOf("MV-1"), std::vector<int>{kBlocked});
}

void tst_AddLicensePlateInfo::moveFailureKeepsPlate()
{
    auto dialog = openMove("MV-2");
    QVERIFY(dialog);
    SimFault fault;
    // The fault is matched by the request's class name, taken from the message type itself so that
    // it follows a rename. Only the modify request is hit.
    fault.op = TelvarModifyArchiveRequestMessage::staticFieldTable().className();
    fault.kind = SimFault::ErrorCode;
    fault.value = TelvarError::Failed;
    // Fails a single request, so a second modify request sent by the dialog would succeed and show
    // up in the final library check.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    // Expects an answer that reports failure. The dialog must then stay open with the plate text
    // kept and a message shown, so the operator can try again.
    QVERIFY(save(dialog.get(), false));
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>(dialog.get(), "lineEditLibName")->text(), QStringLiteral("MV-2"));
    QVERIFY(!child<QLabel>(dialog.get(), "displayLabel")->text().isEmpty());
    // Never lost, never in two libraries.
    QCOMPARE(librariesOf("MV-2"), std::vector<int>{kResidents});
}

// Both keyboard rows press Down once from Residents and so expect the next library, Blocked
// vehicles. The click row finds its target by name and can aim further down.
void tst_AddLicensePlateInfo::libraryChosenInTheBoxIsStored_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("name");
    QTest::newRow("a click in the drop-down") << "click" << kStaff << "Staff vehicles";
    QTest::newRow("the arrow keys on the box") << "keys" << kBlocked << "Blocked vehicles";
    QTest::newRow("the arrow keys in the open drop-down") << "popup keys" << kBlocked << "Blocked vehicles";
}

// A resident's plate moved as the operator moves it: the drop-down shows the
// libraries by name, and the library chosen there, by mouse or keyboard, is
// the one stored and the one the log names.
void tst_AddLicensePlateInfo::libraryChosenInTheBoxIsStored()
{
    QFETCH(QString, how);
    QFETCH(int, library);
    QFETCH(QString, name);
    // Static, so it keeps counting across data rows: they store CH-1, CH-2 and CH-3 and do not
    // find each other's plates.
    static int moved = 0;
    const std::string plate = "CH-" + std::to_string(++moved);
    const int id = storedPlate(plate, kResidents);
    QVERIFY(id > 0);
    auto dialog = open(1, kResidents);
    QVERIFY(dialog);
    TelvarArchive record;
    record.id = id;
    record.name = plate;
    record.archive_group_id = kResidents;
    record.valid_time_begin = record.valid_time_end = "1970-01-01 00:00:00";
    dialog->setLicensePlateInfo(record);
    QVERIFY(KelvaneTest::waitUntil([&] { return dialog->librariesLoaded(); }, kWaitMs));
    dialog->show();
    // The popup, focus and simulated input below need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *box = child<QComboBox>(dialog.get(), "comboBoxPlateLib");
    QVERIFY(box->isVisible());
    QCOMPARE(box->currentText(), QStringLiteral("Residents"));

    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    // Every library of the drop-down shows its name in a box of its own.
    QStringList shown;
    // Walks the rows directly under the view's root index and adds one name per row, so a position
    // in shown is also a row number. The click below relies on that.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        QVERIFY(view->visualRect(index).height() > 0);
        shown << index.data().toString();
    }
    // In Qt a null QString equals an empty one, so the last condition rejects a row without a
    // name.
    QVERIFY2(shown.contains(QStringLiteral("Staff vehicles")) && shown.contains(QStringLiteral("Blocked vehicles"))
                     && !shown.contains(QString()),
             qPrintable(shown.join(QLatin1Char('|'))));
    if (how == QLatin1String("click")) {
        const QModelIndex target = view->model()->index(shown.indexOf(name), 0, view->rootIndex());
        const QPoint at = view->visualRect(target).center();
        // Item views receive mouse events on their viewport, and visualRect gives viewport
        // coordinates, so the events go there and not to the view.
        QTest::mouseMove(view->viewport(), at);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (how == QLatin1String("popup keys")) {
        // In the open popup Down only moves the highlight; Return takes the choice and closes the
        // list.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        // With the popup closed, Down changes the box's current entry at once, so no Return is
        // needed. The box needs the focus for the key.
        box->hidePopup();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), name);
    // The visible text and the id are checked separately, since the box could show one library
    // while the dialog would save another.
    QCOMPARE(dialog->getCurrentLibId(), library);

    QVERIFY(save(dialog.get(), true));
    QCOMPARE(librariesOf(plate), std::vector<int>{library});
    // The log names the library stored.
    TelvarQueryLogRequestMessage query;
    query.set_start_time(0);
    // The end lies 60 seconds ahead, so an entry written while the polling below is still running
    // falls inside the range.
    query.set_end_time(QDateTime::currentSecsSinceEpoch() + 60);
    query.set_page_size(100);
    TelvarQueryLogResponseMessage logs;
    QTRY_VERIFY([&] {
        // The expression runs again on each poll. Starting from an empty response keeps entries of
        // an earlier attempt out, and the last response stays available for the check below.
        logs = TelvarQueryLogResponseMessage();
        return DAX_SendReqAndRecvResp(m_admin, query, logs) == 0
                && std::any_of(logs.get_logs().begin(), logs.get_logs().end(), [&](const TelvarOperationLog &l) {
                       return l.get_log_type() == LogKind::ModifyPlate
                               && QString::fromStdString(l.get_content()).endsWith(QString::fromStdString(plate));
                   });
    }());
    // The content must be the library's name, an underscore and the plate. The first row stores
    // CH-1 under Staff vehicles and so expects "Staff vehicles_CH-1".
    for (const TelvarOperationLog &l : logs.get_logs())
        if (l.get_log_type() == LogKind::ModifyPlate
            && QString::fromStdString(l.get_content()).endsWith(QString::fromStdString(plate)))
            QCOMPARE(QString::fromStdString(l.get_content()), name + QLatin1Char('_') + QString::fromStdString(plate));
}

// Index 0 is permanent and 1 is a custom range. Three spellings of "no limit" (the 1970 text, year
// zero and empty) must be stored as the same 1970 text, while a real range keeps its begin.
void tst_AddLicensePlateInfo::validityTexts_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("storedBegin");
    QTest::newRow("permanent") << "1970-01-01 00:00:00" << "1970-01-01 00:00:00" << 0 << "1970-01-01 00:00:00";
    QTest::newRow("zero dates are permanent") << "0000-01-01 00:00:00" << "0000-01-01 00:00:00" << 0
                                              << "1970-01-01 00:00:00";
    QTest::newRow("empty is permanent") << "" << "" << 0 << "1970-01-01 00:00:00";
    QTest::newRow("a range") << "2026-01-01 08:00:00" << "2027-01-01 08:00:00" << 1 << "2026-01-01 08:00:00";
}

void tst_AddLicensePlateInfo::validityTexts()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, index);
    QFETCH(QString, storedBegin);
    auto dialog = open(-1, kResidents);
    QVERIFY(dialog);
    // A recognised plate handed to the dialog to add.
    TelvarArchive record;
    // Builds a different name per row. "permanent" starts with p and gives VT-1; the others add
    // the begin's length to the index: 19 + 0 is VT-19, 0 + 0 is VT-0 and 19 + 1 is VT-20. Without
    // the special case, "permanent" would also be VT-19.
    record.name = QStringLiteral("VT-%1").arg(QTest::currentDataTag()[0] == 'p' ? 1 : int(begin.size()) + index).toStdString();
    record.valid_time_begin = begin.toStdString();
    record.valid_time_end = end.toStdString();
    dialog->setLicensePlateInfo(record);
    QVERIFY(KelvaneTest::waitUntil([&] { return dialog->librariesLoaded(); }, kWaitMs));
    QCOMPARE(child<QComboBox>(dialog.get(), "comboBox")->currentIndex(), index);
    // isVisibleTo asks whether the field would show if the dialog did, so the check does not
    // depend on the dialog being on screen.
    QCOMPARE(child<QLineEdit>(dialog.get(), "lineEditCustomTime")->isVisibleTo(dialog.get()), index == 1);
    QVERIFY(save(dialog.get(), true));
    // Stays empty when no record matches, and the comparison then fails, as no row expects an
    // empty text.
    std::string stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == record.get_name())
                stored = p.person.get_valid_time_begin();
        });
    });
    QCOMPARE(QString::fromStdString(stored), storedBegin);
}

void tst_AddLicensePlateInfo::noLibraryRefused()
{
    // Before the libraries have come, no library is chosen: the save is
    // refused, never sent to library 1.
    SimFault slow;
    slow.op = "TelvarGetArchiveGroupRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 2000;
    slow.count = 1;
    // Armed before the dialog is constructed, because the constructor already starts loading the
    // libraries.
    m_fixture->sim().injectFault(slow);
    AddLicensePlateInfo dialog(nullptr, 0, false);
    dialog.showDialog(-1);
    child<QLineEdit>(&dialog, "lineEditLibName")->setText(QStringLiteral("NL-1"));
    QSignalSpy answered(&dialog, &AddLicensePlateInfo::saveAnswered);
    QTest::mouseClick(child<QPushButton>(&dialog, "savePushButton"), Qt::LeftButton);
    // Checked without waiting: the refusal is emitted during the click, before the delayed
    // libraries can arrive.
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);
    QVERIFY(librariesOf("NL-1").empty());
    QCOMPARE(child<QLineEdit>(&dialog, "lineEditLibName")->text(), QStringLiteral("NL-1"));
}

// "Custom" chosen for a new plate offers a window that starts now, so the
// plate saved with it is valid at once rather than already expired.
void tst_AddLicensePlateInfo::customWindowStartsNow()
{
    auto dialog = open(-1, kResidents);
    QVERIFY(dialog);
    dialog->show();
    // Cut to whole seconds, because the stored times carry no milliseconds.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    child<QLineEdit>(dialog.get(), "lineEditLibName")->setText(QStringLiteral("CW-1"));
    auto *validity = child<QComboBox>(dialog.get(), "comboBox");
    validity->setFocus();
    // A key press makes the box emit activated(), which setCurrentIndex does not, so this follows
    // the path of an operator's choice.
    QTest::keyClick(validity, Qt::Key_Down);
    QCOMPARE(validity->currentIndex(), 1);
    QVERIFY(child<QLineEdit>(dialog.get(), "lineEditCustomTime")->isVisible());
    QVERIFY(save(dialog.get(), true));
    std::string begin, end;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_name() == "CW-1") {
                begin = p.person.get_valid_time_begin();
                end = p.person.get_valid_time_end();
            }
        });
    });
    // Text that does not fit the format gives an invalid QDateTime, which the next check reports
    // with both raw values. The text is read as local time, like the clock values it is compared
    // with.
    const QDateTime from = QDateTime::fromString(QString::fromStdString(begin), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QDateTime to = QDateTime::fromString(QString::fromStdString(end), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(from.isValid() && to.isValid(), (begin + " ~ " + end).c_str());
    const QDateTime now = QDateTime::currentDateTime();
    // The begin may lie up to 60 seconds before the test's start time but not in the future. With
    // a start at 10:00:30, anything from 09:59:30 to now is accepted.
    QVERIFY2(from >= before.addSecs(-60) && from <= now, (begin + " ~ " + end).c_str());
    QVERIFY2(to > now, (begin + " ~ " + end).c_str());
}

void tst_AddLicensePlateInfo::viewModeIsReadOnly()
{
    // The view mode is chosen by the constructor's second argument, 14, where the other tests pass
    // 0. No library is loaded or waited for here.
    AddLicensePlateInfo dialog(nullptr, 14, false);
    TelvarArchive record;
    record.name = "VW-1";
    record.address = "a remark";
    record.valid_time_begin = "2026-01-01 08:00:00";
    record.valid_time_end = "2027-01-01 08:00:00";
    dialog.setLicensePlateInfo(record);
    // The library is handed over as plain text, since the view mode shows it in a line edit in
    // place of the drop-down.
    dialog.setLibName(QStringLiteral("Residents"));
    dialog.show();
    QVERIFY(!child<QPushButton>(&dialog, "savePushButton")->isVisible());
    QVERIFY(!child<QPushButton>(&dialog, "cancelPushButton")->isVisible());
    QVERIFY(!child<QPushButton>(&dialog, "saveNewPushButton")->isVisible());
    QVERIFY(!child<QLineEdit>(&dialog, "lineEditLibName")->isEnabled());
    QVERIFY(child<QLineEdit>(&dialog, "lineEdit")->isVisible());
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), QStringLiteral("Residents"));
    // The validity appears as one text with "~" between begin and end. The record needs a real
    // range here, as a permanent one has no two ends to show.
    QVERIFY(child<QLineEdit>(&dialog, "lineEdit_2")->text().contains(QLatin1Char('~')));
    QVERIFY(child<QLineEdit>(&dialog, "lineEditCustomTime")->isVisible());
    QVERIFY(!child<QComboBox>(&dialog, "comboBoxPlateLib")->isVisible());
}

// Creates the QApplication that the widgets need and runs the tests. The moc include after it is
// required because a class with Q_OBJECT is declared in this .cpp, and it must come after that
// class.
QTEST_MAIN(tst_AddLicensePlateInfo)
#include "tst_addlicenseplateinfo.moc"
