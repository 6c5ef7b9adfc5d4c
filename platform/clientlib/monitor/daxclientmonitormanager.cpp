/*
 * Sends the monitoring screen's two statistics requests and turns pushed device and snapshot
 * figures into a Qt signal. Both requests go straight to ClientRequest and leave no state here.
 * The pushed figures take a separate path: the constructor hooks the notice router, so they are
 * forwarded only from the first instance() call on.
 */
#include "clientlib/monitor/daxclientmonitormanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/monitormessages.h"

DAXClientMonitorManager *DAXClientMonitorManager::instance()
{
    // Created on first use and never deleted, so the router handler that captures this keeps a
    // valid object.
    static DAXClientMonitorManager *manager = new DAXClientMonitorManager;
    return manager;
}

DAXClientMonitorManager::DAXClientMonitorManager()
{
    // Queued signal connections can carry the record only once its type is registered at run time.
    qRegisterMetaType<ST_MSGCenterDetectionDevAndSnapStatistics>();
    DaxClient::instance()->noticeRouter().on<TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage>(
            this, [this](const TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage &notice) {
                Q_EMIT signalDevSnapStatistics(notice.statistics);
            });
}

ClientRequest::Ticket DAXClientMonitorManager::getDevStatusStatisticsAndSnapInfoStatisticsOfOrga(
        const TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &request, QObject *context,
        Answered<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage> answered, Failed failed)
{
    // The callbacks arrived by value, so they are moved on instead of being copied again.
    return ClientRequest::send<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage>(
            request, context, std::move(answered), std::move(failed));
}

ClientRequest::Ticket DAXClientMonitorManager::getAttendanceInfoStatisticsOfAttendanceGroup(
        const TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage &request, QObject *context,
        Answered<TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage> answered, Failed failed)
{
    return ClientRequest::send<TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage>(
            request, context, std::move(answered), std::move(failed));
}

#include "moc_daxclientmonitormanager.cpp"
