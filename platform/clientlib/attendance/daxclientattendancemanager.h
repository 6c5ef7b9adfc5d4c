#pragma once

// Attendance requests and what the session keeps of them: the groups,
// shifts, time rules and holidays. Every operation answers later, on the GUI
// thread (ClientRequest): exactly one of its callbacks runs, never inside the
// call, and none once the context is gone.
//
// Caches: init... asks the server again without waiting and, when a context
// is given, calls fresh once the answer is in (also after a failure, which
// leaves the cache as it was); get...List and get...ByID read what came last.
// A refill emits none of the signals below: pages reload on them and refill.
// The signals follow this session's own changes (after the server accepted
// them) and the server's notices of other sessions' changes.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <functional>
#include <memory>
#include <vector>

class ST_MSGAttendanceArchive;
class ST_MSGGuardianSyncState;
class ST_MSGAttendanceShift;
class TelvarAttendanceGroup;
class TelvarAttendanceHoliday;
class TelvarAttendanceTime;
class TelvarAddAttendanceTimeRuleRequestMessage;
class TelvarAddAttendanceTimeRuleResponseMessage;
class TelvarSetAttendanceTimeRuleRequestMessage;
class TelvarSetAttendanceTimeRuleResponseMessage;
class TelvarDelAttendanceTimeRuleRequestMessage;
class TelvarDelAttendanceTimeRuleResponseMessage;
class TelvarGetAttendanceShiftRequestMessage;
class TelvarGetAttendanceShiftResponseMessage;
class TelvarGetAttendanceArchiveDetailRequestMessage;
class TelvarGetAttendanceArchiveDetailResponseMessage;

// The operations that answer what the server sent and nothing more, as
// X(operation, message stem): shifts, group and temporary schedules, push
// and mail rules.
#define KELVANE_ATTENDANCE_PLAIN_OPERATIONS(X)                                                             \
    X(addAttendanceShift, AddAttendanceShift) X(setAttendanceShift, SetAttendanceShift)                     \
    X(delAttendanceShift, DelAttendanceShift) X(getAttendanceGroupSchedule, GetAttendanceGroupSchedule)     \
    X(addAttendanceGroupSchedule, AddAttendanceGroupSchedule)                                             \
    X(setAttendanceGroupSchedule, SetAttendanceGroupSchedule) X(getArchiveTempSchedule, GetArchiveTempSchedule) \
    X(addArchiveTempSchedule, AddArchiveTempSchedule) X(setArchiveTempSchedule, SetArchiveTempSchedule)     \
    X(delArchiveTempSchedule, DelArchiveTempSchedule)                                                     \
    X(applyTempScheduleToAttendanceGroup, ApplyTempScheduleToAttendanceGroup)                             \
    X(addAttendancePushRules, AddAttendancePushRules) X(setAttendancePushRules, SetAttendancePushRules)     \
    X(delAttendancePushRules, DelAttendancePushRules)                                                     \
    X(addAttendanceMailRules, AddAttendanceMailRules) X(setAttendanceMailRules, SetAttendanceMailRules)     \
    X(delAttendanceMailRules, DelAttendanceMailRules)

// The configuration's operations that answer what the server sent: the
// members page, points, holidays and the guardian synchronisation's start.
#define KELVANE_ATTENDANCE_CONFIG_OPERATIONS(X)                                                               \
    X(getAttendanceArchive, GetAttendanceArchive)                                                            \
    X(getAttendanceMapDeviceStrategy, GetAttendanceMapDeviceStrategy)                                        \
    X(addAttendanceMapDeviceStrategy, AddAttendanceMapDeviceStrategy)                                        \
    X(setAttendanceMapDeviceStrategy, SetAttendanceMapDeviceStrategy)                                        \
    X(delAttendanceMapDeviceStrategy, DelAttendanceMapDeviceStrategy)                                        \
    X(getAttendanceHolidays, GetAttendanceHolidays) X(addAttendanceHolidays, AddAttendanceHolidays)          \
    X(setAttendanceHolidays, SetAttendanceHolidays) X(delAttendanceHolidays, DelAttendanceHolidays)          \
    X(SyncGuardian, SyncGuardian)

// Those after whose success the groups (1) or the persons of groups (2)
// changed, as X(operation, message stem, kind).
#define KELVANE_ATTENDANCE_CHANGE_OPERATIONS(X)                                                               \
    X(addAttendanceGroup, AddAttendanceGroup, 1) X(setAttendanceGroup, SetAttendanceGroup, 1)                \
    X(delAttendanceGroup, DelAttendanceGroup, 1) X(setAttendanceArchive, SetAttendanceArchive, 2)

#define KELVANE_ATTENDANCE_DECLARE_MESSAGES(operation, Stem) \
    class Telvar##Stem##RequestMessage;                    \
    class Telvar##Stem##ResponseMessage;
KELVANE_ATTENDANCE_PLAIN_OPERATIONS(KELVANE_ATTENDANCE_DECLARE_MESSAGES)
KELVANE_ATTENDANCE_CONFIG_OPERATIONS(KELVANE_ATTENDANCE_DECLARE_MESSAGES)
#define KELVANE_ATTENDANCE_DECLARE_CHANGE_MESSAGES(operation, Stem, kind) \
    KELVANE_ATTENDANCE_DECLARE_MESSAGES(operation, Stem)
KELVANE_ATTENDANCE_CHANGE_OPERATIONS(KELVANE_ATTENDANCE_DECLARE_CHANGE_MESSAGES)
#undef KELVANE_ATTENDANCE_DECLARE_CHANGE_MESSAGES
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendanceMailRules, GetAttendanceMailRules)
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendancePushRules, GetAttendancePushRules)
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendanceStatistic, GetAttendanceStatistic)
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendanceDetail, GetAttendanceDetail)
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendanceLiveView, GetAttendanceLiveView)
KELVANE_ATTENDANCE_DECLARE_MESSAGES(getAttendanceLivePunches, GetAttendanceLivePunches)
class ST_MSGAttendanceLivePunch;
#undef KELVANE_ATTENDANCE_DECLARE_MESSAGES

class DAXClientAttendanceManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAttendanceManager *instance();
    ~DAXClientAttendanceManager() override;

    // Whether this is the customer edition, in which persons carry a guardian
    // account instead of a remark and guardians can be synchronised: on
    // where config.ini's [OEMSettings] CustomizationFunc lists
    // "Func_GuardianSync" (or a test switched it on).
    bool getCustomizationFunc() const;
    void setCustomizationFunc(bool on) { m_customization = on; }

    using Fresh = std::function<void()>;
    void initAttendanceGroup(QObject *context = nullptr, Fresh fresh = {});
    void initAttendanceShift(QObject *context = nullptr, Fresh fresh = {});
    void initAttendanceTimeRule(QObject *context = nullptr, Fresh fresh = {});
    void initAttendanceHolidays(QObject *context = nullptr, Fresh fresh = {});

    std::vector<TelvarAttendanceGroup> getAttendanceGroupList() const;
    std::vector<ST_MSGAttendanceShift> getAttendanceShiftList() const;
    std::vector<TelvarAttendanceTime> getAttendanceTimeRuleList() const;
    std::vector<TelvarAttendanceHoliday> getAttendanceHolidaysList() const;
    bool getAttendanceShiftByID(int shiftId, ST_MSGAttendanceShift &shift) const;
    bool getAttendanceTimeRuleByRuleID(int ruleId, TelvarAttendanceTime &rule) const;

    template<class Response>
    using Answered = std::function<void(Response &answer)>;
    using Failed = ClientRequest::Failed;

    // Time rules. A set that collides with another rule of a shift day fails
    // with -6216, a delete of a rule in use with -3981.
    ClientRequest::Ticket addAttendanceTimeRule(const TelvarAddAttendanceTimeRuleRequestMessage &request,
                                                QObject *context,
                                                Answered<TelvarAddAttendanceTimeRuleResponseMessage> answered,
                                                Failed failed = {});
    ClientRequest::Ticket setAttendanceTimeRule(const TelvarSetAttendanceTimeRuleRequestMessage &request,
                                                QObject *context,
                                                Answered<TelvarSetAttendanceTimeRuleResponseMessage> answered,
                                                Failed failed = {});
    ClientRequest::Ticket delAttendanceTimeRule(const TelvarDelAttendanceTimeRuleRequestMessage &request,
                                                QObject *context,
                                                Answered<TelvarDelAttendanceTimeRuleResponseMessage> answered,
                                                Failed failed = {});
    ClientRequest::Ticket getAttendanceShift(const TelvarGetAttendanceShiftRequestMessage &request, QObject *context,
                                             Answered<TelvarGetAttendanceShiftResponseMessage> answered,
                                             Failed failed = {});
    // One page of a group's persons with their schedule of today; the page
    // figures below follow every answer.
    ClientRequest::Ticket getAttendanceArchiveDetail(const TelvarGetAttendanceArchiveDetailRequestMessage &request,
                                                     QObject *context,
                                                     Answered<TelvarGetAttendanceArchiveDetailResponseMessage> answered,
                                                     Failed failed = {});

    // Shifts, group and temporary schedules, push and mail rules. A set
    // mail rule's answer carries the stored rule's id.
#define KELVANE_ATTENDANCE_OPERATION(operation, Stem)                                                   \
    ClientRequest::Ticket operation(const Telvar##Stem##RequestMessage &request, QObject *context,     \
                                    Answered<Telvar##Stem##ResponseMessage> answered, Failed failed = {});
    KELVANE_ATTENDANCE_PLAIN_OPERATIONS(KELVANE_ATTENDANCE_OPERATION)
    // One page of the session's mail push rules of one send method, or of
    // its app push rules; the page figures follow each answer. A set mail
    // rule of id -99999 is stored as a new one; the answer names the
    // stored rule.
    KELVANE_ATTENDANCE_OPERATION(getAttendanceMailRules, GetAttendanceMailRules)
    KELVANE_ATTENDANCE_OPERATION(getAttendancePushRules, GetAttendancePushRules)
    // One page of the report's statistics (a row per person) or details (a
    // row per person and day); the page figures follow each answer.
    KELVANE_ATTENDANCE_OPERATION(getAttendanceStatistic, GetAttendanceStatistic)
    KELVANE_ATTENDANCE_OPERATION(getAttendanceDetail, GetAttendanceDetail)
    // The live view: the points the session sees with the day's figures of
    // the groups they serve, and a page of the day's punches at them, newest
    // first; each punch taken in later follows as signalAttendancePunchNotify.
    KELVANE_ATTENDANCE_OPERATION(getAttendanceLiveView, GetAttendanceLiveView)
    KELVANE_ATTENDANCE_OPERATION(getAttendanceLivePunches, GetAttendanceLivePunches)
    // The configuration: a page of a group's members, attendance points,
    // holidays; SyncGuardian answers the number of guardians, whose states
    // follow as signalTelvarSyncGuardianStateNotifyMessage.
    KELVANE_ATTENDANCE_CONFIG_OPERATIONS(KELVANE_ATTENDANCE_OPERATION)
    // Groups and member lists; a success also emits updateAttendanceGroup
    // or updateAttendancePerson, after the caller's answer has run.
#define KELVANE_ATTENDANCE_CHANGE_OPERATION(operation, Stem, kind) KELVANE_ATTENDANCE_OPERATION(operation, Stem)
    KELVANE_ATTENDANCE_CHANGE_OPERATIONS(KELVANE_ATTENDANCE_CHANGE_OPERATION)
#undef KELVANE_ATTENDANCE_CHANGE_OPERATION
#undef KELVANE_ATTENDANCE_OPERATION

    // Every person of one group the session sees (id and name), asked a
    // page after another; answered once with all of them, or failed at the
    // first page refused.
    using Persons = std::function<void(std::vector<ST_MSGAttendanceArchive> &persons)>;
    void getAllPersoInfoByAttendanceGroupID(int groupId, QObject *context, Persons answered, Failed failed = {});

    // The figures of the last paged answer (pages from 1).
    struct PageInfo
    {
        int pageNo = 1;
        int pageCount = 0;
        int pageSize = 0;
        int totalCount = 0;
    };
    PageInfo getPageInfo() const { return m_page; }

Q_SIGNALS:
    void updateAttendanceGroup();
    void updateAttendancePerson();
    void updateTimeRule();
    // A batch of a guardian synchronisation's states; end is set on the
    // run's last one.
    void signalTelvarSyncGuardianStateNotifyMessage(std::vector<ST_MSGGuardianSyncState> states, bool end);
    // A punch just taken in at a point the session sees, of a person it sees.
    void signalAttendancePunchNotify(const ST_MSGAttendanceLivePunch &punch);

private:
    DAXClientAttendanceManager();
    void followNotices();
    // After this session's change of groups (1) or members (2).
    void changed(int kind);
    void takePageFigures(int pageNo, int pageCount, int pageSize, int totalCount);

    struct Private;
    std::unique_ptr<Private> d;
    bool m_customization = false;
    PageInfo m_page;
};
