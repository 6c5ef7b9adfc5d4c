// The thermal snapshot of an alarm moment against the simulator: every
// failure as a text, the earliest snapshot of the window, its size, and the
// questions asked without waiting (a newer load shown, a refusal's text).

#include "alarm/thermal/widgetbigpicview.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/thermal.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The tests share one signed-in simulator. Each snapshot test uses a time window in a year of its
// own: 2001 stays empty, 2002 and 2003 get the snapshots their tests insert. A load runs without
// waiting, so the tests let the event loop run until the view has no pending request before they
// judge the result.
class tst_WidgetBigPicView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sizeFollowsTheScreen();
    void failuresShowAsText_data();
    void failuresShowAsText();
    void earliestSnapshotIsShown();
    void loadReturnsAtOnceAndANewerOneWins();
    void failedQueryShowsTheError_data();
    void failedQueryShowsTheError();

private:
    std::string thermalChannel();
    std::string plainChannel();

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_WidgetBigPicView::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_WidgetBigPicView::cleanupTestCase()
{
    m_fixture.reset();
}

std::string tst_WidgetBigPicView::thermalChannel()
{
    // Takes the channel of the first stored policy, so the data must hold at least one. The uid is
    // copied out, and nothing points into the table once runTables has returned.
    std::string uid;
    m_fixture->sim().runTables([&](SimTables &store) {
        uid = store.table<SimThermalPolicy>(simcollection::kThermalPolicy).all().front().get_policy().get_channelUID();
    });
    return uid;
}

std::string tst_WidgetBigPicView::plainChannel()
{
    std::string uid;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &strategies = store.table<SimThermalPolicy>(simcollection::kThermalPolicy);
        // Searches for the first channel that no policy names. The data must contain one, because
        // the result is read directly.
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst([&](const TelvarChannel &ch) {
            return !strategies.findFirst([&](const SimThermalPolicy &st) {
                return st.get_policy().get_channelUID() == ch.get_channel_uid();
            });
        });
        uid = c->get_channel_uid();
    });
    return uid;
}

void tst_WidgetBigPicView::sizeFollowsTheScreen()
{
    WidgetBigPicView view(nullptr);
    // Seven tenths of the screen height, with a 16:9 width in whole numbers. A screen 1000 high
    // gives 700 and 700 * 16 / 9 = 1244, with the fraction cut off; multiplying first keeps the
    // ratio from being rounded to 1.
    const int h = int(view.screen()->geometry().height() * 0.7);
    QCOMPARE(view.size(), QSize(h * 16 / 9, h));
}

void tst_WidgetBigPicView::failuresShowAsText_data()
{
    QTest::addColumn<QString>("channel"); // "", "plain", "thermal", "disabled"
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::newRow("no channel") << "" << "" << "TK_ParamError";
    QTest::newRow("no strategy") << "plain" << "" << "TK_NotConfigStrategy";
    QTest::newRow("strategy switched off") << "disabled" << "" << "TK_NotConfigStrategy";
    // The channel and its strategy are in order, so the failure comes from the empty window alone.
    QTest::newRow("no snapshot in the window") << "thermal" << "2001-01-01 10:00:00" << "TK_DataError";
}

void tst_WidgetBigPicView::failuresShowAsText()
{
    QFETCH(QString, channel);
    QFETCH(QString, start);
    QFETCH(QString, text);
    TelvarGetThermalSnapRequestMessage request;
    if (channel == QLatin1String("plain"))
        request.channel_uids = {plainChannel()};
    else if (!channel.isEmpty())
        request.channel_uids = {thermalChannel()};
    // Switches off every policy in the table, so the result does not depend on which one the
    // view's question finds.
    if (channel == QLatin1String("disabled")) {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<SimThermalPolicy>(simcollection::kThermalPolicy);
            for (SimThermalPolicy st : table.all()) {
                st.policy.enable = 0;
                table.update(st);
            }
        });
    }
    request.start_time = start.toStdString();
    request.end_time = start.isEmpty() ? std::string() : "2001-01-01 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(request);
    // The view shows itself on loading, before the answer is there, so a failure has a place to
    // appear.
    QVERIFY(view.isVisible());
    QTRY_COMPARE(ClientRequest::pendingCount(&view), 0);
    // Compares with the translated key, so the check holds in whichever language the test runs.
    QCOMPARE(view.messageText(), AppLanguageTr::translate(text));
    // The tables are shared with the tests that follow, and these need an enabled policy to get as
    // far as the snapshots.
    if (channel == QLatin1String("disabled")) {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<SimThermalPolicy>(simcollection::kThermalPolicy);
            for (SimThermalPolicy st : table.all()) {
                st.policy.enable = 1;
                table.update(st);
            }
        });
    }
}

void tst_WidgetBigPicView::earliestSnapshotIsShown()
{
    const std::string uid = thermalChannel();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &snaps = store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
        // The earliest time is inserted in the middle, so taking the first or the last row would
        // give 07 or 05 instead of 02.
        for (const char *time : {"2002-02-02 10:00:07", "2002-02-02 10:00:02", "2002-02-02 10:00:05"}) {
            TelvarThermalSnap snap;
            snap.channel_uid = uid;
            snap.snap_time = time;
            snap.thermal_picture = "maps/overview.png";
            snaps.insert(snap);
        }
    });
    TelvarGetThermalSnapRequestMessage request;
    request.channel_uids = {uid};
    request.start_time = "2002-02-02 10:00:00";
    request.end_time = "2002-02-02 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(request);
    QTRY_COMPARE(ClientRequest::pendingCount(&view), 0);
    QCOMPARE(view.currentSnap().snap.get_snap_time(), std::string("2002-02-02 10:00:02"));
    auto *label = view.findChild<QLabel *>(QStringLiteral("labelPic"));
    // The questions are answered by now, but the picture itself may still be on its way, so it
    // gets a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
    // Stretched over the picture area, whatever the picture's own shape.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), label->size());
    QVERIFY(view.currentSnap().localPath.endsWith(QLatin1String("maps/overview.png")));
}

void tst_WidgetBigPicView::loadReturnsAtOnceAndANewerOneWins()
{
    const std::string uid = thermalChannel();
    m_fixture->sim().runTables([&](SimTables &store) {
        TelvarThermalSnap snap;
        snap.channel_uid = uid;
        snap.snap_time = "2003-03-03 10:00:04";
        snap.thermal_picture = "maps/overview.png";
        store.table<TelvarThermalSnap>(simcollection::kThermalSnap).insert(snap);
    });
    // Holds back an answer about snapshots, which leaves time to look at the waiting view and to
    // start the second load before the first is done.
    m_fixture->sim().injectFault({"TelvarGetThermalSnapRequestMessage", SimFault::Delay, 500, 1});
    TelvarGetThermalSnapRequestMessage empty;
    empty.channel_uids = {uid};
    empty.start_time = "2001-01-01 10:00:00";
    empty.end_time = "2001-01-01 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(empty);
    // Asked, not answered: shown, with nothing in it yet.
    QVERIFY(view.isVisible());
    // The request is still open, so load has returned without waiting for its answer. An empty
    // text here means undecided, not that nothing was found.
    QCOMPARE(ClientRequest::pendingCount(&view), 1);
    QVERIFY(view.messageText().isEmpty());
    // A second load before the first is answered; the first's late "no data" is dropped.
    TelvarGetThermalSnapRequestMessage found = empty;
    // Same channel, another window: the first load finds nothing and the second finds the snapshot
    // of 10:00:04, so the result shows which one won.
    found.start_time = "2003-03-03 10:00:00";
    found.end_time = "2003-03-03 10:00:20";
    view.loadSnapPictures(found);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&view), 0, 10000);
    QCOMPARE(view.currentSnap().snap.get_snap_time(), std::string("2003-03-03 10:00:04"));
    auto *label = view.findChild<QLabel *>(QStringLiteral("labelPic"));
    QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
    // Had the first load's answer been used, the text for missing data would stand here.
    QVERIFY(view.messageText().isEmpty());
}

void tst_WidgetBigPicView::failedQueryShowsTheError_data()
{
    QTest::addColumn<QByteArray>("request");
    // A load asks for the strategy and for the snapshots. The rows let one of the two fail, so
    // both ways into the error text are covered.
    QTest::newRow("the strategy") << QByteArray("TelvarGetThermalStrategyRequestMessage");
    QTest::newRow("the snapshots") << QByteArray("TelvarGetThermalSnapRequestMessage");
}

void tst_WidgetBigPicView::failedQueryShowsTheError()
{
    QFETCH(QByteArray, request);
    // Set before the load, so the request named by the row meets it.
    m_fixture->sim().injectFault({request, SimFault::ErrorCode, TelvarError::Failed, 1});
    TelvarGetThermalSnapRequestMessage query;
    query.channel_uids = {thermalChannel()};
    query.start_time = "2002-02-02 10:00:00";
    query.end_time = "2002-02-02 10:00:20";
    WidgetBigPicView view(nullptr);
    view.loadSnapPictures(query);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&view), 0, 10000);
    // A failed request shows the text of its error code, unlike an answer that arrives but holds
    // no strategy or no snapshot, which gets one of the texts in failuresShowAsText.
    QCOMPARE(view.messageText(), ClientRequestError(TelvarError::Failed).text());
}

// Widgets need a QApplication, which this macro creates because QtWidgets is included.
QTEST_MAIN(tst_WidgetBigPicView)
#include "tst_widgetbigpicview.moc"
