#include "clientlib/attendance/daxclientattendancemanager.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/core/sessioncache.h"
#include "message/attendancemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include <algorithm>
#include <utility>

namespace {

// A list of the session, read from the last answer (the refills answer
// later, so the cache never loads by itself); nothing once the session that
// read it has ended.
template<class T>
struct SessionList
{
    SessionCache<std::vector<T>> cache{[](int, std::vector<T> &) { return 0; }};

    const std::vector<T> &current() const
    {
        static const std::vector<T> none;
        const int session = ClientSession::getCurClientHandle();
        return session > 0 && cache.session() == session ? cache.data() : none;
    }
};

// Asks for a list and keeps the answer for the session that asked; fresh
// runs after the answer or the failure, in context.
template<class Response, class T, class Request, class Take>
void refill(const Request &request, SessionList<T> &list, QObject *owner, QObject *context,
            DAXClientAttendanceManager::Fresh fresh, Take take, const char *what)
{
    const int session = ClientSession::getCurClientHandle();
    if (session <= 0) {
        if (fresh && context)
            QMetaObject::invokeMethod(context, std::move(fresh), Qt::QueuedConnection);
        return;
    }
    QPointer<QObject> target(context);
    auto done = [target, fresh](bool) {
        if (fresh && target)
            fresh();
    };
    ClientRequest::send<Response>(
            request, owner,
            [&list, session, take, done](Response &answer) {
                if (ClientSession::getCurClientHandle() == session)
                    list.cache.take(session, take(answer));
                done(true);
            },
            [what, done](const ClientRequestError &error) {
                qDebug() << "DAXClientAttendanceManager:" << what << "not loaded" << error.code();
                done(false);
            },
            session);
}

} // namespace

struct DAXClientAttendanceManager::Private
{
    SessionList<TelvarAttendanceGroup> groups;
    SessionList<ST_MSGAttendanceShift> shifts;
    SessionList<TelvarAttendanceTime> timeRules;
    SessionList<TelvarAttendanceHoliday> holidays;
};

DAXClientAttendanceManager *DAXClientAttendanceManager::instance()
{
    static DAXClientAttendanceManager *manager = new DAXClientAttendanceManager;
    return manager;
}

DAXClientAttendanceManager::DAXClientAttendanceManager() : d(std::make_unique<Private>())
{
    // Records travel in QVariants under their class names.
    qRegisterMetaType<TelvarAttendanceTime>("TelvarAttendanceTime");
    qRegisterMetaType<TelvarAttendanceGroup>("TelvarAttendanceGroup");
    qRegisterMetaType<ST_MSGAttendanceShift>("ST_MSGAttendanceShift");
    qRegisterMetaType<AttendanceArchiveDetail>("AttendanceArchiveDetail");
    qRegisterMetaType<ST_MSGAttendanceAppPushRules>("ST_MSGAttendanceAppPushRules");
    qRegisterMetaType<ST_MSGAttendanceMailRules>("ST_MSGAttendanceMailRules");
    qRegisterMetaType<AttendanceStatisticRecord>("AttendanceStatisticRecord");
    qRegisterMetaType<AttendanceDetailRecord>("AttendanceDetailRecord");
    qRegisterMetaType<ST_MSGAttendanceMapDeviceStrategy>("ST_MSGAttendanceMapDeviceStrategy");
    qRegisterMetaType<std::vector<ST_MSGGuardianSyncState>>("ST_MSGGuardianSyncStateList");
    qRegisterMetaType<ST_MSGAttendanceLivePunch>("ST_MSGAttendanceLivePunch");
    followNotices();
}

DAXClientAttendanceManager::~DAXClientAttendanceManager() = default;

bool DAXClientAttendanceManager::getCustomizationFunc() const
{
    return m_customization || DAXClientOemManager::instance()->containCustomizationFunc(QStringLiteral("Func_GuardianSync"));
}

void DAXClientAttendanceManager::followNotices()
{
    DaxClient::instance()->noticeRouter().on<TelvarAttendanceChangeNotifyMessage>(
            this, [this](const TelvarAttendanceChangeNotifyMessage &notice) {
                switch (notice.get_kind()) {
                case 1:
                    Q_EMIT updateAttendanceGroup();
                    break;
                case 2:
                    Q_EMIT updateAttendancePerson();
                    break;
                case 3:
                    Q_EMIT updateTimeRule();
                    break;
                default:
                    break;
                }
            });
    DaxClient::instance()->noticeRouter().on<TelvarSyncGuardianStateNotifyMessage>(
            this, [this](const TelvarSyncGuardianStateNotifyMessage &notice) {
                Q_EMIT signalTelvarSyncGuardianStateNotifyMessage(notice.get_states(), notice.get_end_flag());
            });
    DaxClient::instance()->noticeRouter().on<TelvarAttendancePunchNotifyMessage>(
            this, [this](const TelvarAttendancePunchNotifyMessage &notice) {
                Q_EMIT signalAttendancePunchNotify(notice.get_punch());
            });
}

void DAXClientAttendanceManager::initAttendanceGroup(QObject *context, Fresh fresh)
{
    refill<TelvarGetAttendanceGroupResponseMessage>(
            TelvarGetAttendanceGroupRequestMessage(), d->groups, this, context, std::move(fresh),
            [](TelvarGetAttendanceGroupResponseMessage &a) { return std::move(a.groups); }, "groups");
}

void DAXClientAttendanceManager::initAttendanceShift(QObject *context, Fresh fresh)
{
    refill<TelvarGetAttendanceShiftResponseMessage>(
            TelvarGetAttendanceShiftRequestMessage(), d->shifts, this, context, std::move(fresh),
            [](TelvarGetAttendanceShiftResponseMessage &a) { return std::move(a.shifts); }, "shifts");
}

void DAXClientAttendanceManager::initAttendanceTimeRule(QObject *context, Fresh fresh)
{
    refill<TelvarGetAttendanceTimeRuleResponseMessage>(
            TelvarGetAttendanceTimeRuleRequestMessage(), d->timeRules, this, context, std::move(fresh),
            [](TelvarGetAttendanceTimeRuleResponseMessage &a) { return std::move(a.time_rules); }, "time rules");
}

void DAXClientAttendanceManager::initAttendanceHolidays(QObject *context, Fresh fresh)
{
    refill<TelvarGetAttendanceHolidaysResponseMessage>(
            TelvarGetAttendanceHolidaysRequestMessage(), d->holidays, this, context, std::move(fresh),
            [](TelvarGetAttendanceHolidaysResponseMessage &a) { return std::move(a.holidays); }, "holidays");
}

std::vector<TelvarAttendanceGroup> DAXClientAttendanceManager::getAttendanceGroupList() const
{
    return d->groups.current();
}

std::vector<ST_MSGAttendanceShift> DAXClientAttendanceManager::getAttendanceShiftList() const
{
    return d->shifts.current();
}

std::vector<TelvarAttendanceTime> DAXClientAttendanceManager::getAttendanceTimeRuleList() const
{
    return d->timeRules.current();
}

std::vector<TelvarAttendanceHoliday> DAXClientAttendanceManager::getAttendanceHolidaysList() const
{
    return d->holidays.current();
}

bool DAXClientAttendanceManager::getAttendanceShiftByID(int shiftId, ST_MSGAttendanceShift &shift) const
{
    const auto &shifts = d->shifts.current();
    const auto it = std::find_if(shifts.begin(), shifts.end(), [shiftId](const ST_MSGAttendanceShift &s) {
        return s.get_attendance_class().get_id() == shiftId;
    });
    if (it == shifts.end())
        return false;
    shift = *it;
    return true;
}

bool DAXClientAttendanceManager::getAttendanceTimeRuleByRuleID(int ruleId, TelvarAttendanceTime &rule) const
{
    const auto &rules = d->timeRules.current();
    const auto it = std::find_if(rules.begin(), rules.end(),
                                 [ruleId](const TelvarAttendanceTime &r) { return r.get_id() == ruleId; });
    if (it == rules.end())
        return false;
    rule = *it;
    return true;
}

namespace {

// Sends a request; a success runs changed (the manager's own follow-up)
// before the caller's answer.
template<class Response>
ClientRequest::Ticket sendWith(const TelvarRequestMessage &request, QObject *context,
                               DAXClientAttendanceManager::Answered<Response> answered,
                               DAXClientAttendanceManager::Failed failed, std::function<void(Response &)> changed)
{
    return ClientRequest::send<Response>(
            request, context,
            [answered = std::move(answered), changed = std::move(changed)](Response &answer) {
                if (changed)
                    changed(answer);
                if (answered)
                    answered(answer);
            },
            std::move(failed));
}

} // namespace

// A success runs follow (on self, the manager, and the answer) before the
// caller's answer.
#define KELVANE_ATTENDANCE_FOLLOWED_OPERATION(operation, Stem, follow)                                         \
    ClientRequest::Ticket DAXClientAttendanceManager::operation(                                              \
            const Telvar##Stem##RequestMessage &request, QObject *context,                                    \
            Answered<Telvar##Stem##ResponseMessage> answered, Failed failed)                                  \
    {                                                                                                         \
        QPointer<DAXClientAttendanceManager> self(this);                                                      \
        return sendWith<Telvar##Stem##ResponseMessage>(                                                       \
                request, context, std::move(answered), std::move(failed),                                     \
                [self]([[maybe_unused]] Telvar##Stem##ResponseMessage &answer) {                              \
                    if (self)                                                                                 \
                        follow;                                                                               \
                });                                                                                           \
    }
#define KELVANE_ATTENDANCE_TIME_RULE_OPERATION(operation, Stem) \
    KELVANE_ATTENDANCE_FOLLOWED_OPERATION(operation, Stem, Q_EMIT self->updateTimeRule())
// A paged query's figures are kept for the page bar.
#define KELVANE_ATTENDANCE_PAGED_OPERATION(operation, Stem)                                                    \
    KELVANE_ATTENDANCE_FOLLOWED_OPERATION(operation, Stem,                                                    \
                                          self->takePageFigures(answer.get_page_no(), answer.get_page_count(), \
                                                                answer.get_page_size(), answer.get_total_count()))
KELVANE_ATTENDANCE_TIME_RULE_OPERATION(addAttendanceTimeRule, AddAttendanceTimeRule)
KELVANE_ATTENDANCE_TIME_RULE_OPERATION(setAttendanceTimeRule, SetAttendanceTimeRule)
KELVANE_ATTENDANCE_TIME_RULE_OPERATION(delAttendanceTimeRule, DelAttendanceTimeRule)
KELVANE_ATTENDANCE_PAGED_OPERATION(getAttendanceArchiveDetail, GetAttendanceArchiveDetail)
KELVANE_ATTENDANCE_PAGED_OPERATION(getAttendanceMailRules, GetAttendanceMailRules)
KELVANE_ATTENDANCE_PAGED_OPERATION(getAttendancePushRules, GetAttendancePushRules)
KELVANE_ATTENDANCE_PAGED_OPERATION(getAttendanceStatistic, GetAttendanceStatistic)
KELVANE_ATTENDANCE_PAGED_OPERATION(getAttendanceDetail, GetAttendanceDetail)
#undef KELVANE_ATTENDANCE_PAGED_OPERATION
#undef KELVANE_ATTENDANCE_TIME_RULE_OPERATION
#undef KELVANE_ATTENDANCE_FOLLOWED_OPERATION

#define KELVANE_ATTENDANCE_OPERATION(operation, Stem)                                                          \
    ClientRequest::Ticket DAXClientAttendanceManager::operation(                                              \
            const Telvar##Stem##RequestMessage &request, QObject *context,                                    \
            Answered<Telvar##Stem##ResponseMessage> answered, Failed failed)                                  \
    {                                                                                                         \
        return ClientRequest::send<Telvar##Stem##ResponseMessage>(request, context, std::move(answered),      \
                                                                  std::move(failed));                          \
    }
KELVANE_ATTENDANCE_PLAIN_OPERATIONS(KELVANE_ATTENDANCE_OPERATION)
KELVANE_ATTENDANCE_CONFIG_OPERATIONS(KELVANE_ATTENDANCE_OPERATION)
KELVANE_ATTENDANCE_OPERATION(getAttendanceShift, GetAttendanceShift)
KELVANE_ATTENDANCE_OPERATION(getAttendanceLiveView, GetAttendanceLiveView)
KELVANE_ATTENDANCE_OPERATION(getAttendanceLivePunches, GetAttendanceLivePunches)
#undef KELVANE_ATTENDANCE_OPERATION

#define KELVANE_ATTENDANCE_CHANGE_OPERATION(operation, Stem, kind)                                             \
    ClientRequest::Ticket DAXClientAttendanceManager::operation(                                              \
            const Telvar##Stem##RequestMessage &request, QObject *context,                                    \
            Answered<Telvar##Stem##ResponseMessage> answered, Failed failed)                                  \
    {                                                                                                         \
        QPointer<DAXClientAttendanceManager> self(this);                                                      \
        return ClientRequest::send<Telvar##Stem##ResponseMessage>(                                            \
                request, context,                                                                             \
                [self, answered = std::move(answered)](Telvar##Stem##ResponseMessage &answer) {               \
                    if (answered)                                                                             \
                        answered(answer);                                                                     \
                    if (self)                                                                                 \
                        self->changed(kind);                                                                  \
                },                                                                                            \
                std::move(failed));                                                                           \
    }
KELVANE_ATTENDANCE_CHANGE_OPERATIONS(KELVANE_ATTENDANCE_CHANGE_OPERATION)
#undef KELVANE_ATTENDANCE_CHANGE_OPERATION

void DAXClientAttendanceManager::changed(int kind)
{
    if (kind == 1) {
        // The kept groups follow before anyone reloads on the signal.
        initAttendanceGroup(this, [this] { Q_EMIT updateAttendanceGroup(); });
        return;
    }
    Q_EMIT updateAttendancePerson();
}

namespace {

// The pages of one group's persons, one after another, gathered.
struct PersonPages
{
    int groupId = 0;
    std::vector<ST_MSGAttendanceArchive> persons;
    DAXClientAttendanceManager::Persons answered;
    DAXClientAttendanceManager::Failed failed;
};

constexpr int kPersonPageSize = 1000;

void askPersonPage(QObject *context, std::shared_ptr<PersonPages> pages, int pageNo)
{
    TelvarGetAttendanceGroupArchiveRequestMessage request;
    request.set_attendance_group_id(pages->groupId);
    request.set_page_no(pageNo);
    request.set_page_size(kPersonPageSize);
    QPointer<QObject> target(context);
    ClientRequest::send<TelvarGetAttendanceGroupArchiveResponseMessage>(
            request, context,
            [target, pages, pageNo](TelvarGetAttendanceGroupArchiveResponseMessage &answer) {
                auto &got = answer.archives;
                pages->persons.insert(pages->persons.end(), std::make_move_iterator(got.begin()),
                                      std::make_move_iterator(got.end()));
                if (pageNo < answer.get_page_count() && !got.empty() && target) {
                    askPersonPage(target, pages, pageNo + 1);
                    return;
                }
                if (pages->answered)
                    pages->answered(pages->persons);
            },
            [pages](const ClientRequestError &error) {
                if (pages->failed)
                    pages->failed(error);
            });
}

} // namespace

void DAXClientAttendanceManager::getAllPersoInfoByAttendanceGroupID(int groupId, QObject *context, Persons answered,
                                                                    Failed failed)
{
    auto pages = std::make_shared<PersonPages>();
    pages->groupId = groupId;
    pages->answered = std::move(answered);
    pages->failed = std::move(failed);
    askPersonPage(context, std::move(pages), 1);
}

void DAXClientAttendanceManager::takePageFigures(int pageNo, int pageCount, int pageSize, int totalCount)
{
    m_page.pageNo = pageNo;
    m_page.pageCount = pageCount;
    m_page.pageSize = pageSize;
    m_page.totalCount = totalCount;
}

#include "moc_daxclientattendancemanager.cpp"
