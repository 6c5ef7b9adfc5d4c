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

const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace

ServerManageWidget::ServerManageWidget(QWidget *parent) : BaseWidget(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

ServerManageWidget::~ServerManageWidget()
{
    if (m_refreshTimer)
        m_refreshTimer->stop();
}

void ServerManageWidget::setTimerPeriods(int startDelayMs, int longPeriodMs, int shortPeriodMs)
{
    m_startDelayMs = startDelayMs;
    m_longPeriodMs = longPeriodMs;
    m_shortPeriodMs = shortPeriodMs;
}

void ServerManageWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_labelBaseInfo, 7);
    for (QPushButton *b : {m_refresh, m_back, m_recover, m_save, m_cancel, m_edit, m_delete})
        AppStyleHelper::updateWidgetStyle(b, 4);
    for (QLineEdit *e : {m_name, m_ip, m_remoteIp, m_remotePort, m_p2pUuidEdit, m_devRegisterPort, m_sslPort,
                         m_devRemoteRegisterPort})
        AppStyleHelper::updateWidgetStyle(e, 12);
    AppStyleHelper::updateWidgetStyle(m_logLevel, 13);
    AppStyleHelper::updateWidgetStyle(m_domain, 13);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(m_labelServer, 9);
    setWindowTitle(trk("TK_ServerManage"));
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_edit->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_recover->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/recover_16.png")));
    m_back->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/backups_16.png")));
    m_save->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/save_16.png")));
    m_cancel->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/cancel_16.png")));
    m_refresh->setIcon(QIcon(QStringLiteral(":/images/home/common/refreash.png")));
    m_tabs->setCurrentIndex(0);
    for (QPushButton *b : {m_refresh, m_back, m_recover, m_delete})
        b->setFocusPolicy(Qt::NoFocus);

    m_p2pUuidEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]+$")), this));
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_logLevel, m_domain, m_ip, m_remoteIp, m_remotePort,
                                                       m_p2pUuidEdit, m_devRegisterPort, m_sslPort,
                                                       m_devRemoteRegisterPort})
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_cancel, m_save, m_recover, m_back, m_logType})
        w->hide();
    m_iauRunEnv->clear();
    m_iauRunEnvValue->clear();

    m_dispenseVideoTab = new DispenseVideoInServWidget(m_tabs);
    m_dispenseVideoTab->setObjectName(QStringLiteral("dispenseVideoTab"));
    m_dispenseVideoTab->hide();
    m_snapInfoTab = new SnapInfoInServWidget(m_tabs);
    m_snapInfoTab->setObjectName(QStringLiteral("snapInfoTab"));
    m_snapInfoTab->hide();
    m_backupDialog = new BackupDataDialog(this);
    m_recoveryDialog = new RecoveryBackupDialog(this);

    connect(m_tree, &QTreeView::clicked, this, &ServerManageWidget::slotServTreeItemClicked);
    connect(m_tabs, &QTabWidget::tabBarClicked, this, &ServerManageWidget::showTabChanged);
    connect(this, QOverload<QString, QString>::of(&ServerManageWidget::serverUIDChanged), m_performanceTab,
            &PerformanceInServWidget::slotServerUIDChanged);
    using OneArg = void (ServerManageWidget::*)(QString);
    const OneArg uidChanged = &ServerManageWidget::serverUIDChanged;
    connect(this, uidChanged, m_deviceTab, &ServerOnlineList::slotServerUIDChanged);
    connect(this, uidChanged, m_userTab, &ServerOnlineList::slotServerUIDChanged);
    connect(this, uidChanged, m_dispenseVideoTab, &ServerOnlineList::slotServerUIDChanged);
    connect(this, uidChanged, m_snapInfoTab, &ServerOnlineList::slotServerUIDChanged);
    connect(m_settingTab, &ServerSettingWidget::saveSettingFinished, this,
            &ServerManageWidget::slotSaveSettingFinished);
    connect(m_performanceTab, &PerformanceInServWidget::iauRunEnvUpdate, this, &ServerManageWidget::iauRunEnvUpdate);
    connect(m_performanceTab, &PerformanceInServWidget::P2PState, m_performanceTab, [this](int state) {
        m_p2pState->setText(state == 1 ? trk("TK_Online") : trk("TK_Offline"));
    });
    connect(m_backupDialog, &BackupDataDialog::stopAutoRefresh, this, &ServerManageWidget::slotBeginAutoRefresh);
    connect(m_recoveryDialog, &RecoveryBackupDialog::stopAutoRefresh, this,
            &ServerManageWidget::slotBeginAutoRefresh);
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &ServerManageWidget::slotUpdateServerTree);
    m_runTicker = new QTimer(this);
    m_runTicker->setInterval(1000);
    connect(m_runTicker, &QTimer::timeout, this, [this] {
        const qint64 seconds = (QDateTime::currentMSecsSinceEpoch() - m_runSince) / 1000;
        m_runTime->setText(formatRunTime(int(qMax<qint64>(0, seconds))));
    });
    retranslateUi();
}

void ServerManageWidget::retranslateUi()
{
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    for (const Caption &c : m_captions)
        c.label->setText(trk(c.key) + (c.colon ? trk("TK_SpaceColon") : QString()));
    m_iauRunEnv->setText(m_curServerType == TypeIAU ? trk("TK_IAURunEnV") + trk("TK_SpaceColon") : QString());
    m_labelServer->setText(trk("TK_Server"));
    m_labelBaseInfo->setText(!m_save->isHidden() ? trk("TK_ServInfoEdit") : trk("TK_OrgaInfo"));
    m_refresh->setText(trk("TK_Refresh"));
    m_back->setText(trk("TK_Back"));
    m_recover->setText(trk("TK_Recover"));
    m_save->setText(trk("TK_Save"));
    m_cancel->setText(trk("TK_Cancel"));
    m_edit->setText(trk("TK_Edit"));
    m_delete->setText(trk("TK_Delete"));
    auto setTabText = [this](QWidget *tab, const char *key) {
        const int index = m_tabs->indexOf(tab);
        if (index >= 0)
            m_tabs->setTabText(index, trk(key));
    };
    setTabText(m_performanceTab, "TK_Performance");
    setTabText(m_userTab, "TK_User");
    setTabText(m_deviceTab, "TK_Device");
    setTabText(m_settingTab, "TK_ServerConfig");
    setTabText(m_dispenseVideoTab, "TK_DispenseVideo");
    setTabText(m_snapInfoTab, "TK_SnapInfo");
    for (QLineEdit *e : {m_name, m_remoteIp, m_remotePort, m_p2pUuidEdit, m_devRegisterPort, m_sslPort,
                         m_devRemoteRegisterPort})
        e->setPlaceholderText(QString());
    // The log level box keeps its choice across a language change.
    const int level = m_logLevel->currentIndex();
    if (m_logLevel->count() > 0) {
        m_logLevel->clear();
        m_logLevel->addItems({trk("TK_Error"), trk("TK_Debug"), trk("TK_Warning")});
        m_logLevel->setCurrentIndex(level);
    }
    setWindowTitle(trk("TK_ServerManage"));
    slotUpdateServerTree();
    // The field checks show their reasons while editing; in view mode they
    // would only blank a stored name the operator cannot change there.
    if (!m_save->isHidden() && m_currentItem && !isDomainItem(m_currentItem))
        checkInput();
}

void ServerManageWidget::doAfterWidgetHide()
{
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    m_runTicker->stop();
}

void ServerManageWidget::showEvent(QShowEvent *event)
{
    QTimer::singleShot(m_startDelayMs, this, &ServerManageWidget::slotStartTimer);
    BaseWidget::showEvent(event);
}

void ServerManageWidget::startTimer(int periodMs)
{
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(periodMs);
}

void ServerManageWidget::slotStartTimer()
{
    startTimer(m_longPeriodMs);
    if (m_firstShow) {
        m_firstShow = false;
        creatServerTree([this] {
            if (m_currentItem) {
                selectItem(m_currentItem);
                slotServTreeItemClicked(m_currentItem->index());
            }
        });
    }
}

void ServerManageWidget::slotBeginAutoRefresh()
{
    startTimer(m_shortPeriodMs);
}

QString ServerManageWidget::serverTypeText(int typeCode)
{
    switch (typeCode) {
    case TypeCU: return trk("TK_CUServer");
    case TypeCMU: return trk("TK_CMUServer");
    case TypeMDU: return trk("TK_MDUServer");
    case TypeNRU: return trk("TK_NRUServer");
    case TypeIAU: return trk("TK_IAUServer");
    default: return trk("TK_UnknownServer");
    }
}

QString ServerManageWidget::iauRunEnvText(int value)
{
    static const char *const keys[] = {"TK_Unknown",          "TK_GPU",        "TK_CPU",
                                       "TK_CPUOKAndGPUError", "TK_GPUPartsOK", "TK_CPUPartsOK",
                                       "TK_GPUError",         "TK_CPUError",   "TK_GPUAndCPUError"};
    return value >= 0 && value <= 8 ? trk(keys[value]) : QString();
}

QIcon ServerManageWidget::serverIcon(int, bool online)
{
    return QIcon(online ? QStringLiteral(":/images/home/common/tree/dvr.png")
                        : QStringLiteral(":/images/home/common/tree/dvr_offline.png"));
}

bool ServerManageWidget::isDomainItem(QStandardItem *item) const
{
    return item && m_domainItemList.contains(item);
}

QString ServerManageWidget::currentServerUid() const
{
    if (!m_currentItem || !m_itemServerMap.contains(m_currentItem))
        return QString();
    return QString::fromStdString(m_itemServerMap.value(m_currentItem).get_server_uid());
}

QStandardItem *ServerManageWidget::itemOfServer(const QString &uid) const
{
    for (auto it = m_itemServerMap.cbegin(); it != m_itemServerMap.cend(); ++it) {
        if (QString::fromStdString(it.value().get_server_uid()) == uid)
            return it.key();
    }
    return nullptr;
}

void ServerManageWidget::selectItem(QStandardItem *item)
{
    if (item)
        m_tree->setCurrentIndex(item->index());
}

void ServerManageWidget::creatServerTree(std::function<void()> then)
{
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->header()->hide();
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!m_treeModel)
        m_treeModel = new QStandardItemModel(m_tree);
    m_tabs->setTabBarAutoHide(false);

    TelvarGetDomainServerRequestMessage req;
    ClientRequest::cancel(m_treeTicket);
    m_treeTicket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            req, this,
            [this, then = std::move(then)](TelvarGetDomainServerResponseMessage &resp) {
                m_treeTicket = 0;
                m_itemServerMap.clear();
                QMap<int, std::vector<TelvarServer>> servers;
                for (const auto &[domainId, list] : resp.get_servers())
                    servers.insert(domainId, list);
                if (resp.get_domains().empty() || servers.isEmpty()) {
                    qDebug("ServerManageWidget::creatServerTree m_domainList empty");
                    ZNMessageBoxFlowDownWidget::showMessage(QStringLiteral("data error"), this, 3, 0);
                    return;
                }
                m_domainList = resp.get_domains();
                m_domainServerMap = servers;
                buildServerTree();
                if (then)
                    then();
                askOnlineIcons();
            },
            [this](const ClientRequestError &error) {
                m_treeTicket = 0;
                m_itemServerMap.clear();
                qDebug("ServerManageWidget::creatServerTree getDomainServer error");
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void ServerManageWidget::buildServerTree()
{
    m_treeModel->removeRows(0, m_treeModel->rowCount());
    m_domainItemList.clear();
    m_currentItem = nullptr;
    for (size_t i = 0; i < m_domainList.size(); ++i) {
        const TelvarDomain &domain = m_domainList[i];
        auto *domainItem = new QStandardItem(QIcon(QStringLiteral(":/images/home/common/tree/dvr.png")),
                                             trk(domain.get_node_name().c_str()));
        domainItem->setEditable(false);
        m_domainItemList.append(domainItem);
        m_treeModel->appendRow(domainItem);
        const std::vector<TelvarServer> list = m_domainServerMap.value(domain.get_id());
        for (size_t j = 0; j < list.size(); ++j) {
            const TelvarServer &server = list[j];
            // Offline until its state comes (askOnlineIcons).
            auto *item = new QStandardItem(serverIcon(server.get_server_type_code(), false),
                                           QString::fromStdString(server.get_server_name()));
            item->setEditable(false);
            domainItem->appendRow(item);
            m_itemServerMap.insert(item, server);
            if (i == 0 && j == 0)
                m_currentItem = item;
        }
    }
    m_tree->setModel(m_treeModel);
    m_tree->expandAll();
}

// The online icon of every server of the tree, each from its own state
// request; an answer finds its item by uid, so a tree built again meanwhile
// takes it too.
void ServerManageWidget::askOnlineIcons()
{
    for (auto it = m_itemServerMap.cbegin(); it != m_itemServerMap.cend(); ++it) {
        const std::string uid = it.value().get_server_uid();
        const int type = it.value().get_server_type_code();
        TelvarGetServerParamRequestMessage req;
        req.setUID(uid);
        ClientRequest::send<TelvarGetServerParamResponseMessage>(
                req, this, [this, uid, type](TelvarGetServerParamResponseMessage &resp) {
                    if (QStandardItem *item = itemOfServer(QString::fromStdString(uid)))
                        item->setIcon(serverIcon(type, resp.get_run_state() == 1));
                });
    }
}

void ServerManageWidget::showIauRunEnvLabel(bool show)
{
    if (show) {
        m_iauRunEnv->setText(trk("TK_IAURunEnV") + trk("TK_SpaceColon"));
    } else {
        m_iauRunEnv->clear();
        m_iauRunEnvValue->clear();
    }
}

void ServerManageWidget::showServerButtons(bool show)
{
    m_edit->setVisible(show);
    m_delete->setVisible(show);
}

void ServerManageWidget::slotServTreeItemClicked(const QModelIndex &index)
{
    if (!m_treeModel)
        return;
    QStandardItem *item = m_treeModel->itemFromIndex(index);
    if (!item)
        return;
    m_currentItem = item;
    if (isDomainItem(item) || !m_itemServerMap.contains(item))
        return;
    const TelvarServer server = m_itemServerMap.value(item);
    m_curServerType = server.get_server_type_code();
    const bool editing = !m_save->isHidden();
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    switch (m_curServerType) {
    case TypeCMU:
        m_tabs->addTab(m_performanceTab, trk("TK_Performance"));
        m_tabs->addTab(m_userTab, trk("TK_User"));
        m_tabs->addTab(m_deviceTab, trk("TK_Device"));
        m_tabs->addTab(m_settingTab, trk("TK_ServerConfig"));
        m_back->setVisible(!editing);
        m_recover->setVisible(!editing);
        showIauRunEnvLabel(false);
        break;
    case TypeMDU:
        m_tabs->addTab(m_performanceTab, trk("TK_Performance"));
        m_tabs->addTab(m_dispenseVideoTab, trk("TK_DispenseVideo"));
        m_back->hide();
        m_recover->hide();
        showIauRunEnvLabel(false);
        break;
    case TypeIAU:
        m_tabs->addTab(m_performanceTab, trk("TK_Performance"));
        m_tabs->addTab(m_snapInfoTab, trk("TK_SnapInfo"));
        m_back->hide();
        m_recover->hide();
        showIauRunEnvLabel(true);
        break;
    default:
        // A server without tabs (CU, NRU, unknown types): shown on its own,
        // so that the form and its buttons are always this server's.
        m_back->hide();
        m_recover->hide();
        showIauRunEnvLabel(false);
        break;
    }
    if (!editing)
        showServerButtons(true);
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
    if (m_tabs->count() > 0) {
        const QString name = item->text();
        const QString uid = QString::fromStdString(server.get_server_uid());
        Q_EMIT serverUIDChanged(name, uid);
        Q_EMIT serverUIDChanged(uid);
    }
    updateServInfo(item);
}

void ServerManageWidget::clearServInfo()
{
    for (QLineEdit *e : {m_name, m_remoteIp, m_remotePort, m_p2pUuidEdit, m_devRegisterPort, m_devRemoteRegisterPort,
                         m_sslPort, m_ip})
        e->clear();
    m_runTicker->stop();
    for (QLabel *l : {m_runState, m_typeValue, m_runTime, m_startupTime, m_versionValue})
        l->clear();
    m_logLevel->clear();
    m_domain->clear();
    m_logLevelValue.clear();
    m_logLevelRead.clear();
    m_p2pUuid.clear();
}

void ServerManageWidget::updateServInfo(QStandardItem *item)
{
    if (!item) {
        qDebug("ServerManageWidget::updateServInfo item null");
        return;
    }
    const TelvarServer server = m_itemServerMap.value(item);
    // Nothing of the server shown before stays in the form.
    clearServInfo();
    m_runState->setText(trk("TK_Offline"));
    m_typeValue->setText(serverTypeText(server.get_server_type_code()));
    m_ip->setText(QStringLiteral("%1 : %2").arg(QString::fromStdString(server.get_server_ip())).arg(server.get_server_port()));
    TelvarGetServerParamRequestMessage req;
    req.setUID(server.get_server_uid());
    const QString uid = QString::fromStdString(server.get_server_uid());
    ClientRequest::cancel(m_infoTicket);
    m_infoTicket = ClientRequest::send<TelvarGetServerParamResponseMessage>(
            req, this,
            [this, uid](TelvarGetServerParamResponseMessage &resp) {
                m_infoTicket = 0;
                // Only the server still shown takes its values.
                if (currentServerUid() == uid)
                    showServInfo(m_currentItem, resp);
            },
            [this](const ClientRequestError &error) {
                m_infoTicket = 0;
                qDebug("ServerManageWidget::updateServInfo getServerParam error");
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void ServerManageWidget::showServInfo(QStandardItem *item, const TelvarGetServerParamResponseMessage &resp)
{
    const TelvarServer server = m_itemServerMap.value(item);
    m_name->setText(QString::fromStdString(resp.get_server_name()));
    m_remoteIp->setText(QString::fromStdString(resp.get_remote_ip()));
    m_remotePort->setText(resp.get_remote_ip().empty() ? QString() : QString::number(resp.get_remote_port()));
    m_p2pUuid = QString::fromStdString(resp.get_p2p_uuid());
    m_p2pUuidEdit->setText(m_p2pUuid);
    const int state = resp.get_run_state();
    if (state == 1)
        m_runState->setText(trk("TK_Online"));
    item->setIcon(serverIcon(server.get_server_type_code(), state != 0));
    m_runTime->setText(state == 1 ? formatRunTime(resp.get_run_time()) : QString());
    // While it runs, the time shown goes on between the server's answers.
    m_runSince = QDateTime::currentMSecsSinceEpoch() - qint64(qMax(0, resp.get_run_time())) * 1000;
    if (state == 1 && resp.get_run_time() >= 0)
        m_runTicker->start();
    else
        m_runTicker->stop();
    auto port = [](int p) { return p == 0 || p == -99999 ? QString() : QString::number(p); };
    m_devRegisterPort->setText(port(resp.get_dev_register_port()));
    m_devRemoteRegisterPort->setText(port(resp.get_dev_remote_register_port()));
    const QString format = QLatin1String(kTimeFormat);
    const QDateTime started = QDateTime::fromString(QString::fromStdString(resp.get_startup_time()), format);
    m_startupTime->setText(started.isValid() ? started.toString(DateTimeFormat::chosen(format))
                                             : QString());
    m_versionValue->setText(QString::fromStdString(resp.get_version()));
    // The domain the server belongs to.
    for (const TelvarDomain &d : m_domainList) {
        if (d.get_id() == server.get_domain_id())
            m_domain->addItem(trk(d.get_node_name().c_str()));
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    resp.getParamPairList(pairs);
    for (const auto &[key, value] : pairs) {
        const QString v = QString::fromStdString(value);
        if (key == "LogLevel") {
            m_logLevel->addItems({trk("TK_Error"), trk("TK_Debug"), trk("TK_Warning")});
            const QString level = ServerRules::logLevelOf(v);
            const int index = ServerRules::logLevelIndex(level);
            // A level the box does not offer shows no entry, and is never
            // rewritten unless the operator picks one.
            m_logLevel->setCurrentIndex(index);
            m_logLevelValue = v;
            m_logLevelRead = index >= 0 ? level : QString();
        } else if (key == "SSLPORT") {
            bool ok = false;
            const int ssl = ServerRules::toInt(v, &ok);
            m_sslPort->setText(ok ? QString::number(ssl) : QString());
        }
    }
}

QString ServerManageWidget::formatRunTime(int seconds)
{
    return ServerRules::formatRunTime(seconds);
}

void ServerManageWidget::slotUpdateServerTree()
{
    const QString uid = currentServerUid();
    creatServerTree([this, uid] {
        if (QStandardItem *found = uid.isEmpty() ? nullptr : itemOfServer(uid)) {
            selectItem(found);
            m_currentItem = found;
            refreshCurrentServer(true);
            return;
        }
        if (m_currentItem) {
            selectItem(m_currentItem);
            slotServTreeItemClicked(m_currentItem->index());
        }
    });
}

void ServerManageWidget::refreshCurrentServer(bool keepSettings)
{
    if (!m_currentItem || isDomainItem(m_currentItem))
        return;
    updateServInfo(m_currentItem);
    const int tab = m_tabs->currentIndex();
    switch (m_curServerType) {
    case TypeCMU:
        if (tab == 0)
            announceCurrentServer();
        else if (tab == 1)
            m_userTab->refreshCurPage();
        else if (tab == 2)
            m_deviceTab->refreshCurPage();
        else if (tab == 3 && !keepSettings)
            m_settingTab->refreshServerParam(m_itemServerMap.value(m_currentItem));
        break;
    case TypeMDU:
        if (tab == 0)
            announceCurrentServer();
        else if (tab == 1)
            m_dispenseVideoTab->refreshCurPage();
        break;
    case TypeIAU:
        if (tab == 0)
            announceCurrentServer();
        else if (tab == 1)
            m_snapInfoTab->refreshCurPage();
        break;
    default: break;
    }
}

void ServerManageWidget::announceCurrentServer()
{
    if (!m_currentItem)
        return;
    Q_EMIT serverUIDChanged(m_currentItem->text(), currentServerUid());
    m_performanceTab->updatePerformance();
}

void ServerManageWidget::showTabChanged(int nIndex)
{
    if (!m_currentItem || !m_itemServerMap.contains(m_currentItem))
        return;
    switch (m_curServerType) {
    case TypeCMU:
        if (nIndex == 1)
            m_userTab->refreshCurPage();
        else if (nIndex == 2)
            m_deviceTab->refreshCurPage();
        else if (nIndex == 3)
            m_settingTab->refreshServerParam(m_itemServerMap.value(m_currentItem));
        break;
    case TypeMDU:
        if (nIndex == 1)
            m_dispenseVideoTab->refreshCurPage();
        break;
    case TypeIAU:
        if (nIndex == 1)
            m_snapInfoTab->refreshCurPage();
        break;
    default: break;
    }
}

void ServerManageWidget::on_pushButtonRefresh_clicked()
{
    refreshCurrentServer(false);
}

void ServerManageWidget::on_pushButtonBack_clicked()
{
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    m_backupDialog->showDialog();
}

void ServerManageWidget::on_pushButtonRecover_clicked()
{
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    m_recoveryDialog->showDialog();
}

void ServerManageWidget::slotSaveSettingFinished()
{
    refreshCurrentServer(true);
}

void ServerManageWidget::iauRunEnvUpdate(int value)
{
    m_iauRunEnvValue->setText(iauRunEnvText(value));
}
