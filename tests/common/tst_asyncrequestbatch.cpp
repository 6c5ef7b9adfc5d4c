// Batches of requests sent without blocking, against the simulator: order,
// counts, follow-ups, requests that cannot be sent, and signals never emitted
// inside start().

#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "common/asyncrequestbatch.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// Log entries make cheap requests whose effect the store shows.
std::unique_ptr<TelvarRequestMessage> logEntry(const std::string &content)
{
    auto request = std::make_unique<TelvarAddLogRequestMessage>();
    request->set_log_type(77);
    request->set_content(content);
    request->set_module("TK_Test");
    return std::unique_ptr<TelvarRequestMessage>(std::move(request));
}

} // namespace

class tst_AsyncRequestBatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void answersInOrderWithCounts_data();
    void answersInOrderWithCounts();
    void nothingHappensInsideStart_data();
    void nothingHappensInsideStart();
    void finishedWaitsForFollowUps();
    void withoutAConnectionEveryItemFails();

private:
    QStringList storedEntries();
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_AsyncRequestBatch::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_AsyncRequestBatch::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_AsyncRequestBatch::cleanup()
{
    m_fixture.reset();
}

QStringList tst_AsyncRequestBatch::storedEntries()
{
    std::vector<TelvarOperationLog> log;
    m_fixture->sim().runTables([&](SimTables &store) {
        log = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
    });
    QStringList out;
    for (const TelvarOperationLog &entry : log) {
        if (entry.get_log_type() == 77)
            out << QString::fromStdString(entry.get_content());
    }
    return out;
}

void tst_AsyncRequestBatch::answersInOrderWithCounts_data()
{
    QTest::addColumn<int>("refused"); // the first requests the server refuses
    QTest::newRow("all answered well") << 0;
    QTest::newRow("first refused") << 1;
    QTest::newRow("all refused") << 3;
}

void tst_AsyncRequestBatch::answersInOrderWithCounts()
{
    QFETCH(int, refused);
    if (refused > 0)
        m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::ErrorCode, TelvarError::Failed, refused});
    const std::vector<std::string> contents{"a", "b", "c"};
    AsyncRequestBatch batch(CuDAXClientLogManager::instance(), 3,
                            [&](int index) { return logEntry(contents.at(size_t(index))); });
    QVector<QPair<int, int>> answers; // index, code
    batch.setAnswerHandler([&](int index, int code, TelvarResponseMessage *response) {
        answers << qMakePair(index, code);
        QCOMPARE(response != nullptr, true); // answered, not timed out
    });
    QSignalSpy progress(&batch, &AsyncRequestBatch::progress);
    QSignalSpy finished(&batch, &AsyncRequestBatch::finished);
    batch.start();
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0), (QVariantList{refused, 3 - refused}));
    QCOMPARE(progress.count(), 3);
    QCOMPARE(progress.last(), (QVariantList{3, refused, 3 - refused}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(answers.at(i).first, i);
        QCOMPARE(answers.at(i).second == 0, i >= refused);
    }
    QCOMPARE(batch.failures(), refused);
    QCOMPARE(batch.successes(), 3 - refused);
    QVERIFY(!batch.isRunning());
    // One at a time, in order: the server stored the accepted ones in order.
    QStringList expected;
    for (int i = refused; i < 3; ++i)
        expected << QString::fromStdString(contents.at(size_t(i)));
    QCOMPARE(storedEntries(), expected);
    // Every answer of the session's requests so far has come: finished() stays one.
    QVERIFY(KelvaneTest::settle(ClientSession::getCurClientHandle()));
    QCOMPARE(finished.count(), 1);
}

void tst_AsyncRequestBatch::nothingHappensInsideStart_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty batch") << 0;
    QTest::newRow("two requests") << 2;
}

void tst_AsyncRequestBatch::nothingHappensInsideStart()
{
    QFETCH(int, count);
    AsyncRequestBatch batch(CuDAXClientLogManager::instance(), count, [](int) { return logEntry("x"); });
    QSignalSpy progress(&batch, &AsyncRequestBatch::progress);
    QSignalSpy finished(&batch, &AsyncRequestBatch::finished);
    batch.start();
    QCOMPARE(progress.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(batch.isRunning());
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0), (QVariantList{0, count}));
}

void tst_AsyncRequestBatch::finishedWaitsForFollowUps()
{
    // Each follow-up is answered late; finished() still comes after them.
    m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Delay, 200, -1});
    AsyncRequestBatch batch(CuDAXClientLogManager::instance(), 2, [](int index) {
        return logEntry("item " + std::to_string(index));
    });
    batch.setAnswerHandler([&](int index, int code, TelvarResponseMessage *) {
        if (code != 0)
            return;
        TelvarAddLogRequestMessage followUp;
        followUp.set_log_type(77);
        followUp.set_content("follow-up " + std::to_string(index));
        batch.sendFollowUp(CuDAXClientLogManager::instance(), followUp);
    });
    QSignalSpy finished(&batch, &AsyncRequestBatch::finished);
    QElapsedTimer clock;
    clock.start();
    batch.start();
    QVERIFY(finished.wait(10000));
    // item 0, then follow-up 0 beside item 1, then follow-up 1: three delays
    // in a row, where the counted answers alone take two.
    QVERIFY2(clock.elapsed() >= 3 * 200 - 20, qPrintable(QString::number(clock.elapsed())));
    m_fixture->sim().clearFaults();
    QCOMPARE(storedEntries(),
             (QStringList{"item 0", "follow-up 0", "item 1", "follow-up 1"}));
}

void tst_AsyncRequestBatch::withoutAConnectionEveryItemFails()
{
    DaxClient::instance()->logout();
    AsyncRequestBatch batch(CuDAXClientLogManager::instance(), 3, [](int) { return logEntry("lost"); });
    QVector<int> codes;
    batch.setAnswerHandler([&](int, int code, TelvarResponseMessage *response) {
        codes << code;
        QVERIFY(!response);
    });
    QSignalSpy finished(&batch, &AsyncRequestBatch::finished);
    batch.start();
    QVERIFY(finished.wait());
    QCOMPARE(finished.at(0), (QVariantList{3, 0}));
    QCOMPARE(codes.size(), 3);
    for (int code : qAsConst(codes))
        QVERIFY(code < 0);
}

QTEST_GUILESS_MAIN(tst_AsyncRequestBatch)
#include "tst_asyncrequestbatch.moc"
