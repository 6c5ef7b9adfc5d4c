// Names from outside stay inside their base directory.

#include "util/safepath.h"

#include <QtTest/QtTest>

// Runs a table of names through SafePath::resolve against one fixed base directory and compares
// the returned string exactly, so a row checks both whether a name is accepted and how its
// separators and dots are normalised.
class tst_SafePath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolve_data();
    void resolve();
};

void tst_SafePath::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("plain name") << "a.jpg" << "/base/a.jpg";
    QTest::newRow("sub folders") << "pictures/2026/a.jpg" << "/base/pictures/2026/a.jpg";
    QTest::newRow("backslashes") << "pictures\\a.jpg" << "/base/pictures/a.jpg";
    QTest::newRow("dots and doubled slashes") << "./pictures//./a.jpg" << "/base/pictures/a.jpg";
    QTest::newRow("long name kept whole") << QString(300, QLatin1Char('n')) << "/base/" + QString(300, QLatin1Char('n'));
    QTest::newRow("climbing out") << "../etc/passwd" << "";
    // The result would still lie inside the base, yet the name is refused: a parent segment is
    // rejected, not folded away.
    QTest::newRow("climbing back in") << "a/../b.jpg" << "";
    QTest::newRow("climbing with backslashes") << "..\\..\\x" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("drive letter") << "C:/Windows/x" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only dots") << "./." << "";
    // Joined from QString pieces, because a plain C string would end at the NUL.
    QTest::newRow("embedded NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "";
}

void tst_SafePath::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(SafePath::resolve(QStringLiteral("/base/"), name), expected);
}

QTEST_GUILESS_MAIN(tst_SafePath)
#include "tst_safepath.moc"
