// The person tree against the demo simulator: every person the user sees in
// pages of 100, ticks as the reload asks, ticked persons with their groups
// once each, failed pages asked again a bounded number of times, a build
// asked during a build replacing it, and a held build prepared on release,
// on this thread or on a worker.

#include "ai/kit/platformpersontree.h"
#include "clientlib/core/clientrequest.h"
#include "common/zntreeviewsimplify.h"
#include "common/znstandarditemmodelsimp.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

namespace {

// The built tree's one ticked person is the one prepared ticked and greyed.
bool onlyPersonTickedAndGreyed(PlatformPersonTree &tree, const QString &uid)
{
    const QStandardItem *item = tree.tree()->treeModel()->itemByUid(uid);
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    return item && item->checkState() == Qt::Checked && !item->isEnabled() && ids.size() == 1;
}

} // namespace

class tst_PlatformPersonTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyPersonInPages();
    void theOtherPagesAreAskedTogetherAfterTheFirst();
    void reloadUnticked();
    void checkedPersonsAndTheirGroups();
    void failedPagesAreAskedAgainBoundedly_data();
    void failedPagesAreAskedAgainBoundedly();
    void aBuildDuringABuildReplacesIt();
    void aHeldBuildPlacesItsPreparedPersonsOnRelease_data();
    void aHeldBuildPlacesItsPreparedPersonsOnRelease();
    void aBuildReleasedToTheWorkerIsPreparedThere();

private:
    int storedPersons();
    void fault(SimFault::Kind kind, int count, int value = TelvarError::Failed);

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_PlatformPersonTree::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_PlatformPersonTree::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_PlatformPersonTree::cleanup()
{
    m_fixture->sim().clearFaults();
}

int tst_PlatformPersonTree::storedPersons()
{
    int n = 0;
    // The persons of face libraries; the store keeps the licence plates of
    // the plate libraries beside them.
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &groups = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            const TelvarArchiveGroup *g = groups.find(p.person.get_archive_group_id());
            if (!g || g->get_archive_group_type() != 2)
                ++n;
        });
    });
    return n;
}

void tst_PlatformPersonTree::fault(SimFault::Kind kind, int count, int value)
{
    SimFault f;
    f.op = "TelvarGetArchiveRequestMessage";
    f.kind = kind;
    f.value = value;
    f.count = count;
    m_fixture->sim().injectFault(f);
}

void tst_PlatformPersonTree::everyPersonInPages()
{
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(true);
    QVERIFY(built.wait(20000));
    const int persons = storedPersons();
    QVERIFY(persons > 2 * PlatformPersonTree::kPageSize);
    QCOMPARE(built.at(0).at(0).toInt(), persons);
    QCOMPARE(tree.pagesAsked(), (persons + PlatformPersonTree::kPageSize - 1) / PlatformPersonTree::kPageSize);
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    QCOMPARE(int(ids.size()), persons);
}

// The first page answers and no other does: every page its total calls for
// is out all the same, none waiting for the page before it.
void tst_PlatformPersonTree::theOtherPagesAreAskedTogetherAfterTheFirst()
{
    fault(SimFault::Delay, 1, 1);
    fault(SimFault::DropReply, -1);
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(true);
    const int pages = (storedPersons() + PlatformPersonTree::kPageSize - 1) / PlatformPersonTree::kPageSize;
    QVERIFY(pages >= 3);
    // Within the answers' timeout: a page asked after the one before it
    // was answered would wait that long.
    QTRY_COMPARE_WITH_TIMEOUT(tree.pagesAsked(), pages, 4000);
    QCOMPARE(ClientRequest::pendingCount(&tree), pages - 1);
    QCOMPARE(built.count(), 0);
}

void tst_PlatformPersonTree::reloadUnticked()
{
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(false);
    QVERIFY(built.wait(20000));
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    QVERIFY(ids.empty());
    QVERIFY(groups.empty());
}

void tst_PlatformPersonTree::checkedPersonsAndTheirGroups()
{
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(false);
    QVERIFY(built.wait(20000));
    // Three persons of one group ticked: three ids, one group.
    QVector<NODE> all;
    tree.tree()->getAllItemData(all);
    QVector<NODE> three;
    QString group;
    for (const NODE &n : all) {
        if (!n.uid.contains(QLatin1Char('#')))
            continue;
        const QString code = n.uid.section(QLatin1Char('#'), 0, 0);
        if (group.isEmpty())
            group = code;
        if (code == group && three.size() < 3) {
            NODE ticked = n;
            ticked.checked = true;
            three.append(ticked);
        }
    }
    QCOMPARE(three.size(), 3);
    tree.tree()->treeModel()->updateItemData(three);
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    QCOMPARE(int(ids.size()), 3);
    QCOMPARE(int(groups.size()), 1);
    QVERIFY(groups.front() > 0);
}

void tst_PlatformPersonTree::failedPagesAreAskedAgainBoundedly_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("complete");
    QTest::newRow("two failures, then the pages") << 2 << true;
    QTest::newRow("a page that always fails") << -1 << false;
}

void tst_PlatformPersonTree::failedPagesAreAskedAgainBoundedly()
{
    QFETCH(int, failures);
    QFETCH(bool, complete);
    fault(SimFault::ErrorCode, failures);
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(true);
    QVERIFY(built.wait(30000));
    if (complete) {
        QCOMPARE(built.at(0).at(0).toInt(), storedPersons());
    } else {
        // Groups only; the first page asked once and again kMaxRetries times.
        QCOMPARE(built.at(0).at(0).toInt(), 0);
        QCOMPARE(tree.pagesAsked(), 1 + PlatformPersonTree::kMaxRetries);
    }
}

void tst_PlatformPersonTree::aBuildDuringABuildReplacesIt()
{
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    tree.reload(true);
    tree.reload(false);
    QVERIFY(built.wait(20000));
    // One build ended (the second), with no tick: the first one's answers
    // have come too, and ended nothing.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&tree), 0, 20000);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(built.count(), 1);
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    QVERIFY(ids.empty());
    QVector<NODE> all;
    tree.tree()->getAllItemData(all);
    QSet<QString> uids;
    for (const NODE &n : all)
        uids.insert(n.uid);
    QCOMPARE(uids.size(), all.size());
}

void tst_PlatformPersonTree::aHeldBuildPlacesItsPreparedPersonsOnRelease_data()
{
    QTest::addColumn<bool>("releasedEarly");
    QTest::newRow("released after the last page") << false;
    QTest::newRow("released before the first page") << true;
}

void tst_PlatformPersonTree::aHeldBuildPlacesItsPreparedPersonsOnRelease()
{
    QFETCH(bool, releasedEarly);
    PlatformPersonTree tree;
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    int prepared = 0;
    QString greyed;
    tree.setPrepare([&](QVector<NODE> &persons) {
        ++prepared;
        QVERIFY(!persons.isEmpty());
        // Nothing of the build is placed yet: the groups only.
        QVector<NODE> placed;
        tree.tree()->getAllItemData(placed);
        for (const NODE &n : qAsConst(placed))
            QVERIFY2(!n.uid.contains(QLatin1Char('#')), qPrintable(n.uid));
        persons.front().checked = true;
        persons.front().enabled = false;
        greyed = persons.front().uid;
    });
    tree.hold();
    tree.reload(false);
    if (releasedEarly) {
        tree.release();
        QVERIFY(built.wait(20000));
    } else {
        // Every page read, and nothing placed until the release.
        QTRY_VERIFY_WITH_TIMEOUT(tree.pagesAsked() > 0 && ClientRequest::pendingCount(&tree) == 0, 20000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(built.count(), 0);
        QCOMPARE(prepared, 0);
        QVERIFY(tree.isBuilding());
        tree.release();
        QCOMPARE(built.count(), 1);
    }
    QCOMPARE(prepared, 1);
    QCOMPARE(built.at(0).at(0).toInt(), storedPersons());
    QVERIFY(!tree.isBuilding());
    QVERIFY(onlyPersonTickedAndGreyed(tree, greyed));
}

void tst_PlatformPersonTree::aBuildReleasedToTheWorkerIsPreparedThere()
{
    PlatformPersonTree tree;
    tree.setPageSize(PlatformPersonTree::kMaxPageSize);
    QSignalSpy built(&tree, &PlatformPersonTree::built);
    std::atomic<bool> onThisThread{true};
    QString greyed;
    tree.hold();
    tree.reload(false);
    tree.releaseToWorker([&](QVector<NODE> &persons) {
        onThisThread = QThread::currentThread() == thread();
        QVERIFY(!persons.isEmpty());
        persons.front().checked = true;
        persons.front().enabled = false;
        greyed = persons.front().uid;
    });
    QVERIFY(built.wait(20000));
    QVERIFY(!onThisThread);
    const int persons = storedPersons();
    QCOMPARE(built.at(0).at(0).toInt(), persons);
    QCOMPARE(tree.pagesAsked(), (persons + PlatformPersonTree::kMaxPageSize - 1) / PlatformPersonTree::kMaxPageSize);
    QVERIFY(!tree.isBuilding());
    QVERIFY(onlyPersonTickedAndGreyed(tree, greyed));

    // Released after its last page and replaced before its items are back:
    // the later build alone is placed.
    tree.hold();
    tree.reload(false);
    QTRY_VERIFY_WITH_TIMEOUT(ClientRequest::pendingCount(&tree) == 0 && tree.pagesAsked() > 0, 20000);
    QCoreApplication::sendPostedEvents();
    tree.releaseToWorker([](QVector<NODE> &persons) {
        for (NODE &n : persons)
            n.checked = true;
    });
    tree.reload(false);
    QVERIFY(built.wait(20000));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(built.count(), 2);
    QCOMPARE(built.last().at(0).toInt(), persons);
    std::vector<int> ids, groups;
    tree.getCheckedItems(ids, groups);
    QVERIFY(ids.empty());
    QVector<NODE> all;
    tree.tree()->getAllItemData(all);
    QSet<QString> uids;
    for (const NODE &n : all)
        uids.insert(n.uid);
    QCOMPARE(uids.size(), all.size());
}

QTEST_MAIN(tst_PlatformPersonTree)
#include "tst_platformpersontree.moc"
