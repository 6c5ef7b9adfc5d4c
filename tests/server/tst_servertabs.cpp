// The performance tab and the four online lists against the simulator: the
// doughnut slices and legends, paging, numbering, time cells and what a
// failed load leaves.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "message/servermessages.h"
#include "sdk/daxsdk.h"
#include "server/devinservwidget.h"
#include "server/dispensevideoinservwidget.h"
#include "server/performanceinservwidget.h"
#include "server/snapinfoinservwidget.h"
#include "server/usepercentlabel.h"
#include "server/userinservwidget.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// Feeds made-up server figures to the simulator and checks what the performance tab and the online
// lists show for them. Each test sends figures under a server uid, gives a tab the same uid, asks
// for a load where the tab needs it and waits with settle() until no request is pending. Only then
// are slices, labels or table cells read, since loads are answered later from the event loop. The
// figures have to be sent before the load that should see them. Each test function row gets its
// own simulator and session.
class tst_ServerTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void init();
    void cleanup();
    void doughnutSlices();
    void firstLoadWithoutMemoryBuildsNothing();
    void hoveredSliceComesOut();
    void pagesNumberedFromRequest_data();
    void pagesNumberedFromRequest();
    void cellsOfEachList();
    void failedLoads_data();
    void failedLoads();

private:
    // Sends the figures over the signed-in client's own connection, so it works only after init()
    // has signed in. The server uid inside the figures decides whose figures they are.
    void setFigures(const TelvarServerFigures &figures);
    static QStringList row(ZNTableView *table, int r);
    // Waits until a tab has no request waiting.
    static bool settle(QObject *tab);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_ServerTabs::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->signIn());
}

void tst_ServerTabs::cleanup()
{
    m_fixture.reset();
}

void tst_ServerTabs::setFigures(const TelvarServerFigures &figures)
{
    TelvarSimServerFiguresRequestMessage req;
    req.set_figures(figures);
    TelvarSimServerFiguresResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(DAXClientServerManager::instance()->getCurClientHandle(), req, resp), 0);
}

// Returns true at once when nothing is pending, so it has to follow the call that starts the load.
// After ten seconds it gives up with false, which is why callers wrap it in QVERIFY.
bool tst_ServerTabs::settle(QObject *tab)
{
    return QTest::qWaitFor([tab] { return ClientRequest::pendingCount(tab) == 0; }, 10000);
}

QStringList tst_ServerTabs::row(ZNTableView *table, int r)
{
    QStringList cells;
    for (int c = 0; c < table->tableModel()->columnCount(); ++c)
        cells << table->getTableData(r, c).text;
    return cells;
}

// Follows one tab through a first load, a change of server, a full reload and a reload without
// memory figures.
void tst_ServerTabs::doughnutSlices()
{
    TelvarServerFigures f;
    f.set_server_uid("iau-1");
    f.set_cpu_total(60);
    f.set_cpu_server(60);
    // Memory is 8000 in total with 3000 used, 1000 of that by the server. The server's share is
    // 12.5 percent, shown as 12; others use 2000, which is 25; the rest is 100 - 12 - 25 = 63. The
    // three slices therefore always add up to 100 here, and the centre shows 12 + 25 = 37.
    f.set_mem_total(8000);
    f.set_mem_used(3000);
    f.set_mem_server(1000);
    f.set_run_env(2);
    f.set_p2p_state(1);
    setFigures(f);
    PerformanceInServWidget tab;
    // The spies are set up before the uid is given, because that call starts the first load.
    QSignalSpy p2p(&tab, &PerformanceInServWidget::P2PState);
    QSignalSpy env(&tab, &PerformanceInServWidget::iauRunEnvUpdate);
    tab.slotServerUIDChanged(QStringLiteral("IAU"), QStringLiteral("iau-1"));
    QVERIFY(settle(&tab));
    QVERIFY(tab.isBuilt());
    QCOMPARE(p2p.count(), 1);
    QCOMPARE(env.count(), 0); // only reloads report it

    QList<qreal> values;
    for (QtCharts::QPieSlice *s : tab.memorySeries()->slices())
        values << s->value();
    QCOMPARE(values, (QList<qreal>{12, 25, 63}));
    auto *right = tab.findChild<UsePercentLabel *>("widgetRightInfo");
    QCOMPARE(right->text(0), QStringLiteral("IAU | 12% 1000 MB"));
    QCOMPARE(right->text(1), AppLanguageTr::translate("TK_Other") + QStringLiteral(" | 25% 2000 MB"));
    QCOMPARE(right->text(2), AppLanguageTr::translate("TK_Remain") + QStringLiteral(" | 63% 5000 MB"));
    QVERIFY(right->text(3).contains(QStringLiteral("8000 MB")) && right->text(3).contains(QStringLiteral("3000 MB")));
    QVERIFY(tab.memoryCentreLabel()->text().contains(QStringLiteral(" 37%")));
    values.clear();
    for (QtCharts::QPieSlice *s : tab.cpuSeries()->slices())
        values << s->value();
    // The server accounts for all 60 percent in use, so others get 0 and 40 remain. The slice of 0
    // is kept, which holds the remaining share at index 2.
    QCOMPARE(values, (QList<qreal>{60, 0, 40}));

    // A change of server while built loads nothing by itself; a reload does.
    f.set_server_uid("iau-2");
    // With 100 in use and 10 by the server, others get 90 and nothing remains.
    f.set_cpu_total(100);
    f.set_cpu_server(10);
    setFigures(f);
    tab.slotServerUIDChanged(QStringLiteral("IAU 2"), QStringLiteral("iau-2"));
    // Still the 60 of iau-1: a tab that is already built keeps its figures until it is told to
    // reload.
    QCOMPARE(tab.cpuSeries()->slices().at(0)->value(), 60.0);
    tab.updatePerformance();
    QVERIFY(settle(&tab));
    values.clear();
    for (QtCharts::QPieSlice *s : tab.cpuSeries()->slices())
        values << s->value();
    QCOMPARE(values, (QList<qreal>{10, 90, 0}));
    QCOMPARE(env.count(), 1);
    QCOMPARE(env.last().at(0).toInt(), 2);

    // A reload without memory figures updates the processor only.
    f.set_mem_total(0);
    // The processor is 50 in use, so 50 remain at index 2. A memory total of 0 offers nothing to
    // divide by, so the memory slices must keep their old values.
    f.set_cpu_total(50);
    setFigures(f);
    tab.updatePerformance();
    QVERIFY(settle(&tab));
    QCOMPARE(tab.cpuSeries()->slices().at(2)->value(), 50.0);
    QCOMPARE(tab.memorySeries()->slices().at(0)->value(), 12.0);
    // The reload without memory figures doesn't report the run environment either.
    QCOMPARE(env.count(), 1);
}

// Without a memory total the first load builds no charts but still reports the P2P state. Showing
// the tab afterwards asks again, and the charts are built once a total has arrived.
void tst_ServerTabs::firstLoadWithoutMemoryBuildsNothing()
{
    TelvarServerFigures f;
    f.set_server_uid("iau-1");
    f.set_mem_total(0);
    setFigures(f);
    PerformanceInServWidget tab;
    QSignalSpy p2p(&tab, &PerformanceInServWidget::P2PState);
    tab.slotServerUIDChanged(QStringLiteral("IAU"), QStringLiteral("iau-1"));
    QVERIFY(settle(&tab));
    QVERIFY(!tab.isBuilt());
    QCOMPARE(p2p.count(), 1);
    f.set_mem_total(4000);
    setFigures(f);
    tab.doAfterWidgetShow();
    QVERIFY(settle(&tab));
    QVERIFY(tab.isBuilt());
}

void tst_ServerTabs::hoveredSliceComesOut()
{
    PerformanceInServWidget tab;
    tab.slotServerUIDChanged(QStringLiteral("Central"), QStringLiteral("central-1"));
    QVERIFY(settle(&tab));
    QVERIFY(tab.isBuilt());
    QtCharts::QPieSlice *slice = tab.cpuSeries()->slices().at(0);
    // The slot is called directly, so no pointer has to be moved over the chart.
    tab.slotPieSelected(slice, true);
    QVERIFY(slice->isExploded() && slice->isLabelVisible());
    tab.slotPieSelected(slice, false);
    QVERIFY(!slice->isExploded() && !slice->isLabelVisible());
    // A null slice must be ignored; the check is that this call returns.
    tab.slotPieSelected(nullptr, true);
}

void tst_ServerTabs::pagesNumberedFromRequest_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<int>("rows");
    // Page 0 with size 5 is loaded as page 1 with ten rows, hence number 1 and 10 rows.
    QTest::newRow("page 0, size 5") << 0 << 5 << "1" << 10;
    // Numbers continue from the pages before: (3 - 1) * 20 + 1 = 41. Of the 45 relays 40 come
    // earlier, which leaves 5 rows.
    QTest::newRow("page 3, size 20") << 3 << 20 << "41" << 5;
    // Page 9 of ten rows would start at number 81, beyond the 45 relays, so the table is empty.
    QTest::newRow("past the end") << 9 << 10 << "" << 0;
}

void tst_ServerTabs::pagesNumberedFromRequest()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(QString, firstNumber);
    QFETCH(int, rows);
    TelvarServerFigures f;
    f.set_server_uid("mdu-1");
    for (int i = 0; i < 45; ++i) {
        TelvarRelay r;
        r.set_channel_uid(QStringLiteral("ch-%1").arg(i).toStdString());
        f.relays.push_back(r);
    }
    setFigures(f);
    DispenseVideoInServWidget tab;
    tab.slotServerUIDChanged(QStringLiteral("mdu-1"));
    tab.slotGoToPage(page, size);
    QVERIFY(settle(&tab));
    QCOMPARE(tab.tableView()->getRowCount(), rows);
    if (rows > 0)
        QCOMPARE(tab.tableView()->getTableData(0, 0).text, firstNumber);
    // The total counts all relays, not those of the page, and holds for the empty page past the
    // end too.
    QCOMPARE(tab.pageTool()->getTotalCount(), 45);
    // Paging works through the bar once a page was loaded, and the bar's
    // figures never asked for a page of their own.
    QSignalSpy asked(tab.pageTool(), &ZNPageToolView::signalGoToPage);
    // Asks for the same page and size again, so the row count must not change.
    tab.refreshCurPage();
    QVERIFY(settle(&tab));
    QCOMPARE(asked.count(), 0);
    QCOMPARE(tab.tableView()->getRowCount(), rows);
}

void tst_ServerTabs::cellsOfEachList()
{
    TelvarServerFigures f;
    f.set_server_uid("central-1");
    TelvarOnlineUser u;
    u.set_user_name("eve");
    u.set_ip("10.0.0.5");
    u.set_port(5123);
    u.set_login_time("2026-03-04 05:06:07");
    u.set_online_time(99);
    TelvarOnlineUser bad = u;
    // A copy of the first user whose login time is in another format, to see what a time that
    // can't be read does to its row.
    bad.set_login_time("04/03/2026");
    f.users = {u, bad};
    setFigures(f);
    UserInServWidget users;
    users.slotServerUIDChanged(QStringLiteral("central-1"));
    users.slotGoToPage(1, 10);
    QVERIFY(settle(&users));
    // Built with the same format helper the client uses, so the expected text follows the chosen
    // date format.
    const QString shown = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))
                                  .toString(DateTimeFormat::chosen("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(row(users.tableView(), 0), (QStringList{"1", "eve", "10.0.0.5:5123", shown, "99"}));
    // The row stays in the list and only its time cell is empty.
    QCOMPARE(row(users.tableView(), 1).at(3), QString());

    TelvarServerFigures s;
    s.set_server_uid("iau-1");
    TelvarSnap snap;
    // Only the first and the last of the four counts are set. The two between them must show 0 and
    // not an empty cell.
    snap.set_channel_uid("c1");
    snap.set_ip("10.0.0.9");
    snap.set_port(80);
    snap.set_face_snap_count(5);
    snap.set_body_valid_count(2);
    snap.set_login_time("2026-03-04 05:06:07");
    s.snaps = {snap};
    setFigures(s);
    SnapInfoInServWidget snaps;
    snaps.slotServerUIDChanged(QStringLiteral("iau-1"));
    snaps.slotGoToPage(1, 10);
    QVERIFY(settle(&snaps));
    QCOMPARE(row(snaps.tableView(), 0),
             (QStringList{"1", "c1", "10.0.0.9" + AppLanguageTr::translate("TK_SpaceColon") + "80", shown, "5", "0",
                          "0", "2"}));

    // The demo's online devices, from the device store.
    DevInServWidget devices;
    devices.setReloadDelay(0);
    devices.slotServerUIDChanged(QStringLiteral("central-1"));
    devices.refreshCurPage();
    // Waits for rows and not for a number of them, because how many devices are online is up to
    // the demo data.
    QVERIFY(KelvaneTest::waitUntil([&] { return devices.tableView()->getRowCount() > 0; }));
}

void tst_ServerTabs::failedLoads_data()
{
    QTest::addColumn<bool>("relays");
    QTest::addColumn<bool>("keepsRows");
    QTest::newRow("users keep their rows") << false << true;
    QTest::newRow("relays are emptied") << true << false;
}

// Loads three rows, lets the same load fail and compares. Both tabs are driven through their
// common base class, so only the uid, the type created and the name of the failing request differ.
void tst_ServerTabs::failedLoads()
{
    QFETCH(bool, relays);
    QFETCH(bool, keepsRows);
    TelvarServerFigures f;
    f.set_server_uid(relays ? "mdu-1" : "central-1");
    // Default records are enough, as only the row count matters.
    f.relays.resize(3);
    f.users.resize(3);
    setFigures(f);
    std::unique_ptr<ServerOnlineList> tab;
    if (relays)
        tab.reset(new DispenseVideoInServWidget);
    else
        tab.reset(new UserInServWidget);
    tab->slotServerUIDChanged(relays ? QStringLiteral("mdu-1") : QStringLiteral("central-1"));
    tab->slotGoToPage(1, 10);
    QVERIFY(settle(tab.get()));
    QCOMPARE(tab->tableView()->getRowCount(), 3);
    // Injected after the good load and for one request only, so it hits exactly the second load.
    m_fixture->sim().injectFault({relays ? "TelvarGetMDURelayInfoRequestMessage" : "TelvarGetCMUOnlineUsersRequestMessage",
                                  SimFault::ErrorCode, -1, 1});
    tab->slotGoToPage(1, 10);
    QVERIFY(settle(tab.get()));
    QCOMPARE(tab->tableView()->getRowCount(), keepsRows ? 3 : 0);
    // The page bar's total goes with the rows: it stays at 3 when they are kept and drops to 0
    // when they are removed.
    QCOMPARE(tab->pageTool()->getTotalCount(), keepsRows ? 3 : 0);
}

QTEST_MAIN(tst_ServerTabs)
#include "tst_servertabs.moc"
