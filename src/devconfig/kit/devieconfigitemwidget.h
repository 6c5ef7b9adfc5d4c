#pragma once

// Base of configuration item pages that belong to one device: they read
// their parameters with one request at a time (ClientRequest) and fill
// themselves from the answer. A newer request cancels the one before, so
// only the answer to the latest reaches applyResponse; the replaced one
// leaves the request tracker (AsyncHandleManager) at once, so that it
// cannot hold the page's loading cover until it expires.

#include "clientlib/widgets/basewidget.h"
#include "dm/deviceparamrecords.h"

class TelvarRequestMessage;
class TelvarResponseMessage;

class DevieConfigItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DevieConfigItemWidget(QWidget *parent = nullptr);
    ~DevieConfigItemWidget() override;

    // The device the page works on; set before queryConfig.
    void setDeviceInfo(const ST_MsgChannelUidInfo &identity);
    const ST_MsgChannelUidInfo &deviceInfo() const { return m_deviceInfo; }
    // The ticket of the latest request (0 before the first).
    quint64 lastHandle() const { return m_handle; }

    virtual void queryConfig() {}
    virtual void applyConfig() {}
    // An answered read request; the page tells it by getClassName().
    virtual void applyResponse(TelvarResponseMessage *response) { Q_UNUSED(response) }
    // The latest read failed (an error code or no answer in time), after the
    // base showed why: a page that must not act on what it showed before
    // clears itself here.
    virtual void queryFailed() {}

protected:
    // Sends the request (command and fields set by the caller), filed with
    // the tracker, in place of the one before. Returns its ticket.
    quint64 sendAsyncRequest(TelvarRequestMessage &request);

private:
    ST_MsgChannelUidInfo m_deviceInfo;
    // The latest request; kept after its answer, for lastHandle().
    quint64 m_handle = 0;
    quint64 m_pending = 0;
};
