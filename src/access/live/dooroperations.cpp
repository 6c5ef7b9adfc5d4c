/*
 * Sends door operations to the access manager and turns each answer into a tip on the page. Both
 * entry points run alike: the loading cover starts, one request goes out, and the answer's
 * callback stops the cover, shows the outcome and emits answered last. They differ in where the
 * doors come from and in how failures are told, as a batch reports a number and a single door just
 * success or failure.
 */
#include "access/live/dooroperations.h"

#include "access/live/accesscontrollivecard.h"
#include "access/accessrecordrows.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtCore/QPointer>

#include <vector>

namespace dooroperations {

QString failedText(int code)
{
    return AppLanguageTr::translate("TK_ProcessFailed") + QStringLiteral("(%1)").arg(code);
}

} // namespace dooroperations

// The page becomes the QObject parent, so this object goes when the page does. The loading widget
// is only borrowed and has to outlive it.
DoorOperations::DoorOperations(QWidget *page, ZNLoaddingWidget *loading)
    : QObject(page), m_page(page), m_loading(loading)
{
}

void DoorOperations::onTickedDoors(int operation)
{
    bool stored = false;
    std::vector<ST_MSGACDoorCtrlHandle> handles;
    for (const NODE &n : DAXClientAccessControlManager::instance()->getAccessControlLiveWidgetSelectNodes(stored)) {
        ST_MSGACDoorCtrlHandle h;
        if (accessrows::controllerDoorOf(n, &h.deviceId, &h.channelUid))
            handles.push_back(h);
    }
    // Ticked nodes that are not controller doors were skipped above, so a selection of such nodes
    // alone also ends here, before the cover starts and without an answered signal.
    if (handles.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoSelectedDevices"), m_page, 2, 0);
        return;
    }
    TelvarAccessControlDoorOperateRequestMessage request;
    request.setOperateCode(operation);
    request.setDoorHandleList(handles);
    m_loading->start(0);
    DAXClientAccessControlManager::instance()->doAccessControlDoorOperate(
            request, this, [this](int code, const TelvarAccessControlDoorOperateResponseMessage &answer) {
                m_loading->stop();
                const int failures = int(answer.get_failList().size());
                if (code != 0)
                    ZNMessageBoxFlowDownWidget::showMessage(dooroperations::failedText(code), m_page, 2, 0);
                else
                    // Failures are a warning, not a success.
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ProcessingCompleteFailNum")
                                                                    + QStringLiteral(": ") + QString::number(failures),
                                                            m_page, failures == 0 ? 1 : 2, 0);
                Q_EMIT answered(code, failures);
            });
}

void DoorOperations::onCardDoor(AccessControlLiveCard *card, const TelvarAccessControlDoorOperateRequestMessage &request)
{
    // The card can be deleted while the request is on its way; the QPointer then turns null, where
    // a plain pointer would dangle.
    QPointer<AccessControlLiveCard> sender = card;
    m_loading->start(0);
    // Copied now because request is a reference that may no longer be valid when the answer
    // arrives.
    const int operation = request.get_operateCode();
    DAXClientAccessControlManager::instance()->doAccessControlDoorOperate(
            request, this,
            [this, sender, operation](int code, const TelvarAccessControlDoorOperateResponseMessage &answer) {
                m_loading->stop();
                const int failures = int(answer.get_failList().size());
                if (code != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(dooroperations::failedText(code), m_page, 2, 0);
                } else if (operation == accessrecord::ViewDoorStatus) {
                    // A status view that succeeds gives no tip: the card shows the result, and if
                    // the card is gone nothing appears.
                    if (failures > 0)
                        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ProcessFailed"), m_page, 2,
                                                                0);
                    else if (sender)
                        sender->showDoorStatus(answer.get_doorStatus(), sender->getDoorState(),
                                               sender->getDoorInfo().doorUid);
                } else if (failures == 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ProceeSuccess"), m_page, 1, 0);
                } else {
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ProcessFailed"), m_page, 2, 0);
                }
                Q_EMIT answered(code, failures);
            });
}
