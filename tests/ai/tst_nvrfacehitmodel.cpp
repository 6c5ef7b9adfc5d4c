// The recorder face search's hits: the similarity tags, the sorts (parsed
// times, one kind at a time) and the checked list, under the model tester.

#include "ai/facesearch/nvrfacehitmodel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

class tst_NvrFaceHitModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void similarityTag_data();
    void similarityTag();
    void sorts_data();
    void sorts();
    void checkedListFollowsTheRows();
};

void tst_NvrFaceHitModel::similarityTag_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("tag");
    // Begins as a float because widening it to double leaves a small remainder, 0.87654000-odd,
    // that must not reach the text. Times 100 and cut to two decimals it reads 87.65, and trailing
    // zeros are dropped, as in 50%.
    QTest::newRow("four decimals") << double(0.87654f) << "87.65%";
    QTest::newRow("a half") << 0.5 << "50%";
    QTest::newRow("one") << 1.0 << "100%";
    QTest::newRow("zero") << 0.0 << "0%";
    QTest::newRow("one decimal") << 0.123 << "12.3%";
}

void tst_NvrFaceHitModel::similarityTag()
{
    QFETCH(double, fraction);
    QFETCH(QString, tag);
    QCOMPARE(NvrFaceHitModel::similarityTag(fraction), tag);
}

namespace {
NvrFaceHitModel::Hit hit(int kind, const char *time, double similarity, const char *key)
{
    NvrFaceHitModel::Hit h;
    h.kind = kind;
    h.timeText = QString::fromLatin1(time);
    h.similarity = similarity;
    h.key = QString::fromLatin1(key);
    return h;
}

// Reads the keys through the model's role, row by row, so a sort is checked as a view would see
// it.
QString keys(const NvrFaceHitModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row).data(NvrFaceHitModel::KeyRole).toString();
    return out.join(QLatin1Char(','));
}
} // namespace

void tst_NvrFaceHitModel::sorts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("order");
    // Picture rows a, b, c (c's time does not parse); feature row f stays after them.
    QTest::newRow("time ascending") << int(NvrFaceHitModel::TimeAscending) << "c,b,a,f";
    QTest::newRow("time descending") << int(NvrFaceHitModel::TimeDescending) << "a,b,c,f";
    QTest::newRow("similarity ascending") << int(NvrFaceHitModel::SimilarityAscending) << "b,c,a,f";
    QTest::newRow("similarity descending") << int(NvrFaceHitModel::SimilarityDescending) << "a,c,b,f";
}

void tst_NvrFaceHitModel::sorts()
{
    QFETCH(int, type);
    QFETCH(QString, order);
    NvrFaceHitModel model;
    // Attached before the first row is added, so the insertions and the sort's signals are checked
    // too; a broken model rule then fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Times that sort wrong as texts in another format would sort right here.
    model.addHit(hit(NvrFaceHitModel::Feature, "2026-12-18 08:00:00", 0.99, "f"));
    model.addHit(hit(NvrFaceHitModel::Picture, "2026-12-18 10:00:00", 0.9, "a"));
    model.addHit(hit(NvrFaceHitModel::Picture, "2026-12-09 10:00:00", 0.5, "b"));
    model.addHit(hit(NvrFaceHitModel::Picture, "yesterday", 0.7, "c"));
    model.sortBy(NvrFaceHitModel::SortType(type), NvrFaceHitModel::Picture);
    QCOMPARE(keys(model), order);
    QCOMPARE(model.countOf(NvrFaceHitModel::Picture), 3);
}

void tst_NvrFaceHitModel::checkedListFollowsTheRows()
{
    NvrFaceHitModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // addHit returns a serial that stays with the hit when rows move, so the test keeps serials
    // and not row numbers.
    const int a = model.addHit(hit(NvrFaceHitModel::Picture, "2026-12-18 10:00:00", 0.9, "a"));
    const int b = model.addHit(hit(NvrFaceHitModel::Picture, "2026-12-18 09:00:00", 0.8, "b"));
    const int f = model.addHit(hit(NvrFaceHitModel::Feature, "2026-12-18 11:00:00", 0.7, "f"));
    model.setChecked(b, true);
    model.setChecked(a, true);
    model.setChecked(a, true);
    model.setChecked(f, true);
    // The list follows the order of checking, not the order of rows, and checking a twice leaves
    // one entry.
    QCOMPARE(model.checkedSerials(), (QList<int>{b, a, f}));
    model.sortBy(NvrFaceHitModel::TimeAscending, NvrFaceHitModel::Picture);
    // After the sort a has moved behind b, so its row is looked up again by serial; the check mark
    // must have moved with it.
    QVERIFY(model.index(model.rowOfSerial(a)).data(NvrFaceHitModel::CheckedRole).toBool());
    model.setChecked(b, false);
    model.clearKind(NvrFaceHitModel::Feature);
    // Clearing a kind also takes its hits out of the checked list, so no serial is left there
    // without a row.
    QCOMPARE(model.checkedSerials(), (QList<int>{a}));
    QCOMPARE(model.rowOfSerial(f), -1);
    model.clear();
    QVERIFY(model.checkedSerials().isEmpty());
}

QTEST_MAIN(tst_NvrFaceHitModel)
#include "tst_nvrfacehitmodel.moc"
