// Today's figures of person groups on the monitoring screen: for each group
// asked, the persons of its face library and the libraries below it that
// the session sees, as the attendance area judges their day at the moment
// asked (sim/records/attendancedays.h). The judging runs on a worker.

#include "sim/handlers/monitor/monitorparts.h"

#include "dm/airecords.h"
#include "dm/pageids.h"
#include "message/monitorerrors.h"
#include "message/monitormessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aicollections.h"
#include "sim/records/attendancedays.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Answers a request for the attendance figures of several person groups at one moment, in two
// stages. groupFigures first checks the request and, for each group, gathers the visible libraries
// and prepares a tally bound to them. These pairs of figures and tally live in a shared vector,
// which the work step fills and the follow-up step copies into the response. Setting both steps
// and returning kSimAnswerLater is what defers the answer, so a refusal has to come before that
// point.
constexpr int kMaxGroups = 100;

using Judged = std::pair<AttendanceGroupStatistics, std::function<void(AttendanceGroupStatistics &)>>;

int groupFigures(SimContext &ctx, const TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &req,
                 TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &resp)
{
    // An unset user id passes and stands for the session's own user; another user's id is refused.
    if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    if (req.get_group_ids().size() > size_t(kMaxGroups))
        return TelvarError::MonitorTooManyGroups;
    const QDateTime at = QDateTime::fromString(QString::fromStdString(req.get_begin_time()),
                                               QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Both times must be the same text, because the figures are judged at one moment and not over
    // a span. An empty or malformed begin time fails the parse and ends here too.
    if (!at.isValid() || req.get_end_time() != req.get_begin_time())
        return TelvarError::InvalidParam;
    const SimAttendanceDays *days = simAttendanceDays();
    if (!days)
        return TelvarError::Unsupported;
    const SimScope scope(ctx);
    const auto sees = [&](int library) { return scope.seesPersonsOf(library); };
    const auto &libraries = ctx.store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    auto judged = std::make_shared<std::vector<Judged>>();
    for (const int id : req.get_group_ids()) {
        const TelvarArchiveGroup *group = libraries.find(id);
        // A group the session does not see is refused as a whole.
        if (!group || !sees(id))
            return TelvarError::NoRight;
        std::vector<qint64> below;
        // Matching the code as a prefix takes in the group itself and its whole subtree: for code
        // 001, the codes 001 and 001002 match, while 002001 does not. Libraries the session does
        // not see are left out one by one, without refusing the group.
        libraries.forEach([&](const TelvarArchiveGroup &g) {
            if (g.get_code().compare(0, group->get_code().size(), group->get_code()) == 0 && sees(g.get_id()))
                below.push_back(g.get_id());
        });
        AttendanceGroupStatistics figures;
        figures.group_id = id;
        figures.group_name = group->get_group_name();
        // The tally is prepared here, while the store is at hand through ctx, and only called
        // later in the work step.
        judged->emplace_back(std::move(figures), days->tally(ctx.store, below, at));
    }
    // The lambda captures the shared vector alone, neither ctx nor resp, so keep session and store
    // access out of it. Shared ownership keeps the vector alive after this function returns.
    ctx.work = [judged] {
        for (Judged &g : *judged)
            g.second(g.first);
    };
    // Records follow the order of the ids asked, and an id asked twice gives two records. resp is
    // held by reference, so it must outlive this step.
    ctx.then = [judged, &resp](SimContext &) {
        for (const Judged &g : *judged)
            resp.records.push_back(g.first);
        return 0;
    };
    return kSimAnswerLater;
}

} // namespace

void registerGroupFigures(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage,
                 TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage>(
            SimRight{SimAccess::SignedIn, FunctionIntegratedMonitoring}, groupFigures);
}
