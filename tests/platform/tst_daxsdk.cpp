// The SDK against the real simulator on loopback: login, synchronous and
// asynchronous requests, notifications, faults and lost connections.

#include "dm/telvarregister.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A request the simulator has no handler for.
class TelvarNoSuchThingRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarNoSuchThingRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, value, 0)
};
TELVAR_REGISTER_RECORDS(TelvarNoSuchThingRequestMessage)

namespace {

// Collects the 2012 events it receives.
class AsyncReceiver : public QObject
{
public:
    // Plain copies of what the event carried: Qt deletes a posted event once it is handled, so no
    // pointer into it is kept.
    struct Got
    {
        int code;
        int handle;
        QString className; // empty for a null response
    };
    // Needs no lock: a posted event is handled in the thread its receiver lives in, which is the
    // test's own thread.
    QVector<Got> got;

    bool event(QEvent *e) override
    {
        // Other events go on to QObject, which still has to handle its own, such as timers and
        // deferred deletes.
        if (e->type() != DAXAsyncMessageRecvEvent::EventType)
            return QObject::event(e);
        auto *ev = dynamic_cast<DAXAsyncMessageRecvEvent *>(e);
        Q_ASSERT(ev);
        got.push_back({ev->getCode(), ev->getHandle(),
                       ev->getResponse() ? ev->getResponse()->getClassName() : QString()});
        return true;
    }
};

// Steers the simulator with an ordinary request on an open session and returns just the call's
// result. For example, kListOp with Delay, 300 and 3 holds back the answers to the next three list
// requests by 300 ms each.
int control(int handle, const std::string &action, const std::string &op = std::string(), int fault = 0,
            int value = 0, int count = -1)
{
    TelvarSimControlRequestMessage req;
    req.set_action(action);
    req.set_target_op(op);
    req.set_fault(fault);
    req.set_value(value);
    req.set_count(count);
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// The standard request of these tests, for the first page of ten. A non-zero result is the SDK's
// error code; without out, the answer goes into a local and is dropped.
int listDevices(int handle, TelvarGetUserChannelResponseMessage *out = nullptr, int timeoutMs = 5000)
{
    TelvarGetUserChannelRequestMessage req;
    req.set_flag(1);
    req.set_page_no(1);
    req.set_page_size(10);
    TelvarGetUserChannelResponseMessage local;
    // Both branches are lvalues, so the call writes directly into the caller's object, without a
    // copy.
    return DAX_SendReqAndRecvResp(handle, req, out ? *out : local, timeoutMs);
}

// Faults are matched by the request's class name, so this has to name the message that listDevices
// sends.
const QByteArray kListOp = "TelvarGetUserChannelRequestMessage";

// A listening socket on a free loopback port that the test serves by hand.
int listenOnLoopback(quint16 *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel for a free one; getsockname reads back which it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The order matters and || keeps it: bind, listen, then getsockname, stopping at the first
    // failure.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

class tst_DaxSdk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void login_data();
    void login();
    void loginToAServerThatIsDown();
    void loginToAServerThatNeverAnswers();
    void severalHandlesAtOnce();
    void unknownRequestAnswersAnError();
    void syncCallsFromManyThreads();
    void syncCallersHandOnWhatTheyReadForOthers();
    void faultsThroughTheControlChannel_data();
    void faultsThroughTheControlChannel();
    void asyncAnswerReachesItsReceiver();
    void asyncTimeoutGivesNullResponse();
    void asyncReceiverDestroyedBeforeAnswer();
    void asyncAnswerJustBeforeItsDeadline();
    void soonerAsyncDeadlineExpiresFirst();
    void heartbeatWhileIdle();
    void connectionLossFailsWaitingCalls();
    void notificationsArriveInGuiThread();
    void malformedFrameFromServerClosesOnlyThatConnection();

private:
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DaxSdk::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The three limits are process-wide settings that some tests lower or raise, so they are put back
// before each row, ahead of the first login.
void tst_DaxSdk::init()
{
    DAX_SetRequestTimeoutMs(5000);
    DAX_SetAsyncTimeoutMs(6000);
    DAX_SetHeartbeatAfterMs(30000);
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_DaxSdk::cleanup()
{
    m_fixture.reset();
}

void tst_DaxSdk::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expected");
    QTest::newRow("admin with its password") << "admin" << QString() << 0;
    QTest::newRow("operator with its password") << "operator" << QString() << 0;
    QTest::newRow("wrong password") << "admin" << "not-the-password" << int(TelvarError::WrongUserOrPassword);
    // Expects the same code as a wrong password, so the answer does not tell which of the two was
    // wrong.
    QTest::newRow("unknown user") << "nobody" << "whatever" << int(TelvarError::WrongUserOrPassword);
}

void tst_DaxSdk::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, expected);
    TelvarLoginResponseMessage resp;
    const int handle = m_fixture->login(user, password, &resp);
    // A failed login returns the error code in place of a handle, and there is no session to look
    // at further.
    if (expected != 0) {
        QCOMPARE(handle, expected);
        return;
    }
    QVERIFY(handle >= 1);
    QCOMPARE(QString::fromStdString(resp.get_user().get_user_name()), user);
    // The user record in the answer must come back with its password blanked.
    QVERIFY(resp.get_user().get_user_pwd().empty());
    QVERIFY(!resp.get_session_token().empty());
    QCOMPARE(resp.get_server_uid(), std::string("central-1"));
    QVERIFY(DAX_IsConnected(handle));
    QCOMPARE(DAX_Logout(handle), 0);
    QVERIFY(!DAX_IsConnected(handle));
    // Logout forgets the handle altogether, unlike a lost connection, after which calls on the
    // handle still report ConnectionLost.
    QCOMPARE(listDevices(handle), int(TelvarError::InvalidHandle));
}

void tst_DaxSdk::loginToAServerThatIsDown()
{
    // Read before the fixture is destroyed, since the port belongs to it.
    const quint16 port = m_fixture->port();
    m_fixture.reset(); // nothing listens there any more
    TelvarLoginRequestMessage req;
    req.set_user_name("admin");
    TelvarLoginResponseMessage resp;
    // Starts at -1 so that the 0 checked below must have been written by the failed login.
    int handle = -1;
    QElapsedTimer t;
    t.start();
    QCOMPARE(DAX_Login("127.0.0.1", port, req, resp, &handle, 1000), int(TelvarError::ConnectFailed));
    QCOMPARE(handle, 0);
    // A refused connection on loopback is known at once; the bound leaves a second beyond the 1000
    // ms limit for a busy machine.
    QVERIFY(t.elapsed() < 2000);
    QCOMPARE(DAX_Login("", port, req, resp, &handle, 1000), int(TelvarError::ConnectFailed));
}

void tst_DaxSdk::loginToAServerThatNeverAnswers()
{
    // The kernel accepts into the backlog; nobody ever reads.
    quint16 port = 0;
    const int fd = listenOnLoopback(&port);
    QVERIFY(fd >= 0);

    TelvarLoginRequestMessage req;
    TelvarLoginResponseMessage resp;
    int handle = -1;
    QElapsedTimer t;
    t.start();
    // The TCP connection itself succeeds, so the limit runs out while waiting for the login
    // answer, and the code is Timeout rather than ConnectFailed.
    QCOMPARE(DAX_Login("127.0.0.1", port, req, resp, &handle, 1000), int(TelvarError::Timeout));
    QVERIFY(t.elapsed() < 3000);
    ::close(fd);
}

void tst_DaxSdk::severalHandlesAtOnce()
{
    const int a = m_fixture->login();
    const int b = m_fixture->login(QStringLiteral("guard")); // a user of one region
    QVERIFY(a >= 1 && b >= 1 && a != b);
    TelvarGetUserChannelResponseMessage all, mine;
    QCOMPARE(listDevices(a, &all), 0);
    QCOMPARE(listDevices(b, &mine), 0);
    // Rights come from each connection's own session.
    QVERIFY(mine.get_total_count() > 0);
    // Compares total counts, not rows: a page holds ten devices at most, so two full pages would
    // look alike in length.
    QVERIFY(all.get_total_count() > mine.get_total_count());
    // Ending one session must leave the other usable.
    QCOMPARE(DAX_Logout(a), 0);
    QCOMPARE(listDevices(b), 0);
}

void tst_DaxSdk::unknownRequestAnswersAnError()
{
    const int handle = m_fixture->login();
    TelvarNoSuchThingRequestMessage req;
    // The base class is enough here, as only the returned code is of interest.
    TelvarResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), int(TelvarError::UnknownRequest));
    // The connection goes on.
    QCOMPARE(listDevices(handle), 0);
}

// Eight threads make 100 calls each on one handle, 800 in all, and compare each whole answer with
// one fetched beforehand.
void tst_DaxSdk::syncCallsFromManyThreads()
{
    const int handle = m_fixture->login();
    TelvarGetUserChannelResponseMessage expected;
    QCOMPARE(listDevices(handle, &expected), 0);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Capturing by reference is sound because all threads are joined before the locals go
        // away. Workers only count failures; the check itself is made in the test thread.
        threads.emplace_back([&] {
            for (int n = 0; n < 100; ++n) {
                TelvarGetUserChannelResponseMessage resp;
                if (listDevices(handle, &resp) != 0 || !(resp == expected))
                    ++failures;
            }
        });
    }
    for (auto &t : threads)
        t.join();
    QCOMPARE(failures.load(), 0);
}

void tst_DaxSdk::syncCallersHandOnWhatTheyReadForOthers()
{
    // Threads busy with synchronous calls on one handle read the socket
    // themselves: answers to asynchronous requests and notices that arrive
    // meanwhile still reach their receivers, the notices in the order sent.
    const int handle = m_fixture->login();
    // The delay keeps the three asynchronous answers outstanding while the threads below start to
    // read the socket.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::Delay, 300, 3), 0);
    // Created before the first notice is sent, since a spy records only what is emitted during its
    // lifetime.
    QSignalSpy notices(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    AsyncReceiver receiver;
    TelvarGetUserChannelRequestMessage list;
    for (int i = 0; i < 3; ++i)
        QVERIFY(DAX_SendReqAsync(handle, list, &receiver) >= 1);

    std::atomic<int> failures{0};
    // Counted down by each worker as it ends, so the test can wait with a time limit instead of
    // blocking in join straight away.
    std::atomic<int> running{4};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            // 300 heartbeats in each of 4 threads make 1200 synchronous calls, which keep the
            // socket busy while notices and list answers come in.
            for (int n = 0; n < 300; ++n) {
                TelvarHeartbeatResponseMessage resp;
                if (DAX_SendReqAndRecvResp(handle, TelvarHeartbeatRequestMessage(), resp) != 0)
                    ++failures;
            }
            --running;
        });
    }
    constexpr int kNotices = 20;
    for (int i = 0; i < kNotices; ++i) {
        TelvarLogoutNotifyMessage notice;
        // The reasons run from 100 to 119, so the order of arrival can be checked afterwards.
        notice.set_reason(100 + i);
        QCOMPARE(m_fixture->sim().notify(notice), 1);
    }
    // The result is only stored here and checked after the joins, because destroying a std::thread
    // that was not joined ends the program.
    const bool finished = KelvaneTest::waitUntil([&] { return running == 0; }, 20000);
    for (auto &t : threads)
        t.join();
    QVERIFY(finished);
    QCOMPARE(failures.load(), 0);
    // The workers' end does not mean that everything has been delivered, so the events and signals
    // get a wait of their own.
    QVERIFY(KelvaneTest::waitUntil([&] { return receiver.got.size() == 3 && notices.count() == kNotices; }));
    for (const AsyncReceiver::Got &got : qAsConst(receiver.got)) {
        QCOMPARE(got.code, 0);
        QCOMPARE(got.className, QStringLiteral("TelvarGetUserChannelResponseMessage"));
    }
    for (int i = 0; i < kNotices; ++i) {
        // The signal's first argument is the session handle and the second the shared notice,
        // downcast below to read its reason.
        QCOMPARE(notices.at(i).at(0).toInt(), handle);
        auto *logout = dynamic_cast<TelvarLogoutNotifyMessage *>(
                notices.at(i).at(1).value<QSharedPointer<TelvarNotifyMessage>>().data());
        QVERIFY(logout);
        QCOMPARE(logout->get_reason(), 100 + i);
    }
    QCOMPARE(listDevices(handle), 0);
}

void tst_DaxSdk::faultsThroughTheControlChannel_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // The shortest time the call may take, 10 ms below the nominal 300 ms delay or 400 ms timeout
    // to allow for timer rounding.
    QTest::addColumn<int>("minMs");
    QTest::newRow("error code") << int(SimFault::ErrorCode) << int(TelvarError::Unsupported)
                                << int(TelvarError::Unsupported) << 0;
    // The 300 ms stay below the call's limit of 400 ms, so the answer comes late but still counts
    // as success.
    QTest::newRow("delayed reply") << int(SimFault::Delay) << 300 << 0 << 290;
    QTest::newRow("dropped reply") << int(SimFault::DropReply) << 0 << int(TelvarError::Timeout) << 390;
    QTest::newRow("closed connection") << int(SimFault::CloseConnection) << 0
                                       << int(TelvarError::ConnectionLost) << 0;
}

// Plants one fault through the session, then sends the request it is meant for on the same session
// with a 400 ms limit.
void tst_DaxSdk::faultsThroughTheControlChannel()
{
    QFETCH(int, fault);
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(int, minMs);
    const int handle = m_fixture->login();
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), fault, value, 1), 0);
    QElapsedTimer t;
    t.start();
    QCOMPARE(listDevices(handle, nullptr, 400), expected);
    QVERIFY(t.elapsed() >= minMs);
    // With its connection gone, this row cannot make the second call that the others use to show
    // that the session goes on.
    if (fault == SimFault::CloseConnection) {
        QVERIFY(!DAX_IsConnected(handle));
        return;
    }
    // The fault hit one request only.
    QCOMPARE(listDevices(handle), 0);
}

void tst_DaxSdk::asyncAnswerReachesItsReceiver()
{
    const int handle = m_fixture->login();
    AsyncReceiver receiver;
    TelvarGetUserChannelRequestMessage req;
    // The number returned identifies this request and comes back in the event, which is how a
    // receiver with several requests tells them apart.
    const int asyncHandle = DAX_SendReqAsync(handle, req, &receiver);
    QVERIFY(asyncHandle >= 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return !receiver.got.isEmpty(); }));
    QCOMPARE(receiver.got.size(), 1);
    QCOMPARE(receiver.got[0].handle, asyncHandle);
    QCOMPARE(receiver.got[0].code, 0);
    QCOMPARE(receiver.got[0].className, QStringLiteral("TelvarGetUserChannelResponseMessage"));
    // An unknown session is refused by the return value, in the same int that otherwise holds the
    // request's handle.
    QCOMPARE(DAX_SendReqAsync(12345, req, &receiver), int(TelvarError::InvalidHandle));
}

void tst_DaxSdk::asyncTimeoutGivesNullResponse()
{
    // Set before the request is sent, as the limit in force at that moment is the one that counts.
    DAX_SetAsyncTimeoutMs(300);
    const int handle = m_fixture->login();
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::DropReply, 0, 1), 0);
    AsyncReceiver receiver;
    TelvarGetUserChannelRequestMessage req;
    const int asyncHandle = DAX_SendReqAsync(handle, req, &receiver);
    QVERIFY(KelvaneTest::waitUntil([&] { return !receiver.got.isEmpty(); }, 3000));
    QCOMPARE(receiver.got[0].handle, asyncHandle);
    QCOMPARE(receiver.got[0].code, int(TelvarError::Timeout));
    // An empty class name is how the receiver records a null response.
    QVERIFY(receiver.got[0].className.isEmpty());
    QTest::qWait(200); // bounded on purpose: no second event comes within 200 ms
    QCOMPARE(receiver.got.size(), 1); // exactly one event
}

void tst_DaxSdk::asyncReceiverDestroyedBeforeAnswer()
{
    const int handle = m_fixture->login();
    // The count of 2 holds back both requests, so neither is answered at once and the first
    // receiver can be deleted while its answer is still due.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::Delay, 200, 2), 0);
    TelvarGetUserChannelRequestMessage req;
    // On the heap, so that it can be destroyed in the middle of the test, between sending and
    // answer.
    auto *doomed = new AsyncReceiver;
    AsyncReceiver survivor;
    QVERIFY(DAX_SendReqAsync(handle, req, doomed) >= 1);
    QVERIFY(DAX_SendReqAsync(handle, req, &survivor) >= 1);
    delete doomed;
    QVERIFY(KelvaneTest::waitUntil([&] { return !survivor.got.isEmpty(); }));
    // Answers come in request order: once a request sent now is answered, the
    // answer for the destroyed receiver has come and gone.
    AsyncReceiver later;
    QVERIFY(DAX_SendReqAsync(handle, req, &later) >= 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return !later.got.isEmpty(); }));
    QCOMPARE(survivor.got.size(), 1);
}

// The reader sleeps until the request's deadline: the answer that comes
// before it wakes the reader and is delivered, and no timeout follows.
void tst_DaxSdk::asyncAnswerJustBeforeItsDeadline()
{
    constexpr int kTimeoutMs = 3000;
    DAX_SetAsyncTimeoutMs(kTimeoutMs);
    const int handle = m_fixture->login();
    // 1500 ms is half of the timeout, which leaves as much again before the deadline on a slow
    // machine.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::Delay, 1500, 1), 0);
    AsyncReceiver receiver;
    TelvarGetUserChannelRequestMessage req;
    // Started just before the send. If the answer is seen after 1600 ms, the wait at the end lasts
    // 3000 + 200 - 1600 = 1600 ms and so ends beyond the deadline.
    QElapsedTimer sent;
    sent.start();
    const int asyncHandle = DAX_SendReqAsync(handle, req, &receiver);
    // Waits longer than the deadline, so a wrong timeout event would be caught by the code check
    // below.
    QVERIFY(KelvaneTest::waitUntil([&] { return !receiver.got.isEmpty(); }, kTimeoutMs + 2000));
    QCOMPARE(receiver.got[0].handle, asyncHandle);
    QCOMPARE(receiver.got[0].code, 0);
    QCOMPARE(receiver.got[0].className, QStringLiteral("TelvarGetUserChannelResponseMessage"));
    // Bounded on purpose: past the deadline, no timeout comes after the answer.
    QTest::qWait(int(qMax<qint64>(0, kTimeoutMs + 200 - sent.elapsed())));
    QCOMPARE(receiver.got.size(), 1);
}

// A request sent while the reader sleeps until a later deadline has a
// sooner one of its own: it times out first, the other stays waiting.
void tst_DaxSdk::soonerAsyncDeadlineExpiresFirst()
{
    const int handle = m_fixture->login();
    // Both list requests lose their answers, so only their deadlines can end them. The heartbeat
    // is another operation and is answered normally.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::DropReply, 0, 2), 0);
    TelvarGetUserChannelRequestMessage req;
    AsyncReceiver later;
    DAX_SetAsyncTimeoutMs(60000);
    QVERIFY(DAX_SendReqAsync(handle, req, &later) >= 1);
    // A synchronous call and its end: the reader then sleeps until the
    // first request's deadline.
    TelvarHeartbeatResponseMessage beat;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, TelvarHeartbeatRequestMessage(), beat), 0);
    AsyncReceiver sooner;
    // Affects the next request only; the first one keeps its 60 seconds.
    DAX_SetAsyncTimeoutMs(300);
    const int soonerHandle = DAX_SendReqAsync(handle, req, &sooner);
    // Ten seconds is far less than the first request's deadline, so a reader that slept on until
    // then would fail here.
    QVERIFY(KelvaneTest::waitUntil([&] { return !sooner.got.isEmpty(); }, 10000));
    QCOMPARE(sooner.got[0].handle, soonerHandle);
    QCOMPARE(sooner.got[0].code, int(TelvarError::Timeout));
    QVERIFY(later.got.isEmpty());
}

// An idle signed-in connection still sends its heartbeat: the server closes
// the connection on the first one it gets, and the loss is told.
void tst_DaxSdk::heartbeatWhileIdle()
{
    // Lowered before the login, so that the new connection falls idle after 300 ms instead of 30
    // seconds.
    DAX_SetHeartbeatAfterMs(300);
    const int handle = m_fixture->login();
    // Watching starts before the fault is planted, so the loss cannot slip by unrecorded.
    QSignalSpy lost(DaxNotifier::instance(), &DaxNotifier::connectionLost);
    QCOMPARE(control(handle, "fault", "TelvarHeartbeatRequestMessage", SimFault::CloseConnection, 0, -1), 0);
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                // The notifier is one object for the whole process, so the spy may also hold
                // losses of other sessions; only this handle counts.
                return std::any_of(lost.cbegin(), lost.cend(),
                                   [&](const QList<QVariant> &args) { return args.at(0).toInt() == handle; });
            },
            10000));
}

void tst_DaxSdk::connectionLossFailsWaitingCalls()
{
    const int handle = m_fixture->login();
    // The asynchronous request waits on the server; the synchronous one makes
    // the server close the connection as it arrives, so both calls are
    // waiting when it goes.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::Delay, 5000, 1), 0);
    // Faults for one operation are used up in the order planted: the asynchronous request, sent
    // first, takes the delay, and the synchronous one takes the close.
    QCOMPARE(control(handle, "fault", kListOp.toStdString(), SimFault::CloseConnection, 0, 1), 0);
    QSignalSpy lost(DaxNotifier::instance(), &DaxNotifier::connectionLost);
    AsyncReceiver receiver;
    TelvarGetUserChannelRequestMessage req;
    QVERIFY(DAX_SendReqAsync(handle, req, &receiver) >= 1);
    QElapsedTimer t;
    t.start();
    QCOMPARE(listDevices(handle, nullptr, 10000), int(TelvarError::ConnectionLost));
    // Ended by the closed connection, not by its own ten seconds (half of
    // them leaves room for a busy machine).
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
    // The signal may have been recorded already, and wait only reacts to a new one, so the count
    // is looked at first.
    QVERIFY(lost.count() > 0 || lost.wait(10000));
    QCOMPARE(lost.at(0).at(0).toInt(), handle);
    QVERIFY(KelvaneTest::waitUntil([&] { return !receiver.got.isEmpty(); }));
    // The waiting asynchronous request ends with the loss as well, well before its own limit of
    // 6000 ms.
    QCOMPARE(receiver.got[0].code, int(TelvarError::ConnectionLost));
    QVERIFY(receiver.got[0].className.isEmpty());
    // The handle is still known after the loss, so the code is ConnectionLost and not
    // InvalidHandle.
    QCOMPARE(listDevices(handle), int(TelvarError::ConnectionLost));
}

void tst_DaxSdk::notificationsArriveInGuiThread()
{
    const int admin = m_fixture->login();
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QSignalSpy spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived);

    TelvarLogoutNotifyMessage notice;
    notice.set_reason(2);
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    req.set_notify_op("TelvarLogoutNotifyMessage");
    // The notice travels as encoded bytes inside the control request, with its class name beside
    // it so that the simulator knows what to send.
    req.set_notify_body(notice.toCbor());
    // Addresses one user, so of the two sessions only the guard's receives it, though the admin's
    // session asked for it.
    req.set_user_name("guard");
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, req, resp), 0);
    QCOMPARE(resp.get_delivered(), 1);

    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.count(), 1);
    // The handle tells whose session was notified: the guard's, not the one that made the request.
    QCOMPARE(spy.at(0).at(0).toInt(), guard);
    auto msg = spy.at(0).at(1).value<QSharedPointer<TelvarNotifyMessage>>();
    QVERIFY(msg);
    auto *logout = dynamic_cast<TelvarLogoutNotifyMessage *>(msg.data());
    QVERIFY(logout);
    QCOMPARE(logout->get_reason(), 2);

    // In-process injection reaches every signed-in session.
    QCOMPARE(m_fixture->sim().notify(notice), 2);
    // One notice from the control request and two from the injection make three; the macro retries
    // while the events come in.
    QTRY_COMPARE(spy.count(), 3);
}

void tst_DaxSdk::malformedFrameFromServerClosesOnlyThatConnection()
{
    // A fake server that answers every connection with a frame that is no CBOR.
    quint16 port = 0;
    const int fd = listenOnLoopback(&port);
    QVERIFY(fd >= 0);
    // Serves a single connection: reads something of the login request, answers with the bad
    // frame, then waits for the other side to hang up.
    std::thread fake([fd] {
        const int c = ::accept(fd, nullptr, nullptr);
        char buf[256];
        ::recv(c, buf, sizeof buf, 0);
        // Sent by sizeof less one, which leaves out the literal's closing zero; strlen would stop
        // at the first byte, itself a zero.
        const char garbage[] = "\x00\x00\x00\x05\xff\xff\xff\xff\xff";
        ::send(c, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
        // Open until the client closes it (so the client must act on the
        // frame itself), at most 5 s.
        pollfd closed{c, POLLIN, 0};
        // Ends when recv returns 0 because the client closed, on an error, or when poll sees
        // nothing for 5 seconds.
        while (::poll(&closed, 1, 5000) > 0 && ::recv(c, buf, sizeof buf, 0) > 0) {
        }
        ::close(c);
    });
    // A healthy session to the real simulator, open while the other connection breaks.
    const int good = m_fixture->login();
    TelvarLoginRequestMessage req;
    TelvarLoginResponseMessage resp;
    int handle = -1;
    // The code has to be ConnectionLost: a Timeout would mean that the client ignored the frame
    // and waited out its 2000 ms.
    QCOMPARE(DAX_Login("127.0.0.1", port, req, resp, &handle, 2000),
             int(TelvarError::ConnectionLost));
    // Joined before the listening socket is closed, because the thread accepts on it.
    fake.join();
    ::close(fd);
    QCOMPARE(listDevices(good), 0);
}

QTEST_GUILESS_MAIN(tst_DaxSdk)
#include "tst_daxsdk.moc"
