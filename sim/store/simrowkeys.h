#pragma once

// Paged lists as indexed queries. A collection whose lists page gives the
// store the columns its filters use (SimRowKeys, through
// SimStore::setRowKeys); the store keeps them beside each row in an indexed
// SQLite table, written with the row. A list then asks the store for one
// page of ids in order and the count (SimStore::queryPage), both answered by
// SQLite from its indexes, and reads only that page's records from the
// table: no request copies or walks every record of a collection.

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

// The text of a number that sorts as the number does (negative ones too), for
// a list ordered by a time kept in seconds: SimRowKeys::time and the bounds
// of SimRowQuery.
inline QString simNumberKey(qint64 value)
{
    return QStringLiteral("%1").arg(quint64(value) ^ (quint64(1) << 63), 20, 10, QLatin1Char('0'));
}

// A time ("yyyy-MM-dd hh:mm:ss") and a row's id as one time key (SimRowKeys::
// time): newest first, and the rows of one time in the order they were
// taken, the id inverted behind the time. A range of such keys runs from
// time + simTimeIdKeyEnd to time + simTimeIdKeyEnd + '~'.
constexpr char simTimeIdKeyEnd = '\x01';
inline QString simTimeIdKey(const std::string &time, int id)
{
    return QString::fromStdString(time) + QLatin1Char(simTimeIdKeyEnd)
           + QStringLiteral("%1").arg(quint32(2147483647 - id), 10, 10, QLatin1Char('0'));
}

// The indexed columns of one row. What each means is the collection's own
// choice, within these kinds; an unset column is left out of the index.
struct SimRowKeys
{
    // The order of the list and its time range: text that sorts as time
    // ("yyyy-MM-dd hh:mm:ss"); empty for none.
    QString time;
    std::optional<qint64> type;
    std::optional<qint64> status;
    // A channel uid or another text key; empty for none.
    QString channel;
    // The library (group) of the row, and a second one where a row names two
    // (a matched person's library and a matched target's).
    std::optional<qint64> library;
    std::optional<qint64> otherLibrary;
    // What decides who may see the row (a device id; 0 for rows that only a
    // session seeing everything sees).
    std::optional<qint64> scope;
    // Text searched for "contains" (case-insensitive for ASCII letters; a
    // collection that wants every letter so keeps it case-folded and asks
    // with folded text), and a second one.
    QString text;
    QString otherText;
    // One more small key of the collection's choosing.
    std::optional<qint64> flag;
    // Texts the row is found by besides, any number of them: what it names
    // (the cameras and libraries of a strategy, the devices of a sync) and
    // its unique keys (sim/simrecords.h). A collection's own tags start
    // with a letter; those starting with '\x1f' are the unique keys'.
    std::vector<QString> tags;
};

// One page of a collection's rows, by their keys. An unset filter keeps every
// row; a set one with no values keeps none. The page is in (time, id) order,
// newest first unless oldestFirst.
struct SimRowQuery
{
    QString collection;
    std::optional<int> id;
    QString timeFrom; // inclusive; empty: no bound
    QString timeTo;   // inclusive; empty: no bound
    std::optional<std::vector<qint64>> types;
    std::optional<std::vector<qint64>> statuses;
    std::optional<qint64> statusNot; // rows without a status pass
    std::optional<std::vector<QString>> channels;
    std::optional<std::vector<qint64>> libraries;
    std::optional<std::vector<qint64>> otherLibraries;
    std::optional<std::vector<qint64>> scopes;
    QString textContains;
    QString otherTextContains;
    std::optional<std::vector<qint64>> flags;
    // Rows that carry at least one of these tags (SimRowKeys::tags).
    std::optional<std::vector<QString>> tags;

    // Conditions on the keys of the row of the same id in another collection
    // (what an analysis server added to an alarm); a row with no such row
    // there is treated as one with no keys.
    QString joinCollection;
    std::optional<std::vector<qint64>> joinLibraries;
    std::optional<std::vector<qint64>> joinOtherLibraries;
    std::optional<qint64> joinStatus;
    std::optional<qint64> joinStatusNot; // rows without a status there pass

    bool oldestFirst = false;
    // Rows of the same time in id order even when the newest come first (a
    // list that a stable sort by time used to order).
    bool tiesOldestFirst = false;
    int pageNo = 1;   // from 1; below 1 means 1
    int pageSize = 0; // <= 0: everything in one page
};

struct SimIdPage
{
    std::vector<int> ids;
    int pageNo = 1;
    int pageSize = 0;   // the size used: totalCount when everything was asked for
    int pageCount = 0;  // 0 for an empty list
    int totalCount = 0;
    bool ok = true;     // false when the query failed (logged)
};

// What the counts of a query are grouped by (SimStore::countRows).
struct SimRowGrouping
{
    // The first characters of the time key: 10 a day, 13 an hour; 0 none.
    int timePrefix = 0;
    bool type = false;
    bool scope = false;
    bool channel = false;
    bool flag = false;
    bool status = false;
    bool library = false;
};

// One group's count; the columns not grouped by are empty or 0.
struct SimRowCount
{
    QString time;
    qint64 type = 0;
    qint64 scope = 0;
    QString channel;
    qint64 flag = 0;
    qint64 status = 0;
    qint64 library = 0;
    qint64 count = 0;
};
