#include "clientlib/alarm/alarmtypecache.h"

#include "clientlib/core/sessionparts.h"
#include "clientlib/core/daxclient.h"
#include "message/orgamessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QString>

AlarmTypeCache::AlarmTypeCache()
    : SessionCache([](int clientHandle, std::map<int, TelvarAlarmType> &types) {
          TelvarGetAlarmTypeListRequestMessage request;
          TelvarGetAlarmTypeListResponseMessage response;
          if (const int code = DAX_SendReqAndRecvResp(clientHandle, request, response))
              return code;
          for (const TelvarAlarmType &t : response.get_alarm_types())
              types[t.get_alarm_type_code()] = t;
          return 0;
      })
{
}

TelvarAlarmType *AlarmTypeCache::byCode(int code)
{
    auto it = data().find(code);
    return it == data().end() ? nullptr : &it->second;
}

QString AlarmTypeCache::nameByCode(int code) const
{
    auto it = data().find(code);
    return it == data().end() ? QString() : QString::fromStdString(it->second.get_alarm_type_name());
}

bool AlarmTypeCache::isValid(const TelvarAlarmMessage &alarm) const
{
    return alarm.get_id() > 0 && data().count(alarm.get_alarm_type_code()) > 0;
}

AlarmTypeCache &DaxClient::alarmTypeCache()
{
    static AlarmTypeCache cache;
    return cache;
}

namespace {
const bool kAlarmTypesAreAPartOfTheSession = SessionParts::add(
        {30, [](int clientHandle) { return DaxClient::alarmTypeCache().load(clientHandle); },
         [] { DaxClient::alarmTypeCache().clear(); }, {}});
} // namespace
