/*
 * Builds texts, table rows, trend points and report HTML out of health archives, temperature
 * records and policy schedules, and checks what the user types. The small formatters (measureText,
 * sightText, genderText) feed the larger builders, so a changed format shows in several outputs at
 * once. searchTexts is the common source of searchRows and appendExportRows, which therefore agree
 * in content and order. For the trend, maxima groups the readings by a label-shaped key and fill
 * copies the results into points that dayPoints or hourPoints laid out beforehand. Nothing is kept
 * between calls, so the functions can be used in any order.
 */
#include "thermal/models/healthrows.h"
#include "common/scheduleperiods.h"

#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclienthealthrecords.h"
#include "clientlib/widgets/scheduletime.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <cmath>
#include <map>
#include <algorithm>

namespace health {

TelvarGetHealthArchiveRequestMessage personArchiveRequest(int personId, int queryFlag)
{
    TelvarGetHealthArchiveRequestMessage request;
    request.personId = personId;
    request.pageNum = 1;
    request.pageSize = 20;
    request.queryFlag = queryFlag;
    return request;
}

namespace {

// The end of a day counted in seconds from its midnight, so a segment from 0 to this value covers
// the full day.
constexpr int kDaySeconds = 86400;
constexpr double kFirstReading = 30.0;

// Expects Celsius: 37.0 gives 98.6 when fahrenheit is set.
double toDisplay(double celsius, bool fahrenheit)
{
    return fahrenheit ? celsius * 1.8 + 32.0 : celsius;
}

double oneDecimal(double v)
{
    return QString::number(v, 'f', 1).toDouble();
}

// The highest reading (rounded, display unit) per key.
std::map<QString, double> maxima(const std::vector<PersonTempRecord> &records, int keyLength, bool fahrenheit)
{
    std::map<QString, double> out;
    for (const PersonTempRecord &r : records) {
        // The limit is tested on the raw Celsius value before any rounding, so 29.96 is dropped
        // although it would round to 30.0.
        if (r.get_temperature() < kFirstReading)
            continue;
        // Cuts the key out of "yyyy-MM-dd hh:mm:ss" after the year: for "2024-05-03 14:22:10" a
        // length of 5 gives "05-03" and a length of 8 gives "05-03 14".
        QString key = QString::fromStdString(r.get_time()).mid(5, keyLength);
        // A time text too short for the key is skipped; it would otherwise form a key that matches
        // no point.
        if (key.size() != keyLength)
            continue;
        // The hour labels join day and hour with '#', so the blank has to be replaced before fill
        // can find the key.
        key.replace(QLatin1Char(' '), QLatin1Char('#'));
        // Rounding comes before the conversion, so a Fahrenheit value may have more than one
        // decimal: 37.12 is rounded to 37.1 and then becomes 98.78.
        const double v = toDisplay(oneDecimal(r.get_temperature()), fahrenheit);
        const auto it = out.find(key);
        if (it == out.end() || v > it->second)
            out[key] = v;
    }
    return out;
}

// Matches by exact label, so the keys from maxima and the labels of the points must have the same
// form. A point without a match keeps its initial axis minimum and measured = false; keys outside
// the points' range are ignored.
void fill(QVector<TrendPoint> &points, const std::map<QString, double> &found, bool fahrenheit)
{
    for (TrendPoint &p : points) {
        const auto it = found.find(p.label);
        if (it == found.end())
            continue;
        // A reading beyond the axis is drawn on its edge and still counts as measured: 42.3
        // Celsius becomes 41.0. std::clamp returns a reference, here possibly to a temporary, so
        // the result must be copied at once as it is here.
        p.value = std::clamp(it->second, axisMin(fahrenheit), axisMax(fahrenheit));
        p.measured = true;
    }
}

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

// Also turns double quotes into entities, which lets the result stand inside a quoted HTML
// attribute.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString esc(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

// A picture's address in the report: a resource as "qrc:", a file as a file URL.
QString pictureUrl(const QString &path)
{
    // A leading colon marks a Qt resource path: ":/img/a.png" becomes "qrc:/img/a.png".
    if (path.startsWith(QLatin1Char(':')))
        return esc(QStringLiteral("qrc") + path);
    return esc(QUrl::fromLocalFile(path).toString());
}

QString tr(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

// The member pointers tell the shared conversion which fields of this segment type hold the
// weekday and the two times. scheduleOf must pass the same three in the same order, or the way
// back would mix them up.
std::vector<ThermalStrategyTimeSegment> segmentsOf(const ScheduleTimeParam &param)
{
    return scheduleperiods::segmentsOf(param.getScheduleTimeList(), &ThermalStrategyTimeSegment::weekDay,
                                       &ThermalStrategyTimeSegment::startTime, &ThermalStrategyTimeSegment::endTime);
}

ScheduleTimeParam wholeWeek()
{
    // One full-day entry for each of the days 0 to 6.
    QVector<ScheduleTime> list;
    for (int day = 0; day < 7; ++day)
        list << ScheduleTime(day, 0, kDaySeconds);
    ScheduleTimeParam param;
    param.setScheduleTimeList(list);
    return param;
}

ScheduleTimeParam scheduleOf(const std::vector<ThermalStrategyTimeSegment> &segments)
{
    // An empty list and a list covering every day therefore look the same in the editor.
    if (segments.empty())
        return wholeWeek();
    return scheduleperiods::scheduleOf(segments, &ThermalStrategyTimeSegment::weekDay,
                                       &ThermalStrategyTimeSegment::startTime, &ThermalStrategyTimeSegment::endTime);
}

QString checkPolicyNumber(const QString &text)
{
    if (text.isEmpty())
        return tr("TK_NumberRand") + QStringLiteral(" 1-10");
    bool ok = false;
    // toInt clears ok for text that is no whole number, such as "3.5", and for one too large for
    // an int, so both end in the range message.
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 10)
        return tr("TK_NumberRand") + QStringLiteral(" 1-10");
    return QString();
}

QString dateText(const std::string &text)
{
    // Only the date part is parsed, so "2024-05-03 14:22:10" and "2024-05-03" give the same
    // result.
    const QDate d = QDate::fromString(QString::fromStdString(text).left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"))) : QString();
}

QString measureText(float value)
{
    // The 'g' format drops trailing zeros, so 175.0 reads "175" and 175.5 stays "175.5".
    return QString::number(double(value), 'g', 6);
}

QString eyesightText(float value)
{
    return QString::number(double(value), 'f', 1);
}

// Here the slash separates the two eyes, left first ("5.0/4.8"), whereas in typed input
// eyesightValue reads a slash as the decimal point.
QString sightText(float left, float right)
{
    return eyesightText(left) + QLatin1Char('/') + eyesightText(right);
}

QString genderText(int gender)
{
    // 1 is male and 2 is female; every other number reads as unknown.
    return tr(gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown");
}

QString checkMeasure(const QString &text)
{
    if (text.isEmpty())
        return tr("TK_StrCanNotEmpty");
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 1.0 || v > 300.0)
        return tr("TK_NumberRand") + QStringLiteral(" 1-300");
    return QString();
}

QString checkEyesight(const QString &text)
{
    if (text.isEmpty())
        return tr("TK_StrCanNotEmpty");
    // The anchors demand exactly three characters: "4.8" and "4/8" pass, "4.85", "10.0" and "4,8"
    // do not. Unlike "$", "\z" also refuses a trailing line break. Being static, the pattern is
    // built once.
    static const QRegularExpression form(QStringLiteral("\\A[0-9][/.][0-9]\\z"));
    return form.match(text).hasMatch() ? QString() : tr("TK_InvalidSightFormat");
}

// Meant for text that passed checkEyesight: "4/8" gives 4.8, while text that is no number gives 0.
float eyesightValue(const QString &text)
{
    QString t = text;
    return t.replace(QLatin1Char('/'), QLatin1Char('.')).toFloat();
}

QVector<ZNTableRow> historyRows(const PersonHealthArchive &archive)
{
    QVector<ZNTableRow> rows;
    int n = 0;
    for (const HealthArchiveEntry &e : archive.get_archives()) {
        ZNTableRow row;
        ZNTableData first = cell(QString::number(++n));
        first.isKey = true;
        // The key is the entry's own id, not the ordinal shown in the cell, so a selected row can
        // be traced back to its entry.
        first.key = QString::number(e.get_id());
        row << first << cell(QString::fromStdString(e.get_update_time()))
            << cell(measureText(e.get_height()) + QStringLiteral("cm")) << cell(measureText(e.get_weight()) + QStringLiteral("kg"))
            << cell(sightText(e.get_left_eyesight(), e.get_right_eyesight()))
            << cell(QString::fromStdString(e.get_past_medical())) << cell(QString::fromStdString(e.get_family_medical()));
        rows << row;
    }
    return rows;
}

// Always returns ten texts in a fixed order, with empty ones for missing data. searchRows finds
// the temperature by its position, and the header in appendExportRows lists its titles in the same
// order, so a text added or moved here needs both changed.
QStringList searchTexts(const PersonHealthArchive &a, const std::vector<TelvarPersonGroup> &groups)
{
    // getGroupPath requires these two arguments; only its return value is used here.
    QString groupName;
    QString parentName;
    QStringList texts;
    texts << QString::fromStdString(a.get_name())
          << DAXClientHealthRecords::getGroupPath(a.get_group_id(), groups, groupName, parentName)
          << QString::fromStdString(a.get_certificate_no());
    const float t = a.get_temperature();
    // A temperature of practically zero stands for no measurement and gives an empty text instead
    // of a zero reading.
    texts << (std::fabs(t) < 1e-5f ? QString() : TemperatureText::format(t, true, true));
    const QDateTime when = QDateTime::fromString(QString::fromStdString(a.get_temperature_time()),
                                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    texts << (when.isValid() ? when.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                             : QString());
    // Five empty texts take the place of height, weight, sight and the two illness texts, which
    // keeps the list at ten.
    if (a.get_archives().empty()) {
        texts << QString() << QString() << QString() << QString() << QString();
    } else {
        // Only the first entry is shown, the same one reportHtml uses.
        const HealthArchiveEntry &e = a.get_archives().front();
        texts << measureText(e.get_height()) + QStringLiteral("cm") << measureText(e.get_weight()) + QStringLiteral("kg")
              << sightText(e.get_left_eyesight(), e.get_right_eyesight()) << QString::fromStdString(e.get_past_medical())
              << QString::fromStdString(e.get_family_medical());
    }
    return texts;
}

QVector<ZNTableRow> searchRows(const std::vector<PersonHealthArchive> &list, const std::vector<TelvarPersonGroup> &groups)
{
    QVector<ZNTableRow> rows;
    for (const PersonHealthArchive &a : list) {
        const QStringList texts = searchTexts(a, groups);
        ZNTableRow row;
        // rows does not yet hold this row, so its size plus one is the ordinal, starting at 1.
        ZNTableData first = cell(QString::number(rows.size() + 1));
        first.isKey = true;
        first.key = QString::number(a.get_obj_id());
        row << first;
        for (int i = 0; i < texts.size(); ++i) {
            ZNTableData c = cell(texts.at(i));
            // Index 3 is the temperature in searchTexts. The cell keeps its plain text beside the
            // coloured one. Both values go into a single arg call, so a percent sign in one is not
            // taken for a placeholder of the other.
            if (i == 3 && !texts.at(i).isEmpty())
                c.richText = QStringLiteral("<span style=\"color:%1\">%2</span>")
                                     .arg(AppStyleHelper::getTemperatureStrColor(a.get_temperature_state()).name(), esc(texts.at(i)));
            row << c;
        }
        rows << row;
    }
    return rows;
}

void appendExportRows(const std::vector<PersonHealthArchive> &list, const std::vector<TelvarPersonGroup> &groups,
                      ExcelDataList &rows)
{
    // The header is written only into an empty list, so the function can be called repeatedly with
    // the same list, batch by batch, and the header appears once.
    if (rows.isEmpty()) {
        QList<QVariant> header;
        for (const char *key : {"TK_Name", "TK_Class", "TK_Number", "TK_BodyTemperature", "TK_TemperatureMeasurementTime",
                                "TK_Height", "TK_Weight", "TK_Sight", "TK_ImportantIllness", "TK_FamilyIllness"})
            header << tr(key);
        rows << header;
    }
    for (const PersonHealthArchive &a : list) {
        QList<QVariant> row;
        for (const QString &t : searchTexts(a, groups))
            row << t;
        rows << row;
    }
}

double axisMin(bool fahrenheit)
{
    // 35 Celsius is exactly 95 Fahrenheit.
    return fahrenheit ? 95.0 : 35.0;
}

double axisMax(bool fahrenheit)
{
    // 41 Celsius is 105.8 Fahrenheit, taken up to the whole degree, so the two upper ends differ
    // slightly.
    return fahrenheit ? 106.0 : 41.0;
}

// Only end's date counts, not its time: 2024-03-02 gives "02-25" to "03-02". An invalid end gives
// no points at all. The labels carry no year, so a record of the same month and day in another
// year would be counted too.
QVector<TrendPoint> dayPoints(const std::vector<PersonTempRecord> &records, const QDateTime &end, bool fahrenheit)
{
    if (!end.isValid())
        return {};
    QVector<TrendPoint> points;
    for (int n = -6; n <= 0; ++n)
        points << TrendPoint{end.date().addDays(n).toString(QStringLiteral("MM-dd")), axisMin(fahrenheit), false};
    // The key length 5 equals the length of "MM-dd".
    fill(points, maxima(records, 5, fahrenheit), fahrenheit);
    return points;
}

QVector<TrendPoint> hourPoints(const std::vector<PersonTempRecord> &records, const QDateTime &end, int dayIndex,
                               bool fahrenheit)
{
    if (!end.isValid())
        return {};
    // An index outside 0 to 6 is moved to the nearest end. With end on 05-03, index 4 gives 05-01
    // and index 9 gives 05-03.
    const QString day = end.date().addDays(std::clamp(dayIndex, 0, 6) - 6).toString(QStringLiteral("MM-dd"));
    QVector<TrendPoint> points;
    // Hours are padded to two digits ("05-03#07") to match the hour as the records write it.
    for (int h = 0; h < 24; ++h)
        points << TrendPoint{day + QLatin1Char('#') + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')),
                             axisMin(fahrenheit), false};
    // The key length 8 equals the length of "MM-dd#hh".
    fill(points, maxima(records, 8, fahrenheit), fahrenheit);
    return points;
}

// Both sides go through the same rounding to text and back to float, so equal printed values
// compare as equal. A bound of 37.3 Celsius becomes 99.1 Fahrenheit, and a value of 99.14 is then
// still normal.
bool isNormal(double value, float normalMaxCelsius, bool fahrenheit)
{
    const float bound = QString::number(toDisplay(double(normalMaxCelsius), fahrenheit), 'f', 1).toFloat();
    return QString::number(value, 'f', 1).toFloat() <= bound;
}

// Assembles the page piece by piece in display order. Each piece has its own arg call with one
// placeholder, so a percent sign inside a name or illness text is never expanded by a later arg.
QString reportHtml(const PersonHealthArchive &a, const QString &picturePath, const QString &trendPath,
                   const QString &classText)
{
    const bool exam = !a.get_archives().empty();
    // Without an exam a default-constructed entry stands in, so the lines below can read entry
    // without risk of calling front() on an empty list.
    const HealthArchiveEntry entry = exam ? a.get_archives().front() : HealthArchiveEntry();
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<body>\r\n");
    html += QStringLiteral("<h2 align=\"left\"><font color=black>%1</font></h2>\r\n").arg(esc(tr("TK_HealthArchive")));
    html += QStringLiteral("<table width=\"700\" height=\"140\" border=\"0\" cellspacing=\"30\">  \r\n  <tr>\r\n    ");
    html += QStringLiteral("<th rowspan=\"3\"><img src=\"%1\" ").arg(pictureUrl(picturePath));
    html += QStringLiteral("width=\"100\" height=\"100\"/></th>\r\n    ");
    html += QStringLiteral("<td>%1:</td>  \r\n    ").arg(esc(tr("TK_Name")));
    html += QStringLiteral("<td>%1</td>\r\n\t").arg(esc(a.get_name()));
    html += QStringLiteral("<td>%1:</td>  \r\n   ").arg(esc(tr("TK_Gender")));
    html += QStringLiteral("<td>%1</td>  \r\n  </tr>  \r\n  <tr>  \r\n    ").arg(esc(genderText(a.get_gender())));
    html += QStringLiteral("<td>%1:</td>  \r\n    ").arg(esc(tr("TK_Birthday")));
    html += QStringLiteral("<td>%1</td> \r\n\t").arg(esc(QString::fromStdString(a.get_birthday()).left(10)));
    html += QStringLiteral("<td>%1:</td>  \r\n    ").arg(esc(tr("TK_IDcard")));
    html += QStringLiteral("<td>%1</td>  \r\n  </tr>  \r\n  <tr>  \r\n    ").arg(esc(a.get_certificate_no()));
    html += QStringLiteral("<td>%1:</td>  \r\n    ").arg(esc(tr("TK_Class")));
    html += QStringLiteral("<td>%1</td>\r\n\t").arg(esc(classText));
    html += QStringLiteral("<td>%1:</td>  \r\n    ").arg(esc(tr("TK_CreatTime")));
    html += QStringLiteral("<td>%1</td>  \r\n  </tr>\r\n</table>\r\n").arg(esc(QString::fromStdString(a.get_create_time()).left(10)));
    html += QStringLiteral("<h4><font color=black>%1</font></h4>\r\n").arg(esc(tr("TK_BodyExamData")));
    html += QStringLiteral("<table width=\"700\" height=\"140\" border=\"0\" cellspacing=\"30\">  \r\n  <tr>\r\n  ");
    html += QStringLiteral("<td>%1:</td>  \r\n  ").arg(esc(tr("TK_Height")));
    // Without an exam the cell stays empty, unit included, but is still written so that the table
    // keeps its columns.
    html += exam ? QStringLiteral("<td>%1cm</td>\r\n  ").arg(esc(measureText(entry.get_height())))
                 : QStringLiteral("<td></td>\r\n  ");
    html += QStringLiteral("<td>%1:</td>  \r\n  ").arg(esc(tr("TK_Weight")));
    html += exam ? QStringLiteral("<td>%1kg</td>\r\n  ").arg(esc(measureText(entry.get_weight())))
                 : QStringLiteral("<td></td>\r\n  ");
    html += QStringLiteral("<td>%1:</td>  \r\n  ").arg(esc(tr("TK_Sight")));
    html += QStringLiteral("<td>%1</td>\r\n  </tr>\r\n  ")
                    .arg(exam ? esc(sightText(entry.get_left_eyesight(), entry.get_right_eyesight())) : QString());
    html += QStringLiteral("<tr>\r\n  <td>%1:</td>\r\n  ").arg(esc(tr("TK_ImportantIllness")));
    html += QStringLiteral("<td>%1</td>\r\n  </tr>\r\n  <tr>\r\n  ").arg(esc(entry.get_past_medical()));
    html += QStringLiteral("<td>%1:</td>\r\n  ").arg(esc(tr("TK_FamilyIllness")));
    html += QStringLiteral("<td>%1</td>\r\n  </tr>\r\n</table><br>\r\n").arg(esc(entry.get_family_medical()));
    html += QStringLiteral("<h4><font color=black>%1</font></h4><br>\r\n").arg(esc(tr("TK_TempChartView")));
    // The heading above is written either way; only the picture depends on the path.
    if (!trendPath.isEmpty()) {
        html += QStringLiteral("<img src=\"%1\" ").arg(pictureUrl(trendPath));
        html += QStringLiteral("width=\"700\" height=\"320\"/>\r\n");
    }
    html += QStringLiteral("<body>\r\n</html>\r\n");
    return html;
}

} // namespace health
