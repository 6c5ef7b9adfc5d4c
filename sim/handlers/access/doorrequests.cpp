// The doors' requests of the access-control area: the record searches
// (details, the daily summary), a door's records and state on the live page,
// and the remote door operations; each checked against the doors the session
// sees and the user it is.

#include "sim/handlers/access/dooreventparts.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"
#include "dm/accessrecordrecords.h"
#include "dm/alarmrecords.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "dm/pageids.h"
#include "message/accessrecorderrors.h"
#include "message/accessrecordmessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simrecords.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/records/attendanceholidays.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simsteps.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace simaccess::doorevents {
namespace {

// Both rights ask for a signed-in session and one page, and say nothing about doors. Which doors a
// request may touch is settled inside each handler by checkDoors, so a new handler registered with
// one of these still has to call it.
const SimRight kLivePage{SimAccess::SignedIn, FunctionAccessControlLive};
const SimRight kSearchPage{SimAccess::SignedIn, FunctionAccessControlSearch};

// storeRecord picks the door's day row by the first ten characters of this text, so the format has
// to begin with the day as kDayFormat writes it.
std::string nowText()
{
    return QDateTime::currentDateTime().toString(kTimeFormat).toStdString();
}

// The software-operation status of a door operation.
int softwareStatus(int operation)
{
    // The statuses don't run in step with the operation codes, so they are mapped one by one.
    // ViewDoorStatus has no status here because operate answers it without storing a record.
    switch (operation) {
    case accessrecord::OpenDoor: return 1;
    case accessrecord::CloseDoor: return 2;
    case accessrecord::SetAlwaysOpen: return 3;
    case accessrecord::SetAlwaysClosed: return 8;
    case accessrecord::TriggerFireAlarm: return 12;
    case accessrecord::ClearFireAlarm: return 13;
    default: return 0;
    }
}

// ---- the checks -----------------------------------------------------------------

// The range of a search: both times well formed, the end not before the
// start, at most one calendar month (31 days) apart.
int checkRange(const std::string &start, const std::string &end, QDateTime *from, QDateTime *to)
{
    *from = QDateTime::fromString(QString::fromStdString(start), kTimeFormat);
    *to = QDateTime::fromString(QString::fromStdString(end), kTimeFormat);
    // An end equal to the start passes. The two output times are written even when the range is
    // refused, so callers use them only after a 0.
    if (!from->isValid() || !to->isValid() || *to < *from)
        return TelvarError::AcRecordTimeInvalid;
    // The limit is counted in seconds and is itself allowed: with 31 days, 1 January 00:00:00 to 1
    // February 00:00:00 is 2,678,400 seconds and passes, one second more is refused.
    if (from->secsTo(*to) > qint64(accessrecord::kMaxSpanDays) * 24 * 3600)
        return TelvarError::AcRecordSpanTooLong;
    return 0;
}

int checkPage(int pageNo, int pageSize)
{
    return simPageInBounds(pageNo, pageSize, accessrecord::kMaxPageSize) ? 0 : int(TelvarError::AcRecordPageInvalid);
}

// Every door named: an access door the session sees. The doors' uids go to
// doors in request order, each once.
int checkDoors(SimContext &ctx, const std::vector<std::string> &uids, std::vector<Door> *doors)
{
    // The limit counts the uids as sent, repeats included. An empty list passes and leaves doors
    // empty; a caller that needs at least one door, as operate does, has to refuse it itself.
    if (int(uids.size()) > accessrecord::kMaxDoors)
        return TelvarError::AcDoorListInvalid;
    const SimScope scope(ctx);
    std::set<std::string> seen;
    for (const std::string &uid : uids) {
        if (!seen.insert(uid).second)
            continue;
        // Scope is asked before findDoor, so a uid the session may not see gets the scope's own
        // code, not AcNotAccessDoor. The first bad uid ends the check, with the doors before it
        // already in the list; callers drop the list on any code but 0.
        if (const int code = scope.channel(uid))
            return code;
        Door door;
        if (!findDoor(ctx.store, uid, &door))
            return TelvarError::AcNotAccessDoor;
        doors->push_back(door);
    }
    return 0;
}

// The rows of records and daily figures carry the door uid as their channel key (recordKeys,
// summaryKeys), which is what the searches match these against.
std::vector<QString> uidsOf(const std::vector<Door> &doors)
{
    std::vector<QString> out;
    for (const Door &d : doors)
        out.push_back(QString::fromStdString(d.uid));
    return out;
}

// A page's figures into its answer; page is a SimIdPage or a SimPage of rows.
template<class Resp, class Page>
void answerPage(Resp &resp, const Page &page)
{
    simAnswerPage(resp, page);
    // The offset is the number of rows before this page: page 3 at 20 rows a page gives 40, page 1
    // gives 0.
    resp.offset = (page.pageNo - 1) * page.pageSize;
}

// What both searches check first: the session's own user, the page, the
// range in order.
template<class Query>
int checkSearch(SimContext &ctx, const Query &q, int pageNo, int pageSize, QDateTime *from, QDateTime *to)
{
    // A request that names another user is turned away before its page or times are looked at.
    if (q.get_userId() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (const int code = checkPage(pageNo, pageSize))
        return code;
    return checkRange(q.get_startTime(), q.get_endTime(), from, to);
}

// ---- handlers -------------------------------------------------------------------

int getDetail(SimContext &ctx, const TelvarGetAccessControlRecordDetailRequestMessage &req,
              TelvarGetAccessControlRecordDetailResponseMessage &resp)
{
    const ST_MSGACAccessControlRecordDetailReq &q = req.get_queryInfo();
    QDateTime from, to;
    if (const int code = checkSearch(ctx, q, req.get_page_no(), req.get_page_size(), &from, &to))
        return code;
    // Static, so the pattern is built once and not for each search.
    static const QRegularExpression kCard(QStringLiteral("^[0-9]{1,9}$"));
    const std::string &card = q.get_cardNumber();
    if (!card.empty() && (card.size() > size_t(kMaxCardDigits) || !kCard.match(QString::fromStdString(card)).hasMatch()))
        return TelvarError::AcRecordCardInvalid;
    const int type = q.get_personType();
    // The person ids count only for ChosenPersons, which needs at least one and at most
    // kMaxPersons. With AllPersons a list sent along is ignored.
    if ((type != accessrecord::AllPersons && type != accessrecord::ChosenPersons)
        || (type == accessrecord::ChosenPersons && (q.get_personIds().empty() || int(q.get_personIds().size()) > kMaxPersons)))
        return TelvarError::AcRecordPersonInvalid;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, q.get_doorUids(), &doors))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kAccessRecord;
    query.channels = uidsOf(doors);
    // The bounds are text, compared with the time key that recordKeys builds from record time and
    // id. '~' sorts after digits and letters, so the upper bound lies past a key that starts with
    // the same text and goes on with an id.
    query.timeFrom = from.toString(kTimeFormat) + QLatin1Char(simTimeIdKeyEnd);
    query.timeTo = to.toString(kTimeFormat) + QLatin1Char(simTimeIdKeyEnd) + QLatin1Char('~');
    // The card is matched as a whole through the tag recordKeys sets, not as a number or a part:
    // "007" looks for the tag "c007" and does not find card "7".
    if (!card.empty())
        query.tags = std::vector<QString>{cardTag(card)};
    // recordKeys sets the flag to the person id only when it is above 0, so records without a
    // person, such as exit-switch presses, have no flag to match.
    if (type == accessrecord::ChosenPersons)
        query.flags = std::vector<qint64>(q.get_personIds().begin(), q.get_personIds().end());
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimAcRecord> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    const SimScope scope(ctx);
    for (const SimAcRecord &r : page.items) {
        ST_MSGACAccessControlRecordDetail d = r.record;
        // The id is taken from the row because storeRecord fills recordId only after the insert,
        // and the seeded records don't set it at all.
        d.recordId = r.get_id();
        // The record stays in the page so that count and paging hold; only the name, ID number and
        // library are blanked, the same three that playRecord leaves out of its notice. The change
        // is made on the copy d.
        if (!showsPerson(scope, ctx.store, d.get_personId())) {
            d.personName.clear();
            d.idCardNumber.clear();
            d.faceLibName.clear();
        }
        resp.recordList.push_back(d);
    }
    answerPage(resp, page);
    resp.count = int(page.items.size());
    return 0;
}

int getSummary(SimContext &ctx, const TelvarGetAccessControlRecordSummaryRequestMessage &req,
               TelvarGetAccessControlRecordSummaryResponseMessage &resp)
{
    const ST_MSGACAccessControlRecordSummaryReq &q = req.get_queryInfo();
    QDateTime from, to;
    if (const int code = checkSearch(ctx, q, req.get_page_no(), req.get_page_size(), &from, &to))
        return code;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, q.get_doorUids(), &doors))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kAccessDaySummary;
    query.channels = uidsOf(doors);
    // Only the days go into the bounds, since a figures row covers a whole day. A search from
    // 18:00 on the 3rd to 09:00 on the 4th uses the same bounds as one over both full days.
    query.timeFrom = from.date().toString(kDayFormat) + QLatin1Char(simTimeIdKeyEnd);
    query.timeTo = to.date().toString(kDayFormat) + QLatin1Char(simTimeIdKeyEnd) + QLatin1Char('~');
    query.pageNo = req.get_page_no();
    query.pageSize = req.get_page_size();
    SimPage<SimAcDaySummary> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    for (const SimAcDaySummary &s : page.items)
        resp.recordList.push_back(s.summary);
    answerPage(resp, page);
    resp.count = int(page.items.size());
    return 0;
}

// The state a filter type asks for (filter types number the states apart).
int stateOfFilter(int filter)
{
    // Filters 1 to 5 stand one above their state, higher ones equal it: filter 3 asks for state 2,
    // filter 7 for state 7. Filter 0 means no filter and is handled by the caller before this
    // matters.
    return filter >= 1 && filter <= 5 ? filter - 1 : filter;
}

int getDoorRecordInfo(SimContext &ctx, const TelvarAccessControlDoorRecordInfoRequestMessage &req,
                      TelvarAccessControlDoorRecordInfoResponseMessage &resp)
{
    if (req.get_userId() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const int filter = req.get_filterType();
    if (filter < 0 || filter > 9)
        return TelvarError::AcDoorFilterInvalid;
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, req.get_doorUidList(), &doors))
        return code;
    for (const Door &door : doors) {
        const SimAcDoorState s = stateOf(ctx.store, door);
        // An offline door is shown as NoState whatever its row holds, while its pass and closing
        // counts still come from the row. stateOf gives those as 0 when the row is from an earlier
        // day.
        const int state = door.online ? s.get_state() : accessrecord::NoState;
        // Counted ahead of the filter, so the alarm count covers all the doors asked for, not just
        // those listed. The comparison relies on the alarm states being numbered from Alarm
        // upwards.
        if (state >= accessrecord::Alarm)
            ++resp.alarmCount;
        if (filter != 0 && state != stateOfFilter(filter))
            continue;
        ST_MSGACDoorRecordInfo entry;
        entry.doorUid = door.uid;
        entry.doorName = door.doorName;
        entry.doorState = state;
        entry.passCount = s.get_pass_count();
        entry.closeCount = s.get_close_count();
        resp.doorList.push_back(entry);
    }
    return 0;
}

std::string joined(const std::vector<int> &ids)
{
    std::string out;
    for (int id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

int operate(SimContext &ctx, const TelvarAccessControlDoorOperateRequestMessage &req,
            TelvarAccessControlDoorOperateResponseMessage &resp)
{
    const int operation = req.get_operateCode();
    // The range test relies on the operation codes running without a gap from OpenDoor to
    // ViewDoorStatus.
    if (operation < accessrecord::OpenDoor || operation > accessrecord::ViewDoorStatus)
        return TelvarError::AcDoorOperationInvalid;
    const auto &handles = req.get_doorHandleList();
    if (handles.empty() || int(handles.size()) > accessrecord::kMaxDoors)
        return TelvarError::AcDoorListInvalid;
    std::vector<std::string> uids;
    for (const ST_MSGACDoorCtrlHandle &h : handles)
        uids.push_back(h.get_channelUid());
    std::vector<Door> doors;
    if (const int code = checkDoors(ctx, uids, &doors))
        return code;
    // Each handle's device must be the one its door belongs to. This runs over all handles before
    // any door is operated, so a mismatch in the last one refuses the request with no door
    // changed.
    for (const ST_MSGACDoorCtrlHandle &h : handles) {
        const auto door = std::find_if(doors.begin(), doors.end(), [&](const Door &d) { return d.uid == h.get_channelUid(); });
        if (door == doors.end() || door->deviceId != h.get_deviceId())
            return TelvarError::InvalidParam;
    }
    std::vector<int> done, failed;
    // The loop runs over the distinct doors, so a door named twice is operated once. From here a
    // failure belongs to its door: it goes to failList, the other doors go on, and the request
    // itself still returns 0.
    for (const Door &door : doors) {
        int code = door.online ? 0 : int(TelvarError::AcDoorOffline);
        if (code == 0 && operation == accessrecord::ViewDoorStatus) {
            ST_MSGACDoorStatusEntry entry;
            entry.channelUid = door.uid;
            entry.status = statusOf(stateOf(ctx.store, door), true);
            // The single doorStatus repeats the first door that could be viewed; offline doors are
            // skipped.
            if (resp.doorStatusList.empty())
                resp.doorStatus = entry.status;
            resp.doorStatusList.push_back(entry);
        } else if (code == 0) {
            code = operateDoor(ctx.server, ctx.store, door, operation);
        }
        if (code != 0) {
            ST_MSGACDoorOperateFail fail;
            fail.channelUid = door.uid;
            fail.errorCode = code;
            resp.failList.push_back(fail);
            failed.push_back(door.channelId);
        } else {
            done.push_back(door.channelId);
        }
    }
    // The audit names channel ids, successes first: with 4, 7 and 9 asked for and 7 offline, the
    // list reads "4,9,7" and the result "failed 7". A device is named only when there is one
    // distinct door.
    std::vector<int> all = done;
    all.insert(all.end(), failed.begin(), failed.end());
    audit(ctx, "door operation " + std::to_string(operation),
          doors.size() == 1 ? doors.front().deviceId : telvar::kUnsetInt, joined(all), std::string(),
          failed.empty() ? std::string("ok") : "failed " + joined(failed));
    return 0;
}

} // namespace

// Operations 0 to 5 on one online door.
int operateDoor(SimServer &server, SimStore &store, const Door &door, int operation)
{
    // s is a copy, so a refusal below leaves the stored row as it was; playRecord saves it.
    SimAcDoorState s = stateOf(store, door);
    const bool alarm = !s.get_alarms().empty();
    // During a fire the four operations up to SetAlwaysClosed are refused, while triggering and
    // clearing stay possible. This depends on the order of the operation codes.
    if (s.get_fire() && operation <= accessrecord::SetAlwaysClosed)
        return TelvarError::AcDoorFireAlarm;
    switch (operation) {
    // Operating a door doesn't end its alarms: with an alarm kind still listed, OpenDoor gives
    // OpenAlarm and CloseDoor gives ClosedAlarm.
    case accessrecord::OpenDoor: s.state = withAlarm(accessrecord::Open, alarm); break;
    case accessrecord::CloseDoor: s.state = withAlarm(accessrecord::Closed, alarm); break;
    case accessrecord::SetAlwaysOpen: s.state = withAlarm(accessrecord::AlwaysOpen, alarm); break;
    case accessrecord::SetAlwaysClosed: s.state = withAlarm(accessrecord::AlwaysClosed, alarm); break;
    case accessrecord::TriggerFireAlarm:
        // A fire holds the door open until the alarm is cleared.
        s.fire = true;
        s.state = accessrecord::AlwaysOpenAlarm;
        break;
    case accessrecord::ClearFireAlarm:
        s.fire = false;
        // Clearing drops all alarm kinds, not just the fire, and leaves the door Closed even if it
        // was set always open before.
        s.alarms.clear();
        s.state = accessrecord::Closed;
        break;
    default: return TelvarError::AcDoorOperationInvalid;
    }
    // The clearing is told before the door's new state, so the door shows
    // its state, not an alarm.
    if (operation == accessrecord::ClearFireAlarm)
        raiseDoorAlarm(server, store, door, accessrecord::kFireAlarmCleared);
    // The new state has to be set in s by now: applyToState has no branch for SoftwareOperate, so
    // playRecord saves and pushes s as it stands and the pass count doesn't grow.
    SimAcRecord r = recordAt(door, accessrecord::SoftwareOperate, softwareStatus(operation), nowText());
    if (!playRecord(server, store, door, r, s, std::string()))
        return TelvarError::Failed;
    // Raised only once the record and state are stored, so a failed store raises no fire alarm.
    if (operation == accessrecord::TriggerFireAlarm)
        raiseDoorAlarm(server, store, door, accessrecord::kFirstAlarmCode);
    return 0;
}

void registerRequests(SimHandlerRegistry &r)
{
    r.add<TelvarGetAccessControlRecordDetailRequestMessage, TelvarGetAccessControlRecordDetailResponseMessage>(
            kSearchPage, getDetail);
    r.add<TelvarGetAccessControlRecordSummaryRequestMessage, TelvarGetAccessControlRecordSummaryResponseMessage>(
            kSearchPage, getSummary);
    r.add<TelvarAccessControlDoorRecordInfoRequestMessage, TelvarAccessControlDoorRecordInfoResponseMessage>(
            kLivePage, getDoorRecordInfo);
    r.add<TelvarAccessControlDoorOperateRequestMessage, TelvarAccessControlDoorOperateResponseMessage>(kLivePage,
                                                                                                         operate);
}

} // namespace simaccess::doorevents
