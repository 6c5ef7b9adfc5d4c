// The attribute search's rules without a server: the request fields of the
// sliders (units, scales, unset bounds), their texts, the date rule, the
// page count, boxes, the panel's and the export's texts, the "pic/" rule
// against hostile server paths, and the writer's split read back with
// openpyxl.

#include "ai/export/exportpicture.h"
#include "ai/fielded/categoricalpropertywriteexecl.h"
#include "ai/fielded/fieldedrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/snapfieldedmessages.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

// Qt Test runs each private slot as a test, and a slot named with the suffix _data fills the table
// for the slot without it. That slot then runs once per row, reading its columns with QFETCH, so
// the column names and types in both must match exactly. A failed QVERIFY or QCOMPARE returns from
// the slot at once, so the checks below it do not run for that row.
class tst_FieldedRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bounds_data();
    void bounds();
    void sliderTexts_data();
    void sliderTexts();
    void dateRule_data();
    void dateRule();
    void pageCount_data();
    void pageCount();
    void boxes();
    void panelTexts();
    void picturePaths_data();
    void picturePaths();
    void writerSplitsAndReadsBack();
    void writerWithoutRows();
    void writerReportsAFailedSave();
};

namespace {

// Holds one lower and upper bound as doubles, so a single comparison in bounds() serves request
// fields of different types.
struct Fields
{
    double low, high;
};

// Picks the request fields that belong to a slider id, so the bounds table can name an id instead
// of a member. The explicit casts are there because brace initialisation rejects an implicit
// integer to double conversion.
Fields read(const ST_MSGQueryCategoricalPropertyFaceReq &q, int id)
{
    switch (id) {
    case FieldedSimilarity: return {double(q.similarityMin), double(q.similarityMax)};
    case FieldedTemperature: return {q.temperatureMin, q.temperatureMax};
    case FieldedMassFraction: return {q.massFractionMin, q.massFractionMax};
    case FieldedConfidence: return {q.confidenceMin, q.confidenceMax};
    case FieldedPixWidth: return {double(q.faceWidthMin), double(q.faceWidthMax)};
    case FieldedPixHeight: return {double(q.faceHeightMin), double(q.faceHeightMax)};
    case FieldedIPD: return {q.ipdMin, q.ipdMax};
    case FieldedDriftAngle: return {q.driftAngleMin, q.driftAngleMax};
    case FieldedElevation: return {q.elevationAngleMin, q.elevationAngleMax};
    // The roll angle has no case of its own: an id missing from this switch is also read as roll,
    // so a new slider needs its own case or its row compares the wrong fields.
    default: return {q.rollAngleMin, q.rollAngleMax};
    }
}

} // namespace

// Slider positions are whole numbers, and the expected bounds show each scale: position 350 is
// 35.0 degrees, 7 is a quality of 0.7, width 10 is 100 pixels, and angles and similarity go
// through unchanged. An unchecked slider gives -99999 for both bounds, whatever its positions are.
void tst_FieldedRecords::bounds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("similarity") << int(FieldedSimilarity) << true << 0 << 80 << false << 0.0 << 80.0;
    QTest::newRow("similarity off") << int(FieldedSimilarity) << false << 0 << 80 << false << -99999.0 << -99999.0;
    QTest::newRow("celsius") << int(FieldedTemperature) << true << 350 << 420 << false << 35.0 << 42.0;
    // The request carries Celsius even when the slider runs in Fahrenheit: 950 is 95.0°F, and
    // (95.0 - 32) * 5 / 9 = 35.0; 1076 is 107.6°F, which gives 42.0.
    QTest::newRow("fahrenheit to celsius") << int(FieldedTemperature) << true << 950 << 1076 << true << 35.0 << 42.0;
    QTest::newRow("temperature off") << int(FieldedTemperature) << false << 950 << 1076 << true << -99999.0 << -99999.0;
    QTest::newRow("quality tenths") << int(FieldedMassFraction) << true << 0 << 7 << false << 0.0 << 0.7;
    QTest::newRow("confidence tenths") << int(FieldedConfidence) << true << 2 << 8 << false << 0.2 << 0.8;
    QTest::newRow("width tens") << int(FieldedPixWidth) << true << 10 << 50 << false << 100.0 << 500.0;
    QTest::newRow("height tens") << int(FieldedPixHeight) << true << 0 << 192 << false << 0.0 << 1920.0;
    QTest::newRow("pupils tens") << int(FieldedIPD) << true << 10 << 50 << false << 100.0 << 500.0;
    QTest::newRow("roll degrees") << int(FieldedRollAngle) << true << 0 << 90 << false << 0.0 << 90.0;
    QTest::newRow("drift off") << int(FieldedDriftAngle) << false << 0 << 90 << false << -99999.0 << -99999.0;
}

void tst_FieldedRecords::bounds()
{
    QFETCH(int, id);
    QFETCH(bool, checked);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, fahrenheit);
    QFETCH(double, low);
    QFETCH(double, high);
    ST_MSGQueryCategoricalPropertyFaceReq q;
    fillFieldedBounds(q, id, checked, lower, upper, fahrenheit);
    const Fields f = read(q, id);
    // The tolerance absorbs the rounding of tenths such as 0.7 and of the Fahrenheit conversion,
    // which an exact comparison would report as a difference.
    QVERIFY2(std::abs(f.low - low) < 1e-3, qPrintable(QString::number(f.low)));
    QVERIFY2(std::abs(f.high - high) < 1e-3, qPrintable(QString::number(f.high)));
    // The slider's range and default span are inside what the server takes.
    const FieldedSlider s = fieldedSlider(id, fahrenheit);
    QVERIFY(s.minimum <= s.low && s.low <= s.high && s.high <= s.maximum);
}

void tst_FieldedRecords::sliderTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QString>("tail");
    QTest::newRow("celsius") << int(FieldedTemperature) << 350 << 420 << false << QStringLiteral("(35.0 - 42.0)\u00b0C");
    QTest::newRow("fahrenheit") << int(FieldedTemperature) << 950 << 1076 << true << QStringLiteral("(95.0 - 107.6)\u00b0F");
    QTest::newRow("width") << int(FieldedPixWidth) << 10 << 50 << false << QStringLiteral("(100 - 500)PX");
    QTest::newRow("quality") << int(FieldedMassFraction) << 0 << 7 << false << QStringLiteral("(0.0 - 0.7)");
    QTest::newRow("angle") << int(FieldedElevation) << 5 << 60 << false << QStringLiteral("(5 - 60)\u00b0");
    QTest::newRow("similarity") << int(FieldedSimilarity) << 0 << 80 << false << QStringLiteral("(0 - 80)");
}

void tst_FieldedRecords::sliderTexts()
{
    QFETCH(int, id);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, fahrenheit);
    QFETCH(QString, tail);
    const QString text = fieldedSliderText(id, lower, upper, fahrenheit);
    // Just the end is compared, because the text in front of the range depends on the language.
    // For that part it is enough that no raw translation key, which starts with TK_, shows
    // through.
    QVERIFY2(text.endsWith(tail), qPrintable(text));
    QVERIFY(!text.startsWith(QLatin1String("TK_")));
}

// The last column is the new value for the end the user did not touch; an invalid QDateTime means
// that the pair can stay as it is. A span of 28 days is accepted, while 29 days or a reversed pair
// moves the other end to one calendar month from the changed one.
void tst_FieldedRecords::dateRule_data()
{
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("beginChanged");
    QTest::addColumn<QDateTime>("other");
    const QDateTime b(QDate(2026, 3, 1), QTime(8, 0));
    QTest::newRow("28 days stay") << b << b.addDays(28) << true << QDateTime();
    QTest::newRow("29 days: end follows") << b << b.addDays(29) << true << b.addMonths(1);
    // The end is 30 March here. One month earlier would be 30 February, so addMonths falls back to
    // the last valid day and begin becomes 28 February 2026, 08:00.
    QTest::newRow("29 days: begin follows") << b << b.addDays(29) << false << b.addDays(29).addMonths(-1);
    QTest::newRow("end before begin") << b << b.addDays(-1) << true << b.addMonths(1);
    QTest::newRow("same day") << b << b << false << QDateTime();
}

void tst_FieldedRecords::dateRule()
{
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(bool, beginChanged);
    QFETCH(QDateTime, other);
    QCOMPARE(fieldedAdjustedOther(begin, end, beginChanged), other);
}

// A partly filled page counts as a whole one: 125 rows at 50 make 3 pages. 6001 rows would need
// 121, but the result stops at 120. A size of zero or below gives 0 pages.
void tst_FieldedRecords::pageCount_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pages");
    QTest::newRow("125 of 50") << 125 << 50 << 3;
    QTest::newRow("6001 capped") << 6001 << 50 << 120;
    QTest::newRow("none") << 0 << 50 << 0;
    QTest::newRow("size 0 never divides") << 100 << 0 << 0;
    QTest::newRow("negative size") << 100 << -5 << 0;
}

void tst_FieldedRecords::pageCount()
{
    QFETCH(int, total);
    QFETCH(int, size);
    QFETCH(int, pages);
    QCOMPARE(fieldedPageCount(total, size), pages);
}

void tst_FieldedRecords::boxes()
{
    QRect box;
    QVERIFY(fieldedParseBox(QStringLiteral("100-200-40-60"), &box));
    // The text is read as x, y, width and height. The shown picture is half the source in both
    // directions, so 100, 200, 40 and 60 become 50, 100, 20 and 30.
    QCOMPARE(fieldedScaledBox(box, QSize(1920, 1080), QSize(960, 540)), QRect(50, 100, 20, 30));
    QVERIFY(!fieldedParseBox(QStringLiteral("100-200-40"), &box));
    QVERIFY(!fieldedParseBox(QStringLiteral("a-b-c-d"), &box));
    QVERIFY(!fieldedParseBox(QString(), &box));
    // A source size of zero would mean dividing by zero when scaling; the expected answer is a
    // null rectangle.
    QCOMPARE(fieldedScaledBox(QRect(1, 1, 1, 1), QSize(0, 0), QSize(10, 10)), QRect());
}

void tst_FieldedRecords::panelTexts()
{
    ST_MSGQueryCategoricalPropertyFaceNotify r;
    r.snapTime = "2026-03-01 08:00:00";
    r.faceWidth = 120;
    // The temperature text is passed in ready-made, yet the panel must show "--" for it while the
    // record's own temperature is unset. The second call passes the same text with a temperature
    // set, and then it appears.
    QStringList t = fieldedPanelTexts(r, QStringLiteral("Gate"), QStringLiteral("36.5C"));
    QCOMPARE(t.size(), int(FieldedPanelCount));
    // Unset values are "--" everywhere, a size with one unset side too.
    for (const int c : {int(FieldedSimilarityText), int(FieldedTemperatureText), int(FieldedQuality),
                        int(FieldedConfidenceText), int(FieldedSize), int(FieldedIpdText), int(FieldedDrift),
                        int(FieldedElevationText), int(FieldedRoll)})
        QCOMPARE(t.at(c), QStringLiteral("--"));
    QVERIFY(t.at(FieldedFilterReason).isEmpty());
    QCOMPARE(t.at(FieldedDevice), QStringLiteral("Gate"));
    r.faceHeight = 150;
    r.similarity = 87;
    r.temperature = 36.5f;
    r.massFraction = 0.75f;
    r.rollAngle = 12.24f;
    r.filterReason = 3;
    // Zero is a real mask value, so its text has to be filled in.
    r.mask = 0;
    t = fieldedPanelTexts(r, QStringLiteral("Gate"), QStringLiteral("36.5C"));
    QCOMPARE(t.at(FieldedSize), QStringLiteral("120x150PX"));
    QCOMPARE(t.at(FieldedSimilarityText), QStringLiteral("87%"));
    QCOMPARE(t.at(FieldedTemperatureText), QStringLiteral("36.5C"));
    // Quality is rounded to one decimal, 0.75 to 0.8, and so is the roll angle, 12.24 to 12.2.
    QCOMPARE(t.at(FieldedQuality), QStringLiteral("0.8"));
    QCOMPARE(t.at(FieldedRoll), QStringLiteral("12.2\u00b0"));
    QVERIFY(!t.at(FieldedFilterReason).isEmpty());
    QVERIFY(!t.at(FieldedMask).isEmpty());
    // The export's row: the twelve columns ending with the mask, the
    // picture column in modes 1 and 2.
    QCOMPARE(fieldedExportRow(t, 0, QString()).size(), 12);
    // Mode 0 leaves out the picture argument, so the mask stays last; in mode 1 the picture text
    // follows it as a thirteenth cell. Header and row must agree on this for each mode, or the
    // columns shift.
    QCOMPARE(fieldedExportRow(t, 0, QString()).last(), t.at(FieldedMask));
    QCOMPARE(fieldedExportRow(t, 1, QStringLiteral("p")).last(), QStringLiteral("p"));
    QCOMPARE(fieldedExportHeader(0).size(), 12);
    QCOMPARE(fieldedExportHeader(0).last(), AppLanguageTr::translate("TK_IsWearMask"));
    QCOMPARE(fieldedExportHeader(2).size(), 13);
}

// Everything up to the first slash is replaced by the pic folder beside the workbook. In
// "/snap/1.jpg" that slash comes first, so nothing is dropped and snap stays in the path. An empty
// result means the path is refused: no slash, a remainder that climbs with "..", or one that is
// itself absolute.
void tst_FieldedRecords::picturePaths_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("local");
    QTest::newRow("folders kept") << QStringLiteral("snap/2020/1.jpg") << QStringLiteral("/exp/pic/2020/1.jpg");
    QTest::newRow("leading slash") << QStringLiteral("/snap/1.jpg") << QStringLiteral("/exp/pic/snap/1.jpg");
    QTest::newRow("no slash") << QStringLiteral("1.jpg") << QString();
    QTest::newRow("climbs out") << QStringLiteral("snap/../../etc/passwd") << QString();
    QTest::newRow("absolute after") << QStringLiteral("snap//etc/passwd") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_FieldedRecords::picturePaths()
{
    QFETCH(QString, server);
    QFETCH(QString, local);
    QCOMPARE(exportPicturePath(QStringLiteral("/exp/a.xlsx"), server), local);
    QCOMPARE(fieldedWorkbookFile(QStringLiteral("/exp/a.xlsx"), 0), QStringLiteral("/exp/a.xlsx"));
    QCOMPARE(fieldedWorkbookFile(QStringLiteral("/exp/a.xlsx"), 2), QStringLiteral("/exp/a_2.xlsx"));
    // The dot in the folder name must not be taken for the start of a suffix; the number goes
    // after the file name, and the missing .xlsx is added.
    QCOMPARE(fieldedWorkbookFile(QStringLiteral("/e.x/a"), 1), QStringLiteral("/e.x/a_1.xlsx"));
}

// Five rows at two per file give a.xlsx, a_1.xlsx and a_2.xlsx. The similarity runs from 90 to 94,
// so a value found in a sheet tells which row landed there.
void tst_FieldedRecords::writerSplitsAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(path);
    writer.setHeader(fieldedExportHeader(1));
    QVector<QStringList> rows;
    for (int i = 0; i < 5; ++i) {
        ST_MSGQueryCategoricalPropertyFaceNotify r;
        r.snapTime = "2026-03-01 08:00:0" + std::to_string(i);
        r.similarity = 90 + i;
        // A name that reads as a formula stays text.
        const QString device = i == 0 ? QStringLiteral("=1+1") : QStringLiteral("Gate");
        rows << fieldedExportRow(fieldedPanelTexts(r, device, QString()), 1, QStringLiteral("TK_DownloadFailed"));
    }
    writer.setDataList(rows);
    writer.setPicMode(1);
    writer.setRowsPerFile(2);
    QSignalSpy done(&writer, &CategoricalPropertyWriteExecl::signal_complete);
    QSignalSpy progress(&writer, &CategoricalPropertyWriteExecl::signal_process);
    // The slot is called directly in this thread, after the setters and with the spies already
    // connected, so the recorded signals can be checked as soon as it returns.
    writer.slot_doLongTimeWork();
    QCOMPARE(done.size(), 1);
    QVERIFY(done.first().at(0).toBool());
    QCOMPARE(progress.last().at(0).toInt(), 5);
    QCOMPARE(progress.last().at(1).toInt(), 5);
    QProcess p;
    // An independent reader checks the files. The script prints, in argument order, one list per
    // workbook, with each cell as its value, a bar and openpyxl's type letter: s for text, f for a
    // formula, n for a number. The test needs this interpreter with openpyxl installed; without
    // them it fails rather than skips.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
out = []
for f in sys.argv[1:]:
    ws = openpyxl.load_workbook(f).active
    out.append([[("" if c.value is None else str(c.value)) + "|" + c.data_type for c in row] for row in ws.iter_rows()])
print(json.dumps(out))
)PY"),
                                                   path, dir.filePath(QStringLiteral("a_1.xlsx")),
                                                   dir.filePath(QStringLiteral("a_2.xlsx"))});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QJsonArray files = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QCOMPARE(files.size(), 3);
    // Two, two and one result rows, each file with its header.
    const int expected[] = {3, 3, 2};
    for (int f = 0; f < 3; ++f) {
        const QJsonArray sheet = files.at(f).toArray();
        QCOMPARE(sheet.size(), expected[f]);
        QCOMPARE(sheet.at(0).toArray().size(), 13);
        for (const auto &row : sheet)
            for (const auto &cell : row.toArray())
                QVERIFY2(cell.toString().endsWith(QLatin1String("|s")), qPrintable(cell.toString()));
    }
    // Index 0 in a sheet is the header, so index 1 is the first result row. Column 12 is the
    // picture column, where the key is expected back untranslated.
    const QJsonArray first = files.at(0).toArray().at(1).toArray();
    QCOMPARE(first.at(1).toString(), QStringLiteral("=1+1|s"));
    QCOMPARE(first.at(2).toString(), QStringLiteral("90%|s"));
    QCOMPARE(first.at(4).toString(), QStringLiteral("--|s"));
    QCOMPARE(first.at(12).toString(), QStringLiteral("TK_DownloadFailed|s"));
    // The third file holds just the fifth row, whose similarity is 90 + 4.
    QCOMPARE(files.at(2).toArray().at(1).toArray().at(2).toString(), QStringLiteral("94%|s"));
}

// With no rows there is still one progress signal, carrying 0, and one completion that reports
// false, so a waiting caller gets its answer. No workbook may be left behind, not even one with a
// header alone.
void tst_FieldedRecords::writerWithoutRows()
{
    QTemporaryDir dir;
    CategoricalPropertyWriteExecl writer;
    writer.setFilePath(dir.filePath(QStringLiteral("a.xlsx")));
    QSignalSpy done(&writer, &CategoricalPropertyWriteExecl::signal_complete);
    QSignalSpy progress(&writer, &CategoricalPropertyWriteExecl::signal_process);
    writer.slot_doLongTimeWork();
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().at(0).toInt(), 0);
    QCOMPARE(done.size(), 1);
    QVERIFY(!done.first().at(0).toBool());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void tst_FieldedRecords::writerReportsAFailedSave()
{
    QTemporaryDir dir;
    CategoricalPropertyWriteExecl writer;
    // A folder that does not exist: the file cannot be written.
    writer.setFilePath(dir.filePath(QStringLiteral("gone/a.xlsx")));
    writer.setHeader(fieldedExportHeader(0));
    // One row is enough to get past the case without rows, so the false result comes from the
    // save.
    writer.setDataList({QStringList{QStringLiteral("x")}});
    QSignalSpy done(&writer, &CategoricalPropertyWriteExecl::signal_complete);
    writer.slot_doLongTimeWork();
    QCOMPARE(done.size(), 1);
    QVERIFY(!done.first().at(0).toBool());
}

// Supplies main(), which creates the application object and runs the slots. The .moc include below
// is required because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_FieldedRecords)
#include "tst_fieldedrecords.moc"
