// The plate strategy list: rows per camera and their paging as a table,
// then page 33 against the demo simulator: what it lists, a camera's
// strategies deleted, a checked-rows delete with one refusal, a failed read.

#include "ai/strategy/licenseplatecomparison.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aicollections.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

TelvarArchiveCompareParam plate(int id, int recognition, std::map<std::string, std::vector<int>> cameras, int type = 3)
{
    TelvarArchiveCompareParam p;
    p.id = id;
    p.strategy_type = type;
    p.recognition_type = recognition;
    p.group_map = std::move(cameras);
    p.enable_strategy = id % 2;
    return p;
}

} // namespace

class tst_LicensePlateComparison : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rowsPerCamera();
    void rowsPage_data();
    void rowsPage();
    void listsTheDemosPlateCameras();
    void deletesACamerasStrategies();
    void checkedRowsDeleteWithARefusal();
    void failedReadShowsAnEmptyList();

private:
    void load(LicensePlateComparison &page);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_LicensePlateComparison::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_LicensePlateComparison::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_LicensePlateComparison::rowsPerCamera()
{
    // A face strategy counts for nothing; a camera with in-library
    // strategies only still gets its row, named by its first strategy.
    const std::vector<TelvarArchiveCompareParam> strategies = {
            plate(1, 1, {{"b", {101}}}),        plate(2, 2, {{"a", {101, 102}}, {"b", {103}}}),
            plate(3, 1, {{"c", {104}}}),        plate(4, 1, {{"a", {103}}}),
            plate(5, 2, {{"d", {101}}}, 1)};
    const PlateStrategyRows rows = StrategyCameras::plateRows(strategies, 1, 10);
    QCOMPARE(rows.total, 3);
    QCOMPARE(int(rows.rows.size()), 3);
    QCOMPARE(rows.rows[0].uid, QStringLiteral("b"));
    QCOMPARE(rows.rows[0].libraries, std::vector<int>{103}); // the not-in-library strategy's
    QCOMPARE(rows.rows[1].uid, QStringLiteral("a"));
    QCOMPARE(rows.rows[1].libraries, (std::vector<int>{101, 102}));
    QCOMPARE(rows.rows[2].uid, QStringLiteral("c"));
    QCOMPARE(rows.rows[2].libraries, std::vector<int>{104});
    QCOMPARE(rows.channelIds.at(QStringLiteral("a")), (QList<int>{2, 4}));
    QCOMPARE(rows.channelIds.at(QStringLiteral("b")), (QList<int>{1, 2}));
    QVERIFY(!rows.channelIds.count(QStringLiteral("d")));
}

void tst_LicensePlateComparison::rowsPage_data()
{
    QTest::addColumn<int>("cameras");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("120 cameras, page 3 of 50") << 120 << 3 << 50 << 101 << 20;
    QTest::newRow("page 1") << 120 << 1 << 50 << 1 << 50;
    QTest::newRow("past the end") << 120 << 4 << 50 << 0 << 0;
    QTest::newRow("none") << 0 << 1 << 50 << 0 << 0;
}

void tst_LicensePlateComparison::rowsPage()
{
    QFETCH(int, cameras);
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(int, count);
    std::vector<TelvarArchiveCompareParam> strategies;
    for (int i = 0; i < cameras; ++i)
        strategies.push_back(plate(i + 1, 2, {{"cam-" + std::to_string(i), {101}}}));
    const PlateStrategyRows rows = StrategyCameras::plateRows(strategies, page, size);
    QCOMPARE(rows.total, cameras);
    QCOMPARE(int(rows.rows.size()), count);
    if (count)
        QCOMPARE(rows.rows.front().number, first);
}

void tst_LicensePlateComparison::load(LicensePlateComparison &page)
{
    QSignalSpy loaded(&page, &LicensePlateComparison::listLoaded);
    page.show();
    QVERIFY(loaded.wait(10000));
}

void tst_LicensePlateComparison::listsTheDemosPlateCameras()
{
    LicensePlateComparison page;
    load(page);
    ZNTableView *table = page.table();
    // The lane in, the hall yard and the offline lane out, which holds an
    // in-library strategy only.
    QCOMPARE(table->getRowCount(), 3);
    QVERIFY(table->getRowIndexByUUID(QStringLiteral("fpc-003#1")) >= 0);
    QVERIFY(table->getRowIndexByUUID(QStringLiteral("lpr-004#1")) >= 0);
    const int lane = table->getRowIndexByUUID(QStringLiteral("fpc-003#1"));
    QCOMPARE(table->getTableData(lane, 1).text, QStringLiteral("Gate Lane In"));
    QCOMPARE(table->getTableData(lane, 4).text,
             QStringLiteral("Residents, Blocked vehicles, Staff vehicles, Delivery vans"));
    QCOMPARE(page.channelStrategyIds().at(QStringLiteral("fpc-003#1")), (QList<int>{10, 11, 12}));
    QCOMPARE(page.pageTool()->getTotalCount(), 3);
}

void tst_LicensePlateComparison::deletesACamerasStrategies()
{
    LicensePlateComparison page;
    load(page);
    QSignalSpy ended(&page, &LicensePlateComparison::deleteEnded);
    QSignalSpy loaded(&page, &LicensePlateComparison::listLoaded);
    page.slotOperatorButtonClicked(ZNOperatorDelete, QStringLiteral("lpr-004#1"));
    QVERIFY(page.confirmDialog()->isVisible());
    page.confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toInt(), 1);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page.table()->getRowIndexByUUID(QStringLiteral("lpr-004#1")), -1);
    QCOMPARE(page.table()->getRowCount(), 2);
}

void tst_LicensePlateComparison::checkedRowsDeleteWithARefusal()
{
    LicensePlateComparison page;
    load(page);
    QCOMPARE(page.table()->getRowCount(), 2);
    // Both rows ticked; the first camera's delete is refused.
    page.table()->tableModel()->setData(page.table()->tableModel()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    page.table()->tableModel()->setData(page.table()->tableModel()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(page.table()->getIdsSelected().size(), 2);
    m_fixture->sim().injectFault({"TelvarDelFaceCompareParamRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, 1});
    QSignalSpy ended(&page, &LicensePlateComparison::deleteEnded);
    page.slot_DeleteFaceComp(false);
    page.confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toInt(), 1);
    QCOMPARE(ended.first().at(1).toInt(), 1);
    QTRY_COMPARE(page.table()->getRowCount(), 1);
    m_fixture->sim().clearFaults();
}

void tst_LicensePlateComparison::failedReadShowsAnEmptyList()
{
    m_fixture->sim().injectFault({"TelvarGetFaceCompareParamRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    LicensePlateComparison page;
    load(page);
    QCOMPARE(page.table()->getRowCount(), 0);
    QCOMPARE(page.pageTool()->getPageCount(), 1);
    QCOMPARE(page.pageTool()->getTotalCount(), 0);
    m_fixture->sim().clearFaults();
}

QTEST_MAIN(tst_LicensePlateComparison)
#include "tst_licenseplatecomparison.moc"
