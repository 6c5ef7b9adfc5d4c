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

void ServerManageWidget::buildForm()
{
    setObjectName(QStringLiteral("ServerManageWidget"));
    resize(1289, 498);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 5, outer->contentsMargins().right(), outer->contentsMargins().bottom());
    auto *main = new QHBoxLayout;
    outer->addLayout(main);

    // Left: the tree under its caption strip.
    auto *treePanel = new QWidget(this);
    treePanel->setObjectName(QStringLiteral("treeWidget"));
    auto *treeLayout = new QVBoxLayout(treePanel);
    treeLayout->setSpacing(0);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QWidget(treePanel);
    strip->setObjectName(QStringLiteral("widget_2"));
    strip->setFixedHeight(36);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 0, 0, 0);
    m_labelServer = new QLabel(strip);
    m_labelServer->setObjectName(QStringLiteral("labelServer"));
    stripLayout->addWidget(m_labelServer);
    m_tree = new QTreeView(treePanel);
    m_tree->setObjectName(QStringLiteral("treeView"));
    treeLayout->addWidget(strip);
    treeLayout->addWidget(m_tree);
    main->addWidget(treePanel, 1);

    // Right: buttons, the form, the tabs.
    auto *right = new QVBoxLayout;
    main->addLayout(right, 5);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(8);
    m_labelBaseInfo = new QLabel(bar);
    m_labelBaseInfo->setObjectName(QStringLiteral("labelBaseInfo"));
    barLayout->addWidget(m_labelBaseInfo);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [&](const char *name) {
        auto *b = new QPushButton(bar);
        b->setObjectName(QLatin1String(name));
        barLayout->addWidget(b);
        return b;
    };
    m_refresh = button("pushButtonRefresh");
    m_back = button("pushButtonBack");
    m_recover = button("pushButtonRecover");
    m_save = button("pushButtonSave");
    m_cancel = button("pushButtonCancel");
    m_edit = button("pushButtonEdit");
    m_delete = button("pushButtonDelete");
    right->addWidget(bar);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    right->addWidget(line);

    auto *grids = new QHBoxLayout;
    right->addLayout(grids);
    auto caption = [&](QGridLayout *grid, int row, const char *key, bool colon = true) {
        auto *l = new QLabel(this);
        grid->addWidget(l, row, 0);
        m_captions.push_back({l, key, colon});
        return l;
    };
    auto valueLabel = [&](QGridLayout *grid, int row, const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 1);
        return l;
    };
    auto edit = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto grid = [&](const char *name) {
        auto *g = new QGridLayout;
        g->setObjectName(QLatin1String(name));
        grids->addLayout(g);
        return g;
    };

    QGridLayout *g1 = grid("gridLayout");
    caption(g1, 0, "TK_ServName");
    m_name = edit("lineEditServName");
    m_name->setMinimumWidth(150);
    g1->addWidget(m_name, 0, 1);
    caption(g1, 1, "TK_RunSta");
    m_runState = valueLabel(g1, 1, "labelRunStaValue");
    caption(g1, 2, "TK_LogType");
    m_logLevel = new QComboBox(this);
    m_logLevel->setObjectName(QStringLiteral("comboBoxLogLevel"));
    g1->addWidget(m_logLevel, 2, 1);
    caption(g1, 3, "TK_Domain");
    m_domain = new QComboBox(this);
    m_domain->setObjectName(QStringLiteral("comboBoxDomain"));
    g1->addWidget(m_domain, 3, 1);
    m_logType = new QComboBox(this);
    m_logType->setObjectName(QStringLiteral("comboBoxLogType"));
    m_logType->setMaximumWidth(0);
    g1->addWidget(m_logType, 2, 2);
    grids->addItem(new QSpacerItem(13, 76, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QGridLayout *g3 = grid("gridLayout_3");
    caption(g3, 0, "TK_Type");
    m_typeValue = valueLabel(g3, 0, "labelTypeValue");
    // The version key carries its own colon.
    caption(g3, 1, "TK_Version", false);
    m_versionValue = valueLabel(g3, 1, "labelVersionValue");
    caption(g3, 2, "TK_P2PState");
    m_p2pState = valueLabel(g3, 2, "labeP2PStateValue");
    caption(g3, 3, "P2P UUID", false);
    m_p2pUuidEdit = edit("lineEditP2PUuid");
    g3->addWidget(m_p2pUuidEdit, 3, 1);
    grids->addItem(new QSpacerItem(13, 76, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QGridLayout *g2 = grid("gridLayout_2");
    caption(g2, 0, "IP:Port", false);
    m_ip = edit("lineEditIp");
    m_ip->setMinimumWidth(150);
    g2->addWidget(m_ip, 0, 1, 1, 2);
    caption(g2, 1, "TK_RemoteIPPort");
    m_remoteIp = edit("lineEditRemoteIp");
    m_remotePort = edit("lineEditRemotePort");
    m_remotePort->setMaximumWidth(50);
    g2->addWidget(m_remoteIp, 1, 1);
    g2->addWidget(m_remotePort, 1, 2);
    caption(g2, 2, "TK_DevRegisterPort");
    m_devRegisterPort = edit("lineEditDevRegisterPort");
    g2->addWidget(m_devRegisterPort, 2, 1, 1, 2);
    caption(g2, 3, "TK_DevRemoteRegisterPort");
    m_devRemoteRegisterPort = edit("lineEditDevRemoteRegisterPort");
    g2->addWidget(m_devRemoteRegisterPort, 3, 1, 1, 2);
    grids->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QGridLayout *g4 = grid("gridLayout_4");
    caption(g4, 0, "TK_StartupTime");
    m_startupTime = valueLabel(g4, 0, "labelStartupTimeValue");
    caption(g4, 1, "TK_RunTime");
    m_runTime = valueLabel(g4, 1, "labelRunTimeValue");
    caption(g4, 2, "TK_SSLPort");
    m_sslPort = edit("lineEditSSLPortValue");
    g4->addWidget(m_sslPort, 2, 1);
    m_iauRunEnv = new QLabel(this);
    m_iauRunEnv->setObjectName(QStringLiteral("labelIauRunEnv"));
    g4->addWidget(m_iauRunEnv, 3, 0);
    m_iauRunEnvValue = valueLabel(g4, 3, "labelIauRunEnvValue");
    grids->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    right->addWidget(m_tabs, 1);
    m_performanceTab = new PerformanceInServWidget;
    m_performanceTab->setObjectName(QStringLiteral("tabPerformance"));
    m_userTab = new UserInServWidget;
    m_userTab->setObjectName(QStringLiteral("tabUser"));
    m_deviceTab = new DevInServWidget;
    m_deviceTab->setObjectName(QStringLiteral("tabDevice"));
    m_settingTab = new ServerSettingWidget;
    m_settingTab->setObjectName(QStringLiteral("tabServerSetting"));
    m_tabs->addTab(m_performanceTab, QString());
    m_tabs->addTab(m_userTab, QString());
    m_tabs->addTab(m_deviceTab, QString());
    m_tabs->addTab(m_settingTab, QString());
    m_tabs->setCurrentIndex(0);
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
