// ServerManageWidget's editing: the edit mode of the chosen server's fields,
// their checks, the save with its answer, and the deletion of a server.

#include "server/servermanagewidget.h"

#include "server/serverlogkinds.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/devicemessages.h"
#include "message/servermessages.h"
#include "message/usermessages.h"
#include "server/backupdatadialog.h"
#include "server/devinservwidget.h"
#include "server/dispensevideoinservwidget.h"
#include "server/performanceinservwidget.h"
#include "server/recoverybackupdialog.h"
#include "server/serverrules.h"
#include "server/serversettingwidget.h"
#include "server/snapinfoinservwidget.h"
#include "server/userinservwidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QRegExpValidator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace {

QString trk(const char *key)
{
    return AppLanguageTr::translate(key);
}

enum ServerType { TypeCU = 1, TypeCMU = 2, TypeMDU = 3, TypeNRU = 4, TypeIAU = 5 };

} // namespace

void ServerManageWidget::setEditMode(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_logLevel, m_name, m_remoteIp, m_remotePort, m_p2pUuidEdit,
                                                       m_devRegisterPort, m_devRemoteRegisterPort})
        w->setEnabled(on);
    m_sslPort->setEnabled(false);
    if (on) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_refresh, m_back, m_recover, m_delete, m_edit})
            w->hide();
        m_cancel->show();
        m_save->show();
    } else {
        m_back->setVisible(m_curServerType == TypeCMU);
        m_recover->setVisible(m_curServerType == TypeCMU);
        m_delete->show();
        m_edit->show();
        m_refresh->show();
        m_cancel->hide();
        m_save->hide();
    }
}

void ServerManageWidget::on_pushButtonEdit_clicked()
{
    if (!m_currentItem || isDomainItem(m_currentItem))
        return;
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    m_labelBaseInfo->setText(trk("TK_ServInfoEdit"));
    setEditMode(true);
}

void ServerManageWidget::on_pushButtonCancel_clicked()
{
    setEditMode(false);
    m_labelBaseInfo->setText(trk("TK_OrgaInfo"));
    updateServInfo(m_currentItem);
    startTimer(m_shortPeriodMs);
}

bool ServerManageWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    if (edit == m_name) {
        if (text.isEmpty()) {
            errorText = trk("TK_NameEmpty");
            return false;
        }
        if (text.contains(QLatin1Char(' '))) {
            errorText = trk("TK_IllegalCharacters");
            return false;
        }
        return APPTextValidator::isStringLengthValid(text, errorText, 0, 20);
    }
    if (text.isEmpty())
        return true;
    if (edit == m_remoteIp)
        return APPTextValidator::isIpAddress(text, errorText);
    return APPTextValidator::isPortNumber(text, errorText);
}

bool ServerManageWidget::checkInput()
{
    bool ok = true;
    for (QLineEdit *e :
         {m_name, m_remoteIp, m_remotePort, m_devRegisterPort, m_sslPort, m_devRemoteRegisterPort}) {
        QString why;
        if (!doVerifyLineEditText(e, why)) {
            e->clear();
            e->setPlaceholderText(why);
            ok = false;
        }
    }
    if (ok) {
        for (QLineEdit *e : {m_remotePort, m_devRemoteRegisterPort, m_devRegisterPort, m_sslPort, m_remoteIp})
            e->setPlaceholderText(QString());
    }
    return ok;
}

void ServerManageWidget::on_pushButtonSave_clicked()
{
    if (!m_currentItem || isDomainItem(m_currentItem) || !checkInput())
        return;
    QMap<QString, QString> params;
    // "LogLevel" goes out only when it was read and the operator chose
    // another level; an unknown stored level stays as it is.
    const int digit = ServerRules::logLevelDigit(m_logLevel->currentIndex());
    if (!m_logLevelValue.isEmpty() && digit >= 0 && QString::number(digit) != m_logLevelRead)
        params.insert(QStringLiteral("LogLevel"), ServerRules::buildLogLevelValue(m_logLevelValue, digit));
    if (!m_sslPort->text().isEmpty())
        params.insert(QStringLiteral("SSLPORT"), m_sslPort->text());
    m_save->setEnabled(false);
    modifyServInfo(m_currentItem, params, [this](bool modified) {
        if (!modified) {
            updateServInfo(m_currentItem);
            finishSave();
            return;
        }
        // The stored servers again, then the new name everywhere.
        const QString uid = currentServerUid();
        TelvarGetDomainServerRequestMessage req;
        ClientRequest::send<TelvarGetDomainServerResponseMessage>(
                req, this,
                [this, uid](TelvarGetDomainServerResponseMessage &resp) {
                    m_domainList = resp.get_domains();
                    m_domainServerMap.clear();
                    for (const auto &[domainId, list] : resp.get_servers())
                        m_domainServerMap.insert(domainId, list);
                    if (QStandardItem *item = itemOfServer(uid)) {
                        m_itemServerMap[item].set_server_name(m_name->text().toStdString());
                        if (item == m_currentItem) {
                            Q_EMIT serverUIDChanged(m_name->text(), uid);
                            m_performanceTab->updatePerformance();
                        }
                        item->setText(m_name->text());
                    }
                    finishSave();
                },
                [this](const ClientRequestError &error) {
                    qDebug("ServerManageWidget::on_pushButtonSave_clicked getDomainServer error");
                    ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                    finishSave();
                });
    });
}

void ServerManageWidget::finishSave()
{
    m_save->setEnabled(true);
    setEditMode(false);
    m_labelBaseInfo->setText(trk("TK_OrgaInfo"));
    startTimer(m_shortPeriodMs);
    if (m_p2pUuidEdit->text() != m_p2pUuid) {
        ZNMessageBoxFlowDownWidget::showMessage(trk("TK_ChangedUUIDThanRestart"), this, 1, 0);
        m_p2pUuid = m_p2pUuidEdit->text();
    }
}

void ServerManageWidget::modifyServInfo(QStandardItem *item, const QMap<QString, QString> &params,
                                        std::function<void(bool)> done)
{
    if (!item || !m_itemServerMap.contains(item)) {
        qDebug("ServerManageWidget::modifyServInfo param error");
        done(false);
        return;
    }
    const TelvarServer server = m_itemServerMap.value(item);
    TelvarModifyServerParamRequestMessage req;
    req.setName(m_name->text().toStdString());
    req.setUID(server.get_server_uid());
    req.setRemoteIP(m_remoteIp->text().toStdString());
    req.remote_port = m_remotePort->text().toInt();
    req.setP2PUUID(m_p2pUuidEdit->text().toStdString());
    req.dev_register_port = m_devRegisterPort->text().toInt();
    req.dev_remote_register_port = m_devRemoteRegisterPort->text().toInt();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        req.addServerParam(it.key().toStdString(), it.value().toStdString());
    req.modify_type = ServerModifyFull;
    const QString name = m_name->text();
    ClientRequest::send<TelvarModifyServerParamResponseMessage>(
            req, this,
            [this, name, done](TelvarModifyServerParamResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(LogKind::ModifyServer, name, QStringLiteral("TK_ServerManage"));
                ZNMessageBoxFlowDownWidget::showMessage(trk("TK_ModifySuccess"), this, 1, 0);
                done(true);
            },
            [this, done](const ClientRequestError &error) {
                qDebug("ServerManageWidget::modifyServInfo modifyServParam error");
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                done(false);
            });
}

void ServerManageWidget::on_pushButtonDelete_clicked()
{
    if (!m_currentItem || isDomainItem(m_currentItem) || !m_itemServerMap.contains(m_currentItem))
        return;
    const TelvarServer server = m_itemServerMap.value(m_currentItem);
    if (ClientSession::getLoginServerUid() == server.get_server_uid()) {
        ZNMessageBoxFlowDownWidget::showMessage(trk("TK_CurCmuCanNotDelete"), this, 2, 0);
        return;
    }
    if (m_runState->text() == trk("TK_Online")) {
        ZNMessageBoxFlowDownWidget::showMessage(trk("TK_OnlineServCanNotDelete"), this, 2, 0);
        return;
    }
    if (!m_deleteDialog)
        m_deleteDialog = new ZNMessageDialog(this);
    m_deleteDialog->ask(this, windowTitle(), trk("TK_ServerDeleteConfim"), [this] { slot_confirmDelete(); });
}

void ServerManageWidget::slot_confirmDelete()
{
    if (!m_currentItem || !m_itemServerMap.contains(m_currentItem))
        return;
    const TelvarServer server = m_itemServerMap.value(m_currentItem);
    ST_TelvarServerDel entry;
    entry.server_id = server.get_id();
    entry.server_uid = server.get_server_uid();
    TelvarDeleteServerRequestMessage req;
    req.setList({entry});
    const QString uid = QString::fromStdString(server.get_server_uid());
    const QString name = m_name->text();
    ClientRequest::send<TelvarDeleteServerResponseMessage>(
            req, this,
            [this, uid, name](TelvarDeleteServerResponseMessage &) {
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteServer, name, QStringLiteral("TK_ServerManage"));
                removeServer(uid);
                ZNMessageBoxFlowDownWidget::showMessage(trk("TK_DeleteSuccess"), this, 1, 0);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void ServerManageWidget::removeServer(const QString &uid)
{
    QStandardItem *item = itemOfServer(uid);
    if (!item)
        return;
    const bool shown = item == m_currentItem;
    QStandardItem *parent = item->parent();
    m_itemServerMap.remove(item);
    if (!shown) {
        if (parent)
            parent->removeRow(item->row());
        return;
    }
    if (parent) {
        selectItem(parent);
        parent->removeRow(item->row());
    }
    m_currentItem = parent;
    // The deleted server's values are gone with it.
    clearServInfo();
    showServerButtons(false);
    m_back->hide();
    m_recover->hide();
}
