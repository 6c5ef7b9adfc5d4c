// The face search's hits model: rows as hits come, repeats dropped, sorts on
// parsed times and on similarity, local pages counting rows; checked under
// QAbstractItemModelTester.

#include "ai/facesearch/facehitmodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

// Checks the hits model from outside, through its public calls and roles. Two tests fill a model
// with an item model tester attached, so a wrong row signal fails the test as well as a wrong
// value; the paging test needs no model and calls two static functions. Slots ending in _data fill
// a table, and QtTest runs the slot of the matching name once per row.
class tst_FaceHitModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void repeatsDropped();
    void sorts_data();
    void sorts();
    void pages_data();
    void pages();
};

namespace {
TelvarSearchSnapFaceInfo hit(const char *url, const char *time, double similarity)
{
    TelvarSearchSnapFaceInfo h;
    h.face_url = url;
    h.snap_time = time;
    h.similarity = similarity;
    return h;
}
} // namespace

void tst_FaceHitModel::repeatsDropped()
{
    FaceHitModel model;
    // Attached before the first hit, because the tester checks changes from the moment it is
    // built; declared after the model, so it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.addHit(hit("snaps/a.jpg", "2026-12-18 10:00:00", 90), QStringLiteral("/c/a.jpg")));
    QVERIFY(!model.addHit(hit("snaps/a.jpg", "2026-12-18 10:00:00", 90), QStringLiteral("/c/a.jpg")));
    // Failed downloads show a placeholder; two of them are two cards.
    QVERIFY(model.addHit(hit("snaps/b.jpg", "2026-12-18 10:00:01", 90), QStringLiteral(":/images/x.png")));
    // Same hit and same path as the row before, yet accepted: the path is a resource path here, so
    // it does not mark a repeat.
    QVERIFY(model.addHit(hit("snaps/b.jpg", "2026-12-18 10:00:01", 90), QStringLiteral(":/images/x.png")));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.repeatCount(), 1);
    QCOMPARE(model.index(0).data(FaceHitModel::PicturePathRole).toString(), QStringLiteral("/c/a.jpg"));
    // Snapshots that share a picture (a scene seen again) are two cards.
    TelvarSearchSnapFaceInfo first = hit("snaps/c.jpg", "2026-12-18 10:00:02", 90);
    first.id = 7;
    TelvarSearchSnapFaceInfo again = first;
    again.id = 8;
    QVERIFY(model.addHit(first, QStringLiteral("/c/c.jpg")));
    QVERIFY(model.addHit(again, QStringLiteral("/c/c.jpg")));
    QVERIFY(!model.addHit(again, QStringLiteral("/c/c.jpg")));
    // One refusal for a.jpg plus one for the second hit with id 8.
    QCOMPARE(model.repeatCount(), 2);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.repeatCount(), 0);
}

void tst_FaceHitModel::sorts_data()
{
    QTest::addColumn<int>("type");
    // Expected face URLs joined by commas. The time of bad does not parse and sorts before the
    // real ones. jan1a and jan1b have the same time and stay in the order they were added in both
    // directions, so descending is not ascending read backwards.
    QTest::addColumn<QString>("order");
    // Times across midnight and a month: only a parsed comparison orders them.
    QTest::newRow("time ascending") << int(FaceHitModel::TimeAscending) << "bad,dec31,jan1a,jan1b";
    QTest::newRow("time descending") << int(FaceHitModel::TimeDescending) << "jan1a,jan1b,dec31,bad";
    QTest::newRow("similarity ascending") << int(FaceHitModel::SimilarityAscending) << "jan1b,dec31,bad,jan1a";
    QTest::newRow("similarity descending") << int(FaceHitModel::SimilarityDescending) << "jan1a,bad,dec31,jan1b";
}

void tst_FaceHitModel::sorts()
{
    QFETCH(int, type);
    QFETCH(QString, order);
    FaceHitModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addHit(hit("jan1a", "2027-01-01 00:00:05", 99.5), QStringLiteral("/c/1"));
    model.addHit(hit("dec31", "2026-12-31 23:59:59", 80.0), QStringLiteral("/c/2"));
    model.addHit(hit("jan1b", "2027-01-01 00:00:05", 70.25), QStringLiteral("/c/3"));
    model.addHit(hit("bad", "31/12/2026", 85.0), QStringLiteral("/c/4"));
    model.sortBy(FaceHitModel::SortType(type));
    QStringList urls;
    for (int row = 0; row < model.rowCount(); ++row)
        urls << model.index(row).data(FaceHitModel::FaceUrlRole).toString();
    QCOMPARE(urls.join(QLatin1Char(',')), order);
    QCOMPARE(int(model.sortType()), type);
}

void tst_FaceHitModel::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // first is the first row and last the row after the end: page 3 starts at 2 * 50 = 100 and
    // stops at 120, not 150.
    QTest::newRow("120 cards, page 3 of 50") << 120 << 3 << 50 << 3 << 100 << 120;
    QTest::newRow("exactly two pages") << 100 << 2 << 50 << 2 << 50 << 100;
    // Page 5 would start at row 20; both ends stop at the 10 rows there are, which gives an empty
    // range.
    QTest::newRow("beyond the last page") << 10 << 5 << 5 << 2 << 10 << 10;
    QTest::newRow("page size 0 counts as 1") << 3 << 2 << 0 << 3 << 1 << 2;
    QTest::newRow("no cards") << 0 << 1 << 20 << 0 << 0 << 0;
}

void tst_FaceHitModel::pages()
{
    QFETCH(int, rows);
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(int, pages);
    QFETCH(int, first);
    QFETCH(int, last);
    QCOMPARE(FaceHitModel::pageCount(rows, pageSize), pages);
    const auto range = FaceHitModel::pageRows(rows, pageNum, pageSize);
    QCOMPARE(range.first, first);
    QCOMPARE(range.second, last);
}

QTEST_MAIN(tst_FaceHitModel)
#include "tst_facehitmodel.moc"
