#include "peoplecount/regiondevicerequest.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "peoplecount/peoplecountlogkinds.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/arearules.h"

#include <QtCore/QStringList>

namespace RegionDeviceRequest {

QString channelNames(const std::vector<ST_MSGRegionChnUidDirectionType> &channels)
{
    QStringList names;
    for (const ST_MSGRegionChnUidDirectionType &c : channels) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(c.get_chn_uid()));
        names.append(channel ? QString::fromStdString(channel->get_channel_name()) : QString());
    }
    return names.join(QLatin1Char(','));
}

void send(QObject *context, QWidget *owner, int operation, int regionId, const QString &regionName,
          const std::vector<ST_MSGRegionChnUidDirectionType> &channels, std::function<void(bool ok)> done)
{
    int logKind = LogKind::RemoveRegionChannels;
    if (operation == 1)
        logKind = LogKind::AddRegionChannels;
    else if (operation == 2)
        logKind = LogKind::SetRegionDirection;
    TelvarOperateRegionDeviceRequestMessage request;
    request.setOperateType(operation);
    request.setRegionId(regionId);
    request.setRegionDevList(channels);
    const QString content = QStringLiteral("%1_%2").arg(regionName, channelNames(channels));
    ClientRequest::send<TelvarOperateRegionDeviceResponseMessage>(
            request, context,
            [regionId, content, logKind, done](TelvarOperateRegionDeviceResponseMessage &) {
                DAXClientMultipleTarget::instance()->announceRegionDevChanged(regionId);
                CuDAXClientLogManager::instance()->addLog(logKind, content, QStringLiteral("TK_RegionPersonFlowConfig"));
                done(true);
            },
            [owner, done](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(
                        AreaRules::failureText(AreaRules::areaDevicesFailureKey(error.code()), error.code()), owner, 2, 0);
                done(false);
            });
}

} // namespace RegionDeviceRequest
