#include "devconfig/kit/devieconfigitemwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/kit/devconfigasync.h"
#include "message/telvarmessage.h"
#include "sdk/daxasyncmessagerecvevent.h"

#include <QtCore/QDebug>

DevieConfigItemWidget::DevieConfigItemWidget(QWidget *parent) : BaseWidget(parent) {}

DevieConfigItemWidget::~DevieConfigItemWidget() = default;

void DevieConfigItemWidget::setDeviceInfo(const ST_MsgChannelUidInfo &identity)
{
    m_deviceInfo = identity;
}

int DevieConfigItemWidget::sendAsyncRequest(TelvarRequestMessage &request)
{
    const int handle = DAXClientDeviceParamManager::instance()->sendAsyncMessage(request, this, 0);
    m_handle = handle;
    if (handle > 0)
        AsyncHandleManager::instance()->addHandle(handle);
    return handle;
}

bool DevieConfigItemWidget::event(QEvent *event)
{
    if (!event) {
        qDebug() << "DevieConfigItemWidget::event, event is NULL!";
        return false;
    }
    if (event->type() == DAXAsyncMessageRecvEvent::EventType) {
        handleAsyncResponse(static_cast<DAXAsyncMessageRecvEvent *>(event));
        event->accept();
        return true;
    }
    return BaseWidget::event(event);
}

void DevieConfigItemWidget::handleAsyncResponse(DAXAsyncMessageRecvEvent *event)
{
    const devconfig::AsyncAnswer answer = devconfig::takeAsyncAnswer(event, m_handle, "DevieConfigItemWidget::event");
    if (answer.stale)
        return;
    devconfig::reportAsyncFailure(answer, this, 2, "DevieConfigItemWidget::event");
    if (answer.usable())
        applyResponse(answer.response);
    else
        queryFailed();
    devconfig::finishAsyncAnswer(answer);
}
