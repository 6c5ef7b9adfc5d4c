#include "devconfig/devieconfigitemwidget.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/asynchandlemanager.h"
#include "clientlib/daxclientdeviceparammanager.h"
#include "clientlib/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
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

void DevieConfigItemWidget::handleAsyncResponse(DAXAsyncMessageRecvEvent *answer)
{
    const int handle = answer->getHandle();
    if (handle != m_handle) {
        qWarning() << "DevieConfigItemWidget::event" << "reqHandle mis match!" << m_handle << handle;
        // A stale answer still ends its own wait in the tracker.
        AsyncHandleManager::instance()->removeHandle(handle, 0);
        return;
    }
    const int code = answer->getCode();
    TelvarResponseMessage *response = answer->getResponse();
    if (code != 0)
        ZNMessageBoxFlowDownWidget::showMessage(DAXErrorCodeTranslator::getErrorString(code), this, 2);
    if (!response) {
        qWarning() << "DevieConfigItemWidget::event" << "respMsg is NULL";
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SDKTimeout"), this, 2);
    }
    if (code == 0 && response)
        applyResponse(response);
    AsyncHandleManager::instance()->removeHandle(handle, 0);
}
