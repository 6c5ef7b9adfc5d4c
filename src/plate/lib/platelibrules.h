#pragma once

// The rules of the plate library pages that need no widget: how a plate's
// validity reads, which buttons a library right shows, the paging of the
// plate list and of a camera's list, the library tree's codes, and the chips
// of the plate filter. The pages and their tests use them.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

class TelvarArchiveGroup;

namespace PlateLibRules {

// The marker both validity texts carry for a plate valid without limit.
inline constexpr char kPermanent[] = "1970-01-01 00:00:00";
inline constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// The module the platform plate library page's log entries name.
inline constexpr char kLogModule[] = "TK_LicensePlateLibManage";

enum class Validity { Permanent, Expired, Valid, NotYetValid };

// The state of a plate at now. A text that does not parse counts as the
// latest time, so an unreadable begin reads as not yet valid and an
// unreadable end as valid.
Validity validity(const std::string &begin, const std::string &end, const QDateTime &now);
// The text of the validity cell: the state's translated key, or for a valid
// plate begin "~" end in the user's date-time format.
QString validityText(const std::string &begin, const std::string &end, const QDateTime &now);
// "yyyy-MM-dd hh:mm:ss" in the user's date-time format (the text itself
// when it does not parse).
QString displayTime(const std::string &text);

// The buttons a library's right value shows (values outside 1..15 none).
struct Buttons
{
    bool add = false;
    bool remove = false;
    bool edit = false;
};
Buttons buttonsOf(int privilege);

// The page and size a plate-list load asks for: a page below 1 asks page 1
// with 50 plates, a size below 10 asks 50.
struct PageAsk
{
    int page = 1;
    int size = 50;
};
PageAsk pageAsk(int pageNum, int pageSize);
// The running number of a row (from 0) on that page (from 1).
int rowNumber(int page, int size, int row);

// The positions a camera list's page covers, from 0, the end inclusive.
struct Range
{
    int begin = 0;
    int end = 0;
};
Range cameraRange(int page, int size);
// Pages of total records, at least 1.
int pageCount(int total, int size);

// The library tree: the key the selection falls back to when its key is
// gone (the parent's: the key without its last three characters; empty for
// a top key), whether a library is a top one (its own parent) and whether
// it has no child among the libraries.
QString parentKey(const QString &key);
bool isRootLib(int id, const std::vector<TelvarArchiveGroup> &libraries);
bool isLeafLib(int id, const std::vector<TelvarArchiveGroup> &libraries);
int parentIdOf(int id, const std::vector<TelvarArchiveGroup> &libraries);
QString codeOf(int id, const std::vector<TelvarArchiveGroup> &libraries);

// The filter of the plate list: plate number and remark, each filtering
// nothing when empty; its chips' texts (plate first) and which of the two
// a chip's text names (0 plate, 1 remark, -1 neither).
struct Filter
{
    QString licensePlate;
    QString remark;
};
QStringList chipTexts(const Filter &filter);
int chipField(const QString &chipText);

// A plate as typed: trimmed, 1 to 20 characters, letters of any script,
// digits, '-' or the middle dot; the text key of the problem otherwise.
bool checkPlateNumber(const QString &typed, QString *problemKey);

// A field of the plate and library dialogs, trimmed: empty only where not
// required ("TK_LicensePlateLibNoEmpty"), no special character and at most
// maxLength characters; the problem's text is added to errorText.
bool checkDialogText(const QString &text, bool required, int maxLength, QString &errorText);

} // namespace PlateLibRules
