/*
 * Carries out the people-counting requests as blocking calls and tells open pages about changes to
 * areas. Every operation goes through sendRequest, which keeps the result code; the logged ones
 * pass through sendLogged on the way. OperateRegion and OperateRegionDevice also emit a change
 * signal, but only after the server has accepted the request. The operations without such an extra
 * step are generated by macros. Notices about cleared figures come in by another path, relayed
 * from the notice router.
 */
#include "clientlib/peoplecount/daxclientmultipletarget.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/peoplecountmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

DAXClientMultipleTarget::DAXClientMultipleTarget()
{
    // Nobody listens before the manager exists, so its notices are routed
    // from then on.
    DaxClient::instance()->noticeRouter().relay<TelvarClearRegionStatisticsStateNotificationMessage>(
            this, &DAXClientMultipleTarget::signalClearRegionStatisticsStateNotify);
}

DAXClientMultipleTarget *DAXClientMultipleTarget::instance()
{
    static DAXClientMultipleTarget *manager = new DAXClientMultipleTarget;
    return manager;
}

// Blocks the calling thread until the answer or an error is there. The code is stored on success
// too, so getLastErrorCode() describes the latest request only.
bool DAXClientMultipleTarget::sendRequest(const TelvarRequestMessage &request, TelvarResponseMessage &response)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
    return m_nLastResult == 0;
}

bool DAXClientMultipleTarget::sendLogged(const char *operation, const TelvarRequestMessage &request,
                                         TelvarResponseMessage &response)
{
    if (sendRequest(request, response))
        return true;
    // The error text must be read before another request is sent, since that would overwrite the
    // stored result.
    qDebug().noquote() << QStringLiteral("DAXClientMultipleTarget::%1 failed! ").arg(QLatin1String(operation))
                                  + getLastErrorString();
    return false;
}

bool DAXClientMultipleTarget::GetRegion(TelvarGetRegionRequestMessage &request, TelvarGetRegionResponseMessage &response)
{
    return sendLogged("GetRegion", request, response);
}

bool DAXClientMultipleTarget::OperateRegion(TelvarOperateRegionRequestMessage &request,
                                            TelvarOperateRegionResponseMessage &response)
{
    if (!sendLogged("OperateRegion", request, response))
        return false;
    // For an add (type 1) the request cannot know the id yet, so it is taken from the response: if
    // the server answers 57, 57 is announced. Other types announce the id in the request's region
    // record.
    const int id = request.get_operate_type() == 1 ? response.get_region_id() : request.get_region().get_id();
    announceRegionChanged(id, request.get_operate_type(), QString::fromStdString(request.get_region().get_region_name()));
    return true;
}

bool DAXClientMultipleTarget::OperateRegionDevice(TelvarOperateRegionDeviceRequestMessage &request,
                                                  TelvarOperateRegionDeviceResponseMessage &response)
{
    if (!sendLogged("OperateRegionDevice", request, response))
        return false;
    // The signal names only the area, so a listener has to fetch the changed channels itself.
    announceRegionDevChanged(request.get_region_id());
    return true;
}

// Defines one operation whose whole body is the expression send. That expression is expanded
// inside the method, so it must use the parameter names request and response exactly as spelled
// here.
#define KELVANE_REGION_PLAIN(Operation, send)                                                             \
    bool DAXClientMultipleTarget::Operation(Telvar##Operation##RequestMessage &request,                 \
                                            Telvar##Operation##ResponseMessage &response)               \
    {                                                                                                   \
        return send;                                                                                    \
    }
// These six and the three methods written out above make up the header's logged list. A new logged
// operation needs a definition here as well as its entry there, whereas a new query is declared
// and defined by its list entry alone.
KELVANE_REGION_PLAIN(GetRegionDevice, sendLogged("GetRegionDevice", request, response))
KELVANE_REGION_PLAIN(GetPeopleFlowControlStrategy, sendLogged("GetPeopleFlowControlStrategy", request, response))
KELVANE_REGION_PLAIN(OperatePeopleFlowControlStrategy,
                     sendLogged("OperatePeopleFlowControlStrategy", request, response))
KELVANE_REGION_PLAIN(GetRegionAdvancedParam, sendLogged("GetRegionAdvancedParam", request, response))
KELVANE_REGION_PLAIN(OperateRegionAdvancedParam, sendLogged("OperateRegionAdvancedParam", request, response))
KELVANE_REGION_PLAIN(ClearRegionStatistics, sendLogged("ClearRegionStatistics", request, response))
#define KELVANE_REGION_QUERY(Operation) KELVANE_REGION_PLAIN(Operation, sendRequest(request, response))
KELVANE_REGION_QUERY_OPERATIONS(KELVANE_REGION_QUERY)
#undef KELVANE_REGION_QUERY
#undef KELVANE_REGION_PLAIN

void DAXClientMultipleTarget::announceRegionChanged(int areaId, int operationType, const QString &areaName)
{
    // Emitted in the caller's thread. With Qt's default connection type, a receiver living in
    // another thread gets it queued.
    Q_EMIT sig_RegionChanged(areaId, operationType, areaName);
}

void DAXClientMultipleTarget::announceRegionDevChanged(int areaId)
{
    Q_EMIT sig_RegionDevChanged(areaId);
}

// The signal carries a notice this file's header only names; its moc code is
// compiled here, where the notice is complete.
#include "moc_daxclientmultipletarget.cpp"
