#pragma once

// The alarms of the analysis services (comparisons, over-temperature, masks,
// licence plates) with their pictures, the processing of over-temperature
// alarms and the reasons given for them, and the analysis servers. Its
// operations may run on worker threads; the last error is kept per thread.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

#include <string>
#include <vector>

class TelvarAddOverTemperatureReasonRequestMessage;
class TelvarCompareNotifyMessage;
class TelvarAddOverTemperatureReasonResponseMessage;
class TelvarDeleteOverTemperatureReasonRequestMessage;
class TelvarDeleteOverTemperatureReasonResponseMessage;
class TelvarGetCompareAlarmRequestMessage;
class TelvarGetCompareAlarmResponseMessage;
class TelvarGetIntelligentRecognitionAlarmARequestMessage;
class TelvarGetIntelligentRecognitionAlarmAResponseMessage;
class TelvarGetOverTemperatureAlarmRequestMessage;
class TelvarGetOverTemperatureAlarmResponseMessage;
class TelvarGetOverTemperatureReasonRequestMessage;
class TelvarGetOverTemperatureReasonResponseMessage;
class TelvarGetTargetCompareAlarmRequestMessage;
class TelvarGetTargetCompareAlarmResponseMessage;
class TelvarOverTemperatureReason;
class TelvarProcessOverTemperatureAlarm;
struct NODE;

class DAXClientAIAlarmManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAIAlarmManager *instance();

    // Alarm details with their pictures' server paths; lastPageInfo() keeps
    // the answer's paging.
    bool getCompareAlarmMessage(TelvarGetCompareAlarmRequestMessage &request,
                                TelvarGetCompareAlarmResponseMessage &response);
    bool getOverTemperatureAlarmMessage(TelvarGetOverTemperatureAlarmRequestMessage &request,
                                        TelvarGetOverTemperatureAlarmResponseMessage &response);
    bool getMaskAlarmMessage(TelvarGetIntelligentRecognitionAlarmARequestMessage &request,
                             TelvarGetIntelligentRecognitionAlarmAResponseMessage &response);
    // The comparison alarms of the alarm search (the same query as getCompareAlarmMessage).
    bool getCompareAlarmList(TelvarGetCompareAlarmRequestMessage &request,
                             TelvarGetCompareAlarmResponseMessage &response);
    bool getLicensePlateAlarmList(TelvarGetTargetCompareAlarmRequestMessage &request,
                                  TelvarGetTargetCompareAlarmResponseMessage &response);
    // Processing results or resets of over-temperature alarms.
    bool processOverTemperatureAlarm(const std::vector<TelvarProcessOverTemperatureAlarm> &records);
    bool getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                           TelvarGetOverTemperatureReasonResponseMessage &response);
    bool addOverTempReason(TelvarAddOverTemperatureReasonRequestMessage &request,
                           TelvarAddOverTemperatureReasonResponseMessage &response);
    // logText: the operation log's text of the deletion.
    bool deleteOverTempReason(TelvarDeleteOverTemperatureReasonRequestMessage &request,
                              TelvarDeleteOverTemperatureReasonResponseMessage &response, QString &logText);

    // The session's over-temperature reason types, read from the server on
    // first use after a login; null for an id the server does not know.
    TelvarOverTemperatureReason *getOverTempReasonById(int id);
    // The reason types as nodes (id, name), in the server's order; the cache
    // is read as for getOverTempReasonById.
    void getOverTempReasonNodeList(std::vector<NODE> &nodes);
    // Keep the cache in step with a reason added or deleted on the server;
    // both announce signalOverTmpReasonChanged.
    void addOverTmpReasonTypeToCache(const TelvarOverTemperatureReason &reason);
    void deleteOverTmpReasonTypeFromCahce(int id);
    // For pages: reads the reason types without waiting when the session has
    // not read them yet; ready runs once they are the session's (at once when
    // they are already, later on this thread otherwise, also when the read
    // failed), never after context is gone.
    void whenOverTempReasonsKnown(QObject *context, std::function<void()> ready);
    // The transfer handle of an analysis server's file store; 0 when the
    // user's platform has no analysis server of that uid.
    long getIAUServerHandle(const std::string &serverUid);
    long getIAUServerHandle(const QString &serverUid) { return getIAUServerHandle(serverUid.toStdString()); }
    long getIAUServerHandle(const char *serverUid) { return getIAUServerHandle(std::string(serverUid)); }
    // For pages: reads the analysis servers without waiting when the session
    // has not read them yet; ready runs once getIAUServerHandle answers
    // without asking the server (at once when it already does, later on this
    // thread otherwise, also when the read failed), never after context is
    // gone. Calls made while a read is out wait for that read, and their
    // readies run in the order of the calls.
    void whenIAUServersKnown(QObject *context, std::function<void()> ready);
    // The uid of the analysis server with that id (a device's iau_id), as
    // the last read of the servers knew it; empty when unknown. Asks nothing.
    std::string iauUidOfServer(int serverId) const;
    // Where its pictures are kept: clientlib/alarm/snapcache.h; temperatures
    // as pages show them: clientlib/config/temperaturetext.h.

    using PageInfo = AlarmPageInfo;
    PageInfo lastPageInfo() const { return m_page; }

Q_SIGNALS:
    // A comparison or temperature result an analysis server pushed (from
    // the manager's first use on).
    void signalCompareNotifyReceived(TelvarCompareNotifyMessage notice);
    // The session's reason types changed (addOverTmpReasonTypeToCache,
    // deleteOverTmpReasonTypeFromCahce).
    void signalOverTmpReasonChanged();
    // Over-temperature alarms this client processed, by id (the processing
    // dialog announces them).
    void signalProcessOverTemperatureAlarm(std::vector<int> alarmIds);

private:
    DAXClientAIAlarmManager();
    // Sends a list query and keeps its answer's paging when it came.
    template<class Req, class Resp>
    bool sendKeepingPage(const char *operation, Req &request, Resp &response);
    PageInfo m_page;
    // Analysis servers' uids, read once per session.
    void iauServersRead(int session);

    int m_iauHandle = 0;
    // The session whose servers are being read, and who waits for them.
    int m_iauReading = 0;
    struct IauWaiter
    {
        QPointer<QObject> context;
        std::function<void()> ready;
    };
    std::vector<IauWaiter> m_iauWaiters;
    std::vector<std::string> m_iauUids;
    std::vector<std::pair<int, std::string>> m_iauIds;
};
