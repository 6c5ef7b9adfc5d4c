// The screening page's blocks as an operator meets them, headless: what a
// snapshot card shows under each display strategy, the strips' caps,
// clearing and "NEW" tags, processed alarms, the placeholder card's lines,
// the prompt-text dialog, the IO rows; against the simulator the statistics
// panel (periods, live counting by source, a replaced request, an error, a
// time-out) and the IO dialog and device tree of page 46; which notices the
// page takes and where a snapshot goes, the history it loads, the window
// strategies a new window reads, copies or creates, its announcements and
// the sound button, and the local snapshot configuration of each window.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/simcontrolmessages.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/gallery.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/thermal/thermaltestcameras.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/snapcache.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/serviceregistry.h"
#include "thermal/screening/epidemicpreview.h"
#include "thermal/screening/iooutputtabwidget.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapitem.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/screenpictruewidget.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/statisticscircle.h"
#include "thermal/screening/tempsnapitem.h"
#include "thermal/screening/tempsnapwidget.h"
#include "thermal/screening/textconfigwidget.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include "common/zntreeviewsimplify.h"
#include "thermal/screening/previewconfigwidget.h"
#include "thermal/screening/windowstrategyloader.h"
#include "thermal/screening/carouselcard.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include "clientlib/ailive/intelligentsnapconfigparam.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/thermal/thermalconfig.h"
#include "clientlib/alarm/speechhelper.h"
#include "message/aimessages.h"
#include "message/ailivemessages.h"
#include "message/alarmmessages.h"
#include "sim/store/simtable.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

// The seconds clock of the cards, moved by hand: a test sets it before it makes cards and again
// before it calls a clearing slot, so an age of 60 s takes no waiting. It starts at 1000 for each
// test and data row, through init().
int g_now = 1000;
// The card class holds a pointer to this function, not a time, so a later change of g_now reaches
// cards that exist already. initTestCase() installs it and cleanupTestCase() takes it out again.
int fakeNow()
{
    return g_now;
}

// The marker text for a label that is not there keeps a wrong object name apart from an empty
// label. The "stranger's name" row of cardFields expects an empty temperature, which a plain empty
// result for a missing label would wrongly satisfy.
QString labelText(QWidget *w, const char *name)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

using Strategies = std::vector<ST_MSGVoiceBroadcastStrategy>;

// A notice of a thermal channel with matches of the given archive ids
// (-99999: a stranger's comparison).
// The device is a thermal camera (type 13) unless deviceType says otherwise;
// the snapshot carries its measurement.
TelvarCompareNotifyMessage noticeOf(const std::string &channel, int state, std::vector<int> archives, int targetType = 0,
                                    int deviceType = 13)
{
    // The notice starts as one the page's filter takes: a thermal camera, measured, target type 0.
    // The rows of noticeFilter_data() then spoil one property at a time, so a rejection can be
    // traced to that property.
    TelvarCompareNotifyMessage n;
    n.snap_target.channel_uid = channel;
    n.snap_target.temperature_state = state;
    n.snap_target.set_target_type(targetType);
    n.snap_target.device_type = deviceType;
    // Marks the target as measured. The row "thermal, no measurement" clears the flag afterwards,
    // and pushedSnapshotsMakeCards() sets it from its own column.
    n.snap_target.temperature_flag = 1;
    // One match per id, in the order given, since noticeFilter() compares the accepted ids as a
    // sequence. An empty list leaves the notice without any comparison, which the filter is
    // expected to treat as one stranger's pair.
    for (const int id : archives) {
        TelvarArchiveCompareInfo m;
        m.archive_id = id;
        n.list_archive.push_back(m);
    }
    return n;
}

// Builds the stranger's strategy of window 2, meant to stand first in a list, because the filter
// takes its display rules from there. In the rows, firstWith(1, 1) hides strangers and
// firstWith(2, 2) lets through over-temperatures alone, with strangers shown.
ST_MSGVoiceBroadcastStrategy firstWith(int showStranger, int recordMode)
{
    ST_MSGVoiceBroadcastStrategy s = screening::newStrategy(2, 2);
    s.show_stranger = showStranger;
    s.temperature_record_mode = recordMode;
    return s;
}

} // namespace

// Lets the list travel in a QVariant, as a data column and as the argument a signal spy records.
// The macro specialises a Qt template in the global namespace, so the unnamed namespace is closed
// before it and opened again after it.
Q_DECLARE_METATYPE(Strategies)

namespace {

// Clicks a shown menu's entry where the menu draws it; false when the menu
// is not shown or the entry cannot be chosen.
bool clickMenuAction(QMenu *menu, QAction *action)
{
    // The null tests stand first because the later ones dereference both pointers. A caller may
    // therefore pass the result of actions().value(0) unchecked: an empty menu yields a null
    // action and ends here as false.
    if (!menu || !action || !menu->isVisible() || !action->isVisible() || !action->isEnabled())
        return false;
    // The geometry is empty for an action the menu has not laid out. Clicking the centre of such a
    // rectangle would hit some other entry or none, so this case is reported instead of clicked.
    const QRect rect = menu->actionGeometry(action);
    if (rect.isEmpty())
        return false;
    // A real click at the entry runs the menu's own mouse handling and closes it, which trigger()
    // on the action would pass by.
    QTest::mouseClick(menu, Qt::LeftButton, {}, rect.center());
    return true;
}

// The page as window 1 shows it, its strategies loaded.
bool showWindowOne(EpidemicPreview &page)
{
    // The window number has to be set before show(), since the first show reads the strategies
    // that belong to it. Number 1 leads to strategy window 2, which is why tests with this page
    // ask the server for window_id 2.
    page.setProperty("priviewWinId", 1);
    page.show();
    // Two waits in order: first the window has to be on the screen, then the strategies have to
    // come back from the simulator. A page used before the second wait would still have an empty
    // strategy list.
    return QTest::qWaitForWindowExposed(&page) && QTest::qWaitFor([&] { return page.strategiesLoaded(); }, 10000);
}

// The page as window 2 shows it (strategy window 3), its strategies loaded.
bool showWindowTwo(EpidemicPreview &page)
{
    // Here the number 2 leads to strategy window 3, the one oneRegisteredStrategy() edits. Showing
    // a first page also makes sure that the window has strategies, which a new window copies or
    // creates.
    page.setProperty("priviewWinId", 2);
    page.show();
    // No wait for exposure: the callers open the dialog through a button click and wait for that
    // dialog on its own.
    return QTest::qWaitFor([&] { return page.strategiesLoaded(); }, 10000);
}

// The window-3 strategies as a test wants them: the stranger's and one
// registered strategy holding the given libraries; others go.
bool oneRegisteredStrategy(int handle, const std::vector<int> &libraries)
{
    // Works on the server's stored list, not on a page, so a page that is open already keeps its
    // old strategies. Tests therefore call this between two pages: the first one makes the
    // strategies exist, the second one reads the changed ones.
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage get;
    get.window_id = 3;
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage stored;
    // The request blocks until the answer is in, so the loop below works on a complete list. Any
    // failing request ends the function with false, perhaps with part of the changes done.
    if (DAX_SendReqAndRecvResp(handle, get, stored) != 0)
        return false;
    bool one = false;
    // Each strategy is taken by value, because the library list is changed on the copy and then
    // sent back; the answer's own list stays as it was read.
    for (ST_MSGVoiceBroadcastStrategy s : stored.get_strategies()) {
        if (s.get_recognition_type() != 1)
            continue;
        // The first registered strategy is kept and later ones are deleted. With a stranger's
        // strategy S and registered A, B, C, the loop skips S, gives A the libraries and deletes B
        // and C.
        if (one) {
            TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage del;
            del.addID(s.get_id());
            TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage delResp;
            if (DAX_SendReqAndRecvResp(handle, del, delResp) != 0)
                return false;
            continue;
        }
        one = true;
        // Replaces the list instead of adding to it. An empty list is allowed and leaves the
        // strategy without libraries, as strategyDialogLibraryTreeAndKinds() wants it.
        s.personGroupIds = libraries;
        TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
        set.setVoiceBroadcastStrategy(s);
        TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
        if (DAX_SendReqAndRecvResp(handle, set, setResp) != 0)
            return false;
    }
    // False when the window holds no registered strategy at all, as nothing is created here. A
    // page of the window has to have been shown before.
    return one;
}

QModelIndex nodeNamed(QTreeView *tree, const QString &name)
{
    // The search starts at the first top-level row and goes down into the branches, takes the
    // exact text and stops at the first hit, so a name used twice gives the upper one.
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive);
    // An invalid index says "not found"; its data is an empty variant, so a caller that compares
    // texts fails on the value and does not crash.
    return found.isEmpty() ? QModelIndex() : found.first();
}

// The strategy dialog, opened by the page's own button; null when it did not show.
PreviewConfigWidget *openStrategyDialog(EpidemicPreview &page)
{
    // The click goes the operator's way through the page's own slot. The dialog does not exist
    // before its first opening, so the wait tests the pointer before the visibility.
    QTest::mouseClick(page.configButton(), Qt::LeftButton);
    const bool shown = QTest::qWaitFor([&] { return page.strategyDialog() && page.strategyDialog()->isVisible(); },
                                       10000);
    return shown ? page.strategyDialog() : nullptr;
}

// Opens the IO-output entry of a channel from the page's own device tree,
// as the operator does: the channel's context menu, "TK_IOOutput". False
// when the tree does not show the channel or offers no entry.
bool openIoFromTree(EpidemicPreview &page, int channelId)
{
    // Goes through the whole tree first and looks up the index by the node's uid. The loop tests
    // the node's kind together with the id, because organisations, devices and channels are
    // numbered apart and a bare id could hit the wrong node.
    RealtimeTempDeviceWidget *tree = page.deviceTree();
    QVector<NODE> all;
    tree->treeView()->getAllItemData(all);
    QModelIndex found;
    for (const NODE &n : all)
        if (DeviceTreeNodes::isSignalChannelDvice(n.type) && n.id == channelId)
            found = tree->treeView()->getSelectedNode(n.uid);
    // Returns before the hook is installed, so nothing has to be undone here.
    if (!found.isValid())
        return false;
    // Stays false when the menu comes up without the IO entry, and also when no menu comes up at
    // all, as then the hook does not run.
    bool offered = false;
    // The hook stands in for running the menu, so no popup blocks the test. It must look at the
    // menu inside the call: that is the moment when the entries for the node under the pointer are
    // in it.
    DeviceWidget::menuRunner = [&](QMenu *menu, const QPoint &) {
        if (menu->actions().contains(tree->ioOutputAction())) {
            offered = true;
            // Triggered from inside the hook, where the tree still treats the channel under the
            // pointer as the menu's node.
            tree->ioOutputAction()->trigger();
        }
    };
    // An item scrolled out of view has a rectangle outside the viewport, and a position taken from
    // it would miss the tree. So the scrolling comes before the rectangle is read.
    tree->treeView()->scrollTo(found);
    const QRect rect = tree->treeView()->visualRect(found);
    const QPoint at = tree->treeView()->viewport()->mapToGlobal(rect.center());
    // The rectangle is in viewport coordinates while the event goes to the surrounding widget. The
    // point is therefore taken to the screen and back into the widget's own coordinates.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, tree->mapFromGlobal(at), at);
    QApplication::sendEvent(tree, &menu);
    // The hook is static and its lambda refers to locals of this function. Left in place, the next
    // context menu would write to variables that no longer exist.
    DeviceWidget::menuRunner = nullptr;
    return offered;
}

bool messageShown(const QString &text)
{
    // The page hands out no pointer to its message box, so the search runs over every widget of
    // the application, shown or hidden, and compares the whole text.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<ZNMessageBoxFlowDownWidget *>(w))
            if (box->text() == text)
                return true;
    return false;
}

} // namespace

// The slots run in the order of their declaration against one simulator, whose stored strategies
// and configurations outlive a single test. A test that changes them puts them back or leaves a
// state a new page can start from, for example an empty strategy table. Functions ending in _data
// supply the rows of the test with the same name. Tests open pages of their own and talk to the
// server beside them through m_control.
class tst_ScreeningBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cardFields_data();
    void cardFields();
    void recordCardMosaicBorder();
    void cardFontsFollowTheWidth_data();
    void cardFontsFollowTheWidth();
    void saveAsOnlyInTheDefaultMode();
    void saveAsStartsInTheChoosersFolder();
    void thirtyCardsAndDeferredRemoval();
    void recordPagesFollowOnFromEachOther();
    void timedClearing_data();
    void timedClearing();
    void newTagForTheFirstMinute();
    void processedAlarmsRemoveTheirCards();
    void placeholderLines_data();
    void placeholderLines();
    void placeholderFontSizes();
    void promptTexts();
    void screenPicturePaths_data();
    void screenPicturePaths();
    void ioRowsFromTheCount_data();
    void ioRowsFromTheCount();
    void filterTypeFromItsBoxes_data();
    void filterTypeFromItsBoxes();
    void statisticsPeriodsAndLiveCounting();
    void statisticsKeepTheNewestAnswer();
    void statisticsErrorAndTimeout();
    void ioDialogSwitchesADemoCamera();
    void ioDialogShowsEachOutputsState();
    void ioDialogRefusedForRecordersAndPlacedAtThePlayer();
    void deviceTreeOffersIoOutputs();
    void noticeFilter_data();
    void noticeFilter();
    void pushedSnapshotsMakeCards_data();
    void pushedSnapshotsMakeCards();
    void overTempCardOpensItsFaceAndPerson();
    void withinOrganisation_data();
    void withinOrganisation();
    void liveSnapshotsCountOnlyInTheSelectedOrganisation();
    void overTempStripByAlarmAndClearTime_data();
    void overTempStripByAlarmAndClearTime();
    void displayRulesOfTheFirstStrategy();
    void historyWindowFollowsClearTimes();
    void windowStrategiesCopiedOrCreated();
    void pageAnnouncesAndMutes();
    void strategyDialogSavesInTurn();
    void newStrategyTakesTheFreeLibraries();
    void strategyDialogLibraryTreeAndKinds();
    void refusedSaveMarksEachStrategy();
    void strategyDialogLooks();
    void strategyDialogCaptions();
    void registryNameTypedOnlyForTheCustomChoice();
    void strategyDialogTexts();
    void snapConfigPerWindow();
    void blocksRender();
    void carouselCards_data();
    void carouselCards();
    void carouselKeepsFiveSlides();
    void savedLayoutReplayedOnce();
    void pictureInPicturePlace();
    void fullScreenModes();
    void channelDialogOffersThermalChannels();
    void guideTipOverTheFilterButton();
    void strategyDialogUploadsTheScreenPicture();
    void schedulePeriodsAndSections_data();
    void schedulePeriodsAndSections();
    void strategyDialogPromptTextsAndPeriods();
    void overTempCardPictureFillsItsPlace();
    void overTempStripShowsWholeCardsUnderThePlayer_data();
    void overTempStripShowsWholeCardsUnderThePlayer();
    void strategyDialogKeepsItsPlaceWhenFocusMoves();
    void idleInsetNamesItself();

private:
    // The defaults describe a stranger who was compared and has no alarm. In this test's data mask
    // 1 gives a card without a badge and mask 2 one with it, and the number -99999 stands for
    // "none" in both the archive id and the alarm id.
    screening::CompareSnapInfo snap(int state, double temperature, int mask = 1, bool compared = true,
                                    int archiveId = -99999, const QString &name = QString(), int alarmId = -99999) const;
    TelvarSnapTargetSource overSource(int alarmId) const;
    int sendControl(const TelvarSimControlRequestMessage &req);
    bool push(const TelvarCompareNotifyMessage &notice);
    QString cachedPicture(const QString &name, bool loads) const;

    // Declared before the fixture, so it is destroyed after it: the pictures stay on disk as long
    // as anything in the fixture could still read them. Tests also put their saved copies and
    // uploads here.
    QTemporaryDir m_dir;
    // The path of the one face picture the cards of these tests load. It is 120 by 150 pixels, so
    // its width is 0.8 of its height.
    QString m_picture;
    // Held by pointer because the simulator may start only after the test environment is set up,
    // and has to stop in cleanupTestCase() while the application still runs.
    std::unique_ptr<SimFixture> m_fixture;
    // The handle of a login apart from the session the pages use. It arms faults, pushes notices,
    // reads back what the server stored and acts as the second desk; a usable handle is greater
    // than 0.
    int m_control = 0;
};

void tst_ScreeningBlocks::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QImage image(120, 150, QImage::Format_RGB32);
    // The colours stay within a byte: x reaches 119, so red ends at 238, and y reaches 149 for
    // green. The gradient gives the picture content that can be told from a plain background.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y, 128));
    m_picture = m_dir.filePath(QStringLiteral("face.jpg"));
    QVERIFY(image.save(m_picture));
    // Set before the first card is made, since a card's age is counted from the clock at its
    // creation. Cards made on the system clock would not match the times the tests set.
    TempSnapItem::secondsClock = &fakeNow;
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // Start, sign in, log in: the later steps need the simulator to answer. A failing step ends
    // the set-up, and Qt Test then runs none of the tests.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_control = m_fixture->login();
    QVERIFY(m_control > 0);
}

void tst_ScreeningBlocks::cleanupTestCase()
{
    // Both hooks are static members of the classes under test and point into this file, so they
    // are cleared before the simulator goes down.
    TempSnapItem::secondsClock = nullptr;
    DeviceWidget::menuRunner = nullptr;
    m_fixture.reset();
}

void tst_ScreeningBlocks::init()
{
    // The Fahrenheit row of cardFields changes the unit for the whole application. Putting it back
    // before each row keeps the order of the rows and tests without effect on the temperatures
    // shown.
    AppConfigHelper::instance()->setTemperatureUnitConfig(AppConfigTemperatureUnit());
    g_now = 1000;
}

// Returns the SDK's result, with 0 for success. The call waits for the answer, so a fault armed
// here is in force before the test sends its next request.
int tst_ScreeningBlocks::sendControl(const TelvarSimControlRequestMessage &req)
{
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_control, req, resp);
}

// Hands the simulator a finished notice under its message name, the body encoded as CBOR. A true
// result says that the simulator took the order; the page hears of the notice later, so callers
// wait for a card.
bool tst_ScreeningBlocks::push(const TelvarCompareNotifyMessage &notice)
{
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    req.set_notify_op("TelvarCompareNotifyMessage");
    req.set_notify_body(notice.toCbor());
    return sendControl(req) == 0;
}

// The server path of a picture the page finds in its picture cache already
// (a download reuses it): the test's face, or text that is no picture.
QString tst_ScreeningBlocks::cachedPicture(const QString &name, bool loads) const
{
    // The relative path is what goes into the notice, while the content is put where the cache
    // looks for that path. The page then finds the file present and needs no file on the server.
    const QString remote = QStringLiteral("screeningtest/") + name;
    QFile file(SnapCache::localPath(remote));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QFile face(m_picture);
    // The condition covers both parts: with loads false the face is not even opened, and the plain
    // text is written. The file exists in either case, so the failure under test is one of
    // decoding, not of downloading.
    file.write(loads && face.open(QIODevice::ReadOnly) ? face.readAll() : QByteArray("not a picture"));
    return remote;
}

// Fills what a record card reads, with a fixed time: cards made from it show 10:20:30 unless a
// test changes snap_time. The live flag is left alone, so such a card asks for no announcement
// until a test sets it. The picture path is a local file, which spares the card any download.
screening::CompareSnapInfo tst_ScreeningBlocks::snap(int state, double temperature, int mask, bool compared,
                                                     int archiveId, const QString &name, int alarmId) const
{
    screening::CompareSnapInfo info;
    TelvarSnapTargetSource &s = info.snapTarget.source;
    s.snap_url = m_picture.toStdString();
    s.snap_time = "2026-12-28 10:20:30";
    s.temperature_flag = 1;
    s.temperature = temperature;
    s.temperature_state = state;
    s.alarm_id = alarmId;
    s.set_mask_status(mask);
    s.set_compare_flag(compared ? 1 : 0);
    info.compareInfo.archive_id = archiveId;
    info.compareInfo.archive.name = name.toStdString();
    return info;
}

// A stranger at 38.2 degrees in state 1. The valid mark set here is the one entersOverTempStrip()
// asks for as the alarm; the alarm id is what the strip later finds a processed card by.
TelvarSnapTargetSource tst_ScreeningBlocks::overSource(int alarmId) const
{
    TelvarSnapTargetSource s = snap(1, 38.2, 1, true, -99999, QString(), alarmId).snapTarget.get_source();
    s.temperature_valid = true;
    return s;
}

void tst_ScreeningBlocks::cardFields_data()
{
    // In the rows, unit 0 is Celsius and 1 Fahrenheit; thermometry 1 shows the value, 2 nothing
    // and 3 a judgement; showArchive 1 shows the person's name, 2 hides it and 3 puts the
    // strategy's own text in its place.
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("compared");
    QTest::addColumn<int>("archiveId");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QString>("strangerName");
    QTest::addColumn<int>("showArchive");
    QTest::addColumn<int>("thermometry");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("badge");

    // Taken from the translation at run time, so the expected text follows the language the
    // application runs in.
    const QString stranger = AppLanguageTr::translate("TK_Stranger");
    QTest::newRow("normal, value, stranger") << 0 << 36.5 << 0 << true << -99999 << "" << "" << 1 << 1 << 1 << stranger
                                            << QStringLiteral("36.5\u2103") << "$word_normaltemp" << false;
    // 38.0 in Celsius is 38.0 * 9 / 5 + 32 = 100.4 in Fahrenheit. State 1 gives the
    // over-temperature colour whatever the unit is.
    QTest::newRow("over, Fahrenheit") << 1 << 38.0 << 1 << true << -99999 << "" << "" << 1 << 1 << 1 << stranger
                                      << QStringLiteral("100.4\u2109") << "$word_overtemp" << false;
    // States 2 and 3 share one judgement text and one colour. Both rows are here so that dropping
    // either state from the rule shows.
    QTest::newRow("abnormal 2, judgement") << 2 << 34.8 << 0 << true << 5 << "Ann" << "" << 1 << 3 << 1 << "Ann"
                                           << AppLanguageTr::translate("TK_AbnormalTemperature") << "$word_anormaltemp"
                                           << false;
    QTest::newRow("abnormal 3, judgement") << 3 << 46.1 << 0 << true << 5 << "Ann" << "" << 1 << 3 << 1 << "Ann"
                                           << AppLanguageTr::translate("TK_AbnormalTemperature") << "$word_anormaltemp"
                                           << false;
    // A state outside the known ones is read as normal, in its colour as well as in its judgement.
    QTest::newRow("state 7 is normal") << 7 << 36.6 << 0 << true << 5 << "Ann" << "" << 1 << 3 << 1 << "Ann"
                                       << AppLanguageTr::translate("TK_Normal") << "$word_normaltemp" << false;
    // Without a comparison the name stays open as "...", even though the snapshot carries an
    // archive id and a name.
    QTest::newRow("not compared") << 0 << 36.6 << 0 << false << 5 << "Ann" << "" << 1 << 1 << 1 << "..."
                                  << QStringLiteral("36.6\u2103") << "$word_normaltemp" << false;
    // The strategy's own name for strangers wins over the translated word. With thermometry 2 the
    // temperature is an empty text, not the "..." of a reading that is lacking.
    QTest::newRow("stranger's name") << 0 << 36.6 << 0 << true << -99999 << "" << "Visitor" << 1 << 2 << 1
                                     << "Visitor" << "" << "$word_normaltemp" << false;
    // Hiding a known person's name gives "..." as well. Mask 2 adds the badge, which depends on
    // neither the name nor the temperature settings.
    QTest::newRow("name hidden") << 0 << 36.6 << 0 << true << 5 << "Ann" << "" << 2 << 1 << 2 << "..."
                                 << QStringLiteral("36.6\u2103") << "$word_normaltemp" << true;
    QTest::newRow("custom name") << 1 << 37.9 << 0 << true << 5 << "Ann" << "" << 3 << 1 << 2 << "Staff"
                                 << QStringLiteral("37.9\u2103") << "$word_overtemp" << true;
    // A temperature of -1.0 means that nothing was measured, so the card shows "..." instead of a
    // negative reading.
    QTest::newRow("not measured") << 0 << -1.0 << 0 << true << 5 << "Ann" << "" << 1 << 1 << 1 << "Ann" << "..."
                                  << "$word_normaltemp" << false;
}

void tst_ScreeningBlocks::cardFields()
{
    QFETCH(int, state);
    QFETCH(double, temperature);
    QFETCH(int, unit);
    QFETCH(bool, compared);
    QFETCH(int, archiveId);
    QFETCH(QString, archiveName);
    QFETCH(QString, strangerName);
    QFETCH(int, showArchive);
    QFETCH(int, thermometry);
    QFETCH(int, mask);
    AppConfigTemperatureUnit config;
    config.TemperatureUnit = unit;
    // Set before the card is built, because the labels are read straight after the construction,
    // with no event loop in between that could refresh them.
    AppConfigHelper::instance()->setTemperatureUnitConfig(config);
    TelvarAiCompareVoiceBroadcastStrategy strategy;
    strategy.stranger_show_name = strangerName.toStdString();
    strategy.show_archive = showArchive;
    strategy.archive_show_name = "Staff";
    strategy.thermometry_result = thermometry;
    TempSnapItem card(snap(state, temperature, mask, compared, archiveId, archiveName), nullptr, 330, 143, strategy);
    QTEST(labelText(&card, "labelName"), "name");
    QTEST(labelText(&card, "labelTemp"), "temp");
    QCOMPARE(labelText(&card, "labelTime"), QStringLiteral("10:20:30"));
    QTEST(card.look().colourKey, "colour");
    QTEST(card.badge() != nullptr, "badge");
    // Of the states, 1 alone counts as over temperature: the rows with 2 and 3 are abnormal but
    // are expected to give false here. The clearing of the lists sorts cards by this answer.
    QCOMPARE(card.isOverTemperature(), state == 1);
    // The picture came from the cache, sized to the card.
    QVERIFY(card.imageLabel()->pixmap() && !card.imageLabel()->pixmap()->isNull());
    // A card 143 high leaves 137 for the picture. The width is 137 * 0.8 = 109.6, cut to 109 by
    // the cast, so rounding up instead would fail here.
    QCOMPARE(card.imageLabel()->size(), QSize(int(137 * 0.8), 137));
}

// A private-mode strategy that pixelates draws the state's border over the
// record card's picture; switched to one that does not, the border goes.
void tst_ScreeningBlocks::recordCardMosaicBorder()
{
    // The default strategy neither pixelates nor hides the picture, so this is the state in which
    // no border may be seen.
    TelvarAiCompareVoiceBroadcastStrategy plain;
    TempSnapItem card(snap(1, 38.4), nullptr, 330, 143, plain);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Looked up anew at each call, because the border may be made only when it is first needed.
    // The check below accepts "not there" and "there but hidden" alike.
    auto border = [&card] { return card.findChild<QWidget *>(QStringLiteral("mosaicBorder")); };
    QVERIFY(!border() || !border()->isVisible());

    TelvarAiCompareVoiceBroadcastStrategy mosaic;
    // Both settings are needed together: display mode 2 is the private mode, and the handling 2
    // pixelates the picture within it.
    mosaic.image_display_mode = 2;
    mosaic.snap_image_handle = 2;
    card.setStrategy(mosaic);
    QVERIFY(border());
    QVERIFY(border()->isVisible());
    // As a child of the picture label the border moves with the picture and is drawn above it.
    QCOMPARE(border()->parentWidget(), card.imageLabel());
    QVERIFY2(border()->styleSheet().contains(QLatin1String("border:5px")), qPrintable(border()->styleSheet()));
    // The label's size may still change with the layout, so the comparison is repeated until the
    // border has followed it.
    QTRY_COMPARE(border()->size(), card.imageLabel()->size());

    card.setStrategy(plain);
    QVERIFY(!border()->isVisible());
}

void tst_ScreeningBlocks::cardFontsFollowTheWidth_data()
{
    // Card size modes run from 1, large, to 3, small. Each row pairs a size with another state, so
    // three rows cover the font sizes and the three temperature colours.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("textPx");
    QTest::addColumn<int>("tempPx");
    QTest::newRow("large, over") << 1 << 1 << 22 << 40;
    QTest::newRow("medium, abnormal") << 2 << 2 << 15 << 30;
    QTest::newRow("small, normal") << 3 << 0 << 12 << 20;
}

// The card's texts take the sizes of its width, and its temperature shows
// in the colour of its state.
void tst_ScreeningBlocks::cardFontsFollowTheWidth()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    // The test counts pixels in the skin's colour, so the colours have to be loaded. Without the
    // file the key gives an invalid colour and the comparison below would mean nothing.
    QVERIFY(QssFormatHelper::getInstance()->loadColorFile(
            QStringLiteral(KELVANE_SOURCE_DIR "/resources/qss/default/deep.ini")));
    TempSnapWidget list;
    list.resize(600, 700);
    list.setCardSize(mode);
    // Mask 2 gives the card its badge, whose place is measured at the end.
    list.addSnap(snap(state, 36.5, 2));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    TempSnapItem *card = list.card(0);
    QVERIFY(card);
    QCOMPARE(card->size(), screening::snapCardSize(mode));
    QFETCH(int, textPx);
    QFETCH(int, tempPx);
    for (const char *name : {"labelName", "labelTime", "labelDeviceName"})
        QCOMPARE(card->findChild<QLabel *>(name)->font().pixelSize(), textPx);
    auto *temp = card->findChild<QLabel *>("labelTemp");
    QCOMPARE(temp->font().pixelSize(), tempPx);
    const QColor colour = QssFormatHelper::getInstance()->findColorByKey(card->look().colourKey);
    QVERIFY(colour.isValid());
    // Grabs the label as painted, since a font or colour that is set but overridden by a style
    // sheet would still look right in the label's properties.
    const QImage shown = temp->grab().toImage();
    int inColour = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            inColour += QColor(shown.pixel(x, y)).rgb() == colour.rgb();
    QVERIFY2(inColour > 20, qPrintable(QStringLiteral("%1 pixels of %2").arg(inColour).arg(colour.name())));
    // The badge stays in the card's lower right corner.
    QVERIFY(card->badge());
    const QRect badge = card->badge()->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. On a card 330 wide
    // the badge would end at 313, which leaves 17 pixels to the edge; below it 5 remain.
    QCOMPARE(badge.right() + 1, card->width() - 17);
    QCOMPARE(badge.bottom() + 1, card->height() - 5);
}

void tst_ScreeningBlocks::saveAsOnlyInTheDefaultMode()
{
    TelvarAiCompareVoiceBroadcastStrategy strategy;
    TempSnapItem card(snap(0, 36.5), nullptr, 330, 143, strategy);
    card.show();
    // The event is made once and used for both modes, so that the difference in the outcome comes
    // from the strategy alone.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), card.imageLabel()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(card.imageLabel(), &menu);
    QTRY_VERIFY(card.menu()->isVisible());
    card.menu()->hide();
    strategy.image_display_mode = 2;
    // The card is switched while it exists, which also covers the way a saved strategy reaches
    // cards that are on the list already.
    card.setStrategy(strategy);
    QApplication::sendEvent(card.imageLabel(), &menu);
    // Gives a menu that is opened from a queued event the chance to appear. Without this the check
    // for "no menu" could pass merely by being early.
    QApplication::processEvents();
    QVERIFY(!card.menu()->isVisible());
    // The private mode's placeholder replaces the picture.
    QCOMPARE(card.look().picture, screening::placeholderPicture(0));
}

// Save as proposes the picture's name in the chooser's folder (never the
// working folder); a write that fails says so and keeps the folder of the
// last good save.
void tst_ScreeningBlocks::saveAsStartsInTheChoosersFolder()
{
    // The folder of the last save lives in a singleton. Cleared first, it makes the chooser
    // propose its own folder and not one that an earlier save has left.
    BaseHelper::getInstance()->setMouseRightSavePath(QString());
    TempSnapItem card(snap(0, 36.5), nullptr, 330, 143, TelvarAiCompareVoiceBroadcastStrategy());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Save as, chosen from the picture's own menu.
    const auto saveAs = [&card] {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), card.imageLabel()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(card.imageLabel(), &menu);
        // The test does not stop at a plain check because the menu comes up through the event
        // loop. The lambda answers false when it does not show, and QVERIFY at the call then
        // reports the place.
        if (!KelvaneTest::waitUntil([&card] { return card.menu()->isVisible(); }))
            return false;
        return clickMenuAction(card.menu(), card.menu()->actions().value(0));
    };
    QString proposed;
    QString answer;
    // The handler stands in for the file dialog: it notes the path that was proposed and gives
    // back the current answer. Both are captured by reference, so a test step only changes the
    // variable, and an empty answer counts as a cancelled choice.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &p, const QString &) {
        proposed = p;
        return answer;
    });
    answer = m_dir.filePath(QStringLiteral("saved/copy.png"));
    // True means that the entry was clicked, not that a file was written: this first save goes to
    // a folder that does not exist yet.
    QVERIFY(saveAs());
    QCOMPARE(proposed, FileChooser::proposedPath(QStringLiteral("face.jpg")));
    QVERIFY(!proposed.startsWith(QLatin1String("./")));
    // The folder does not exist: nothing written, nothing kept.
    QVERIFY(!QFile::exists(answer));
    QCOMPARE(BaseHelper::getInstance()->getMouseRightSavePath(), QString());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("saved"))));
    QVERIFY(saveAs());
    QVERIFY(QFile::exists(answer));
    // The stored folder ends with a slash, so the next proposal is formed by adding the file name
    // to it.
    QCOMPARE(BaseHelper::getInstance()->getMouseRightSavePath(), m_dir.filePath(QStringLiteral("saved/")));
    // The next save starts there.
    answer.clear();
    // The answer is empty this time, which cancels the save. The proposal is recorded all the
    // same, as the handler runs before the choice is known.
    QVERIFY(saveAs());
    QCOMPARE(proposed, m_dir.filePath(QStringLiteral("saved/face.jpg")));
    // The lambda refers to locals of this test, so it is taken out before they go.
    FileChooser::setHandler({});
}

// Paging down the record list goes on where the page above ended, also
// while new records come in at the top: the card cut off at the bottom of
// one page shows whole on the next, so no record is passed over. At the top
// the newest shows.
void tst_ScreeningBlocks::recordPagesFollowOnFromEachOther()
{
    TempSnapWidget list;
    list.setCardSize(2);
    // Each record gets a time of its own, 10:00 upwards, and this time serves as its name in all
    // the checks below. New records go in at row 0, so after twelve calls the top one is 10:11.
    const auto add = [&](int minute) {
        screening::CompareSnapInfo s = snap(0, 36.5);
        s.snapTarget.source.snap_time =
                QStringLiteral("2026-12-28 10:%1:00").arg(minute, 2, 10, QLatin1Char('0')).toStdString();
        list.addSnap(s);
    };
    for (int minute = 0; minute < 12; ++minute)
        add(minute);
    // Two and a half cards high: a page ends inside a card.
    list.resize(460, 185 * 5 / 2);
    // The height set above is 185 * 5 / 2 = 462 in whole numbers. Two cards fit whole and the
    // third is cut, which is the situation that could make a page step pass a record over.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QListWidget *view = list.listWidget();
    QScrollBar *bar = view->verticalScrollBar();
    QVERIFY(bar->isVisible());
    // The clock times of the cards shown whole, top first.
    const auto wholeTimes = [&] {
        // A card counts only when its full rectangle lies in the viewport. The one cut off at the
        // lower edge is left out, as the operator has not read it.
        QStringList times;
        for (int row = 0; row < view->count(); ++row)
            if (view->viewport()->rect().contains(view->visualItemRect(view->item(row))))
                times << labelText(list.card(row), "labelTime");
        return times;
    };
    const auto pageDown = [&] {
        // A click in the scroll bar's trough below its handle.
        QStyleOptionSlider option;
        // The option repeats the scroll bar's own state, because the style works out the handle
        // and the trough from these values. With the real numbers the click lands right under any
        // style.
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        // Half way between the lower ends of the handle and of the groove lies the free part of
        // the trough. A click there asks for one page step, as an operator's would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(handle.center().x(), (handle.bottom() + groove.bottom()) / 2));
    };
    QCOMPARE(wholeTimes().value(0), QStringLiteral("10:11:00"));
    pageDown();
    // The step may be animated or handled later, so the test waits until the bar has left the top
    // before it reads the page.
    QTRY_VERIFY(bar->value() > 0);
    const QStringList second = wholeTimes();
    QVERIFY(!second.isEmpty());
    // Two records come in while the operator reads the second page.
    add(30);
    add(31);
    // The two records went in above the page. The list has to shift its scroll position by their
    // height, otherwise the visible cards would slide down under the reader.
    QCOMPARE(wholeTimes(), second);
    // Characters 3 and 4 of a time such as 10:08:00 give the minute 08. Since older records lie
    // below, the next page is expected to start one minute earlier, at 10:07:00.
    const int minutesLeft = second.last().mid(3, 2).toInt();
    pageDown();
    QTRY_VERIFY(wholeTimes() != second);
    // The third page starts with the record after the second page's last.
    QCOMPARE(wholeTimes().value(0), QStringLiteral("10:%1:00").arg(minutesLeft - 1, 2, 10, QLatin1Char('0')));
    // Back at the top, the newest shows and new ones show as they come.
    bar->setValue(0);
    // At the very top the list follows the newest record again: 10:31 is the later of the two that
    // came in while the second page was read.
    QCOMPARE(wholeTimes().value(0), QStringLiteral("10:31:00"));
    add(32);
    QCOMPARE(wholeTimes().value(0), QStringLiteral("10:32:00"));
}

void tst_ScreeningBlocks::thirtyCardsAndDeferredRemoval()
{
    TempSnapWidget list;
    list.resize(360, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Counts the requests for an announcement. A card asks for one only when its snapshot is
    // marked live, so the thirty plain cards stay silent.
    QSignalSpy announced(&list, &TempSnapWidget::sendTempInfo);
    // The oldest: a stranger over temperature without a mask, announced.
    screening::CompareSnapInfo oldest = snap(1, 41.2, 2);
    oldest.live = true;
    list.addSnap(oldest);
    QVERIFY(list.card(0)->badge());
    // With i from 1 to 29 the temperatures run from 36.1 to 38.9. None of them equals 41.2 or
    // 39.0, so the oldest and the newest card can be told by their temperature.
    for (int i = 1; i < 30; ++i)
        list.addSnap(snap(0, 36.0 + 0.1 * i));
    QCOMPARE(list.count(), 30);
    // The newest: a library person, normal, wearing a mask, announced.
    screening::CompareSnapInfo newest = snap(0, 39.0, 1, true, 5, QStringLiteral("Ann"));
    newest.live = true;
    list.addSnap(newest);
    // The thirty-first snapshot leaves the count at 30: the oldest, at the lower end, has to make
    // room.
    QCOMPARE(list.count(), 30);
    // Objects given to deleteLater() remain children until their delete event is handled. Sending
    // these events now makes the count below cover only cards the list really keeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No card beyond the thirty shown is kept.
    QCOMPARE(list.listWidget()->findChildren<TempSnapItem *>().size(), 30);
    // The newest at row 0 shows nothing of the snapshot its card held before.
    TempSnapItem *top = list.card(0);
    // These checks look at each part a reused card could have kept from the oldest snapshot: its
    // temperature, the stranger's name, the over state and the mask badge.
    QCOMPARE(top->info().snapTarget.get_source().get_temperature(), 39.0);
    QCOMPARE(labelText(top, "labelName"), QStringLiteral("Ann"));
    QCOMPARE(labelText(top, "labelTemp"), QStringLiteral("39.0\u2103"));
    QVERIFY(!top->isOverTemperature());
    QVERIFY(!top->badge());
    for (int row = 0; row < list.count(); ++row)
        QVERIFY(list.card(row)->info().snapTarget.get_source().get_temperature() != 41.2);
    // Row 0 is where the list shows its newest, and the rows follow in order.
    const QRect topRect = list.listWidget()->visualItemRect(list.listWidget()->item(0));
    // The card is a widget laid over the list item. If row and widget came apart, the right data
    // would show in the wrong place, which the data checks alone would not reveal.
    QCOMPARE(top->geometry().topLeft(), topRect.topLeft());
    QTRY_VERIFY(list.card(1)->geometry().top() > top->geometry().bottom());
    // Row 1 holds the snapshot added with i = 29, that is 38.9. The expected value is written as
    // the same sum, so both sides carry the same rounding.
    QCOMPARE(list.card(1)->info().snapTarget.get_source().get_temperature(), 36.0 + 0.1 * 29);
    // Only the newest is announced: the oldest left before its turn came.
    QTRY_COMPARE(announced.count(), 1);
    // The signal's first argument is the person's name and the second the temperature with one
    // decimal and no unit.
    QCOMPARE(announced.first().at(0).toString(), QStringLiteral("Ann"));
    QCOMPARE(announced.first().at(1).toString(), QStringLiteral("39.0"));

    // Cleared cards leave the list at once and are deleted later.
    QPointer<TempSnapItem> cleared = list.card(5);
    // The argument false asks for a clearing by hand, which ignores the clear times. It removes
    // normal cards; the one over-temperature card has already left, so the list ends up empty.
    list.slot_clearNormalTempSnapPicture(false);
    QCOMPARE(list.count(), 0);
    // The pointer still holds: the card is out of the list but not yet destroyed, so a slot of
    // that card which is running at this moment can finish.
    QVERIFY(cleared);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!cleared);

    OverTempSnapWidget strip;
    // The alarm ids run from 100 to 130 and each new card goes in at row 0. The strip keeps 30, so
    // 130 stands first, 101 last, and 100 is gone.
    for (int i = 0; i < 31; ++i)
        strip.appendPersonInfo(m_picture, overSource(100 + i), TelvarArchiveCompareInfo());
    QCOMPARE(strip.count(), 30);
    QCOMPARE(strip.card(0)->snapSource().get_alarm_id(), 130);
    QCOMPARE(strip.card(29)->snapSource().get_alarm_id(), 101);
    // A picture that cannot be read adds nothing.
    strip.appendPersonInfo(m_dir.filePath("missing.jpg"), overSource(200), TelvarArchiveCompareInfo());
    // The full strip is unchanged: an unreadable picture must neither add a card nor push the
    // oldest one out.
    QCOMPARE(strip.card(0)->snapSource().get_alarm_id(), 130);
}

void tst_ScreeningBlocks::timedClearing_data()
{
    // One clear time is used for both kinds of card, and the two result columns tell how many of
    // the three cards of each kind are left.
    QTest::addColumn<int>("clearTime");
    QTest::addColumn<int>("normalLeft");
    QTest::addColumn<int>("overLeft");
    // Cards made at 1000 (two normal, two over) and 1030 (one each); now 1060.
    QTest::newRow("0 clears nothing") << 0 << 3 << 3;
    QTest::newRow("not set") << -1 << 3 << 3;
    // At 1060 the first two cards are exactly 60 s old and go, so the limit itself counts as
    // expired. The third, 30 s old, stays.
    QTest::newRow("60 s") << 60 << 1 << 1;
    // The ages of 60 and 30 s both reach the 20 s limit, so nothing is left.
    QTest::newRow("20 s") << 20 << 0 << 0;
}

void tst_ScreeningBlocks::timedClearing()
{
    QFETCH(int, clearTime);
    TempSnapWidget list;
    OverTempSnapWidget strip;
    TelvarAiCompareVoiceBroadcastStrategy strategy;
    // Both times are set to the same number on purpose. That each slot clears its own kind is
    // shown by the counts taken between the calls.
    strategy.normal_temperature_clear_time = clearTime;
    strategy.over_temperature_clear_time = clearTime;
    list.setStrategy(strategy);
    strip.setStrategy(strategy);
    g_now = 1000;
    // Two rounds at 1000 give two normal and two over-temperature records, and two cards in the
    // strip; the additions at 1030 make it three of each.
    for (int i = 0; i < 2; ++i) {
        list.addSnap(snap(0, 36.5));
        list.addSnap(snap(1, 38.0));
        strip.appendPersonInfo(m_picture, overSource(i), TelvarArchiveCompareInfo());
    }
    g_now = 1030;
    list.addSnap(snap(0, 36.5));
    list.addSnap(snap(1, 38.0));
    strip.appendPersonInfo(m_picture, overSource(9), TelvarArchiveCompareInfo());
    g_now = 1060;
    // With true the slot acts as the timer would and looks at each card's age. It is called
    // directly, so no timer has to fire.
    list.slot_clearNormalTempSnapPicture(true);
    int normal = 0, over = 0;
    for (int row = 0; row < list.count(); ++row)
        (list.card(row)->isOverTemperature() ? over : normal)++;
    QTEST(normal, "normalLeft");
    // The over-temperature cards are still three, although their time is up as well in two of the
    // rows: they wait for their own slot.
    QCOMPARE(over, 3);
    list.slot_clearOverTempSnapPicture(true);
    // What is left besides the normal cards are the over-temperature ones, so the difference is
    // their number.
    QTEST(list.count() - normal, "overLeft");
    strip.slot_clearOverTempSnapPicture(true);
    QTEST(strip.count(), "overLeft");
    // Without the timer every card of the kind goes, the others stay.
    list.slot_clearOverTempSnapPicture(false);
    // Called with false the slot ignores the age, so even the rows with a clear time of 0 or -1
    // lose their over-temperature cards.
    QCOMPARE(list.count(), normal);
}

void tst_ScreeningBlocks::newTagForTheFirstMinute()
{
    OverTempSnapWidget strip;
    strip.resize(700, 250);
    strip.appendPersonInfo(m_picture, overSource(1), TelvarArchiveCompareInfo());
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    OverTempSnapItem *card = strip.card(0);
    QTRY_VERIFY(card->isNewTagShown());
    // The card was made at 1000. At 1059 it is 59 s old and keeps its tag, at 1060 the full minute
    // is reached and the tag goes.
    g_now = 1059;
    // The slot is called directly in place of the timer that would drive it, once on each side of
    // the limit.
    strip.slot_handleOverTimeSnap();
    QVERIFY(card->isNewTagShown());
    g_now = 1060;
    strip.slot_handleOverTimeSnap();
    QVERIFY(!card->isNewTagShown());
    // The rest of the card does not change with the tag: the temperature is still shown.
    QCOMPARE(card->temperatureLabel()->text(), QStringLiteral("38.2\u2103"));
}

void tst_ScreeningBlocks::processedAlarmsRemoveTheirCards()
{
    OverTempSnapWidget strip;
    // Each card goes in at row 0, so the order of the rows is the reverse of this list. It puts 5
    // and 6 next to each other, where a removal that steps on after deleting a row would skip the
    // second one.
    for (const int id : {7, 6, 5, 8})
        strip.appendPersonInfo(m_picture, overSource(id), TelvarArchiveCompareInfo());
    // Rows: 8, 5, 6, 7; the two adjacent processed ones both go.
    QVector<TelvarSnapTargetSource> processed{overSource(5), overSource(6)};
    strip.slotOverTempAlarmProcessFinished(processed);
    QCOMPARE(strip.count(), 2);
    // The cards that stay keep their order, and they are recognised by their alarm ids, which is
    // also how the processed ones are found.
    QCOMPARE(strip.card(0)->snapSource().get_alarm_id(), 8);
    QCOMPARE(strip.card(1)->snapSource().get_alarm_id(), 7);
}

void tst_ScreeningBlocks::placeholderLines_data()
{
    // In the rows, result 1 shows the value, 2 nothing and 3 the judgement. The first line is this
    // part, three spaces and the status; the second line is the prompt text that belongs to the
    // state.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("colour");
    const QString v = QStringLiteral("38.1\u2103");
    QTest::newRow("value, over") << 1 << 1 << v + "   " + AppLanguageTr::translate("not OK")
                                 << AppLanguageTr::translate("TK_YouCanNotPass") << "$word_overtemp";
    QTest::newRow("judgement, normal") << 3 << 0 << AppLanguageTr::translate("TK_Normal") + "   OK"
                                       << AppLanguageTr::translate("TK_YouCanPass") << "$word_normaltemp";
    // The default texts for state 3 have the status "OK" but ask the person to test again. The row
    // keeps these two apart, as they are separate fields.
    QTest::newRow("judgement, abnormal 3") << 3 << 3 << AppLanguageTr::translate("TK_AbnormalTemperature") + "   OK"
                                           << AppLanguageTr::translate("TK_TestAgain") << "$word_anormaltemp";
    // The default texts have no entry for state 2. The status and the second line stay empty, yet
    // the colour is still that of an abnormal temperature.
    QTest::newRow("no entry for 2") << 1 << 2 << v + "   " << "" << "$word_anormaltemp";
    QTest::newRow("no temperature") << 2 << 1 << "   " + AppLanguageTr::translate("not OK")
                                    << AppLanguageTr::translate("TK_YouCanNotPass") << "$word_overtemp";
}

void tst_ScreeningBlocks::placeholderLines()
{
    QFETCH(int, result);
    QFETCH(int, state);
    // A new strategy comes with the default prompt texts, which are what the expected lines in the
    // rows are made of.
    ST_MSGVoiceBroadcastStrategy strategy = screening::newStrategy(1, 2);
    strategy.thermometry_result = result;
    NoshowVideoWidget card;
    card.setStrategy(strategy);
    // The strategy is set first, as it supplies the texts that the state then picks from.
    card.setTemperatureState(QStringLiteral("38.1\u2103"), state);
    QTEST(card.firstLine(), "first");
    QTEST(card.secondLine(), "second");
    QFETCH(QString, colour);
    // Whether the skin's colours are loaded depends on which tests have run before, for example
    // when this one runs alone. For both cases there is an expected colour: the skin's, or the
    // built-in one from this table.
    static const QMap<QString, QString> fallback{{"$word_overtemp", "#e52e2e"}, {"$word_anormaltemp", "#e77a38"},
                                                  {"$word_normaltemp", "#38e740"}};
    QColor expected = QssFormatHelper::getInstance()->findColorByKey(colour);
    if (!expected.isValid())
        expected = QColor(fallback.value(colour));
    QCOMPARE(card.textColour(), expected);
}

void tst_ScreeningBlocks::placeholderFontSizes()
{
    NoshowVideoWidget card;
    card.resize(800, 660);
    // The figures match a twelfth and an eighteenth of the height with the fraction dropped: 660 /
    // 12 = 55 and 660 / 18 = 36.67, then 330 / 12 = 27.5 and 330 / 18 = 18.33. A change to
    // rounding would show in three of the four.
    QCOMPARE(card.firstPointSize(), 55);
    QCOMPARE(card.secondPointSize(), 36);
    card.resize(400, 330);
    QCOMPARE(card.firstPointSize(), 27);
    QCOMPARE(card.secondPointSize(), 18);
}

void tst_ScreeningBlocks::promptTexts()
{
    TextConfigWidget dialog;
    QSignalSpy closed(&dialog, &TextConfigWidget::sendClose);
    std::vector<StrategyResultText> texts = screening::defaultPromptTexts();
    // An entry for code 2, for which the dialog has no fields. It must neither show up in the
    // fields nor come back from getTexts().
    StrategyResultText two;
    two.result_code = 2;
    two.text = "ignored";
    two.status = "ignored";
    texts.push_back(two);
    dialog.setTexts(texts);
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_6")->text(), AppLanguageTr::translate("TK_YouCanNotPass"));
    // An empty list leaves what was typed.
    dialog.findChild<QLineEdit *>("lineEdit_3")->setText(QStringLiteral("retry"));
    dialog.setTexts({});
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_3")->text(), QStringLiteral("retry"));
    // Starts with one entry in the list to show that getTexts() adds to what is there. The three
    // results follow at places 1 to 3, in the order 0, 3, 1.
    std::vector<StrategyResultText> out(1);
    dialog.getTexts(out);
    QCOMPARE(int(out.size()), 4);
    QCOMPARE(out[1].get_result_code(), 0);
    QCOMPARE(out[2].get_result_code(), 3);
    // The text typed into lineEdit_3 comes back as the status for code 3, which fixes the link
    // between that field and its code.
    QCOMPARE(out[2].get_status(), std::string("retry"));
    QCOMPARE(out[3].get_result_code(), 1);
    QCOMPARE(out[3].get_status(), std::string("not OK"));
    dialog.show();
    // Cancel closes the dialog without the signal. A caller that listens to sendClose therefore
    // takes over the texts only after OK.
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButtonCancel"), Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButtonOK"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_ScreeningBlocks::screenPicturePaths_data()
{
    // The column says whether a server path is given a local place at all. The rows that get none
    // are an absolute path, two that climb above the picture folder, and the empty path.
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("local");
    QTest::newRow("plain") << "cmu_pic/voice/a.png" << true;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("climbs out") << "cmu_pic/../../x.png" << false;
    // Backslashes are counted as separators too, so the same climb written in the Windows manner
    // is refused like the one before.
    QTest::newRow("backslashes climb") << "cmu_pic\\..\\..\\x.png" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ScreeningBlocks::screenPicturePaths()
{
    QFETCH(QString, server);
    QFETCH(bool, local);
    // An empty result stands for "refused", so a caller has one value to test before it downloads
    // or shows anything.
    const QString path = ScreenPictrueWidget::localPicturePath(server);
    QCOMPARE(!path.isEmpty(), local);
    if (local)
        QVERIFY(path.startsWith(ScreenPictrueWidget::localPictureDir() + QLatin1Char('/')));
    QCOMPARE(ScreenPictrueWidget::serverPicturePath(QStringLiteral("a.png")), QStringLiteral("cmu_pic/voice/a.png"));
    // A refused path downloads nothing and leaves the picture as it was.
    ScreenPictrueWidget picture;
    // The picture is shown through the label's style sheet. A recognisable sheet set beforehand
    // therefore tells whether setPicture() has touched the label.
    picture.label()->setStyleSheet(QStringLiteral("QLabel{color: red}"));
    if (!local && !server.isEmpty()) {
        picture.setPicture(server);
        QCOMPARE(picture.label()->styleSheet(), QStringLiteral("QLabel{color: red}"));
    }
}

void tst_ScreeningBlocks::ioRowsFromTheCount_data()
{
    // The margin differs between a single-digit number of rows that is even or odd in this table,
    // so it is given for each count and not worked out in the test.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("leftMargin");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("two") << 2 << 14;
    QTest::newRow("three") << 3 << 13;
}

void tst_ScreeningBlocks::ioRowsFromTheCount()
{
    QFETCH(int, count);
    IOOutputTabWidget rows;
    // The signal carries the output's number, counted from 1, and the operation, 1 for open and 0
    // for close.
    QSignalSpy pressed(&rows, &IOOutputTabWidget::view);
    rows.setIOOutputCount(count);
    QCOMPARE(rows.rowCount(), count);
    // Without rows there is no button to press and no row layout to measure, so the remaining
    // checks would only read null pointers.
    if (count == 0)
        return;
    QFETCH(int, leftMargin);
    QCOMPARE(rows.openButton(1)->parentWidget(), &rows);
    // The rows are layouts within the widget's own layout, so the margin belongs to the first
    // row's layout and not to the widget.
    const QLayout *row = rows.layout()->itemAt(0)->layout();
    QCOMPARE(row->contentsMargins().left(), leftMargin);
    QTest::mouseClick(rows.openButton(2), Qt::LeftButton);
    QTest::mouseClick(rows.closeButton(2), Qt::LeftButton);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(0), QVariantList({2, 1}));
    QCOMPARE(pressed.at(1), QVariantList({2, 0}));
    // A second opening shows only its own rows.
    rows.clearIOOutput();
    // One row after a clearing: buttons left over from the earlier rows would still be found, so
    // openButton(2) has to give null here.
    rows.setIOOutputCount(1);
    QCOMPARE(rows.rowCount(), 1);
    QVERIFY(!rows.openButton(2));
}

void tst_ScreeningBlocks::filterTypeFromItsBoxes_data()
{
    QTest::addColumn<bool>("platform");
    QTest::addColumn<bool>("nvr");
    QTest::addColumn<int>("type");
    // The two boxes add up: the platform counts 1 and the recorders 2, so both give 3. Neither
    // gives 999 and not 0, and the statistics panel takes that number as "ask nothing".
    QTest::newRow("both") << true << true << 3;
    QTest::newRow("recorders") << false << true << 2;
    QTest::newRow("platform") << true << false << 1;
    QTest::newRow("none") << false << false << 999;
}

void tst_ScreeningBlocks::filterTypeFromItsBoxes()
{
    QFETCH(bool, platform);
    QFETCH(bool, nvr);
    SnapStaticFilterWidget filter;
    std::vector<NODE> nodes;
    // The organisations come from the signed-in session, so this test needs the fixture although
    // it sends no request of its own.
    DeviceTreeNodes::getOrgaNodeList(nodes);
    QVERIFY(!nodes.empty());
    // Type 3 starts the widget with both boxes ticked, which is the state the clicks below start
    // from.
    filter.setOrgaNodes(nodes, nodes.front().id, 3);
    QCOMPARE(filter.selectedNode().id, nodes.front().id);
    QSignalSpy sent(&filter, &SnapStaticFilterWidget::sendNode);
    filter.show();
    // Clicks a box only if it has to change. The row "none" thus takes two clicks and sends two
    // signals, of which the last one counts; the row "both" takes none.
    if (filter.platformBox()->isChecked() != platform)
        QTest::mouseClick(filter.platformBox(), Qt::LeftButton);
    if (filter.nvrBox()->isChecked() != nvr)
        QTest::mouseClick(filter.nvrBox(), Qt::LeftButton);
    // No signal is right only when nothing had to be clicked.
    QVERIFY(!sent.isEmpty() || (platform && nvr));
    if (!sent.isEmpty())
        QTEST(sent.last().at(1).toInt(), "type");
    // An organisation not in the list keeps the one chosen before.
    filter.setOrgaNodes(nodes, 987654, 3);
    // The unknown id falls back on the organisation chosen before, not on an empty node, so the
    // panel always has something to ask for.
    QCOMPARE(filter.selectedNode().id, nodes.front().id);
}

void tst_ScreeningBlocks::statisticsPeriodsAndLiveCounting()
{
    SnapStatisticWidget panel;
    QCOMPARE(panel.timer()->interval(), 30000);
    // Type 999 shows zeros and asks nothing.
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 999);
    // Checked right after the call: a request, had there been one, would be counted as pending
    // now, before the event loop has run.
    QCOMPARE(ClientRequest::pendingCount(&panel), 0);
    QCOMPARE(panel.circle()->total(), 0);
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 1);
    // Type 1 is refreshed every ten minutes, against 30 s for the panel as made and for type 2.
    // Between refreshes the live counting keeps the figures moving.
    QCOMPARE(panel.timer()->interval(), 600000);
    QVERIFY(panel.isPending());
    // Live snapshots before the answer are not counted.
    panel.addSnapStatistic(true, true, false, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
    // The simulator's figures are not fixed here, so the counts at this moment serve as the base
    // for the differences below.
    const int total = panel.total(), over = panel.overTemp(), noMask = panel.noMask();
    QVERIFY(total > 0);
    QCOMPARE(panel.findChild<QLabel *>("labelTotal")->text(), QString::number(total));
    // Type 1 counts the platform's snapshots only.
    panel.addSnapStatistic(true, true, true, 3);
    // The last argument is the source. Source 3 does not belong to type 1, so none of the counts
    // may move.
    QCOMPARE(panel.total(), total);
    panel.addSnapStatistic(true, true, true, 1);
    QCOMPARE(panel.total(), total + 1);
    QCOMPARE(panel.overTemp(), over + 1);
    QCOMPARE(panel.noMask(), noMask + 1);
    // The circle draws its own number, so it is checked beside the panel's count.
    QCOMPARE(panel.circle()->total(), total + 1);
    // The same type again keeps the period; type 2 goes to 30 s.
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 1);
    QCOMPARE(panel.timer()->interval(), 600000);
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 2);
    QCOMPARE(panel.timer()->interval(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
    const int recorders = panel.total();
    panel.addSnapStatistic(true, false, false, 1);
    panel.addSnapStatistic(true, false, false, 3);
    // With type 2 it is the other way round: of the two snapshots, the one from source 1 is left
    // out and the one from source 3 counts, hence + 1.
    QCOMPARE(panel.total(), recorders + 1);
}

void tst_ScreeningBlocks::statisticsKeepTheNewestAnswer()
{
    SnapStatisticWidget panel;
    // The fault is bound to one message name and, with a count of 1, to the next such request. The
    // first query below meets it and the second one goes through.
    TelvarSimControlRequestMessage fault;
    fault.action = "fault";
    fault.target_op = "TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage";
    fault.fault = 1;
    fault.value = 1500;
    fault.count = 1;
    QCOMPARE(sendControl(fault), 0);
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 3);
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 3);
    // The first request's answer no longer counts.
    QCOMPARE(ClientRequest::pendingCount(&panel), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
    QVERIFY(panel.total() > 0);
    // Once the second answer is in, nothing may be left waiting for the replaced request, or
    // isPending() could later be changed by it.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&panel), 0, 10000);
    // A panel gone meanwhile gets no answer.
    fault.count = 1;
    QCOMPARE(sendControl(fault), 0);
    // Created on the heap so that it can be destroyed while its request is still on the way.
    auto *gone = new SnapStatisticWidget;
    gone->querySnapStatistic(1, QStringLiteral("Campus"), 3);
    delete gone;
    // The condition is never met, so this runs the event loop for 1800 ms. An answer that still
    // found its way to the deleted panel would be handled in this time and bring the test down.
    QVERIFY(KelvaneTest::waitUntil([] { return false; }, 1800) == false);
}

void tst_ScreeningBlocks::statisticsErrorAndTimeout()
{
    SnapStatisticWidget panel;
    // A first good answer gives the counts that the failures below have to leave alone.
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
    const int total = panel.total();
    TelvarSimControlRequestMessage fault;
    fault.action = "fault";
    fault.target_op = "TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage";
    fault.fault = 2;
    fault.value = -12;
    fault.count = 1;
    QCOMPARE(sendControl(fault), 0);
    // Repeats the query with the organisation and type of the last call, as the timer does.
    panel.slot_querySnapStatistic();
    // The request is over, so its count falls to 0. This is a different thing from isPending(),
    // which stays true until an answer with figures has come.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&panel), 0, 10000);
    // The counts shown stay; live counting waits for an answer.
    QCOMPARE(panel.total(), total);
    QVERIFY(panel.isPending());
    panel.addSnapStatistic(true, false, false, 1);
    QCOMPARE(panel.total(), total);
    // Looks for the text anywhere in the message, since the panel may put words around the
    // translated reason; messageShown() asks for the whole text instead.
    const auto shown = [](const QString &text) {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *box = qobject_cast<ZNMessageBoxFlowDownWidget *>(w))
                if (box->text().contains(text))
                    return true;
        return false;
    };
    QTRY_VERIFY(shown(AppLanguageTr::translate("TK_NoRight")));
    // The time limit belongs to the whole SDK, not to the panel. It is lowered to 500 ms to keep
    // the test short and put back afterwards for the tests that follow.
    const int timeout = DAX_AsyncTimeoutMs();
    DAX_SetAsyncTimeoutMs(500);
    fault.fault = 3;
    // The count in the fault is still 1, so this request runs into the time limit and the one
    // after it is answered again.
    QCOMPARE(sendControl(fault), 0);
    panel.slot_querySnapStatistic();
    QTRY_VERIFY_WITH_TIMEOUT(shown(AppLanguageTr::translate("TK_SDKTimeout")), 5000);
    DAX_SetAsyncTimeoutMs(timeout);
    panel.slot_querySnapStatistic();
    // A good answer after the error and the time-out ends the waiting, so the panel recovers
    // without being made anew.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
}

void tst_ScreeningBlocks::ioDialogSwitchesADemoCamera()
{
    EpidemicPreview page;
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Looks the camera up by name in the simulator's demo data and gives its ids. A channel id of
    // 0 would mean that the demo has no such camera.
    const ThermalTestCamera west = thermalTestCamera(*m_fixture, "Yard Fence West");
    QVERIFY(west.channelId > 0);
    QVERIFY(openIoFromTree(page, west.channelId));
    QTRY_VERIFY_WITH_TIMEOUT(page.ioDialog() && page.ioDialog()->isVisible(), 10000);
    IOOutputWidget *dialog = page.ioDialog();
    // This camera has four outputs in the demo data, and the dialog makes one row for each.
    QCOMPARE(dialog->rows()->rowCount(), 4);
    QTest::mouseClick(dialog->rows()->openButton(1), Qt::LeftButton);
    // The buttons wait with the switch.
    QVERIFY(dialog->isSwitching());
    QVERIFY(!dialog->rows()->closeButton(3)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSwitching(), 10000);
    // The kind tells success, 1, from failure, 2. It is checked beside the text, because the text
    // alone does not say how the tip is drawn.
    QCOMPARE(dialog->lastTipKind(), 1);
    QCOMPARE(dialog->lastTip(), AppLanguageTr::translate("TK_OpenSucess"));
    QVERIFY(dialog->rows()->closeButton(3)->isEnabled());
    // The demo's broken output says so, as a failure.
    QTest::mouseClick(dialog->rows()->closeButton(4), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSwitching(), 10000);
    QCOMPARE(dialog->lastTipKind(), 2);
    // The arguments are the output's number and the operation, here closing output 4, so the tip
    // names what failed.
    QCOMPARE(dialog->lastTip(), screening::ioFailureTip(4, 0));
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Closing clears the rows, so the next camera does not open on top of the rows of this one.
    QCOMPARE(dialog->rows()->rowCount(), 0);
}

void tst_ScreeningBlocks::ioDialogShowsEachOutputsState()
{
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    QVERIFY(east.channelId > 0);
    // Another desk switches an output of the camera (its own session).
    const auto switchElsewhere = [&](int output, int operation) {
        // Sends the request through the second login. The page cannot know of this switch from its
        // own actions; it has to hear it from the server.
        TelvarSetIoOutputParamRequestMessage req;
        req.setCmd("set_io_output_param");
        req.setCMUID(east.cmu);
        req.setChannelUID(east.uid);
        req.setDeviceId(east.deviceId);
        ST_MSGIoOutputParam entry;
        entry.io_output = output;
        entry.operation_type = operation;
        req.setIoOutputParamInfoList({entry});
        TelvarSetIoOutputParamResponseMessage resp;
        // The answer can be a success and still list outputs that did not switch, so both are
        // tested.
        return DAX_SendReqAndRecvResp(m_control, req, resp) == 0 && resp.get_failed_list().empty();
    };
    const QString on = AppLanguageTr::translate("TK_IOOutputStateOn");
    const QString off = AppLanguageTr::translate("TK_IOOutputStateOff");
    // Switched before the page opens, so that the two rows begin in different states and a mix-up
    // of rows shows.
    QVERIFY(switchElsewhere(2, 1));
    // Runs on each way out, also when a check fails and returns early. It is declared after the
    // lambda it calls, so it is destroyed before it.
    auto restore = qScopeGuard([&] { switchElsewhere(1, 0); switchElsewhere(2, 0); });

    EpidemicPreview page;
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(openIoFromTree(page, east.channelId));
    QTRY_VERIFY_WITH_TIMEOUT(page.ioDialog() && page.ioDialog()->isVisible(), 10000);
    IOOutputTabWidget *rows = page.ioDialog()->rows();
    QCOMPARE(rows->rowCount(), 2);
    // The states as the dialog opens.
    QTRY_COMPARE_WITH_TIMEOUT(rows->stateLabel(2)->text(), on, 10000);
    // No wait is needed here: the states of both outputs come together, and the wait for row 2 has
    // just ended.
    QCOMPARE(rows->stateLabel(1)->text(), off);
    // Switched here, the row follows the device.
    QTest::mouseClick(rows->openButton(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(rows->stateLabel(1)->text(), on, 10000);
    // Switched at the other desk while the dialog is open.
    QVERIFY(switchElsewhere(2, 0));
    QTRY_COMPARE_WITH_TIMEOUT(rows->stateLabel(2)->text(), off, 10000);
    // The change made at the other desk concerns output 2 alone, so row 1 keeps the state it was
    // given here.
    QCOMPARE(rows->stateLabel(1)->text(), on);
    QTest::mouseClick(rows->closeButton(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(rows->stateLabel(1)->text(), off, 10000);
}

// A recorder's channel (the Gate Recorder's thermal one) has no outputs of
// its own here: the page says so and opens nothing. A camera's dialog opens
// at the player's lower right corner, above the strip.
void tst_ScreeningBlocks::ioDialogRefusedForRecordersAndPlacedAtThePlayer()
{
    int recorderChannel = 0;
    // Reads the simulator's tables directly, since the test wants one particular channel of a
    // recorder and not one of the cameras the helper knows by name.
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *gate = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Gate Recorder"; });
        // Leaves the channel at 0, which the check after the call reports.
        if (!gate)
            return;
        // A recorder can have channels of several kinds. Type 13 picks the thermal one, which is
        // the kind that this page's tree shows.
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &x) { return x.get_device_id() == gate->get_id() && x.get_channel_type_id() == 13; });
        recorderChannel = c ? c->get_id() : 0;
    });
    QVERIFY(recorderChannel > 0);
    EpidemicPreview page;
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(openIoFromTree(page, recorderChannel));
    QTRY_VERIFY(messageShown(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT")));
    // Refused before a dialog was made, so the pointer is still null. The same page then opens one
    // for the camera, which shows that the refusal leaves nothing blocked.
    QVERIFY(!page.ioDialog());

    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    QVERIFY(openIoFromTree(page, east.channelId));
    QTRY_VERIFY_WITH_TIMEOUT(page.ioDialog() && page.ioDialog()->isVisible(), 10000);
    IOOutputWidget *dialog = page.ioDialog();
    const FormVideoPlayer *player = page.player();
    // The corner is taken in screen coordinates because the dialog is a window of its own and its
    // position is given on the screen.
    const QPoint corner = player->mapToGlobal(QPoint(player->width(), player->height()));
    // With the corner at (1000, 600), a dialog of 300 by 200 has to stand at (700, 345): 700 + 300
    // = 1000 and 345 + 200 + 55 = 600. The 55 pixels keep it above the strip. Its place can settle
    // after the show, hence the repeated comparison.
    QTRY_COMPARE(dialog->pos() + QPoint(dialog->width(), dialog->height() + 55), corner);
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButtonClose"), Qt::LeftButton);
}

void tst_ScreeningBlocks::deviceTreeOffersIoOutputs()
{
    RealtimeTempDeviceWidget tree;
    tree.resize(300, 500);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QVector<NODE> all;
    tree.treeView()->getAllItemData(all);
    const ThermalTestCamera west = thermalTestCamera(*m_fixture, "Yard Fence West");
    QModelIndex found;
    bool faceCamera = false;
    for (const NODE &n : all) {
        if (DeviceTreeNodes::isSignalChannelDvice(n.type) && n.id == west.channelId)
            found = tree.treeView()->getSelectedNode(n.uid);
        // The object pointer is tested before the cast, as a node need not carry a device record.
        if (n.type == NodeTypeDevice && n.object
            && static_cast<const TelvarDevice *>(n.object)->get_device_type_id() == 14)
            faceCamera = true;
    }
    QVERIFY(found.isValid());
    // Face cameras measure temperatures but are no thermal cameras.
    QVERIFY(!faceCamera);
    QStringList entries;
    // Collects the captions besides triggering the entry, so a failure can name what the menu did
    // offer.
    DeviceWidget::menuRunner = [&](QMenu *menu, const QPoint &) {
        for (QAction *a : menu->actions())
            entries << a->text();
        if (menu->actions().contains(tree.ioOutputAction()))
            tree.ioOutputAction()->trigger();
    };
    QSignalSpy opened(&tree, &RealtimeTempDeviceWidget::sig_openIOOutput);
    tree.treeView()->scrollTo(found);
    const QRect rect = tree.treeView()->visualRect(found);
    const QPoint at = tree.treeView()->viewport()->mapToGlobal(rect.center());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, tree.mapFromGlobal(at), at);
    QApplication::sendEvent(&tree, &menu);
    // Cleared before the checks, because a failing check returns at once and would leave the hook
    // with references to this function's locals.
    DeviceWidget::menuRunner = nullptr;
    QVERIFY2(entries.contains(AppLanguageTr::translate("TK_IOOutput")), qPrintable(entries.join(',')));
    QCOMPARE(opened.count(), 1);
    // The signal carries the channel's id and not the device's, which is what the page needs to
    // ask for the outputs.
    QCOMPARE(opened.first().first().toInt(), west.channelId);
}

void tst_ScreeningBlocks::noticeFilter_data()
{
    // The expected column lists the archive ids of the pairs that get through, so an empty list
    // means that the notice makes no card at all.
    QTest::addColumn<TelvarCompareNotifyMessage>("notice");
    QTest::addColumn<bool>("allChannels");
    QTest::addColumn<Strategies>("strategies");
    QTest::addColumn<std::vector<int>>("expected");
    const std::string watched = "tcam-1#1";
    // Without strategies the filter falls back on showing strangers and every temperature state.
    const Strategies none;
    const Strategies hideStrangers{firstWith(1, 1)};
    const Strategies overOnly{firstWith(2, 2)};
    // Differs from the accepted notice in the measurement alone. The row shows that a snapshot
    // without a temperature still passes the filter.
    TelvarCompareNotifyMessage unmeasured = noticeOf(watched, 0, {4});
    unmeasured.snap_target.temperature_flag = 0;
    QTest::newRow("thermal, watched, matched") << noticeOf(watched, 0, {4}) << false << none << std::vector<int>{4};
    QTest::newRow("thermal, no measurement") << unmeasured << false << none << std::vector<int>{4};
    // The rows that turn away a device type or a target type watch every channel, so the rejection
    // cannot be put down to the channel.
    QTest::newRow("a plain camera") << noticeOf(watched, 0, {4}, 0, 11) << true << none << std::vector<int>{};
    QTest::newRow("a recorder") << noticeOf(watched, 0, {4}, 0, 3) << true << none << std::vector<int>{};
    QTest::newRow("not a face") << noticeOf(watched, 0, {4}, 3) << true << none << std::vector<int>{};
    QTest::newRow("channel not watched") << noticeOf("tcam-2#1", 0, {4}) << false << none << std::vector<int>{};
    QTest::newRow("every channel") << noticeOf("tcam-2#1", 0, {4}) << true << none << std::vector<int>{4};
    // One notice can give several pairs, and so several cards: each match stands for itself, the
    // stranger's among them.
    QTest::newRow("two matches and a stranger, strangers shown")
            << noticeOf(watched, 0, {4, 5, -99999}) << false << none << std::vector<int>{4, 5, -99999};
    QTest::newRow("two matches and a stranger, strangers hidden")
            << noticeOf(watched, 0, {4, 5, -99999}) << false << hideStrangers << std::vector<int>{4, 5};
    QTest::newRow("no comparison, strangers shown") << noticeOf(watched, 0, {}) << false << none
                                                    << std::vector<int>{-99999};
    QTest::newRow("no comparison, strangers hidden") << noticeOf(watched, 0, {}) << false << hideStrangers
                                                     << std::vector<int>{};
    // With record mode 2 a single state passes. The abnormal row matters as much as the normal
    // one, because "not normal" would let it through.
    QTest::newRow("over temperatures only, normal") << noticeOf(watched, 0, {4}) << false << overOnly
                                                    << std::vector<int>{};
    QTest::newRow("over temperatures only, abnormal") << noticeOf(watched, 2, {4}) << false << overOnly
                                                      << std::vector<int>{};
    QTest::newRow("over temperatures only, over") << noticeOf(watched, 1, {4}) << false << overOnly
                                                  << std::vector<int>{4};
}

void tst_ScreeningBlocks::noticeFilter()
{
    QFETCH(TelvarCompareNotifyMessage, notice);
    QFETCH(bool, allChannels);
    QFETCH(Strategies, strategies);
    QFETCH(std::vector<int>, expected);
    std::vector<int> got;
    // The third argument is the list of watched channels; it counts only when allChannels is
    // false, as the row "every channel" shows.
    for (const TelvarArchiveCompareInfo &m :
         screening::acceptedPairs(notice, allChannels, {QStringLiteral("tcam-1#1")}, strategies))
        got.push_back(m.get_archive_id());
    QCOMPARE(got, expected);
}

void tst_ScreeningBlocks::pushedSnapshotsMakeCards_data()
{
    // One row changes one property of a good notice: its measurement, its snapshot, its person or
    // that person's photo. The card column gives what the record list shows in the end.
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("snapLoads");
    QTest::addColumn<int>("archiveId");
    QTest::addColumn<bool>("archiveLoads");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("temperature");
    QTest::newRow("measured, a person") << true << true << 5 << true << true << QStringLiteral("36.6\u2103");
    QTest::newRow("no measurement") << false << true << 5 << true << true << QString();
    QTest::newRow("a stranger") << true << true << -99999 << true << true << QStringLiteral("36.6\u2103");
    QTest::newRow("the snapshot does not load") << true << false << 5 << true << false << QString();
    QTest::newRow("the photo does not load") << true << true << 5 << false << false << QString();
}

// Snapshots the platform pushes as an operator meets them on the record
// list: one without a measurement still makes its card (its clock time
// shows), a stranger's shows the stand-in photo, and one whose snapshot or
// person photo does not load makes none.
void tst_ScreeningBlocks::pushedSnapshotsMakeCards()
{
    QFETCH(bool, measured);
    QFETCH(bool, snapLoads);
    QFETCH(int, archiveId);
    QFETCH(bool, archiveLoads);
    QFETCH(bool, card);
    QFETCH(QString, temperature);
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    // The notice carries the camera's real device type, taken from the session, because the filter
    // decides by it.
    const TelvarDevice *camera = SessionDevices::getDevicesById(east.deviceId);
    QVERIFY(camera);
    IntelligentSnapConfigParam config;
    // Restricts window 1 to this camera before the page reads its configuration, so that other
    // channels cannot bring cards into the list.
    config.allChannels = false;
    config.channelUids = QStringList{QString::fromStdString(east.uid)};
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, config));
    auto restore = qScopeGuard([] { ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam()); });
    EpidemicPreview page;
    page.resize(1200, 700);
    QVERIFY(showWindowOne(page));
    // The history and its pictures are in before anything is pushed. Otherwise a card of the
    // history could still come between the two pushed ones.
    QTRY_VERIFY_WITH_TIMEOUT(page.historyLoaded() && page.pendingPictures() == 0, 10000);

    // Static, so the numbers go on over the rows, which share one cache folder. A picture that
    // loads in one row can then not stand in for one of the next row that must not.
    static int pushed = 0;
    const auto noticeAt = [&](const QString &time, bool snapOk, bool photoOk, int archive) {
        const QString tag = QString::number(++pushed);
        TelvarCompareNotifyMessage n = noticeOf(east.uid, 0, {}, 0, camera->get_device_type_id());
        TelvarSnapTargetSource &s = n.snap_target;
        s.snap_url = cachedPicture(QStringLiteral("snap-%1.jpg").arg(tag), snapOk).toStdString();
        s.snap_time = QStringLiteral("2026-12-28 %1").arg(time).toStdString();
        s.set_compare_flag(1);
        s.temperature_flag = measured ? 1 : 0;
        s.temperature = measured ? 36.6 : 0.0;
        TelvarArchiveCompareInfo m;
        m.archive_id = archive;
        m.archive_group_id = 1;
        m.score = 0.9f;
        // A stranger's match has neither a name nor a photo of its own; the page has to supply the
        // picture.
        if (archive != -99999) {
            m.archive.name = "Ann Lee";
            m.archive_image_url = cachedPicture(QStringLiteral("photo-%1.jpg").arg(tag), photoOk).toStdString();
        }
        n.list_archive.push_back(m);
        return n;
    };
    // The time of day is the key, since neither the row nor the number of cards is fixed. The two
    // times used here differ by a second, so the cards cannot be mistaken for each other.
    const auto cardAt = [&](const QString &time) -> TempSnapItem * {
        for (int row = 0; row < page.records()->count(); ++row)
            if (TempSnapItem *c = page.records()->card(row))
                if (labelText(c, "labelTime") == time)
                    return c;
        return nullptr;
    };
    // The snapshot under test, then one that shows: by the time the second
    // shows, the first has had its turn.
    QVERIFY(push(noticeAt(QStringLiteral("01:02:03"), snapLoads, archiveLoads, archiveId)));
    QVERIFY(push(noticeAt(QStringLiteral("01:02:04"), true, true, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(cardAt(QStringLiteral("01:02:04")), 10000);
    TempSnapItem *shown = cardAt(QStringLiteral("01:02:03"));
    // One check covers both outcomes: the card is there when the row expects it and lacking when
    // it does not.
    QCOMPARE(shown != nullptr, card);
    if (!shown)
        return;
    if (!temperature.isEmpty())
        QCOMPARE(labelText(shown, "labelTemp"), temperature);
    const TelvarArchiveCompareInfo &person = shown->info().compareInfo;
    if (archiveId == -99999) {
        // The notice came with a score of 0.9 and no picture. The page replaces both for a
        // stranger: a built-in image and a score of 0, so no likeness to a person is shown.
        QCOMPARE(QString::fromStdString(person.get_archive_image_url()),
                 QStringLiteral(":/images/home/charts/ai/image_nodate.png"));
        QCOMPARE(person.get_score(), 0.0f);
    } else {
        // The person's photo was fetched beside the snapshot.
        QVERIFY(QString::fromStdString(person.get_archive_image_url()).startsWith(SnapCache::dir()));
    }
}

// The temperature action of an over-temperature card opens the processing
// dialog with the card's own face snapshot beside the matched person's
// library photo, not pictures of another face.
void tst_ScreeningBlocks::overTempCardOpensItsFaceAndPerson()
{
    // The live comparisons are produced by the analysis servers, so without them no face would
    // ever come, whatever rate is set.
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
    // The strip does not know the dialog's class and asks the registry for one. The test has to
    // provide it, as the part of the application that normally does so does not run here.
    ServiceRegistry::instance().provide<AlarmProcessor>(
            [](QWidget *parent) -> AlarmProcessor * { return new OverTemperatureProcessDialog(parent); });
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    // Sets how many faces a second the simulator makes for this camera; 0 stops it.
    const auto rate = [&](int perSecond) {
        TelvarSimControlRequestMessage req;
        req.action = "live_compare";
        req.value = perSecond;
        req.target_op = east.uid;
        return sendControl(req);
    };
    IntelligentSnapConfigParam config;
    config.allChannels = false;
    config.channelUids = QStringList{QString::fromStdString(east.uid)};
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, config));
    // Stops the faces and restores the configuration on each way out, so that no later test meets
    // live snapshots from here.
    auto restore = qScopeGuard([&] {
        rate(0);
        ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam());
    });
    EpidemicPreview page;
    page.resize(1400, 900);
    QVERIFY(showWindowOne(page));
    QTRY_VERIFY_WITH_TIMEOUT(page.historyLoaded() && page.pendingPictures() == 0, 10000);
    OverTempSnapWidget *strip = page.overTemperatures();
    // A library person's over-temperature card of a live face.
    const auto personCard = [&]() -> OverTempSnapItem * {
        for (int row = 0; row < strip->count(); ++row)
            if (OverTempSnapItem *c = strip->card(row)) {
                // The card keeps the matched person in a dynamic property. A stranger has a
                // negative archive id there and a snapshot without an alarm a negative alarm id,
                // so both have to be above 0.
                const auto person = c->property("archiveImageInfo").value<TelvarArchiveCompareInfo>();
                if (person.get_archive_id() > 0 && c->snapSource().get_alarm_id() > 0)
                    return c;
            }
        return nullptr;
    };
    QCOMPARE(rate(20), 0);
    // Only some of the faces are a known person over temperature, so a generous time is allowed at
    // 20 faces a second.
    QTRY_VERIFY_WITH_TIMEOUT(personCard(), 30000);
    QCOMPARE(rate(0), 0);
    // Looked up again after the faces have stopped. New cards go in at the front and full strips
    // drop old ones, so a pointer taken earlier might no longer be valid.
    OverTempSnapItem *card = personCard();
    const QString face = QString::fromStdString(card->snapSource().get_snap_url());
    const QString photo =
            QString::fromStdString(card->property("archiveImageInfo").value<TelvarArchiveCompareInfo>().get_archive_image_url());
    // Both paths lead into the picture cache, so the files are local and the dialog can be
    // compared with them by path.
    QVERIFY(face.startsWith(SnapCache::dir()));
    QVERIFY(photo.startsWith(SnapCache::dir()));

    QEvent enter(QEvent::Enter);
    // The tool button shows while the pointer is over the picture. The event imitates this without
    // moving the real pointer.
    QCoreApplication::sendEvent(card->picture(), &enter);
    auto *action = card->picture()->findChild<QToolButton *>(QStringLiteral("toolButtonLiveTemperature"));
    QVERIFY(action && action->isVisible());
    action->click();
    QTRY_VERIFY_WITH_TIMEOUT(strip->processor() && strip->processor()->isVisible(), 10000);
    auto *snapshot = strip->processor()->findChild<Piclab *>(QStringLiteral("widgetSrc"));
    auto *person = strip->processor()->findChild<Piclab *>(QStringLiteral("widgetDst"));
    QVERIFY(snapshot && person);
    QTRY_VERIFY_WITH_TIMEOUT(snapshot->hasPicture() && person->hasPicture(), 10000);
    // Source and destination are compared one by one, as two pictures that are loaded but swapped
    // would pass the check before.
    QCOMPARE(snapshot->picurl(), face);
    QCOMPARE(person->picurl(), photo);
}

void tst_ScreeningBlocks::withinOrganisation_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("counted");
    // The codes take three digits for each level, so a place below another one starts with the
    // other's code: 001002003 lies in 001002 and in 001.
    QTest::newRow("its own") << "001002" << "001002" << true;
    QTest::newRow("one below") << "001002003" << "001002" << true;
    QTest::newRow("the root") << "001002003" << "001" << true;
    QTest::newRow("a sibling") << "001003" << "001002" << false;
    // 001001002 holds the text 001002 from its fourth digit on, yet lies in another branch. The
    // row fails if the rule searches for the code anywhere and not at the start.
    QTest::newRow("the code inside another's") << "001001002" << "001002" << false;
    QTest::newRow("above it") << "001" << "001002" << false;
    // A device without a code is in no organisation, not even below the root.
    QTest::newRow("no code") << "" << "001" << false;
}

void tst_ScreeningBlocks::withinOrganisation()
{
    QFETCH(QString, device);
    QFETCH(QString, selected);
    QFETCH(bool, counted);
    QCOMPARE(screening::withinOrganisation(device, selected), counted);
}

// Live faces of a camera outside the organisation of the statistics make
// cards but are not counted; those of a camera inside it are.
void tst_ScreeningBlocks::liveSnapshotsCountOnlyInTheSelectedOrganisation()
{
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
    const ThermalTestCamera east = thermalTestCamera(*m_fixture, "Yard Fence East");
    const ThermalTestCamera battery = thermalTestCamera(*m_fixture, "Battery Store");
    QVERIFY(!east.uid.empty() && !battery.uid.empty());
    const TelvarDevice *yardCamera = SessionDevices::getDevicesById(east.deviceId);
    const TelvarDevice *batteryCamera = SessionDevices::getDevicesById(battery.deviceId);
    QVERIFY(yardCamera && batteryCamera);
    // The whole test rests on this: were both cameras in one organisation, the first half would
    // prove nothing.
    QVERIFY(yardCamera->get_group_id() != batteryCamera->get_group_id());
    const auto rate = [&](const ThermalTestCamera &camera, int perSecond) {
        TelvarSimControlRequestMessage req;
        req.action = "live_compare";
        req.value = perSecond;
        req.target_op = camera.uid;
        return sendControl(req);
    };
    IntelligentSnapConfigParam config;
    config.allChannels = false;
    config.channelUids = QStringList{QString::fromStdString(east.uid), QString::fromStdString(battery.uid)};
    config.orgaId = yardCamera->get_group_id();
    // Type 3 counts both kinds of source, so the organisation is the one reason left for not
    // counting a snapshot.
    config.statisticsType = 3;
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, config));
    auto restore = qScopeGuard([&] {
        rate(east, 0);
        ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam());
    });

    EpidemicPreview page;
    page.resize(1200, 700);
    QVERIFY(showWindowOne(page));
    QCOMPARE(page.selectedOrganisation(), yardCamera->get_group_id());
    QTRY_VERIFY_WITH_TIMEOUT(!page.statistics()->isPending(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(page.historyLoaded() && page.pendingPictures() == 0, 10000);
    // Taken after the first answer and after the history are in, so that what is added from here
    // on comes from live snapshots.
    const int total = page.statistics()->total();
    // Every live card asks for its announcement, a card of either camera.
    QSignalSpy liveCards(page.records(), &TempSnapWidget::sendTempInfo);

    QCOMPARE(rate(battery, 20), 0);
    // Three cards show that the snapshots did reach the page; an unchanged total without this
    // could also mean that none came.
    QTRY_VERIFY_WITH_TIMEOUT(liveCards.count() >= 3, 20000);
    QCOMPARE(rate(battery, 0), 0);
    // A snapshot whose picture is still loading might be counted later, so the comparison waits
    // until none is left.
    QTRY_VERIFY_WITH_TIMEOUT(page.pendingPictures() == 0, 10000);
    QCOMPARE(page.statistics()->total(), total);

    QCOMPARE(rate(east, 20), 0);
    // The total is at least three above the base and no exact figure, since the faces go on coming
    // while the test looks.
    QTRY_VERIFY_WITH_TIMEOUT(page.statistics()->total() >= total + 3, 20000);
}

void tst_ScreeningBlocks::overTempStripByAlarmAndClearTime_data()
{
    // The alarm column is the valid mark of the temperature. State, mark and clear time are tested
    // against each other by changing one of them in a row.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QString>("clearTime");
    QTest::addColumn<bool>("enters");
    // The snapshot is taken at 2026-12-28 10:20:30.
    QTest::newRow("over, alarm, never cleared") << 1 << true << QString() << true;
    QTest::newRow("over without its alarm") << 1 << false << QString() << false;
    QTest::newRow("normal") << 0 << true << QString() << false;
    QTest::newRow("abnormal") << 2 << true << QString() << false;
    QTest::newRow("cleared before") << 1 << true << "2026-12-28 10:20:29" << true;
    // The clear time itself is still cleared: only a snapshot later than that second comes in, as
    // the row before shows with 10:20:29.
    QTest::newRow("cleared at that second") << 1 << true << "2026-12-28 10:20:30" << false;
    QTest::newRow("cleared after") << 1 << true << "2026-12-28 11:00:00" << false;
    // A clear time that cannot be read counts as none, so a damaged configuration hides nothing.
    QTest::newRow("unreadable clear time") << 1 << true << "yesterday" << true;
}

void tst_ScreeningBlocks::overTempStripByAlarmAndClearTime()
{
    QFETCH(int, state);
    QFETCH(bool, alarm);
    QFETCH(QString, clearTime);
    QFETCH(bool, enters);
    TelvarSnapTargetSource s = snap(state, 38.0).snapTarget.get_source();
    s.temperature_valid = alarm;
    QCOMPARE(screening::entersOverTempStrip(s, clearTime), enters);
    // Without a measurement the answer is no, whatever the state, the mark and the clear time say.
    // It is repeated for each row, so this condition stands above the others.
    s.temperature_flag = 0;
    QVERIFY(!screening::entersOverTempStrip(s, clearTime));
}

void tst_ScreeningBlocks::displayRulesOfTheFirstStrategy()
{
    // With no strategy there is no carousel, so a page that has not loaded its strategies shows
    // the plain player.
    QVERIFY(!screening::showsOnCarousel({}));
    ST_MSGVoiceBroadcastStrategy s = screening::newStrategy(2, 2);
    s.display_mode = 1;
    // In display mode 1 the thermometry mode decides: 2 alone turns the carousel off.
    for (const int mode : {1, 2, 3, 4}) {
        s.thermometry_mode = mode;
        QCOMPARE(screening::showsOnCarousel({s}), mode != 2);
    }
    s.display_mode = 2;
    s.thermometry_mode = 1;
    // Display mode 2 turns it off even with a thermometry mode that allows it.
    QVERIFY(!screening::showsOnCarousel({s}));
    // The placeholder covers the video in private mode with custom content only.
    s.image_display_mode = 2;
    // The next three checks change one of the two settings at a time, so both are shown to be
    // needed.
    s.screen_content_mode = 1;
    QVERIFY(screening::placeholderShown(s));
    s.screen_content_mode = 2;
    QVERIFY(!screening::placeholderShown(s));
    s.image_display_mode = 1;
    s.screen_content_mode = 1;
    QVERIFY(!screening::placeholderShown(s));
}

void tst_ScreeningBlocks::historyWindowFollowsClearTimes()
{
    const QDateTime now(QDate(2026, 12, 28), QTime(10, 20, 30));
    ST_MSGVoiceBroadcastStrategy s = screening::newStrategy(2, 2);
    s.over_temperature_clear_time = 60;
    s.normal_temperature_clear_time = 120;
    // The longer of the two clear times sets the start: 120 s before 10:20:30 is 10:18:30. Records
    // of both kinds that are still due on the screen lie in this span.
    QCOMPARE(screening::historyWindow({s}, now),
             qMakePair(QStringLiteral("2026-12-28 10:18:30"), QStringLiteral("2026-12-28 10:20:30")));
    // A time of -1 means that nothing is cleared. There is then no limit to count back by, and the
    // window begins at midnight of the same day.
    s.over_temperature_clear_time = -1;
    s.normal_temperature_clear_time = -1;
    QCOMPARE(screening::historyWindow({s}, now),
             qMakePair(QStringLiteral("2026-12-28 00:00:00"), QStringLiteral("2026-12-28 10:20:30")));
    // Without strategies the same start applies, so the history can be asked for in any case.
    QCOMPARE(screening::historyWindow({}, now).first, QStringLiteral("2026-12-28 00:00:00"));
}

// A new window copies the other screening window's strategies, or the live
// view's, and creates the two defaults only when none exist, once.
void tst_ScreeningBlocks::windowStrategiesCopiedOrCreated()
{
    // Empties the table in the simulator itself, behind the back of the server's requests, so that
    // each part below starts from no strategy in any window.
    const auto clearAll = [&] {
        m_fixture->sim().runTables([](SimTables &store) {
            auto &table = store.table<ST_MSGVoiceBroadcastStrategy>(QStringLiteral("ai_voice_strategy"));
            // The ids are collected first and removed afterwards, since removing rows while the
            // table is walked would disturb the walk.
            std::vector<int> ids;
            table.forEach([&](const ST_MSGVoiceBroadcastStrategy &s) { ids.push_back(s.get_id()); });
            for (const int id : ids)
                table.remove(id);
        });
    };
    const auto addTo = [&](int window, const char *speech) {
        // The stranger's strategy, 2, goes in before the registered one, 1, as the first place in
        // a window's list is the stranger's.
        for (const int recognition : {2, 1}) {
            ST_MSGVoiceBroadcastStrategy s = screening::newStrategy(window, recognition);
            // The speech text marks the window the strategy was written for. A copy in window 3
            // then shows which window it came from.
            s.speech_content = speech;
            TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage req;
            req.setVoiceBroadcastStrategy(s);
            TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage resp;
            QCOMPARE(DAX_SendReqAndRecvResp(m_control, req, resp), 0);
        }
    };
    // Runs the loader as a page's first show would and gives back the list it reports.
    const auto load = [&](int window) {
        WindowStrategyLoader loader;
        QSignalSpy done(&loader, &WindowStrategyLoader::finished);
        loader.load(window, ClientSession::getCurUserId());
        // The macro returns from its function without a value when it fails, which a lambda
        // returning a list cannot do. A small lambda of its own takes that return, and the next
        // line copes with an empty spy.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000); }();
        return done.count() ? done.first().first().value<Strategies>() : Strategies();
    };
    // The signal's argument is declared under this name. Without the registration the spy could
    // not store the list, so it comes before the first load.
    qRegisterMetaType<Strategies>("ScreeningStrategies");

    clearAll();
    addTo(1, "from-one");
    Strategies third = load(3);
    QCOMPARE(int(third.size()), 2);
    for (const auto &s : third) {
        // The copies carry the new window's number but the text of the old one, so they are
        // strategies in their own right and not the originals.
        QCOMPARE(s.get_window_id(), 3);
        QCOMPARE(s.get_speech_content(), std::string("from-one"));
    }
    // The order survives the copying. It matters because the display rules are taken from the
    // first strategy.
    QCOMPARE(third.front().get_recognition_type(), 2);

    clearAll();
    addTo(1, "from-one");
    addTo(2, "from-two");
    third = load(3);
    QCOMPARE(int(third.size()), 2);
    // Window 2 is the other screening window and comes before window 1, although window 1 was
    // filled first.
    QCOMPARE(third.back().get_speech_content(), std::string("from-two"));

    clearAll();
    const Strategies created = load(2);
    QCOMPARE(int(created.size()), 2);
    QCOMPARE(created[0].get_recognition_type(), 2);
    // The texts are stored as translation keys, so a strategy made in one language is spoken in
    // the language of the day.
    QCOMPARE(created[0].get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(created[1].get_speech_content(), std::string("TK_Hello"));
    // Ids above 0 come from the server, so the defaults were really stored and not just put
    // together for the page.
    QVERIFY(created[0].get_id() > 0);
    QVERIFY(created[1].get_id() > 0);
    QVERIFY(created[1].get_id() != created[0].get_id());
    // Read again: the same two, none added.
    const Strategies again = load(2);
    QCOMPARE(int(again.size()), 2);
    QCOMPARE(again[0].get_id(), created[0].get_id());
    QCOMPARE(again[1].get_id(), created[1].get_id());
    // Leaves the table empty, so the next page makes the defaults afresh; pageAnnouncesAndMutes()
    // counts on finding exactly two.
    clearAll();
}

// The first show reads the window's strategies; a live card's request is
// announced by them, and the sound button mutes and empties the queue.
void tst_ScreeningBlocks::pageAnnouncesAndMutes()
{
    EpidemicPreview page;
    page.setProperty("priviewWinId", 1);
    // The page's window numbers are one behind the strategy windows: page window 1 uses strategy
    // window 2, as strategy window 1 is the live view's.
    QCOMPARE(page.strategyWindow(), 2);
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY_WITH_TIMEOUT(page.strategiesLoaded(), 10000);
    QCOMPARE(int(page.strategies().size()), 2);
    // The speech helper is one for the whole application. Its signal counts what is put into the
    // queue, so no sound has to play.
    QSignalSpy spoken(SpeechHelper::instance(), &SpeechHelper::speechAdded);
    // The card's time of day is that of the moment, so the request looks like one from a live
    // snapshot.
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // A stranger over temperature: the default stranger strategy says the value.
    Q_EMIT page.records()->sendTempInfo(QString(), QStringLiteral("38.2"), 1, now, -99999, 1);
    QCOMPARE(spoken.count(), 1);
    QVERIFY2(spoken.first().first().toString().contains(QLatin1String("38.2")),
             qPrintable(spoken.first().first().toString()));
    // A normal reading of the same stranger says nothing of the temperature
    // and, with nothing else switched on, nothing at all.
    Q_EMIT page.records()->sendTempInfo(QString(), QStringLiteral("36.4"), 0, now, -99999, 1);
    // Still one: the second request was looked at and gave no text, it was not merely delayed.
    QCOMPARE(spoken.count(), 1);
    QTest::mouseClick(page.soundButton(), Qt::LeftButton);
    QVERIFY(!page.soundOn());
    // The property chooses the button's picture in the skin, so it has to change with the state.
    QCOMPARE(page.soundButton()->property("stated").toString(), QStringLiteral("close"));
    // Muting also drops what was waiting, otherwise the queued sentences would go on after the
    // click.
    QVERIFY(SpeechHelper::instance()->pendingSpeech().isEmpty());
    Q_EMIT page.records()->sendTempInfo(QString(), QStringLiteral("38.9"), 1, now, -99999, 1);
    // While muted nothing is queued. Were it queued silently, switching the sound on again would
    // speak old alarms.
    QCOMPARE(spoken.count(), 1);
    QTest::mouseClick(page.soundButton(), Qt::LeftButton);
    QCOMPARE(page.soundButton()->property("stated").toString(), QStringLiteral("open"));
    // Leaves the shared queue empty for the tests that follow.
    SpeechHelper::instance()->clearList();
}

// The strategy dialog from the page's button: a new registered strategy,
// a save refused half-way (the dialog stays with what was typed), the save
// again, the page and a new page taking the stored list; a stored value no
// combo box offers and a stored key stay as they were.
void tst_ScreeningBlocks::strategyDialogSavesInTurn()
{
    // Reads the stored list through the second login, so the checks compare the page and the
    // dialog with the server and not with themselves.
    const auto listOf = [&](int window) {
        TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
        req.window_id = window;
        TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
        DAX_SendReqAndRecvResp(m_control, req, resp);
        return resp.get_strategies();
    };
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    QVERIFY(page.strategies().size() >= 2);
    // The stranger's mask type as the dialog does not offer it.
    ST_MSGVoiceBroadcastStrategy stranger = page.strategies().front();
    QCOMPARE(stranger.get_recognition_type(), 2);
    // A value that the combo box cannot show. If the dialog wrote back what the box displays, this
    // value would be lost with the first save.
    stranger.mask_type = 1;
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    set.setVoiceBroadcastStrategy(stranger);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, set, setResp), 0);
    // The number before the test, since earlier tests may have left more than the two default
    // strategies.
    const size_t before = listOf(2).size();
    // Read again by a page of its own, so that it holds the stored value.
    EpidemicPreview fresh;
    fresh.setProperty("priviewWinId", 1);
    fresh.show();
    QTRY_VERIFY_WITH_TIMEOUT(fresh.strategiesLoaded(), 10000);
    QTest::mouseClick(fresh.configButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(fresh.strategyDialog() && fresh.strategyDialog()->isVisible(), 10000);
    PreviewConfigWidget *dialog = fresh.strategyDialog();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), int(before));
    QCOMPARE(list->item(0)->text(), AppLanguageTr::translate("TK_Stranger"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("addPushButton")), Qt::LeftButton);
    // The new strategy is so far in the dialog alone; the star at the end of its entry says so,
    // and it is selected, so the fields below belong to it.
    QCOMPARE(list->count(), int(before) + 1);
    QVERIFY(list->item(list->count() - 1)->text().endsWith(QLatin1Char('*')));
    QCOMPARE(list->currentRow(), list->count() - 1);
    auto *custom = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditCustom"));
    custom->setText(QStringLiteral("Welcome in"));
    dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxCustom"))->setChecked(true);

    // The fault hits the next change of a stored strategy. New ones are sent under another
    // message, so it strikes while the existing ones are being saved, before the new one's turn.
    TelvarSimControlRequestMessage fault;
    fault.action = "fault";
    fault.target_op = "TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage";
    fault.fault = 2;
    fault.value = -8;
    fault.count = 1;
    QCOMPARE(sendControl(fault), 0);
    QSignalSpy saved(dialog, &PreviewConfigWidget::saveFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    // The signal comes once for the whole save and carries its outcome, whatever the number of
    // strategies sent.
    QCOMPARE(saved.first().first().toBool(), false);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->lastTipKind(), 2);
    QVERIFY(dialog->lastTip().startsWith(AppLanguageTr::translate("TK_SaveFailed")));
    // The typed text is still there, so the operator can press the button again without repeating
    // the work.
    QCOMPARE(custom->text(), QStringLiteral("Welcome in"));
    // The new strategy was not added after the refusal: the save goes strategy by strategy and
    // stops at the first failure.
    QCOMPARE(listOf(2).size(), before);
    // Apply again: every strategy stored, the new one with its id.
    QSignalSpy changed(dialog, &PreviewConfigWidget::ParmChanged);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 10000);
    QCOMPARE(saved.last().first().toBool(), true);
    // The page hears of the change once, after the last strategy is stored, and not once for each
    // of them.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!list->item(list->count() - 1)->text().endsWith(QLatin1Char('*')));
    QCOMPARE(int(fresh.strategies().size()), int(before) + 1);
    QCOMPARE(fresh.strategies().back().get_speech_content(), std::string("Welcome in"));
    const auto stored = listOf(2);
    QCOMPARE(stored.size(), before + 1);
    // The mask type that the dialog could not show came through the save unchanged.
    QCOMPARE(stored.front().get_mask_type(), 1);
    // The dialog displays the translation of this key. Since the field was not edited, the key is
    // stored again and not the translated words.
    QCOMPARE(stored.front().get_speech_content(), std::string("TK_VisitorHello"));
    QCOMPARE(stored.back().get_speech_content(), std::string("Welcome in"));
    QCOMPARE(stored.back().get_recognition_type(), 1);
    // A page opened later reads them.
    EpidemicPreview later;
    later.setProperty("priviewWinId", 1);
    later.show();
    QTRY_VERIFY_WITH_TIMEOUT(later.strategiesLoaded(), 10000);
    QCOMPARE(int(later.strategies().size()), int(before) + 1);
    dialog->close();
}

// A registered strategy added in the dialog covers every library no other
// registered strategy of the window holds; the held ones are not offered.
void tst_ScreeningBlocks::newStrategyTakesTheFreeLibraries()
{
    // Window 2's page (strategy window 3), its strategies as a first page
    // makes them; then its registered strategies keep one library only.
    EpidemicPreview first;
    QVERIFY(showWindowTwo(first));
    TelvarGetPersonGroupListRequestMessage groups;
    TelvarGetPersonGroupListResponseMessage groupList;
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, groups, groupList), 0);
    std::vector<int> libraries;
    for (const TelvarPersonGroup &g : groupList.get_person_groups())
        libraries.push_back(g.get_id());
    // One library is to be held and at least one to be free, otherwise nothing would be left for
    // the new strategy.
    QVERIFY(libraries.size() >= 2);
    const int kept = libraries.front();
    // One registered strategy holding one library (others a test left go).
    QVERIFY(oneRegisteredStrategy(m_control, {kept}));

    EpidemicPreview page;
    QVERIFY(showWindowTwo(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    const int before = list->count();
    // Adding fills in the free libraries at once, so the tree is read without any further click.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("addPushButton")), Qt::LeftButton);
    QCOMPARE(list->count(), before + 1);
    QVector<NODE> nodes;
    dialog->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeView"))->getAllItemData(nodes);
    QCOMPARE(nodes.size(), int(libraries.size()));
    for (const NODE &n : nodes) {
        // The held one shows ticked and cannot be taken; the others are the new one's.
        QVERIFY2(n.checked, qPrintable(n.name));
        // A held library shows a tick that cannot be changed, so the tick alone does not say whose
        // it is; the enabled state does.
        QCOMPARE(n.enabled, n.id != kept);
    }
    // Saved, the new strategy holds the free ones only.
    QSignalSpy saved(dialog, &PreviewConfigWidget::saveFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QVERIFY(saved.first().first().toBool());
    // Taken from the dialog's list after the save. With libraries 1, 2 and 3 and 1 held by the
    // other strategy, the new one has 2 and 3.
    const std::vector<int> taken = dialog->getStrategies().back().get_personGroupIds();
    QCOMPARE(int(taken.size()), int(libraries.size()) - 1);
    QVERIFY(std::find(taken.begin(), taken.end(), kept) == taken.end());
    dialog->close();
}


// The speech tab as the operator meets it: the face libraries as their
// tree (a sub-library under its parent, so that "select lower levels"
// ticks a branch with one click), and per strategy kind its own controls:
// the libraries for a registered strategy, the typed text for the stranger's.
void tst_ScreeningBlocks::strategyDialogLibraryTreeAndKinds()
{
    EpidemicPreview first;
    QVERIFY(showWindowTwo(first));
    // No library is held, so none starts ticked or locked and the click below can tick a whole
    // branch.
    QVERIFY(oneRegisteredStrategy(m_control, {}));
    EpidemicPreview page;
    QVERIFY(showWindowTwo(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    // Widgets on a page of the tab widget that is not in front count as hidden, so the speech tab
    // comes to the front before any visibility is checked.
    dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *tree = dialog->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeView"));
    auto *lower = dialog->findChild<QCheckBox *>(QStringLiteral("faceLibCheckBox"));
    auto *libraryLabel = dialog->findChild<QLabel *>(QStringLiteral("labelPersonGroup"));
    auto *nameText = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    QVERIFY(list && tree && lower && libraryLabel && nameText);
    // The stranger's strategy and the one registered strategy: a third would mean that the
    // preparation above did not work.
    QCOMPARE(list->count(), 2);

    // The stranger's strategy: its text, no libraries.
    list->setCurrentRow(0);
    QCOMPARE(list->currentItem()->text(), AppLanguageTr::translate("TK_Stranger"));
    QVERIFY(nameText->isVisible());
    // The tree, its check box and its caption go together; a caption left behind without its field
    // would pass if only the tree were checked.
    for (QWidget *w : std::initializer_list<QWidget *>{tree, lower, libraryLabel})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));

    // A registered strategy: its libraries, no text.
    list->setCurrentRow(1);
    QVERIFY(!nameText->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{tree, lower, libraryLabel})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    const QModelIndex gate = nodeNamed(tree, QStringLiteral("Gate shift"));
    QVERIFY(gate.isValid());
    QCOMPARE(gate.parent().data().toString(), QStringLiteral("Harbour security"));
    QCOMPARE(gate.parent().parent().data().toString(), QStringLiteral("All staff"));
    // "All staff" is a top-level node, so the tree has exactly three levels down to this library.
    QVERIFY(!gate.parent().parent().parent().isValid());

    // Lower levels ticked: a click on a library ticks its sub-libraries.
    QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(5, lower->height() / 2));
    QVERIFY(lower->isChecked());
    const QModelIndex harbour = gate.parent();
    // The branch is opened and scrolled to first, since the click needs a place that is on the
    // screen.
    tree->expand(harbour);
    tree->scrollTo(harbour);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(harbour).center());
    QTRY_COMPARE(harbour.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(gate.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // A library of another branch stays as it was, so the tick went downwards only.
    QCOMPARE(nodeNamed(tree, QStringLiteral("Visitors")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    dialog->close();
}

// A save refused half-way marks each strategy by its own outcome: a new one
// stored before the refusal loses its "*", the refused one keeps it.
void tst_ScreeningBlocks::refusedSaveMarksEachStrategy()
{
    EpidemicPreview first;
    QVERIFY(showWindowTwo(first));
    // Holding library 1 gives the window one stored registered strategy, in row 1, in front of the
    // two new ones.
    QVERIFY(oneRegisteredStrategy(m_control, {1}));
    EpidemicPreview page;
    QVERIFY(showWindowTwo(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("addPushButton"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    // Rows 0 and 1 are stored, rows 2 and 3 are new. The saving runs down the list, so row 2 is
    // stored before the refusal of row 3.
    QCOMPARE(list->count(), 4);
    // The last one's announcement holds a character the server refuses.
    auto *custom = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditCustom"));
    // The fields belong to the entry added last, which is the selected one. The control character
    // passes the edit field and is turned down by the server.
    custom->setText(QStringLiteral("Welcome\u0007"));
    QSignalSpy saved(dialog, &PreviewConfigWidget::saveFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QCOMPARE(saved.first().first().toBool(), false);
    QVERIFY2(!list->item(2)->text().endsWith(QLatin1Char('*')), qPrintable(list->item(2)->text()));
    QVERIFY2(list->item(3)->text().endsWith(QLatin1Char('*')), qPrintable(list->item(3)->text()));
    dialog->close();
    // Brings the window back to one registered strategy, as the one stored from row 2 would
    // otherwise remain for the tests that follow.
    QVERIFY(oneRegisteredStrategy(m_control, {1}));
}

// The strategy dialog's look: its title with the settings icon before it,
// the rules between the display settings' groups, and each control's style
// kind (the skin's sheet draws them by it).
void tst_ScreeningBlocks::strategyDialogLooks()
{
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    auto *icon = dialog->findChild<QLabel *>(QStringLiteral("labelIcon"));
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("labelTitle"));
    QVERIFY(icon && title);
    QVERIFY(icon->isVisible());
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(icon->size(), QSize(16, 16));
    // Compared in the dialog's coordinates, because the icon and the title need not share a
    // parent.
    QVERIFY(icon->mapTo(dialog, QPoint(0, 0)).x() < title->mapTo(dialog, QPoint(0, 0)).x());
    // A rule between each pair of groups, in the order they stand.
    const auto top = [&](const char *name) {
        QWidget *w = dialog->findChild<QWidget *>(QLatin1String(name));
        return w ? w->mapTo(dialog, QPoint(0, 0)).y() : -1;
    };
    // Each pair names the last caption above a rule and the first one below it, so the test does
    // not depend on pixel positions.
    const std::pair<const char *, const char *> groups[] = {{"labelDisplayContent", "labelAutoFull"},
                                                            {"labelCardSize", "labelTempRecord"},
                                                            {"labelRegistryName", "labelNormalTempClear"},
                                                            {"labelOverTempClear", "labelShowTotalNoMask"},
                                                            {"labelSnapClear", "labelShowCustomPicture"}};
    const QList<QFrame *> lines = dialog->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^line_")));
    QCOMPARE(lines.size(), 5);
    for (const auto &[above, below] : groups) {
        // Any of the rules may lie between the two captions. Together with the count of five and
        // the five separate gaps this gives one rule for each.
        const bool ruled = std::any_of(lines.begin(), lines.end(), [&](QFrame *line) {
            const int y = line->mapTo(dialog, QPoint(0, 0)).y();
            return line->frameShape() == QFrame::HLine && y > top(above) && y < top(below);
        });
        QVERIFY2(ruled, above);
    }
    // A widget that does not exist gives -1, which none of the expected kinds is, so a wrong name
    // fails with that name in the message.
    const auto kind = [&](const char *name) {
        QWidget *w = dialog->findChild<QWidget *>(QLatin1String(name));
        return w ? w->property("widgetStyleType").toInt() : -1;
    };
    const std::pair<const char *, int> kinds[] = {
            {"labelTitle", 7},          {"pushButtonDefaultMode", 29}, {"pushButtonPrivateMode", 29},
            {"widgetAutoFull", 19},     {"widgetStranger", 19},        {"widgetShowTotalNoMask", 19},
            {"widgetShowPicture", 19},  {"addPushButton", 4},          {"deletePushButton", 4},
            {"pushButtonOK", 1},        {"pushButtonCancel", 1},       {"pushButtonApply", 1},
            {"pushButtonContentSet", 1}, {"pushButtonTimeSet", 1},     {"pushButtonManualClear", 1}};
    for (const auto &[name, expected] : kinds)
        QVERIFY2(kind(name) == expected, name);
    for (QFrame *line : lines)
        QCOMPARE(line->property("widgetStyleType").toInt(), 14);
    dialog->close();
}

// Each caption shows its text, on the display tab beside its field.
void tst_ScreeningBlocks::strategyDialogCaptions()
{
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    // One caption of the dialog with the text and the field that belong to it. Adding a line to
    // the table below is all a new caption needs.
    struct Caption
    {
        // The caption's object name; it is also the message shown when one of its checks fails.
        const char *name;
        // The translation key, not the text, so the comparison holds in whatever language the
        // dialog is shown.
        const char *textKey;
        const char *field; // null: on the speech tab, not shown
    };
    const Caption captions[] = {
            {"labelDisplayMode", "TK_ImageDisplayMode", "pushButtonDefaultMode"},
            {"labelSnap", "TK_SnapHandle", "comboBoxSnapHandle"},
            {"labelDisplayContent", "TK_DisplayContent", "comboBoxShowContent"},
            {"labelAutoFull", "TK_AutoFullScreen", "widgetAutoFull"},
            {"labelScreenLayout", "TK_ScreenLayout", "comboBoxScreenLayout"},
            {"labelCardSize", "TK_CardSize", "comboBoxCardSize"},
            {"labelTempRecord", "TK_TempRecord", "comboBoxTempRecord"},
            {"labelTempResult", "TK_TempResult", "comboBoxTempResult"},
            {"labelStranger", "TK_Stranger", "widgetStranger"},
            {"labelStrangerName", "TK_StrangerShowName", "lineEditStrangerName"},
            {"labelRegistryName", "TK_RegistryShowName", "comboBoxRegistryName"},
            {"labelNormalTempClear", "TK_NormalTempAutoClear", "lineEditNormalTempClearTime"},
            {"labelOverTempClear", "TK_OverTempAutoClear", "lineEditOverTempClearTime"},
            {"labelShowTotalNoMask", "TK_ShowTotalNoMask", "widgetShowTotalNoMask"},
            {"labelSnapClear", "TK_SnapClear", "pushButtonManualClear"},
            {"labelShowCustomPicture", "TK_ShowCustomPicture", "widgetShowPicture"},
            {"labelPersonGroup", "TK_FaceLib", nullptr},
            {"labelContent", "TK_BroadcastContent", nullptr},
            {"labelOverTemp", "TK_OverTemperature", nullptr},
            {"labelAbnormal", "TK_AbnormalTempSpeech", nullptr},
            {"labelTime", "TK_BroadcastTime", nullptr},
    };
    for (const Caption &c : captions) {
        auto *label = dialog->findChild<QLabel *>(QLatin1String(c.name));
        QVERIFY2(label, c.name);
        QCOMPARE(label->text(), AppLanguageTr::translate(c.textKey));
        // The captions of the speech tab lie behind the display tab here, so their text can be
        // checked but not their place.
        if (!c.field)
            continue;
        QWidget *field = dialog->findChild<QWidget *>(QLatin1String(c.field));
        QVERIFY2(field && label->isVisible() && field->isVisible(), c.name);
        // On one row: the caption's band and the field's overlap, the caption first.
        const QRect at(label->mapTo(dialog, QPoint(0, 0)), label->size());
        const QRect fieldAt(field->mapTo(dialog, QPoint(0, 0)), field->size());
        // Two bands overlap when each starts above the other's end: a caption from 100 to 119 and
        // a field from 95 to 124 do, as 100 < 124 and 95 < 119. Equal heights are not asked for.
        QVERIFY2(at.top() < fieldAt.bottom() && fieldAt.top() < at.bottom(), c.name);
        QVERIFY2(at.right() < fieldAt.left(), c.name);
    }
    dialog->close();
}

// The registered persons' shown name is typed only with the custom choice.
void tst_ScreeningBlocks::registryNameTypedOnlyForTheCustomChoice()
{
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    auto *choice = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxRegistryName"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRegistryName"));
    QVERIFY(choice && name);
    // As loaded: the archive's own name, nothing to type.
    QCOMPARE(choice->currentData().toInt(), 1);
    // The field is present but locked, so the operator can see that a custom name exists as a
    // possibility.
    QVERIFY(!name->isEnabled());
    // Down to the custom name, and back.
    for (int k = 0; k < 2; ++k)
        QTest::keyClick(choice, Qt::Key_Down);
    // Two steps lead from choice 1 over 2 to 3. The keys go to the closed box, which changes its
    // selection with each of them.
    QCOMPARE(choice->currentData().toInt(), 3);
    QVERIFY(name->isEnabled());
    QTest::keyClick(choice, Qt::Key_Up);
    QCOMPARE(choice->currentData().toInt(), 2);
    // Choice 2 is locked like choice 1, so the field follows the current choice and does not stay
    // open once it has been unlocked.
    QVERIFY(!name->isEnabled());
    dialog->close();
}

void tst_ScreeningBlocks::strategyDialogTexts()
{
    // A key shown translated stays the key while unedited.
    QCOMPARE(screening::storedText("TK_Hello", AppLanguageTr::translate("TK_Hello")), std::string("TK_Hello"));
    // An edited text is stored as typed; from then on it no longer follows the language.
    QCOMPARE(screening::storedText("TK_Hello", QStringLiteral("Hi")), std::string("Hi"));
    // An empty text stays empty in both directions and is not looked up as a key.
    QCOMPARE(screening::storedText("", QString()), std::string());
    QVERIFY(screening::shownText("").isEmpty());
    // Libraries held by the other registered strategies; the stranger's count for none.
    std::vector<ST_MSGVoiceBroadcastStrategy> list{screening::newStrategy(2, 2), screening::newStrategy(2, 1),
                                                   screening::newStrategy(2, 1)};
    // Number 9 belongs to the stranger's strategy and must not turn up in either result below,
    // since strangers have no libraries to hold.
    list[0].personGroupIds = {9};
    list[1].personGroupIds = {1, 2};
    list[2].personGroupIds = {3};
    // Ids are given to the first two only. The third keeps the state of a strategy that was never
    // stored, which its entry shows with a star.
    list[1].id = 11;
    list[0].id = 10;
    // Asked for entry 2, the answer holds what entry 1 has, 1 and 2; asked for entry 1, it is 3.
    // The entry's own libraries are left out, or it could not keep them.
    QCOMPARE(screening::librariesHeldByOthers(list, 2), std::vector<int>({1, 2}));
    QCOMPARE(screening::librariesHeldByOthers(list, 1), std::vector<int>({3}));
    QCOMPARE(screening::strategyItemText(list, 0), AppLanguageTr::translate("TK_Stranger"));
    // The number counts the registered strategies from 1 in the order of the list; the stranger's,
    // in front of them, is not counted.
    QCOMPARE(screening::strategyItemText(list, 1), AppLanguageTr::translate("TK_RegistrySpeech") + QStringLiteral("_1"));
    QCOMPARE(screening::strategyItemText(list, 2),
             AppLanguageTr::translate("TK_RegistrySpeech") + QStringLiteral("_2*"));
}

// Each window keeps its own configuration; a cleared strip and a chosen
// organisation are stored with the channels held in memory.
void tst_ScreeningBlocks::snapConfigPerWindow()
{
    IntelligentSnapConfigParam one;
    one.allChannels = false;
    one.channelUids = QStringList{QStringLiteral("tcam-1#1"), QStringLiteral("nvr-005#4")};
    one.overTempClearTime = QStringLiteral("2026-12-28 10:20:30");
    one.orgaId = 3;
    one.statisticsType = 2;
    // A value the page has no use for: it has to survive writing and reading unchanged.
    one.reserved = 7;
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, one));
    IntelligentSnapConfigParam two;
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(2, two));
    const IntelligentSnapConfigParam back = ScreeningConfig::getEpidemicPreviewConfigParam(1);
    QCOMPARE(back.allChannels, false);
    QCOMPARE(back.channelUids, one.channelUids);
    // The count was not set above, so it comes from the two channel uids that were given.
    QCOMPARE(back.channelCount, 2);
    QCOMPARE(back.overTempClearTime, one.overTempClearTime);
    QCOMPARE(back.orgaId, 3);
    QCOMPARE(back.statisticsType, 2);
    QCOMPARE(int(back.reserved), 7);
    // Window 2 still has its defaults, so writing window 1 did not spill over.
    QVERIFY(ScreeningConfig::getEpidemicPreviewConfigParam(2).allChannels);
    QVERIFY(ScreeningConfig::getEpidemicPreviewConfigParam(2).channelUids.isEmpty());

    // A page of window 2 with every channel: it watches four at most, in
    // memory; clearing the strip stores them with the clear time.
    EpidemicPreview page;
    page.setProperty("priviewWinId", 2);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.snapConfig().channelUids.size() <= 4);
    QVERIFY(!page.snapConfig().channelUids.isEmpty());
    // In memory the page turns "every channel" into a list of its own, while the stored
    // configuration checked next still says "every channel". The two part here, and only a later
    // save brings them together.
    QVERIFY(!page.snapConfig().allChannels);
    QVERIFY(ScreeningConfig::getEpidemicPreviewConfigParam(2).allChannels);
    // The strip's clear button (shown while the pointer is over the strip).
    auto *clear = page.overTemperatures()->findChild<QPushButton *>(QStringLiteral("m_pClearPushButton"));
    QVERIFY(clear);
    // The button is normally shown by hovering. A click sent to a hidden button would not reach
    // it, so the test shows it first.
    clear->show();
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_VERIFY(!ScreeningConfig::getEpidemicPreviewConfigParam(2).overTempClearTime.isEmpty());
    const IntelligentSnapConfigParam stored = ScreeningConfig::getEpidemicPreviewConfigParam(2);
    QVERIFY(!stored.allChannels);
    // The save writes the whole configuration and not just the clear time, so the channels held in
    // memory become the stored ones.
    QCOMPARE(stored.channelUids, page.snapConfig().channelUids);
    QCOMPARE(stored.orgaId, page.selectedOrganisation());
    // Window 1's stays as it was.
    QCOMPARE(ScreeningConfig::getEpidemicPreviewConfigParam(1).channelUids, one.channelUids);
    // Both windows go back to the defaults, since other tests open pages of the same two windows.
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam()));
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(2, IntelligentSnapConfigParam()));
}

void tst_ScreeningBlocks::blocksRender()
{
    TelvarAiCompareVoiceBroadcastStrategy strategy;
    TempSnapWidget list;
    list.resize(340, 480);
    list.setStrategy(strategy);
    // The three cards cover the three looks: a known person with a normal temperature, a stranger
    // over temperature with the mask badge, and an abnormal reading.
    list.addSnap(snap(0, 36.4, 1, true, 5, QStringLiteral("Ann")));
    list.addSnap(snap(1, 38.3, 2));
    list.addSnap(snap(3, 46.2, 1));
    // The gallery pictures are for the eye. The check itself only asks that each block can be
    // drawn and its picture written.
    QVERIFY(KelvaneTest::renderToGallery(&list, QStringLiteral("screening-records")));
    OverTempSnapWidget strip;
    strip.resize(700, 220);
    for (int i = 0; i < 3; ++i)
        strip.appendPersonInfo(m_picture, overSource(i + 1), TelvarArchiveCompareInfo());
    QVERIFY(KelvaneTest::renderToGallery(&strip, QStringLiteral("screening-overtemperature")));
    NoshowVideoWidget placeholder;
    placeholder.resize(660, 420);
    placeholder.setStrategy(screening::newStrategy(1, 2));
    placeholder.setTemperatureState(QStringLiteral("38.1\u2103"), 1);
    QVERIFY(KelvaneTest::renderToGallery(&placeholder, QStringLiteral("screening-placeholder")));
    SnapStatisticWidget panel;
    panel.resize(300, 220);
    panel.setNoMaskVisible(true);
    panel.querySnapStatistic(1, QStringLiteral("Campus"), 3);
    // The picture is taken after the answer, as the panel would otherwise be drawn without its
    // figures.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPending(), 10000);
    QVERIFY(KelvaneTest::renderToGallery(&panel, QStringLiteral("screening-statistics")));
    TextConfigWidget texts;
    texts.setTexts(screening::defaultPromptTexts());
    QVERIFY(KelvaneTest::renderToGallery(&texts, QStringLiteral("screening-prompttexts")));
    IOOutputWidget io;
    TelvarChannel channel;
    channel.channel_name = "Yard Fence West";
    // The dialog gets its four rows and a channel with a name directly, so it can be drawn without
    // a page or a camera behind it.
    io.setChannelIOOutput(4, channel);
    QVERIFY(KelvaneTest::renderToGallery(&io, QStringLiteral("screening-iooutput")));
}


// ---- the player, the carousel, full screen ----------------------------------

void tst_ScreeningBlocks::carouselCards_data()
{
    QTest::addColumn<int>("archiveId");
    QTest::addColumn<int>("showArchive");
    QTest::addColumn<QString>("strangerName");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("temperatureLine");
    const QString stranger = AppLanguageTr::translate("TK_Stranger");
    // A stranger belongs to no library, so the group is "..." even when the strategy gives
    // strangers a name.
    QTest::newRow("stranger") << -99999 << 1 << QString() << 36.5 << stranger << "..." << "36.5";
    QTest::newRow("stranger renamed") << -99999 << 1 << "Guest" << 36.5 << "Guest" << "..." << "36.5";
    // The group is put together from the two names passed in: the library "Lab" behind its parent
    // "Staff" gives "Staff/Lab".
    QTest::newRow("person by name") << 7 << 1 << QString() << 38.0 << "Ann" << "Staff/Lab" << "38.0";
    QTest::newRow("person hidden") << 7 << 2 << QString() << 38.0 << "..." << "Staff/Lab" << "38.0";
    QTest::newRow("person as text") << 7 << 3 << QString() << 38.0 << "Visitor" << "Staff/Lab" << "38.0";
    // A temperature of -1.0 counts as no reading here too, as on the record cards.
    QTest::newRow("no reading") << 7 << 1 << QString() << -1.0 << "Ann" << "Staff/Lab" << "...";
}

// The large card's lines by the first strategy, and its painting: the
// snapshot or the private mode's placeholder, the state's border.
void tst_ScreeningBlocks::carouselCards()
{
    QFETCH(int, archiveId);
    QFETCH(int, showArchive);
    QFETCH(QString, strangerName);
    QFETCH(double, temperature);
    screening::CompareSnapInfo info = snap(1, temperature, 1, true, archiveId, QStringLiteral("Ann"));
    ST_MSGVoiceBroadcastStrategy first = screening::newStrategy(2, 2);
    first.show_archive = showArchive;
    first.archive_show_name = "Visitor";
    first.stranger_show_name = strangerName.toStdString();
    // The lines are made first and handed to the painter, so the texts can be checked as texts and
    // need not be read out of the picture.
    const screening::CarouselLines lines =
            screening::carouselLines(info, first, QStringLiteral("Gate"), QStringLiteral("Lab"), QStringLiteral("Staff"));
    QTEST(lines.name, "name");
    QTEST(lines.group, "group");
    QFETCH(QString, temperatureLine);
    // The beginning is enough: the unit that follows the number comes from the application's
    // setting.
    QVERIFY2(lines.temperature.startsWith(temperatureLine), qPrintable(lines.temperature));
    QCOMPARE(lines.device, QStringLiteral("Gate"));
    const QImage card = screening::paintCarouselCard(info, first, lines);
    QVERIFY(!card.isNull());
    // The painted image carries the path of its border as a text entry. State 1 gives the alarm
    // border, so the choice can be checked without comparing pixels.
    QCOMPARE(card.text(QStringLiteral("bordeImage")), QStringLiteral(":/images/home/charts/ai/card_alarm_border.png"));
    // A snapshot that cannot be read makes no card, unless private mode
    // shows the placeholder instead of it.
    info.snapTarget.source.snap_url = "/nowhere/missing.jpg";
    QVERIFY(screening::paintCarouselCard(info, first, lines).isNull());
    first.image_display_mode = 2;
    first.snap_image_handle = 1;
    // In private mode the snapshot is not shown, so it does not matter that it cannot be read.
    QVERIFY(!screening::paintCarouselCard(info, first, lines).isNull());
}

void tst_ScreeningBlocks::carouselKeepsFiveSlides()
{
    PictureFlow flow;
    // The grey level is the card's number, so one pixel is enough to tell which card a slide
    // holds.
    const auto card = [](int n) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(qRgb(n, n, n));
        return image;
    };
    for (int n = 1; n <= 5; ++n)
        screening::pushCarouselSlide(flow, card(n));
    QCOMPARE(flow.slideCount(), 5);
    QCOMPARE(qRed(flow.slide(0).pixel(0, 0)), 1); // filling: added at the end
    // Before this call the slides hold 1, 2, 3, 4, 5 in the order they came. The sixth goes to the
    // front and the one at the far end, 5, drops out.
    screening::pushCarouselSlide(flow, card(6));
    QCOMPARE(flow.slideCount(), 5);
    // The newest first, each moved on by one, the fifth gone.
    const int expected[] = {6, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(qRed(flow.slide(i).pixel(0, 0)), expected[i]);
}

// The layout the shell saved for the window is replayed by the first page
// of that window only; the entry is consumed, a later page starts empty
// with the picture-in-picture window open.
void tst_ScreeningBlocks::savedLayoutReplayedOnce()
{
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(SessionDevices::getCurUserDevices().front().get_id(), channels);
    QVERIFY(!channels.empty());
    // Stands for what the shell writes: the layout's mode, the channel with the window it played
    // in, and the inset's place as x, y, width and height in text form.
    PREVIEWCONFIGPARAM saved;
    saved.uuid = QStringLiteral("2");
    saved.layoutId = QStringLiteral("-1");
    saved.layoutMode = QStringLiteral("1");
    saved.layoutInfo = {{channels.front().get_id(), 3}};
    saved.picInPicModel = 1;
    saved.picInPicPos = {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("160"), QStringLiteral("120")};
    // Set before the page is made, since the page takes the entry up when it is first shown.
    SavedPreviews::set(FunctionTempScreening, 2, saved);
    {
        EpidemicPreview page;
        page.setProperty("priviewWinId", 2);
        page.resize(1400, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.getCurLayoutMode(), QStringLiteral("1"));
        // The channel is in window 3 again and not in the first free one, so the window number of
        // the entry is honoured.
        QCOMPARE(page.player()->channelOfWnd(3), channels.front().get_id());
        QCOMPARE(page.getPicInPicModel(), 1);
        QCOMPARE(page.getPicInPicPos(), saved.picInPicPos);
        QCOMPARE(page.player()->picInPicWindow()->geometry(), QRect(20, 30, 160, 120));
        // The layout part is emptied and the inset switched off in the entry, so the next page of
        // the window finds nothing to replay.
        const PREVIEWCONFIGPARAM left = SavedPreviews::get(FunctionTempScreening, 2);
        QVERIFY(left.layoutId.isEmpty());
        QVERIFY(left.layoutMode.isEmpty());
        QCOMPARE(left.picInPicModel, 0);
        static_cast<BaseWidget &>(page).releaseResource();
    }
    // An unreadable mode plays mode 0; the next page of the window starts empty.
    saved.layoutMode = QStringLiteral("four");
    SavedPreviews::set(FunctionTempScreening, 1, saved);
    // Window 1 has the entry with the unreadable mode and window 2 the one used up above. Both are
    // expected to end in mode 0 with the inset open.
    for (const int window : {1, 2}) {
        EpidemicPreview page;
        page.setProperty("priviewWinId", window);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.getCurLayoutMode(), QStringLiteral("0"));
        QCOMPARE(page.getPicInPicModel(), 1);
        static_cast<BaseWidget &>(page).releaseResource();
    }
    // Both entries are cleared, as they would be taken up by the next test that opens a page of
    // these windows.
    SavedPreviews::set(FunctionTempScreening, 1, PREVIEWCONFIGPARAM());
    SavedPreviews::set(FunctionTempScreening, 2, PREVIEWCONFIGPARAM());
}

// The inset is switched from the layout button's menu, dragged within the
// player only, and a channel double clicked while it is selected plays in
// it and is saved as window 0.
void tst_ScreeningBlocks::pictureInPicturePlace()
{
    FormVideoPlayer player;
    player.resize(800, 600);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    QMenu *menu = player.layoutButton()->menu();
    QAction *inset = menu->findChild<QAction *>(QStringLiteral("actionPicInPic"));
    QVERIFY(inset);
    // The same action opens and closes the inset; the test triggers it a second time at the end.
    inset->trigger();
    QVERIFY(player.isPicInPicOpen());
    VideoSubWin *pip = player.picInPicWindow();
    QVERIFY(pip && pip->isVisible());
    QVERIFY(player.rect().contains(pip->geometry()));
    // Four texts: x, y, width and height. With the inset closed the list is empty, which the end
    // of the test relies on.
    QCOMPARE(player.getPicInPicPos().size(), 4);
    // A larger layout keeps the inset over its new windows.
    QAction *five = nullptr;
    // The layouts are told apart by the number stored with the action, since their captions depend
    // on the language.
    for (QAction *a : menu->actions())
        if (a->data() == QVariant(5))
            five = a;
    QVERIFY(five);
    bool picked = false;
    // The click on the button may not return before the menu is closed again. The choice in the
    // menu is therefore queued first and runs from within the menu's own event loop.
    QTimer::singleShot(0, menu, [&] {
        picked = KelvaneTest::waitUntil([menu] { return menu->isVisible(); }) && clickMenuAction(menu, five);
    });
    QTest::mouseClick(player.layoutButton(), Qt::LeftButton);
    // The flag was set inside the timer's call, which has ended by the time the click returns.
    QVERIFY(picked);
    QCOMPARE(player.curLayoutMode(), 5);
    // Asks which widget lies on top at the inset's middle. After the change of layout new windows
    // are made, and a window made later would cover the inset unless it is raised again.
    QTRY_VERIFY(player.childAt(pip->geometry().center()) == pip
                || pip->isAncestorOf(player.childAt(pip->geometry().center())));
    // A place that does not read is ignored; one outside is pulled in.
    const QRect before = pip->geometry();
    player.setPicInPicPos({QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QCOMPARE(pip->geometry(), before);
    player.setPicInPicPos({QStringLiteral("5000"), QStringLiteral("-40"), QStringLiteral("200"), QStringLiteral("150")});
    // In a player of 800 by 600 an inset 200 wide can start at 600 at most, so 5000 becomes 600;
    // the height of -40 becomes 0. The size is kept.
    QCOMPARE(pip->geometry(), QRect(600, 0, 200, 150));
    QTest::mousePress(pip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The point within the inset stays at (10, 10) while the point on the screen moves by -300 and
    // +100, so the drag has to follow the screen position. The inset goes from (600, 0) to (300,
    // 100).
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(pip->mapToGlobal(QPoint(10, 10)) - QPoint(300, -100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pip, &move);
    QTest::mouseRelease(pip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(pip->geometry(), QRect(300, 100, 200, 150));
    // The saved place follows the drag, so what the shell stores is where the operator left the
    // inset.
    QCOMPARE(player.getPicInPicPos(),
             QVector<QString>({QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("150")}));
    // The layout button hides while a card covers the windows.
    player.setLayoutBtnVisiable(false);
    QVERIFY(player.layoutButton()->isHidden());
    player.setLayoutBtnVisiable(true);
    QVERIFY(player.layoutButton()->isVisible());
    inset->trigger();
    QVERIFY(!player.isPicInPicOpen());
    QVERIFY(!pip->isVisible());
    QCOMPARE(player.getPicInPicModel(), 0);
    // A closed inset reports no place at all, not its last one.
    QVERIFY(player.getPicInPicPos().isEmpty());
    player.releaseResource();
}

// Display mode 2 (the default strategies') moves the page's whole content
// into a frameless window over the screen and back; mode 1 leaves it to the
// player's own full screen.
void tst_ScreeningBlocks::fullScreenModes()
{
    {
        EpidemicPreview page;
        page.setProperty("priviewWinId", 1);
        page.resize(700, 450); // smaller than the screen
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY_WITH_TIMEOUT(page.strategiesLoaded(), 10000);
        QCOMPARE(page.strategies().front().get_display_mode(), 2);
        // In this display mode the page handles full screen itself, so the player's own handling
        // has to be switched off or both would react to the button.
        QVERIFY(page.player()->screenSignalSlotsDisabled());
        page.slotFullScreenButtonClicked(true);
        QVERIFY(page.isFullScreen());
        // The content is a widget within the page, and it alone is moved. The page stays where it
        // is and gets the content back later.
        QWidget *content = page.content();
        QVERIFY(content->isWindow());
        QVERIFY(content->windowFlags() & Qt::FramelessWindowHint);
        // The screen, unless it is smaller than the content can be.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(content->geometry().topLeft(), screen.topLeft());
        QVERIFY(content->width() >= screen.width());
        QCOMPARE(content->height(), screen.height());
        page.slotFullScreenButtonClicked(false);
        QVERIFY(!content->isWindow());
        // The parent is compared, not just the window flag: a content that is no window but has no
        // place in the page would be lost.
        QCOMPARE(content->parentWidget(), &page);
        QVERIFY(!page.isFullScreen());
        QTRY_COMPARE(content->geometry(), page.rect()); // back in the page's layout
        // The full-screen key pressed in the full-screen window leaves it too.
        page.slotFullScreenButtonClicked(true);
        QVERIFY(content->isWindow());
        QCOMPARE(BaseHelper::getFullScreenKey(), QStringLiteral("F2"));
        QWidget *focus = page.player();
        // The key goes to the player inside the full-screen window, as the page itself does not
        // have the focus there.
        QTest::keyClick(focus, Qt::Key_F2);
        QVERIFY(!page.isFullScreen());
        QVERIFY(!content->isWindow());
        QCOMPARE(content->parentWidget(), &page);
        static_cast<BaseWidget &>(page).releaseResource();
    }
    // The window's first strategy in display mode 1.
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
    // Page window 1 belongs to strategy window 2. The change is made on the server, so a new page
    // is needed to see it.
    req.window_id = 2;
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, req, resp), 0);
    QVERIFY(!resp.get_strategies().empty());
    ST_MSGVoiceBroadcastStrategy first = resp.get_strategies().front();
    // Kept to put the strategy back at the end, as later tests open pages of the same window.
    const int kept = first.get_display_mode();
    first.display_mode = 1;
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    set.setVoiceBroadcastStrategy(first);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, set, setResp), 0);
    {
        EpidemicPreview page;
        page.setProperty("priviewWinId", 1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY_WITH_TIMEOUT(page.strategiesLoaded(), 10000);
        QVERIFY(!page.player()->screenSignalSlotsDisabled());
        page.player()->slot_setFullScreen(true);
        QVERIFY(page.isFullScreen());
        QVERIFY(page.player()->getFullScrFlag());
        // The content stays in the page: this time the player alone fills the screen.
        QVERIFY(!page.content()->isWindow());
        QTest::keyClick(page.player(), Qt::Key_Escape); // leaves the player's full screen
        QVERIFY(!page.player()->getFullScrFlag());
        // The page's answer follows the player's, so both are asked after the key.
        QVERIFY(!page.isFullScreen());
        static_cast<BaseWidget &>(page).releaseResource();
    }
    first.display_mode = kept;
    set.setVoiceBroadcastStrategy(first);
    QCOMPARE(DAX_SendReqAndRecvResp(m_control, set, setResp), 0);
}

// The filter button's channel dialog offers the user's thermal channels
// only, without an "every channel" box; a ticked channel becomes the
// window's stored list.
void tst_ScreeningBlocks::channelDialogOffersThermalChannels()
{
    // Starts from "every channel", so the page has to choose the channels it watches itself.
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam()));
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    // The organisation's name on its own button, the filter's text on the filter's.
    QCOMPARE(page.filterButton()->text(), AppLanguageTr::translate("TK_Filter"));
    QVERIFY(!page.orgaButton()->text().isEmpty());
    QVERIFY(page.orgaButton()->text() != page.filterButton()->text());
    // Only the button itself opens it.
    page.slot_snapFilterConfig();
    QVERIFY(!page.channelDialog());
    QTest::mouseClick(page.filterButton(), Qt::LeftButton);
    IntelligentSnapConfigWidget *dialog = page.channelDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The dialog is shared with a page that has this box; here it is hidden, because this page
    // watches a limited number of channels.
    QVERIFY(dialog->allChannelsBox()->isHidden());
    QListWidget *list = dialog->channelList();
    QVERIFY(list->count() > 0);
    int ticked = 0;
    for (int i = 0; i < list->count(); ++i) {
        // The item's text is for the operator. The uid behind it is what gets stored, so the
        // checks work with that.
        const QString uid = list->item(i)->data(Qt::UserRole + 1).toString();
        QString deviceUid;
        int number = 0;
        QVERIFY(SessionDevices::parseChannelUID(uid, deviceUid, number));
        const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
        QVERIFY(device);
        bool thermal = DeviceTypes::isThermoDetectorDevice(device->get_device_type_id());
        if (!thermal) {
            // A recorder is no thermal device but can have a thermal channel. When the device's
            // type does not answer the question, the type of this one channel does.
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
            for (const TelvarChannel &c : channels)
                if (c.get_channel_uid() == uid.toStdString())
                    thermal = DeviceTypes::isThermoDetectorDevice(c.get_channel_type_id());
        }
        QVERIFY2(thermal, qPrintable(uid));
        ticked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    // The first four in memory are ticked; the last one alone is kept.
    QCOMPARE(ticked, qMin(4, list->count()));
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    // The last entry is taken because it is the one least likely to be among the first four, so
    // the change can be seen.
    const QString chosen = list->item(list->count() - 1)->data(Qt::UserRole + 1).toString();
    list->item(list->count() - 1)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    const IntelligentSnapConfigParam stored = ScreeningConfig::getEpidemicPreviewConfigParam(1);
    QVERIFY(!stored.allChannels);
    QCOMPARE(stored.channelUids, QStringList{chosen});
    // The page's copy in memory changes together with the stored one, so no new page is needed for
    // the choice to take effect.
    QCOMPARE(page.snapConfig().channelUids, QStringList{chosen});
    static_cast<BaseWidget &>(page).releaseResource();
    QVERIFY(ScreeningConfig::setEpidemicPreviewConfigParam(1, IntelligentSnapConfigParam()));
}

void tst_ScreeningBlocks::guideTipOverTheFilterButton()
{
    // A closed tip is remembered for the whole session, beyond this page. Without the reset a tip
    // closed earlier would not show at all.
    BaseGuideWidget::resetClosedTips();
    EpidemicPreview page;
    page.setProperty("priviewWinId", 1);
    page.resize(1300, 750);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.guideText(), AppLanguageTr::translate("TK_DeviceFilterSetGuideTips"));
    // Taken in the page's coordinates, so that it can be compared with the bubble, which is a
    // child of the page.
    const QRect button(page.filterButton()->mapTo(&page, QPoint(0, 0)), page.filterButton()->size());
    QVERIFY(page.guideBubble()->geometry().top() > button.top());
    // Clear of the records, whole inside the page, also once the page's
    // layout has settled around its first records.
    const auto records = [&] { return QRect(page.records()->mapTo(&page, QPoint(0, 0)), page.records()->size()); };
    QVERIFY(!page.guideBubble()->geometry().intersects(records()));
    QVERIFY(page.rect().contains(page.guideBubble()->geometry()));
    QTRY_VERIFY_WITH_TIMEOUT(page.historyLoaded() && page.pendingPictures() == 0, 10000);
    // The layout's work waits as a posted event. Sending it now makes the check see the final
    // places of the panels and the bubble.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the layout moves the panels
    QVERIFY(!page.guideBubble()->geometry().intersects(records()));
    QVERIFY(page.rect().contains(page.guideBubble()->geometry()));
    // A click on the tip's text takes it away.
    auto *text = page.guideBubble()->findChild<QLabel *>(QStringLiteral("GuideTipText"));
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    QVERIFY(page.guideText().isEmpty());
    // So does its close button.
    BaseGuideWidget::resetClosedTips();
    // The smaller size makes the page place the tip again, and with the memory reset it shows once
    // more.
    page.resize(1290, 750);
    QCOMPARE(page.guideText(), AppLanguageTr::translate("TK_DeviceFilterSetGuideTips"));
    QTest::mouseClick(page.guideBubble()->findChild<QPushButton *>(QStringLiteral("GuideTipClose")), Qt::LeftButton);
    QVERIFY(page.guideText().isEmpty());
    // The same kind of change as above, but now with the tip closed: no new tip may come.
    page.resize(1250, 760); // closed for the session, however the page moves
    QVERIFY(page.guideText().isEmpty());
    static_cast<BaseWidget &>(page).releaseResource();
}

// A chosen screen picture goes up under a name the server makes before the
// strategies that name it are saved; a chosen file gone by then saves the
// window without a picture; a cancelled choice changes nothing.
void tst_ScreeningBlocks::strategyDialogUploadsTheScreenPicture()
{
    const auto stored = [&] {
        TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
        req.window_id = 2;
        TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
        DAX_SendReqAndRecvResp(m_control, req, resp);
        return resp.get_strategies();
    };
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    QString answer;
    // The handler gives back whatever the variable holds at that moment. It is empty at first,
    // which the dialog takes as a cancelled choice.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return answer; });
    auto *select = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelectPicture"));
    QTest::mouseClick(select, Qt::LeftButton); // cancelled
    QVERIFY(dialog->pictureToUpload().isEmpty());
    const QString chosen = m_dir.filePath(QStringLiteral("screen.jpg"));
    // A copy under another name, so the upload starts from a file that no other test uses.
    QVERIFY(QFile::copy(m_picture, chosen));
    answer = chosen;
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(dialog->pictureToUpload(), chosen);
    // The preview is drawn from the chosen local file, before anything is sent to the server.
    QVERIFY(!dialog->picturePreview()->label()->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy saved(dialog, &PreviewConfigWidget::saveFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QVERIFY2(saved.first().first().toBool(), qPrintable(dialog->lastTip()));
    // The path is known only after the save, because the server gives the name. The strategies can
    // therefore be sent only when the upload is through.
    const QString remote = dialog->serverPicture();
    QVERIFY2(remote.startsWith(QLatin1String("cmu_pic/voice/")) && remote.endsWith(QLatin1String(".jpg")),
             qPrintable(remote));
    QVERIFY(remote != QLatin1String("cmu_pic/voice/screen.jpg")); // the server's own name
    // Nothing is left to upload, so another save would not send the same file again.
    QVERIFY(dialog->pictureToUpload().isEmpty());
    // The picture belongs to the window, so each of its strategies names it and not just the
    // first.
    for (const ST_MSGVoiceBroadcastStrategy &s : stored())
        QCOMPARE(QString::fromStdString(s.get_screen_image_url()), remote);
    // The window shows the uploaded picture once it is down; a picture the
    // server lacks, asked for before or after, leaves it showing.
    {
        ScreenPictrueWidget shown;
        const QString missing = ScreenPictrueWidget::serverPicturePath(QStringLiteral("none.jpg"));
        // Asks for a picture that does not exist and, without waiting, for one that does. The
        // failing answer may come after the good one and must not take its picture away.
        shown.setPicture(missing);
        shown.setPicture(remote);
        const QString local = ScreenPictrueWidget::localPicturePath(remote);
        QTRY_COMPARE_WITH_TIMEOUT(shown.shownPicture(), local, 10000);
        QVERIFY(QFile::exists(local));
        QVERIFY(shown.label()->styleSheet().contains(local));
        shown.setPicture(missing);
        // Waits for the failing download to end. Checked earlier, the old picture would be there
        // only because nothing had happened yet.
        QTRY_COMPARE_WITH_TIMEOUT(FileRequest::pendingCount(&shown), 0, 10000);
        QCOMPARE(shown.shownPicture(), local);
    }
    // Chosen, then gone before the save.
    const QString gone = m_dir.filePath(QStringLiteral("gone.jpg"));
    QVERIFY(QFile::copy(m_picture, gone));
    answer = gone;
    QTest::mouseClick(select, Qt::LeftButton);
    // Removed between the choice and the save, so the dialog finds out only when it wants to
    // upload.
    QVERIFY(QFile::remove(gone));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 10000);
    // The save succeeds all the same: a lost picture does not hold back the other settings.
    QVERIFY(saved.last().first().toBool());
    QVERIFY(dialog->serverPicture().isEmpty());
    for (const ST_MSGVoiceBroadcastStrategy &s : stored())
        QVERIFY(s.get_screen_image_url().empty());
    // The handler refers to a local of this test and is removed before the test ends.
    FileChooser::setHandler({});
    dialog->close();
    static_cast<BaseWidget &>(page).releaseResource();
}

void tst_ScreeningBlocks::schedulePeriodsAndSections_data()
{
    // The week day is the server's and runs from 0 for Sunday; the editor's day for it is 7.
    // Monday to Saturday have the same number in both.
    QTest::addColumn<int>("weekDay");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("editorDay");
    QTest::addColumn<int>("editorEnd");
    QTest::addColumn<QString>("endBack");

    // The editor ends a whole day at its last second; it comes back "24-00".
    QTest::newRow("Sunday, a whole day") << 0 << "00-00" << "24-00" << 7 << 86399 << "24-00";
    // 12-00 is 12 * 3600 = 43200 seconds after midnight, and such a time goes through the editor
    // unchanged.
    QTest::newRow("Monday morning") << 1 << "08-30" << "12-00" << 1 << 43200 << "12-00";
    // 23-59 is 23 * 3600 + 59 * 60 = 86340, which is 59 less than the last second of the day,
    // 86399. It must not be taken for the whole day and turned into 24-00.
    QTest::newRow("Saturday to 23:59") << 6 << "20-00" << "23-59" << 6 << 86340 << "23-59";
}

void tst_ScreeningBlocks::schedulePeriodsAndSections()
{
    QFETCH(int, weekDay);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, editorDay);
    QFETCH(int, editorEnd);
    QFETCH(QString, endBack);

    StrategyTimeSegment section;
    section.week_day = weekDay;
    section.start_time = start.toStdString();
    section.end_time = end.toStdString();
    // First conversion: from the server's text times to seconds with the editor's day numbers.
    const QVector<ScheduleTime> periods = screening::schedulePeriods({section});
    QCOMPARE(periods.size(), 1);
    QCOMPARE(periods.front().getWeekDay(), editorDay);
    QCOMPARE(int(periods.front().getStartTime()), ScheduleTime::timeFormatConvert(start));
    // What the editor's rows give back after showing the period.
    ScheduleTimeWidget editor;
    ScheduleTimeParam shown;
    shown.setScheduleTimeList(periods);
    editor.setScheduleTime(shown);
    ScheduleTimeParam read;
    editor.getScheduleTime(read);
    QCOMPARE(int(read.getScheduleTimeList().front().getEndTime()), editorEnd);
    const std::vector<StrategyTimeSegment> back = screening::scheduleSections(read.getScheduleTimeList());
    // Back on the server's side the day, the start and the end have to be those of the row, so
    // opening and saving the editor changes nothing by itself.
    QCOMPARE(int(back.size()), 1);
    QCOMPARE(back.front().get_week_day(), weekDay);
    QCOMPARE(QString::fromStdString(back.front().get_start_time()), start);
    QCOMPARE(QString::fromStdString(back.front().get_end_time()), endBack);
}

// The prompt texts go into every strategy of the window, a key left as it
// was stays the key; the periods saved in the editor go into the strategy
// shown, a Cancel there keeps them; both reach the server at Apply. The
// private mode's controls follow the mode buttons.
void tst_ScreeningBlocks::strategyDialogPromptTextsAndPeriods()
{
    const auto stored = [&] {
        TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
        req.window_id = 2;
        TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
        DAX_SendReqAndRecvResp(m_control, req, resp);
        return resp.get_strategies();
    };
    // Gives the entry for one result code; second chooses between the text and the status. A code
    // without an entry gives a marker, so that it cannot be confused with an empty text.
    const auto textOf = [](const ST_MSGVoiceBroadcastStrategy &s, int state, bool second) {
        for (const StrategyResultText &t : s.get_resultTexts())
            if (t.get_result_code() == state)
                return QString::fromStdString(second ? t.get_text() : t.get_status());
        return QStringLiteral("<none>");
    };
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    const auto before = stored();
    QVERIFY(before.size() >= 2);
    // The stored text is a key. The same comparison after the save shows whether the dialog has
    // replaced it with the translated words it displays.
    QCOMPARE(textOf(before.front(), 0, true), QStringLiteral("TK_YouCanPass"));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    const auto button = [&](QWidget *w, const char *name) { return w->findChild<QPushButton *>(QLatin1String(name)); };

    // Default mode: the private mode's content controls are off.
    QPushButton *contentSet = button(dialog, "pushButtonContentSet");
    QVERIFY(contentSet);
    // Both mode buttons are clicked, so the test does not depend on the mode in which the window
    // was stored.
    QTest::mouseClick(button(dialog, "pushButtonDefaultMode"), Qt::LeftButton);
    QVERIFY(!contentSet->isEnabled());
    QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("comboBoxSnapHandle"))->isEnabled());
    QTest::mouseClick(button(dialog, "pushButtonPrivateMode"), Qt::LeftButton);
    QVERIFY(contentSet->isEnabled());
    QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxShowContent"))->isEnabled());

    // The dialog for the prompt texts is made on its first opening.
    QVERIFY(!dialog->textConfig());
    QTest::mouseClick(contentSet, Qt::LeftButton);
    TextConfigWidget *texts = dialog->textConfig();
    QVERIFY(texts && texts->isVisible());
    QCOMPARE(texts->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->text(),
             AppLanguageTr::translate("TK_YouCanPass"));
    // This field is the status for state 1, as the check of the stored strategies shows.
    texts->findChild<QLineEdit *>(QStringLiteral("lineEdit_5"))->setText(QStringLiteral("please wait"));
    QTest::mouseClick(button(texts, "pushButtonOK"), Qt::LeftButton);
    QVERIFY(!texts->isVisible());

    // The first registered strategy's periods: Monday's end moved to 18:30.
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    // The display settings are common to the window, but the periods belong to one strategy. So
    // the choice of row decides where they go.
    list->setCurrentRow(1);
    QVERIFY(!dialog->scheduleEditor());
    QTest::mouseClick(button(dialog, "pushButtonTimeSet"), Qt::LeftButton);
    ScheduleTimeWidget *editor = dialog->scheduleEditor();
    QVERIFY(editor && editor->isVisible());
    QTableWidget *rows = editor->table();
    QCOMPARE(rows->rowCount(), int(before[1].get_timeSegments().size()));
    int monday = -1;
    // Column 0 holds the day and column 2 the end of the period. The row is found by the day's
    // number, since the order of the rows is not taken for granted.
    for (int row = 0; row < rows->rowCount(); ++row)
        if (qobject_cast<QComboBox *>(rows->cellWidget(row, 0))->currentData().toInt() == 1)
            monday = row;
    QVERIFY(monday >= 0);
    qobject_cast<QTimeEdit *>(rows->cellWidget(monday, 2))->setTime(QTime(18, 30));
    QTest::mouseClick(button(editor, "saveScheduleButton"), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    // Shown again and cancelled: the saved periods stay.
    QTest::mouseClick(button(dialog, "pushButtonTimeSet"), Qt::LeftButton);
    // The same editor is shown again with the saved end, so the table taken above is still the
    // right one.
    QCOMPARE(qobject_cast<QTimeEdit *>(rows->cellWidget(monday, 2))->time(), QTime(18, 30));
    // Changed, and then left with Cancel: 9:00 must appear neither in the dialog nor on the
    // server.
    qobject_cast<QTimeEdit *>(rows->cellWidget(monday, 2))->setTime(QTime(9, 0));
    QTest::mouseClick(button(editor, "cancelScheduleButton"), Qt::LeftButton);

    QSignalSpy saved(dialog, &PreviewConfigWidget::saveFinished);
    QTest::mouseClick(button(dialog, "pushButtonApply"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    QVERIFY2(saved.first().first().toBool(), qPrintable(dialog->lastTip()));
    const auto after = stored();
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(textOf(after[i], 1, false), QStringLiteral("please wait"));
        // Editing one field leaves the keys of the others alone, in each strategy of the window.
        QCOMPARE(textOf(after[i], 0, true), QStringLiteral("TK_YouCanPass"));
        const auto &was = before[i].get_timeSegments();
        const auto &now = after[i].get_timeSegments();
        QCOMPARE(now.size(), was.size());
        for (size_t k = 0; k < now.size(); ++k) {
            QCOMPARE(now[k].get_week_day(), was[k].get_week_day());
            QCOMPARE(now[k].get_start_time(), was[k].get_start_time());
            // Of all the periods only Monday's in the strategy at place 1 may differ: 18-30 is the
            // end set in the editor. The others are compared with what was stored before.
            const bool moved = i == 1 && now[k].get_week_day() == 1;
            QCOMPARE(now[k].get_end_time(), moved ? std::string("18-30") : was[k].get_end_time());
        }
    }
    dialog->close();
    static_cast<BaseWidget &>(page).releaseResource();
}

// A card of the over-temperature strip shows its picture at the card's size
// from its first show, before any strategy is saved again.
void tst_ScreeningBlocks::overTempCardPictureFillsItsPlace()
{
    OverTempSnapWidget strip;
    strip.resize(700, 260);
    // Set once before the card exists. The test saves no further strategy, as that would also
    // refresh the picture and hide a wrong first size.
    strip.setStrategy(screening::newStrategy(1, 2));
    strip.setCardSize(3);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    // The strip is on the screen before the card is added, so the card has to find its size in the
    // running layout.
    strip.appendPersonInfo(m_picture, overSource(7), TelvarArchiveCompareInfo());
    QCOMPARE(strip.count(), 1);
    OverTempSnapItem *c = strip.card(0);
    QTRY_VERIFY(c->isVisible());
    auto *place = c->picture()->findChild<QLabel *>(QStringLiteral("labelPicture"));
    QVERIFY(place);
    // Until the layout has run the label has a small start size. A picture scaled to that size
    // would be measured against the wrong place.
    QTRY_VERIFY(place->height() > 100);
    // Scaled into its place: as wide or as high as it.
    const auto fills = [&] {
        // The picture keeps its proportions, so as a rule one side touches the edge and the other
        // is shorter. Asking for both would fail on a picture that is rightly shown.
        const QPixmap shown = place->pixmap(Qt::ReturnByValue);
        return !shown.isNull() && (shown.width() == place->width() || shown.height() == place->height());
    };
    QTRY_VERIFY2(fills(), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                             .arg(place->pixmap(Qt::ReturnByValue).width())
                                             .arg(place->pixmap(Qt::ReturnByValue).height())
                                             .arg(place->width())
                                             .arg(place->height())));
}

void tst_ScreeningBlocks::overTempStripShowsWholeCardsUnderThePlayer_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("large") << 1;
    QTest::newRow("medium") << 2;
    QTest::newRow("small") << 3;
}

// Under a player that would take every pixel, as on the page at a screen
// 1000 pixels high, the strip keeps the height of its cards: each card's
// temperature shows whole above the list's scroll bar.
void tst_ScreeningBlocks::overTempStripShowsWholeCardsUnderThePlayer()
{
    QFETCH(int, mode);
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *player = new QWidget(&column);
    player->setMinimumHeight(100);
    player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(player, 1);
    auto *strip = new OverTempSnapWidget(&column);
    layout->addWidget(strip);
    strip->setStrategy(screening::newStrategy(1, 2));
    strip->setCardSize(mode);
    // 420 in height for both: a strip that gave way would be pressed down by the player, whose own
    // minimum is just 100.
    column.resize(720, 420);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    // Enough cards for the list to scroll sideways.
    for (int i = 0; i < 8; ++i)
        strip->appendPersonInfo(m_picture, overSource(20 + i), TelvarArchiveCompareInfo());
    OverTempSnapItem *c = strip->card(0);
    // Eight cards were added at the front, so card 0 is the newest and stands at the visible left
    // end.
    QVERIFY(c);
    QTRY_VERIFY(c->isVisible());
    auto *list = strip->findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *temperature = c->findChild<QLabel *>(QStringLiteral("labelTemp"));
    QVERIFY(list && temperature);
    // The scroll bar takes its height from the list's viewport. The measurement counts only once
    // it is there, because it is the bar that could cover the temperature.
    QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
    // In the viewport's coordinates the bar is outside, so lying within the viewport is the same
    // as being above the bar.
    const QRect shown(temperature->mapTo(list->viewport(), QPoint(0, 0)), temperature->size());
    QVERIFY2(list->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("temperature at %1..%2 in a viewport %3 high")
                                .arg(shown.top())
                                .arg(shown.bottom())
                                .arg(list->viewport()->height())));
}


// Moving through the strategy dialog's display settings with Tab or the
// mouse leaves the list where it is while the focused control is in view,
// and brings a control out of view into it only as far as it needs: before,
// "Manual clear", one pixel out of view, scrolled the list 42 pixels (the
// scroll area's margin of 50) and half hid its first row.
void tst_ScreeningBlocks::strategyDialogKeepsItsPlaceWhenFocusMoves()
{
    EpidemicPreview page;
    QVERIFY(showWindowOne(page));
    PreviewConfigWidget *dialog = openStrategyDialog(page);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("tabPreviewConfig"));
    // This object is the tab's page and the scroll area in one, so it is also what the tab widget
    // is told to bring to the front.
    QVERIFY(area);
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentWidget(area);
    // The settings need more room than the dialog has.
    QScrollBar *bar = area->verticalScrollBar();
    // Without something to scroll the walk below would prove nothing, so the test waits until the
    // bar has a range.
    QTRY_VERIFY(bar->maximum() > 0);
    QWidget *content = area->widget();
    // True only if the whole control is in view; one pixel cut off counts as out of view, which is
    // the case that matters here.
    const auto inView = [&](QWidget *w) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    };
    // A click on the lowest control wholly in view.
    QWidget *lowest = nullptr;
    // Looks for the enabled button with the greatest y among those wholly in view. Being the
    // nearest to the lower edge, it is the likeliest to set off a scroll when it takes the focus.
    for (QAbstractButton *b : content->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(content) && b->isEnabled() && inView(b)
            && (!lowest || b->mapTo(content, QPoint()).y() > lowest->mapTo(content, QPoint()).y()))
            lowest = b;
    QVERIFY(lowest);
    bar->setValue(0);
    QTest::mouseClick(lowest, Qt::LeftButton);
    // The clicked control was in view, so taking the focus must not move the list at all.
    QCOMPARE(bar->value(), 0);
    // Tab from the first control to the last.
    bar->setValue(0);
    QWidget *first = content->findChild<QPushButton *>(QStringLiteral("pushButtonDefaultMode"));
    first->setFocus(Qt::TabFocusReason);
    // Setting the focus takes effect only in an active window, so the test waits until the button
    // really has it.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    int steps = 0, revealed = 0;
    // The walk ends when the focus leaves the settings. The limit of 60 stops it if Tab should go
    // round within them.
    while (steps++ < 60) {
        const int before = bar->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || !content->isAncestorOf(now))
            break;
        // Wherever the focus goes, its control has to be whole on the screen, scrolled or not.
        QVERIFY2(inView(now), qPrintable(now->objectName()));
        const int after = bar->value();
        // Puts the list back for a moment to see where the control was before the step. If it was
        // in view then, the list should not have moved.
        bar->setValue(before);
        const QRect was(now->mapTo(area->viewport(), QPoint(0, 0)), now->size());
        if (inView(now)) {
            QVERIFY2(after == before, qPrintable(QStringLiteral("%1: %2 -> %3").arg(now->objectName()).arg(before).arg(after)));
        } else {
            // Only as far as the control needs, with the rows' spacing.
            const int needed = was.bottom() >= area->viewport()->height()
                                       ? was.bottom() + 1 - area->viewport()->height()
                                       : -was.top();
            // Example: in a viewport 400 high, with rows 0 to 399, a control whose last row is 400
            // needs 400 + 1 - 400 = 1 pixel, so up to 11 are accepted. One above the edge needs as
            // much as its top lies above 0.
            QVERIFY2(qAbs(after - before) <= needed + 10,
                     qPrintable(QStringLiteral("%1: %2 needed, %3 scrolled").arg(now->objectName()).arg(needed).arg(after - before)));
            ++revealed;
        }
        // The walk goes on from where the step itself had scrolled to, not from the position used
        // for measuring.
        bar->setValue(after);
    }
    // The walk met controls out of view and brought them into it.
    QVERIFY(revealed > 0);
    dialog->close();
}

// The page's picture-in-picture inset, open while nothing plays in it,
// shows its name in the language of the moment over its dark window:
// before, it was an empty dark frame over the equally dark windows.
void tst_ScreeningBlocks::idleInsetNamesItself()
{
    EpidemicPreview page;
    page.setProperty("priviewWinId", 1);
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY_WITH_TIMEOUT(page.strategiesLoaded(), 10000);
    // Searched by its type, so the test holds on to the same player the operator sees on the page.
    auto *player = page.findChild<FormVideoPlayer *>();
    QVERIFY(player);
    QTRY_VERIFY(player->isPicInPicOpen());
    VideoSubWin *pip = player->picInPicWindow();
    QTRY_VERIFY(pip && pip->isVisible());
    // The text belongs to an idle inset. Were a channel playing in it, the picture could supply
    // light pixels of its own.
    QVERIFY(!pip->isPlaying());
    // Counts light pixels in the middle half of the height and the middle three quarters of the
    // width. On the dark window these can only come from writing, and the frame is left out.
    const auto textPixels = [pip] {
        const QImage shown = pip->grab().toImage();
        int count = 0;
        // The middle of the inset, clear of its frame.
        for (int y = shown.height() / 4; y < shown.height() * 3 / 4; ++y)
            for (int x = shown.width() / 8; x < shown.width() * 7 / 8; ++x)
                count += qGray(shown.pixel(x, y)) > 150;
        return count;
    };
    QCOMPARE(pip->noVideoText(), AppLanguageTr::translate("TK_PicInPic"));
    // The property says what the inset should show, the pixels that it is really painted; the
    // second could fail with the first in order.
    QVERIFY2(textPixels() > 20, "the idle inset shows no text");
    const QString english = pip->noVideoText();
    // The language is changed while the page is open. Neither the inset nor the menu is made anew,
    // so both have to take the new words into place.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    QTRY_VERIFY(pip->noVideoText() != english);
    QCOMPARE(pip->noVideoText(), AppLanguageTr::translate("TK_PicInPic"));
    QCOMPARE(player->layoutButton()->menu()->findChild<QAction *>(QStringLiteral("actionPicInPic"))->text(),
             AppLanguageTr::translate("TK_PicInPic"));
    QVERIFY(textPixels() > 20);
    // Puts the language back, as it applies to the whole application, and shows that the way back
    // works as well.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(pip->noVideoText(), english);
}

// Makes the application object before the test object, which the widgets need, and then runs the
// slots. The class is declared in this source file, so the code generated for Q_OBJECT has to be
// included here at its end.
QTEST_MAIN(tst_ScreeningBlocks)
#include "tst_screeningblocks.moc"
