// EnterAndOutAuthWidget's saving: a policy stored, or stored and uploaded
// with its task followed, the list after the answer, and a deletion.

#include "access/settings/enterandoutauthwidget.h"

#include "access/accessforms.h"
#include "access/accesslogkinds.h"
#include "access/settings/accessrules.h"
#include "access/uploadprogressdialog.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/accessmessages.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using accessform::tr_;

void EnterAndOutAuthWidget::slotSaveToSql()
{
    save(accessrules::kStore);
}

void EnterAndOutAuthWidget::slotSaveAndUploadToDev()
{
    save(accessrules::kStoreAndUpload);
}

void EnterAndOutAuthWidget::save(int saveMode)
{
    if (m_busy)
        return;
    ST_MSGDoorAuthStrategy policy;
    if (!collectPolicy(policy)) {
        Q_EMIT policySaved(-1);
        return;
    }
    const int generation = m_generation;
    const QString name = QString::fromStdString(policy.get_name());
    auto *manager = DAXClientAccessControlManager::instance();
    // What both answers do first: one to a request sent before the last
    // load is dropped, a refusal says why.
    const auto taken = [this, generation](int code) {
        if (generation != m_generation)
            return false;
        setBusy(false);
        if (code != 0) {
            setTips(ClientRequestError(code).text(), 2);
            Q_EMIT policySaved(code);
            return false;
        }
        return true;
    };
    setBusy(true);
    if (m_pending) {
        TelvarAddAccessControlAuthenticationStrategyRequestMessage request;
        request.setUserId(ClientSession::getCurUserId());
        request.setSaveMode(saveMode);
        request.setStrategy(policy);
        manager->addAccessControlAuthenticationStrategy(
                request, this,
                [this, request, policy, name, saveMode,
                 taken](int code, const TelvarAddAccessControlAuthenticationStrategyResponseMessage &answer) {
                    if (!taken(code))
                        return;
                    ST_MSGDoorAuthStrategy stored = policy;
                    stored.strategyId = answer.get_strategyId();
                    m_cache[stored.get_strategyId()] = stored;
                    onPolicyAdded(name, stored.get_strategyId());
                    if (saveMode == accessrules::kStore)
                        setTips(tr_("TK_AddPolicySuccess"), 1);
                    else
                        m_progress->openUploadTask(accessupload::TaskPolicyAdded, &request, &answer);
                    // Every stored policy is logged, uploaded or not.
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddInOutPolicy, name,
                                                              QStringLiteral("TK_AccessControlSet"));
                    Q_EMIT policySaved(0);
                });
        return;
    }
    policy.strategyId = m_currentId;
    TelvarSetAccessControlAuthenticationStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setSaveMode(saveMode);
    request.setStrategy(policy);
    manager->setAccessControlAuthenticationStrategy(
            request, this,
            [this, request, policy, name, saveMode,
             taken](int code, const TelvarSetAccessControlAuthenticationStrategyResponseMessage &answer) {
                if (!taken(code))
                    return;
                m_cache[policy.get_strategyId()] = policy;
                for (int i = 0; i < m_ui.list->count(); ++i) {
                    if (m_ui.list->item(i)->data(Qt::UserRole).toInt() == policy.get_strategyId())
                        m_ui.list->item(i)->setText(name);
                }
                if (m_currentId == policy.get_strategyId())
                    m_ui.policyName->setText(name);
                if (saveMode == accessrules::kStore)
                    setTips(tr_("TK_ModifyPolicySuccess"), 1);
                else
                    m_progress->openUploadTask(accessupload::TaskPolicyChanged, &request, &answer);
                CuDAXClientLogManager::instance()->addLog(LogKind::ModifyInOutPolicy, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT policySaved(0);
            });
}

void EnterAndOutAuthWidget::onPolicyAdded(const QString &name, int id)
{
    m_pending = false;
    m_currentId = id;
    for (int i = 0; i < m_ui.list->count(); ++i) {
        QListWidgetItem *item = m_ui.list->item(i);
        if (item->data(Qt::UserRole).toInt() == -99999) {
            item->setText(name);
            item->setData(Qt::UserRole, id);
        }
    }
    m_ui.policyName->setText(name);
    m_ui.remove->show();
    ++m_counter;
}

void EnterAndOutAuthWidget::slotDeleteBtnClicked()
{
    if (m_currentId == -99999 || m_ui.list->count() == 0) {
        setTips(tr_("TK_SelectPolicy"), 2);
        return;
    }
    m_confirm->showDialog(tr_("TK_InOutCertification"), tr_("TK_DevDeleteConfim"), 1, QVariant(0));
}
