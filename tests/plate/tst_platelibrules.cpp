// The plate library pages' rules without widgets: validity states, the
// buttons a library right shows, paging of the plate list and of camera
// lists, the tree's fallback keys and leaf rules, the filter chips.

#include "dm/airecords.h"
#include "plate/lib/platelibrules.h"

#include <QtTest/QtTest>

// Checks the rules in PlateLibRules by plain calls, with no window and no server. Each slot ending
// in _data fills a table, and Qt Test runs the slot of the same name without that ending once per
// row, fetching the columns by name. The tree and chip checks have no table and build their input
// themselves. The slots share no state, so they pass or fail independently of their order. The
// metatype declaration is needed because a Validity value travels through a table column as a
// QVariant.
Q_DECLARE_METATYPE(PlateLibRules::Validity)

class tst_PlateLibRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void validity_data();
    void validity();
    void buttons_data();
    void buttons();
    void paging_data();
    void paging();
    void cameraRanges_data();
    void cameraRanges();
    void treeRules();
    void chips();
};

void tst_PlateLibRules::validity_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<PlateLibRules::Validity>("state");
    QTest::newRow("permanent") << PlateLibRules::kPermanent << PlateLibRules::kPermanent << PlateLibRules::Validity::Permanent;
    // The rows are judged against the fixed clock in validity(), 2026-06-15 12:00:00, so results
    // don't depend on the day of the run. This end lies two weeks before it.
    QTest::newRow("expired") << "2025-01-01 00:00:00" << "2026-06-01 00:00:00" << PlateLibRules::Validity::Expired;
    QTest::newRow("not started yet") << "2026-07-01 00:00:00" << "2027-01-01 00:00:00" << PlateLibRules::Validity::NotYetValid;
    QTest::newRow("current") << "2026-06-01 00:00:00" << "2026-06-30 23:59:59" << PlateLibRules::Validity::Valid;
    // The end equals the clock to the second and still counts as valid: the last second belongs to
    // the period.
    QTest::newRow("ends this second") << "2026-06-01 00:00:00" << "2026-06-15 12:00:00" << PlateLibRules::Validity::Valid;
    // A begin that can't be parsed counts as not started, even with an end still ahead, rather
    // than as an open start.
    QTest::newRow("begin unreadable") << "soon" << "2027-01-01 00:00:00" << PlateLibRules::Validity::NotYetValid;
    // Permanent needs the marker on both sides. With it on the begin alone, the end still decides.
    QTest::newRow("only the begin permanent") << PlateLibRules::kPermanent << "2027-01-01 00:00:00" << PlateLibRules::Validity::Valid;
}

void tst_PlateLibRules::validity()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(PlateLibRules::Validity, state);
    // The literal must keep matching kTimeFormat, otherwise the clock would be an invalid
    // QDateTime.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-06-15 12:00:00"), QLatin1String(PlateLibRules::kTimeFormat));
    QCOMPARE(PlateLibRules::validity(begin.toStdString(), end.toStdString(), now), state);
    const QString text = PlateLibRules::validityText(begin.toStdString(), end.toStdString(), now);
    // Only the valid state shows a tilde in its text; the permanent, expired and not yet valid
    // texts must have none.
    QCOMPARE(text.contains(QLatin1Char('~')), state == PlateLibRules::Validity::Valid);
    QVERIFY(!text.startsWith(QLatin1String("TK_")));
}

void tst_PlateLibRules::buttons_data()
{
    QTest::addColumn<int>("privilege");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("edit");
    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("view only") << 8 << false << false << false;
    QTest::newRow("edit") << 4 << false << false << true;
    // The privilege is a sum of bits: 7 is 1 + 2 + 4, and 15 adds the view bit 8, which changes no
    // button.
    QTest::newRow("add, delete, edit") << 7 << true << true << true;
    QTest::newRow("all with view") << 15 << true << true << true;
    QTest::newRow("out of range") << 16 << false << false << false;
    // In two's complement -1 has every bit set, so testing bits alone would show all three
    // buttons. The range has to be checked first.
    QTest::newRow("negative") << -1 << false << false << false;
}

void tst_PlateLibRules::buttons()
{
    QFETCH(int, privilege);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    QFETCH(bool, edit);
    const PlateLibRules::Buttons b = PlateLibRules::buttonsOf(privilege);
    QCOMPARE(b.add, add);
    QCOMPARE(b.remove, remove);
    QCOMPARE(b.edit, edit);
}

void tst_PlateLibRules::paging_data()
{
    QTest::addColumn<int>("pageNum");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::newRow("as asked") << 3 << 20 << 3 << 20;
    // A size under 10 becomes the default 50 and is not raised to 10; the page asked for is kept.
    QTest::newRow("size below 10") << 2 << 5 << 2 << 50;
    // A page below 1 resets both values: the size 20, fine in the first row, becomes 50 too.
    QTest::newRow("page 0") << 0 << 20 << 1 << 50;
    QTest::newRow("size 10") << 1 << 10 << 1 << 10;
}

void tst_PlateLibRules::paging()
{
    QFETCH(int, pageNum);
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(int, size);
    const PlateLibRules::PageAsk ask = PlateLibRules::pageAsk(pageNum, pageSize);
    QCOMPARE(ask.page, page);
    QCOMPARE(ask.size, size);
    // Pages count from 1 and rows from 0: two full pages of 20 come before page 3, so its first
    // row is 2 * 20 + 0 + 1 = 41.
    QCOMPARE(PlateLibRules::rowNumber(3, 20, 0), 41);
}

void tst_PlateLibRules::cameraRanges_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pages");
    // Both ends are zero-based and inclusive, so page 1 of 10 is 0 to 9. 32 records need 4 pages,
    // as the remainder of 2 takes one of its own.
    QTest::newRow("first") << 1 << 10 << 0 << 9 << 32 << 4;
    // An exact multiple adds no empty page: 30 / 10 gives 3.
    QTest::newRow("third") << 3 << 10 << 20 << 29 << 30 << 3;
    // No records still make one page.
    QTest::newRow("page 0 reads the first") << 0 << 20 << 0 << 19 << 0 << 1;
    // The range follows from page and size alone and isn't cut to the total: 0 to 49 for a single
    // record.
    QTest::newRow("one record") << 1 << 50 << 0 << 49 << 1 << 1;
}

void tst_PlateLibRules::cameraRanges()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, total);
    QFETCH(int, pages);
    const PlateLibRules::Range r = PlateLibRules::cameraRange(page, size);
    QCOMPARE(r.begin, begin);
    QCOMPARE(r.end, end);
    QCOMPARE(PlateLibRules::pageCount(total, size), pages);
}

void tst_PlateLibRules::treeRules()
{
    auto lib = [](int id, int parent, const char *code) {
        TelvarArchiveGroup g;
        g.id = id;
        g.parent_id = parent;
        g.code = code;
        return g;
    };
    // The tree is 101 > 111 > 113, with 102 standing alone. A top library names itself as parent,
    // and each level adds three digits to the code.
    const std::vector<TelvarArchiveGroup> libs{lib(101, 101, "001"), lib(111, 101, "001001"),
                                               lib(113, 111, "001001001"), lib(102, 102, "002")};
    QCOMPARE(PlateLibRules::parentKey(QStringLiteral("001001")), QStringLiteral("001"));
    QCOMPARE(PlateLibRules::parentKey(QStringLiteral("001")), QString());
    QVERIFY(PlateLibRules::isRootLib(101, libs));
    QVERIFY(!PlateLibRules::isRootLib(111, libs));
    // A library's own entry must not count as its child: 102 below has parent_id 102 and is still
    // a leaf.
    QVERIFY(!PlateLibRules::isLeafLib(101, libs));
    QVERIFY(!PlateLibRules::isLeafLib(111, libs));
    QVERIFY(PlateLibRules::isLeafLib(113, libs));
    // A top library without children is still a top library.
    QVERIFY(PlateLibRules::isRootLib(102, libs) && PlateLibRules::isLeafLib(102, libs));
    QCOMPARE(PlateLibRules::parentIdOf(113, libs), 111);
    // An unknown id gives -1 or an empty code, so callers can tell it from a real parent.
    QCOMPARE(PlateLibRules::parentIdOf(999, libs), -1);
    QCOMPARE(PlateLibRules::codeOf(999, libs), QString());
}

void tst_PlateLibRules::chips()
{
    QCOMPARE(PlateLibRules::chipTexts({}), QStringList());
    const QStringList both = PlateLibRules::chipTexts({QStringLiteral("KV"), QStringLiteral("gate")});
    QCOMPARE(both.size(), 2);
    // The field is recovered from the chip's text alone, so chipTexts and chipField must agree on
    // how a chip begins.
    QCOMPARE(PlateLibRules::chipField(both.at(0)), 0);
    QCOMPARE(PlateLibRules::chipField(both.at(1)), 1);
    // An empty filter value yields no chip, so a chip's place in the list need not be its field
    // number.
    QCOMPARE(PlateLibRules::chipTexts({QString(), QStringLiteral("gate")}).size(), 1);
    QCOMPARE(PlateLibRules::chipField(QStringLiteral("other:thing")), -1);
}

QTEST_MAIN(tst_PlateLibRules)
#include "tst_platelibrules.moc"
