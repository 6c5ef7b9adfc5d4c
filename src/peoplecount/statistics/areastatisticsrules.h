#pragma once

// What page 49 computes without widgets: the queries its two tabs send, the
// time-quantum rounding, the slots of a day, a week or a month with their
// labels, where a row of the server lands among them, and the rows of the
// tables and workbooks. Rows are keyed by their full date and time, so a
// week across a month or a year lists and draws in time order.

#include "message/peoplecountmessages.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariant>

#include <vector>

namespace AreaStatisticsRules {

// The statistical methods (the combo boxes' values).
enum Method { Month = 1, Day = 2, Week = 4 };
// The statistical types of the guest flow.
enum Type { OneChannel = 1, SeveralChannels = 2, OneArea = 3 };

// The "no value" marker of fresh query records and of the device placeholder.
constexpr int kUnset = -99999;

QDate mondayOf(const QDate &date);
// Monday and Sunday of the date's week in dayFormat, joined by "~".
QString weekText(const QDate &date, const QString &dayFormat);

// The daily time quantum: a start falls to the half hour at or before it
// (hh:30 stays), an end rises to the next half hour or full hour (23:59 at
// the latest); 0 and 30 minutes stay.
QTime roundQuantumStart(const QTime &t);
QTime roundQuantumEnd(const QTime &t);

ST_MSGRegionPeopleStayStatisticsReq stayQuery(int userId, int method, const QDate &date, const QTime &quantumStart,
                                              const QTime &quantumEnd, int areaId);
ST_MSGRegionPeopleFlowStatisticsReq flowQuery(int userId, int method, int type, const QDate &date,
                                              const std::vector<RegionFlowTarget> &targets);
RegionFlowTarget channelTarget(const QString &uid);
RegionFlowTarget areaTarget(int areaId);

// The slots of the guest flow, two-digit numbers: the hours of a day, the
// day numbers of the week's dates (Monday first) or of the month.
QStringList flowLabels(int method, const QDate &date);
// The start of each slot of the guest flow, in label order.
QList<QDateTime> flowSlotStarts(int method, const QDate &date);

// A row's start time ("yyyy-MM-dd hh:mm:ss"); invalid when garbled.
QDateTime rowTime(const std::string &time);
// The full-time key of a row ("yyyy-MM-dd hh:mm:ss"); the raw text when
// garbled, so the row is still listed.
QString rowKey(const std::string &time);

template<class Row>
QMap<QString, Row> rowMap(const std::vector<Row> &rows)
{
    QMap<QString, Row> map;
    for (const Row &r : rows)
        map.insert(rowKey(r.get_time()), r); // a later row of the same slot replaces
    return map;
}

// The slot of the guest flow a row falls in, or -1 outside the period.
int flowSlotOf(int method, const QDate &date, const QDateTime &time);
// The x of a stay row: the minute of the day, the hour from the week's
// Monday 00:00, the day of the month less one; -1 outside the period.
int staySlotOf(int method, const QDate &date, const QDateTime &time);
// The x range of the stay chart (0 to this) and its labels at their x.
int stayAxisEnd(int method, const QDate &date);
QList<QPair<int, QString>> stayAxisLabels(int method, const QDate &date);
// The date and time of a stay chart's x, or of a guest-flow slot.
QDateTime staySlotTime(int method, const QDate &date, int x);

// The value axes' top: the largest value rounded up past the next 20.
int axisTop(int largest);

// Display texts of a row's time: the table's cell and the workbook's range.
// dayFormat and minuteFormat are the user's forms of "yyyy-MM-dd" and
// "yyyy-MM-dd hh:mm".
QString flowTimeCell(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat);
QString flowTimeRange(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat);
QString stayTimeCell(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat);
QString stayTimeRange(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat);

// The rows of the tables (texts) and of the workbooks (header first).
QList<QStringList> flowTable(int method, const QMap<QString, RegionFlowRecord> &rows, const QString &dayFormat,
                             const QString &minuteFormat);
QList<QList<QVariant>> flowWorkbook(int method, const QMap<QString, RegionFlowRecord> &rows, const QStringList &header,
                                    const QString &dayFormat, const QString &minuteFormat);
QList<QStringList> stayTable(int method, const QMap<QString, RegionStayRecord> &rows, const QString &dayFormat,
                             const QString &minuteFormat);
QList<QList<QVariant>> stayWorkbook(int method, const QMap<QString, RegionStayRecord> &rows, const QStringList &header,
                                    const QString &dayFormat, const QString &minuteFormat);

} // namespace AreaStatisticsRules
