// What the temperature history page shows without widgets: row numbers
// across pages, units, the red maximum, fallbacks, the time field and the
// recorder's interval limits.

#include "thermal/models/thermalhistoryrows.h"

#include "clientlib/excel/excelhelper.h"
#include "message/thermalmessages.h"
#include "tests/support/testenvironment.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtTest/QtTest>

namespace {

// Builds one stored record. The minimum of 20, the average of 30, the area and the time stay
// fixed, so a test varies only the maximum, the alarm, the preset and the device. workbookCells()
// expects exactly those 20 and 30 in its columns, so changing them here breaks it.
ST_MsgGetThermalHistAreaTemp record(float max, float alarm, int preset = 1, const std::string &device = "Roof")
{
    ST_MsgGetThermalHistAreaTemp r;
    r.device_name = device;
    r.area_name = "Vent";
    r.time = "2026-03-04 05:06:07";
    r.max_temperature = max;
    r.min_temperature = 20.0f;
    r.average_temperature = 30.0f;
    r.alarm_temperature = alarm;
    r.preset = preset;
    return r;
}

} // namespace

// Calls the thermalhistory functions directly, with records made by record() and no server or
// page. The table rows feed workbookRows(), whose text rows in turn feed workbookCells(), so the
// tests check each stage on the output of the one before. The alarm is 60 degrees Celsius in the
// tests that build records.
class tst_ThermalHistoryRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rows_data();
    void rows();
    void workbookCells_data();
    void workbookCells();
    void unitsConvertBothWays();
    void intervalLimits_data();
    void intervalLimits();
    void timeField();
    void titlesStartWithACapital();
};

void tst_ThermalHistoryRows::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ThermalHistoryRows::rows_data()
{
    // Unit 0 is Celsius and 1 Fahrenheit. The records hold Celsius, so only the shown texts change
    // with the unit.
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("forExport");
    QTest::addColumn<float>("max");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("maxRich");
    QTest::addColumn<QString>("presetText");
    QTest::addColumn<QString>("deviceText");

    QTest::newRow("celsius below alarm") << 0 << false << 36.5f << 2 << "Roof" << "36.50" << "" << "2" << "Roof";
    // 36.5 * 1.8 + 32 = 97.70. The alarm is still compared on the same scale, so this stays a
    // plain text.
    QTest::newRow("fahrenheit") << 1 << false << 36.5f << 2 << "Roof" << "97.70" << "" << "2" << "Roof";
    // The maximum equals the alarm of 60, and equality already counts as reached. The table cell
    // then carries only rich text and its plain text is empty.
    QTest::newRow("at the alarm: red in the table") << 0 << false << 60.0f << 1 << "Roof" << ""
                                                   << "<font color=red size=3>60.00</font>" << "1" << "Roof";
    // An export has no use for rich text, so the mark travels as a prefix of the plain text.
    // workbookCells() later turns it into a red font.
    QTest::newRow("at the alarm: marked in the export") << 0 << true << 60.0f << 1 << "Roof" << "RED##60.00" << ""
                                                       << "1" << "Roof";
    // A preset of -1 is shown as 0, and an empty device name gives way to the fallback passed as
    // the last argument of tableRows().
    QTest::newRow("no preset, no device name") << 0 << false << 30.0f << -1 << "" << "30.00" << "" << "0"
                                               << "All devices";
}

void tst_ThermalHistoryRows::rows()
{
    QFETCH(int, unit);
    QFETCH(bool, forExport);
    QFETCH(float, max);
    QFETCH(int, preset);
    QFETCH(QString, device);
    // Page 3 of 20: the numbers go on from the pages before.
    const std::vector<ST_MsgGetThermalHistAreaTemp> records{record(max, 60.0f, preset, device.toStdString()),
                                                            record(20.0f, 60.0f)};
    const QVector<ZNTableRow> rows = thermalhistory::tableRows(3, 20, unit, records, forExport, QStringLiteral("All devices"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 9);
    // (3 - 1) * 20 + 1 = 41: the number comes from the page and the page size, not from the
    // records given.
    QCOMPARE(rows[0][0].text, QStringLiteral("41"));
    QCOMPARE(rows[1][0].text, QStringLiteral("42"));
    QTEST(rows[0][5].text, "maxText");
    QTEST(rows[0][5].richText, "maxRich");
    QTEST(rows[0][3].text, "presetText");
    QTEST(rows[0][2].text, "deviceText");
    // The alarm column follows the unit too: 60 * 1.8 + 32 = 140.
    QCOMPARE(rows[0][8].text, unit == 1 ? QStringLiteral("140.00") : QStringLiteral("60.00"));

    // The workbook: the titles once, then the texts of each row.
    const auto workbook = thermalhistory::workbookRows(rows);
    // Two records and the title row make three, so workbook row 1 belongs to rows[0].
    QCOMPARE(workbook.size(), 3);
    QCOMPARE(workbook[0].size(), 9);
    QCOMPARE(workbook[1][5].toString(), rows[0][5].text);
}

void tst_ThermalHistoryRows::workbookCells_data()
{
    QTest::addColumn<float>("max");
    QTest::addColumn<bool>("red");
    QTest::newRow("below the alarm: a plain number") << 59.99f << false;
    QTest::newRow("at the alarm: a red number") << 60.0f << true;
    QTest::newRow("above the alarm: a red number") << 75.25f << true;
}

void tst_ThermalHistoryRows::workbookCells()
{
    QFETCH(float, max);
    QFETCH(bool, red);
    const std::vector<ST_MsgGetThermalHistAreaTemp> records{record(max, 60.0f, 3, "1234")};
    // Page 2 of 100 starts at number 101. The title row is cut off below with mid(1), because
    // workbookCells() is given data rows only.
    const auto texts = thermalhistory::workbookRows(thermalhistory::tableRows(2, 100, 0, records, true, QString()));
    const QList<QList<QVariant>> cells = thermalhistory::workbookCells(texts.mid(1));
    QCOMPARE(cells.size(), 1);
    const QList<QVariant> &row = cells.first();
    QCOMPARE(row.size(), 9);
    // The type is checked apart from the value, since a QVariant holding the text "101" would also
    // convert to the number 101.
    QCOMPARE(row.at(0).userType(), int(QMetaType::LongLong));
    QCOMPARE(row.at(0).toLongLong(), 101ll);
    // A device named by digits and the preset stay the texts shown.
    QCOMPARE(row.at(2), QVariant(QStringLiteral("1234")));
    QCOMPARE(row.at(3), QVariant(QStringLiteral("3")));
    // Columns 5 to 8 in order: maximum, minimum, average and alarm. Entry column - 5 is the one
    // expected.
    const float expected[] = {max, 20.0f, 30.0f, 60.0f};
    for (int column = 5; column <= 8; ++column) {
        QVERIFY2(row.at(column).canConvert<ExcelCell>(), qPrintable(row.at(column).toString()));
        const ExcelCell cell = row.at(column).value<ExcelCell>();
        QCOMPARE(cell.value.userType(), int(QMetaType::Double));
        // The expected float is rounded through two decimals first. 59.99f widened to double is
        // not exactly 59.99, while the cell's number has the two decimals of the shown text.
        QCOMPARE(cell.value.toDouble(), QString::number(double(expected[column - 5]), 'f', 2).toDouble());
        QCOMPARE(cell.numberFormat, QStringLiteral("0.00"));
        // Only the maximum may turn red. The invalid QColor() means no colour was set, and the
        // other three columns keep it even in a row at the alarm.
        QCOMPARE(cell.fontColor, column == 5 && red ? QColor(Qt::red) : QColor());
    }
}

void tst_ThermalHistoryRows::unitsConvertBothWays()
{
    // The default range of Fahrenheit goes out as 0 to 650 degrees Celsius.
    QCOMPARE(thermalhistory::toCelsius(thermalhistory::defaultMaximum(1).toFloat(), 1), 650.0f);
    // QCOMPARE on floats allows a relative difference, which is nothing at zero. The default
    // minimum must therefore convert to exactly 0, as 32 does.
    QCOMPARE(thermalhistory::toCelsius(thermalhistory::defaultMinimum(1).toFloat(), 1), 0.0f);
    QCOMPARE(thermalhistory::toCelsius(42.5f, 0), 42.5f);
    QCOMPARE(thermalhistory::temperatureText(36.5f, 1), QStringLiteral("97.70"));
}

void tst_ThermalHistoryRows::intervalLimits_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("days");     // the range asked
    QTest::addColumn<int>("keptSecs"); // the range kept, in seconds; -1 unchanged
    QTest::addColumn<QString>("number");

    // The kept range ends one second short of the limit: from 08:00:00 on the 10th to 07:59:59 on
    // the 11th, 86399 seconds. The message counts this limit in hours and the longer ones in days.
    QTest::newRow("10 s: a day") << 10 << 2 << 86400 - 1 << "24";
    QTest::newRow("60 s: a day") << 60 << 2 << 86400 - 1 << "24";
    QTest::newRow("300 s: a week") << 300 << 10 << 7 * 86400 - 1 << "7";
    QTest::newRow("600 s: thirty days") << 600 << 40 << 30 * 86400 - 1 << "30";
    // The message depends on the interval alone, so it names the 30 days even when the range was
    // not shortened.
    QTest::newRow("600 s within its limit") << 600 << 20 << -1 << "30";
    QTest::newRow("5 s: no limit") << 5 << 40 << -1 << "";
}

void tst_ThermalHistoryRows::intervalLimits()
{
    QFETCH(int, interval);
    QFETCH(int, days);
    QFETCH(int, keptSecs);
    QFETCH(QString, number);
    const QDateTime start(QDate(2026, 1, 10), QTime(8, 0));
    QDateTime end = start.addDays(days);
    // Only the end is moved, through the pointer. The return value tells whether it was.
    const bool shortened = thermalhistory::applyIntervalLimit(interval, start, &end);
    QCOMPARE(shortened, keptSecs >= 0);
    QCOMPARE(start.secsTo(end), keptSecs >= 0 ? qint64(keptSecs) : qint64(days) * 86400);
    // Every string contains the empty one, so this says nothing for the row without a limit. The
    // next line covers that row by asking for an empty message.
    QCOMPARE(thermalhistory::intervalLimitMessage(interval).contains(number), true);
    QCOMPARE(thermalhistory::intervalLimitMessage(interval).isEmpty(), number.isEmpty());
}

void tst_ThermalHistoryRows::timeField()
{
    const QDateTime start(QDate(2026, 2, 1), QTime(0, 0));
    const QDateTime end(QDate(2026, 2, 2), QTime(13, 14, 15));
    QDateTime a;
    QDateTime b;
    QVERIFY(thermalhistory::parseTimeField(thermalhistory::timeFieldText(start, end), &a, &b));
    QCOMPARE(a, start);
    QCOMPARE(b, end);
    // One date stands for that whole day.
    QVERIFY(thermalhistory::parseTimeField(QDate(2026, 2, 3).toString(thermalhistory::dateDisplayFormat()), &a, &b));
    QCOMPARE(a, QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    QCOMPARE(b, QDateTime(QDate(2026, 2, 3), QTime(23, 59, 59)));
    // A separator without dates and a text of three parts are both refused by the return value.
    QVERIFY(!thermalhistory::parseTimeField(QStringLiteral("~"), &a, &b));
    QVERIFY(!thermalhistory::parseTimeField(QStringLiteral("a~b~c"), &a, &b));
    QCOMPARE(thermalhistory::clampHour(-3), 0);
    // An hour past the end stops at 23 and does not wrap round to 0.
    QCOMPARE(thermalhistory::clampHour(24), 23);
}

void tst_ThermalHistoryRows::titlesStartWithACapital()
{
    // The list's and the workbook's titles, as a reader sees them.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    // Without records there is still the title row, so first() has something to return.
    const QList<QVariant> header = thermalhistory::workbookRows({}).first();
    QCOMPARE(header.size(), 9);
    for (const QVariant &title : header) {
        const QString text = title.toString();
        // Only a lower case letter fails. A digit, a sign or a letter of a script without case
        // passes.
        QVERIFY2(!text.isEmpty() && !text.at(0).isLower(), qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(tst_ThermalHistoryRows)
#include "tst_thermalhistoryrows.moc"
