// The playback area: recordings of channels, days of a month with
// recordings, and segments. Tests and seed files put the recordings there.

#include "sim/handlers/playback.h"

#include "dm/devicerecords.h"
#include "dm/recordrecords.h"
#include "message/playbackmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simrecords.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>

#include <algorithm>
#include <set>

namespace {

// What a recorder answers per page when the client leaves the size open.
constexpr int kDefaultPageSize = 100;

bool wanted(const std::vector<int> &filter, int value)
{
    return filter.empty() || std::find(filter.begin(), filter.end(), value) != filter.end();
}

int queryRecordDate(SimContext &ctx, const TelvarQueryRecordDateRequestMessage &req,
                    TelvarQueryRecordDateResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = SimScope(ctx).channel(req.get_channel_uid(), &channel))
        return code;
    if (req.get_month() < 1 || req.get_month() > 12 || req.get_year() < 1970)
        return TelvarError::InvalidParam;
    const std::string month = QStringLiteral("%1-%2-").arg(req.get_year()).arg(req.get_month(), 2, 10, QLatin1Char('0')).toStdString();
    std::set<std::string> days;
    ctx.store.table<TelvarRecord>(simcollection::kRecord).forEach([&](const TelvarRecord &r) {
        if (r.get_channel_uid() != channel->get_channel_uid() || r.get_stream_id() != req.get_stream_id()
            || !wanted(req.get_list_record_type(), r.get_record_type()))
            return;
        // A segment over midnight counts for both days.
        for (const std::string &t : {r.get_begin_time(), r.get_end_time()}) {
            if (t.compare(0, month.size(), month) == 0)
                days.insert(t.substr(0, 10));
        }
    });
    resp.set_dates(std::vector<std::string>(days.begin(), days.end()));
    return 0;
}

int queryRecords(SimContext &ctx, const TelvarRecordQueryRequestMessage &req, TelvarRecordQueryResponseMessage &resp)
{
    const TelvarRecord &q = req.get_record();
    const TelvarChannel *channel = nullptr;
    if (const int code = SimScope(ctx).channel(q.get_channel_uid(), &channel))
        return code;
    if (q.get_begin_time().empty() || q.get_end_time().empty() || q.get_begin_time() > q.get_end_time())
        return TelvarError::InvalidParam;
    std::vector<TelvarRecord> found = ctx.store.table<TelvarRecord>(simcollection::kRecord).select([&](const TelvarRecord &r) {
        return r.get_channel_uid() == channel->get_channel_uid() && r.get_stream_id() == q.get_stream_id()
                && r.get_begin_time() <= q.get_end_time() && r.get_end_time() >= q.get_begin_time()
                && wanted(q.get_list_record_type(), r.get_record_type())
                && (r.get_record_type() != 2 || wanted(q.get_list_alarm_type(), r.get_alarm_type()));
    });
    std::stable_sort(found.begin(), found.end(), [](const TelvarRecord &a, const TelvarRecord &b) {
        return a.get_begin_time() < b.get_begin_time();
    });
    const int pageSize = req.get_page_size() > 0 ? req.get_page_size() : kDefaultPageSize;
    const SimPage<TelvarRecord> page = simPage(found, req.get_page_no(), pageSize);
    resp.set_records(page.items);
    simAnswerPage(resp, page);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    const SimRight playback{SimAccess::SignedIn, simpage::kPlayback};
    registry.add<TelvarQueryRecordDateRequestMessage, TelvarQueryRecordDateResponseMessage>(playback, queryRecordDate);
    registry.add<TelvarRecordQueryRequestMessage, TelvarRecordQueryResponseMessage>(playback, queryRecords);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarRecord>(simcollection::kRecord);
}

} // namespace

SimArea simArea_playback()
{
    return {"playback", registerHandlers, registerCollections, nullptr, nullptr};
}
