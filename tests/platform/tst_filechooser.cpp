// The file dialogs' helper: where a save dialog starts, the extension of what
// it proposes and of what it answers, and the folder remembered.

#include "clientlib/widgets/filechooser.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Drives the file dialogs' helper with no dialog on screen: a handler installed through setHandler
// gets the start path and returns the answer a user would give. The extension rule is checked by
// itself first, then through a save call that shows both what the dialog was offered and what the
// caller got back. The remembered start folder outlives a single call, so the tests set it or read
// it before they compare.
class tst_FileChooser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void withExtension_data();
    void withExtension();
    void saveStartsInTheLastFolderWithTheExtension_data();
    void saveStartsInTheLastFolderWithTheExtension();
    void folderStartsInTheLastFolderAndIsRemembered();

private:
    QTemporaryDir m_dir;
};

void tst_FileChooser::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
}

// Runs after each data row, also when a check has failed and left the test early. The handlers
// capture locals of the test by reference, so none may stay installed once it has returned.
void tst_FileChooser::cleanup()
{
    FileChooser::setHandler(nullptr);
}

void tst_FileChooser::withExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare pattern") << "/d/report" << "*.pdf" << "/d/report.pdf";
    QTest::newRow("named filter") << "/d/alarms" << "Excel (*.xlsx)" << "/d/alarms.xlsx";
    QTest::newRow("extension kept") << "/d/alarms.xlsx" << "*.xlsx" << "/d/alarms.xlsx";
    QTest::newRow("other extension kept") << "/d/alarms.csv" << "*.xlsx" << "/d/alarms.csv";
    QTest::newRow("two extensions: left to the user") << "/d/persons" << "*.xlsx  *.xls" << "/d/persons";
    // The patterns differ only in case and count as one extension, so "/d/persons" still gets
    // ".xlsx".
    QTest::newRow("same extension twice") << "/d/persons" << "Excel (*.xlsx);;Workbook (*.XLSX)" << "/d/persons.xlsx";
    QTest::newRow("no filter") << "/d/notes" << "" << "/d/notes";
    // An empty path means cancelled; adding the extension would turn it into a file named ".pdf".
    QTest::newRow("cancel stays empty") << "" << "*.pdf" << "";
}

void tst_FileChooser::withExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(FileChooser::withExtension(path, filter), expected);
}

void tst_FileChooser::saveStartsInTheLastFolderWithTheExtension_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("answer");    // what the user types; empty cancels
    QTest::addColumn<QString>("offered");   // what the dialog opens with, "<start>" the start folder
    QTest::addColumn<QString>("returned");

    QTest::newRow("bare name without extension")
            << "StatisticCharts" << "<start>/mine" << "<start>/StatisticCharts.pdf" << "<start>/mine.pdf";
    QTest::newRow("bare name with extension")
            << "StatisticCharts.pdf" << "<start>/mine.pdf" << "<start>/StatisticCharts.pdf" << "<start>/mine.pdf";
    // A proposal with its own folder is not moved to the start folder, but still gets the
    // extension.
    QTest::newRow("full path kept") << "/elsewhere/x" << "/elsewhere/x" << "/elsewhere/x.pdf" << "/elsewhere/x.pdf";
    QTest::newRow("nothing proposed") << "" << "" << "<start>" << "";
}

void tst_FileChooser::saveStartsInTheLastFolderWithTheExtension()
{
    QFETCH(QString, proposed);
    QFETCH(QString, answer);
    QFETCH(QString, offered);
    QFETCH(QString, returned);

    // A file opened before sets the start folder.
    const QString folder = m_dir.path();
    // Each row sets the folder anew, so no row depends on what an earlier one left remembered.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return QDir(folder).filePath(QStringLiteral("opened.xlsx"));
    });
    FileChooser::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("*.xlsx"));
    QCOMPARE(FileChooser::startFolder(), folder);

    const auto expand = [&](QString s) { return s.replace(QLatin1String("<start>"), folder); };
    QString seen;
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &start, const QString &) {
        // QCOMPARE leaves its function with a bare return, which a lambda returning QString can't
        // have; the inner void lambda takes it.
        [&] { QCOMPARE(mode, FileChooser::Save); }();
        seen = start;
        return expand(answer);
    });
    const QString chosen = FileChooser::getSaveFileName(nullptr, QString(), proposed, QStringLiteral("*.pdf"));
    // Cleaned on both sides, so a trailing slash on the bare start folder makes no difference.
    QCOMPARE(QDir::cleanPath(seen), QDir::cleanPath(expand(offered)));
    QCOMPARE(chosen, expand(returned));
}

void tst_FileChooser::folderStartsInTheLastFolderAndIsRemembered()
{
    QString seen;
    const QString chosen = QDir(m_dir.path()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(chosen));
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &start, const QString &) {
        seen = start;
        return chosen;
    });
    // Read before the dialog, whose answer changes it.
    const QString before = FileChooser::startFolder();
    QCOMPARE(FileChooser::getExistingDirectory(nullptr, QString(), QString()), chosen);
    QCOMPARE(seen, before);
    // Without this, two empty paths would pass the comparison above.
    QVERIFY(!seen.isEmpty());
    // The next dialog starts where the folder was chosen.
    QCOMPARE(FileChooser::startFolder(), chosen);
}

QTEST_MAIN(tst_FileChooser)
#include "tst_filechooser.moc"
