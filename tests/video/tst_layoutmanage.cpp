// The layout management page against the simulator: making, renaming and
// deleting layouts (by id, names may repeat), what is sent when saving, the
// audit entries, a second signed-in client, pushed device deletions, the
// interval list and failures.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/layout/znlayoutmanager.h"
#include "dm/devicerecords.h"
#include "dm/layoutrecords.h"
#include "message/devicemessages.h"
#include "message/layoutmessages.h"
#include "message/orgamessages.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/layout.h"
#include "sim/handlers/user.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/video/layoutstore.h"
#include "video/layoutmanage.h"
#include "video/layoutsubwin.h"
#include "video/layoutwindow.h"
#include "video/kit/znlistwidget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Drives a LayoutManage page with simulated mouse clicks and checks the outcome in the page's
// widgets, in the simulator's tables and in the notices that arrive. init() starts a simulator and
// signs in before each test; a test may store layouts first and then opens the page with
// newPage(), which sets m_page. child(), listTexts() and notes() read through m_page, so the page
// must exist before they are called. storedLayouts() and auditEntries() read the simulator
// directly. Results that arrive as a notice are polled with waitUntil, since a plain comparison
// right after the click could run too early.
class tst_LayoutManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newLayoutIsSavedWithItsPairsInOrder();
    void renameAndDeleteActOnTheIdOfSharedNames();
    void emptyNameSendsNothing();
    void secondClientSeesAddsBothWays();
    void pushedDeviceDeletionStripsItsChannels();
    void modelButtonsRefillTheIntervalList_data();
    void modelButtonsRefillTheIntervalList();
    void failedSaveStaysInTheEditor();
    void addWhileEditingAsksFirst();

private:
    LayoutManage *newPage();
    // Finds a widget by its object name, searching the page recursively. The result is null when
    // the name or the type does not match, and the tests dereference it directly, so they depend
    // on the object names of the page's widgets.
    template<class T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    std::vector<TelvarChannel> someChannels(int count) const;
    std::vector<TelvarLayout> storedLayouts();
    std::vector<TelvarOperationLog> auditEntries();
    QStringList listTexts() const;
    QStringList notes(int kind) const;
    int storeLayout(const QString &name, const std::vector<TelvarChannel> &channels, int window = 1);

    std::unique_ptr<SimFixture> m_fixture;
    LayoutManage *m_page = nullptr;
};

void tst_LayoutManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_LayoutManage::init()
{
    // The tests count stored layouts and audit entries exactly, for example one layout after one
    // save, so each starts with a fixture of its own.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_LayoutManage::cleanup()
{
    // The page goes first, while the simulator and the session it was using still exist. Deleting
    // null is harmless, which covers a test that ended before newPage().
    delete m_page;
    m_page = nullptr;
    m_fixture.reset();
}

LayoutManage *tst_LayoutManage::newPage()
{
    // Stored in m_page before the wait, so cleanup() deletes the page even when this returns null.
    // Callers wrap the call in QVERIFY and stop there on null.
    m_page = new LayoutManage;
    m_page->resize(1198, 610);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page))
        return nullptr;
    return m_page;
}

std::vector<TelvarChannel> tst_LayoutManage::someChannels(int count) const
{
    return someTestChannels(count);
}

std::vector<TelvarLayout> tst_LayoutManage::storedLayouts()
{
    std::vector<TelvarLayout> out;
    // The rows are assigned to out inside the callback, so the caller gets its own vector and does
    // not touch the tables outside runTables().
    m_fixture->sim().runTables([&](SimTables &store) { out = store.table<TelvarLayout>(simcollection::kLayout).all(); });
    return out;
}

std::vector<TelvarOperationLog> tst_LayoutManage::auditEntries()
{
    std::vector<TelvarOperationLog> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        out = store.table<TelvarOperationLog>(simcollection::kOperationLog).select(
                [](const TelvarOperationLog &e) { return e.get_module() == "TK_Layout"; });
    });
    return out;
}

QStringList tst_LayoutManage::listTexts() const
{
    QStringList out;
    auto *list = child<ZnListWidget>("listWidgetLayout");
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text();
    return out;
}

QStringList tst_LayoutManage::notes(int kind) const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        // The kind is a property of the box, and a box without it reads as 0. The failure test
        // asks for kind 3.
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

int tst_LayoutManage::storeLayout(const QString &name, const std::vector<TelvarChannel> &channels, int window)
{
    // Returns the id of the new layout; the tests take a value above 0 as success.
    return storeTestLayout(name, channels, window);
}

void tst_LayoutManage::newLayoutIsSavedWithItsPairsInOrder()
{
    QVERIFY(newPage());
    QVERIFY(child<QWidget>("widget_6")->isVisible());
    QVERIFY(!child<QWidget>("widget_2")->isVisible());
    QTest::mouseClick(child<QPushButton>("pushButtonAddLayout"), Qt::LeftButton);
    QVERIFY(child<QWidget>("widget_2")->isVisible());
    QCOMPARE(child<QLineEdit>("lineEditName")->text(), AppLanguageTr::translate("TK_NewLayout"));
    auto *grid = child<LayoutWindow>("widgetLayout");
    QCOMPARE(grid->currentLayoutModel(), 1);

    const std::vector<TelvarChannel> channels = someChannels(6);
    QCOMPARE(channels.size(), std::size_t(6));
    // Filling starts at the selected window. With window 2 selected, window 1 stays empty and the
    // pairs expected below begin with window 2.
    grid->slotSubWinClicked(2);
    grid->addChannels(channels, false); // windows 2, 3, 4, then 2, 3, 4
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("Front gate"));
    // In the four-window model the index equals the interval code, so index 2 is stored as polling
    // time 2.
    child<QComboBox>("comboBoxTime")->setCurrentIndex(2); // 10 s
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);

    const std::vector<TelvarLayout> stored = storedLayouts();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored.front().get_layout_name(), std::string("Front gate"));
    QCOMPARE(stored.front().get_polling_time(), 2);
    QCOMPARE(stored.front().get_user_id(), ClientSession::getCurUserId());
    QVector<QPair<int, int>> pairs;
    for (const TelvarLayoutChannel &c : stored.front().get_channels())
        pairs.append({c.get_channel_id(), c.get_window_no()});
    // Pairs are grouped by window and then by row, not by the order of placing: channels[3] was
    // placed fourth but comes second, because it is the second row of window 2.
    const QVector<QPair<int, int>> expected{{channels[0].get_id(), 2}, {channels[3].get_id(), 2},
                                            {channels[1].get_id(), 3}, {channels[4].get_id(), 3},
                                            {channels[2].get_id(), 4}, {channels[5].get_id(), 4}};
    QCOMPARE(pairs, expected);

    // The list learns of it through the server's notice, selected.
    QVERIFY(KelvaneTest::waitUntil([&] { return listTexts() == QStringList{"Front gate"}; }));
    // The page's own new layout is selected when its notice arrives; a layout added by another
    // client is not, as secondClientSeesAddsBothWays() checks.
    QVERIFY(child<ZnListWidget>("listWidgetLayout")->item(0)->isSelected());
    QCOMPARE(child<QLabel>("labelName")->text(), QStringLiteral("Front gate"));
    QCOMPARE(child<QLabel>("labelTime")->text(), AppLanguageTr::translate("TK_TenSec"));
    QVERIFY(!child<QPushButton>("pushButtonSave")->isVisible());
    QVERIFY(!grid->cell(2)->isEditable());
    std::vector<TelvarOperationLog> audit;
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] {
        audit = auditEntries();
        return !audit.empty();
    }));
    QCOMPARE(audit.size(), std::size_t(1));
    // A layout added from this page is logged with type 52; the rename and delete test expects 54
    // and 53.
    QCOMPARE(audit.front().get_log_type(), 52);
    QCOMPARE(audit.front().get_content(), std::string("Front gate"));
    // Cancelling the view shows the channels by name, as the server has them.
    QTest::mouseClick(child<QPushButton>("pushButtonEdit"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("pushButtonCancel"), Qt::LeftButton);
    QCOMPARE(grid->cell(2)->rowText(0),
             QStringLiteral("1:%1").arg(QString::fromStdString(channels[0].get_channel_name())));
}

void tst_LayoutManage::renameAndDeleteActOnTheIdOfSharedNames()
{
    const std::vector<TelvarChannel> channels = someChannels(2);
    // Two layouts share one name but hold different channels. A lookup by name could pick the
    // wrong one, so the test follows each by its id.
    const int first = storeLayout(QStringLiteral("Twin"), {channels[0]});
    const int second = storeLayout(QStringLiteral("Twin"), {channels[1]});
    QVERIFY(first > 0 && second > 0);
    QVERIFY(newPage());
    QCOMPARE(listTexts(), QStringList({"Twin", "Twin"}));
    auto *list = child<ZnListWidget>("listWidgetLayout");

    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    QCOMPARE(m_page->currentLayout().getLayoutId(), second);
    QTest::mouseClick(child<QPushButton>("pushButtonEdit"), Qt::LeftButton);
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("Twin B"));
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(listTexts(), QStringList({"Twin", "Twin B"}));
    // LayoutRole holds the ZNLayoutInfo of a row. Row 0 must still carry the first id, which shows
    // that the rename neither hit nor moved its namesake.
    QCOMPARE(list->item(0)->data(ZnListWidget::LayoutRole).value<ZNLayoutInfo>().getLayoutId(), first);

    QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
    QVERIFY(KelvaneTest::confirmDialog(m_page->deleteConfirmation()));
    QCOMPARE(listTexts(), QStringList{"Twin"});
    QCOMPARE(list->item(0)->data(ZnListWidget::LayoutRole).value<ZNLayoutInfo>().getLayoutId(), first);
    QVERIFY(child<QWidget>("widget_6")->isVisible());
    QCOMPARE(child<LayoutWindow>("widgetLayout")->cellCount(), 0);

    const std::vector<TelvarLayout> stored = storedLayouts();
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored.front().get_id(), first);
    QCOMPARE(stored.front().get_layout_name(), std::string("Twin"));
    QStringList audit;
    // Entries go out without waiting for their answers: wait until both are stored.
    QVERIFY(KelvaneTest::waitUntil([&] { return auditEntries().size() >= 2; }));
    for (const TelvarOperationLog &e : auditEntries())
        audit << QStringLiteral("%1 %2").arg(e.get_log_type()).arg(QString::fromStdString(e.get_content()));
    // The rename comes first and both entries carry the new name, so the delete is logged under
    // the name the layout had when it was deleted.
    QCOMPARE(audit, QStringList({"54 Twin B", "53 Twin B"}));
}

void tst_LayoutManage::emptyNameSendsNothing()
{
    const int id = storeLayout(QStringLiteral("Dock"), someChannels(1));
    QVERIFY(newPage());
    auto *list = child<ZnListWidget>("listWidgetLayout");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(child<QPushButton>("pushButtonEdit"), Qt::LeftButton);
    child<QLineEdit>("lineEditName")->clear();
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    // A line edit draws its placeholder only while it is empty, so the message appears exactly
    // where the name is missing.
    QCOMPARE(child<QLineEdit>("lineEditName")->placeholderText(), AppLanguageTr::translate("TK_NameEmpty"));
    QVERIFY(child<QPushButton>("pushButtonSave")->isVisible());
    QVERIFY(child<QPushButton>("pushButtonSave")->isEnabled());
    QCOMPARE(storedLayouts().front().get_layout_name(), std::string("Dock"));
    QCOMPARE(storedLayouts().front().get_id(), id);
}

void tst_LayoutManage::secondClientSeesAddsBothWays()
{
    // A second login handle beside the one the page uses. Notices for both arrive through the same
    // DaxNotifier instance.
    const int other = m_fixture->login();
    QVERIFY(other > 0);
    QVector<QSharedPointer<TelvarNotifyMessage>> seen;
    auto watcher = connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived,
                           [&](int handle, QSharedPointer<TelvarNotifyMessage> m) {
                               // The handle check drops notices sent to the page's session, and
                               // the cast drops other message types. Without them the count of 1
                               // below would not mean one layout notice for this client.
                               if (handle == other && dynamic_cast<TelvarLayoutChangeNotifyMessage *>(m.data()))
                                   seen << m;
                           });
    QVERIFY(newPage());
    QTest::mouseClick(child<QPushButton>("pushButtonAddItem"), Qt::LeftButton);
    child<LayoutWindow>("widgetLayout")->addChannels(someChannels(1), false);
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("Shared"));
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QVERIFY(KelvaneTest::waitUntil([&] { return seen.size() == 1; }));
    auto *notice = static_cast<TelvarLayoutChangeNotifyMessage *>(seen.front().data());
    QCOMPARE(notice->get_operator_type(), TelvarOperatorAdd);
    // Adds from this page carry function id 4. The request sent further down for the other client
    // uses 1.
    QCOMPARE(notice->get_function_id(), 4);
    QCOMPARE(notice->get_layouts().front().get_layout_name(), std::string("Shared"));
    QVERIFY(!notice->get_layouts().front().get_channels().front().get_channel_name().empty());

    // The other client adds one while this page edits: listed, unselected,
    // and the edit goes on.
    QVERIFY(KelvaneTest::waitUntil([&] { return listTexts().size() == 1; }));
    QTest::mouseClick(child<QPushButton>("pushButtonEdit"), Qt::LeftButton);
    TelvarAddLayoutRequestMessage request;
    TelvarLayout layout;
    layout.set_layout_name("From the live view");
    layout.set_layout_model(0);
    TelvarLayoutChannel c;
    c.set_channel_id(someChannels(1).front().get_id());
    c.set_window_no(1);
    layout.set_channels({c});
    request.set_layout(layout);
    request.set_function_id(1);
    TelvarAddLayoutResponseMessage response;
    // Sent on the second handle and answered synchronously; 0 means success. The page learns of
    // the layout by notice and not from this response.
    QCOMPARE(DAX_SendReqAndRecvResp(other, request, response), 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return listTexts().size() == 2; }));
    auto *list = child<ZnListWidget>("listWidgetLayout");
    QCOMPARE(list->item(1)->text(), QStringLiteral("From the live view"));
    QVERIFY(!list->item(1)->isSelected());
    QVERIFY(child<QPushButton>("pushButtonSave")->isVisible());
    // Edit mode is 1 while a stored layout is edited and 0 for a new one, as the tests further
    // down check.
    QCOMPARE(m_page->editMode(), 1);
    // The lambda holds references to seen and other, which end with this function, so it has to be
    // disconnected before they go.
    disconnect(watcher);
}

void tst_LayoutManage::pushedDeviceDeletionStripsItsChannels()
{
    // Two channels of a recorder and one of a camera.
    std::vector<TelvarChannel> recorder;
    std::vector<TelvarChannel> camera;
    TelvarDevice doomed;
    // Takes the first type 2 device with at least two channels and the first type 1 device with
    // exactly one. The empty() checks keep later matches from replacing them.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        if (recorder.empty() && d.get_device_type_id() == 2 && channels.size() > 1) {
            recorder = {channels[0], channels[1]};
            doomed = d;
        } else if (camera.empty() && d.get_device_type_id() == 1 && channels.size() == 1) {
            camera = channels;
        }
    }
    QVERIFY(!recorder.empty() && !camera.empty());
    // The camera sits between the two recorder channels, so the removal has to handle entries that
    // are not adjacent.
    const int mixed = storeLayout(QStringLiteral("Mixed"), {recorder[0], camera[0], recorder[1]});
    const int other = storeLayout(QStringLiteral("Recorder only"), recorder, 2);
    QVERIFY(mixed > 0 && other > 0);
    QVERIFY(newPage());
    auto *list = child<ZnListWidget>("listWidgetLayout");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());

    TelvarDeviceChangeNotifyMessage gone;
    gone.set_operator_type(TelvarOperatorDelete);
    gone.set_device(doomed);
    // Created before the notice is sent, since a spy records only the signals emitted after its
    // construction.
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    QCOMPARE(m_fixture->sim().notify(gone), 1);
    // wait() runs the event loop until the signal arrives, for at most 3 s.
    QVERIFY(changed.wait(3000));

    // Reads the ids from the data kept in the list item, so that copy is checked separately from
    // the grid.
    const auto channelsOf = [&](int row) {
        QVector<int> ids;
        for (const LayoutinfoStruct &e :
             list->item(row)->data(ZnListWidget::LayoutRole).value<ZNLayoutInfo>().getLayoutChannelList())
            ids << e.channelId;
        return ids;
    };
    QCOMPARE(channelsOf(0), QVector<int>{camera[0].get_id()});
    // A layout that loses its last channel stays listed with an empty channel list.
    QCOMPARE(channelsOf(1), QVector<int>());
    QCOMPARE(m_page->currentLayout().getLayoutChannelList().size(), 1);
    auto *grid = child<LayoutWindow>("widgetLayout");
    QCOMPARE(grid->cell(1)->rowCount(), 1);
    QVERIFY(grid->cell(1)->isEditable());
    // The tree drops the device's node too.
    QVector<NODE> nodes;
    child<ZNTreeView>("treeViewOrganization")->getAllItemData(nodes);
    // Type and id are compared together, because the id of a recorder can equal the id of a node
    // of another type.
    for (const NODE &n : nodes)
        QVERIFY(!(n.type == NodeTypeRecorder && n.id == doomed.get_id()));
}

// Codes 0 to 4 stand for no tour, 5, 10, 30 and 60 seconds. With 32 or 64 windows the list shrinks
// from five entries to four by losing 5 s, so a chosen 5 s (index 1) ends on code 2.
void tst_LayoutManage::modelButtonsRefillTheIntervalList_data()
{
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("codeAfter");
    QTest::newRow("32 windows keep 10 s") << 2 << "pushButtonLayout8" << 4 << 2;
    QTest::newRow("64 windows move 5 s to the next") << 1 << "pushButtonLayout9" << 4 << 2;
    QTest::newRow("nine windows keep 5 s") << 1 << "pushButtonLayout6" << 5 << 1;
    QTest::newRow("32 windows keep none") << 0 << "pushButtonLayout8" << 4 << 0;
}

void tst_LayoutManage::modelButtonsRefillTheIntervalList()
{
    QFETCH(int, chosenIndex);
    QFETCH(QString, button);
    QFETCH(int, entries);
    QFETCH(int, codeAfter);
    QVERIFY(newPage());
    QTest::mouseClick(child<QPushButton>("pushButtonAddLayout"), Qt::LeftButton);
    auto *grid = child<LayoutWindow>("widgetLayout");
    grid->addChannels(someChannels(1), false);
    auto *box = child<QComboBox>("comboBoxTime");
    QCOMPARE(box->count(), 5);
    box->setCurrentIndex(chosenIndex);
    QTest::mouseClick(m_page->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(box->count(), entries);
    // The code is compared and not the index: when 10 s is kept, code 2 moves from index 2 to
    // index 1 of the shorter list.
    QCOMPARE(box->currentData().toInt(), codeAfter);
    // A model button always empties the grid.
    QCOMPARE(grid->placedChannelIds().size(), 0);
}

void tst_LayoutManage::failedSaveStaysInTheEditor()
{
    QVERIFY(newPage());
    QTest::mouseClick(child<QPushButton>("pushButtonAddLayout"), Qt::LeftButton);
    child<LayoutWindow>("widgetLayout")->addChannels(someChannels(2), false);
    SimFault fault;
    // The fault matches requests by message name and applies once (count 1), so the first add
    // request is answered with error -12.
    fault.op = "TelvarAddLayoutRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -12;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(notes(3), QStringList{DAXErrorCodeTranslator::getErrorString(-12)});
    QVERIFY(child<QPushButton>("pushButtonSave")->isVisible());
    QVERIFY(child<QPushButton>("pushButtonSave")->isEnabled());
    // Still 0: the layout remains a new one, so another Save would be an add again.
    QCOMPARE(m_page->editMode(), 0);
    QVERIFY(storedLayouts().empty());
    QVERIFY(auditEntries().empty());
}

void tst_LayoutManage::addWhileEditingAsksFirst()
{
    QVERIFY(newPage());
    QTest::mouseClick(child<QPushButton>("pushButtonAddLayout"), Qt::LeftButton);
    child<LayoutWindow>("widgetLayout")->addChannels(someChannels(1), false);
    child<QLineEdit>("lineEditName")->setText(QStringLiteral("Kept"));
    QTest::mouseClick(child<QPushButton>("pushButtonAddItem"), Qt::LeftButton);
    ZNMessageDialog *ask = m_page->saveConfirmation();
    QCOMPARE(ask->text(), AppLanguageTr::translate("TK_SaveLayoutBeforeAdd"));
    // Accepting saves Kept first and then opens the next new layout, so one layout is stored while
    // the editor already shows another.
    QVERIFY(KelvaneTest::confirmDialog(ask));
    QCOMPARE(storedLayouts().size(), std::size_t(1));
    // A fresh new layout follows.
    QCOMPARE(child<QLineEdit>("lineEditName")->text(), AppLanguageTr::translate("TK_NewLayout"));
    QCOMPARE(child<LayoutWindow>("widgetLayout")->placedChannelIds().size(), 0);
    QCOMPARE(m_page->editMode(), 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return listTexts() == QStringList{"Kept"}; }));
    // When the notice for Kept arrives the editor belongs to the next layout, so the row is listed
    // without being selected.
    QVERIFY(!child<ZnListWidget>("listWidgetLayout")->item(0)->isSelected());
}

QTEST_MAIN(tst_LayoutManage)
#include "tst_layoutmanage.moc"
