// The recorder person list: rows from batches in the order received, the
// end record making none, running numbers from the page's first, the page
// and size a request asks for, and the validity cell.

#include "ai/models/nvrpersonlistmodel.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QDateTime>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

// Drives a table model through its public functions: two static helpers fed from data tables, and
// one live model filled in batches. Qt Test runs a slot once for each row its _data partner adds,
// and the names given to QFETCH must match the column names there. The static checks need no
// model, and the present time is passed in, so the results do not move with the clock. The live
// run goes from reset through appendBatch to the cells, then back to an empty model by a second
// reset.
class tst_NvrPersonListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageIsClamped_data();
    void pageIsClamped();
    void validityCell_data();
    void validityCell();
    void batchesBecomeRows();
};

void tst_NvrPersonListModel::pageIsClamped_data()
{
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::newRow("as asked") << 3 << 10 << 3 << 10;
    QTest::newRow("largest") << 2 << 20 << 2 << 20;
    QTest::newRow("too large") << 2 << 50 << 2 << 20;
    QTest::newRow("negative size") << 2 << -1 << 2 << 20;
    QTest::newRow("zero size") << 2 << 0 << 2 << 20;
    // Both numbers change here: size 5 is not kept beside page 0, and the pair becomes page 1 with
    // size 20.
    QTest::newRow("page below 1") << 0 << 5 << 1 << 20;
}

void tst_NvrPersonListModel::pageIsClamped()
{
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(int, size);
    QCOMPARE(NvrPersonListModel::clampPage(pageNo, pageSize), std::make_pair(page, size));
}

void tst_NvrPersonListModel::validityCell_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");
    const QString permanent = AppLanguageTr::translate("TK_PermanentValidity");
    const QString expired = AppLanguageTr::translate("TK_HaveExpired");
    QTest::newRow("permanent, empty") << QString() << QString() << permanent;
    QTest::newRow("permanent, 1970") << "1970-01-01 00:00:00" << "1970-01-01 00:00:00" << permanent;
    QTest::newRow("running") << "2026-01-01 00:00:00" << "2027-01-01 00:00:00"
                             << "2026-01-01 00:00:00~2027-01-01 00:00:00";
    // The begin lies four months after the fixed time in the slot, yet the range is shown just as
    // for a running one.
    QTest::newRow("not begun") << "2026-07-01 00:00:00" << "2027-01-01 00:00:00"
                               << "2026-07-01 00:00:00~2027-01-01 00:00:00";
    QTest::newRow("ended") << "2025-01-01 00:00:00" << "2026-01-01 00:00:00" << expired;
    // The end is still ahead, so it is the unreadable begin alone that makes this expired.
    QTest::newRow("does not parse") << "soon" << "2027-01-01 00:00:00" << expired;
}

void tst_NvrPersonListModel::validityCell()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    // The expected texts hold for this moment: an end of 2026-01-01 is past and one of 2027-01-01
    // is not.
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
    QCOMPARE(NvrPersonListModel::validityText(begin.toStdString(), end.toStdString(), now), shown);
}

void tst_NvrPersonListModel::batchesBecomeRows()
{
    NvrPersonListModel model;
    // Watches the model's signals and indexes through every change below and reports a breach as a
    // test failure, so it is attached before the first reset.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset(21);
    auto person = [](const char *name, const char *no) {
        ST_MSGNvrPersonIndex p;
        p.person_name = name;
        p.person_no = no;
        p.lib_name = "Guests #2";
        p.gender = 2;
        p.birthday = "1990-02-03 00:00:00";
        p.notify_status = 1;
        return p;
    };
    ST_MSGNvrPersonIndex end;
    end.notify_status = 2;
    QVERIFY(!model.appendBatch({person("Ana", "N1"), person("Ben", "N2")}));
    // True means the end record was seen; the person ahead of it in the same batch must still
    // become a row.
    QVERIFY(model.appendBatch({person("Cid", "N3"), end}));
    QVERIFY(model.appendBatch({end}));
    // 2 rows, then 1, then 0 from the batch holding just an end record; numbered from 21, they run
    // to 23.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, NvrPersonListModel::ColumnNumber).data().toInt(), 21);
    QCOMPARE(model.index(2, NvrPersonListModel::ColumnNumber).data().toInt(), 23);
    QCOMPARE(model.index(2, NvrPersonListModel::ColumnName).data().toString(), QStringLiteral("Cid"));
    // The person number is asked of the number column, which displays 22 for this row, so the role
    // has to carry it apart from the shown text.
    QCOMPARE(model.index(1, NvrPersonListModel::ColumnNumber).data(NvrPersonListModel::PersonNoRole).toString(),
             QStringLiteral("N2"));
    QCOMPARE(model.index(0, NvrPersonListModel::ColumnBirthday).data().toString(), QStringLiteral("1990-02-03"));
    QCOMPARE(model.index(0, NvrPersonListModel::ColumnGender).data().toString(),
             AppLanguageTr::translate("TK_female"));
    QCOMPARE(model.index(0, NvrPersonListModel::ColumnLibrary).data().toString(), QStringLiteral("Guests #2"));
    model.reset(1);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_NvrPersonListModel)
#include "tst_nvrpersonlistmodel.moc"
