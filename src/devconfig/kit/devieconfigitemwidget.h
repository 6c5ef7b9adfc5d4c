#pragma once

// Base of configuration item pages that belong to one device: they read
// their parameters with one asynchronous request at a time and fill
// themselves from the answer. Only the answer to the latest request reaches
// applyResponse; each answer, stale ones included, leaves the request
// tracker (AsyncHandleManager), so that a stale handle cannot hold the
// page's loading cover until it expires.

#include "clientlib/widgets/basewidget.h"
#include "dm/deviceparamrecords.h"

class DAXAsyncMessageRecvEvent;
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
    int lastHandle() const { return m_handle; }

    virtual void queryConfig() {}
    virtual void applyConfig() {}
    // An answered read request; the page tells it by getClassName().
    virtual void applyResponse(TelvarResponseMessage *response) { Q_UNUSED(response) }
    // The latest read failed (an error code or no answer in time), after the
    // base showed why: a page that must not act on what it showed before
    // clears itself here.
    virtual void queryFailed() {}

protected:
    // Sends the request (command and fields set by the caller) and files its
    // handle with the tracker. Returns the handle (negative: not sent).
    int sendAsyncRequest(TelvarRequestMessage &request);
    bool event(QEvent *event) override;

private:
    void handleAsyncResponse(DAXAsyncMessageRecvEvent *event);

    ST_MsgChannelUidInfo m_deviceInfo;
    int m_handle = 0;
};
