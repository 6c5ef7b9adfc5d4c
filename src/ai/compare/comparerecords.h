#pragma once

// The comparison record search without widgets: the request of a set of
// conditions, the cell a result becomes, and the export's rows with their
// temperature rules.

#include "ai/compare/compareunitinfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <string>
#include <vector>

class SnapCompareResult;
class TelvarGetSnapCompareResultRequestMessage;
class TelvarPersonGroup;

// Placeholder pictures of the cells.
inline constexpr char kCompareNoPerson[] = ":/images/home/charts/ai/image_nodate_face.png";
inline constexpr char kCompareNoPhoto[] = ":/images/home/charts/ai/faceImage_nophoto.png";
inline constexpr char kCompareUnloaded[] = ":/images/home/charts/ai/faceImage_unload.png";

struct CompareConditions
{
    // 0 the analysis servers', 1 a recorder's.
    int mode = 0;
    // 1 by library, 2 by cameras (the platform's; a recorder's are by cameras).
    int searchBy = 1;
    int libraryId = 1;
    std::vector<std::string> channelUids;
    // Unset (-99999) for every person, 0 strangers.
    int personType = -99999;
    QString nvrPersonType;
    int temperatureCondition = 1;
    QString certificateNo;
    // "yyyy-MM-dd hh:mm:ss"; empty sends none.
    QString start;
    QString end;
};

void fillCompareRequest(const CompareConditions &c, int pageNo, int pageSize,
                        TelvarGetSnapCompareResultRequestMessage &request);

// "<parent>/<library>" (the library alone without a parent, "TK_Unknown"
// translated for one not in groups); library 1 and children of 1 go through
// the translation of names.
QString compareLibraryText(const std::vector<TelvarPersonGroup> &groups, int libraryId);

// The cell of a result whose pictures are at snapPath and libPath. A
// platform result is a stranger with a negative person id or the no-person
// picture; a recorder's when its notice named nobody.
CompareUnitInfo compareUnitInfo(const SnapCompareResult &r, bool recorder, bool stranger, const QString &snapPath,
                                const QString &libPath, const std::vector<TelvarPersonGroup> &groups);

// The export's picture modes.
enum class ComparePictureMode { NoPixmap = 0, SmallPixmap = 1, BigPixmap = 2 };

QStringList compareExportHeader(bool idCard, ComparePictureMode mode);
// One row; picture is what the picture column holds (a path or the
// translated "TK_DownloadFailed"), unused without pictures.
QList<QVariant> compareExportRow(const SnapCompareResult &r, bool recorder, bool idCard, ComparePictureMode mode,
                                 const QString &picture);

// The alarm threshold of a normal range "<low>-<high>": the upper bound plus
// one unit of its last decimal, converted with its unit; "" without two
// bounds or without decimals in the upper one.
QString compareAlarmTemperature(const QString &normalRange);
QString compareNormalRange(const QString &normalRange);
// The band a Celsius reading falls in, in the unit shown (fahrenheit).
QString compareTemperatureBand(double celsius, bool fahrenheit);
