#pragma once

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QString>

#include <vector>

class ST_MSGThermalStrategyParamsInfo;
class TelvarGetThermalSnapRequestMessage;
class TelvarGetThermalSnapResponseMessage;

// Thermal snapshot strategies of channels (read, add, change) and thermal
// snapshot pictures. The strategy operations return the SDK result (0 =
// success) so that callers can show the translated error. GUI thread only.
class DAXClientThermalSnapManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientThermalSnapManager *instance();

    // On success out holds the channel's strategies in the server's order
    // (possibly none); on failure it is left as it was.
    int queryThermalSnapInfo(const QString &channelUid, std::vector<ST_MSGThermalStrategyParamsInfo> &out);
    int addThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &strategy);
    // Replaces the stored strategy with the same id.
    int modifyThermalSnapInfo(const ST_MSGThermalStrategyParamsInfo &strategy);
    // The caller sets channel uids and the time range; the code stays in the last result.
    bool getThermalSnap(TelvarGetThermalSnapRequestMessage &request, TelvarGetThermalSnapResponseMessage &response);
    // One page of the retrieval page's thermal snapshots (getThermalSnap);
    // the answer's page figures are kept (thermalRetrievalPageInfo), the
    // page size as asked.
    bool getThermalImagingRetrieval(TelvarGetThermalSnapRequestMessage &request,
                                    TelvarGetThermalSnapResponseMessage &response);
    AlarmPageInfo thermalRetrievalPageInfo() const { return m_thermalRetrievalPage; }

private:
    DAXClientThermalSnapManager() = default;
    AlarmPageInfo m_thermalRetrievalPage;
    int request(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response);
};
