// The platform's temperature screening thresholds: one record, kept in
// degrees Celsius; until it is first written the defaults below answer.

#include "sim/handlers/ai/aiparts.h"

#include "dm/pageids.h"
#include "dm/telvardata.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/airecords.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <cmath>

namespace {

const QString kTemperatureParam = QStringLiteral("temperature_param");
constexpr int kParamId = 1;
// Body temperatures a person can have and still be measured.
constexpr float kLowest = 20.0f;
constexpr float kHighest = 50.0f;

class SimTemperatureParam : public TelvarData
{
    TELVAR_RECORD(SimTemperatureParam, TelvarData)
    TELVAR_FIELD(int, id, kParamId)
    TELVAR_FIELD(float, lower_threshold, 35.0f)
    TELVAR_FIELD(float, normal_min, 36.0f)
    TELVAR_FIELD(float, normal_max, 37.2f)
    TELVAR_FIELD(float, over_threshold, 37.3f)
    TELVAR_FIELD(int, alarm_interval, 10)
    TELVAR_FIELD(int, low_temp_alarm, 1)
};

bool inRange(float v)
{
    return std::isfinite(v) && v >= kLowest && v <= kHighest;
}

} // namespace

#include "dm/telvarregister.h"
TELVAR_REGISTER_RECORDS(SimTemperatureParam)

std::string simNormalTemperatureRange(SimStore &store)
{
    const SimTemperatureParam *stored = store.table<SimTemperatureParam>(kTemperatureParam).find(kParamId);
    const SimTemperatureParam p = stored ? *stored : SimTemperatureParam();
    return QStringLiteral("%1-%2")
            .arg(double(p.get_normal_min()), 0, 'f', 1)
            .arg(double(p.get_normal_max()), 0, 'f', 1)
            .toStdString();
}

namespace simai {

void registerTemperatureHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetTemperatureParamRequestMessage, TelvarGetTemperatureParamResponseMessage>(
            SimRight{SimAccess::SignedIn, FunctionTemperatureStrategy}, [](SimContext &ctx, const auto &, auto &resp) {
                const SimTemperatureParam *stored =
                        ctx.store.table<SimTemperatureParam>(kTemperatureParam).find(kParamId);
                const SimTemperatureParam p = stored ? *stored : SimTemperatureParam();
                resp.set_param_id(kParamId);
                resp.set_lower_threshold(p.get_lower_threshold());
                resp.set_normal_min(p.get_normal_min());
                resp.set_normal_max(p.get_normal_max());
                resp.set_over_threshold(p.get_over_threshold());
                resp.set_alarm_interval(p.get_alarm_interval());
                resp.set_low_temp_alarm(p.get_low_temp_alarm());
                return 0;
            });
    r.add<TelvarSetTemperatureParamRequestMessage, TelvarSetTemperatureParamResponseMessage>(
            SimRight{SimAccess::SignedIn, FunctionTemperatureStrategy}, [](SimContext &ctx, const auto &req, auto &) {
                if (req.get_param_id() != kParamId)
                    return int(TelvarError::NotFound);
                const float lower = req.get_lower_threshold();
                const float low = req.get_normal_min();
                const float high = req.get_normal_max();
                const float over = req.get_over_threshold();
                if (!inRange(lower) || !inRange(low) || !inRange(high) || !inRange(over) || !(lower < low)
                    || !(low < high) || !(high < over))
                    return int(TelvarError::InvalidParam);
                if (req.get_alarm_interval() < 1 || req.get_alarm_interval() > 60
                    || (req.get_low_temp_alarm() != 1 && req.get_low_temp_alarm() != 2))
                    return int(TelvarError::InvalidParam);
                SimTemperatureParam p;
                p.lower_threshold = lower;
                p.normal_min = low;
                p.normal_max = high;
                p.over_threshold = over;
                p.alarm_interval = req.get_alarm_interval();
                p.low_temp_alarm = req.get_low_temp_alarm();
                SimTable<SimTemperatureParam> &table = ctx.store.table<SimTemperatureParam>(kTemperatureParam);
                bool written = false;
                ctx.store.transaction([&] {
                    written = table.find(kParamId) ? table.update(p) : table.insert(p) > 0;
                    if (written)
                        audit(ctx, "temperature thresholds", kParamId);
                });
                return written ? 0 : int(TelvarError::Failed);
            });
}

void registerTemperatureCollection(SimCollectionRegistry &collections)
{
    collections.add<SimTemperatureParam>(kTemperatureParam);
}

} // namespace simai
