// The terminal person import against the real simulator: a workbook of
// valid and bad rows (empty validity, work numbers out of range, a big or an
// outside picture, a card twice, a card the terminal holds), an old-format
// workbook, an unreadable one and a time-out; every row gets its result and
// the import ends once; a big workbook's batches go a few at a time. Results are read back with openpyxl.

#include "access/terminal/importtask.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/access/accesstestsupport.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <memory>

namespace {

struct ImportRow
{
    QString card;
    QString workNumber = QStringLiteral("12");
    QString validity = QStringLiteral("2026-01-01 00:00:00~2030-01-01 00:00:00");
    QString picture = QStringLiteral("face.jpg");
    QString reasonKey; // empty: stored
};

} // namespace

Q_DECLARE_METATYPE(ImportRow)

class tst_TerminalImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rowResults_data();
    void rowResults();
    void resultsReadBackWithOpenpyxl();
    void unreadableWorkbookEndsOnce();
    void timeOutMarksOnlyPending();
    void batchesGoAFewAtATime();

private:
    QString workbook(const QString &name, const QVector<ImportRow> &rows);
    bool run(ImportTask &task, const QString &path);

    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_dir;
    QTemporaryDir m_outside;
    int m_lobby = 0;
    int m_serial = 0;
    // A card the lobby terminal holds.
    QString m_heldCard;
};

void tst_TerminalImport::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->startSignedIn() > 0, qPrintable(m_fixture->error()));
    QTRY_VERIFY(accesstest::device("Lobby Face Terminal"));
    m_lobby = accesstest::device("Lobby Face Terminal")->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimTerminalPerson *p = store.table<SimTerminalPerson>(simcollection::kTerminalPerson).findFirst(
                    [&](const SimTerminalPerson &t) { return t.get_device_id() == m_lobby; }))
            m_heldCard = QString::fromStdString(p->get_person().get_card_no());
    });
    QVERIFY(!m_heldCard.isEmpty());
    QImage face(120, 160, QImage::Format_RGB32);
    face.fill(Qt::darkYellow);
    QVERIFY(face.save(m_dir.filePath(QStringLiteral("face.jpg")), "JPEG"));
    QVERIFY(face.save(m_outside.filePath(QStringLiteral("face.jpg")), "JPEG"));
    // Noise does not compress: a PNG of over 2 MiB.
    QImage big(1100, 1100, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, noise.generate() | 0xff000000u);
    QVERIFY(big.save(m_dir.filePath(QStringLiteral("big.png")), "PNG"));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("big.png"))).size() > ImportTask::kMaxPictureBytes);
    QFile text(m_dir.filePath(QStringLiteral("fake.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
}

void tst_TerminalImport::cleanupTestCase()
{
    m_fixture.reset();
}

QString tst_TerminalImport::workbook(const QString &name, const QVector<ImportRow> &rows)
{
    ExcelDataList sheet;
    sheet << ExcelRow{QStringLiteral("Name"), QStringLiteral("Card"), QStringLiteral("Work"), QStringLiteral("Valid"),
                      QStringLiteral("Picture")};
    for (const ImportRow &r : rows)
        sheet << ExcelRow{QStringLiteral("Imported %1").arg(++m_serial), r.card, r.workNumber, r.validity, r.picture};
    const QString path = m_dir.filePath(name);
    if (!ExcelHelper::instance()->setExcel(path, sheet))
        return {};
    return path;
}

bool tst_TerminalImport::run(ImportTask &task, const QString &path)
{
    QSignalSpy finished(&task, &ImportTask::finished);
    task.start(path, m_lobby);
    if (!finished.wait(60000))
        return false;
    // Once, and nothing follows.
    QTest::qWait(0);
    return finished.count() == 1;
}

void tst_TerminalImport::rowResults_data()
{
    QTest::addColumn<ImportRow>("row");
    QTest::newRow("valid") << ImportRow{QStringLiteral("0066001")};
    QTest::newRow("work number 65535") << ImportRow{QStringLiteral("66002"), QStringLiteral("65535")};
    QTest::newRow("empty validity") << ImportRow{QStringLiteral("66003"), QStringLiteral("1"), QString(),
                                                 QStringLiteral("face.jpg"), QStringLiteral("TK_InvalidTime")};
    QTest::newRow("validity within one day") << ImportRow{QStringLiteral("66010"), QStringLiteral("1"),
                                                          QStringLiteral("2027-03-01 08:00:00~2027-03-01 18:30:00")};
    QTest::newRow("validity ending before it begins")
            << ImportRow{QStringLiteral("66011"), QStringLiteral("1"),
                         QStringLiteral("2027-03-01 18:30:00~2027-03-01 08:00:00"), QStringLiteral("face.jpg"),
                         QStringLiteral("TK_InvalidTime")};
    QTest::newRow("validity on a day no month has")
            << ImportRow{QStringLiteral("66012"), QStringLiteral("1"),
                         QStringLiteral("2027-02-30 08:00:00~2028-01-01 00:00:00"), QStringLiteral("face.jpg"),
                         QStringLiteral("TK_InvalidTime")};
    QTest::newRow("validity without its clock time")
            << ImportRow{QStringLiteral("66013"), QStringLiteral("1"), QStringLiteral("2027-03-01~2028-01-01"),
                         QStringLiteral("face.jpg"), QStringLiteral("TK_InvalidTime")};
    QTest::newRow("work number 65540") << ImportRow{QStringLiteral("66004"), QStringLiteral("65540"),
                                                    ImportRow().validity, QStringLiteral("face.jpg"),
                                                    QStringLiteral("TK_TerminalWorkNoInvalid")};
    QTest::newRow("work number not a number") << ImportRow{QStringLiteral("66005"), QStringLiteral("x1"),
                                                           ImportRow().validity, QStringLiteral("face.jpg"),
                                                           QStringLiteral("TK_TerminalWorkNoInvalid")};
    QTest::newRow("picture over 2 MiB") << ImportRow{QStringLiteral("66006"), QStringLiteral("1"),
                                                     ImportRow().validity, QStringLiteral("big.png"),
                                                     QStringLiteral("TK_PicTooBig")};
    QTest::newRow("text named .jpg") << ImportRow{QStringLiteral("66007"), QStringLiteral("1"), ImportRow().validity,
                                                  QStringLiteral("fake.jpg"), QStringLiteral("TK_LoadFailed")};
    QTest::newRow("picture outside the folder")
            << ImportRow{QStringLiteral("66008"), QStringLiteral("1"), ImportRow().validity,
                         QStringLiteral("../") + QFileInfo(m_outside.path()).fileName() + QStringLiteral("/face.jpg"),
                         QStringLiteral("TK_PicPathInvalid")};
    QTest::newRow("a card the terminal holds")
            << ImportRow{m_heldCard, QStringLiteral("1"), ImportRow().validity,
                         QStringLiteral("face.jpg"), QStringLiteral("TK_AddFailed")};
}

void tst_TerminalImport::rowResults()
{
    QFETCH(ImportRow, row);
    const QString path = workbook(QStringLiteral("rows%1.xlsx").arg(m_serial), {row});
    QVERIFY(!path.isEmpty());
    ImportTask task;
    QVERIFY(run(task, path));
    const ExcelDataList results = task.results();
    QCOMPARE(results.size(), 2);
    const QString outcome = results.at(1).at(5).toString();
    if (row.reasonKey.isEmpty()) {
        QCOMPARE(outcome, AppLanguageTr::translate("TK_Success"));
        QCOMPARE(task.storedCount(), 1);
    } else {
        QVERIFY2(outcome.contains(AppLanguageTr::translate(row.reasonKey)), qPrintable(outcome));
        QCOMPARE(task.storedCount(), 0);
    }
    // The card stays text in the results, leading zeros kept.
    QCOMPARE(results.at(1).at(1).toString(), row.card);
}

void tst_TerminalImport::resultsReadBackWithOpenpyxl()
{
    // 25 valid rows go in two batches; a card given twice is refused once.
    QVector<ImportRow> rows;
    for (int i = 0; i < 25; ++i)
        rows << ImportRow{QStringLiteral("67%1").arg(i, 3, 10, QLatin1Char('0'))};
    rows << ImportRow{QStringLiteral("67000"), QStringLiteral("1"), ImportRow().validity, QStringLiteral("face.jpg"),
                      QStringLiteral("TK_TerminalCardTaken")};
    const QString path = workbook(QStringLiteral("many.xlsx"), rows);
    ImportTask task;
    QSignalSpy writes(&task, &ImportTask::updateWriteDevProgress);
    QVERIFY(run(task, path));
    QCOMPARE(task.storedCount(), 25);
    QCOMPARE(task.failedCount(), 1);
    QVERIFY(!writes.isEmpty());
    QCOMPARE(writes.last().at(2).toInt(), 25);
    const QString out = m_dir.filePath(QStringLiteral("results.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(out, task.results()));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "rows=list(ws.iter_rows(values_only=True))\n"
                                 "print(len(rows)); print(rows[1][1]); print(rows[-1][5])"),
                  out});
    QVERIFY(python.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("27"));
    QCOMPARE(lines.at(1), QStringLiteral("67000"));
    QVERIFY(lines.at(2).contains(AppLanguageTr::translate("TK_TerminalCardTaken")));
}

void tst_TerminalImport::unreadableWorkbookEndsOnce()
{
    QFile junk(m_dir.filePath(QStringLiteral("junk.xlsx")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("PK not really");
    junk.close();
    ImportTask task;
    QVERIFY(run(task, junk.fileName()));
    QCOMPARE(task.totalCount(), 0);
    QVERIFY(task.failedCount() > 0);
}

void tst_TerminalImport::timeOutMarksOnlyPending()
{
    // The terminal answers the batch too late: its persons time out, the row
    // refused by its check keeps its own reason.
    const QString path = workbook(QStringLiteral("timeout.xlsx"),
                                  {ImportRow{QStringLiteral("68001")},
                                   ImportRow{QStringLiteral("68002"), QStringLiteral("x")}});
    SimFault late;
    late.op = "TelvarAddArchivesRequestMessage";
    late.kind = SimFault::Delay;
    late.value = 8000;
    m_fixture->sim().injectFault(late);
    ImportTask task;
    task.setTimeoutMs(1500);
    QVERIFY(run(task, path));
    m_fixture->sim().clearFaults();
    const ExcelDataList results = task.results();
    QCOMPARE(results.size(), 3);
    QVERIFY(results.at(1).at(5).toString().contains(AppLanguageTr::translate("TK_TimeOut")));
    QVERIFY(results.at(2).at(5).toString().contains(AppLanguageTr::translate("TK_TerminalWorkNoInvalid")));
}

void tst_TerminalImport::batchesGoAFewAtATime()
{
    // The terminal stores every batch it is sent but answers none: however
    // many rows wait, no more than two batches are out at once. Sent whole,
    // the queued ones would wait at the server past their answers' time-out
    // while it went on storing them.
    QVector<ImportRow> rows;
    for (int i = 0; i < 100; ++i)
        rows << ImportRow{QString::number(69000 + i)};
    const QString path = workbook(QStringLiteral("batches.xlsx"), rows);
    auto stored = [this] {
        int n = 0;
        m_fixture->sim().runTables([&n](SimTables &store) {
            store.table<SimTerminalPerson>(simcollection::kTerminalPerson).forEach([&n](const SimTerminalPerson &p) {
                n += QString::fromStdString(p.person.get_card_no()).startsWith(QLatin1String("690")) ? 1 : 0;
            });
        });
        return n;
    };
    m_fixture->sim().injectFault({"TelvarAddArchivesRequestMessage", SimFault::DropReply, 0, -1});
    {
        ImportTask task;
        task.setTimeoutMs(60000);
        task.start(path, m_lobby);
        QTRY_VERIFY_WITH_TIMEOUT(stored() >= 2 * ImportTask::kBatchSize, 30000);
        // A request sent now is answered after whatever the task sent before.
        bool answered = false;
        TelvarGetArchiveRequestMessage page;
        ST_MsgChannelUidInfo device;
        device.device_id = m_lobby;
        page.setDeviceInfo(device);
        page.page_no = 1;
        page.page_size = 10;
        DAXClientAccessTerminalManager::instance()->getArchive(
                page, this, [&answered](int, const TelvarGetArchiveResponseMessage &) { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        QCOMPARE(stored(), 2 * ImportTask::kBatchSize);
    }
    m_fixture->sim().clearFaults();
}

QTEST_MAIN(tst_TerminalImport)
#include "tst_terminalimport.moc"
