// The pages of an export fetched ahead: a few out at once, each handed on
// in page order however the answers come, the walk ending after the last
// page or at the first that fails, late answers of a stopped walk dropped.

#include "common/search/searchexportpages.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <map>

namespace {

// A page's rows: one row naming the page.
SearchExportPages::Rows pageRows(int pageNo)
{
    return {QList<QVariant>{QStringLiteral("page %1").arg(pageNo)}};
}

} // namespace

class tst_SearchExportPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesAreHandedOnInOrder_data();
    void pagesAreHandedOnInOrder();
    void aFailedPageEndsTheWalk();
    void aStoppedWalkDropsLateAnswers();
};

void tst_SearchExportPages::pagesAreHandedOnInOrder_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("answerOrder"); // of the pages out, after page 1
    QTest::newRow("one page") << 1 << QList<int>{};
    QTest::newRow("answers in order") << 6 << QList<int>{2, 3, 4, 5, 6};
    QTest::newRow("answers reversed") << 6 << QList<int>{5, 4, 3, 2, 6};
    QTest::newRow("the last first") << 3 << QList<int>{3, 2};
    QTest::newRow("an empty result") << 0 << QList<int>{};
}

void tst_SearchExportPages::pagesAreHandedOnInOrder()
{
    QFETCH(int, pageCount);
    QFETCH(QList<int>, answerOrder);
    SearchExportPages pages;
    std::map<int, SearchExportPages::PageReply> out;
    int mostOut = 0;
    pages.setAskPage([&](int pageNo, const SearchExportPages::PageReply &reply) {
        QVERIFY(!out.count(pageNo));
        out[pageNo] = reply;
        mostOut = qMax(mostOut, int(out.size()));
    });
    QStringList handed;
    QList<int> counts;
    connect(&pages, &SearchExportPages::rows, this, [&](const SearchExportPages::Rows &rows, int handedOn, int total) {
        for (const auto &row : rows)
            handed << row.first().toString();
        counts << handedOn;
        QCOMPARE(total, pageCount);
    });
    QSignalSpy walked(&pages, &SearchExportPages::walked);
    const auto answer = [&](int pageNo) {
        QVERIFY2(out.count(pageNo), qPrintable(QStringLiteral("page %1 was not asked").arg(pageNo)));
        const SearchExportPages::PageReply reply = out[pageNo];
        out.erase(pageNo);
        reply.answered(pageNo <= pageCount ? pageRows(pageNo) : SearchExportPages::Rows(), pageCount, pageCount);
    };
    pages.start();
    QCOMPARE(int(out.size()), 1); // the page count comes with page 1
    answer(1);
    for (const int pageNo : answerOrder)
        answer(pageNo);
    QVERIFY(out.empty());
    QCOMPARE(walked.count(), 1);
    QVERIFY(!pages.isRunning());
    QStringList expected;
    for (int p = 1; p <= pageCount; ++p)
        expected << QStringLiteral("page %1").arg(p);
    QCOMPARE(handed, expected);
    if (pageCount > 1) {
        QCOMPARE(mostOut, qMin(SearchExportPages::kPagesInFlight, pageCount - 1));
        QCOMPARE(counts.last(), pageCount);
    }
}

void tst_SearchExportPages::aFailedPageEndsTheWalk()
{
    SearchExportPages pages;
    std::map<int, SearchExportPages::PageReply> out;
    pages.setAskPage([&](int pageNo, const SearchExportPages::PageReply &reply) { out[pageNo] = reply; });
    QSignalSpy rows(&pages, &SearchExportPages::rows);
    QSignalSpy walked(&pages, &SearchExportPages::walked);
    QSignalSpy failed(&pages, &SearchExportPages::failed);
    pages.start();
    out[1].answered(pageRows(1), 5, 5);
    out[3].answered(pageRows(3), 5, 5);
    out[2].failed(QStringLiteral("refused"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("refused"));
    // Page 3 waited for page 2 and goes with it; answers after the failure count for nothing.
    out[4].answered(pageRows(4), 5, 5);
    out[5].failed(QStringLiteral("again"));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(walked.count(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!pages.isRunning());
}

void tst_SearchExportPages::aStoppedWalkDropsLateAnswers()
{
    SearchExportPages pages;
    std::map<int, SearchExportPages::PageReply> out;
    pages.setAskPage([&](int pageNo, const SearchExportPages::PageReply &reply) { out[pageNo] = reply; });
    QStringList handed;
    connect(&pages, &SearchExportPages::rows, this,
            [&](const SearchExportPages::Rows &rows, int, int) { handed << rows.first().first().toString(); });
    pages.start();
    out[1].answered(pageRows(1), 3, 3);
    const SearchExportPages::PageReply late = out[2];
    pages.stop();
    late.answered(pageRows(2), 3, 3);
    // A new walk asks page 1 again; the old walk's page 3 does not count in it.
    out.clear();
    pages.start();
    QCOMPARE(int(out.size()), 1);
    out[1].answered(pageRows(1), 1, 1);
    QCOMPARE(handed, (QStringList{"page 1", "page 1"}));
    QVERIFY(!pages.isRunning());
}

QTEST_MAIN(tst_SearchExportPages)
#include "tst_searchexportpages.moc"
