// Page 50 against the demo: areas, their cameras and tabs load; a strategy
// applies and reads back; a failed load leaves defaults and Apply off; the
// schedule dialog's cancel restores the accepted week; the add dialog offers
// only cameras that can be added.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/scheduletimedialog.h"
#include "dm/peoplecountrecords.h"
#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "peoplecount/areaadddevdialog.h"
#include "peoplecount/peoplestatisticsareaconfig.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/messagedialog.h"
#include "tests/support/textfit.h"
#include "clientlib/look/appstylehelper.h"
#include "peoplecount/io/ioinputlinkagelistitem.h"
#include "tests/support/testenvironment.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include "common/zncomboboxwithchecktree.h"

#include <QtWidgets/QWidgetAction>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

// Drives the area configuration page through its own widgets and checks what it shows and what
// reaches a simulated server loaded with the demo data. One signed-in simulation serves the whole
// run, while init() builds a new page for each test and cleanup() deletes it, so whatever a test
// stores stays for the tests after it unless it undoes that itself. Tests change areas through
// select(), which returns once the load has ended, and some look straight into the simulation's
// tables to compare the stored state with the page. Tests that insert extra channel rows take them
// out again through a scope guard.
class tst_PeopleStatisticsAreaConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loadsTheDemoAreas();
    void strategyAppliesAndReadsBack();
    void failedLoadShowsDefaultsAndKeepsApplyOff();
    void scheduleCancelRestoresTheAcceptedWeek();
    void addDialogOffers_data();
    void addDialogOffers();
    void addDialogLeavesOutChannelsOfLaterPages();
    void advancedApplyKeepsTheDoorsOfOtherPages();
    void clearsSayWhatTheyCleared();
    void ioRowButtonsShowTheirPictures();

private:
    // Makes the named area current and waits for its load. False means that no area has that name
    // or that the load did not end in time, so every call is wrapped in QVERIFY.
    bool select(const QString &name);

    // Lives from initTestCase() to cleanupTestCase(). Its tables are not reset between tests.
    std::unique_ptr<SimFixture> m_fixture;
    // Has no parent widget, so cleanup() must delete it. Valid only between init() and cleanup().
    PeopleStatisticsAreaConfig *m_page = nullptr;
};

void tst_PeopleStatisticsAreaConfig::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failure here or at the sign-in ends the run: Qt Test runs no test function once
    // initTestCase() has failed.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_PeopleStatisticsAreaConfig::cleanupTestCase()
{
    // By now cleanup() has deleted the last page, so no page outlives the simulation it talks to.
    m_fixture.reset();
}

void tst_PeopleStatisticsAreaConfig::init()
{
    m_page = new PeopleStatisticsAreaConfig;
    // A fixed size gives every test the same layout, which the mouse clicks at computed positions
    // depend on.
    m_page->resize(1268, 906);
    m_page->show();
    // The list fills from a server answer, so the count is polled. The demo holds three areas, and
    // select() can find nothing before they are there.
    QTRY_VERIFY(m_page->findChild<QListWidget *>("listWidgetArea")->count() == 3);
    // The list being full does not mean that the first area has loaded. Waiting for the open
    // requests lets loadsTheDemoAreas() read the page without a select() of its own.
    QTRY_COMPARE(m_page->pendingRequests(), 0);
}

void tst_PeopleStatisticsAreaConfig::cleanup()
{
    // Qt Test calls this after a failed test too. A fault not yet used up would otherwise hit the
    // next page's load.
    m_fixture->sim().clearFaults();
    delete m_page;
    m_page = nullptr;
}

bool tst_PeopleStatisticsAreaConfig::select(const QString &name)
{
    auto *list = m_page->findChild<QListWidget *>("listWidgetArea");
    // An exact match, so that a longer name containing the wanted one is not taken for it.
    const auto items = list->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    // The spy must be connected before the row changes, or it could miss the end of the load.
    QSignalSpy loaded(m_page, &PeopleStatisticsAreaConfig::areaLoaded);
    // A list widget reports no change when the item is already current. To load an area again,
    // callers therefore go to another one and come back.
    list->setCurrentItem(items.front());
    // Two waits of up to 20 seconds each: first for the signal, then for requests still open after
    // it, so that no late answer overwrites what the test does next.
    return loaded.wait(20000) && KelvaneTest::waitUntil([&] { return m_page->pendingRequests() == 0; }, 20000);
}

void tst_PeopleStatisticsAreaConfig::loadsTheDemoAreas()
{
    // No select() was called: the page makes the first area current by itself.
    QCOMPARE(m_page->currentAreaName(), QString("Campus"));
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditName")->text(), QString("Campus"));
    QCOMPARE(m_page->findChild<ZNTableView *>("widgetDevTable")->getRowCount(), 2);
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditMaxPeopleNum")->text(), QString("400"));
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditAlarmCondition")->text(), QString("80"));
    QVERIFY(m_page->findChild<QPushButton *>("pushButtonTrafficControlApply")->isEnabled());
    QVERIFY(m_page->findChild<QPushButton *>("pushButtonClearTimeApply")->isEnabled());
    // The object name has to be spelled as the form has it, since findChild() gives null for any
    // other spelling.
    QVERIFY(m_page->findChild<QCheckBox *>("checkBoxAtuoClear")->isChecked());
    // The texts read as sentences, and the input linkage names its device whole.
    QCOMPARE(m_page->findChild<QCheckBox *>("checkBoxAlarmOption")->text(),
             QStringLiteral("Alarm, when the most persons are reached"));
    auto *device = m_page->findChild<ZNComBoboxWithCheckTree *>("toolButtonDevTree");
    QVERIFY(device);
    // Polled, because the device's name may be filled in after the area's own values.
    QTRY_COMPARE(device->getShowText(), QStringLiteral("Gate Entrance"));
}

void tst_PeopleStatisticsAreaConfig::strategyAppliesAndReadsBack()
{
    // Leaves Campus, whose maximum is 400, so the 40 typed below cannot be mistaken for a value
    // already on show.
    QVERIFY(select("Office"));
    m_page->findChild<QLineEdit *>("lineEditMaxPeopleNum")->setText("40");
    m_page->findChild<QLineEdit *>("lineEditAlarmCondition")->setText("53");
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonTrafficControlApply"), Qt::LeftButton);
    // The table is read next, so the apply must have been answered first.
    QTRY_COMPARE(m_page->pendingRequests(), 0);
    // The start value differs from both outcomes: 40 when stored, -1 when the area has no strategy
    // record.
    int stored = 0;
    const int office = m_page->currentAreaId();
    // The callback writes to a local variable by reference and the result is compared right after,
    // so it has to run before runTables() returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        // Strategies are found by the area's id, not by its name.
        const auto *s = store.table<SimFlowStrategy>(simcollection::kFlowStrategy).find(office);
        stored = s ? s->get_info().get_strategy().get_max_stay() : -1;
    });
    QCOMPARE(stored, 40);
    // Going by way of Campus makes the page fetch Office again. Without it the two fields would
    // show just the typed text and prove nothing about the read-back.
    QVERIFY(select("Campus"));
    QVERIFY(select("Office"));
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditMaxPeopleNum")->text(), QString("40"));
    // The alarm value is checked through the page alone; the look into the table above covers the
    // maximum.
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditAlarmCondition")->text(), QString("53"));
}

void tst_PeopleStatisticsAreaConfig::failedLoadShowsDefaultsAndKeepsApplyOff()
{
    // Makes sure that a value of Campus is on show first. If the field were empty already, finding
    // it empty after the failed load would say nothing.
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditMaxPeopleNum")->text(), QString("400"));
    // Fails two of the area's requests, the strategy and the advanced parameters, and leaves the
    // camera request alone.
    for (const char *op : {"TelvarGetPeopleFlowControlStrategyRequestMessage", "TelvarGetRegionAdvancedParamRequestMessage"}) {
        SimFault fault;
        fault.op = op;
        fault.kind = SimFault::ErrorCode;
        fault.value = TelvarError::Failed;
        // One failure for each request, so a later load of the same kind is answered normally.
        fault.count = 1;
        // The faults must be in place before the area is selected, since the selection sends the
        // requests.
        m_fixture->sim().injectFault(fault);
    }
    // select() still returns true: the page reports the area as loaded even when parts of the load
    // have failed.
    QVERIFY(select("Gate plaza"));
    // Nothing of the campus shows, and nothing can be sent for the plaza.
    QCOMPARE(m_page->findChild<QLineEdit *>("lineEditMaxPeopleNum")->text(), QString());
    QVERIFY(!m_page->findChild<QCheckBox *>("checkBoxAlarmOption")->isChecked());
    // Each of the two buttons sends one of the failed parts: this one the strategy, the next one
    // the advanced parameters.
    QVERIFY(!m_page->findChild<QPushButton *>("pushButtonTrafficControlApply")->isEnabled());
    QVERIFY(!m_page->findChild<QPushButton *>("pushButtonClearTimeApply")->isEnabled());
    // The cameras loaded all the same.
    QCOMPARE(m_page->findChild<ZNTableView *>("widgetDevTable")->getRowCount(), 2);
}

void tst_PeopleStatisticsAreaConfig::scheduleCancelRestoresTheAcceptedWeek()
{
    // Found before the button is clicked, so the dialog already belongs to the page and keeps its
    // state between openings.
    auto *dialog = m_page->findChild<ScheduleTimeDialog *>("scheduleTimeDialog");
    QVERIFY(dialog);
    // A copy, so it keeps the accepted week while the dialog's own is changed below.
    const ScheduleTimeParam accepted = dialog->getScheduleTimeParam();
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonDefenceTime"), Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    ScheduleTimeParam edited;
    // A single period from 28800 to 32400, which is eight to nine o'clock in seconds.
    edited.setScheduleTimeList({ScheduleTime(1, 8 * 3600, 9 * 3600)});
    dialog->setScheduleTimeParam(edited);
    // Proves that the edit took hold. If the edited week equalled the accepted one, the check
    // after Cancel would pass without any restoring.
    QVERIFY(!(dialog->getScheduleTimeParam() == accepted));
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButtonCancel"), Qt::LeftButton);
    QTRY_VERIFY(dialog->getScheduleTimeParam() == accepted);
}

void tst_PeopleStatisticsAreaConfig::addDialogOffers_data()
{
    // Each row names a device and says whether the dialog should list it. All rows run with Campus
    // current, the area init() leaves on show.
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("offered");
    QTest::newRow("a counting camera in no area") << "Library Lobby" << true;
    // Gate Entrance is one of the two cameras Campus has in the demo.
    QTest::newRow("already in the area") << "Gate Entrance" << false;
    QTest::newRow("offline") << "Aisle 3" << false;
    QTest::newRow("cannot count") << "Yard South" << false;
    QTest::newRow("a face panel (the server decides on other areas)") << "Office Turnstile B" << true;
}

void tst_PeopleStatisticsAreaConfig::addDialogOffers()
{
    QFETCH(QString, device);
    QFETCH(bool, offered);
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonAdd"), Qt::LeftButton);
    // The pointer is taken once, so the dialog must exist when the click returns. Just its
    // visibility is polled.
    auto *dialog = m_page->findChild<AreaAddDevDialog *>("areaAddDevDialog");
    QTRY_VERIFY(dialog && dialog->isVisible());
    QVector<NODE> nodes;
    dialog->findChild<ZNTreeView *>("treeView")->getAllItemData(nodes);
    // Compares names alone, so a group node with the device's name would count as found too.
    const bool found = std::any_of(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.name == device; });
    QCOMPARE(found, offered);
    dialog->close();
}

// An area of more channels than the table's page: a channel of its second
// page is not offered again.
void tst_PeopleStatisticsAreaConfig::addDialogLeavesOutChannelsOfLaterPages()
{
    // The new page has Campus current, so the rows go into that area.
    const int area = m_page->currentAreaId();
    // Keeps the ids of the new rows, so that exactly these can be removed again.
    std::vector<int> inserted;
    m_fixture->sim().runTables([&](SimTables &store) {
        // Gives the first channel of the device with this name, or null when the device or its
        // channel is not there.
        const auto channelOf = [&](const char *name) -> const TelvarChannel * {
            const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                    [&](const TelvarDevice &x) { return x.get_device_name() == name; });
            return d ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                               [&](const TelvarChannel &c) { return c.get_device_id() == d->get_id(); })
                     : nullptr;
        };
        // Yard South cannot count and is never offered, so using it as filler does not affect what
        // the dialog lists.
        const TelvarChannel *filler = channelOf("Yard South");
        const TelvarChannel *lobby = channelOf("Library Lobby");
        // Leaves the list of ids empty. The count after the callback then fails the test; a
        // QVERIFY in here would return from the lambda and not from the test.
        if (!filler || !lobby)
            return;
        auto &rows = store.table<SimRegionChannel>(simcollection::kRegionChannel);
        // Links a channel to the area by device id and channel uid, and notes the row's id for the
        // removal.
        const auto add = [&](const TelvarChannel &c) {
            SimRegionChannel row;
            row.region_id = area;
            row.device_id = c.get_device_id();
            row.chn_uid = c.get_channel_uid();
            inserted.push_back(rows.insert(row));
        };
        // The same channel fifty times over is enough, since the table's page counts rows. These
        // alone fill a page of 50.
        for (int i = 0; i < 50; ++i)
            add(*filler);
        add(*lobby); // the first of the second page
    });
    // Fifty fillers and the lobby. A smaller number means that a device was not found.
    QCOMPARE(int(inserted.size()), 51);
    // Runs on every way out from here on, including the early return of a failed check, so the
    // shared tables do not carry the extra rows into later tests.
    auto cleanup = qScopeGuard([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rows = store.table<SimRegionChannel>(simcollection::kRegionChannel);
            for (const int id : inserted)
                rows.remove(id);
        });
    });
    // The rows went in behind the page's back, so Campus must be left and selected again for the
    // page to see them.
    QVERIFY(select("Office"));
    QVERIFY(select("Campus"));
    // The area now has 2 + 51 = 53 rows. Fifty on show means that the rest lies on the second
    // page.
    QCOMPARE(m_page->findChild<ZNTableView *>("widgetDevTable")->getRowCount(), 50);

    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonAdd"), Qt::LeftButton);
    auto *dialog = m_page->findChild<AreaAddDevDialog *>("areaAddDevDialog");
    QTRY_VERIFY(dialog && dialog->isVisible());
    QVector<NODE> nodes;
    dialog->findChild<ZNTreeView *>("treeView")->getAllItemData(nodes);
    const auto offered = [&](const char *name) {
        return std::any_of(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.name == QLatin1String(name); });
    };
    // addDialogOffers() finds this device offered while it is in no area, so its absence here
    // comes from the inserted row.
    QVERIFY(!offered("Library Lobby"));
    // Also shows that the tree is filled. In an empty one the check above would pass by itself.
    QVERIFY(offered("Office Turnstile B")); // a candidate in no area still is
    dialog->close();
}

// The doors an IO input releases are the area's, whatever page of the
// channel table is on show: applying the advanced parameters from the
// second page keeps a door of the first.
void tst_PeopleStatisticsAreaConfig::advancedApplyKeepsTheDoorsOfOtherPages()
{
    QVERIFY(select("Office"));
    const int area = m_page->currentAreaId();
    // Reads the doors from the simulation's table, not from the page, so it shows what an apply
    // has really stored. An area without a record gives an empty list.
    const auto storedDoors = [&] {
        std::vector<std::string> doors;
        m_fixture->sim().runTables([&](SimTables &store) {
            const SimRegionAdvanced *a = store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).find(area);
            if (!a)
                return;
            // The map leads from a device uid to its ports and from a port to its events. Doors
            // are gathered across all of them.
            for (const auto &[uid, ports] : a->get_param().get_io_input_linkage_map())
                for (const auto &[port, events] : ports)
                    for (const ST_MSGIoInputLinkageEvent &e : events)
                        if (e.get_eventType() == 4)
                            doors.insert(doors.end(), e.get_channelUidList().begin(), e.get_channelUidList().end());
        });
        return doors;
    };
    const std::vector<std::string> before = storedDoors();
    // The test needs a door to lose; with none stored, the comparison at the end would hold
    // whatever the apply did.
    QCOMPARE(int(before.size()), 1); // the demo's turnstile
    // Fifty channels more: the turnstile stays on page 1, page 2 holds two.
    std::vector<int> inserted;
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &x) { return x.get_device_name() == "Yard South"; });
        const TelvarChannel *filler = d ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                                                  [&](const TelvarChannel &c) { return c.get_device_id() == d->get_id(); })
                                        : nullptr;
        // As in the test before, a missing filler shows up as a wrong count after the callback.
        if (!filler)
            return;
        auto &rows = store.table<SimRegionChannel>(simcollection::kRegionChannel);
        for (int i = 0; i < 50; ++i) {
            SimRegionChannel row;
            row.region_id = area;
            row.device_id = filler->get_device_id();
            row.chn_uid = filler->get_channel_uid();
            inserted.push_back(rows.insert(row));
        }
    });
    QCOMPARE(int(inserted.size()), 50);
    // Takes the fifty rows out again however the test ends, since later tests use Office too.
    auto cleanup = qScopeGuard([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &rows = store.table<SimRegionChannel>(simcollection::kRegionChannel);
            for (const int id : inserted)
                rows.remove(id);
        });
    });
    // Loads Office anew, so that its table includes the added rows.
    QVERIFY(select("Campus"));
    QVERIFY(select("Office"));
    auto *table = m_page->findChild<ZNTableView *>("widgetDevTable");
    QCOMPARE(table->getRowCount(), 50);
    QTest::mouseClick(m_page->findChild<ZNPageToolView *>("widgetPageTool")->findChild<QPushButton *>("pushButtonNext"),
                      Qt::LeftButton);
    // Office has 2 + 50 = 52 rows, so two remain for the second page. Seeing them proves that the
    // page has turned before the apply.
    QTRY_COMPARE(table->getRowCount(), 2);
    QTRY_COMPARE(m_page->pendingRequests(), 0);

    auto *tabs = m_page->findChild<QTabWidget *>("tabWidget");
    // Clicks the middle of the third tab, because the button below must be on show to be clicked.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(2).center());
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonClearTimeApply"), Qt::LeftButton);
    // Fetched by its key, so the comparison holds in whatever language is set.
    const QString applied = AppLanguageTr::translate("TK_ApplySuccessAndParamTakeEffect");
    // Looks through all widgets of the application, since the message box need not be a child of
    // the page.
    const auto shown = [&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *box = qobject_cast<ZNMessageBoxFlowDownWidget *>(w))
                if (box->text() == applied)
                    return true;
        return false;
    };
    // Waits for the message before the requests: their number is also 0 before anything is sent,
    // while the message shows that the apply was answered.
    QTRY_VERIFY(shown());
    QTRY_COMPARE(m_page->pendingRequests(), 0);
    // Compares the uids and their order, so a lost, added or moved door fails alike.
    QCOMPARE(storedDoors(), before);
}

// Builds the QApplication that widgets need and runs the slots in the order of their declaration.
QTEST_MAIN(tst_PeopleStatisticsAreaConfig)
#include "tst_peoplestatisticsareaconfig.moc"

// A clear answers once, as a success naming what it cleared: not a warning
// "Processed" over an "Applied" that spoke of parameters.
void tst_PeopleStatisticsAreaConfig::clearsSayWhatTheyCleared()
{
    QVERIFY(select("Office"));
    auto *tabs = m_page->findChild<QTabWidget *>("tabWidget");
    // Looks the tab up by its page widget, so the test does not depend on the order of the tabs.
    const int advanced = tabs->indexOf(m_page->findChild<QWidget *>("tab_AdvancedParam"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(advanced).center());
    QCOMPARE(tabs->currentIndex(), advanced);
    // Gives each message under the page as its kind and text, such as "1:The count starts again".
    // Comparing the whole list checks the number of messages as well.
    const auto shown = [this] {
        QStringList texts;
        for (const auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>())
            texts << QStringLiteral("%1:%2").arg(box->property("kind").toInt()).arg(box->text());
        return texts;
    };
    // Deletes at once rather than later, so the next call of shown() no longer finds the old
    // messages.
    const auto dropShown = [this] { qDeleteAll(m_page->findChildren<ZNMessageBoxFlowDownWidget *>()); };
    // Messages left from loading the area would otherwise count as answers to the clear.
    dropShown();

    auto *manual = m_page->findChild<QPushButton *>("pushButtonManualClear");
    // Hidden as long as another tab is current, so this also confirms the tab change.
    QVERIFY(manual->isVisible());
    QTest::mouseClick(manual, Qt::LeftButton);
    // The list must hold exactly this one entry, so a second message or another kind fails.
    QTRY_COMPARE(shown(), QStringList{QStringLiteral("1:The count starts again")});
    dropShown();

    // Unlike the manual clear, this one asks first. The click returns with the question open, so
    // the test can go on and answer it.
    QTest::mouseClick(m_page->findChild<QPushButton *>("pushButtonClearServerData"), Qt::LeftButton);
    ZNMessageDialog *question = nullptr;
    // The page may hold other dialogs that are hidden, so the visible one is taken.
    for (ZNMessageDialog *dialog : m_page->findChildren<ZNMessageDialog *>())
        if (dialog->isVisible())
            question = dialog;
    QVERIFY(KelvaneTest::confirmDialog(question));
    QTRY_COMPARE(shown(), QStringList{QStringLiteral("1:The area's stored figures are deleted")});
}

namespace {

// The box of a button's drawn picture: its pixels unlike the corner's.
QRect pictureBox(QWidget *button)
{
    // A format without alpha, so every pixel compares by its colour alone.
    const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The background's grey is read at the left edge, half way down, where the picture must not
    // reach.
    const int ground = qGray(shot.pixel(0, shot.height() / 2));
    QRect box;
    // A pixel counts when its grey differs by more than 40, which passes over faint shading. With
    // a ground of 30, a pixel of 60 is ignored and one of 200 counts. Counted pixels at (5, 5) and
    // (16, 14) give a box of 12 x 10.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qAbs(qGray(shot.pixel(x, y)) - ground) > 40)
                box |= QRect(x, y, 1, 1);
    // When no pixel stands out the box is 0 x 0, which fails the callers' size checks.
    return box;
}

} // namespace

// The IO input rows' add and delete buttons show their pictures at their
// size, not a dot squeezed by the buttons' usual padding.
void tst_PeopleStatisticsAreaConfig::ioRowButtonsShowTheirPictures()
{
    // The program's look, as the shell sets it at start.
    AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    // The style and the language hold for the whole application and are not set back; this is the
    // last test to run.
    KelvaneTest::useLanguage(QLocale::English);
    QVERIFY(select("Office"));
    auto *tabs = m_page->findChild<QTabWidget *>("tabWidget");
    const int advanced = tabs->indexOf(m_page->findChild<QWidget *>("tab_AdvancedParam"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(advanced).center());
    auto *list = m_page->findChild<QWidget *>("widgetIOInput");
    QVERIFY(list);
    auto *first = list->findChild<IOInputLinkageListItem *>("widgetItem");
    // The row must be on screen, with its tab current, before its button is clicked and grabbed.
    QVERIFY(first && first->isVisible());
    // The same object name serves both purposes: the first row's button adds a row, an added row's
    // button deletes it.
    auto *add = first->findChild<QPushButton *>("pushButtonAddOrDel");
    // The demo decides how many rows there are, so the check after the click is relative to this
    // number.
    const int rows = list->findChildren<IOInputLinkageListItem *>().size();
    QRect box = pictureBox(add);
    QVERIFY2(box.width() >= 10 && box.height() >= 10, qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    // A row added has its delete button, drawn as large.
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_COMPARE(list->findChildren<IOInputLinkageListItem *>().size(), rows + 1);
    IOInputLinkageListItem *added = nullptr;
    // Rows are told apart by pointer. Of those that are not the first, the last one found is kept.
    for (IOInputLinkageListItem *row : list->findChildren<IOInputLinkageListItem *>())
        if (row != first)
            added = row;
    QVERIFY(added);
    // Waits until the new row is shown, so that its picture is grabbed with the layout done.
    QTRY_VERIFY(added->isVisible());
    box = pictureBox(added->findChild<QPushButton *>("pushButtonAddOrDel"));
    QVERIFY2(box.width() >= 10 && box.height() >= 10, qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
}
