// The live view through the shell against the simulator: channels opened
// from a page request play live in the layout their count asks for, the
// tab's windows (or its saved layout) come back from "LastSaveConfig.xml"
// after a restart, a layout pushed to the client plays until it ends, and the
// window count buttons keep the first windows playing.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/video/formvideoplayer.h"
#include "home/homepages.h"
#include "message/orgamessages.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/window/navigationwidget.h"
#include "shell/window/widgetmanager.h"
#include "sim/media/simmedia.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/video/layoutstore.h"
#include "video/kit/layoutwidget.h"
#include "video/liveviewwidget.h"
#include "video/videopages.h"
#include "video/kit/videoresources.h"
#include "video/windowcountbuttons.h"
#include "video/kit/znlistwidget.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

#include <memory>

// Drives the live view through a real WidgetManager, tab and page against the simulator. init()
// signs in and builds a new manager for each test, openLiveView() asks that manager for the page,
// and the tests compare what the page reports with what the simulator's media service saw.
// restart() saves the windows, drops the manager and restores a second one. The manager owns the
// pages, so m_fixture has to outlive it and a page pointer is worthless once the manager is reset.
class tst_LiveViewRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fiveChannelsPlayLiveInSixWindows();
    void windowsComeBackAfterARestart();
    void savedLayoutComesBackAfterARestart();
    void pushedLayoutPlaysUntilItEnds();
    void windowCountKeepsTheFirstWindowsPlaying();

private:
    LiveViewWidget *liveView(int instance = 1) const;
    QVector<int> channelIds(int count) const;
    // Channel ids of the live streams opened so far, in order.
    QVector<int> liveOpens();

    LiveViewWidget *openLiveView(const QVector<int> &channels);
    void restart();
    // Stops the live views as closing their tabs would, and waits until the
    // simulator has seen every stream end.
    void stopLiveViews();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<WidgetManager> m_manager;
};

void tst_LiveViewRestore::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    VideoResources::init();
    // init() builds the managers that open these pages, so both sets are registered before it
    // runs.
    registerHomePages(PageRegistry::instance().registrar());
    registerVideoPages(PageRegistry::instance().registrar());
    // One simulator for the whole case: its media service starts once.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failure here makes QtTest skip the test functions, so they can rely on a running
    // simulator.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_LiveViewRestore::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_LiveViewRestore::init()
{
    // A test that called restart() leaves its saved layout file behind; restoreWindows() below
    // would bring those windows into the next test.
    QFile::remove(WidgetManager::layoutFilePath());
    // The record is read, changed in two fields and written back, so the other login settings keep
    // their values.
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.InitialPageID = FunctionLiveView;
    login.RestoreLayout = true;
    AppConfigHelper::instance()->setLoginConfig(login);
    // liveOpens() counts events, so opens from an earlier test would spoil the exact comparisons.
    m_fixture->sim().runMedia([](SimMediaService &media) { media.clearEvents(); });
    QVERIFY(m_fixture->signIn());
    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
}

void tst_LiveViewRestore::cleanup()
{
    // Has to come before the manager goes, since the pages are found through it, and before
    // sign-out, so the streams end within their session.
    stopLiveViews();
    m_manager.reset();
    m_fixture->signOut();
    m_fixture->logoutAll();
}

// Searches each tab of each window for a live view whose "priviewWinId" property equals the
// instance. A page without that property reads as 0 and so does not match 1 or higher. Null means
// no such page yet, which is why callers poll.
LiveViewWidget *tst_LiveViewRestore::liveView(int instance) const
{
    for (NavigationWidget *window : m_manager->windows()) {
        TabWidget *tabs = window->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto *page = qobject_cast<LiveViewWidget *>(tabs->widget(i));
            if (page && page->property("priviewWinId").toInt() == instance)
                return page;
        }
    }
    return nullptr;
}

QVector<int> tst_LiveViewRestore::channelIds(int count) const
{
    QVector<int> out;
    for (const TelvarChannel &c : someTestChannels(count))
        out.append(c.get_id());
    return out;
}

// The events are copied inside runMedia() and filtered after it returns, so the media service is
// not touched outside the callback. A channel opened twice appears twice, which lets a test prove
// that nothing was reopened by comparing sizes.
QVector<int> tst_LiveViewRestore::liveOpens()
{
    std::vector<SimMediaEvent> events;
    m_fixture->sim().runMedia([&](SimMediaService &media) { events = media.events(); });
    QVector<int> out;
    for (const SimMediaEvent &e : events) {
        if (e.op == QLatin1String("open") && e.playType == 32)
            out.append(e.channelId);
    }
    return out;
}

LiveViewWidget *tst_LiveViewRestore::openLiveView(const QVector<int> &channels)
{
    ParamMap params;
    // The keys are padded to two digits (ch00, ch01, ...) because the page takes the values in key
    // order; unpadded, ch10 would sort before ch2 and the channels would change windows.
    for (int i = 0; i < channels.size(); ++i)
        params.insert(QStringLiteral("ch%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(channels.at(i)));
    m_manager->openFunctionPage(FunctionLiveView, params);
    LiveViewWidget *page = nullptr;
    // Each poll looks the page up again. A time-out is not reported here, so callers check the
    // returned pointer for null.
    KelvaneTest::waitUntil([&] { return (page = liveView()) && page->isVisible(); });
    return page;
}

void tst_LiveViewRestore::stopLiveViews()
{
    // No manager exists when sign-in failed before a new one was made; liveView() would then
    // dereference null.
    if (!m_manager)
        return;
    for (int instance = 1; instance <= 4; ++instance) {
        if (LiveViewWidget *page = liveView(instance))
            page->releaseResource();
    }
    // Starts at -1 so that the wait cannot end before the media service has given a real count of
    // 0.
    int open = -1;
    KelvaneTest::waitUntil([&] {
        m_fixture->sim().runMedia([&](SimMediaService &media) { open = media.openStreams(); });
        return open == 0;
    });
}

// Whoever calls this must fetch the page again with liveView(), as the old one is destroyed with
// its manager.
void tst_LiveViewRestore::restart()
{
    // The windows are saved while they still play. The streams are ended next, so those seen
    // afterwards belong to the new manager.
    m_manager->slot_saveConfigParam();
    stopLiveViews();
    m_manager.reset();
    QVERIFY(m_fixture->signIn());
    m_manager.reset(new WidgetManager);
    m_manager->restoreWindows();
}

void tst_LiveViewRestore::fiveChannelsPlayLiveInSixWindows()
{
    const QVector<int> channels = channelIds(5);
    QCOMPARE(channels.size(), 5);
    LiveViewWidget *page = openLiveView(channels);
    QVERIFY(page);
    // Five channels do not fill a layout exactly: mode 2 has six windows, so one stays empty and
    // the page lists 5 entries below.
    QCOMPARE(page->player()->curLayoutMode(), 2);
    QCOMPARE(page->player()->getWndCount(), 6);
    QVERIFY2(KelvaneTest::waitUntil([&] { return liveOpens().size() >= 5; }, 15000),
             qPrintable(QStringLiteral("live opens: %1").arg(liveOpens().size())));
    // The order of the opens is not under test, so both lists are sorted; a missing, foreign or
    // doubled channel still fails the comparison.
    QVector<int> opened = liveOpens();
    std::sort(opened.begin(), opened.end());
    QVector<int> expected = channels;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(opened, expected);
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().size() == 5; }));
}

void tst_LiveViewRestore::windowsComeBackAfterARestart()
{
    const QVector<int> channels = channelIds(4);
    LiveViewWidget *page = openLiveView(channels);
    QVERIFY(page);
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().size() == 4; }, 15000));
    // Copied by value, because the page it comes from does not survive restart().
    const QVector<QPair<int, int>> windows = page->getCurrLayoutList();
    QCOMPARE(page->getCurLayoutMode(), QStringLiteral("1"));
    // Leaves just the opens made after the restart to be counted further down.
    m_fixture->sim().runMedia([](SimMediaService &media) { media.clearEvents(); });

    restart();
    QVERIFY(QFile::exists(WidgetManager::layoutFilePath()));
    // Until this lookup assigns it, page still points at the destroyed page.
    QVERIFY(KelvaneTest::waitUntil([&] { return (page = liveView()) && page->isVisible(); }));
    QVERIFY2(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList() == windows; }, 15000),
             qPrintable(QStringLiteral("%1 windows back").arg(page->getCurrLayoutList().size())));
    QCOMPARE(page->getCurLayoutMode(), QStringLiteral("1"));
    QVERIFY(KelvaneTest::waitUntil([&] { return liveOpens().size() >= 4; }, 15000));

    // The operator closes the windows; showing the tab again must not bring
    // the restored ones back over what the operator did since.
    Q_EMIT page->player()->stopAllPlayer();
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().isEmpty(); }));
    page->hide();
    page->show();
    // The list is empty already, so the check below would pass at once; pending events run first
    // to give a wrong restore the chance to show.
    QCoreApplication::processEvents();
    QCOMPARE(page->getCurrLayoutList().size(), 0);
}

void tst_LiveViewRestore::savedLayoutComesBackAfterARestart()
{
    const std::vector<TelvarChannel> channels = someTestChannels(3);
    const int id = storeTestLayout(QStringLiteral("Quay"), channels, 0, 1);
    QVERIFY(id > 0);
    // No channels are asked for, so the three windows seen later can come from the stored layout
    // alone.
    LiveViewWidget *page = openLiveView({});
    QVERIFY(page);
    Layoutwidget *panel = page->toolBox()->getLayoutWidget();
    ZNLayoutInfo layout;
    QVariant data;
    // The id is all the search needs; the entry found is then handed to the panel through data, as
    // choosing it in the list would.
    layout.setLayoutId(id);
    page->toolBox()->setCurrentPage(ZNToolBox::LayoutPage);
    QVERIFY(KelvaneTest::waitUntil([&] { return panel->listWidget()->findLayoutById(layout, data); }));
    panel->slot_selectedLayout(data);
    QCOMPARE(page->getSelectLayoutId(), QString::number(id));
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().size() == 3; }, 15000));

    restart();
    QVERIFY(KelvaneTest::waitUntil([&] { return (page = liveView()) && page->isVisible(); }));
    QCOMPARE(page->getSelectLayoutId(), QString::number(id));
    QCOMPARE(page->toolBox()->currentWidget(), static_cast<QWidget *>(page->toolBox()->getLayoutWidget()));
    QVERIFY2(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().size() == 3; }, 15000),
             qPrintable(QStringLiteral("%1 windows back").arg(page->getCurrLayoutList().size())));
}

void tst_LiveViewRestore::pushedLayoutPlaysUntilItEnds()
{
    // One channel for the page and four others for the push: the lists share no channel, so
    // neither can be mistaken for the other.
    const QVector<int> channels = channelIds(5);
    LiveViewWidget *page = openLiveView({channels.first()});
    QVERIFY(page);
    // Each pair is a channel id and its window number, counted from 1.
    const QVector<QPair<int, int>> own{{channels.first(), 1}};
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList() == own; }, 15000));

    // Another user pushes four channels for three seconds to this client.
    ST_MSGOperationInfo notice;
    notice.set_operation_type(1);
    notice.set_operation_arg(3);
    notice.set_channel_ids({channels[1], channels[2], channels[3], channels[4]});
    // Made before the notice is sent, so the end of the push cannot be missed.
    QSignalSpy ended(page->player(), &FormVideoPlayer::sendUserNotifyEnd);
    Q_EMIT DaxClient::instance()->signalUserOperateNotifyMessage(notice);
    const QVector<QPair<int, int>> pushed{{channels[1], 1}, {channels[2], 2}, {channels[3], 3}, {channels[4], 4}};
    QVERIFY2(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList() == pushed; }, 15000),
             qPrintable(QStringLiteral("%1 windows").arg(page->getCurrLayoutList().size())));
    // While the push shows, the page's own windows wait in the saved copy.
    QCOMPARE(page->savedPreviewParam().layoutInfo, own);

    // When it ends the page's own window comes back.
    QVERIFY(KelvaneTest::waitUntil([&] { return ended.count() == 1; }, 15000));
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList() == own; }, 15000));
    // A single channel was opened in the one-window layout, mode 0; openMode 0 says that no push
    // is showing.
    QCOMPARE(page->getCurLayoutMode(), QStringLiteral("0"));
    QCOMPARE(page->savedPreviewParam().openMode, 0);
}

void tst_LiveViewRestore::windowCountKeepsTheFirstWindowsPlaying()
{
    const QVector<int> channels = channelIds(2);
    LiveViewWidget *page = openLiveView(channels);
    QVERIFY(page);
    QCOMPARE(page->player()->getWndCount(), 2);
    QVERIFY(KelvaneTest::waitUntil([&] { return page->getCurrLayoutList().size() == 2; }, 15000));
    const QVector<QPair<int, int>> windows = page->getCurrLayoutList();
    // Kept outside the lambda so that the failure message can name the last count seen.
    int open = -1;
    const auto streamsOpen = [&](int n) {
        return KelvaneTest::waitUntil([&] {
            m_fixture->sim().runMedia([&](SimMediaService &media) { open = media.openStreams(); });
            return open == n;
        }, 20000); // opening a stream takes its pipeline's start, long on a loaded machine
    };
    QVERIFY2(streamsOpen(2), qPrintable(QStringLiteral("%1 streams open").arg(open)));
    // The number of opens before any click; it must be unchanged at the end.
    const int opened = liveOpens().size();

    // Four windows: both streams go on in their windows, nothing reopened.
    auto *four = page->windowCountButtons()->findChild<QPushButton *>(QStringLiteral("pushButtonLayout4"));
    QVERIFY(four);
    QTest::mouseClick(four, Qt::LeftButton);
    QCOMPARE(page->player()->getWndCount(), 4);
    QCOMPARE(page->getCurrLayoutList(), windows);

    // One window: the first window's stream stays, the second one's ends.
    QPair<int, int> first = windows.first();
    QPair<int, int> second = windows.last();
    // The pairs may come in any order, so they are put in window order: {20, 2}, {21, 1} makes
    // {21, 1} the first.
    if (first.second > second.second)
        std::swap(first, second);
    auto *one = page->windowCountButtons()->findChild<QPushButton *>(QStringLiteral("pushButtonLayout1"));
    QTest::mouseClick(one, Qt::LeftButton);
    QCOMPARE(page->player()->getWndCount(), 1);
    QCOMPARE(page->getCurrLayoutList(), (QVector<QPair<int, int>>{first}));
    // The simulator serves one stream now, the first window's, which was
    // never opened again.
    QVERIFY2(streamsOpen(1), qPrintable(QStringLiteral("%1 streams open").arg(open)));
    // Checked again now that the second stream has ended, since its end must not empty the
    // remaining window.
    QCOMPARE(page->getCurrLayoutList(), (QVector<QPair<int, int>>{first}));
    QCOMPARE(liveOpens().size(), opened);

    // The count chosen comes back after a restart.
    restart();
    QVERIFY(KelvaneTest::waitUntil([&] { return (page = liveView()) && page->isVisible(); }));
    QCOMPARE(page->getCurLayoutMode(), QStringLiteral("0"));
    QCOMPARE(page->windowCountButtons()->currentMode(), 0);
}

// The test needs widgets, hence a QApplication; the moc output is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_LiveViewRestore)
#include "tst_liveviewrestore.moc"
