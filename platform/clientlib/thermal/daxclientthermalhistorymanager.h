#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class ST_MsgGetThermalHistAreaTemp;
class TelvarGetThermalAreaInfoRequestMessage;
class TelvarGetThermalHistoryAreaTemperatureRequestMessage;

// The measurement areas of a thermal channel and their stored temperatures.
// Both operations send and return; the answer comes later on the sending
// thread (ClientRequest), never once the context is gone. GUI thread only.
class DAXClientThermalHistoryManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientThermalHistoryManager *instance();

    // The paging figures of the last successful history answer, in the order
    // the server gives them.
    struct PageInfo
    {
        int pageNum = 0;
        int pageCount = 0;
        int pageSize = 0;
        int totalCount = 0;
    };

    // code 0 with the channel's areas (id -> name) of the set in use; else
    // the error code (ThermalNoArea: the channel measures no area).
    using AreasDone = std::function<void(int code, const QMap<int, QString> &areas)>;
    void getThermalAreaInfo(const TelvarGetThermalAreaInfoRequestMessage &request, QObject *context,
                            AreasDone done);

    // One page of records. searchId is the id the server answered with
    // (recorder searches), or the one sent when it answered none. A recorder
    // search (query kind 2) that fails with a positive search id is sent
    // once more with it; retried says so. On failure code is the final
    // answer's (the last error too).
    struct HistoryAnswer
    {
        bool ok = false;
        int code = 0;
        int searchId = -1;
        bool retried = false;
    };
    using HistoryDone =
            std::function<void(const HistoryAnswer &answer, std::vector<ST_MsgGetThermalHistAreaTemp> &records)>;
    void getThermalHistoryInfo(const TelvarGetThermalHistoryAreaTemperatureRequestMessage &request,
                               QObject *context, HistoryDone done);

    PageInfo pageInfo() const { return m_pageInfo; }
    // The last history request sent (a retry included); null before the first.
    const TelvarGetThermalHistoryAreaTemperatureRequestMessage *lastRequest() const { return m_lastRequest.get(); }
    // History requests sent since the start.
    int historyRequestCount() const { return m_historyRequests; }

private:
    DAXClientThermalHistoryManager() = default;
    void sendHistory(const TelvarGetThermalHistoryAreaTemperatureRequestMessage &request, QObject *context,
                     HistoryDone done, bool retry);

    PageInfo m_pageInfo;
    std::shared_ptr<TelvarGetThermalHistoryAreaTemperatureRequestMessage> m_lastRequest;
    int m_historyRequests = 0;
};
