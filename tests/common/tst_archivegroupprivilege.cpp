// Decoding of a face-library group's privilege value.

#include "common/archivegroupprivilege.h"

#include <QtTest/QtTest>

class tst_ArchiveGroupPrivilege : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rights_data();
    void rights();
};

void tst_ArchiveGroupPrivilege::rights_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("del");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("tempLib");
    QTest::newRow("all rights 15") << 15 << true << true << true << true;
    QTest::newRow("add and edit 5") << 5 << true << false << true << false;
    QTest::newRow("delete only 2") << 2 << false << true << false << false;
    QTest::newRow("temporary library 8") << 8 << false << false << false << true;
    QTest::newRow("all but temporary 7") << 7 << true << true << true << false;
    QTest::newRow("nothing 0") << 0 << false << false << false << false;
    QTest::newRow("too large 16") << 16 << false << false << false << false;
    QTest::newRow("too large 31") << 31 << false << false << false << false;
    QTest::newRow("negative -1") << -1 << false << false << false << false;
    QTest::newRow("negative -8") << -8 << false << false << false << false;
}

void tst_ArchiveGroupPrivilege::rights()
{
    QFETCH(int, value);
    QFETCH(bool, add);
    QFETCH(bool, del);
    QFETCH(bool, edit);
    QFETCH(bool, tempLib);
    // Start from true so that a right left untouched shows.
    bool a = true, d = true, e = true, t = true;
    parseArchiveGroupPrivilege(value, a, d, e, t);
    QCOMPARE(a, add);
    QCOMPARE(d, del);
    QCOMPARE(e, edit);
    QCOMPARE(t, tempLib);
    QCOMPARE(hasArchiveGroupPrivilege8(value), tempLib);
}

QTEST_MAIN(tst_ArchiveGroupPrivilege)
#include "tst_archivegroupprivilege.moc"
