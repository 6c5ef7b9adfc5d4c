// The policy page's and health views' logic without widgets: the defence
// time's texts both ways, the checks of typed numbers, the archive's texts,
// the trend's maxima per day and hour in both units, and the report's HTML.

#include "thermal/models/healthrows.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclienthealthrecords.h"
#include "clientlib/widgets/scheduletime.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

namespace {

// The time is plain text in the form "2026-03-02 09:00:00", and t is in Celsius in both rows of
// the trend test: the Fahrenheit row uses the same records and expects converted values.
PersonTempRecord reading(const char *time, double t)
{
    PersonTempRecord r;
    r.time = time;
    r.temperature = t;
    return r;
}

// Eyesight goes in as left, then right. The update time is the same for each entry, so a row's
// place in the history comes from its position in the list. The medical texts stay unset, and
// tests that need them fill them in afterwards.
HealthArchiveEntry entry(float height, float weight, float left, float right)
{
    HealthArchiveEntry e;
    e.update_time = "2026-03-01 09:00:00";
    e.height = height;
    e.weight = weight;
    e.left_eyesight = left;
    e.right_eyesight = right;
    return e;
}

// A parent id that matches no group in the list makes two cases: 0 marks a top group, while 77
// stands for a parent that can't be found.
TelvarPersonGroup group(int id, int parent, const char *name)
{
    TelvarPersonGroup g;
    g.id = id;
    g.parent_id = parent;
    g.group_name = name;
    return g;
}

} // namespace

// Qt Test pairs the slots by name: it runs saveChecks() once per row that saveChecks_data() adds.
// QFETCH finds a column by its name and needs the same type as addColumn, so both functions have
// to change together.
class tst_HealthRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void defenceTimeBothWays();
    void policyNumbers_data();
    void policyNumbers();
    void saveChecks_data();
    void saveChecks();
    void archiveTexts();
    void groupPath_data();
    void groupPath();
    void trendMaxima_data();
    void trendMaxima();
    void normalBound();
    void reportEscapesAndOmits();
};

void tst_HealthRows::defenceTimeBothWays()
{
    ScheduleTimeParam param;
    // A ScheduleTime holds the day, the start second and the end second. 8 * 3600 + 30 * 60 is
    // 30600 and becomes "08-30"; 86400 is the end of the day and becomes "24-00", not "00-00" of
    // the next day; 60 becomes "00-01".
    param.setScheduleTimeList({ScheduleTime(1, 8 * 3600 + 30 * 60, 86400), ScheduleTime(3, 0, 60)});
    const std::vector<ThermalStrategyTimeSegment> segments = health::segmentsOf(param);
    QCOMPARE(int(segments.size()), 2);
    QCOMPARE(segments[0].get_weekDay(), 1);
    QCOMPARE(QString::fromStdString(segments[0].get_startTime()), QStringLiteral("08-30"));
    QCOMPARE(QString::fromStdString(segments[0].get_endTime()), QStringLiteral("24-00"));
    QCOMPARE(QString::fromStdString(segments[1].get_endTime()), QStringLiteral("00-01"));
    // The way back restores an equal value because these times are full minutes. The texts carry
    // hours and minutes alone, so odd seconds could not survive the round trip.
    QVERIFY(health::scheduleOf(segments) == param);
    // No segment is the whole week, day by day to the day's end.
    const ScheduleTimeParam week = health::scheduleOf({});
    QCOMPARE(week.getScheduleTimeList().size(), 7);
    for (int day = 0; day < 7; ++day)
        QVERIFY(week.getScheduleTimeList().at(day) == ScheduleTime(day, 0, 86400));
}

// The accepted numbers run from 1 to 10, both included; 0 and 11 are the nearest values outside.
void tst_HealthRows::policyNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("10") << "10" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("11") << "11" << false;
    QTest::newRow("empty") << "" << false;
    // This still fits a 32-bit int, so it has to fail on the range and not because the conversion
    // overflows.
    QTest::newRow("nine digits") << "999999999" << false;
}

void tst_HealthRows::policyNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    // checkPolicyNumber() returns the message to show, and an empty string means the number is
    // accepted.
    QCOMPARE(health::checkPolicyNumber(text).isEmpty(), ok);
}

void tst_HealthRows::saveChecks_data()
{
    // The field picks the check: "measure" covers height and weight, which share one function and
    // one range, and "sight" covers eyesight.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why"); // a key, or empty for a pass
    QTest::newRow("height 175.5") << "measure" << "175.5" << "";
    QTest::newRow("weight 70") << "measure" << "70" << "";
    // 0.5 lies below the lower limit of 1, and 350 lies above the upper limit of 300. "range" is a
    // mark of this table, not a translation key.
    QTest::newRow("height 0.5") << "measure" << "0.5" << "range";
    QTest::newRow("weight 350") << "measure" << "350" << "range";
    QTest::newRow("height empty") << "measure" << "" << "TK_StrCanNotEmpty";
    // Text that is no number gets the range message; the message for an empty field is kept for
    // input with nothing in it.
    QTest::newRow("height text") << "measure" << "tall" << "range";
    QTest::newRow("eyesight 5.0") << "sight" << "5.0" << "";
    QTest::newRow("eyesight 4.8") << "sight" << "4.8" << "";
    QTest::newRow("eyesight 5/0") << "sight" << "5/0" << "";
    // The format is one digit, a separator and one digit. "5" lacks the fraction, "10.0" has two
    // digits in front and "4.85" has two behind.
    QTest::newRow("eyesight 5") << "sight" << "5" << "TK_InvalidSightFormat";
    QTest::newRow("eyesight 10.0") << "sight" << "10.0" << "TK_InvalidSightFormat";
    QTest::newRow("eyesight 4.85") << "sight" << "4.85" << "TK_InvalidSightFormat";
    QTest::newRow("eyesight empty") << "sight" << "" << "TK_StrCanNotEmpty";
}

void tst_HealthRows::saveChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, why);
    // Both checks return an empty string for a pass, so one comparison serves both. For "range" it
    // is enough that the message names the limits 1-300, which leaves its wording to the
    // translation.
    const QString got = field == QLatin1String("measure") ? health::checkMeasure(text) : health::checkEyesight(text);
    if (why.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got));
    else if (why == QLatin1String("range"))
        QVERIFY(got.contains(QStringLiteral("1-300")));
    else
        QCOMPARE(got, AppLanguageTr::translate(why.toLatin1().constData()));
}

void tst_HealthRows::archiveTexts()
{
    // "5/0" is stored as the eyesight it means, not as 0.
    QCOMPARE(health::eyesightValue(QStringLiteral("5/0")), 5.0f);
    QCOMPARE(health::eyesightValue(QStringLiteral("4.8")), 4.8f);
    PersonHealthArchive a;
    a.archives = {entry(175.0f, 62.5f, 5.0f, 4.8f), entry(175.5f, 60.0f, 4.0f, 5.2f), entry(180, 70, 5, 5)};
    a.archives[1].past_medical = "<b>Asthma</b>";
    // Rows keep the order of the archive's entries and are numbered from 1.
    const QVector<ZNTableRow> rows = health::historyRows(a);
    QCOMPARE(rows.size(), 3);
    QStringList first;
    for (const ZNTableData &c : rows[0])
        first << c.text;
    // Height and weight drop a zero fraction, so 175.0 reads "175cm" while 62.5 keeps its decimal.
    // Eyesight keeps one decimal, so 5.0 stays "5.0". The last two cells are empty because entry()
    // sets no medical texts.
    QCOMPARE(first, (QStringList{"1", "2026-03-01 09:00:00", "175cm", "62.5kg", "5.0/4.8", "", ""}));
    QCOMPARE(rows[1][0].text, QStringLiteral("2"));
    QCOMPARE(rows[1][2].text, QStringLiteral("175.5cm"));
    // A table cell carries the text as typed, markup included. Escaping belongs to the report,
    // which is HTML.
    QCOMPARE(rows[1][5].text, QStringLiteral("<b>Asthma</b>"));
    QCOMPARE(rows[2][0].text, QStringLiteral("3"));
    QCOMPARE(health::genderText(0), AppLanguageTr::translate("TK_Unknown"));
    QCOMPARE(health::genderText(2), AppLanguageTr::translate("TK_female"));
    // A date that can't be parsed gives an empty text; the input is not shown in its place.
    QCOMPARE(health::dateText("not a date"), QString());
}

void tst_HealthRows::groupPath_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("path");
    QTest::newRow("root alone") << 1 << "Root";
    QTest::newRow("parent and child") << 3 << "Staff/Drivers";
    // The path has at most the direct parent in front: group 4 lies under 3, 2 and 1, yet Staff
    // and Root are left out.
    QTest::newRow("one level of parents") << 4 << "Drivers/Night";
    QTest::newRow("unknown parent") << 5 << "TK_Unknown/Orphans";
    QTest::newRow("unknown group") << 99 << "TK_Unknown";
}

void tst_HealthRows::groupPath()
{
    QFETCH(int, id);
    QFETCH(QString, path);
    // The table holds the key and the translated word goes in here, so the expected paths hold in
    // whichever language the test runs. Rows without the key stay as they are.
    path.replace(QStringLiteral("TK_Unknown"), AppLanguageTr::translate("TK_Unknown"));
    const std::vector<TelvarPersonGroup> groups{group(1, 0, "Root"), group(2, 1, "Staff"), group(3, 2, "Drivers"),
                                                group(4, 3, "Night"), group(5, 77, "Orphans")};
    QString name;
    QString parent;
    QCOMPARE(DAXClientHealthRecords::getGroupPath(id, groups, name, parent), path);
}

void tst_HealthRows::trendMaxima_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QVector<double>>("days");    // -1: no reading
    QTest::addColumn<QVector<double>>("hours12"); // hours 12 to 14 of the end date
    // The days run from 03-01 to 03-07. 34.0 is raised to 35.0, 42.5 is lowered to 41.0, and 29.0
    // is ignored. Hour 12 has 36.56 and 36.1, whose maximum rounds to 36.6; hour 13 has no
    // reading.
    QTest::newRow("Celsius") << false << QVector<double>{-1, 37.3, 35.0, -1, 41.0, -1, 36.6}
                             << QVector<double>{36.6, -1, 36.2};
    // Celsius is rounded before it is converted: 36.56 becomes 36.6 and then 97.88, shown as 97.9,
    // while converting first would give 97.8. The upper limit is 106.0 in this unit, not the 105.8
    // that 41.0 converts to.
    QTest::newRow("Fahrenheit") << true << QVector<double>{-1, 99.1, 95.0, -1, 106.0, -1, 97.9}
                                << QVector<double>{97.9, -1, 97.2};
}

void tst_HealthRows::trendMaxima()
{
    QFETCH(bool, fahrenheit);
    QFETCH(QVector<double>, days);
    QFETCH(QVector<double>, hours12);
    const QDateTime end(QDate(2026, 3, 7), QTime(23, 59, 59));
    const std::vector<PersonTempRecord> records{
            // Rounded first: 37.24 and 37.26 give 37.3.
            reading("2026-03-02 09:00:00", 37.24), reading("2026-03-02 10:00:00", 37.26),
            // A low day is a measured day, not a gap; under 30 is no reading.
            reading("2026-03-03 09:00:00", 34.0), reading("2026-03-03 10:00:00", 29.0),
            reading("2026-03-05 09:00:00", 42.5), reading("2026-03-07 12:10:00", 36.56),
            reading("2026-03-07 14:00:00", 36.2), reading("2026-03-07 12:40:00", 36.1)};
    const QVector<health::TrendPoint> points = health::dayPoints(records, end, fahrenheit);
    QCOMPARE(points.size(), 7);
    QCOMPARE(points.first().label, QStringLiteral("03-01"));
    QCOMPARE(points.last().label, QStringLiteral("03-07"));
    for (int i = 0; i < 7; ++i) {
        // A gap is told by the measured flag. The value of such a point is not compared, so
        // callers should not read a meaning into it.
        QCOMPARE(points[i].measured, days[i] >= 0);
        if (days[i] >= 0)
            QVERIFY2(qAbs(points[i].value - days[i]) < 0.051, qPrintable(QString::number(points[i].value)));
    }
    // The 6 is the index of the day within the seven, so it picks 03-07, the same day as the last
    // point of dayPoints(). The records for 12:40 come after those for 14:00, so the hour's
    // maximum can't rely on sorted input.
    const QVector<health::TrendPoint> hours = health::hourPoints(records, end, 6, fahrenheit);
    QCOMPARE(hours.size(), 24);
    QCOMPARE(hours.first().label, QStringLiteral("03-07#00"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(hours[12 + i].measured, hours12[i] >= 0);
        if (hours12[i] >= 0)
            QVERIFY(qAbs(hours[12 + i].value - hours12[i]) < 0.051);
    }
    // Without a valid end date there is no range to label, so the result is an empty list and not
    // seven gaps.
    QVERIFY(health::dayPoints(records, QDateTime(), fahrenheit).isEmpty());
}

void tst_HealthRows::normalBound()
{
    // The bound itself counts as normal. 37.3f is slightly less than the double 37.3, so a plain
    // comparison of the two as doubles would call this reading too high.
    QVERIFY(health::isNormal(37.3, 37.3f, false));
    QVERIFY(!health::isNormal(37.4, 37.3f, false));
    // The bound stays in Celsius while the value is in Fahrenheit. 37.3 converts to 99.14, so 99.1
    // is normal and 99.2 is not.
    QVERIFY(health::isNormal(99.1, 37.3f, true));
    QVERIFY(!health::isNormal(99.2, 37.3f, true));
}

void tst_HealthRows::reportEscapesAndOmits()
{
    PersonHealthArchive a;
    a.obj_id = 5;
    a.name = "<b>Bold</b> & co";
    a.gender = -99999;
    a.birthday = "1990-05-06 00:00:00";
    a.certificate_no = "<img src=x>";
    a.archives = {entry(175.5f, 60.0f, 5.0f, 4.8f)};
    a.archives[0].family_medical = "<script>alert(1)</script>";
    // The arguments after the archive are the photo, the trend picture and the group path. The
    // photo's path has a space and quotes, and a raw quote would end the src attribute early.
    const QString html = health::reportHtml(a, QStringLiteral("/tmp/face \"1\".jpg"), QString(), QStringLiteral("A/<i>B</i>"));
    QVERIFY(!html.contains(QStringLiteral("<b>Bold")));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(html.contains(QStringLiteral("file:///tmp/face")));
    // No trend picture: no image of it at all, rather than an older one.
    QCOMPARE(html.count(QStringLiteral("<img")), 1);
    // Parsing the HTML turns escaped characters back into what was typed, so the values must
    // appear literally. A value left as markup would be taken as a tag and vanish from the plain
    // text.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    for (const char *shown : {"<b>Bold</b> & co", "<img src=x>", "<script>alert(1)</script>", "A/<i>B</i>", "175.5cm",
                              "60kg", "5.0/4.8", "1990-05-06"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);
    QVERIFY(text.contains(AppLanguageTr::translate("TK_Unknown")));
    // The birthday is stored with a time, and the report shows the date alone.
    QVERIFY(!text.contains(QStringLiteral("00:00:00")));

    // Without an entry: the labels, no values, no units.
    a.archives.clear();
    doc.setHtml(health::reportHtml(a, QStringLiteral(":/images/home/charts/ai/image_nodate.png"),
                                   QStringLiteral("/tmp/trend.png"), QString()));
    QVERIFY(!doc.toPlainText().contains(QStringLiteral("cm")));
    QVERIFY(!doc.toPlainText().contains(QStringLiteral("kg")));
    QVERIFY(doc.toHtml().contains(QStringLiteral("qrc:/images/home/charts/ai/image_nodate.png")));
}

// This supplies main(). The moc file is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(tst_HealthRows)
#include "tst_healthrows.moc"
