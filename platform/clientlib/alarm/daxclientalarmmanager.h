#pragma once

// Requests of the alarm pages (real-time and stored alarms, processing
// results, alarm types) and the pushed alarms as signals.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QList>

#include <functional>
#include <vector>

class TelvarAlarmMessage;
class TelvarAlarmRank;
class TelvarAlarmType;
class TelvarGetAlarmLinkageStrategyRequestMessage;
class TelvarGetAlarmLinkageStrategyResponseMessage;
class TelvarAddAlarmLinkageStrategyRequestMessage;
class TelvarAddAlarmLinkageStrategyResponseMessage;
class TelvarModifyAlarmLinkageStrategyRequestMessage;
class TelvarModifyAlarmLinkageStrategyResponseMessage;
class TelvarDelAlarmLinkageStrategyRequestMessage;
class TelvarDelAlarmLinkageStrategyResponseMessage;

class DaxClientAlarmManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DaxClientAlarmManager *instance();

    using PageInfo = AlarmPageInfo;

    // The untreated alarms the user sees, newest first; type 3 as the
    // real-time page asks. Also keeps their number (getMsgCountInCache).
    bool listRealAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out, int type = 3);
    int getMsgCountInCache() const { return m_realCount; }
    // Stored alarms; processStatus -99999 for every status, empty lists and
    // texts for no condition. extra is not used.
    bool listHistoryAlarms(int page, int size, std::vector<TelvarAlarmMessage> &out, const QString &deviceName,
                           const QString &start, const QString &end, const std::vector<int> &typeCodes,
                           int processStatus, const std::vector<std::string> &extra,
                           const std::vector<std::string> &channelUids);
    // Processing results (status 2, note, rank) or resets (reset status 2).
    // The server records the signed-in operator.
    bool updateAlarms(const std::vector<TelvarAlarmMessage> &alarms);
    bool getAlarmTypeList(std::vector<TelvarAlarmType> &out);
    PageInfo lastPageInfo() const { return m_page; }

    // Alarm-linkage strategies (daxclientalarmlinkage.cpp), for workers;
    // pages send the same requests through ClientRequest. The server takes
    // the user from the session.
    bool getAlarmLinkageStrategy(TelvarGetAlarmLinkageStrategyRequestMessage &request,
                                 TelvarGetAlarmLinkageStrategyResponseMessage &response);
    bool addAlarmLinkageStrategy(TelvarAddAlarmLinkageStrategyRequestMessage &request,
                                 TelvarAddAlarmLinkageStrategyResponseMessage &response);
    bool setAlarmLinkageStrategy(TelvarModifyAlarmLinkageStrategyRequestMessage &request,
                                 TelvarModifyAlarmLinkageStrategyResponseMessage &response);
    bool delAlarmLinkageStrategy(TelvarDelAlarmLinkageStrategyRequestMessage &request,
                                 TelvarDelAlarmLinkageStrategyResponseMessage &response);

    // Alarm processing results (daxclientalarms.cpp), read from the server
    // once per session, in the server's order.
    std::vector<TelvarAlarmRank> getAlarmRank();
    // Null for an unknown code.
    const TelvarAlarmRank *getAalarmRankById(int code);
    // For pages: reads the ranks without waiting when the session has not
    // read them yet; ready runs once they are the session's (at once when
    // they are already, later on this thread otherwise, also when the read
    // failed), never after context is gone.
    void whenAlarmRanksKnown(QObject *context, std::function<void()> ready);

Q_SIGNALS:
    // Each pushed alarm, with the alarms pushed together with it.
    void signalAlarmNotifyReceived(TelvarAlarmMessage alarm, QList<TelvarAlarmMessage> alarms);
    // Another operator processed alarms this user sees.
    void signalOtherUserProAlarm();

private:
    DaxClientAlarmManager();
    int m_realCount = 0;
    PageInfo m_page;
};
