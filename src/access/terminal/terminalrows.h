#pragma once

// What the access-terminal pages show, without widgets: the table rows of
// a page of persons, punches or live events, the keys they carry, the punch
// type texts, the checks of a person's fields, and which terminal a tree
// node stands for.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

struct NODE;
class ZNTableModel;
class ST_MSGNvrPersonIndex;
class ST_MSGHistoryAlarmInfo;
class TelvarCompareNotifyMessage;

namespace terminalrows {

// The text of a translation key (AppLanguageTr), under a name QObject::tr
// does not hide.
QString trKey(const char *key);

// "yyyy-MM-dd hh:mm:ss": the validity and punch times on the wire.
QString wireTimeFormat();

// The translation key of a punch type (empty for a code it does not know).
QString punchTypeKey(int code);
QString punchTypeText(int code);
// Writes a shown row's punch type cell again in the current language: a
// language change keeps the rows, their order and ticks.
void retranslatePunchType(ZNTableModel *model, int row, int column, int code);
// The punch type's column of the punch history and of the live events.
constexpr int kPunchTypeColumn = 3;
constexpr int kEventTypeColumn = 5;

// The key cell's key of a row of that card: "#" and the card, which stays
// text (leading zeros kept).
QString rowKey(const QString &card);
// The card a row key names; empty when it has no "#".
QString cardOfKey(const QString &key);

QVector<ZNTableColumn> personColumns();
// One row per person in answer order; the first cell numbers the row on
// its page from 0.
QVector<ZNTableRow> personRows(const std::vector<ST_MSGNvrPersonIndex> &persons);
QVector<ZNTableColumn> punchColumns();
QVector<ZNTableRow> punchRows(const std::vector<ST_MSGHistoryAlarmInfo> &punches);
QVector<ZNTableColumn> eventColumns();
// The row of a live event, numbered counter; its key is the card, "#" and
// the punch time.
ZNTableRow eventRow(int counter, const TelvarCompareNotifyMessage &event);
QString eventKey(const TelvarCompareNotifyMessage &event);

// The work number of a field's text: empty is 0; else a decimal number of 0
// to 65535, or false (never cut to 16 bits).
bool workNumberOf(const QString &text, int *number);
// Whether a card is 1 to 20 digits.
bool isCard(const QString &text);
// The validity "begin~end" in format, in the wire format: both parts must
// read in the format and end may not come before begin.
bool validityOf(const QString &text, const QString &format, QString *begin, QString *end);

// The terminal a node of the terminal tree stands for (a terminal, or its
// channel); -1 for an organisation or any other node.
int terminalOfNode(const NODE &node);

// The local file of a server picture in the picture cache, its folder made
// (owner only); empty for a path that leads out of the cache.
QString localPicture(const QString &remote);

// The five header cells of the import template and of the results.
QStringList templateHeader();

} // namespace terminalrows
