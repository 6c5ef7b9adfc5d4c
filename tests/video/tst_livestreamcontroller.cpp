// The live pages' shell without a page: the stream controller's relays from
// the device tree to the player (as not the user's choice) and from the
// chosen window back, the split windows' replace while the map stands
// alone, the panels' state and its area, and the GUI-thread work counts.

#include "clientlib/device/devicewidget.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwinfactory.h"
#include "tests/support/testenvironment.h"
#include "video/kit/live/livefeed.h"
#include "video/kit/live/livepagestate.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

// Drives the stream controller, the page state, the work counters and the numbered feed directly,
// with plain widgets where a page would be. The controller cases wire a player, a tree or split
// windows in, then emit a signal by hand or call the controller, and read the result from a signal
// spy at once. No event loop runs in between, so a relay that became queued would fail here. The
// cases build their own objects and share none, except for the work counters, which are static and
// are therefore reset before and after use.
class tst_LiveStreamController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void treeRequestsReachThePlayerAsNotTheUsers_data();
    void treeRequestsReachThePlayerAsNotTheUsers();
    void chosenWindowIsKeptAndPassedOn();
    void replaceWithTheMapAloneAsksThePage();
    void stateAreaFollowsTheViewsParent();
    void workIsCountedByPageAndKind();
    void feedKeepsTheNewestNumbered();
};

void tst_LiveStreamController::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_LiveStreamController::treeRequestsReachThePlayerAsNotTheUsers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QVariantList>("arguments");
    // The arguments are those expected on the player's signal, not those the tree sends: the tree
    // emits only {4, 5}, and the trailing false has to be added on the way.
    QTest::newRow("start") << "start" << QVariantList{QVariant::fromValue(QVector<int>{4, 5}), false};
    QTest::newRow("double click") << "double" << QVariantList{4, false};
    QTest::newRow("stream change") << "stream" << QVariantList{1, 4, false};
    // A stop carries no flag, so the size check in the test expects one argument here.
    QTest::newRow("stop") << "stop" << QVariantList{QVariant::fromValue(QVector<int>{5})};
}

void tst_LiveStreamController::treeRequestsReachThePlayerAsNotTheUsers()
{
    QFETCH(QString, request);
    QFETCH(QVariantList, arguments);
    QWidget page;
    auto *tree = new DeviceWidget(&page);
    auto *player = new FormVideoPlayer(&page);
    // Declared after the page, so it is destroyed first, while the tree and the player, which the
    // page owns, still exist.
    LiveStreamController streams;
    streams.setPlayer(player);
    streams.attachTree(tree);
    // The player's own handling of the requests is not under test: its
    // signals are, as the player hears them.
    QSignalSpy start(player, &FormVideoPlayer::startPlay);
    QSignalSpy twice(player, &FormVideoPlayer::doubleClickedPlay);
    QSignalSpy stream(player, &FormVideoPlayer::changeStream);
    QSignalSpy stop(player, &FormVideoPlayer::stopPlay);
    QSignalSpy *spy = nullptr;
    if (request == QLatin1String("start")) {
        emit tree->startPlay({4, 5});
        spy = &start;
    } else if (request == QLatin1String("double")) {
        emit tree->doubleClickedPlay(4);
        spy = &twice;
    } else if (request == QLatin1String("stream")) {
        emit tree->changeStream(1, 4);
        spy = &stream;
    } else {
        emit tree->stopPlay({5});
        spy = &stop;
    }
    // The sum over the four spies shows that one request gives one signal in total; the next check
    // shows it was the right one. A start also relayed as a stream change would make the sum 2.
    QCOMPARE(start.count() + twice.count() + stream.count() + stop.count(), 1);
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->first().size(), arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        // A vector of ints has no string form: toString() would give an empty text on both sides
        // and hide a difference, so it is compared as a vector. Numbers and flags compare well as
        // text, such as "4" and "false".
        if (arguments.at(i).userType() == qMetaTypeId<QVector<int>>())
            QCOMPARE(spy->first().at(i).value<QVector<int>>(), arguments.at(i).value<QVector<int>>());
        else
            QCOMPARE(spy->first().at(i).toString(), arguments.at(i).toString());
    }
}

void tst_LiveStreamController::chosenWindowIsKeptAndPassedOn()
{
    QWidget page;
    auto *player = new FormVideoPlayer(&page);
    LiveStreamController streams;
    streams.setPlayer(player);
    QSignalSpy chosen(&streams, &LiveStreamController::channelChosen);
    QCOMPARE(streams.chosenChannel(), QString());
    emit player->winSelected(QStringLiteral("cam-7"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), QStringLiteral("cam-7"));
    QCOMPARE(streams.chosenChannel(), QStringLiteral("cam-7"));
    // A window without a channel is a choice too.
    emit player->winSelected(QString());
    QCOMPARE(streams.chosenChannel(), QString());
}

void tst_LiveStreamController::replaceWithTheMapAloneAsksThePage()
{
    QWidget container;
    container.resize(900, 600);
    auto *windows = new VideoSubWinFactory(&container);
    windows->createSplitSubWin(0);
    LiveStreamController streams;
    streams.setSplitWindows(windows);
    QSignalSpy asked(&streams, &LiveStreamController::replaceWithoutWindow);
    streams.setWindowsShown(false);
    streams.replace(12);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), 12);
    // An empty start opens nothing and asks nothing.
    streams.open({});
    // Still the one request from replace(12) above; the spy is not cleared in between.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(windows->getCurrLayoutList().size(), 0);
    // The windows' warnings reach the page through the streams.
    QSignalSpy warned(&streams, &LiveStreamController::warning);
    emit windows->sendWarning(QStringLiteral("no stream"));
    QCOMPARE(warned.count(), 1);
}

void tst_LiveStreamController::stateAreaFollowsTheViewsParent()
{
    QWidget area;
    area.resize(800, 700);
    QWidget other;
    other.resize(800, 300);
    // Starts without a parent so that the state can be asked before there is an area. Later it
    // belongs to the last parent set, and takes the panel and the state with it when that one is
    // destroyed.
    auto *view = new QWidget;
    auto *panel = new QWidget(view);
    LivePageState *state = LivePageState::standalone(panel);
    QCOMPARE(state->parent(), panel);
    // A view not yet in its area: no area, no height.
    QCOMPARE(state->area(), nullptr);
    QCOMPARE(state->areaHeight(), 0);
    view->setParent(&area);
    QCOMPARE(state->area(), &area);
    QCOMPARE(state->areaHeight(), 700);
    view->setParent(&other);
    // The same state object now answers 300 instead of 700, so the area has to be looked up anew
    // and not remembered from the first call.
    QCOMPARE(state->areaHeight(), 300);
    // Every notice is passed on, a repeated value too.
    QSignalSpy full(state, &LivePageState::fullScreenChanged);
    state->setFullScreen(true);
    state->setFullScreen(true);
    QCOMPARE(full.count(), 2);
    QVERIFY(state->isFullScreen());
}

void tst_LiveStreamController::workIsCountedByPageAndKind()
{
    LiveWork::reset();
    {
        // The braces end the scope before the figures are read; its measured time is unknown, so
        // the checks below are written to hold for any length.
        LiveWork::Scope work("page-a", LiveWork::Notice);
    }
    LiveWork::add("page-a", LiveWork::Notice, 3000);
    LiveWork::add("page-a", LiveWork::Picture, 9000);
    LiveWork::add("page-b", LiveWork::Picture, 1000);
    const LiveWork::Figures notices = LiveWork::figures(QStringLiteral("page-a"), LiveWork::Notice);
    QCOMPARE(notices.count, 2);
    QVERIFY(notices.totalNs >= 3000);
    // With t for the scope's time the total is t + 3000, so the longest is the larger of 3000 and
    // t: t = 500 gives 3500 and 3000, t = 5000 gives 8000 and 5000.
    QCOMPARE(notices.longestNs, std::max<qint64>(3000, notices.totalNs - 3000));
    QCOMPARE(LiveWork::figures(QStringLiteral("page-a"), LiveWork::Picture).longestNs, 9000);
    QCOMPARE(LiveWork::figures(QStringLiteral("page-c"), LiveWork::Picture).count, 0);
    // Asking for the figures of page-c above must not have created an entry for it.
    QCOMPARE(LiveWork::pages(), (QStringList{QStringLiteral("page-a"), QStringLiteral("page-b")}));
    // The comma closes the number, so a count of 10 would not match.
    QVERIFY(LiveWork::summary().contains(QLatin1String("page-b pictures: 1,")));
    LiveWork::reset();
    QVERIFY(LiveWork::pages().isEmpty());
}

void tst_LiveStreamController::feedKeepsTheNewestNumbered()
{
    // Room for three rows, numbered from 1: a to d get 1 to 4, and adding d pushes out a.
    LiveFeed<QString> feed(3, 1);
    QCOMPARE(feed.add(QStringLiteral("a")), 1);
    feed.add(QStringLiteral("b"));
    feed.add(QStringLiteral("c"));
    QCOMPARE(feed.add(QStringLiteral("d")), 4);
    // The oldest left; the numbers stay the records' own.
    QCOMPARE(feed.size(), 3);
    QCOMPARE(feed.rows().begin()->first, 2);
    QCOMPARE(feed.rows().rbegin()->second, QStringLiteral("d"));
    // Clearing also restarts the numbering at the given value, so e gets 0 and the next number is
    // 1.
    feed.clear(0);
    QCOMPARE(feed.size(), 0);
    QCOMPARE(feed.add(QStringLiteral("e")), 0);
    QCOMPARE(feed.nextNumber(), 1);
}

QTEST_MAIN(tst_LiveStreamController)
#include "tst_livestreamcontroller.moc"
