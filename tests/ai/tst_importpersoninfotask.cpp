// The person imports against the demo simulator: sheets written by openpyxl
// and xlwt (date cells, long numbers), picture folders, batches of 120 with a
// refused person inside, one outcome per person, the timeout and failed
// transfers through injected faults, the recorder import, and the result
// sheets read back with openpyxl.

#include "ai/import/importnvrpersoninfotask.h"
#include "ai/import/importpersoninfotask.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/transfer/daxclientfiletranser.h"
#include "message/telvarerrorcode.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Sheets are written and read back by a separate interpreter, so the program's own workbook code
// is not checked against itself. The interpreter needs the openpyxl and xlwt modules.
const QString kPython = QStringLiteral("/usr/bin/python3");

// What one import reported.
struct Outcome
{
    // One entry for each transResult signal in order of arrival, as {total, failed, succeeded}.
    QList<QList<int>> counts;
    QStringList paths;
    QStringList errors;
    // Set by the thread's finished signal; run() waits for it.
    bool ended = false;
    // Gives an empty list when no counts were reported, so a comparison fails with a readable
    // difference and does not read from an empty list.
    QList<int> last() const { return counts.isEmpty() ? QList<int>() : counts.last(); }
};

} // namespace

// The cases share one pattern: write a sheet or a folder of pictures, hand it to a task, let run()
// collect the signals, then compare the counts, the result sheet and the simulator's tables. In a
// result sheet the outcome stands behind the titled columns: at index 11 for the platform's eleven
// titles, at index 9 for the recorder's nine. The simulator and the temporary folder are shared by
// all cases, so sheet and folder names differ between cases, and cleanup() returns the person
// tables and the timeout to their starting point.
class tst_ImportPersonInfoTask : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sheetOfThreePersons_data();
    void sheetOfThreePersons();
    void unreadableSheetsSayWhy_data();
    void unreadableSheetsSayWhy();
    void rowRulesAndReasons();
    void libraryByItsNameAndBadCellsPerRow();
    void batchOf120WithARefusedPerson();
    void onePersonOneOutcome();
    void timeoutFailsOnlyOpenPersons();
    void failedTransfersEndTheImport();
    void pictureFolderScalesAndImports();
    void recorderSheet();
    void recorderPictureFolder();
    void pictureThatCannotBeScaledIsImportedAsItIs_data();
    void pictureThatCannotBeScaledIsImportedAsItIs();

private:
    QByteArray python(const QString &script, const QStringList &args = {});
    // A sheet written by openpyxl with the seven titles and the rows the
    // Python lines append to ws; its path, or empty when it was not written.
    QString personSheet(const QString &name, const QString &rows);
    // Rows of a result sheet as openpyxl reads them.
    QList<QStringList> readResult(const QString &path);
    Outcome run(ImportPersonTaskBase *task);
    QString picture(const QString &name, QSize size = QSize(320, 240));
    int storedPersons(const std::string &number);

    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_dir;
    int m_seededPersons = 0;
};

// Returns what the script printed, or "FAILED" when it did not start, took longer than 60 seconds
// or ended with an error. Callers let their scripts print a known word or JSON and so notice a
// failure. The arguments reach the script as sys.argv[1] onwards, which keeps paths out of the
// script text and needs no quoting.
QByteArray tst_ImportPersonInfoTask::python(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(kPython, QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        // The script's own error output goes to the test log, since the caller sees just the word
        // "FAILED".
        qWarning().noquote() << p.readAllStandardError();
        return QByteArray("FAILED");
    }
    return p.readAllStandardOutput();
}

// The rows are pasted into the script as they are, between the title row and the save, so they
// must be unindented Python statements that append to ws. "ok" is printed after the save, which
// makes it the proof that the file was written.
QString tst_ImportPersonInfoTask::personSheet(const QString &name, const QString &rows)
{
    const QString path = m_dir.filePath(name);
    const QString script = QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["Name", "Gender", "Birthday", "Number", "Type", "Library", "Pictures"])
)PY") + rows + QStringLiteral("\nwb.save(sys.argv[1]); print(\"ok\")\n");
    return python(script, {path}).trimmed() == "ok" ? path : QString();
}

// The cells travel as JSON, with empty cells as "" and numbers as text, so the tests compare
// strings throughout. Row 0 holds the titles, which callers skip with mid(1). When the script
// fails, its "FAILED" is not valid JSON and the list comes back empty.
QList<QStringList> tst_ImportPersonInfoTask::readResult(const QString &path)
{
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]))
)PY"),
                                  {path});
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(out).array()) {
        QStringList cells;
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

// Writes a JPG below m_dir and makes the folders it needs. The default 320x240 lies under the 720
// limit for the shorter side, so such a picture is imported without being scaled.
QString tst_ImportPersonInfoTask::picture(const QString &name, QSize size)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 170, 140));
    image.save(path, "JPG");
    return path;
}

// Counts the platform persons with this number in all libraries. A count, unlike a yes or no, also
// shows a person who was added twice.
int tst_ImportPersonInfoTask::storedPersons(const std::string &number)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            n += p.person.get_certificate_no() == number ? 1 : 0;
        });
    });
    return n;
}

// Runs one import to its end and returns what it reported. It takes over the task, which must come
// from new and must not be used by the caller afterwards.
Outcome tst_ImportPersonInfoTask::run(ImportPersonTaskBase *task)
{
    Outcome o;
    // With this as context object, signals sent from the import's thread are queued to the test's
    // thread, so the lists in o are not written from two threads. The connections are made before
    // start(), or early signals would be lost.
    connect(task, &ImportPersonTaskBase::transResult, this,
            [&o](int total, int failed, int succeeded) { o.counts << QList<int>{total, failed, succeeded}; });
    connect(task, &ImportPersonTaskBase::exportPath, this, [&o](const QString &path) { o.paths << path; });
    connect(task, &ImportPersonTaskBase::errorInfo, this,
            [&o](const QString &text, const int &) { o.errors << text; });
    connect(task, &QThread::finished, this, [&o] { o.ended = true; });
    task->start();
    KelvaneTest::waitUntil([&] { return o.ended; }, 120000);
    QCoreApplication::processEvents(); // the queued signals of the last moment
    delete task;
    return o;
}

void tst_ImportPersonInfoTask::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // These three pictures lie in the folder where the sheets are written, so a cell with just
    // "a.jpg" finds its file.
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(QString::fromLatin1(name));
    // Marks the highest seeded id; cleanup() treats larger ids as added by a case.
    m_fixture->sim().runTables([this](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([this](const SimAiPerson &p) {
            m_seededPersons = qMax(m_seededPersons, p.id);
        });
    });
}

void tst_ImportPersonInfoTask::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_ImportPersonInfoTask::cleanup()
{
    // The timeout is a static setting that also applies to tasks created later, so the 800 ms of
    // the timeout case must not reach the next one.
    ImportPersonTaskBase::setTimeoutMs(50000);
    m_fixture->sim().clearFaults();
    // Each case starts from the seeded persons.
    m_fixture->sim().runTables([this](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (const SimAiPerson &p : table.all())
            if (p.id > m_seededPersons)
                table.remove(p.id);
        // No mark is kept for recorder persons: all of them are removed, whoever added them.
        auto &nvr = store.table<SimNvrPerson>(simcollection::kNvrPerson);
        for (const SimNvrPerson &p : nvr.all())
            nvr.remove(p.id);
    });
}

void tst_ImportPersonInfoTask::sheetOfThreePersons_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx written by openpyxl") << "xlsx";
    QTest::newRow("xls written by xlwt") << "xls";
}

void tst_ImportPersonInfoTask::sheetOfThreePersons()
{
    QFETCH(QString, format);
    // Birthdays as date cells, a long number as a number cell, a type by
    // code, by name and by the header's list, libraries by path.
    const QString sheet = m_dir.filePath(QStringLiteral("three-%1.%2").arg(format, format));
    // Ada's type is a code, Ben's code 7 is named in the Type title as "7.Gardener", and Cleo's
    // type is a name. That name is passed in translated, since the cell has to match the language
    // the program runs in. xlwt stores a date as a plain number, so it needs the date style for
    // the cell to be read as a date.
    const QByteArray made = python(QStringLiteral(R"PY(
import sys, datetime
path, fmt, vip = sys.argv[1], sys.argv[2], sys.argv[3]
rows = [["Name", "Gender", "Birthday", "Number", "Type(1.Staff 7.Gardener)", "Library", "Pictures", "Valid", "Remark", "Card", "Password"],
        ["Ada Brook", 2, datetime.date(1990, 5, 6), 13800138000, 1, "All staff/Visitors", "a.jpg", "2024-01-01~2030-12-31", "", 5501, "1234"],
        ["Ben Stone", 1, datetime.datetime(1985, 1, 2, 0, 0), "B2", 7, "All staff/Visitors", "b.jpg"],
        ["Cleo Park", 2, "", "C3", vip, "All staff", "c.jpg", "", "", "", ""]]
if fmt == "xlsx":
    import openpyxl
    wb = openpyxl.Workbook(); ws = wb.active
    for r in rows: ws.append(r)
    ws["C2"].number_format = "yyyy-mm-dd"
    wb.save(path)
else:
    import xlwt
    book = xlwt.Workbook(); ws = book.add_sheet("Persons")
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            ws.write(r, c, v, date) if isinstance(v, (datetime.date, datetime.datetime)) else ws.write(r, c, v)
    book.save(path)
print("ok")
)PY"),
                                   {sheet, format, AppLanguageTr::translate("TK_VIP")});
    // Checked before the import starts, so that a script failure is not mistaken for an import
    // failure.
    QCOMPARE(made.trimmed(), QByteArray("ok"));
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    QCOMPARE(o.errors, QStringList());
    QCOMPARE(o.last(), (QList<int>{3, 0, 3}));
    QCOMPARE(o.paths.size(), 1);
    const QString result = o.paths.first();
    // The result is named after the sheet: its base name, then "_result_".
    QVERIFY2(QFileInfo(result).fileName().startsWith(QStringLiteral("three-%1_result_").arg(format)), qPrintable(result));
    const QList<QStringList> rows = readResult(result);
    QCOMPARE(rows.size(), 4);
    // Index 10 is the last titled column. Index 11 holds the outcomes and has no title; value()
    // gives an empty string there even if the row is shorter.
    QCOMPARE(rows.at(0).value(10), AppLanguageTr::translate("TK_Password")); // eleven titles
    QCOMPARE(rows.at(0).value(11), QString());
    QCOMPARE(rows.at(0).at(3), AppLanguageTr::translate("TK_Number"));
    // Rows are looked up by number, so the test does not depend on their order in the result
    // sheet.
    QMap<QString, QStringList> byNumber;
    for (const QStringList &r : rows.mid(1))
        byNumber.insert(r.value(3), r);
    // 13800138000 does not fit into 32 bits, whose signed limit is 2147483647, and a number cell
    // stores it as floating point. It must come back as plain digits, without overflow or an
    // exponent.
    QVERIFY2(byNumber.contains(QStringLiteral("13800138000")), qPrintable(byNumber.keys().join(',')));
    const QStringList ada = byNumber.value(QStringLiteral("13800138000"));
    QCOMPARE(ada.at(2), QStringLiteral("1990-05-06"));
    QCOMPARE(ada.at(5), QStringLiteral("All staff/Visitors"));
    QCOMPARE(ada.at(7), QStringLiteral("2024-01-01~2030-12-31"));
    QCOMPARE(ada.at(9), QStringLiteral("5501"));
    QCOMPARE(ada.at(11), AppLanguageTr::translate("TK_Success"));
    // The cell held a date with a midnight time; just the date may remain.
    QCOMPARE(byNumber.value(QStringLiteral("B2")).at(2), QStringLiteral("1985-01-02"));
    // Code 7 of the header named a type the platform lacked: added, and used.
    QCOMPARE(byNumber.value(QStringLiteral("B2")).at(4), QStringLiteral("Gardener"));
    QCOMPARE(byNumber.value(QStringLiteral("C3")).at(4), AppLanguageTr::translate("TK_VIP")); // by its name
    // Each person must be stored exactly once.
    for (const char *number : {"13800138000", "B2", "C3"})
        QCOMPARE(storedPersons(number), 1);
}

void tst_ImportPersonInfoTask::unreadableSheetsSayWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file") << QByteArray("name;gender\n") << AppLanguageTr::translate("TK_ExcelNotWorkbook");
    // Eight leading bytes and 504 zeros make a file of 512 bytes. Its start alone must not be
    // enough to pass as a workbook.
    QTest::newRow("damaged old format") << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0')
                                        << AppLanguageTr::translate("TK_ExcelNotWorkbook");
}

void tst_ImportPersonInfoTask::unreadableSheetsSayWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(path);
    // Both data rows write to the same path, so the old content has to be cut off. The name ends
    // in .xlsx each time, which means the refusal has to come from the content.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(path);
    const Outcome o = run(task);
    // Exactly one message may arrive; a second one for the same file would fail the comparison.
    QCOMPARE(o.errors, QStringList{reason});
    QCOMPARE(o.paths, QStringList()); // no result, and no empty path either
}

// Each row breaks one rule, except R1, which breaks two, and the first R4, which is valid. The
// counts and the result sheet differ on purpose: R2, R3 and the second R4 are turned away while
// the sheet is read, so they get a result row but are not part of the total.
void tst_ImportPersonInfoTask::rowRulesAndReasons()
{
    // A Pictures cell may also name a folder. This one holds a BMP alone, so it offers no picture
    // that can be used.
    QDir().mkpath(m_dir.filePath(QStringLiteral("bmps")));
    QImage(4, 4, QImage::Format_RGB32).save(m_dir.filePath(QStringLiteral("bmps/x.bmp")));
    const QString sheet = personSheet(QStringLiteral("rules.xlsx"), QStringLiteral(R"PY(
ws.append(["Short", 1, "", "S1", 1, "All staff", ])                  # 6 cells: skipped, no row
ws.append(["", 3, "", "R1", 1, "All staff", "a.jpg"])               # name and gender: joined reasons
ws.append(["Nopic", 1, "", "R2", 1, "All staff", "", "2024-01-01~2025-01-01"])  # picture cell empty
ws.append(["Bmp", 1, "", "R3", 1, "All staff", "bmps"])             # folder without jpg or png
ws.append(["Dup", 1, "", "R4", 1, "All staff", "a.jpg"])
ws.append(["Dup2", 1, "", "R4", 1, "All staff", "b.jpg"])           # number of an earlier row
ws.append(["Lib", 1, "", "R5", 1, "Nowhere/At all", "a.jpg"])      # no such top library
ws.append(["Miss", 1, "", "R6", 1, "All staff", "missing.jpg"])
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    // Accepted: R1, R4, R5, R6; only R4 is added.
    QCOMPARE(o.last(), (QList<int>{4, 3, 1}));
    // R4 stands in the sheet twice, and a plain map would keep one of its two outcomes.
    QMultiMap<QString, QString> reasons;
    for (const QStringList &r : readResult(o.paths.value(0)).mid(1))
        reasons.insert(r.value(3), r.value(11));
    // Builds the text of a failed outcome cell: the translated word for failure with the reason in
    // brackets.
    auto fail = [](const QString &text) -> QString { return AppLanguageTr::translate("TK_Fail") + '(' + text + ')'; };
    // Eight rows were written and S1 is skipped, which leaves seven: R1, R2, R3, twice R4, R5 and
    // R6.
    QCOMPARE(reasons.size(), 7);
    QVERIFY(!reasons.contains(QStringLiteral("S1")));
    // Several reasons for one row are joined with the translated "/", name first and then gender.
    // Gender 3 is not accepted.
    QCOMPARE(reasons.value(QStringLiteral("R1")),
             fail(AppLanguageTr::translate("TK_NameEmpty") + AppLanguageTr::translate("/")
                  + AppLanguageTr::translate("TK_GenderInvalid")));
    QCOMPARE(reasons.value(QStringLiteral("R2")), fail(AppLanguageTr::translate("TK_PictrueEmpty")));
    QCOMPARE(reasons.value(QStringLiteral("R3")), fail(AppLanguageTr::translate("TK_NoJpgOrPngImage")));
    // Two values, one of them the duplicate's failure and one a success, prove that the number was
    // added once. Their order in the map is not relied on.
    QCOMPARE(reasons.values(QStringLiteral("R4")).size(), 2);
    QVERIFY(reasons.values(QStringLiteral("R4")).contains(fail(AppLanguageTr::translate("TK_NUMBER_EXSIT"))));
    QVERIFY(reasons.values(QStringLiteral("R4")).contains(AppLanguageTr::translate("TK_Success")));
    QCOMPARE(reasons.value(QStringLiteral("R5")), fail(AppLanguageTr::translate("TK_GroupInvalid")));
    QCOMPARE(reasons.value(QStringLiteral("R6")), fail(AppLanguageTr::translate("TK_PicPathInvalid")));
}

// A sheet may name a library by its name alone where no other library has
// it; a birthday that is no date fails its row and says so.
void tst_ImportPersonInfoTask::libraryByItsNameAndBadCellsPerRow()
{
    const QString sheet = personSheet(QStringLiteral("names.xlsx"), QStringLiteral(R"PY(
ws.append(["Named", 1, "1990-02-03", "L1", 1, "Visitors", "a.jpg"])          # the library's name alone
ws.append(["Pathed", 2, "", "L2", 1, "All staff/Visitors", "b.jpg"])        # its path
ws.append(["Badday", 1, "1990-13-45", "L3", 1, "Visitors", "c.jpg"])        # no such date
ws.append(["Noname", 1, "not a day", "L4", 1, "No such library", "a.jpg"]) # two bad cells
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    // All four rows are in the total: unlike an empty picture cell, a bad birthday or library
    // counts as a failed person. L1 and L2 succeed, L3 and L4 fail.
    QCOMPARE(o.last(), (QList<int>{4, 2, 2}));
    QMap<QString, QString> reasons;
    for (const QStringList &r : readResult(o.paths.value(0)).mid(1))
        reasons.insert(r.value(3), r.value(11));
    auto fail = [](const QString &text) -> QString { return AppLanguageTr::translate("TK_Fail") + '(' + text + ')'; };
    QCOMPARE(reasons.value(QStringLiteral("L1")), AppLanguageTr::translate("TK_Success"));
    QCOMPARE(reasons.value(QStringLiteral("L2")), AppLanguageTr::translate("TK_Success"));
    QCOMPARE(reasons.value(QStringLiteral("L3")), fail(AppLanguageTr::translate("TK_BirthdayInvalid")));
    // Both faults of the row are reported, the birthday before the library.
    QCOMPARE(reasons.value(QStringLiteral("L4")),
             fail(AppLanguageTr::translate("TK_BirthdayInvalid") + AppLanguageTr::translate("/")
                  + AppLanguageTr::translate("TK_GroupInvalid")));
    // Both went into the visitors' library (6), with the birthday given.
    int library = 0;
    // Read from the simulator's table, because the result sheet shows what the import wrote about
    // itself and not what was stored.
    std::string birthday;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_certificate_no() == "L1") {
                library = p.person.get_archive_group_id();
                birthday = p.person.get_birthday();
            }
        });
    });
    QCOMPARE(library, 6);
    // Just the ten characters of the date are compared, so a time behind it would not matter.
    QCOMPARE(QString::fromStdString(birthday).left(10), QStringLiteral("1990-02-03"));
    QCOMPARE(storedPersons("L2"), 1);
}

// Genders alternate through 1 + i % 2 and the three pictures take turns through i % 3, so row 57
// has gender 2 and a.jpg. Apart from its number it is an ordinary row, which leaves the number as
// the one possible cause of the refusal.
void tst_ImportPersonInfoTask::batchOf120WithARefusedPerson()
{
    // Person 57's number is already in "All staff" (a seeded person's): the
    // server refuses its batch whole, the batch is retried person by person
    // and only that person fails, with the server's reason.
    const QString sheet = personSheet(QStringLiteral("batch.xlsx"), QStringLiteral(R"PY(
for i in range(1, 121):
    number = "ID00400037" if i == 57 else "BATCH%03d" % i
    ws.append(["Person %d" % i, 1 + i % 2, "", number, 1, "All staff", "abc"[i % 3] + ".jpg"])
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    // Asking for the next id uses one up. If this call gives 10 and the import takes 11 to 13, the
    // call after it gives 14, and 14 - 10 - 1 = 3 transfer tasks.
    const int firstTask = DAXClientFileTranser::nextTaskId();
    const Outcome o = run(task);
    const int transferTasks = DAXClientFileTranser::nextTaskId() - firstTask - 1;
    QCOMPARE(o.last(), (QList<int>{120, 1, 119}));
    // Holds for each report on the way, not just the last. If the persons of the refused batch
    // were counted as failed and then again in the retry, the sum would pass the total.
    for (const QList<int> &c : o.counts)
        QVERIFY(c.at(1) + c.at(2) <= c.at(0));
    // The pictures go up several to a transfer task (each task costs a
    // worker of the queued service a rest afterwards), and the progress bar
    // is moved now and then, not once for each person added.
    QVERIFY2(transferTasks > 0 && transferTasks < 120, qPrintable(QString::number(transferTasks)));
    QVERIFY2(o.counts.size() < 120, qPrintable(QString::number(o.counts.size())));
    const QList<QStringList> rows = readResult(o.paths.value(0));
    // The title row and one row for each of the 120 persons.
    QCOMPARE(rows.size(), 121);
    int failures = 0;
    for (const QStringList &r : rows.mid(1)) {
        // A single row may differ from success, and it has to be the one with the number already
        // taken.
        if (r.value(11) != AppLanguageTr::translate("TK_Success")) {
            ++failures;
            QCOMPARE(r.value(3), QStringLiteral("ID00400037"));
            QCOMPARE(r.value(11), AppLanguageTr::translate("TK_Fail") + '('
                                          + DAXErrorCodeTranslator::translate(TelvarError::AlreadyExists) + ')');
        }
    }
    QCOMPARE(failures, 1);
    // The result would be 2 if the refused person had been stored beside the seeded one.
    QCOMPARE(storedPersons("ID00400037"), 1); // the seeded one only
    // The first and the last row of the sheet, so both ends of the batches are covered.
    QCOMPARE(storedPersons("BATCH001"), 1);
    QCOMPARE(storedPersons("BATCH120"), 1);
}

void tst_ImportPersonInfoTask::onePersonOneOutcome()
{
    // The first picture goes up before the second one fails its check: the
    // person fails once, is never added, and has one result row.
    const QString sheet = personSheet(QStringLiteral("twopictures.xlsx"), QStringLiteral(R"PY(
ws.append(["Two", 1, "", "TWO1", 1, "All staff", "a.jpg;missing.jpg"])
ws.append(["One", 2, "", "ONE1", 1, "All staff", "b.jpg"])
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    QCOMPARE(o.last(), (QList<int>{2, 1, 1}));
    // The title row and one row for each person; a row for each picture would make it four.
    QCOMPARE(readResult(o.paths.value(0)).size(), 3);
    // The person is added after all the pictures are up, so one bad picture keeps the whole person
    // out.
    QCOMPARE(storedPersons("TWO1"), 0);
    QCOMPARE(storedPersons("ONE1"), 1);
}

void tst_ImportPersonInfoTask::timeoutFailsOnlyOpenPersons()
{
    // Uploads stay silent longer than the (shortened) timeout: the open
    // persons fail with the timeout, the one that failed its checks keeps
    // its own reason, and the import ends.
    ImportPersonTaskBase::setTimeoutMs(800);
    // 6000 ms of silence is far beyond the 800 ms timeout, so no upload can be answered in time.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 6000, -1});
    const QString sheet = personSheet(QStringLiteral("silent.xlsx"), QStringLiteral(R"PY(
ws.append(["Slow", 1, "", "SLOW1", 1, "All staff", "a.jpg"])
ws.append(["Gone", 1, "", "GONE1", 1, "All staff", "missing.jpg"])
ws.append(["Slow2", 2, "", "SLOW2", 1, "All staff", "b.jpg"])
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    QVERIFY(o.ended);
    // The two silent persons and the one without a picture add up to three failures, with none
    // counted twice.
    QCOMPARE(o.last(), (QList<int>{3, 3, 0}));
    QMultiMap<QString, QString> reasons;
    for (const QStringList &r : readResult(o.paths.value(0)).mid(1))
        reasons.insert(r.value(3), r.value(11));
    // A multimap keeps repeated numbers, so a second row for GONE1, written when the timeout
    // closes the import, would make this four.
    QCOMPARE(reasons.size(), 3);
    const QString timedOut = AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate("TK_TimeOut") + ')';
    QCOMPARE(reasons.value(QStringLiteral("SLOW1")), timedOut);
    QCOMPARE(reasons.value(QStringLiteral("SLOW2")), timedOut);
    QCOMPARE(reasons.value(QStringLiteral("GONE1")),
             AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate("TK_PicPathInvalid") + ')');
}

void tst_ImportPersonInfoTask::failedTransfersEndTheImport()
{
    // Here the server answers, but with an error. The persons must therefore fail with the
    // transfer's reason and without waiting for the timeout, which is at its usual 50000 ms.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::ErrorCode, TelvarError::Failed, -1});
    const QString sheet = personSheet(QStringLiteral("refused.xlsx"), QStringLiteral(R"PY(
ws.append(["Up", 1, "", "UP1", 1, "All staff", "a.jpg;b.jpg"])
)PY"));
    QVERIFY(!sheet.isEmpty());
    auto *task = new ImportPersonInfoTask;
    task->setFilePath(sheet);
    const Outcome o = run(task);
    // One person with two pictures is one person in the counts as well.
    QCOMPARE(o.last(), (QList<int>{1, 1, 0}));
    const QList<QStringList> rows = readResult(o.paths.value(0));
    QCOMPARE(rows.size(), 2); // both pictures failed, one row
    QCOMPARE(rows.at(1).value(11),
             AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate("TK_TransFailed") + ')');
}

// In folder mode the file name carries the person, with fields split by '#': name, gender,
// birthday, number, library, type. Fields at the end may be left out. A library path is written
// with '-' for '/', which a file name cannot contain, so "All staff-Visitors" stands for "All
// staff/Visitors".
void tst_ImportPersonInfoTask::pictureFolderScalesAndImports()
{
    const QString folder = m_dir.filePath(QStringLiteral("faces"));
    picture(QStringLiteral("faces/Anna#2#1991-03-04#FA1.jpg"), QSize(2000, 1000));
    picture(QStringLiteral("faces/Bob#3.jpg"), QSize(200, 200));
    picture(QStringLiteral("faces/Cid#1#1980-01-01#FC1#All staff-Visitors#Porter.jpg"), QSize(300, 300));
    auto *task = new ImportPersonInfoTask;
    // Makes the task read the path below as a folder of pictures and not as a sheet.
    task->setPictureFolderMode(true);
    task->setFilePath(folder);
    // The library for pictures whose name gives none: Anna goes there, while Cid's name carries a
    // library of its own.
    task->setLibraryId(2);
    const Outcome o = run(task);
    // Bob's gender 3 is refused while the names are read. He gets a result row but stays out of
    // the total, unlike R1 in the sheet case, whose bad gender is counted as a failure.
    QCOMPARE(o.last(), (QList<int>{2, 0, 2}));
    // The shorter side of 1000 is brought to 720, so 2000 becomes 1440. The picture is replaced in
    // place and the unscaled one is kept in backup/ under the same name.
    QCOMPARE(QImageReader(folder + QStringLiteral("/Anna#2#1991-03-04#FA1.jpg")).size(), QSize(1440, 720));
    QCOMPARE(QImageReader(folder + QStringLiteral("/backup/Anna#2#1991-03-04#FA1.jpg")).size(), QSize(2000, 1000));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/backup/Bob#3.jpg"))); // small: untouched
    QMap<QString, QStringList> byName;
    for (const QStringList &r : readResult(o.paths.value(0)).mid(1))
        byName.insert(r.value(0), r);
    QCOMPARE(byName.size(), 3);
    QCOMPARE(byName.value(QStringLiteral("Bob")).value(11),
             AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate("TK_PersonGenderError") + ')');
    // The result sheet gives the path of the default library, although the file name said nothing
    // about one.
    QCOMPARE(byName.value(QStringLiteral("Anna")).value(5), QStringLiteral("All staff/Harbour security"));
    QCOMPARE(byName.value(QStringLiteral("Cid")).value(4), QStringLiteral("Porter"));
    QCOMPARE(storedPersons("FA1"), 1);
    QCOMPARE(storedPersons("FC1"), 1);
}

// Recorder sheets follow their own rules: types are given by name, pictures must be JPG, and the
// result has nine titles, so the outcome stands at index 9.
void tst_ImportPersonInfoTask::recorderSheet()
{
    const QString sheet = m_dir.filePath(QStringLiteral("recorder.xls"));
    // N1 and N2 are valid, N3 has a bad gender and N4 an unknown library. N5 lists a PNG beside a
    // JPG. "Visitor" is used twice on purpose, to see whether a type the import adds is found
    // again for the next person.
    const QByteArray made = python(QStringLiteral(R"PY(
import sys, xlwt
book = xlwt.Workbook(); ws = book.add_sheet("Persons")
rows = [["Name", "Gender", "Birthday", "Number", "Type", "Library", "Pictures", "Valid"],
        ["Nia", 1, "", "N1", "Visitor", "Gate staff/B", "a.jpg"],
        ["Oli", 2, "", "N2", "Visitor", "Gate visitors", "b.jpg", "2024-01-01~2025-01-01"],
        ["Pat", 257, "", "N3", "Staff", "Gate staff", "c.jpg"],
        ["Quy", 1, "", "N4", "3", "No such", "a.jpg"],
        ["Ray", 1, "", "N5", "Staff", "Gate staff", "a.jpg;c.png"]]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        ws.write(r, c, v)
book.save(sys.argv[1]); print("ok")
)PY"),
                                   {sheet});
    QCOMPARE(made.trimmed(), QByteArray("ok"));
    auto *task = new ImportNVRPersonInfoTask;
    task->setFilePath(sheet);
    task->setDeviceId(kSimDemoRecorderId);
    const Outcome o = run(task);
    // N5 is turned away while the sheet is read, so the total is four and not five; it still gets
    // a result row with its reason.
    QCOMPARE(o.last(), (QList<int>{4, 2, 2}));
    QMap<QString, QStringList> byNumber;
    const QList<QStringList> rows = readResult(o.paths.value(0));
    QCOMPARE(rows.value(0).value(8), AppLanguageTr::translate("TK_remark")); // nine titles
    QCOMPARE(rows.value(0).value(9), QString());
    for (const QStringList &r : rows.mid(1))
        byNumber.insert(r.value(3), r);
    auto fail = [](const char *key) -> QString {
        return AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate(key) + ')';
    };
    QCOMPARE(byNumber.value(QStringLiteral("N1")).value(9), AppLanguageTr::translate("TK_Success"));
    // The sheet said "Gate staff/B"; the part behind the slash is dropped and the person goes into
    // the library named before it.
    QCOMPARE(byNumber.value(QStringLiteral("N1")).value(5), QStringLiteral("Gate staff"));
    QCOMPARE(byNumber.value(QStringLiteral("N2")).value(9), AppLanguageTr::translate("TK_Success"));
    // 257 is 256 + 1, so a value cut down to one byte would turn into the valid gender 1.
    QCOMPARE(byNumber.value(QStringLiteral("N3")).value(9), fail("TK_GenderInvalid")); // 257 is no gender
    QCOMPARE(byNumber.value(QStringLiteral("N4")).value(9), fail("TK_GroupInvalid"));
    QCOMPARE(byNumber.value(QStringLiteral("N5")).value(9), fail("TK_NoJpgImage"));
    int visitorTypes = 0;
    QStringList stored; // the sheet's numbers on the recorder, once each
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimNvrType>(simcollection::kNvrType).forEach([&](const SimNvrType &t) {
            visitorTypes += t.get_name() == "Visitor" ? 1 : 0;
        });
        store.table<SimNvrPerson>(simcollection::kNvrPerson).forEach([&](const SimNvrPerson &p) {
            const QString number = QString::fromStdString(p.get_person().get_person_no());
            // Filtered by recorder and by the numbers of the sheet, which leaves out persons that
            // came from elsewhere.
            if (p.get_device_id() == kSimDemoRecorderId && byNumber.contains(number))
                stored << number;
        });
    });
    // The table's order is not relied on. A number stored twice would appear twice here and fail
    // the comparison.
    stored.sort();
    QCOMPARE(visitorTypes, 1); // added once, found afterwards
    // Other recorder persons the demo world adds meanwhile are not the sheet's.
    QCOMPARE(stored, (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
}

// A file name with just a person's name is enough for a recorder; the other fields get defaults.
// Li therefore ends with gender 1, birthday 2010-01-01, type Student and library "Gate staff". Mo
// names a library that the recorder does not have.
void tst_ImportPersonInfoTask::recorderPictureFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("nvrfaces"));
    picture(QStringLiteral("nvrfaces/Li.jpg"), QSize(2000, 1000));
    picture(QStringLiteral("nvrfaces/Mo#1#1990-01-01#M7#Nowhere.jpg"));
    auto *task = new ImportNVRPersonInfoTask;
    task->setPictureFolderMode(true);
    task->setFilePath(folder);
    task->setDeviceId(kSimDemoRecorderId);
    const Outcome o = run(task);
    // Mo's unknown library is counted as a failed person, so the total includes both pictures.
    QCOMPARE(o.last(), (QList<int>{2, 1, 1}));
    QMap<QString, QStringList> byName;
    for (const QStringList &r : readResult(o.paths.value(0)).mid(1))
        byName.insert(r.value(0), r);
    const QStringList li = byName.value(QStringLiteral("Li"));
    QCOMPARE(li.value(1), QStringLiteral("1"));
    QCOMPARE(li.value(2), QStringLiteral("2010-01-01"));
    QCOMPARE(li.value(4), QStringLiteral("Student"));
    QCOMPARE(li.value(5), QStringLiteral("Gate staff"));
    QCOMPARE(li.value(9), AppLanguageTr::translate("TK_Success"));
    QCOMPARE(byName.value(QStringLiteral("Mo")).value(9),
             AppLanguageTr::translate("TK_Fail") + '(' + AppLanguageTr::translate("TK_GroupInvalid") + ')');
    // Pictures for a recorder are scaled to the same limit: 2000x1000 becomes 1440x720.
    QCOMPARE(QImageReader(folder + QStringLiteral("/Li.jpg")).size(), QSize(1440, 720));
}

void tst_ImportPersonInfoTask::pictureThatCannotBeScaledIsImportedAsItIs_data()
{
    QTest::addColumn<bool>("recorder");
    QTest::newRow("into a platform library") << false;
    QTest::newRow("onto a recorder") << true;
}

void tst_ImportPersonInfoTask::pictureThatCannotBeScaledIsImportedAsItIs()
{
    QFETCH(bool, recorder);
    // A file named "backup" leaves no room for the folder of unscaled
    // copies: the large picture cannot be scaled in place.
    const QString name = recorder ? QStringLiteral("stuck-nvr") : QStringLiteral("stuck");
    const QString folder = m_dir.filePath(name);
    const QString file = recorder ? QStringLiteral("Ria#2#1990-01-01#R8.jpg") : QStringLiteral("Dora#2#1990-01-01#FD1.jpg");
    // With a shorter side of 900 this picture is over the limit and would otherwise become
    // 1280x720. It is written before the blocker because picture() also creates the folder.
    picture(name + QLatin1Char('/') + file, QSize(1600, 900));
    QFile blocker(folder + QStringLiteral("/backup"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The device id and the library id are set through the concrete types; run() needs just the
    // common base.
    ImportPersonTaskBase *task = nullptr;
    if (recorder) {
        auto *nvr = new ImportNVRPersonInfoTask;
        nvr->setPictureFolderMode(true);
        nvr->setFilePath(folder);
        nvr->setDeviceId(kSimDemoRecorderId);
        task = nvr;
    } else {
        auto *platform = new ImportPersonInfoTask;
        platform->setPictureFolderMode(true);
        platform->setFilePath(folder);
        platform->setLibraryId(2);
        task = platform;
    }
    const Outcome o = run(task);
    // Scaling is a help and not a condition: its failure must not turn into a failed person.
    QCOMPARE(o.last(), (QList<int>{1, 0, 1}));
    // The picture has to keep its full size; a half-done replacement would show here.
    QCOMPARE(QImageReader(folder + QLatin1Char('/') + file).size(), QSize(1600, 900));
    const QList<QStringList> rows = readResult(o.paths.value(0));
    QCOMPARE(rows.size(), 2);
    // The outcome column depends on the kind of import: behind nine titles for a recorder, behind
    // eleven for the platform.
    QCOMPARE(rows.value(1).value(recorder ? 9 : 11), AppLanguageTr::translate("TK_Success"));
    // storedPersons() looks at platform persons alone, so it cannot confirm the recorder row.
    if (!recorder)
        QCOMPARE(storedPersons("FD1"), 1);
}

// The class is defined in this source file, so the moc output is included after it.
QTEST_MAIN(tst_ImportPersonInfoTask)
#include "tst_importpersoninfotask.moc"
