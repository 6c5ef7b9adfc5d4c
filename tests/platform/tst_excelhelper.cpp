// Workbooks: reading files made by an independent writer (openpyxl, and
// hand-made parts for what openpyxl never writes), writing files that
// openpyxl reads back, the refused formats and the failure paths.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/excel/excelengine.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/excel/excelsheetstream.h"
#include "tests/support/ownermode.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <sys/stat.h>

namespace {
// Debian's interpreter, which sees python3-openpyxl.
const QString kPython = QStringLiteral("/usr/bin/python3");

// One cell as "<kind>:<value>": s text, i integer, f floating point,
// d date, t date and time, h time, b boolean; an empty text is "s:".
QString describe(const QVariant &v)
{
    // The switch goes by the stored type, not by what the value could convert to, so the letter
    // proves which type the reader chose. A plain int has no case and shows as "?:", as does an
    // invalid variant: integers must arrive as LongLong. QString::number() keeps six significant
    // digits, so 1e20 reads "1e+20"; a longer fraction would be rounded here.
    switch (v.userType()) {
    case QMetaType::QString: return QStringLiteral("s:") + v.toString();
    case QMetaType::LongLong: return QStringLiteral("i:") + v.toString();
    case QMetaType::Double: return QStringLiteral("f:") + QString::number(v.toDouble());
    case QMetaType::QDate: return QStringLiteral("d:") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return QStringLiteral("t:") + v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QTime: return QStringLiteral("h:") + v.toTime().toString(Qt::ISODate);
    case QMetaType::Bool: return QStringLiteral("b:") + (v.toBool() ? "true" : "false");
    default: return QStringLiteral("?:") + v.toString();
    }
}

// Turns each row into one string, so a failed QCOMPARE shows the whole row. The bars also give the
// number of cells: a row of "a", an empty text and "c" becomes "s:a|s:|s:c", and one more empty
// cell at the end would add "|s:".
QStringList describeRows(const ExcelDataList &rows)
{
    QStringList out;
    for (const ExcelRow &row : rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << describe(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

// Checks the workbook code against a second implementation in both directions. initTestCase() has
// Python write the input files into m_dir; the reading tests open them, and the writing tests hand
// their results back to Python, which prints JSON about what it found. Most tests go through the
// one ExcelHelper instance, whose last error and finished signal they share, so a signal spy is
// made inside the test that counts with it. Tests that list a folder's contents use a temporary
// folder of their own, because m_dir fills up during the run.
class tst_ExcelHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsIndependentWorkbooks_data();
    void readsIndependentWorkbooks();
    void refusesWhatIsNoWorkbook_data();
    void refusesWhatIsNoWorkbook();
    void writesWhatOpenpyxlReads();
    void roundTripKeepsTypes();
    void styledCellsKeepTheirLook();
    void failedWriteLeavesNoFile();
    void workbooksAreTheOwnersAlone_data();
    void workbooksAreTheOwnersAlone();
    void writesFromAWorkerThread();
    void engineWritesSheetsAndCharts();
    void streamWritesBlocksAsTheyCome();
    void streamThatEndsUnwrittenLeavesTheOldFile_data();
    void streamThatEndsUnwrittenLeavesTheOldFile();

private:
    // Runs a Python script with arguments; its standard output, or a failure.
    QByteArray python(const QString &script, const QStringList &args = {});
    // Lives as long as the test object and is removed with its contents by its destructor. Files
    // here need names of their own, since later tests may still read earlier ones: shared.xlsx is
    // also copied by refusesWhatIsNoWorkbook().
    QTemporaryDir m_dir;
};

// Runs the script with "-c", so the first entry of args is sys.argv[1] in it. On failure the
// script's error output goes to the log and the result is "FAILED". That is no JSON, so callers
// that parse the output get an empty document and stop at their own check, which prints this text.
QByteArray tst_ExcelHelper::python(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start(kPython, QStringList{QStringLiteral("-c"), script} + args);
    // waitForFinished() is false when the interpreter could not be started as well as when the
    // script runs longer than 60 seconds; the exit code is looked at only after it has ended in
    // time.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return QByteArray("FAILED");
    }
    return p.readAllStandardOutput();
}

void tst_ExcelHelper::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Without the folder no input file could be written; a failure in initTestCase() makes Qt Test
    // skip the test functions altogether.
    QVERIFY(m_dir.isValid());
    // Workbooks of an independent writer: openpyxl for ordinary sheets,
    // hand-written parts for inline strings, rich text, cells without
    // references and the 1904 date system, which openpyxl does not write.
    const QString script = QStringLiteral(R"PY(
import sys, datetime, zipfile, openpyxl
d = sys.argv[1]
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["Name", "Ort"]); ws.append(["Kamera 1", "北门"]); ws.append(["Kamera 1", "南门"])
wb.save(d + "/shared.xlsx")
wb = openpyxl.Workbook(); ws = wb.active
ws["A1"] = datetime.datetime(2024, 5, 1, 10, 20, 30)
ws["B1"] = datetime.date(2023, 12, 31); ws["B1"].number_format = "yyyy-mm-dd"
ws["C1"] = datetime.time(7, 5, 0)
ws["D1"] = 45000; ws["D1"].number_format = "d/m/yyyy"
ws["E1"] = 45000.25; ws["E1"].number_format = '[$-409]yyyy"年"m"月"d"日" h:mm'
ws["F1"] = 45000; ws["F1"].number_format = "0.00"
wb.save(d + "/dates.xlsx")
wb = openpyxl.Workbook(); ws = wb.active
ws["A1"] = "a"; ws["C1"] = "c"; ws["F1"] = None
ws["B2"] = 7
ws["A3"] = "x"; ws["B3"] = ""; ws["D3"] = "   "
wb.save(d + "/empty.xlsx")
wb = openpyxl.Workbook(); ws = wb.active
ws["A1"] = "title"; ws["A4"] = "four"; ws["B9"] = "nine"; ws["A7"] = None
wb.save(d + "/gaps.xlsx")
wb = openpyxl.Workbook(); ws = wb.active
ws.append([13800138000, 8080, 1.5, -3, 1e20, True, False, "0123"])
wb.save(d + "/numbers.xlsx")
sheet = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
  '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>inline</t></is></c>'
  '<c t="inlineStr"><is><r><t>ri</t></r><r><t>ch</t></r><rPh><t>ignored</t></rPh></is></c>'
  '<c r="D1" s="1"><v>0</v></c><c r="E1" t="str"><f>A1&amp;"x"</f><v>inlinex</v></c>'
  '<c r="F1" t="e"><v>#DIV/0!</v></c></row></sheetData></worksheet>')
wbxml = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
  'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/>'
  '<sheets><sheet name="Data" sheetId="1" r:id="rId7"/></sheets></workbook>')
rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
  '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/sheets/data.xml"/>'
  '<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
  '</Relationships>')
styles = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
  '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>')
with zipfile.ZipFile(d + "/inline.xlsx", "w") as z:
  z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
  z.writestr("xl/workbook.xml", wbxml); z.writestr("xl/_rels/workbook.xml.rels", rels)
  z.writestr("xl/styles.xml", styles); z.writestr("xl/sheets/data.xml", sheet)
import xlwt
book = xlwt.Workbook(); ws = book.add_sheet("Persons")
ws.write(0, 0, "Name"); ws.write(0, 1, "Ort")
ws.write(1, 0, "Kamera 1"); ws.write(1, 1, "北门")
ws.write(2, 0, 13800138000); ws.write(2, 1, 1.5); ws.write(2, 3, -3); ws.write(2, 4, "0123")
ws.write(3, 0, datetime.date(2023, 12, 31), xlwt.easyxf(num_format_str="yyyy-mm-dd"))
ws.write(3, 1, datetime.datetime(2024, 5, 1, 10, 20, 30), xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss"))
ws.write(3, 2, 45000, xlwt.easyxf(num_format_str="0.00"))
ws.write(5, 1, "after a gap")
book.add_sheet("Second").write(0, 0, "never read")
book.save(d + "/persons.xls")
import shutil; shutil.copy(d + "/persons.xls", d + "/persons-named.xlsx")
print("ok")
)PY");
    // "ok" is the script's last statement, so it appears only if every workbook was saved. An
    // exception on the way, such as a missing openpyxl or xlwt module, ends Python with a non-zero
    // code and gives "FAILED" here. trimmed() takes off the newline that print() adds.
    QCOMPARE(python(script, {m_dir.path()}).trimmed(), QByteArray("ok"));
}

// The first row of a sheet is expected apart from the others, because getExcelList() hands it out
// as the header. Files with a single row therefore expect an empty list of rows.
void tst_ExcelHelper::readsIndependentWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("shared strings, repeated and CJK")
        << "shared.xlsx" << QStringList{"s:Name|s:Ort"} << QStringList{"s:Kamera 1|s:北门", "s:Kamera 1|s:南门"};
    // A date is a number of days shown through a date format, so the format decides the type:
    // 45000 reads as 2023-03-15 under "d/m/yyyy" but stays the integer 45000 under "0.00". The
    // quarter in 45000.25 is six hours, hence 06:00:00.
    QTest::newRow("date formats, built-in and custom; a plain number stays a number")
        << "dates.xlsx"
        << QStringList{"t:2024-05-01T10:20:30|d:2023-12-31|h:07:05:00|d:2023-03-15|t:2023-03-15T06:00:00|i:45000"}
        << QStringList{};
    // B1 was not written but lies between two texts, so it keeps its place as an empty text; F1
    // holds nothing and adds no cells after "c". Three blanks in D3 are content, and keep the row
    // four cells long.
    QTest::newRow("empty cells inside a row read empty, trailing ones end the row")
        << "empty.xlsx" << QStringList{"s:a|s:|s:c"} << QStringList{"s:|i:7", "s:x|s:|s:|s:   "};
    // Only rows 1, 4 and 9 hold values. Row 7 has a cell without a value and is left out like the
    // missing ones. In row 9 the text stands in column B, so an empty cell goes before it: columns
    // are kept where rows are not.
    QTest::newRow("sheet with gaps: empty rows left out")
        << "gaps.xlsx" << QStringList{"s:title"} << QStringList{"s:four", "s:|s:nine"};
    // 1e20 is integral but beyond 64 bits, so it stays floating point, while 13800138000 is beyond
    // 32 bits and must not be cut. "0123" was written as text and keeps its leading zero.
    QTest::newRow("numbers: integral ones as plain integer text")
        << "numbers.xlsx" << QStringList{"i:13800138000|i:8080|f:1.5|i:-3|f:1e+20|b:true|b:false|s:0123"}
        << QStringList{};
    // The second cell names no reference and falls in B1, right after A1; its two runs join to
    // "rich" and the phonetic text is dropped. C1 is the gap before D1. D1 holds 0 with a date
    // style, which is 1904-01-01 because the workbook counts from 1904. The formula cell gives its
    // stored result and the error cell its text.
    QTest::newRow("inline strings, rich runs, cells without reference, 1904 dates, formula text, errors")
        << "inline.xlsx" << QStringList{"s:inline|s:rich|s:|d:1904-01-01|s:inlinex|s:#DIV/0!"} << QStringList{};
    // Shared by the two rows below, which read the same bytes under different names. The third
    // cell of the second row was not written and reads empty; sheet row 5 is left out, and the
    // text of the second sheet must not turn up.
    const QStringList xlsRows{"s:Kamera 1|s:北门", "i:13800138000|f:1.5|s:|i:-3|s:0123",
                              "d:2023-12-31|t:2024-05-01T10:20:30|i:45000", "s:|s:after a gap"};
    QTest::newRow("old binary format (xlwt): first sheet, same cell rules")
        << "persons.xls" << QStringList{"s:Name|s:Ort"} << xlsRows;
    QTest::newRow("old binary content under an xlsx name: the content decides")
        << "persons-named.xlsx" << QStringList{"s:Name|s:Ort"} << xlsRows;
}

void tst_ExcelHelper::readsIndependentWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(QStringList, header);
    QFETCH(QStringList, rows);
    ExcelRow head;
    const ExcelDataList data = ExcelHelper::instance()->getExcelList(m_dir.filePath(file), head);
    // Checked before the contents, since an empty list is also the right answer for a workbook
    // with only a header row; the error text tells the two apart.
    QCOMPARE(ExcelHelper::instance()->lastError(), QString());
    QCOMPARE(describeRows({head}), header);
    QCOMPARE(describeRows(data), rows);
}

void tst_ExcelHelper::refusesWhatIsNoWorkbook_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorKey");
    // Eight leading bytes and 504 zeros make 512 bytes: a file that starts like the old format and
    // has no sheet behind it.
    QTest::newRow("damaged old binary format")
        << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0') << "TK_ExcelNotWorkbook";
    QTest::newRow("text file") << QByteArray("name;ip\ncam;1.2.3.4\n") << "TK_ExcelNotWorkbook";
    QTest::newRow("truncated zip") << QByteArray("PK\x03\x04garbage", 13) << "TK_ExcelNotWorkbook";
    QTest::newRow("empty file") << QByteArray() << "TK_ExcelNotWorkbook";
}

void tst_ExcelHelper::refusesWhatIsNoWorkbook()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorKey);
    // One name serves all data rows, so the file is truncated on opening, and it is removed
    // further down before a real workbook takes its place.
    const QString path = m_dir.filePath(QStringLiteral("refused.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    // Filled beforehand to show that a refused file clears the caller's header, rather than
    // leaving the header of a file read earlier.
    ExcelRow header{QStringLiteral("stale")};
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    QVERIFY(header.isEmpty());
    QCOMPARE(ExcelHelper::instance()->lastError(), AppLanguageTr::translate(errorKey));
    // A text still beginning with "TK_" would be the bare key. Without this line the comparison
    // above would also pass if the key had no translation and both sides showed it.
    QVERIFY(!AppLanguageTr::translate(errorKey).startsWith(QLatin1String("TK_")));

    // The same name with workbook content is read: the content decides.
    QFile::remove(path);
    // QFile::copy() does not overwrite, so the removal before it is needed. The copy is in the new
    // format under an .xls name, the reverse of persons-named.xlsx.
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("shared.xlsx")), path));
    // The sheet has three rows; the first goes to the header and two are left.
    QCOMPARE(ExcelHelper::instance()->getExcelList(path, header).size(), 2);
}

void tst_ExcelHelper::writesWhatOpenpyxlReads()
{
    const QString path = m_dir.filePath(QStringLiteral("written.xlsx"));
    // The picture is 40 by 20 pixels but is asked to show at 95 by 100 below, so the check of its
    // size in the file cannot pass by the image's own measures.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(Qt::red));
    ExcelDataList rows;
    rows << ExcelRow{QStringLiteral("Name"), QStringLiteral("Count"), QStringLiteral("When"), QStringLiteral("Pic")};
    rows << ExcelRow{QStringLiteral("=HYPERLINK(\"x\")"), 42, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)),
                     QVariant::fromValue(ExcelPicture{red, QSize(95, 100)})};
    rows << ExcelRow{QStringLiteral("北门 \"quoted\" <tag>"), 2.5, QDate(2000, 1, 1), QVariant()};
    ExcelWriteOptions options;
    options.sheetName = QStringLiteral("Devices");
    // Columns and rows are counted from 0 here and by letter or from 1 in openpyxl: column 3 is
    // "D" and row 0 is its row 1.
    options.columnWidths.insert(3, 13.5);
    options.rowHeights.insert(0, 15.0);
    // Rows without an entry in rowHeights take this height, which the script reads back from row
    // 2.
    options.defaultRowHeight = 75.0;
    QSignalSpy finished(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    // The signal has been sent by the time setExcel() returns, because the call is made in the
    // spy's own thread; no waiting is needed, unlike in writesFromAWorkerThread().
    QVERIFY(ExcelHelper::instance()->setExcel(path, rows, options));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), path);
    QCOMPARE(finished.at(0).at(1).toBool(), true);

    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, re, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active
rows = [[None if c is None else (c.isoformat() if hasattr(c, "isoformat") else c) for c in r] for r in ws.iter_rows(values_only=True)]
# openpyxl keeps pictures only with Pillow: the drawing part is read as it stands.
z = zipfile.ZipFile(sys.argv[1])
drawings = [n for n in z.namelist() if n.startswith("xl/drawings/drawing") and n.endswith(".xml")]
x = z.read(drawings[0]).decode()
frm = re.search(r"<xdr:from><xdr:col>(\d+)</xdr:col>.*?<xdr:row>(\d+)</xdr:row>", x)
ext = re.search(r'<a:ext cx="(\d+)" cy="(\d+)"', x)
print(json.dumps({"sheet": ws.title, "rows": rows, "width": ws.column_dimensions["D"].width,
  "h1": ws.row_dimensions[1].height or 15.0, "h2": ws.row_dimensions[2].height, "images": len([n for n in z.namelist() if n.startswith("xl/media/")]),
  "anchor": [int(frm.group(2)), int(frm.group(1))], "img": [round(int(ext.group(1)) / 9525), round(int(ext.group(2)) / 9525)]}))
)PY"), {path});
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    // Failing here prints what Python returned, so a script error is not mistaken for a wrong
    // value in the checks below.
    QVERIFY2(!o.isEmpty(), out.constData());
    QCOMPARE(o.value("sheet").toString(), QStringLiteral("Devices"));
    const QJsonArray r = o.value("rows").toArray();
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.at(1).toArray().at(0).toString(), QStringLiteral("=HYPERLINK(\"x\")")); // text, not a formula
    QCOMPARE(r.at(1).toArray().at(1).toDouble(), 42.0);
    QCOMPARE(r.at(1).toArray().at(2).toString(), QStringLiteral("2024-02-29T23:59:58"));
    QCOMPARE(r.at(2).toArray().at(0).toString(), QStringLiteral("北门 \"quoted\" <tag>"));
    QCOMPARE(r.at(2).toArray().at(1).toDouble(), 2.5);
    // A workbook has no separate type for a date without a time, so openpyxl gives a date cell as
    // midnight of that day.
    QCOMPARE(r.at(2).toArray().at(2).toString(), QStringLiteral("2000-01-01T00:00:00"));
    // The file stores the width with the cell padding added (under one character).
    QVERIFY(o.value("width").toDouble() > 13.5 && o.value("width").toDouble() < 14.5);
    QCOMPARE(o.value("h1").toDouble(), 15.0);
    QCOMPARE(o.value("h2").toDouble(), 75.0);
    QCOMPARE(o.value("images").toInt(), 1);
    // The script prints the row first, both counted from 0: row 1 and column 3 are cell D2, where
    // the picture stood in the rows.
    QCOMPARE(o.value("anchor").toArray(), (QJsonArray{1, 3}));
    // The drawing gives sizes in units of 9525 to the pixel, so a width of 95 is stored as 904875
    // and the script divides it back.
    QCOMPARE(o.value("img").toArray().at(0).toInt(), 95);
    QCOMPARE(o.value("img").toArray().at(1).toInt(), 100);
}

void tst_ExcelHelper::roundTripKeepsTypes()
{
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xlsx"));
    ExcelDataList rows;
    rows << ExcelRow{QStringLiteral("t1"), QStringLiteral("t2")};
    // One cell for each type the reader can tell apart, apart from a bare time. The empty text
    // inside the row must hold its column, and the 64-bit literal would not fit an int.
    rows << ExcelRow{QStringLiteral("a"), QString(), QStringLiteral("c"), 13800138000ll, 1.25, true,
                     QDate(2021, 3, 4), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)), QStringLiteral("0123")};
    rows << ExcelRow{QString(QStringLiteral("x")).repeated(40000)};
    QVERIFY(ExcelHelper::instance()->setExcel(path, rows));
    ExcelRow header;
    const ExcelDataList back = ExcelHelper::instance()->getExcelList(path, header);
    QCOMPARE(describeRows({header}), QStringList{"s:t1|s:t2"});
    QCOMPARE(back.size(), 2);
    // Row 0 of the result is the second row written, as the first became the header. The types
    // must come back too, so a date turned into a date and time would fail by its letter.
    QCOMPARE(describeRows({back.at(0)}),
             QStringList{"s:a|s:|s:c|i:13800138000|f:1.25|b:true|d:2021-03-04|t:2021-03-04T05:06:07|s:0123"});
    QCOMPARE(back.at(1).at(0).toString().size(), 32767); // a cell's limit
}

void tst_ExcelHelper::styledCellsKeepTheirLook()
{
    // Two looks used twice each, beside plain cells of the same kinds: each
    // cell keeps its own colour, number format and type in the file.
    const QString path = m_dir.filePath(QStringLiteral("styled.xlsx"));
    // Wraps a value with its look in one variant, as the writer takes it beside plain values. An
    // invalid colour asks for no colour, and an empty format leaves the choice to the writer.
    const auto styled = [](const QVariant &value, const QColor &colour, const QString &format = QString()) {
        return QVariant::fromValue(ExcelCell{value, colour, format});
    };
    ExcelDataList rows;
    rows << ExcelRow{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // The same number stands with and without a look side by side, so a style running over into
    // the next cell would show. The row below uses the red and blue looks again, with the red one
    // now on an integer.
    rows << ExcelRow{styled(61.5, Qt::red, QStringLiteral("0.00")), 61.5, styled(QStringLiteral("=1+1"), Qt::blue),
                     styled(QDate(2026, 12, 30), QColor())};
    rows << ExcelRow{styled(7, Qt::red, QStringLiteral("0.00")), styled(QStringLiteral("x"), Qt::blue),
                     QStringLiteral("plain"), QDate(2026, 12, 31)};
    ExcelWriteOptions options;
    // Gives text cells the number format "@", as the expected values show for styled and plain
    // texts alike; numbers and dates keep theirs.
    options.textFormat = true;
    QVERIFY(ExcelHelper::writeWorkbook(path, rows, options));
    // Each cell comes back as type, value, colour and number format, joined by bars. min_row=2
    // passes over the header row.
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def look(c):
    colour = c.font.color.rgb if c.font is not None and c.font.color is not None and c.font.color.type == "rgb" else ""
    return "%s|%s|%s|%s" % (c.data_type, c.value.isoformat() if hasattr(c.value, "isoformat") else c.value, colour, c.number_format)
print(json.dumps([[look(c) for c in row] for row in ws.iter_rows(min_row=2)]))
)PY"), {path});
    const QJsonArray r = QJsonDocument::fromJson(out).array();
    QVERIFY2(r.size() == 2, out.constData());
    // Colours are alpha, red, green, blue in hex, so FFFF0000 is opaque red. An empty third field
    // means no colour of its own, as for the date that was given an invalid one.
    const QStringList expected{
        "n|61.5|FFFF0000|0.00", "n|61.5||General", "s|=1+1|FF0000FF|@", "d|2026-12-30T00:00:00||yyyy-mm-dd",
        "n|7|FFFF0000|0.00",    "s|x|FF0000FF|@",  "s|plain||@",        "d|2026-12-31T00:00:00||yyyy-mm-dd"};
    QStringList seen;
    // Flattens the two rows of four into one list, in reading order, to match the expected list.
    for (const QJsonValue &row : r)
        for (const QJsonValue &cell : row.toArray())
            seen << cell.toString();
    QCOMPARE(seen, expected);
    // Read back, a styled cell is its value.
    ExcelRow header;
    const ExcelDataList back = ExcelHelper::instance()->getExcelList(path, header);
    // Only the first data row is compared. The text "=1+1" comes back as it was, not as a result
    // of 2.
    QCOMPARE(describeRows(back).first(), QStringLiteral("f:61.5|f:61.5|s:=1+1|d:2026-12-30"));
}

// Crosses the two writers with the two starting points. The tags become file names in the test, so
// they must differ from one another and hold no slash.
void tst_ExcelHelper::workbooksAreTheOwnersAlone_data()
{
    QTest::addColumn<bool>("engine");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("rows, a new file") << false << false;
    QTest::newRow("rows over a file others could read") << false << true;
    QTest::newRow("sheets and charts, a new file") << true << false;
    QTest::newRow("sheets and charts over a file others could read") << true << true;
}

// Every export's workbook (persons, plates, passes, reports, statistics)
// is written by one of the two writers: whatever the umask, it is the
// user's alone before it takes its name.
void tst_ExcelHelper::workbooksAreTheOwnersAlone()
{
    QFETCH(bool, engine);
    QFETCH(bool, replaces);
    // Under 022 an ordinarily created file is readable by group and others, so owner-only
    // permissions can come only from the writer. The mask belongs to the whole process, which is
    // why the old one is kept and put back.
    const mode_t before = ::umask(022);
    const QString path = m_dir.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()));
    if (replaces) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Set outright, so the old file is open to others whatever its creation gave it. A writer
        // that kept the replaced file's permissions would be found out by this.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
    }
    bool saved = false;
    if (engine) {
        ExcelEngine excel(path);
        // The chain stops at the first step that fails, and Close() follows in either case. A bool
        // is kept instead of checking at once, so that the mask is put back first.
        saved = excel.Open(1, false, QStringLiteral("Table")) && excel.SetBatchCellData({{QStringLiteral("a"), 1}})
                && excel.Save();
        excel.Close();
    } else {
        ExcelDataList rows;
        rows << ExcelRow{QStringLiteral("name"), QStringLiteral("card")} << ExcelRow{QStringLiteral("Ada"), 7};
        saved = ExcelHelper::instance()->setExcel(path, rows);
    }
    ::umask(before);
    // Stands after the mask is restored, since a failing QVERIFY leaves the function immediately.
    QVERIFY(saved);
    // The permissions are printed in hex because Qt's flags use one hex digit for each class of
    // user, which makes a stray group or other bit easy to see.
    QVERIFY2(KelvaneTest::ownerOnly(path), qPrintable(QString::number(QFileInfo(path).permissions(), 16)));
}

void tst_ExcelHelper::failedWriteLeavesNoFile()
{
    // A folder of its own, so that listing it shows whatever a failed write left behind.
    QTemporaryDir dir;
    const ExcelDataList rows{ExcelRow{QStringLiteral("a")}};
    QSignalSpy finished(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    // A folder that does not exist, and a target that is a folder.
    QVERIFY(!ExcelHelper::instance()->setExcel(dir.filePath(QStringLiteral("missing/out.xlsx")), rows));
    QVERIFY(!ExcelHelper::instance()->lastError().isEmpty());
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("taken.xlsx"))));
    QVERIFY(!ExcelHelper::instance()->setExcel(dir.filePath(QStringLiteral("taken.xlsx")), rows));
    // A failure is announced as well as a success, once per call, with false as the second
    // argument; a caller waiting for the signal is not left hanging.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(1).at(1).toBool(), false);
    // The folder taken.xlsx is no file and does not count. Hidden entries are listed too, so a
    // temporary file with a leading dot would be seen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A successful write replaces the old file whole.
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    // Three rows are replaced by one: rows left over from the longer sheet would be read as data
    // below, and an untouched file would still give "old" as its header.
    QVERIFY(ExcelHelper::instance()->setExcel(path, ExcelDataList{ExcelRow{"old"}, ExcelRow{"1"}, ExcelRow{"2"}}));
    QVERIFY(ExcelHelper::instance()->setExcel(path, ExcelDataList{ExcelRow{"new"}}));
    ExcelRow header;
    QVERIFY(ExcelHelper::instance()->getExcelList(path, header).isEmpty());
    QCOMPARE(header, ExcelRow{QStringLiteral("new")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.xlsx"});
}

void tst_ExcelHelper::writesFromAWorkerThread()
{
    // Exports write in worker threads; the finished signal reaches the GUI
    // thread queued.
    const QString path = m_dir.filePath(QStringLiteral("thread.xlsx"));
    // Made before the thread starts, or a quick write could send its signal before anyone counts
    // it.
    QSignalSpy finished(ExcelHelper::instance(), &ExcelHelper::sig_saveExcelFinish);
    // The path is captured by value, so the thread has a copy of its own and shares no local of
    // this function.
    QThread *worker = QThread::create([path] {
        ExcelHelper::instance()->setExcel(path, ExcelDataList{ExcelRow{"a"}, ExcelRow{1}});
    });
    worker->start();
    QVERIFY(finished.wait(10000));
    // The signal is sent from inside setExcel(), so the thread may still be running when it
    // arrives. Deleting a running QThread aborts the program, hence this wait before the delete.
    QVERIFY(worker->wait(10000));
    delete worker;
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    ExcelRow header;
    QCOMPARE(describeRows(ExcelHelper::instance()->getExcelList(path, header)), QStringList{"i:1"});
}

void tst_ExcelHelper::engineWritesSheetsAndCharts()
{
    const QString path = m_dir.filePath(QStringLiteral("engine.xlsx"));
    {
        // The inner block ends the engine's life before Python opens the file, so what is read
        // depends on nothing still held in memory.
        ExcelEngine excel(path);
        // The engine is usable between Open() and Close() only: invalid here, valid after Open(),
        // and invalid again at the end of the test.
        QVERIFY(!excel.IsValid());
        QVERIFY(excel.Open(1, false, QStringLiteral("Charts")));
        QVERIFY(excel.IsValid());
        QList<QVariant> categories{QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East")};
        // Each series has one value per category, three here, and a name of its own.
        std::vector<ExcelEngine::ChartYValues> series{{{1, 2, 3}, QStringLiteral("checked")},
                                                      {{0, 1, 1}, QStringLiteral("alarms")}};
        QVERIFY(excel.Paint(ExcelEngine::xlColumnClustered, categories, series, QStringLiteral("By area"), 0, 0, 600,
                            300));
        QVERIFY(excel.Paint(ExcelEngine::xlLineMarkers, categories, series, QStringLiteral("Trend"), 0, 320, 600, 300));
        std::vector<ExcelEngine::ChartYValues> pie{{{5, 3, 2}, QStringLiteral("share")}};
        QVERIFY(excel.Paint(ExcelEngine::xlPie, categories, pie, QStringLiteral("Share"), 620, 0, 300, 300));
        // The new sheet becomes the current one, so the cells that follow go to "Table" and the
        // charts stay on "Charts".
        QVERIFY(excel.AppendSheet(QStringLiteral("Table")));
        QVERIFY(excel.SetBatchCellData({{QStringLiteral("Org"), QStringLiteral("Count")}}));
        // A second batch continues under the first: the header is row 1, and these two become rows
        // 2 and 3 rather than overwriting it.
        QVERIFY(excel.SetBatchCellData({{QStringLiteral("North"), 4}, {QStringLiteral("South"), 0}}));
        QVERIFY(!QFile::exists(path)); // nothing on disk before Save
        QVERIFY(excel.Save());
        excel.Close();
    }
    // Charts are sorted by part name, which the checks below expect to follow the order of the
    // Paint() calls. A chart of none of the three kinds makes the [0] raise, so the script fails
    // and the result is not JSON.
    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
z = zipfile.ZipFile(sys.argv[1])
charts = sorted(n for n in z.namelist() if n.startswith("xl/charts/chart"))
kinds = []
for n in charts:
    x = z.read(n).decode()
    kinds.append([k for k in ("c:barChart", "c:lineChart", "c:pieChart") if k in x][0] + ("+marker" if "c:marker>" in x or "<c:marker><c:symbol val=\"automatic\"" in x else ""))
print(json.dumps({"sheets": wb.sheetnames, "table": [list(r) for r in wb["Table"].iter_rows(values_only=True)], "charts": kinds}))
)PY"), {path});
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    QVERIFY2(!o.isEmpty(), out.constData());
    QCOMPARE(o.value("sheets").toArray(), (QJsonArray{"Charts", "Table"}));
    QCOMPARE(o.value("table").toArray(),
             (QJsonArray{QJsonArray{"Org", "Count"}, QJsonArray{"North", 4}, QJsonArray{"South", 0}}));
    const QJsonArray charts = o.value("charts").toArray();
    QCOMPARE(charts.size(), 3);
    QCOMPARE(charts.at(0).toString(), QStringLiteral("c:barChart"));
    // Only the start is compared, because the script may add "+marker" to a chart's kind.
    QVERIFY(charts.at(1).toString().startsWith(QLatin1String("c:lineChart")));
    QCOMPARE(charts.at(2).toString(), QStringLiteral("c:pieChart"));

    // A closed engine without Save writes nothing.
    const QString unsaved = m_dir.filePath(QStringLiteral("unsaved.xlsx"));
    ExcelEngine excel(unsaved);
    QVERIFY(excel.Open(1, false, QString()));
    QVERIFY(excel.SetBatchCellData({{1}}));
    excel.Close();
    QVERIFY(!excel.IsValid());
    QVERIFY(!QFile::exists(unsaved));
}

// Blocks handed over one after another make one sheet in their order, which
// openpyxl reads back; the widths fit every block's texts, the file is the
// owner's alone and nothing else is left in the folder.
void tst_ExcelHelper::streamWritesBlocksAsTheyCome()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.xlsx"));
    ExcelSheetStream stream;
    ExcelWriteOptions options;
    options.sheetName = QStringLiteral("Report");
    options.textFormat = true;
    QVERIFY(stream.start(path, options, true));
    // A stream writes one workbook at a time; a second start() before the first has finished is
    // refused and must not disturb the rows that follow.
    QVERIFY(!stream.start(path, options, true));
    stream.append({ExcelRow{QStringLiteral("Name"), QStringLiteral("Door")}});
    stream.append({ExcelRow{QStringLiteral("Ada"), QStringLiteral("北门")}, ExcelRow{QStringLiteral("=1+1"), 7}});
    // An empty block is allowed and adds no row: 1 + 2 + 0 + 1 gives the four rows counted below.
    stream.append({});
    stream.append({ExcelRow{QStringLiteral("a name as long as thirty-four char"), QString()}});
    // Set up before finish(), as the rest of the writing is awaited through the event loop and the
    // signal is the only word of its end.
    QSignalSpy finished(&stream, &ExcelSheetStream::finished);
    stream.finish();
    QVERIFY(finished.wait(10000));
    // The signal carries an error text, and an empty one means success; the refused case in the
    // next test expects the opposite.
    QCOMPARE(finished.first().at(0).toString(), QString());
    QCOMPARE(stream.writtenRows(), 4);
    QVERIFY(!stream.isWriting());
    QVERIFY(KelvaneTest::ownerOnly(path));
    // The listing includes hidden files, so the temporary file must be gone once the workbook has
    // its name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stream.xlsx"});

    const QByteArray out = python(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"sheet": ws.title, "rows": [list(r) for r in ws.iter_rows(values_only=True)],
  "a": ws.column_dimensions["A"].width, "b": ws.column_dimensions["B"].width}))
)PY"), {path});
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    QVERIFY2(!o.isEmpty(), out.constData());
    QCOMPARE(o.value("sheet").toString(), QStringLiteral("Report"));
    const QJsonArray rows = o.value("rows").toArray();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(1).toArray(), (QJsonArray{"Ada", "北门"}));
    QCOMPARE(rows.at(2).toArray().at(0).toString(), QStringLiteral("=1+1")); // text, not a formula
    QCOMPARE(rows.at(2).toArray().at(1).toDouble(), 7.0);
    QCOMPARE(rows.at(3).toArray().at(0).toString(), QStringLiteral("a name as long as thirty-four char"));
    // The longest text of column A came in the last block; B keeps the least width.
    QVERIFY2(o.value("a").toDouble() > 36 && o.value("a").toDouble() < 37, out.constData()); // 34 + 2, padded
    // The longest text in B is "Door", four characters, so adding two would give only 6; the width
    // found above 8 is the lower limit, not a fit.
    QVERIFY2(o.value("b").toDouble() > 8 && o.value("b").toDouble() < 9, out.constData());
    // Read back by the program's own reader too.
    ExcelDataList back;
    // Unlike getExcelList(), readWorkbook() leaves the first row among the others, hence four
    // rows. The empty text that ended the last block's row is not read back.
    QVERIFY(ExcelHelper::readWorkbook(path, back));
    QCOMPARE(describeRows(back), (QStringList{"s:Name|s:Door", "s:Ada|s:北门", "s:=1+1|i:7",
                                              "s:a name as long as thirty-four char"}));
}

void tst_ExcelHelper::streamThatEndsUnwrittenLeavesTheOldFile_data()
{
    // The text picks the branch in the test, where anything other than "discard" and "destroy"
    // goes on to finish().
    QTest::addColumn<QString>("ending");
    QTest::newRow("discarded") << "discard";
    QTest::newRow("destroyed before finishing") << "destroy";
    QTest::newRow("finished into a folder that cannot take it") << "refused";
}

// An export that fails or goes before its end leaves the old file as it was
// and no temporary file beside it; a workbook the target cannot take says
// why.
void tst_ExcelHelper::streamThatEndsUnwrittenLeavesTheOldFile()
{
    QFETCH(QString, ending);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    {
        // The block closes the file, so its content is on disk before the stream starts.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    // The file has to go first, because a folder cannot be made under a name in use. The stream's
    // start() still succeeds on such a target; the refusal shows only at the end.
    if (ending == QLatin1String("refused"))
        QVERIFY(QFile::remove(path) && QDir().mkdir(path)); // a folder where the workbook should go
    // Held by pointer so that the "destroy" case can end the stream's life in the middle of the
    // test.
    auto stream = std::make_unique<ExcelSheetStream>();
    QVERIFY(stream->start(path, ExcelWriteOptions(), false));
    stream->append({ExcelRow{QStringLiteral("new")}, ExcelRow{1}});
    // The spy is an object of its own and outlives the stream, so its count can still be read
    // after reset().
    QSignalSpy finished(stream.get(), &ExcelSheetStream::finished);
    if (ending == QLatin1String("discard")) {
        stream->discard();
        QVERIFY(!stream->isWriting());
    } else if (ending == QLatin1String("destroy")) {
        stream.reset();
    } else {
        stream->finish();
        QVERIFY(finished.wait(10000));
        QVERIFY(!finished.first().at(0).toString().isEmpty());
    }
    // There is no old file to compare in this case. The folder must still be there, and as folders
    // are not listed, an empty list means no temporary file stayed behind.
    if (ending == QLatin1String("refused")) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    // Neither discard() nor the destructor reports an end: the signal belongs to finish() alone.
    QCOMPARE(finished.count(), 0);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});
}

// This macro makes an application object, which the signal waits above need for their event loop.
QTEST_MAIN(tst_ExcelHelper)
#include "tst_excelhelper.moc"
