// The guardian synchronisation: each person of a library the session sees
// whose guardian account is set gets an app push rule of the account's user
// covering the person with the four abnormal events on. The answer counts
// those persons; their states follow as notices in batches, the last one
// marked: 0 made or already there, 1 the user's rule on the person or the
// person's group has other switches (left alone), 2 the account names no
// user, 3 the person is in no attendance group. New rules belong to the
// session's user, as if they had added them.

#include "sim/records/aipersonrecords.h"
#include "sim/handlers/attendance.h"
#include "sim/handlers/attendance/attendanceparts.h"
#include "sim/handlers/user.h"

#include "dm/userrecords.h"
#include "message/attendanceerrors.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <algorithm>
#include <map>
#include <memory>

namespace simattendance {
namespace {

constexpr size_t kStatesPerNotice = 50;

bool abnormalOn(const ST_MSGAttendanceAppPushRules &r)
{
    return r.get_late() == 2 && r.get_leave_early() == 2 && r.get_no_clock_in() == 2 && r.get_no_clock_out() == 2;
}

bool covers(const ST_MSGAttendanceAppPushRules &r, int person, int group)
{
    const std::vector<int> &ids = r.get_source_id_list();
    const int wanted = r.get_association_type() == 1 ? group : r.get_association_type() == 2 ? person : 0;
    return wanted > 0 && std::find(ids.begin(), ids.end(), wanted) != ids.end();
}

int syncGuardians(SimContext &ctx, const TelvarSyncGuardianRequestMessage &, TelvarSyncGuardianResponseMessage &resp)
{
    const SimScope scope(ctx);
    std::vector<const SimAiPerson *> guarded;
    ctx.store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
        if (!p.get_person().get_OutGuardian().empty()
            && scope.seesPersonsOf(p.get_person().get_archive_group_id()))
            guarded.push_back(&p);
    });
    std::map<std::string, int> userByName;
    ctx.store.table<TelvarUser>(simcollection::kUser).forEach(
            [&](const TelvarUser &u) { userByName.emplace(u.get_user_name(), u.get_id()); });
    auto &rules = ctx.store.table<SimAttendancePushRule>(simcollection::kAttendancePushRule);
    const auto &members = ctx.store.table<SimAttendanceMember>(simcollection::kAttendanceMember);
    std::vector<ST_MSGGuardianSyncState> states;
    bool ok = true;
    const bool committed = ctx.store.transaction([&] {
        for (const SimAiPerson *p : guarded) {
            ST_MSGGuardianSyncState state;
            state.set_archive_id(p->get_id());
            state.set_archive_group_id(p->get_person().get_archive_group_id());
            state.set_guardian(p->get_person().get_OutGuardian());
            const auto user = userByName.find(p->get_person().get_OutGuardian());
            const SimAttendanceMember *member = members.find(p->get_id());
            if (user == userByName.end()) {
                state.set_state(2);
            } else if (!member) {
                state.set_state(3);
            } else {
                const int group = member->get_attendance_group_id();
                int found = -1;
                rules.forEach([&](const SimAttendancePushRule &row) {
                    const ST_MSGAttendanceAppPushRules &r = row.get_rule();
                    if (r.get_user_id() == user->second && covers(r, p->get_id(), group))
                        found = std::max(found, abnormalOn(r) ? 0 : 1);
                });
                if (found < 0) {
                    SimAttendancePushRule row;
                    row.set_owner_id(ctx.session.user.get_id());
                    ST_MSGAttendanceAppPushRules rule;
                    rule.set_user_id(user->second);
                    rule.set_association_type(2);
                    rule.set_late(2);
                    rule.set_leave_early(2);
                    rule.set_no_clock_in(2);
                    rule.set_no_clock_out(2);
                    rule.set_source_id_list({p->get_id()});
                    row.set_rule(rule);
                    ok = ok && rules.insert(row) > 0;
                    if (ok)
                        audit(ctx, "add app push rule", row.get_id());
                    found = 0;
                }
                state.set_state(found);
            }
            states.push_back(std::move(state));
        }
    });
    if (!committed || !ok)
        return TelvarError::Failed;
    audit(ctx, "synchronise guardians", int(guarded.size()));
    resp.set_guardian_count(int(guarded.size()));
    for (size_t from = 0; from < states.size() || from == 0; from += kStatesPerNotice) {
        auto notice = std::make_shared<TelvarSyncGuardianStateNotifyMessage>();
        const size_t to = std::min(states.size(), from + kStatesPerNotice);
        notice->set_states(std::vector<ST_MSGGuardianSyncState>(states.begin() + long(from), states.begin() + long(to)));
        notice->set_end_flag(to == states.size());
        ctx.pushAfter(notice);
        if (to == states.size())
            break;
    }
    return 0;
}

} // namespace

void registerGuardians(SimHandlerRegistry &r)
{
    r.add<TelvarSyncGuardianRequestMessage, TelvarSyncGuardianResponseMessage>(kChange, syncGuardians);
}

} // namespace simattendance
