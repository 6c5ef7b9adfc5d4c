#pragma once

// The parts of the alarm area, for its own files only: the classes and
// limits, the analysis server's picture pool, the rules every file reads and
// what the registration, the lists and searches, the seed and the raising of
// alarms call of each other.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "message/alarmmessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/serverrecords.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include <algorithm>
#include <string>
#include <vector>

class QRandomGenerator;
struct SimCoreRegistry;
class SimScope;
class SimSeedPlan;
class SimStore;
struct SimContext;

Q_DECLARE_LOGGING_CATEGORY(lcSimAlarm)

namespace simalarm {

constexpr int kComparisonFlag = 4;
constexpr int kOverTemperatureFlag = 5;
constexpr int kPlateFlag = 6;
constexpr int kMaskFlag = 7;
constexpr int kBlacklistComparisonCode = 301;
constexpr int kStrangerCode = 302;
// The days of alarms the seed holds at the live rates, and the draw of its hours.
constexpr int kDemoHistoryDays = 7;
constexpr unsigned kDemoHistorySalt = 4101;
// The ids of the demo's older alarms start here, clear of the last week's.
constexpr int kOlderHistoryFirstId = 100001;
constexpr int kProcessed = 2;
// Longest remark the server keeps, in characters (the client allows 90 and
// appends an operator's line).
constexpr int kMaxNoteChars = 512;
constexpr int kMaxReasonChars = 64;
// What a measured body temperature can be, degrees Celsius.
constexpr double kMinTemperature = 25.0;
constexpr double kMaxTemperature = 45.0;

const QString kPictureFolder = QStringLiteral("alarmpics");
// The analysis server whose file store holds the pictures.
const char kPictureServer[] = "iau-1";
constexpr int kPicturePool = 6;

QString nowText();
std::string picturePath(const char *kind, int n);
// One face as the pool draws it twice: snapshot k + 3 and library face k
// (k 1 to 3) are drawn alike, so a match shows the person's face in both
// pictures, always the same one for a person; snapshots 1 to 3 are faces no
// library holds, the strangers'.
constexpr int kLibraryFaces = 3;
int libraryFaceOf(int personId);
std::string matchedSnapPath(int personId);
std::string strangerSnapPath(int n);

bool seesAlarm(const SimScope &scope, const TelvarAlarmMessage &alarm);
int typeFlagOf(SimStore &store, int typeCode);
// Whether an analysis server matched a person of a library.
bool matchedPerson(const SimAlarmDetail &d);
// The classes whose alarms carry what the analysis server found.
bool hasDetail(int flag);

// The lists, the analysis alarms' searches and their processing (queries.cpp).
int listReal(SimContext &ctx, const TelvarListRealAlarmsRequestMessage &req, TelvarListRealAlarmsResponseMessage &resp);
int listHistory(SimContext &ctx, const TelvarListHistoryAlarmsRequestMessage &req,
                TelvarListHistoryAlarmsResponseMessage &resp);
int updateAlarms(SimContext &ctx, const TelvarUpdateAlarmsRequestMessage &req, TelvarUpdateAlarmsResponseMessage &);
int getRanks(SimContext &ctx, const TelvarGetAlarmRankListRequestMessage &, TelvarGetAlarmRankListResponseMessage &resp);
int getOverTemperature(SimContext &ctx, const TelvarGetOverTemperatureAlarmRequestMessage &req,
                       TelvarGetOverTemperatureAlarmResponseMessage &resp);
int getCompare(SimContext &ctx, const TelvarGetCompareAlarmRequestMessage &req, TelvarGetCompareAlarmResponseMessage &resp);
int getMask(SimContext &ctx, const TelvarGetIntelligentRecognitionAlarmARequestMessage &req,
            TelvarGetIntelligentRecognitionAlarmAResponseMessage &resp);
int getPlates(SimContext &ctx, const TelvarGetTargetCompareAlarmRequestMessage &req,
              TelvarGetTargetCompareAlarmResponseMessage &resp);
int processOverTemperature(SimContext &ctx, const TelvarProcessOverTemperatureAlarmRequestMessage &req,
                           TelvarProcessOverTemperatureAlarmResponseMessage &);

// The libraries an alarm's detail may name (face libraries: the library a
// snapshot was compared with; plate libraries: of a matched plate) and the
// persons a comparison may match, all of the store (or the seed's plan).
struct DemoLibraries
{
    std::vector<int> faces;
    std::vector<int> plates;
    // Persons of face libraries (a match names one of them).
    std::vector<TelvarArchive> persons;
    // A face library's person or a plate library's plate, each to its list;
    // the libraries go in first.
    void addRecord(const TelvarArchive &record)
    {
        const int group = record.get_archive_group_id();
        if (std::find(plates.begin(), plates.end(), group) != plates.end())
            plateRecords.push_back(record);
        else if (std::find(faces.begin(), faces.end(), group) != faces.end())
            persons.push_back(record);
    }
    // The plates of plate libraries (a plate alarm names one of them).
    std::vector<TelvarArchive> plateRecords;
};

// code: the alarm's type code; a blacklist comparison always matched a
// person, a stranger never did.
SimAlarmDetail demoDetail(int alarmId, int flag, const DemoLibraries &libraries, int code = 0);
void addLibrary(DemoLibraries &libraries, const TelvarArchiveGroup &g);
DemoLibraries storedLibraries(SimStore &store);

// Where an alarm of one code can come from: a server for server alarms, a
// device for device alarms, else a channel of a device that raises the code.
// Only what is online raises new alarms; a device's offline alarm names an
// offline device where there is one.
struct AlarmSources
{
    const std::vector<TelvarDevice> &devices;
    const std::vector<TelvarChannel> &channels;
    const std::vector<TelvarServer> &servers;

    const TelvarDevice *device(int id) const;
    // False when nothing can raise the code.
    bool pick(int code, int flag, QRandomGenerator *random, TelvarAlarmMessage &alarm) const;
};

// An alarm of the channel of device, before its type and time are set.
TelvarAlarmMessage channelAlarm(const TelvarChannel &channel, const TelvarDevice &device);

// Whether the demo's sources raise alarms of the code at random (seed.cpp);
// those only strategies key on are not drawn.
bool drawnAtRandom(int code);

// The area's seeds (seed.cpp) and how the other areas raise alarms (raise.cpp).
void seedBase(SimSeedPlan &plan);
void seedDemo(SimSeedPlan &plan);
void registerCore(SimCoreRegistry &core);

} // namespace simalarm
