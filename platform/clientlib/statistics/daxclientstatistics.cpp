// DaxClient lookups of the statistics charts.

#include "clientlib/core/daxclient.h"
#include "clientlib/core/private/daxclient_p.h"

#include "clientlib/core/clientrequest.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/orga/private/orgatreenodes_p.h"
#include "message/aimessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

#include <algorithm>

void DaxClient::organizeOrgaNodes(std::list<TelvarGroup> &orgas, std::vector<NODE> &nodes)
{
    std::vector<TelvarGroup *> groups;
    for (TelvarGroup &g : orgas)
        groups.push_back(&g);
    nodes = clientlib_private::orgaTreeNodes(std::move(groups));
}

QString DaxClient::getDevNameByChannelID(const std::string &channelUid)
{
    const TelvarChannel *channel = getChannelByUid(QString::fromStdString(channelUid));
    if (!channel)
        return QString();
    const TelvarDevice *device = getDevicesById(channel->get_device_id());
    return device ? QString::fromStdString(device->get_device_name()) : QString();
}

TelvarDevice *DaxClient::getDevicesByUid(const std::string &deviceUid)
{
    return d->devices.deviceByUid(deviceUid);
}

namespace {
// The reasons of one session: reloaded when the client handle changes.
struct ReasonCache
{
    int handle = 0;
    std::vector<TelvarOverTemperatureReason> reasons;
};
ReasonCache &reasonCache()
{
    static ReasonCache cache;
    return cache;
}
} // namespace

TelvarOverTemperatureReason *DaxClient::getOverTempReasonById(int id)
{
    ReasonCache &cache = reasonCache();
    if (id == telvar::kUnsetInt && cache.handle == m_clientHandle)
        return nullptr;
    if (cache.handle != m_clientHandle) {
        cache.reasons.clear();
        cache.handle = m_clientHandle;
        if (m_clientHandle > 0) {
            TelvarGetOverTemperatureReasonRequestMessage request;
            TelvarGetOverTemperatureReasonResponseMessage response;
            const int code = DAX_SendReqAndRecvResp(m_clientHandle, request, response);
            if (code == 0)
                cache.reasons = response.get_reasons();
            else
                qDebug() << "DaxClient::getOverTempReasonById reasons not loaded" << code;
        }
    }
    for (TelvarOverTemperatureReason &r : cache.reasons) {
        if (r.get_id() == id)
            return &r;
    }
    return nullptr;
}

void DaxClient::whenOverTempReasonsKnown(QObject *context, std::function<void()> ready)
{
    const int session = m_clientHandle;
    if (session <= 0 || reasonCache().handle == session) {
        ready();
        return;
    }
    auto take = [session, ready](std::vector<TelvarOverTemperatureReason> reasons) {
        ReasonCache &cache = reasonCache();
        // Another read may have filled it meanwhile, and later changes with it.
        if (DaxClient::instance()->getCurClientHandle() == session && cache.handle != session) {
            cache.handle = session;
            cache.reasons = std::move(reasons);
        }
        ready();
    };
    ClientRequest::send<TelvarGetOverTemperatureReasonResponseMessage>(
            TelvarGetOverTemperatureReasonRequestMessage(), context,
            [take](TelvarGetOverTemperatureReasonResponseMessage &answer) { take(answer.get_reasons()); },
            [take](const ClientRequestError &error) {
                qDebug() << "DaxClient::whenOverTempReasonsKnown reasons not loaded" << error.code();
                take({});
            },
            session);
}

void DaxClient::getOverTempReasonNodeList(std::vector<NODE> &nodes)
{
    nodes.clear();
    getOverTempReasonById(telvar::kUnsetInt); // loads the session's list
    for (TelvarOverTemperatureReason &r : reasonCache().reasons) {
        NODE node;
        node.id = r.get_id();
        node.name = AppTranslationHelper::getStringAfterTranslation(r.get_reason_type_name());
        node.object = &r;
        nodes.push_back(node);
    }
}

void DaxClient::addOverTmpReasonTypeToCache(const TelvarOverTemperatureReason &reason)
{
    getOverTempReasonById(telvar::kUnsetInt);
    std::vector<TelvarOverTemperatureReason> &reasons = reasonCache().reasons;
    auto it = std::find_if(reasons.begin(), reasons.end(),
                           [&](const TelvarOverTemperatureReason &r) { return r.get_id() == reason.get_id(); });
    if (it == reasons.end())
        reasons.push_back(reason);
    else
        *it = reason;
    Q_EMIT signalOverTmpReasonChanged();
}

void DaxClient::deleteOverTmpReasonTypeFromCahce(int id)
{
    getOverTempReasonById(telvar::kUnsetInt);
    std::vector<TelvarOverTemperatureReason> &reasons = reasonCache().reasons;
    reasons.erase(std::remove_if(reasons.begin(), reasons.end(),
                                 [&](const TelvarOverTemperatureReason &r) { return r.get_id() == id; }),
                  reasons.end());
    Q_EMIT signalOverTmpReasonChanged();
}
