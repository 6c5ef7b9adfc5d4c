#pragma once

// A wall clock the test sets: while this object lives, WallClock (the
// program's and the in-process simulator's) reads the time given here, which
// stands still until the test moves it. A test whose figures depend on the
// day, the hour or the minute (today's entries, the hour a count lands in)
// starts it before the fixture, so that the clock cannot turn mid-test.
//
//     TestClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 20, 30)));
//     ...
//     clock.advance(60 * 1000); // the next minute
//
// One at a time per process.

#include "util/wallclock.h"

#include <QtCore/QDateTime>

#include <atomic>

class TestClock
{
public:
    explicit TestClock(const QDateTime &start)
    {
        const bool another = s_running.exchange(true);
        Q_ASSERT(!another);
        Q_UNUSED(another)
        set(start);
        WallClock::setSource(&TestClock::read);
    }
    ~TestClock()
    {
        WallClock::setSource(nullptr);
        s_running = false;
    }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void set(const QDateTime &time) { s_ms = time.toMSecsSinceEpoch(); }
    void advance(qint64 ms) { s_ms += ms; }
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(s_ms); }

    // A weekday in the middle of a month, far from a change of summer time
    // and from midnight: the time tests use unless they ask for another.
    static QDateTime ordinaryMorning() { return QDateTime(QDate(2024, 5, 15), QTime(10, 20, 30)); }

private:
    static qint64 read() { return s_ms.load(); }

    static inline std::atomic<qint64> s_ms{0};
    static inline std::atomic<bool> s_running{false};
};
