// ServerManageWidget's form: the server tree, the information fields, the
// buttons and the tabs, laid out once.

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
