/*
 * Keeps a page down to one open request: sending cancels the pending one, and the answer goes to
 * applyResponse or queryFailed after any failure was shown.
 */
#include "devconfig/kit/devieconfigitemwidget.h"

#include "devconfig/kit/devconfigasync.h"

DevieConfigItemWidget::DevieConfigItemWidget(QWidget *parent) : BaseWidget(parent) {}

DevieConfigItemWidget::~DevieConfigItemWidget() = default;

void DevieConfigItemWidget::setDeviceInfo(const ST_MsgChannelUidInfo &identity)
{
    m_deviceInfo = identity;
}

quint64 DevieConfigItemWidget::sendAsyncRequest(TelvarRequestMessage &request)
{
    devconfig::cancelTracked(m_pending);
    m_pending = devconfig::sendTracked(request, this, [this](const devconfig::AsyncAnswer &answer) {
        // Cleared before the handlers run: if one of them sends again, its new ticket must not be
        // wiped here.
        m_pending = 0;
        devconfig::reportAsyncFailure(answer, this, 2, "DevieConfigItemWidget::event");
        if (answer.usable())
            applyResponse(answer.response);
        else
            queryFailed();
    });
    m_handle = m_pending;
    return m_handle;
}
