/*
 * Turns tracked requests and their raw answers into AsyncAnswer values for the configuration
 * pages, and shows the user why an answer could not be used.
 */
#include "devconfig/kit/devconfigasync.h"

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/telvarmessage.h"

#include <QtCore/QDebug>

namespace devconfig {

ClientRequest::Ticket sendTracked(const TelvarRequestMessage &request, QObject *context,
                                  std::function<void(const AsyncAnswer &answer)> done)
{
    // The lambda holds its own copy of done, so the caller's function object may go before the
    // answer comes.
    return AsyncHandleManager::sendTracked(request, context, [done](int code, TelvarResponseMessage *response) {
        done(AsyncAnswer{code, response});
    });
}

void cancelTracked(ClientRequest::Ticket &ticket)
{
    AsyncHandleManager::cancelTracked(ticket);
}

void reportAsyncFailure(const AsyncAnswer &answer, QWidget *parent, int messageType, const char *owner)
{
    if (answer.code != 0)
        ZNMessageBoxFlowDownWidget::showMessage(DAXErrorCodeTranslator::getErrorString(answer.code), parent, messageType);
    // Tested apart from the code: an error code with a null response shows two messages, a usable
    // answer none.
    if (!answer.response) {
        qWarning().noquote() << owner << "respMsg is NULL";
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SDKTimeout"), parent, messageType);
    }
}

} // namespace devconfig
