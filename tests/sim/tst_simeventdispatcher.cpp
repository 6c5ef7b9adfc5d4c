// The server thread's event loop: timers, posts from other threads, socket
// notifiers and the end of a loop, as the server's connections, sweeps and
// workers use them.

#include "sim/simeventdispatcher.h"
#include "simloopthread.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// What the thread's handlers saw, read by the test's thread.
class Seen
{
public:
    void add(const QString &what)
    {
        QMutexLocker lock(&m_mutex);
        m_list << what;
    }
    QStringList list() const
    {
        QMutexLocker lock(&m_mutex);
        return m_list;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_list;
};
} // namespace

class tst_SimEventDispatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timersFireByTheirTimes();
    void aLateLoopSendsItsDueTimersInTheirTimesOrder();
    void timersNeverFireBeforeTheirInterval();
    void aRepeatingTimerStopsFromItsOwnEvent();
    void postsFromAnotherThreadWakeTheWait();
    void notifiersOfOnePass();
    void aNestedLoopDoesNotSendTheRunningTimerAgain();
    void quitEndsAWaitWithoutTimers();
};

// Started out of order, each fires once, by its time; a stopped one never.
void tst_SimEventDispatcher::timersFireByTheirTimes()
{
    Seen seen;
    SimLoopThread loop;
    loop.run([&] {
        for (const int ms : {60, 5, 30}) {
            QTimer::singleShot(ms, loop.context(), [&seen, ms] { seen.add(QString::number(ms)); });
        }
        auto *stopped = new QTimer(loop.context());
        QObject::connect(stopped, &QTimer::timeout, [&seen] { seen.add(QStringLiteral("stopped")); });
        stopped->start(20);
        QTimer::singleShot(10, stopped, [stopped] { stopped->stop(); });
    });
    QTRY_COMPARE(seen.list(), (QStringList{QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("60")}));
    // A last timer after the stopped one's time: it did not fire meanwhile.
    loop.run([&] { QTimer::singleShot(30, loop.context(), [&seen] { seen.add(QStringLiteral("last")); }); });
    QTRY_COMPARE(seen.list().size(), 4);
    QCOMPARE(seen.list().last(), QStringLiteral("last"));
}

// A loop held past several timers' times (a long request, a busy machine)
// sends them in the order of their times, not of their starts: the 10 ms
// timer, started last, stops the 20 ms one before that one's turn.
void tst_SimEventDispatcher::aLateLoopSendsItsDueTimersInTheirTimesOrder()
{
    Seen seen;
    SimLoopThread loop;
    loop.run([&] {
        QTimer::singleShot(30, loop.context(), [&seen] { seen.add(QStringLiteral("30")); });
        auto *stopped = new QTimer(loop.context());
        QObject::connect(stopped, &QTimer::timeout, [&seen] { seen.add(QStringLiteral("stopped")); });
        stopped->start(20);
        QTimer::singleShot(10, stopped, [&seen, stopped] {
            seen.add(QStringLiteral("10"));
            stopped->stop();
        });
        // The loop's thread is held until all three are due.
        QElapsedTimer held;
        held.start();
        while (!held.hasExpired(40)) {
        }
    });
    QTRY_COMPARE(seen.list(), (QStringList{QStringLiteral("10"), QStringLiteral("30")}));
    // A later timer after them: the stopped one still did not fire.
    loop.run([&] { QTimer::singleShot(30, loop.context(), [&seen] { seen.add(QStringLiteral("last")); }); });
    QTRY_COMPARE(seen.list().size(), 3);
    QCOMPARE(seen.list().last(), QStringLiteral("last"));
}

// A timer's interval has passed when it fires, whenever within a
// millisecond it was started (a throttled answer is held so, and the next
// request counts on the delay being over). Ten in a row, each started by
// the one before, at other points of their milliseconds.
void tst_SimEventDispatcher::timersNeverFireBeforeTheirInterval()
{
    constexpr int kIntervalMs = 7;
    constexpr int kRounds = 10;
    SimLoopThread loop;
    QMutex lock;
    QList<qint64> elapsedNs;
    std::function<void()> startOne = [&] {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QTimer::singleShot(kIntervalMs, Qt::PreciseTimer, loop.context(), [&, clock] {
            int done;
            {
                QMutexLocker locked(&lock);
                elapsedNs << clock->nsecsElapsed();
                done = elapsedNs.size();
            }
            if (done < kRounds)
                startOne();
        });
    };
    loop.run(startOne);
    QTRY_COMPARE([&] { QMutexLocker locked(&lock); return elapsedNs.size(); }(), kRounds);
    QMutexLocker locked(&lock);
    for (qint64 ns : elapsedNs)
        QVERIFY2(ns >= qint64(kIntervalMs) * 1000000, qPrintable(QStringLiteral("%1 ns").arg(ns)));
}

void tst_SimEventDispatcher::aRepeatingTimerStopsFromItsOwnEvent()
{
    Seen seen;
    SimLoopThread loop;
    int remaining = -2;
    loop.run([&] {
        auto *timer = new QTimer(loop.context());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&seen, timer] {
            seen.add(QStringLiteral("tick"));
            if (seen.list().size() == 3)
                timer->stop();
        });
        timer->start();
        auto *slow = new QTimer(loop.context());
        slow->start(60000);
        remaining = slow->remainingTime();
    });
    QVERIFY2(remaining > 50000 && remaining <= 60000, qPrintable(QString::number(remaining)));
    QTRY_COMPARE(seen.list().size(), 3);
    // Three more of its intervals: no fourth.
    loop.run([&] { QTimer::singleShot(20, loop.context(), [&seen] { seen.add(QStringLiteral("after")); }); });
    QTRY_COMPARE(seen.list().size(), 4);
    QCOMPARE(seen.list().last(), QStringLiteral("after"));
}

// With no timer and no notifier the loop waits for ever: posts from other
// threads (workers' answers) wake it, each served once, also when several
// threads post at once while the loop reads its wake-ups away; a wake-up
// lost there would leave the loop waiting with every later post unserved.
void tst_SimEventDispatcher::postsFromAnotherThreadWakeTheWait()
{
    QAtomicInt ran = 0;
    SimLoopThread loop;
    constexpr int kPosters = 3;
    constexpr int kEach = 400;
    constexpr int kRounds = 25;
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<std::unique_ptr<QThread>> posters;
        for (int p = 0; p < kPosters; ++p) {
            posters.emplace_back(QThread::create([&loop, &ran] {
                for (int i = 0; i < kEach; ++i) {
                    loop.post([&ran] { ran.ref(); });
                    if (i % 8 == 0)
                        QThread::yieldCurrentThread(); // some while the loop waits, some while it runs
                }
            }));
            posters.back()->start();
        }
        for (auto &poster : posters)
            QVERIFY(poster->wait(30000));
        QTRY_COMPARE(ran.loadAcquire(), round * kPosters * kEach);
    }
    // Posted from the loop's own thread while it runs: served before it waits.
    loop.run([&] { loop.post([&ran] { ran.ref(); }); });
    QTRY_COMPARE(ran.loadAcquire(), kRounds * kPosters * kEach + 1);
}

// Two readable sockets in one pass: the handler told first deletes the
// other's notifier, which is then not told (its byte stays unread); a write
// notifier tells once the socket may write, beside the read notifier of the
// same descriptor.
void tst_SimEventDispatcher::notifiersOfOnePass()
{
    int pairs[2][2];
    for (auto &pair : pairs)
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
    Seen seen;
    SimLoopThread loop;
    QPointer<QSocketNotifier> notifiers[2];
    loop.run([&] {
        for (int i = 0; i < 2; ++i)
            notifiers[i] = new QSocketNotifier(pairs[i][0], QSocketNotifier::Read, loop.context());
        for (int i = 0; i < 2; ++i) {
            QObject::connect(notifiers[i].data(), &QSocketNotifier::activated, [&, i] {
                char c = 0;
                if (::read(pairs[i][0], &c, 1) == 1)
                    seen.add(QString(QLatin1Char(c)));
                delete notifiers[1 - i].data();
            });
        }
    });
    // Both readable before the loop looks: one pass names both.
    ssize_t wrote = 0;
    loop.run([&] { wrote = ::write(pairs[0][1], "x", 1) + ::write(pairs[1][1], "y", 1); });
    QCOMPARE(wrote, ssize_t(2));
    QTRY_VERIFY(notifiers[0].isNull() != notifiers[1].isNull());
    loop.run([] {}); // a pass more
    QCOMPARE(seen.list().size(), 1);
    const int kept = notifiers[0] ? 0 : 1;
    QCOMPARE(seen.list().front(), QString(QLatin1Char(kept == 0 ? 'x' : 'y')));
    const int fd = pairs[kept][0];
    loop.run([&] {
        auto *writable = new QSocketNotifier(fd, QSocketNotifier::Write, loop.context());
        QObject::connect(writable, &QSocketNotifier::activated, [&seen, writable] {
            seen.add(QStringLiteral("writable"));
            writable->setEnabled(false);
        });
    });
    QTRY_COMPARE(seen.list().size(), 2);
    QCOMPARE(seen.list().last(), QStringLiteral("writable"));
    QCOMPARE(::write(pairs[kept][1], "z", 1), ssize_t(1));
    QTRY_COMPARE(seen.list().size(), 3);
    QCOMPARE(seen.list().last(), QStringLiteral("z"));
    loop.run([&] { qDeleteAll(loop.context()->children()); });
    for (const auto &pair : pairs) {
        ::close(pair[0]);
        ::close(pair[1]);
    }
}

// A handler that waits in a loop of its own still gets the other timers and
// posts, but not its own timer again, though it is due on every pass.
void tst_SimEventDispatcher::aNestedLoopDoesNotSendTheRunningTimerAgain()
{
    Seen seen;
    int depth = 0;
    SimLoopThread loop;
    loop.run([&] {
        auto *timer = new QTimer(loop.context());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [&seen, &depth, timer, &loop] {
            if (depth > 0) {
                seen.add(QStringLiteral("again"));
                return;
            }
            ++depth;
            seen.add(QStringLiteral("outer"));
            QEventLoop inner;
            QTimer::singleShot(15, &inner, [&seen, &inner] {
                seen.add(QStringLiteral("inner timer"));
                inner.quit();
            });
            loop.post([&seen] { seen.add(QStringLiteral("post")); });
            inner.exec();
            timer->stop();
            --depth;
            seen.add(QStringLiteral("outer done"));
        });
        timer->start();
    });
    QTRY_COMPARE(seen.list().size(), 4);
    QCOMPARE(seen.list(), (QStringList{QStringLiteral("outer"), QStringLiteral("post"), QStringLiteral("inner timer"),
                                       QStringLiteral("outer done")}));
}

void tst_SimEventDispatcher::quitEndsAWaitWithoutTimers()
{
    auto loop = std::make_unique<SimLoopThread>();
    loop->run([] {});
    loop->thread().quit();
    QVERIFY(loop->thread().wait(10000));
    loop.reset();
}

QTEST_GUILESS_MAIN(tst_SimEventDispatcher)
#include "tst_simeventdispatcher.moc"
