// The statistics query service against the demo simulator: a search of
// every chart kind answers bars with the first bar's drill-down, a refused
// request is a failure with the server's code, a failed drill-down is a
// prompt, the channel table fills its model, and nothing answers a closed
// tab or a replaced search.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/widgets/treenode.h"
#include "sim/simfaults.h"
#include "statistics/models/overtempchannelmodel.h"
#include "statistics/services/statisticsqueryservice.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

class tst_StatisticsQueryService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void tableNamesEveryKind();
    void searchOfEachKind_data();
    void searchOfEachKind();
    void refusedSearchFails();
    void failedDrillDownPrompts();
    void withoutOrganisationNothingIsSent();
    void channelTableFillsTheModel();
    void closedTabGetsNothing();
    void newerSearchReplacesTheOlder();

private:
    StatisticsQuery weekQuery(int type) const;
    // Runs a search and waits for its answer.
    bool runSearch(StatisticsQueryService &service, const StatisticsQuery &query, StatisticsSearch &out);

    std::unique_ptr<SimFixture> m_fixture;
    int m_rootGroup = 0;
};

void tst_StatisticsQueryService::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(DaxClient::instance()->login(QStringLiteral("127.0.0.1"), m_fixture->port(), QStringLiteral("admin"),
                                         m_fixture->password(QStringLiteral("admin")), 0));
    const std::vector<NODE> groups = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
    QVERIFY(!groups.empty());
    m_rootGroup = groups.front().id;
}

void tst_StatisticsQueryService::cleanupTestCase()
{
    DaxClient::instance()->logout();
    m_fixture.reset();
}

void tst_StatisticsQueryService::cleanup()
{
    m_fixture->sim().clearFaults();
}

StatisticsQuery tst_StatisticsQueryService::weekQuery(int type) const
{
    StatisticsQuery q;
    q.serviceType = type;
    q.userId = ClientSession::getCurUserId();
    q.timeUnit = 2;
    q.start = QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
    q.stop = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    q.orgaSelected = true;
    q.orgaId = type == 5 || type == 6 ? m_rootGroup : 1;
    return q;
}

bool tst_StatisticsQueryService::runSearch(StatisticsQueryService &service, const StatisticsQuery &query,
                                           StatisticsSearch &out)
{
    bool answered = false;
    if (service.search(query, [&](StatisticsSearch &s) {
            out = std::move(s);
            answered = true;
        }) != StatisticsSearch::Requested)
        return false;
    return QTest::qWaitFor([&] { return answered; }, 10000);
}

void tst_StatisticsQueryService::tableNamesEveryKind()
{
    // Every kind has one bars query and at least one drill-down step or
    // curves of its own; only type 9 has the channel table.
    for (int type = 1; type <= 9; ++type) {
        int bars = 0;
        int tables = 0;
        for (const StatisticsQuerySpec &spec : StatisticsQueryService::queries()) {
            if (spec.serviceType != type)
                continue;
            QVERIFY(spec.request && spec.shape);
            QVERIFY(QByteArray(spec.requestClass).endsWith("RequestMessage"));
            bars += spec.stage == StatisticsQuerySpec::Bars;
            tables += spec.stage == StatisticsQuerySpec::Table;
        }
        QCOMPARE(bars, 1);
        QCOMPARE(tables, type == 9 ? 1 : 0);
    }
    // The requests the table builds are of the class it names.
    for (const StatisticsQuerySpec &spec : StatisticsQueryService::queries()) {
        const auto request = spec.request(weekQuery(spec.serviceType), QStringLiteral("1"));
        QCOMPARE(request->getClassName(), QLatin1String(spec.requestClass));
    }
}

void tst_StatisticsQueryService::searchOfEachKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("twoSets");
    QTest::addColumn<bool>("doughnut");
    QTest::newRow("1 organisation alarms") << 1 << false << true;
    QTest::newRow("2 device alarms") << 2 << false << true;
    QTest::newRow("3 organisation online") << 3 << false << true;
    QTest::newRow("4 device online") << 4 << false << true;
    QTest::newRow("5 person groups") << 5 << false << true;
    QTest::newRow("6 persons") << 6 << false << true;
    QTest::newRow("7 organisation traffic") << 7 << true << true;
    QTest::newRow("8 channel traffic") << 8 << true << true;
    QTest::newRow("9 organisation over-temperature") << 9 << true << true;
}

void tst_StatisticsQueryService::searchOfEachKind()
{
    QFETCH(int, type);
    QFETCH(bool, twoSets);
    QFETCH(bool, doughnut);
    StatisticsQueryService service;
    StatisticsSearch search;
    QVERIFY(runSearch(service, weekQuery(type), search));
    QCOMPARE(search.result, int(StatisticsSearch::DataLoaded));
    const ChartBars &bars = search.bars;
    QVERIFY(!bars.values.isEmpty());
    QCOMPARE(bars.keys.size(), bars.values.size());
    QCOMPARE(bars.values2.size(), twoSets ? bars.values.size() : 0);
    for (int i = 0; i < bars.values.size(); ++i)
        QCOMPARE(bars.keys.at(i).first, bars.values.at(i).first);
    // Descending by the first set, as asked.
    for (int i = 1; i < bars.values.size(); ++i)
        QVERIFY(bars.values.at(i - 1).second >= bars.values.at(i).second);
    // The first bar's drill-down came with it: curves in time order.
    const ChartCurves &curves = search.detail.curves;
    QVERIFY(!curves.first.isEmpty());
    for (int i = 1; i < curves.first.size(); ++i)
        QVERIFY(curves.first.at(i - 1).first < curves.first.at(i).first);
    QCOMPARE(curves.second.size(), twoSets ? curves.first.size() : 0);
    QCOMPARE(!search.detail.doughnut.slices.isEmpty(), doughnut);
    QVERIFY(search.detail.tips.isEmpty());
    // Paged kinds carry their page figures.
    if (type == 2 || type == 4 || type == 6)
        QVERIFY(bars.page == 1 && bars.pageCount >= 1);
    else
        QCOMPARE(bars.pageCount, -1);

    // A later drill-down of another bar goes through the search's answer.
    if (bars.keys.size() > 1) {
        bool done = false;
        StatisticsDetail other;
        service.detail(weekQuery(type), search.answer, bars.keys.at(1).second, [&](StatisticsDetail &d) {
            other = std::move(d);
            done = true;
        });
        QVERIFY(!done); // never inside the call
        QTRY_VERIFY(done);
        QVERIFY(!other.curves.first.isEmpty());
    }
}

void tst_StatisticsQueryService::refusedSearchFails()
{
    m_fixture->sim().injectFault({"TelvarGetAlarmStatisticsOfOrgasRequestMessage", SimFault::ErrorCode, -3, 1});
    StatisticsQueryService service;
    StatisticsSearch search;
    QVERIFY(runSearch(service, weekQuery(1), search));
    QCOMPARE(search.result, int(StatisticsSearch::RequestFailed));
    QCOMPARE(search.code, -3);
    QVERIFY(search.bars.isEmpty());
    QVERIFY(!service.searching());
}

void tst_StatisticsQueryService::failedDrillDownPrompts()
{
    // Type 5 goes on after a failed step: the curve fails, the
    // distributions still come.
    m_fixture->sim().injectFault({"TelvarGetTemperatureStatisticsOfGroupRequestMessage", SimFault::ErrorCode, -3, 1});
    StatisticsQueryService service;
    StatisticsSearch search;
    QVERIFY(runSearch(service, weekQuery(5), search));
    QCOMPARE(search.result, int(StatisticsSearch::DataLoaded));
    QVERIFY(search.detail.curves.first.isEmpty());
    QCOMPARE(search.detail.tips.size(), 1);
    QCOMPARE(search.detail.tips.at(0).key, QStringLiteral("TK_GetFailed"));
    QCOMPARE(search.detail.tips.at(0).code, -3);
    QVERIFY(!search.detail.doughnut.slices.isEmpty());
}

void tst_StatisticsQueryService::withoutOrganisationNothingIsSent()
{
    // A fault on the request would show as a failure if it were sent.
    m_fixture->sim().injectFault({"TelvarGetTempAlarmHandleStatisticsOfOrgaRequestMessage", SimFault::ErrorCode, -3, 1});
    StatisticsQueryService service;
    StatisticsQuery q = weekQuery(9);
    q.orgaSelected = false;
    bool answered = false;
    QCOMPARE(service.search(q, [&](StatisticsSearch &) { answered = true; }), int(StatisticsSearch::NoOrganisation));
    QCOMPARE(ClientRequest::pendingCount(&service), 0);
    QVERIFY(!service.searching());
    QVERIFY(!answered);
}

void tst_StatisticsQueryService::channelTableFillsTheModel()
{
    StatisticsQueryService service;
    OverTempChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    int code = 1;
    service.channelTable(weekQuery(9), &model, [&](int c) { code = c; });
    QTRY_COMPARE(code, 0);
    QCOMPARE(model.rowCount(), 7); // the seven thermal camera channels of the demo
    QCOMPARE(model.columnCount(), int(OverTempChannelModel::ColumnCount));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), AppLanguageTr::translate("TK_Organization"));
    QCOMPARE(model.table().size(), 8);
    for (int r = 0; r < model.rowCount(); ++r)
        QVERIFY(model.index(r, OverTempChannelModel::CheckedColumn).data().toInt() > 0);

    m_fixture->sim().injectFault({"TelvarGetTempAlarmHandleStatisticsOfOrgaChnsRequestMessage", SimFault::ErrorCode, -3, 1});
    code = 1;
    service.channelTable(weekQuery(9), &model, [&](int c) { code = c; });
    QTRY_COMPARE(code, -3);
    QCOMPARE(model.rowCount(), 7); // a failure leaves the rows
}

void tst_StatisticsQueryService::closedTabGetsNothing()
{
    m_fixture->sim().injectFault({"*", SimFault::Delay, 200, -1});
    auto *tab = new QObject;
    auto *service = new StatisticsQueryService(tab);
    bool answered = false;
    QCOMPARE(service->search(weekQuery(1), [&](StatisticsSearch &) { answered = true; }),
             int(StatisticsSearch::Requested));
    QVERIFY(service->searching());
    delete tab;
    // The connection answers in order: once a later search is answered, the
    // first answer has come back, to nobody.
    StatisticsQueryService later;
    StatisticsSearch search;
    QVERIFY(runSearch(later, weekQuery(3), search));
    QVERIFY(!answered);
}

void tst_StatisticsQueryService::newerSearchReplacesTheOlder()
{
    m_fixture->sim().injectFault({"*", SimFault::Delay, 100, -1});
    StatisticsQueryService service;
    QList<int> answers;
    service.search(weekQuery(1), [&](StatisticsSearch &) { answers << 1; });
    service.search(weekQuery(3), [&](StatisticsSearch &) { answers << 3; });
    // The older answer came first (one connection answers in order) and was dropped.
    QTRY_COMPARE(answers, QList<int>{3});
}

QTEST_MAIN(tst_StatisticsQueryService)
#include "tst_statisticsqueryservice.moc"
