// Page 16 against the simulator: kind routing, the loading cover, the tab
// sets of the channel tab host (also after a language change), the chains
// of the tab queries with errors, dropped and stale answers, renaming, the
// parameter map and the device web login against the simulator's stub.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/video/overlaysubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/tabs/ddnstabhost.h"
#include "devconfig/tabs/encodingtabhost.h"
#include "devconfig/tabs/facedetectiontabhost.h"
#include "devconfig/tabs/motiontabhost.h"
#include "devconfig/tabs/osdtabhost.h"
#include "devconfig/tabs/picturetabhost.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "sim/simfaults.h"
#include "tests/devconfig/channeltabstestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QTabBar>

// Qt Test runs init() and cleanup() around every test function and around every row of a
// data-driven one, so each row gets a simulator of its own, a sign-in and a page. No row may count
// on what an earlier one opened or renamed. Most tests hand a tree node to the page with open(),
// let the load end with waitLoaded(), and then read the widgets or the tab hosts' getters.
class tst_DevConfigWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void kindRouting_data();
    void kindRouting();
    void offlineDeviceShowsTheCover();
    void informationStaysAtTheTopWithoutSettings();
    void informationRowsStandOnOneLine_data();
    void informationRowsStandOnOneLine();
    void constructionLeavesSixteenTabs();
    void tabSets_data();
    void tabSets();
    void encodingAndMotionChains();
    void errorsDisableOrReport_data();
    void errorsDisableOrReport();
    void staleAnswerLeavesTheTracker();
    void renameDevice();
    void renameDoesNotWait_data();
    void renameDoesNotWait();
    void parameterMapOpensBeforeTheFirstShow_data();
    void parameterMapOpensBeforeTheFirstShow();
    void openedDeviceIsChosenInTheTree();
    void webLinkAgainstTheStub();
    void webLinkReadsTheAccountLate();
    void motionGridOverTheLiveVideo();

private:
    // Looks a node up by its displayed name. A name that isn't in the tree gives a default NODE,
    // so callers test its object or its uid before using it.
    NODE nodeNamed(const QString &name) const;
    // A failed check in here records the failure but returns only from open(), not from the test
    // that called it.
    void open(const QString &name, const QString &tab = QString());
    // Hands back the result of the wait, which callers put in a QVERIFY so that a load that hangs
    // stops the test there.
    bool waitLoaded(int timeoutMs = 15000);
    // The channel tab host of the current page; usable only between init() and cleanup(), while
    // m_page is set.
    FormConfigSetWidget *host() const { return m_page->area()->channelHost(); }
    // A preview still opening its stream is let finish opening, then stopped,
    // before its page goes.
    static void settlePreviews(DevConfigWidget *page);

    // Outlives the page: cleanup() resets it last.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned by this class and deleted in cleanup(). It is null until init() has got as far as
    // creating the page.
    DevConfigWidget *m_page = nullptr;
};

void tst_DevConfigWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    devconfigtest::registerTabsWithoutPages();
}

// The order matters: simulator, sign-in, then the page, which begins loading its first node
// without being asked. A failed check returns at once, and the later steps are left out.
void tst_DevConfigWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page = new DevConfigWidget;
    // Only the test of the grid over the video plays streams.
    m_page->area()->channelHost()->setPreviewsShown(false);
    // A fixed size, since the layout test measures against the height of the configuration area.
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // The first node opens by itself; let that load end.
    QVERIFY(waitLoaded());
}

// Goes through the picture, OSD, motion and face hosts in turn. The result of each 30 s wait is
// ignored on purpose of tidying up: a stream that is still opening after that is stopped all the
// same.
void tst_DevConfigWidget::settlePreviews(DevConfigWidget *page)
{
    FormConfigSetWidget *h = page->area()->channelHost();
    for (ConfigVideoWin *video : {h->pictureHost()->video(), h->osdHost()->video(), h->motionHost()->video(), h->faceHost()->video()}) {
        // Window 1 is the one looked at in each preview, here as in the test of the motion grid.
        OverlaySubWin *window = video->factory()->overlayWindow(1);
        KelvaneTest::waitUntil([window] { return window->getPlayStatus() != VideoSubWin::StatusOpening; }, 30000);
        video->stopPlay();
    }
}

void tst_DevConfigWidget::cleanup()
{
    // The page is null if init() returned before making it.
    if (m_page)
        settlePreviews(m_page);
    // The page goes before the simulator does, so whatever it still has under way finds its server
    // running.
    delete m_page;
    m_page = nullptr;
    // Puts the tracker's clock back after the test that makes it stand still. Doing it here covers
    // that test's early returns too, which would otherwise leave later waits without a running
    // clock.
    AsyncHandleManager::setSecondCounter(nullptr);
    m_fixture.reset();
}

// Searches the whole tree from its first row, below collapsed parents as well, and stops at the
// first hit. The match is on the full text, so "Gate Recorder" doesn't find "Gate Recorder-2".
NODE tst_DevConfigWidget::nodeNamed(const QString &name) const
{
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? NODE() : found.first().data(ZNTreeView::NodeRole).value<NODE>();
}

bool tst_DevConfigWidget::waitLoaded(int timeoutMs)
{
    return KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, timeoutMs);
}

// Passes the node straight to the page's slot instead of clicking in the tree. With no tab given,
// an empty name is passed on.
void tst_DevConfigWidget::open(const QString &name, const QString &tab)
{
    const NODE node = nodeNamed(name);
    QVERIFY2(node.object, qPrintable(name));
    // A load still running is let finish first, so that the loading state a test sees afterwards
    // belongs to this node.
    QVERIFY(waitLoaded());
    m_page->treeItemDoubleClickedSlot(node, tab);
}

// Each row pairs a node with the kind number, the object name of the container that has to be
// visible for it, and the key of its type text.
void tst_DevConfigWidget::kindRouting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("typeKey"); // what the panel's device type reads
    QTest::newRow("camera") << QStringLiteral("Gate Entrance") << 0 << QStringLiteral("widget") << "TK_IPCamera";
    QTest::newRow("recorder") << QStringLiteral("Gate Recorder") << 1 << QStringLiteral("widget_nvr") << "TK_NVR";
    // A channel or an output is expected to open the same container as the device it belongs to,
    // with that device's type text.
    QTest::newRow("recorder's channel") << QStringLiteral("Gate Recorder-2") << 1 << QStringLiteral("widget_nvr")
                                        << "TK_NVR";
    QTest::newRow("alarm host") << QStringLiteral("Library Alarm Host") << 2 << QStringLiteral("widget_other")
                                << "TK_AlarmHost";
    QTest::newRow("decoder") << QStringLiteral("Lecture Hall Decoder") << 3 << QStringLiteral("widget_decoder")
                             << "TK_Decoder";
    QTest::newRow("decoder's output") << QStringLiteral("Lecture Hall Decoder-1") << 3 << QStringLiteral("widget_decoder")
                                      << "TK_Decoder";
    QTest::newRow("access controller") << QStringLiteral("Office Door Controller") << 4
                                       << QStringLiteral("widget_accessControl") << "TK_DoorController";
    // Thermal cameras and face panels share kind 0 and its container with plain cameras; only the
    // type text tells these rows apart.
    QTest::newRow("thermal camera") << QStringLiteral("Office Roof Thermal") << 0 << QStringLiteral("widget")
                                    << "TK_ThermalCamera";
    QTest::newRow("face panel") << QStringLiteral("Office Turnstile B") << 0 << QStringLiteral("widget")
                                << "TK_FaceTempPanel";
    QTest::newRow("first-generation face panel") << QStringLiteral("Office Turnstile A") << 0
                                                 << QStringLiteral("widget") << "TK_FacePanel";
}

// Checks the state twice: right after the node is handed over, with the page loading and the tree
// locked, and again when the load has ended.
void tst_DevConfigWidget::kindRouting()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(QString, typeKey);
    QCOMPARE(nodeNamed(QStringLiteral("Reception")).uid, QString()); // doors stay out of the tree
    open(name);
    // No events run between open() and this line, so the slot itself has to enter the loading
    // state. A loading flag set later from the event loop would fail here.
    QVERIFY(m_page->isLoading());
    QVERIFY(!m_page->tree()->isEnabled());
    // The kind is known before any answer has come, as this is compared while the page is still
    // loading.
    QCOMPARE(m_page->area()->configKind(), kind);
    QVERIFY(waitLoaded());
    QVERIFY(m_page->tree()->isEnabled());
    QVERIFY(m_page->area()->isVisible());
    QVERIFY(m_page->area()->findChild<QWidget *>(host)->isVisible());
    auto *apply = m_page->area()->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    auto *refresh = m_page->area()->findChild<QPushButton *>(QStringLiteral("RefreshButton"));
    // A decoder, kind 3, shows neither button. The rows of kinds 0, 1, 2 and 4 expect both.
    QCOMPARE(apply->isVisible(), kind != 3);
    QCOMPARE(refresh->isVisible(), kind != 3 && kind != 5);
    // The expected text goes through the same translation as the panel's, so the comparison
    // doesn't depend on the current language.
    QCOMPARE(m_page->area()->findChild<QLabel *>(QStringLiteral("TypeValue"))->text(),
             AppLanguageTr::translate(typeKey.toLatin1().constData()));
}

// An offline device must not enter the loading state at all: the checks follow open() without a
// wait, and the tree stays usable while the cover takes the place of the configuration area.
void tst_DevConfigWidget::offlineDeviceShowsTheCover()
{
    open(QStringLiteral("Dock Turnstile"));
    QVERIFY(!m_page->isLoading());
    QVERIFY(m_page->tree()->isEnabled());
    QVERIFY(!m_page->area()->isVisible());
    QVERIFY(m_page->cover()->isVisible());
    QCOMPARE(m_page->coverTextKey(), QStringLiteral("TK_DeviceAbnormal"));
}

void tst_DevConfigWidget::informationStaysAtTheTopWithoutSettings()
{
    // What the user sees of the information panel: the title and the line
    // first, then its two rows one under the other, close together, in the
    // top of the page, and the page's buttons at its foot. Where exactly the
    // line stands depends on what the title row holds at the moment (the
    // web link comes with the device's account, later on a busy machine),
    // so no two pages are compared pixel by pixel.
    QWidget *area = m_page->area();
    // Gives null both for a widget that doesn't exist and for one that is hidden, itself or
    // through a parent, so the callers need one test for the two cases.
    const auto shown = [area](const char *name) -> const QWidget * {
        const QWidget *w = area->findChild<QWidget *>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    };
    // The rows may sit in different containers; mapping them all to the area makes their positions
    // comparable.
    const auto rect = [area](const QWidget *w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
    // Returns an empty string when the layout is right and otherwise the reason it isn't. Compared
    // with an empty string in QTRY_COMPARE, it is tried again while the layout settles, and a
    // failure prints the reason.
    const auto packedAtTheTop = [&]() -> QString {
        const QWidget *line = shown("line");
        if (!line)
            return QStringLiteral("no line");
        const char *const rows[] = {"IpLabel", "IdLabel"};
        // The rectangle each row is measured against: the line at first, then the row before.
        QRect above = rect(line);
        for (const char *name : rows) {
            const QWidget *w = shown(name);
            if (!w)
                return QStringLiteral("%1 not shown").arg(QLatin1String(name));
            const QRect r = rect(w);
            // QRect::bottom() is the last pixel inside the rectangle. With the line at top 40 and
            // 2 high, bottom is 41: a row starting at 41 passes, one starting at 40 is reported.
            if (r.top() < above.bottom())
                return QStringLiteral("%1 at %2 is not below %3").arg(QLatin1String(name)).arg(r.top()).arg(above.bottom());
            // Spread rows leave gaps taller than a row between them.
            if (r.top() - above.bottom() > qMax(r.height(), above.height()))
                return QStringLiteral("%1 at %2 stands apart from the row above (%3)")
                        .arg(QLatin1String(name)).arg(r.top()).arg(above.bottom());
            above = r;
        }
        // With an area 800 high the second row must end at 200 or above.
        if (above.bottom() > area->height() / 4)
            return QStringLiteral("the rows end at %1 of %2").arg(above.bottom()).arg(area->height());
        const QWidget *apply = shown("ApplyButton");
        // The foot is the lowest 40 pixels: in an area 800 high, the button's bottom edge has to
        // be at 760 or lower.
        if (!apply || rect(apply).bottom() < area->height() - 40)
            return QStringLiteral("the buttons are not at the foot");
        return QString();
    };
    // A camera's page: the information rows above its tabs.
    open(QStringLiteral("Gate Entrance"));
    QVERIFY(waitLoaded());
    QTRY_COMPARE(packedAtTheTop(), QString());
    // An access terminal has no settings here: the rows keep their place
    // instead of spreading over the page.
    open(QStringLiteral("Lobby Face Terminal"));
    QVERIFY(waitLoaded());
    // Kind 5 is the page without settings, the case where nothing below the rows takes up the free
    // height.
    QCOMPARE(m_page->area()->configKind(), 5);
    QTRY_COMPARE(packedAtTheTop(), QString());
    // A face panel's rows stand there too, on each of its tabs.
    open(QStringLiteral("Office Turnstile B"));
    QVERIFY(waitLoaded());
    QTabWidget *tabs = host()->tabWidget();
    // Guards the loop: with a single tab it would prove nothing about changing between tabs.
    QVERIFY(tabs->count() > 1);
    for (int i = 0; i < tabs->count(); ++i) {
        // A click on a disabled or hidden tab wouldn't make it current, and the check after the
        // click would fail.
        if (!tabs->isTabEnabled(i) || !tabs->tabBar()->isTabVisible(i))
            continue;
        // A real click on the tab bar, so the change takes the path a user's click takes.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        QCOMPARE(tabs->currentIndex(), i);
        // Choosing a tab may start a load, and the rows are measured once that has ended.
        QVERIFY(waitLoaded());
        QTRY_COMPARE(packedAtTheTop(), QString());
    }
}

void tst_DevConfigWidget::informationRowsStandOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("camera") << QStringLiteral("Gate Entrance");
    QTest::newRow("face panel") << QStringLiteral("Staff Door Panel");
    QTest::newRow("access terminal") << QStringLiteral("Lobby Face Terminal");
}

void tst_DevConfigWidget::informationRowsStandOnOneLine()
{
    QFETCH(QString, name);
    open(name);
    QVERIFY(waitLoaded());
    QWidget *area = m_page->area();
    // The vertical middle in area coordinates, or -1 if the widget is missing or hidden. Middles
    // are compared instead of tops because the captions may differ in height.
    const auto middleOf = [area](const char *widget) {
        const QWidget *w = area->findChild<QWidget *>(QLatin1String(widget));
        return w && w->isVisible() ? w->mapTo(area, QPoint(0, w->height() / 2)).y() : -1;
    };
    // The name box's column stands level with the other captions.
    const char *const rows[2][4] = {{"IpLabel", "TypeLabel", "HardwareVLabel", "NameLabel"},
                                    {"IdLabel", "ProductModelLabel", "SofVerLabel", "SequenceNumLabel"}};
    for (const auto &row : rows) {
        const int first = middleOf(row[0]);
        // Rules out the -1 of a missing first caption. With first at least 1, a missing later
        // caption is at least 2 away and fails the comparison below, which allows 1 for the
        // rounding of halved heights.
        QVERIFY(first > 0);
        for (const char *caption : row)
            QVERIFY2(qAbs(middleOf(caption) - first) <= 1,
                     qPrintable(QStringLiteral("%1 at %2, %3 at %4").arg(QLatin1String(caption)).arg(middleOf(caption))
                                        .arg(QLatin1String(row[0])).arg(first)));
    }
}

// Looks at a host that has been given no device, so what it finds is the constructor's work alone.
// The expected bar is worked out from the host's own full list of names instead of being written
// out.
void tst_DevConfigWidget::constructionLeavesSixteenTabs()
{
    FormConfigSetWidget fresh;
    QStringList expected = fresh.tabNames();
    expected.removeOne(QStringLiteral("FaceDetectionTab"));
    expected.removeOne(QStringLiteral("NetWorkTab"));
    // Position 6 counts in the list with both names already taken out, so the move has to come
    // after the removals.
    expected.move(expected.indexOf(QStringLiteral("InfraredThermalConfigTab")), 6);
    QCOMPARE(fresh.barNames(), expected);
    QCOMPARE(fresh.tabWidget()->currentWidget()->objectName(), QStringLiteral("AccessControlConditionsTab"));
}

// One row of the tab set test, filled by position, so the order of the fields must stay in step
// with the rows. The device type comes from here and not from the node, which lets one camera node
// stand for many kinds of device.
struct TabCase
{
    QString node;      // tree node handed over
    int type;          // base-parameter device type
    int subType = 0;
    // Becomes the face detection flag of the base parameters, 1 or 0.
    bool face = false;
    // Object names of the tabs in bar order; the comparison is sensitive to order. Empty means
    // that no tab is left.
    QStringList bar;
};
// Needed for the type to be used as a data column and fetched again; it has to come before the
// first such use.
Q_DECLARE_METATYPE(TabCase)

void tst_DevConfigWidget::tabSets_data()
{
    QTest::addColumn<TabCase>("c");
    const QString camera = QStringLiteral("Gate Entrance"); // protocol 0, analysis enabled
    // The tabs shared by the plain channel rows, in bar order; further ones are appended by
    // with().
    const QStringList channelTabs{QStringLiteral("VideoCodeTab"), QStringLiteral("PictureTab"), QStringLiteral("OSDTab"),
                                  QStringLiteral("MoveDetectionTab"), QStringLiteral("DDNSTab"),
                                  QStringLiteral("DeviceIPParameterSettingsTab")};
    // Takes the list by value, so channelTabs stays as it is for the next row.
    auto with = [](QStringList l, std::initializer_list<const char *> more) {
        for (const char *m : more)
            l << QString::fromLatin1(m);
        return l;
    };
    QTest::newRow("face panel, sub-type 12")
            << TabCase{camera, 122, 12, false, {"OpeningConditionsTab", "HttpSubscribeTab", "SystemParameterSettingTab"}};
    QTest::newRow("face panel, sub-type 13")
            << TabCase{camera, 123, 13, false,
                       {"CaptureConfigTab", "HttpSubscribeTab", "OSDTab", "PanelMachineSettingTab", "AccessControlConditionsTab"}};
    // Same device type as the first row; the sub-type alone empties the bar.
    QTest::newRow("face panel, other sub-type") << TabCase{camera, 122, 4, false, {}};
    QTest::newRow("face-box algorithm") << TabCase{camera, 21, 0, false, {"FaceAlgorithmTab"}};
    QTest::newRow("camera") << TabCase{camera, 1, 0, false, with(channelTabs, {"IntelligentAnalysisTab", "SystemMaintenanceTab"})};
    QTest::newRow("camera with face detection")
            << TabCase{camera, 1, 0, true, with(channelTabs, {"FaceDetectionTab", "IntelligentAnalysisTab", "SystemMaintenanceTab"})};
    // Sub-type 9999 differs from the plain camera row only by losing the DDNS tab.
    QStringList noDdns = channelTabs;
    noDdns.removeOne(QStringLiteral("DDNSTab"));
    QTest::newRow("camera without DDNS") << TabCase{camera, 1, 9999, false, with(noDdns, {"IntelligentAnalysisTab", "SystemMaintenanceTab"})};
    QTest::newRow("thermal channel")
            << TabCase{camera, 13, 0, false, with(channelTabs, {"InfraredThermalConfigTab", "IntelligentAnalysisTab", "SystemMaintenanceTab"})};
    // For type 14 the tabs are divided: the channel gets the picture and analysis ones, and the
    // device node in the next row gets DDNS, the IP settings and maintenance.
    QTest::newRow("type-14 channel")
            << TabCase{camera, 14, 0, true, {"VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab", "FaceDetectionTab", "IntelligentAnalysisTab"}};
    QTest::newRow("type-14 device node")
            << TabCase{QStringLiteral("Gate Recorder"), 14, 0, false, {"DDNSTab", "DeviceIPParameterSettingsTab", "SystemMaintenanceTab"}};
    // The face flag is set here and still no face detection tab is expected: for a recorder's
    // channel the flag alone isn't enough.
    QTest::newRow("recorder's channel")
            << TabCase{QStringLiteral("Gate Recorder-1"), 2, 0, true, {"VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab", "DDNSTab"}};
    QTest::newRow("decoder protocol, analysis unsupported")
            << TabCase{QStringLiteral("Lecture Hall Decoder-1"), 1, 0, false, {"VideoCodeTab", "PictureTab", "OSDTab", "MoveDetectionTab", "DDNSTab"}};
}

// Works on a tab host of its own, outside the page. The base parameters are set by hand, so type,
// sub-type and face flag can be combined freely, while the question about the analysis libraries
// still goes to the simulator.
void tst_DevConfigWidget::tabSets()
{
    QFETCH(TabCase, c);
    const NODE node = nodeNamed(c.node);
    QVERIFY2(node.object, qPrintable(c.node));
    // This call decides what node.object is taken for, a channel or a device. The static_casts
    // check nothing themselves, so both branches have to follow its result.
    TelvarChannel *channel = DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)
            ? static_cast<TelvarChannel *>(node.object)
            : nullptr;
    if (!channel) {
        std::vector<TelvarChannel> channels;
        QVERIFY(SessionDevices::getChannelsByDeviceId(static_cast<TelvarDevice *>(node.object)->get_id(), channels));
        // The vector ends with this block. Looking the channel up again by its id gives a pointer
        // that doesn't point into it.
        channel = SessionDevices::getChannelById(channels.front().get_id());
    }
    FormConfigSetWidget tabs;
    TelvarGetDeviceBaseParamResponseMessage base;
    base.set_device_type(c.type);
    base.set_device_sub_type(c.subType);
    base.set_face_detect(c.face ? 1 : 0);
    // Set before the node is handed over, because the choice of tabs depends on it.
    tabs.setDeviceBaseParam(base);
    tabs.treeItemDoubleClickedSlot(channel, node);
    // The analysis tab follows the answer about the channel's libraries.
    QTRY_COMPARE_WITH_TIMEOUT(tabs.barNames(), c.bar, 10000);
    // The titles in the starting language, kept for comparison after the change and after the
    // change back.
    const QStringList titles = [&] {
        QStringList t;
        for (int i = 0; i < tabs.tabWidget()->count(); ++i)
            t << tabs.tabWidget()->tabText(i);
        return t;
    }();
    // Each tab in the bar needs a title; an empty bar passes.
    QVERIFY(!titles.contains(QString()));
    // A language change renames the tabs and keeps the set.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    // The first title has to change, except where there is none or where it reads the same in both
    // languages, as "OSD" and "DDNS" do. All cases are put into one condition so that it can be
    // tried again until the new texts are in.
    QTRY_COMPARE(tabs.tabWidget()->tabText(0).isEmpty() || c.bar.isEmpty() || tabs.tabWidget()->tabText(0) != titles.value(0)
                         || titles.value(0) == QLatin1String("OSD") || titles.value(0) == QLatin1String("DDNS"),
                 true);
    QCOMPARE(tabs.barNames(), c.bar);
    // Back to English, so that the next rows start with the same titles as this one.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    // With an empty bar both sides are null strings: no tab to read on the left, value(0) of an
    // empty list on the right.
    QTRY_COMPARE(tabs.tabWidget()->count() ? tabs.tabWidget()->tabText(0) : QString(), titles.value(0));
    QCOMPARE(tabs.barNames(), c.bar);
}

// Follows the queries of three tabs in one page: encoding, then motion, then DDNS, each begun by
// making its tab current. The getters read what the answers left behind.
void tst_DevConfigWidget::encodingAndMotionChains()
{
    open(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab"));
    QVERIFY(waitLoaded());
    // Only this answer is waited for. The two counts after it are compared at once, so their
    // answers have to be in by the time the audio types are.
    QTRY_COMPARE(int(host()->encodingHost()->audioEncodeTypes().size()), 3);
    QCOMPARE(int(host()->encodingHost()->encodeChannels().size()), 2);
    QCOMPARE(int(host()->encodingHost()->videoAbilities().size()), 1);
    QVERIFY(host()->findChild<QWidget *>(QStringLiteral("MainStreamWidget"))->isVisible());
    QVERIFY(host()->findChild<QWidget *>(QStringLiteral("SubStreamWidget"))->isVisible());
    // The camera has two encoding channels, so the main and sub stream are shown and the third
    // stays hidden.
    QVERIFY(!host()->findChild<QWidget *>(QStringLiteral("ThirdStreamWidget"))->isVisible());
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    // param() is null until the answer has arrived.
    QTRY_VERIFY(host()->motionHost()->param());
    // Seconds since midnight: 8 * 3600 + 30 * 60 = 30600 is 8:30, and 17 * 3600 + 45 * 60 = 63900
    // is 17:45.
    QCOMPARE(host()->motionHost()->scheduleSeconds().front(), std::make_pair(30600, 63900));
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("DDNSTab"))));
    QTRY_VERIFY(host()->ddnsHost()->param());
    QCOMPARE(int(host()->ddnsHost()->providers()->get_providers().size()), 2);
    // An hour with a single digit is refused with a negative result; it isn't read as 08:30.
    QVERIFY(MotionTabHost::scheduleSeconds("8:30") < 0);
    // A stream count of 4 gives 0 and isn't cut down to the largest possible set.
    QCOMPARE(EncodingTabHost::streamWidgetsShown(4), 0);
}

// The fault kind travels as an int and is cast back in the test. Of the three rows only code -13
// is expected to turn the page off; a request that gets no reply leaves it enabled, like an
// ordinary error.
void tst_DevConfigWidget::errorsDisableOrReport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("pageEnabled");
    QTest::newRow("unsupported disables the page") << int(SimFault::ErrorCode) << -13 << false;
    QTest::newRow("other errors only report") << int(SimFault::ErrorCode) << -1 << true;
    QTest::newRow("dropped reply times out") << int(SimFault::DropReply) << 0 << true;
}

// The fault hits the first query of the picture tab. What counts is the state of that tab after
// the failure and that a second visit recovers from it.
void tst_DevConfigWidget::errorsDisableOrReport()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(bool, pageEnabled);
    open(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab"));
    QVERIFY(waitLoaded());
    // Injected only after the encoding tab has loaded and before the picture tab is chosen. With a
    // count of 1 it is used up by the first read, and the second gets a proper answer.
    SimFault fault;
    fault.op = "TelvarGetSensorParamRequestMessage";
    fault.kind = SimFault::Kind(kind);
    fault.value = code;
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    // Set up before the tab is changed, so that a quick answer can't be missed.
    QSignalSpy done(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone);
    auto *tabs = host()->tabWidget();
    QWidget *picture = host()->findChild<QWidget *>(QStringLiteral("PictureTab"));
    tabs->setCurrentIndex(tabs->indexOf(picture));
    // The answer (or the SDK's give-up after 6 s) ends the request's wait.
    QVERIFY(KelvaneTest::waitUntil([&] { return done.count() > 0; }, 12000));
    // After an error or a dropped reply there is no parameter set to show.
    QVERIFY(!host()->pictureHost()->sensorParam());
    QCOMPARE(picture->isEnabled(), pageEnabled);
    // Choosing the tab again reads it again and enables it.
    tabs->setCurrentIndex(0);
    // The detour over tab 0 is needed: setting the index that is already current emits no change,
    // and nothing would be read again.
    tabs->setCurrentIndex(tabs->indexOf(picture));
    // Checked without a wait: choosing the tab enables it, not the answer that follows.
    QVERIFY(picture->isEnabled());
    QTRY_VERIFY(host()->pictureHost()->sensorParam());
}

// Leaves the picture tab while its answer is still on the way. The late answer must be taken off
// the tracker, or its wait would go on, but must not fill the tab that was left.
void tst_DevConfigWidget::staleAnswerLeavesTheTracker()
{
    open(QStringLiteral("Gate Entrance"), QStringLiteral("VideoCodeTab"));
    QVERIFY(waitLoaded());
    // The tracker's clock stands still: only removing every handle ends the wait.
    AsyncHandleManager::setSecondCounter([] { return 5000; });
    // 1.5 s is long enough for the change to the motion tab below to come before the answer.
    SimFault slow;
    slow.op = "TelvarGetSensorParamRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 1500;
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    QSignalSpy done(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone);
    auto *tabs = host()->tabWidget();
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("PictureTab"))));
    // The handle of the picture query, read right after the change of tab that started it.
    const quint64 stale = host()->asyncHandle();
    tabs->setCurrentIndex(tabs->indexOf(host()->findChild<QWidget *>(QStringLiteral("MoveDetectionTab"))));
    // The motion query has to replace the current handle; by that difference the host can tell the
    // late answer from a wanted one.
    QVERIFY(host()->asyncHandle() != stale);
    QTRY_VERIFY(host()->motionHost()->param());
    // The wait ends when all handles are gone, the delayed one included. The check after it
    // therefore sees an answer that was passed over, not one still to come.
    QVERIFY(KelvaneTest::waitUntil([&] { return done.count() >= 1; }, 10000));
    QVERIFY(!host()->pictureHost()->sensorParam()); // the late answer filled nothing
}

void tst_DevConfigWidget::renameDevice()
{
    open(QStringLiteral("Office Roof Thermal"));
    QVERIFY(waitLoaded());
    FormDevConfigWidget *area = m_page->area();
    // One button for both steps: the first click begins editing, the next one saves.
    auto *edit = area->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"));
    auto *name = area->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    QCOMPARE(name->text(), QStringLiteral("Office Roof Thermal"));
    edit->click();
    QVERIFY(name->isEnabled());
    name->clear();
    edit->click(); // empty: stays editing
    QVERIFY(name->isEnabled());
    name->setText(QStringLiteral("Roof Thermal"));
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    edit->click();
    // The name box is locked again only after the answer, hence the retry.
    QTRY_VERIFY(!name->isEnabled());
    QTRY_VERIFY(!nodeNamed(QStringLiteral("Roof Thermal")).uid.isEmpty());
    // Looked up again under the new name instead of keeping a node from before the rename.
    const NODE node = nodeNamed(QStringLiteral("Roof Thermal"));
    // The camera's node holds a channel; the device, which carries the name, is reached through
    // the channel's device id.
    const TelvarDevice *device =
            SessionDevices::getDevicesById(static_cast<TelvarChannel *>(node.object)->get_device_id());
    QCOMPARE(QString::fromStdString(device->get_device_name()), QStringLiteral("Roof Thermal"));
}

void tst_DevConfigWidget::renameDoesNotWait_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("late") << false;
    QTest::newRow("refused") << true;
}

// Save returns at once with Save and Cancel off, the panel still editing
// and the old name everywhere; the answer renames (or, refused, puts the
// old name back and says so) and leaves editing.
void tst_DevConfigWidget::renameDoesNotWait()
{
    QFETCH(bool, refused);
    open(QStringLiteral("Office Roof Thermal"));
    QVERIFY(waitLoaded());
    FormDevConfigWidget *area = m_page->area();
    auto *edit = area->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"));
    auto *cancel = area->findChild<QPushButton *>(QStringLiteral("deviceCancel"));
    auto *name = area->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    edit->click();
    name->setText(QStringLiteral("Roof Thermal"));
    // Removes earlier messages, so that the list read at the end holds only what this rename
    // reported. findChildren() returns a list of its own, so deleting while going through it is
    // fine.
    for (auto *box : area->findChildren<ZNMessageBoxFlowDownWidget *>())
        delete box;
    // A reload the previous row's rename set off may still be on its way
    // on a loaded machine: the rename is then the only request counted.
    QVERIFY(KelvaneTest::waitUntil([area] { return ClientRequest::pendingCount(area) == 0; }, 15000));
    // One fault, for the next rename request only: an error code of -12 for the refused row, a
    // delay of 400 ms for the late one.
    m_fixture->sim().injectFault({"TelvarModifyDeviceNameRequestMessage", refused ? SimFault::ErrorCode : SimFault::Delay,
                                  refused ? -12 : 400, 1});
    edit->click();
    // No events have run since the click, so the answer can't have been handled yet and the state
    // in between can be seen in both rows.
    QCOMPARE(ClientRequest::pendingCount(area), 1);
    QVERIFY(!edit->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QVERIFY(name->isEnabled());
    // The button is disabled by now, and click() on a disabled button does nothing.
    edit->click(); // nothing sent twice
    QCOMPARE(ClientRequest::pendingCount(area), 1);
    // The tree keeps the old name until the device has agreed to the new one.
    QVERIFY(nodeNamed(QStringLiteral("Roof Thermal")).uid.isEmpty());
    QVERIFY(KelvaneTest::waitUntil([area] { return ClientRequest::pendingCount(area) == 0; }, 15000));
    QVERIFY(edit->isEnabled());
    QVERIFY(!name->isEnabled());
    QStringList shown;
    for (auto *box : area->findChildren<ZNMessageBoxFlowDownWidget *>())
        shown << box->text();
    // Exactly one message is expected. A second one, or none, fails the comparison as well as a
    // wrong text.
    QCOMPARE(shown, QStringList{AppLanguageTr::translate(refused ? "TK_DeviceNameModifFailed" : "TK_DeviceNameModifSuccess")});
    QCOMPARE(name->text(), refused ? QStringLiteral("Office Roof Thermal") : QStringLiteral("Roof Thermal"));
    // After a success the tree follows by itself, perhaps a little later. In the refused row there
    // is no such node to wait for.
    if (!refused)
        QTRY_VERIFY(!nodeNamed(QStringLiteral("Roof Thermal")).uid.isEmpty());
}

// The tab asked for opens, also the analysis tab, which shows only once
// the channel's libraries have been answered (late here).
void tst_DevConfigWidget::parameterMapOpensBeforeTheFirstShow_data()
{
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QString>("tab");
    QTest::newRow("OSD") << QStringLiteral("Yard North") << QStringLiteral("OSDTab");
    QTest::newRow("analysis, answered late") << QStringLiteral("Gate Entrance") << QStringLiteral("IntelligentAnalysisTab");
}

// Uses a second page next to m_page, since the request has to reach a page that hasn't been shown
// yet.
void tst_DevConfigWidget::parameterMapOpensBeforeTheFirstShow()
{
    QFETCH(QString, deviceName);
    QFETCH(QString, tab);
    auto *page = new DevConfigWidget;
    page->area()->channelHost()->setPreviewsShown(false);
    const TelvarDevice *device = nullptr;
    // Compares the beginning of the name: rfind() from position 0 returns 0 only if the name
    // starts with the text asked for. If several do, the last one is taken. The pointer kept comes
    // from the lookup by id, not from the loop's reference.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_name().rfind(deviceName.toStdString(), 0) == 0)
            device = SessionDevices::getDevicesById(d.get_id());
    }
    QVERIFY(device);
    // 800 ms hold the analysis tab back past the opening of the page, so the request for it has to
    // be remembered until the tab exists.
    if (tab == QLatin1String("IntelligentAnalysisTab"))
        m_fixture->sim().injectFault({"TelvarGetIntelligenceLibInfoRequestMessage", SimFault::Delay, 800, 1});
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), QString::fromStdString(device->get_device_uid()));
    params.insert(QStringLiteral("tabIndex"), tab);
    params.insert(QStringLiteral("type"), QStringLiteral("device"));
    // Called before resize() and show(), which is the order this test is about.
    page->processSpecialParam(params);
    page->resize(1200, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // The device uid in the base parameters tells whose answer the page holds, so this waits for
    // the requested device.
    QVERIFY(KelvaneTest::waitUntil([&] { return page->area()->baseParam().get_device_uid() == device->get_device_uid(); }, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(page->area()->channelHost()->tabWidget()->currentWidget()->objectName(), tab, 10000);
    // cleanup() looks after m_page only; this page needs its previews settled and its deletion
    // here.
    settlePreviews(page);
    delete page;
}

// Another page opening a camera here (the AI recognition preview's
// configuration button): the tree shows that camera chosen, not the node
// it had before, whether the page was open already or opens for it.
void tst_DevConfigWidget::openedDeviceIsChosenInTheTree()
{
    // Full name, case-sensitive; null if no device has it.
    const auto deviceNamed = [](const char *name) -> const TelvarDevice * {
        for (const TelvarDevice &d : SessionDevices::getCurUserDevices())
            if (d.get_device_name() == name)
                return SessionDevices::getDevicesById(d.get_id());
        return nullptr;
    };
    // Gives the current row, then the selected ones, as in "A | A". Qt keeps the two apart, so
    // either may be left on the old node; "B | A" or "A | A,B" fails the comparison.
    const auto chosen = [](DevConfigWidget *page) -> QString {
        ZNTreeView *tree = page->tree()->treeView();
        QStringList rows;
        for (const QModelIndex &i : tree->selectionModel()->selectedRows())
            rows << i.data().toString();
        return tree->currentIndex().data().toString() + QStringLiteral(" | ") + rows.join(QLatin1Char(','));
    };
    // Only the device uid is given, without a tab or a type.
    const auto openFromElsewhere = [](DevConfigWidget *page, const TelvarDevice *device) {
        ParamMap params;
        params.insert(QStringLiteral("deviceUid"), QString::fromStdString(device->get_device_uid()));
        page->processSpecialParam(params);
    };
    const TelvarDevice *yard = deviceNamed("Yard North");
    const TelvarDevice *gate = deviceNamed("Gate Entrance");
    QVERIFY(yard && gate);
    // Taken from the node, as the tree's text is what chosen() returns.
    const QString yardShown = nodeNamed(QStringLiteral("Yard North")).name;
    // The page open already, its first node opened by itself.
    openFromElsewhere(m_page, yard);
    QVERIFY(KelvaneTest::waitUntil([&] { return m_page->area()->baseParam().get_device_uid() == yard->get_device_uid(); }, 10000));
    // Compared as soon as the device's parameters are in, without waiting for the rest of the
    // load.
    QCOMPARE(chosen(m_page), QString(yardShown + QStringLiteral(" | ") + yardShown));
    QVERIFY(waitLoaded());
    // A page opened for the camera.
    auto *fresh = new DevConfigWidget;
    fresh->area()->channelHost()->setPreviewsShown(false);
    openFromElsewhere(fresh, gate);
    fresh->resize(1200, 800);
    fresh->show();
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QVERIFY(KelvaneTest::waitUntil([&] { return fresh->area()->baseParam().get_device_uid() == gate->get_device_uid(); }, 10000));
    // Read from the tree of m_page and compared with the new page's: both list the same session's
    // devices.
    const QString gateShown = nodeNamed(QStringLiteral("Gate Entrance")).name;
    QCOMPARE(chosen(fresh), QString(gateShown + QStringLiteral(" | ") + gateShown));
    settlePreviews(fresh);
    delete fresh;
}

void tst_DevConfigWidget::webLinkAgainstTheStub()
{
    open(QStringLiteral("Office Roof Thermal"));
    QVERIFY(waitLoaded());
    auto *link = m_page->area()->findChild<QLabel *>(QStringLiteral("LinkWebLabel"));
    // The label is filled only after its answers have come, which may be later than the end of the
    // page's load.
    QTRY_VERIFY_WITH_TIMEOUT(link->text().contains(QLatin1String("/asppage/common/main.asp")), 10000);
    // The port is left open here; only the start of the link and, above, its path are compared.
    QVERIFY(link->text().startsWith(QStringLiteral("<a href=\"http://127.0.1.11:")));
    QVERIFY(m_page->area()->findChild<QWidget *>(QStringLiteral("linkWebWidget"))->isVisible());
    // Drawn in the size of the panel's other texts.
    auto *neighbour = m_page->area()->findChild<QLabel *>(QStringLiteral("IpLabel"));
    // QFontInfo gives the size really used. QFont::pixelSize() would be -1 for a font set in
    // points.
    QCOMPARE(QFontInfo(link->font()).pixelSize(), QFontInfo(neighbour->font()).pixelSize());
    // The size has to come from the widget's font, not from a style written into the link's
    // markup.
    QVERIFY(!link->text().contains(QLatin1String("font:")));
    // The words show whole inside the frame, with room on either side: only
    // the container is framed, not the label too.
    QTextDocument doc;
    doc.setHtml(link->text());
    // Measures the visible words alone; the label's raw text would count the tags and the address
    // too.
    const int words = link->fontMetrics().horizontalAdvance(doc.toPlainText());
    // Four pixels to spare: words 100 wide need a contents width of at least 104. Retried, because
    // the layout may follow the new text a moment later.
    QTRY_VERIFY2(words + 4 <= link->contentsRect().width(), qPrintable(QString::number(link->contentsRect().width())));
    // right() is the last column inside the label. In a parent 120 wide it may be 118 at most,
    // which leaves the parent's last column to its frame.
    QVERIFY(link->geometry().right() < link->parentWidget()->width() - 1);
}

// The web port and the account are read without waiting: the link shows
// once both answers came.
void tst_DevConfigWidget::webLinkReadsTheAccountLate()
{
    // With a count of 2 the delay applies to the first two such requests, so neither can slip
    // through early and fill the link.
    m_fixture->sim().injectFault({"TelvarGetDeviceInfoRequestMessage", SimFault::Delay, 400, 2});
    open(QStringLiteral("Office Roof Thermal"));
    FormDevConfigWidget *area = m_page->area();
    auto *link = area->findChild<QLabel *>(QStringLiteral("LinkWebLabel"));
    // Waits until the requests are really under way. Otherwise the empty text below could just
    // mean that nothing had been asked yet.
    QVERIFY(KelvaneTest::waitUntil([area] { return ClientRequest::pendingCount(area) > 0; }, 10000));
    QVERIFY(link->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(link->text().contains(QLatin1String("/asppage/common/main.asp")), 10000);
    QVERIFY(waitLoaded());
}

// The answer's cells are drawn over the playing channel; a click on the
// picture toggles the cell under it in the video's own coordinates.
void tst_DevConfigWidget::motionGridOverTheLiveVideo()
{
    // init() turned the previews off; they have to be on before the node is opened, so that its
    // stream is played.
    host()->setPreviewsShown(true);
    open(QStringLiteral("Gate Entrance"), QStringLiteral("MoveDetectionTab"));
    QVERIFY(waitLoaded());
    QTRY_VERIFY(host()->motionHost()->param());
    ConfigVideoWin *video = host()->motionHost()->video();
    std::vector<int> cells;
    video->getCellNoList(cells);
    // The overlay has to hold the same cells as the answer, in the same order.
    QCOMPARE(cells, host()->motionHost()->param()->get_cellNo());
    OverlaySubWin *overlay = video->factory()->overlayWindow(1);
    // Some decoded frames prove that the stream is running. The frame rectangle checked next is
    // what the conversion between video and widget positions needs.
    QTRY_VERIFY_WITH_TIMEOUT(overlay->decodedFrameCount() >= 3, 30000);
    QTRY_VERIFY(!overlay->videoFrameRect().isEmpty());
    const QSizeF extent = overlay->videoExtent();
    QCOMPARE(extent, QSizeF(overlay->videoSize()));
    // The middle of cell 47 (row 2, column 3) of the picture.
    const QPointF middle((3 + 0.5) * extent.width() / 22, (2 + 0.5) * extent.height() / 18);
    // Cells are numbered row by row from 0 on a grid of 22 by 18: 2 * 22 + 3 = 47. In a picture of
    // 704 x 576 a cell is 32 x 32, and the middle of this one is at (112, 80).
    QCOMPARE(overlay->cellAt(middle), 47);
    // The click needs widget coordinates in whole pixels. Aiming at the middle of the cell keeps
    // the rounding from reaching a neighbour.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->toWidget(middle).toPoint());
    video->getCellNoList(cells);
    // Starts from the cells of the answer and takes out 47. This relies on the simulator's answer
    // containing that cell: if it didn't, the click would add it and the lists would differ.
    std::vector<int> expected = host()->motionHost()->param()->get_cellNo();
    expected.erase(std::remove(expected.begin(), expected.end(), 47), expected.end());
    QCOMPARE(cells, expected);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_DevConfigWidget)
#include "tst_devconfigwidget.moc"
