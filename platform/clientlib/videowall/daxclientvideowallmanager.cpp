#include "clientlib/videowall/daxclientvideowallmanager.h"

#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

DAXClientVideoWallManager *DAXClientVideoWallManager::instance()
{
    static DAXClientVideoWallManager *manager = new DAXClientVideoWallManager;
    return manager;
}

DAXClientVideoWallManager::DAXClientVideoWallManager()
{
    qRegisterMetaType<QHash<int, QString>>();
}

bool DAXClientVideoWallManager::request(const char *operation, const TelvarRequestMessage &req,
                                        TelvarResponseMessage &resp)
{
    m_nLastResult = DAX_SendReqAndRecvResp(getCurClientHandle(), req, resp);
    if (m_nLastResult == 0)
        return true;
    qDebug().noquote() << QStringLiteral("DAXClientVideoWallManager::%1 failed! ").arg(QLatin1String(operation))
                              + getLastErrorString();
    return false;
}

#define VIDEOWALL_OPERATION(Name, Req, Resp)                                                                   \
    bool DAXClientVideoWallManager::Name(Req &req, Resp &resp) { return request(#Name, req, resp); }

VIDEOWALL_OPERATION(GetTvWallInfo, TelvarGetTvwallInfoRequestMessage, TelvarGetTvwallInfoResponseMessage)
VIDEOWALL_OPERATION(SetTvWallInfo, TelvarSetTvwallInfoRequestMessage, TelvarSetTvwallInfoResponseMessage)
VIDEOWALL_OPERATION(getTvwallScreenInfo, TelvarGetTvwallScreenInfoRequestMessage,
                    TelvarGetTvwallScreenInfoResponseMessage)
VIDEOWALL_OPERATION(addHKDecoderDisplayPosition, TelvarAddHKDecoderDisplayPositionRequestMessage,
                    TelvarAddHKDecoderDisplayPositionResponseMessage)
VIDEOWALL_OPERATION(delHKDecoderDisplayPosition, TelvarDelHKDecoderDisplayPositionRequestMessage,
                    TelvarDelHKDecoderDisplayPositionResponseMessage)
VIDEOWALL_OPERATION(getHKDecoderDisplayVideoParams, TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage,
                    TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage)
VIDEOWALL_OPERATION(setHKDecoderDisplayVideoParams, TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage,
                    TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage)
VIDEOWALL_OPERATION(getTvwallWindowInfo, TelvarGetTvwallWindowInfoRequestMessage,
                    TelvarGetTvwallWindowInfoResponseMessage)
VIDEOWALL_OPERATION(addTvwallWindowInfo, TelvarAddTvwallWindowInfoRequestMessage,
                    TelvarAddTvwallWindowInfoResponseMessage)
VIDEOWALL_OPERATION(closeVideoWallWindow, TelvarCloseVideoWallWindowRequestMessage,
                    TelvarCloseVideoWallWindowResponseMessage)
VIDEOWALL_OPERATION(setDecoderWindowTopOrBottom, TelvarSetDecoderWindowTopOrBottomRequestMessage,
                    TelvarSetDecoderWindowTopOrBottomResponseMessage)
VIDEOWALL_OPERATION(setVideoWallWindowPosition, TelvarSetVideoWallWindowPositionRequestMessage,
                    TelvarSetVideoWallWindowPositionResponseMessage)
VIDEOWALL_OPERATION(setVideoWindowToSubVideoWindow, TelvarSetVideoWindowToSubVideoWindowRequestMessage,
                    TelvarSetVideoWindowToSubVideoWindowResponseMessage)
VIDEOWALL_OPERATION(getDecoderWindowDecodeStatusInfo, TelvarGetDecoderWindowDecodeStatusInfoRequestMessage,
                    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage)
VIDEOWALL_OPERATION(bindDeviceToWallWindowStrategy, TelvarBindDeviceToWallWindowStrategyRequestMessage,
                    TelvarBindDeviceToWallWindowStrategyResponseMessage)
VIDEOWALL_OPERATION(setDeviceToWallWindowStrategy, TelvarSetDeviceToWallWindowStrategyRequestMessage,
                    TelvarSetDeviceToWallWindowStrategyResponseMessage)
VIDEOWALL_OPERATION(unbindDeviceToWallWindowStrategy, TelvarUnbindDeviceToWallWindowStrategyRequestMessage,
                    TelvarUnbindDeviceToWallWindowStrategyResponseMessage)

#undef VIDEOWALL_OPERATION
