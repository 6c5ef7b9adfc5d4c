#include "devconfig/kit/devconfigasync.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/telvarmessage.h"
#include "sdk/daxasyncmessagerecvevent.h"

#include <QtCore/QDebug>

namespace devconfig {

AsyncAnswer takeAsyncAnswer(DAXAsyncMessageRecvEvent *event, int expectedHandle, const char *owner)
{
    AsyncAnswer answer;
    answer.handle = event->getHandle();
    answer.code = event->getCode();
    answer.response = event->getResponse();
    if (answer.handle != expectedHandle) {
        answer.stale = true;
        qWarning().noquote() << owner << "reqHandle mis match!" << expectedHandle << answer.handle;
        AsyncHandleManager::instance()->removeHandle(answer.handle, 0);
    }
    return answer;
}

void reportAsyncFailure(const AsyncAnswer &answer, QWidget *parent, int messageType, const char *owner)
{
    if (answer.stale)
        return;
    if (answer.code != 0)
        ZNMessageBoxFlowDownWidget::showMessage(DAXErrorCodeTranslator::getErrorString(answer.code), parent, messageType);
    if (!answer.response) {
        qWarning().noquote() << owner << "respMsg is NULL";
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SDKTimeout"), parent, messageType);
    }
}

void finishAsyncAnswer(const AsyncAnswer &answer)
{
    if (!answer.stale)
        AsyncHandleManager::instance()->removeHandle(answer.handle, 0);
}

} // namespace devconfig
