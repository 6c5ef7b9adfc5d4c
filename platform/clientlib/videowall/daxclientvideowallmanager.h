#pragma once

// Video walls: one blocking call per request, for workers and tests (pages
// send the same messages through ClientRequest), and the two notices the
// layout dialog's screen grid and the wall canvas pass each other without
// knowing each other.

#include "clientlib/core/cudaxclientmanager.h"
#include "message/videowallmessages.h"

#include <QtCore/QHash>
#include <QtCore/QString>

class DAXClientVideoWallManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    // Made on first use, kept until the process ends.
    static DAXClientVideoWallManager *instance();

    // Each answers true when the server accepted the request; the code is
    // getLastErrorCode() then, 0 after a success.
    bool GetTvWallInfo(TelvarGetTvwallInfoRequestMessage &req, TelvarGetTvwallInfoResponseMessage &resp);
    bool SetTvWallInfo(TelvarSetTvwallInfoRequestMessage &req, TelvarSetTvwallInfoResponseMessage &resp);
    bool getTvwallScreenInfo(TelvarGetTvwallScreenInfoRequestMessage &req,
                             TelvarGetTvwallScreenInfoResponseMessage &resp);
    bool addHKDecoderDisplayPosition(TelvarAddHKDecoderDisplayPositionRequestMessage &req,
                                     TelvarAddHKDecoderDisplayPositionResponseMessage &resp);
    bool delHKDecoderDisplayPosition(TelvarDelHKDecoderDisplayPositionRequestMessage &req,
                                     TelvarDelHKDecoderDisplayPositionResponseMessage &resp);
    bool getHKDecoderDisplayVideoParams(TelvarGetHKDecoderDisplayOutVideoParamsRequestMessage &req,
                                        TelvarGetHKDecoderDisplayOutVideoParamsResponseMessage &resp);
    bool setHKDecoderDisplayVideoParams(TelvarSetHKDecoderDisplayOutVideoParamsRequestMessage &req,
                                        TelvarSetHKDecoderDisplayOutVideoParamsResponseMessage &resp);
    bool getTvwallWindowInfo(TelvarGetTvwallWindowInfoRequestMessage &req,
                             TelvarGetTvwallWindowInfoResponseMessage &resp);
    bool addTvwallWindowInfo(TelvarAddTvwallWindowInfoRequestMessage &req,
                             TelvarAddTvwallWindowInfoResponseMessage &resp);
    bool closeVideoWallWindow(TelvarCloseVideoWallWindowRequestMessage &req,
                              TelvarCloseVideoWallWindowResponseMessage &resp);
    bool setDecoderWindowTopOrBottom(TelvarSetDecoderWindowTopOrBottomRequestMessage &req,
                                     TelvarSetDecoderWindowTopOrBottomResponseMessage &resp);
    bool setVideoWallWindowPosition(TelvarSetVideoWallWindowPositionRequestMessage &req,
                                    TelvarSetVideoWallWindowPositionResponseMessage &resp);
    bool setVideoWindowToSubVideoWindow(TelvarSetVideoWindowToSubVideoWindowRequestMessage &req,
                                        TelvarSetVideoWindowToSubVideoWindowResponseMessage &resp);
    bool getDecoderWindowDecodeStatusInfo(TelvarGetDecoderWindowDecodeStatusInfoRequestMessage &req,
                                          TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &resp);
    bool bindDeviceToWallWindowStrategy(TelvarBindDeviceToWallWindowStrategyRequestMessage &req,
                                        TelvarBindDeviceToWallWindowStrategyResponseMessage &resp);
    bool setDeviceToWallWindowStrategy(TelvarSetDeviceToWallWindowStrategyRequestMessage &req,
                                       TelvarSetDeviceToWallWindowStrategyResponseMessage &resp);
    bool unbindDeviceToWallWindowStrategy(TelvarUnbindDeviceToWallWindowStrategyRequestMessage &req,
                                          TelvarUnbindDeviceToWallWindowStrategyResponseMessage &resp);

Q_SIGNALS:
    // Screens newly fed or cancelled: screen number to outlet uid, empty for
    // a screen left without outlet. Emitted by the screen grid, in the GUI thread.
    void sig_DecoderChannelBindInfoChanged(QHash<int, QString> screens);
    // Every association of the wall was cancelled.
    void sig_CancelAllScreenAssociated();

private:
    DAXClientVideoWallManager();
    bool request(const char *operation, const TelvarRequestMessage &req, TelvarResponseMessage &resp);
};
