// The pages' request helper against the simulator: the answer or the error
// reaches one callback later in the sending thread, never inside send(), and
// nothing reaches a page that is gone or a cancelled request.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

namespace {

// Sends a log request to the simulator through ClientRequest and counts what comes back: one
// answer or one error for a live context, nothing for a destroyed one or a cancelled ticket.
// Before each test init() starts a simulator and signs the client in; a test may then inject a
// fault, chosen by the request's message name. The local send() passes callbacks that record into
// an Outcome, and the tests run the event loop until a counter moves, since the callbacks arrive
// only through it.
TelvarAddLogRequestMessage logEntry()
{
    TelvarAddLogRequestMessage request;
    request.set_log_type(77);
    request.set_content("request helper");
    request.set_module("TK_Test");
    return request;
}

// What reached the callbacks of one request.
struct Outcome
{
    int answered = 0;
    int failed = 0;
    int code = 0;
    bool inside = false; // a callback ran inside send()
};

} // namespace

class tst_ClientRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void oneCallbackLater_data();
    void oneCallbackLater();
    void goneContextGetsNothing();
    void cancelledRequestGetsNothing();

private:
    ClientRequest::Ticket send(QObject *context, Outcome &outcome);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_ClientRequest::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ClientRequest::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_ClientRequest::cleanup()
{
    m_fixture.reset();
    // The time-out is set through a free function and outlives the fixture, so the 500 ms of
    // oneCallbackLater() has to be undone here or later tests would inherit it.
    DAX_SetAsyncTimeoutMs(6000);
}

// The callbacks hold the outcome by reference and write to it after this method has returned, so
// the caller must keep it alive until the request has ended. The ticket is needed only for
// cancelling.
ClientRequest::Ticket tst_ClientRequest::send(QObject *context, Outcome &outcome)
{
    bool sending = true;
    const ClientRequest::Ticket ticket = ClientRequest::send<TelvarAddLogResponseMessage>(
        logEntry(), context,
        [&](TelvarAddLogResponseMessage &) {
            ++outcome.answered;
            outcome.inside = outcome.inside || sending;
        },
        [&](const ClientRequestError &error) {
            ++outcome.failed;
            outcome.code = error.code();
            outcome.inside = outcome.inside || sending;
            // A failing QVERIFY returns from this lambda only. The counters are set by then, so a
            // test waiting on them still ends.
            QVERIFY(!error.text().isEmpty());
        });
    sending = false;
    return ticket;
}

void tst_ClientRequest::oneCallbackLater_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("expectedCode"); // 0: answered
    QTest::newRow("answered") << int(SimFault::None) << 0;
    QTest::newRow("answered late") << int(SimFault::Delay) << 0;
    QTest::newRow("refused") << int(SimFault::ErrorCode) << int(TelvarError::NoRight);
    QTest::newRow("never answered") << int(SimFault::DropReply) << int(TelvarError::Timeout);
    QTest::newRow("connection closed") << int(SimFault::CloseConnection) << int(TelvarError::ConnectionLost);
    // No fault kind is meant by -1: it makes the test log out before it sends.
    QTest::newRow("not signed in") << -1 << int(TelvarError::NotLoggedIn);
}

void tst_ClientRequest::oneCallbackLater()
{
    QFETCH(int, fault);
    QFETCH(int, expectedCode);
    // Has to lie above the 200 of the Delay fault, or "answered late" would end as a time-out, and
    // well below the 5000 ms wait further down, so that "never answered" fails in time.
    DAX_SetAsyncTimeoutMs(500);
    if (fault == SimFault::Delay)
        m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Delay, 200, -1});
    else if (fault == SimFault::ErrorCode)
        m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, -1});
    else if (fault > 0)
        m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Kind(fault), 0, -1});
    else if (fault < 0)
        DaxClient::instance()->logout();

    QObject page;
    Outcome outcome;
    send(&page, outcome);
    // Holds for the "not signed in" row too: even a request that cannot be sent stays pending
    // until its error is delivered.
    QCOMPARE(ClientRequest::pendingCount(&page), 1);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.answered + outcome.failed, 1, 5000);
    QVERIFY(!outcome.inside);
    if (expectedCode == 0) {
        QCOMPARE(outcome.answered, 1);
    } else {
        QCOMPARE(outcome.failed, 1);
        // A dropped connection may also read as a timeout, depending on which
        // the SDK notices first.
        if (expectedCode == TelvarError::ConnectionLost)
            QVERIFY2(outcome.code < 0, qPrintable(QString::number(outcome.code)));
        else
            QCOMPARE(outcome.code, expectedCode);
    }
    QCOMPARE(ClientRequest::pendingCount(&page), 0);
    // Exactly once: once the request's receiver is gone, nothing further can
    // arrive, a late answer or time-out included.
    QTRY_VERIFY(page.children().isEmpty());
    // Delivers what is still queued, so a second callback would show in the last count.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(outcome.answered + outcome.failed, 1);
}

void tst_ClientRequest::goneContextGetsNothing()
{
    m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Delay, 150, -1});
    Outcome outcome;
    Outcome witness;
    QObject survivor;
    {
        // Destroyed at the end of this block, while its answer is still held back. The outcome
        // lives outside, so a stray callback would be counted.
        QObject page;
        send(&page, outcome);
    }
    // Sent second under the same delay, the witness marks the time by which the first answer would
    // have come.
    send(&survivor, witness);
    QTRY_COMPARE_WITH_TIMEOUT(witness.answered, 1, 5000);
    QCOMPARE(outcome.answered + outcome.failed, 0);
}

void tst_ClientRequest::cancelledRequestGetsNothing()
{
    m_fixture->sim().injectFault({"TelvarAddLogRequestMessage", SimFault::Delay, 150, -1});
    QObject page;
    Outcome cancelled;
    Outcome kept;
    const ClientRequest::Ticket ticket = send(&page, cancelled);
    send(&page, kept);
    ClientRequest::cancel(ticket);
    ClientRequest::cancel(ticket); // twice: ignored
    // Two were sent and one cancelled: the second cancel must not take the kept request with it.
    QCOMPARE(ClientRequest::pendingCount(&page), 1);
    QTRY_COMPARE_WITH_TIMEOUT(kept.answered, 1, 5000);
    QCOMPARE(cancelled.answered + cancelled.failed, 0);
}

QTEST_GUILESS_MAIN(tst_ClientRequest)
#include "tst_clientrequest.moc"
