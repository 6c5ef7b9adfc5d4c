// The control requests of the people-counting area, for tests and the
// control channel: the limits of areas a server keeps, the engine's pace,
// crossings and IO inputs injected, and an area's count state.

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "message/peoplecountmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simhandlers.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>

namespace peoplecount {
namespace {

// Lets a control client steer and inspect people counting without real cameras. Each handler
// checks the request's values and then passes them to the counting code, or reads a stored row, so
// the counting rules themselves stay elsewhere. The limits and the pace are kept per server
// through ctx.server, which means a change reaches beyond the session that sent it. Injected
// events take one of two paths, an IO input or a number of crossings, chosen by whether an IO port
// is set.
int setLimits(SimContext &ctx, const TelvarSimRegionLimitsRequestMessage &req, TelvarSimRegionLimitsResponseMessage &)
{
    if (req.get_min_regions() < 0 || req.get_max_regions() < req.get_min_regions() || req.get_max_regions() > 100000)
        return TelvarError::InvalidParam;
    limitsOf(ctx.server) = {req.get_max_regions(), req.get_min_regions()};
    return 0;
}

int setPace(SimContext &ctx, const TelvarSimPeopleCountPaceRequestMessage &req, TelvarSimPeopleCountPaceResponseMessage &resp)
{
    if (req.get_interval_ms() < 0 || req.get_interval_ms() > 600000 || req.get_crossings() < 0
        || req.get_crossings() > 1000 || req.get_positive_share() < 0 || req.get_positive_share() > 100)
        return TelvarError::InvalidParam;
    // A negative interval never passes; -1 crossings asks the figures alone.
    resp = engineFigures(ctx.server);
    // The response is filled before this call, so it carries the figures as they stood ahead of
    // the new pace.
    setEnginePace(ctx.server, req.get_interval_ms(), req.get_crossings(), req.get_positive_share());
    return 0;
}

int injectEvent(SimContext &ctx, const TelvarSimPeopleCountEventRequestMessage &req, TelvarSimPeopleCountEventResponseMessage &)
{
    // Without a time in the request the event counts as happening now, by the simulator's
    // WallClock.
    QDateTime at = WallClock::currentDateTime();
    if (!req.get_at().empty()) {
        at = QDateTime::fromString(QString::fromStdString(req.get_at()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The time is checked before the kind of event is chosen, so a malformed one refuses an IO
        // input as well, although that path does not pass the time on.
        if (!at.isValid())
            return TelvarError::InvalidParam;
    }
    // A set port makes this an IO input and ends the handler: crossings sent in the same request
    // are neither checked nor recorded.
    if (req.get_io_port() != telvar::kUnsetInt) {
        recordIoInput(ctx.server, req.get_chn_uid(), req.get_io_port(), req.get_alarm_type_code());
        return 0;
    }
    if (req.get_positive() < 0 || req.get_negative() < 0 || req.get_positive() + req.get_negative() > 100000)
        return TelvarError::InvalidParam;
    recordCrossings(ctx.server, req.get_chn_uid(), req.get_positive(), req.get_negative(), at);
    return 0;
}

int regionState(SimContext &ctx, const TelvarSimRegionStateRequestMessage &req, TelvarSimRegionStateResponseMessage &resp)
{
    const SimCountState *s = ctx.store.table<SimCountState>(simcollection::kCountState).find(req.get_region_id());
    // State rows are keyed by area id. An area with no row yet gets NotFound, which a test can
    // tell apart from an area whose counts are zero.
    if (!s)
        return TelvarError::NotFound;
    resp.staying = s->get_staying();
    resp.entered = s->get_entered();
    resp.left = s->get_left();
    resp.door_linkage = s->get_door_linkage();
    resp.doors_released = s->get_doors_released();
    resp.last_daily_clear = s->get_last_daily_clear();
    return 0;
}

} // namespace

// The handlers look at values and not at who is asking, so the access level given with each
// registration is what limits them to the control channel.
void registerControlHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarSimRegionLimitsRequestMessage, TelvarSimRegionLimitsResponseMessage>(SimAccess::Control, setLimits);
    r.add<TelvarSimPeopleCountPaceRequestMessage, TelvarSimPeopleCountPaceResponseMessage>(SimAccess::Control, setPace);
    r.add<TelvarSimPeopleCountEventRequestMessage, TelvarSimPeopleCountEventResponseMessage>(SimAccess::Control,
                                                                                             injectEvent);
    r.add<TelvarSimRegionStateRequestMessage, TelvarSimRegionStateResponseMessage>(SimAccess::Control, regionState);
}

} // namespace peoplecount
