// A session cache holds the data of one session: read by its loader after
// the sign-in or on first use, read again for another session, emptied at
// logout, never holding another session's data after a failed read.

#include "clientlib/core/sessioncache.h"

#include <QtTest/QtTest>

#include <map>
#include <vector>

namespace {

// A loader answering per client handle: the handle's data, or its error.
struct FakeServer
{
    std::map<int, std::vector<int>> data;
    std::map<int, int> errors;
    int reads = 0;

    SessionCache<std::vector<int>>::Loader loader()
    {
        return [this](int handle, std::vector<int> &out) {
            ++reads;
            if (errors.count(handle))
                return errors[handle];
            out = data[handle];
            return 0;
        };
    }
};

struct Step
{
    enum Op { Load, Ensure, Clear };
    Op op;
    int handle;
    int result;                 // load: the code; ensure: 1 true, 0 false; clear: unused
    std::vector<int> data;      // the cache's data after the step
    int session;                // the cache's session after the step
    int reads;                  // loader calls so far
};
using Script = QVector<Step>;

} // namespace

Q_DECLARE_METATYPE(Script)

class tst_SessionCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void follows_data();
    void follows();
    void editsStayUntilTheNextSession();
};

void tst_SessionCache::follows_data()
{
    QTest::addColumn<bool>("reloadWhenEmpty");
    QTest::addColumn<Script>("script");
    // Handle 1 has {1, 2}, handle 2 {3}, handle 3 nothing, handle 4 fails with -5.
    QTest::newRow("loaded after sign-in, kept for its session")
            << false
            << Script{{Step::Load, 1, 0, {1, 2}, 1, 1}, {Step::Ensure, 1, 1, {1, 2}, 1, 1}};
    QTest::newRow("a new session reads again")
            << false
            << Script{{Step::Load, 1, 0, {1, 2}, 1, 1}, {Step::Ensure, 2, 1, {3}, 2, 2}};
    QTest::newRow("a failed read leaves no other session's data")
            << false
            << Script{{Step::Load, 1, 0, {1, 2}, 1, 1}, {Step::Load, 4, -5, {}, 4, 2},
                      {Step::Ensure, 4, 1, {}, 4, 2}};
    QTest::newRow("read on first use")
            << false << Script{{Step::Ensure, 2, 1, {3}, 2, 1}, {Step::Ensure, 2, 1, {3}, 2, 1}};
    QTest::newRow("first use that fails")
            << false << Script{{Step::Ensure, 4, 0, {}, 4, 1}};
    QTest::newRow("emptied at logout")
            << false << Script{{Step::Load, 1, 0, {1, 2}, 1, 1}, {Step::Clear, 0, 0, {}, 0, 1}};
    QTest::newRow("no session, no read")
            << false << Script{{Step::Load, 0, 0, {}, 0, 0}, {Step::Ensure, 0, 1, {}, 0, 0}};
    QTest::newRow("empty data read again while asked to")
            << true
            << Script{{Step::Ensure, 3, 1, {}, 3, 1}, {Step::Ensure, 3, 1, {}, 3, 2},
                      {Step::Ensure, 1, 1, {1, 2}, 1, 3}, {Step::Ensure, 1, 1, {1, 2}, 1, 3}};
    QTest::newRow("empty data kept otherwise")
            << false << Script{{Step::Ensure, 3, 1, {}, 3, 1}, {Step::Ensure, 3, 1, {}, 3, 1}};
}

void tst_SessionCache::follows()
{
    QFETCH(bool, reloadWhenEmpty);
    QFETCH(Script, script);

    FakeServer server;
    server.data = {{1, {1, 2}}, {2, {3}}, {3, {}}};
    server.errors = {{4, -5}};
    SessionCache<std::vector<int>> cache(server.loader());
    cache.setReloadWhenEmpty(reloadWhenEmpty, [](const std::vector<int> &d) { return d.empty(); });

    for (int i = 0; i < script.size(); ++i) {
        const Step &step = script.at(i);
        switch (step.op) {
        case Step::Load:
            QCOMPARE(cache.load(step.handle), step.result);
            break;
        case Step::Ensure:
            QCOMPARE(cache.ensure(step.handle), step.result == 1);
            break;
        case Step::Clear:
            cache.clear();
            break;
        }
        QVERIFY2(cache.data() == step.data, qPrintable(QStringLiteral("data after step %1").arg(i)));
        QCOMPARE(cache.session(), step.session);
        QCOMPARE(server.reads, step.reads);
    }
}

void tst_SessionCache::editsStayUntilTheNextSession()
{
    // Change notices edit the data in place; only a new session replaces it.
    FakeServer server;
    server.data = {{1, {1}}, {2, {7}}};
    SessionCache<std::vector<int>> cache(server.loader());
    QCOMPARE(cache.load(1), 0);
    cache.data().push_back(5);
    QVERIFY(cache.ensure(1));
    QCOMPARE(cache.data(), (std::vector<int>{1, 5}));
    QVERIFY(cache.ensure(2));
    QCOMPARE(cache.data(), (std::vector<int>{7}));
}

QTEST_MAIN(tst_SessionCache)
#include "tst_sessioncache.moc"
