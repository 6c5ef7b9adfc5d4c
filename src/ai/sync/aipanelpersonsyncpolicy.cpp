#include "ai/sync/aipanelpersonsyncpolicy.h"

#include "ai/ailogkinds.h"
#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/sync/formsynctogroup.h"
#include "ai/sync/formviewfailedlog.h"
#include "ai/sync/personsynctableview.h"
#include "ai/sync/syncstatetext.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zntreeviewsimplify.h"
#include "dm/airecords.h"
#include "dm/aisyncrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"
#include "message/telvarerrorcode.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace {

const char *const kLogModule = "TK_PersonFaceLibManage";

void logSync(int logType, const QString &text)
{
    CuDAXClientLogManager::instance()->addLog(logType, text, QString::fromLatin1(kLogModule));
}

// "<strategy>_<device>", the device by its name where the session holds it.
QString strategyDeviceText(const QString &strategy, const std::string &deviceUid)
{
    const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid);
    return strategy + QLatin1Char('_')
           + (device ? QString::fromStdString(device->get_device_name()) : QString::fromStdString(deviceUid));
}

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

constexpr int kIdPageSize = 100;
// A library right's edit bit (TelvarPersonGroup::archive_group_privilege).
constexpr int kLibraryEditBit = 4;
constexpr int kColumnGroup = 2;
constexpr int kColumnState = 3;
constexpr int kMaxNameLength = 32;

bool isFacePanel(const TelvarDevice *d)
{
    return d && DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::FacePanel);
}

QVector<ZNTableColumn> stateColumns()
{
    // The state cell holds the longest texts (a failure with its reason and
    // the link).
    return {{tr_("TK_Id"), 0.08, ZNCompareNumber}, {tr_("TK_Device"), 0.22, ZNCompareText},
            {tr_("TK_SyncToGroup"), 0.2, ZNCompareText}, {tr_("TK_SyncState"), 0.32, ZNCompareText},
            {tr_("TK_Operation"), 0.18, ZNCompareText}};
}

} // namespace

struct AIPanelPersonSyncPolicy::Private
{
    // The records of the rows shown, by row number.
    QMap<int, ST_MSGDeviceArchvieSyncInfo> rowSyncInfos;
    // Names and details still to come for the showing in progress.
    int pendingNamePages = 0;
    bool loading = false;
    int changes = 0;
    quint64 groupTicket = 0;
    std::vector<int> groupsToCheck;
};

AIPanelPersonSyncPolicy::AIPanelPersonSyncPolicy(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    qRegisterMetaType<ST_MSGDeviceArchvieSyncInfo>();
    qRegisterMetaType<TelvarSyncDeviceArchiveStateNotificationMessage>();
    buildForm();
    initForm();
}

AIPanelPersonSyncPolicy::~AIPanelPersonSyncPolicy() = default;

void AIPanelPersonSyncPolicy::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AIPanelPersonSyncPolicy"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setContentsMargins(2, 0, 9, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widgetPolicyTree"));
    left->setMinimumWidth(240);
    left->setMaximumWidth(300);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QHBoxLayout;
    caption->setObjectName(QStringLiteral("horizontalLayout"));
    caption->setContentsMargins(15, 0, 0, 0);
    m_policyTitle = new QLabel(left);
    m_policyTitle->setObjectName(QStringLiteral("labelFaceLibPolciy"));
    m_policyTitle->setFixedHeight(36);
    m_add = new QPushButton(left);
    m_add->setObjectName(QStringLiteral("pushButtonAddPolicy"));
    m_add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_add->setMinimumWidth(40);
    caption->addWidget(m_policyTitle, 1);
    caption->addWidget(m_add);
    leftLayout->addLayout(caption);
    m_policyTree = new ZNTreeView(left);
    m_policyTree->setObjectName(QStringLiteral("treeView"));
    leftLayout->addWidget(m_policyTree, 1);
    row->addWidget(left);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widgetPolicy"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_editor = new QWidget(right);
    m_editor->setObjectName(QStringLiteral("widgetSyncPolicy"));
    auto *editor = new QVBoxLayout(m_editor);
    auto *header = new QHBoxLayout;
    m_policyName = new QLabel(m_editor);
    m_policyName->setObjectName(QStringLiteral("labelPolicyName"));
    m_policyName->setTextFormat(Qt::PlainText);
    m_delete = new QPushButton(m_editor);
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_delete->setMinimumSize(80, 30);
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    header->addWidget(m_policyName, 1);
    header->addWidget(m_delete);
    editor->addLayout(header);
    m_line = new QFrame(m_editor);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFixedHeight(1);
    editor->addWidget(m_line);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(30, 0, 0, 0);
    m_nameLabel = new QLabel(m_editor);
    m_nameLabel->setObjectName(QStringLiteral("labelName"));
    m_name = new QLineEdit(m_editor);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_name->setMaximumWidth(250);
    m_name->setMaxLength(kMaxNameLength);
    m_modeLabel = new QLabel(m_editor);
    m_modeLabel->setObjectName(QStringLiteral("labelMode"));
    m_mode = new QComboBox(m_editor);
    m_mode->setObjectName(QStringLiteral("comboBoxMode"));
    m_mode->setMaximumWidth(250);
    m_deviceLabel = new QLabel(m_editor);
    m_deviceLabel->setObjectName(QStringLiteral("labelDevice"));
    auto *frameDevice = new QFrame(m_editor);
    frameDevice->setObjectName(QStringLiteral("frameDevice"));
    frameDevice->setMaximumWidth(250);
    frameDevice->setMinimumHeight(220);
    auto *deviceLayout = new QVBoxLayout(frameDevice);
    deviceLayout->setContentsMargins(0, 0, 0, 0);
    m_deviceTree = new ZNTreeView(frameDevice);
    m_deviceTree->setObjectName(QStringLiteral("treeViewDevice"));
    deviceLayout->addWidget(m_deviceTree);
    m_libLabel = new QLabel(m_editor);
    m_libLabel->setObjectName(QStringLiteral("labelPolicyLib"));
    auto *frameLib = new QFrame(m_editor);
    frameLib->setObjectName(QStringLiteral("frameLib"));
    frameLib->setMaximumWidth(250);
    auto *libLayout = new QVBoxLayout(frameLib);
    libLayout->setContentsMargins(0, 0, 0, 0);
    m_selectLib = new QCheckBox(frameLib);
    m_selectLib->setObjectName(QStringLiteral("checkBoxSelectLib"));
    m_line3 = new QFrame(frameLib);
    m_line3->setObjectName(QStringLiteral("line_3"));
    m_line3->setFrameShape(QFrame::HLine);
    m_groupTree = new ZNTreeViewSimplify(frameLib);
    m_groupTree->setObjectName(QStringLiteral("treeViewPersonGroup"));
    libLayout->addWidget(m_selectLib);
    libLayout->addWidget(m_line3);
    libLayout->addWidget(m_groupTree, 1);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_modeLabel, 1, 0);
    grid->addWidget(m_mode, 1, 1);
    grid->addWidget(m_deviceLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(frameDevice, 2, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 2);
    grid->addWidget(m_libLabel, 2, 3, Qt::AlignTop);
    grid->addWidget(frameLib, 2, 4);
    grid->setColumnStretch(5, 1);
    editor->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->addStretch(1);
    m_apply = new QPushButton(m_editor);
    m_apply->setObjectName(QStringLiteral("pushButtonApply"));
    m_apply->setMinimumSize(80, 30);
    buttons->addWidget(m_apply);
    editor->addLayout(buttons);
    m_line2 = new QFrame(m_editor);
    m_line2->setObjectName(QStringLiteral("line_2"));
    m_line2->setFrameShape(QFrame::HLine);
    m_line2->setFixedHeight(1);
    editor->addWidget(m_line2);
    rightLayout->addWidget(m_editor);

    m_stateWidget = new QWidget(right);
    m_stateWidget->setObjectName(QStringLiteral("widgetSyncState"));
    auto *state = new QVBoxLayout(m_stateWidget);
    m_stateTitle = new QLabel(m_stateWidget);
    m_stateTitle->setObjectName(QStringLiteral("labelDeviceSyncState"));
    m_table = new PersonSyncTableView(m_stateWidget);
    m_table->setObjectName(QStringLiteral("listWidgetDeviceSyncState"));
    m_pageTool = new ZNPageToolView(m_stateWidget);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    state->addWidget(m_stateTitle);
    state->addWidget(m_table, 1);
    state->addWidget(m_pageTool);
    rightLayout->addWidget(m_stateWidget, 1);
    row->addWidget(right, 1);
}

void AIPanelPersonSyncPolicy::initForm()
{
    m_editor->hide();
    m_stateWidget->hide();
    connect(m_policyTree, &ZNTreeView::signalNodeClicked, this, &AIPanelPersonSyncPolicy::slot_treeItemClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AIPanelPersonSyncPolicy::slot_deviceInfoChanged);
    connect(DAXClientNvrLibManager::instance(), &DAXClientNvrLibManager::signalSyncDeviceArchiveStateNotify, this,
            &AIPanelPersonSyncPolicy::slot_syncDeviceArchiveStateNotify);
    connect(m_add, &QPushButton::clicked, this, &AIPanelPersonSyncPolicy::slot_addPolicy);
    connect(m_apply, &QPushButton::clicked, this, &AIPanelPersonSyncPolicy::slot_apply);
    connect(m_selectLib, &QCheckBox::stateChanged, this, &AIPanelPersonSyncPolicy::slot_stateChanged);
    connect(m_delete, &QPushButton::clicked, this, &AIPanelPersonSyncPolicy::slot_deletePolicy);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this,
            &AIPanelPersonSyncPolicy::slot_operatorButtonClicked);
    connect(m_table, &PersonSyncTableView::view, this, &AIPanelPersonSyncPolicy::slot_viewFail);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPanelPersonSyncPolicy::slot_goToPage);
    m_deviceTree->showToolTip(true);
    m_deviceTree->setDevicesCheckable(true);
    m_deviceTree->setCheckable(true);
    m_pageTool->setPageInfo(0, 1, 20, 0);
    for (QPushButton *b : {m_add, m_delete})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(m_apply, 1);
    for (QLabel *l : {m_policyTitle, m_policyName, m_nameLabel, m_modeLabel, m_deviceLabel, m_libLabel, m_stateTitle})
        AppStyleHelper::updateWidgetStyle(l, 9);
    for (QFrame *f : {m_line, m_line2, m_line3})
        AppStyleHelper::updateWidgetStyle(f, 14);
    retranslateUi();
}

void AIPanelPersonSyncPolicy::retranslateUi()
{
    m_policyTitle->setText(tr_("TK_FaceLibSyncPolicy"));
    // A strategy's name ("TK_OrgaName" reads as an organisation's in Chinese).
    m_nameLabel->setText(tr_("TK_PolicyName"));
    m_modeLabel->setText(tr_("TK_SyncMode"));
    m_deviceLabel->setText(tr_("TK_SyncDevice"));
    m_libLabel->setText(tr_("TK_SyncLibRange"));
    m_selectLib->setText(tr_("TK_SelectTip"));
    m_stateTitle->setText(tr_("TK_DeviceSyncState"));
    m_delete->setText(tr_("TK_Delete"));
    m_apply->setText(tr_("TK_Apply"));
    m_add->setToolTip(tr_("TK_AddPolicy"));
    m_mode->clear();
    m_mode->addItem(tr_("TK_RefreshSync"));
    m_mode->setCurrentIndex(0);
    initSyncTable();
    // A name the check refused tells why in the new language.
    if (m_name->property("verifyFailed").toBool())
        verifyLineEditText(m_name);
    // The organisations' names of the target tree, keeping its ticks.
    DeviceTreeNodes::updateOrgaNodesToTreeView(m_deviceTree);
    // The rows hold translated texts: the page shown is read again.
    if (!m_currentPolicyId.isEmpty() && m_table->getRowCount() > 0)
        slot_goToPage(m_pageTool->getCurPageNum() + 1, m_pageTool->getCurPageSize());
}

void AIPanelPersonSyncPolicy::initSyncTable()
{
    m_table->updateTableHeader(stateColumns(), false);
    m_table->initTableView(stateColumns(), false, ZNOperatorEdit | ZNOperatorSyncAgain, true);
    m_table->setOperatorText(ZNOperatorEdit, QStringLiteral("TK_SyncToGroup"));
    m_pageTool->translatePageTool();
}

bool AIPanelPersonSyncPolicy::doVerifyLineEditText(QLineEdit *edit, QString &message)
{
    if (edit == m_name && edit->text().trimmed().isEmpty()) {
        message += tr_("TK_NameEmpty");
        return false;
    }
    return true;
}

void AIPanelPersonSyncPolicy::doAfterWidgetHide()
{
    // Shown again, the page reads the strategies anew (doAfterWidgetShow).
}

bool AIPanelPersonSyncPolicy::isBusy() const
{
    return d->loading || d->changes > 0 || m_pageTicket != 0 || d->groupTicket != 0
            || ClientRequest::pendingCount(this) > 0;
}

const ST_MSGDeviceArchvieSyncInfo *AIPanelPersonSyncPolicy::rowSyncInfo(int row) const
{
    const auto it = d->rowSyncInfos.constFind(row);
    return it == d->rowSyncInfos.constEnd() ? nullptr : &it.value();
}

bool AIPanelPersonSyncPolicy::isEligible(const TelvarDevice &device)
{
    const DeviceTypeFacts &type = DeviceTypeTable::facts(device.get_device_type_id());
    return type.has(DeviceCap::FacePanel)
           || (type.has(DeviceCap::Recorder | DeviceCap::Analysed)
               && System::isHaveTheAIdetectType(device.get_ai_detect(), 1));
}

void AIPanelPersonSyncPolicy::showEditor(bool show)
{
    m_editor->setVisible(show);
    m_stateWidget->setVisible(show);
}

// ---------------------------------------------------------------------------
// Showing: the strategies, their details, the trees.

void AIPanelPersonSyncPolicy::doAfterWidgetShow()
{
    loadPolicyTree();
    showEditor(m_isAdding || !m_currentPolicyId.isEmpty());
}

void AIPanelPersonSyncPolicy::loadPolicyTree()
{
    const int generation = ++m_generation;
    d->loading = true;
    m_policyNames.clear();
    auto names = std::make_shared<std::map<int, std::string>>();
    auto finishNames = [this, generation, names] {
        if (generation != m_generation)
            return;
        m_policyNames = *names;
        loadPolicyDetails(generation);
    };
    TelvarGetDeviceArchiveSyncStrategyIDRequestMessage request;
    request.page_no = 1;
    request.page_size = kIdPageSize;
    request.user_id = ClientSession::getCurUserId();
    DAXPanelFaceLibManager::instance()->getPanelLibSyncPolicyID(
            request, this,
            [this, generation, names, finishNames](TelvarGetDeviceArchiveSyncStrategyIDResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                for (const ST_MSGDeviceArchiveSyncStrategyName &n : answer.get_strategies())
                    (*names)[n.get_strategyId()] = n.get_strategyName();
                const PageInfo page = DAXPanelFaceLibManager::instance()->pageInfo();
                if (page.totalCount <= 0) {
                    qDebug() << "getPanelLibSyncPolicyID response result is empty";
                    finishNames();
                    return;
                }
                d->pendingNamePages = qMax(0, page.totalPage - page.curPage);
                if (d->pendingNamePages == 0) {
                    finishNames();
                    return;
                }
                for (int p = page.curPage + 1; p <= page.totalPage; ++p) {
                    TelvarGetDeviceArchiveSyncStrategyIDRequestMessage next;
                    next.page_no = p;
                    next.page_size = kIdPageSize;
                    next.user_id = ClientSession::getCurUserId();
                    auto done = [this, generation, finishNames] {
                        if (generation == m_generation && --d->pendingNamePages == 0)
                            finishNames();
                    };
                    DAXPanelFaceLibManager::instance()->getPanelLibSyncPolicyID(
                            next, this,
                            [names, done](TelvarGetDeviceArchiveSyncStrategyIDResponseMessage &more) {
                                for (const ST_MSGDeviceArchiveSyncStrategyName &n : more.get_strategies())
                                    (*names)[n.get_strategyId()] = n.get_strategyName();
                                done();
                            },
                            [done](const ClientRequestError &error) {
                                // That page's names alone are lost.
                                qWarning() << "getPanelLibSyncPolicyID failed, error = " << error.code();
                                done();
                            });
                }
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != m_generation)
                    return;
                d->loading = false;
                setTips(error.text(), 2);
                Q_EMIT policiesLoaded();
            });
}

void AIPanelPersonSyncPolicy::loadPolicyDetails(int generation)
{
    if (m_policyNames.empty()) {
        // No strategy is left: the tree is emptied, not kept.
        m_policyDevices.clear();
        m_policyGroups.clear();
        fillPolicyTree();
        return;
    }
    std::vector<int> ids;
    for (const auto &entry : m_policyNames)
        ids.push_back(entry.first);
    TelvarGetDeviceArchiveSyncStrategyRequestMessage request;
    request.setStrategyIDList(ids);
    DAXPanelFaceLibManager::instance()->getPanelLibSyncPolicy(
            request, this,
            [this, generation](TelvarGetDeviceArchiveSyncStrategyResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                // Read anew on every showing: a strategy changed elsewhere
                // shows what it holds now.
                m_policyDevices.clear();
                m_policyGroups.clear();
                for (const ST_MSGDeviceArchvieSyncStrategy &s : answer.get_strategies()) {
                    m_policyDevices[s.get_strategyId()] = s.get_deviceUidList();
                    m_policyGroups[s.get_strategyId()] = s.get_personGroupIdList();
                }
                fillPolicyTree();
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != m_generation)
                    return;
                qWarning() << "g_DAXPanelFaceLibManager->getPanelLibSyncPolicy failed, nRet = " << error.text();
                setTips(error.text(), 2);
                d->loading = false;
                Q_EMIT policiesLoaded();
            });
}

void AIPanelPersonSyncPolicy::fillPolicyTree()
{
    m_policyTree->clearItemData();
    QVector<NODE> nodes;
    for (const auto &entry : m_policyNames) {
        NODE n;
        n.id = entry.first;
        n.uid = QString::number(entry.first);
        n.name = QString::fromStdString(entry.second);
        n.type = NodeTypeLibrary;
        n.topLevel = true;
        n.icon = QStringLiteral(":images/home/charts/tree_dot.png");
        nodes.append(n);
    }
    d->loading = false;
    if (nodes.isEmpty()) {
        if (!m_isAdding) {
            m_currentPolicyId.clear();
            showEditor(false);
        }
        loadDeviceTree();
        Q_EMIT policiesLoaded();
        return;
    }
    m_policyTree->appendItemData(nodes, true);
    m_policyTree->setDropFlag(false);
    m_policyTree->expandThree();
    if (m_isAdding) {
        loadDeviceTree();
    } else if (m_policyTree->indexOfUid(m_currentPolicyId).isValid()) {
        m_policyTree->setCurrentItemTo(m_currentPolicyId);
        loadDeviceTree();
    } else {
        m_currentPolicyId.clear();
        m_policyTree->setRootAsCurrentItem();
        slot_treeItemClicked(nodes.first());
    }
    Q_EMIT policiesLoaded();
}

std::vector<std::string> AIPanelPersonSyncPolicy::checkedDevicesOf(const QString &policyId) const
{
    if (m_isAdding || policyId.isEmpty())
        return {};
    const auto it = m_policyDevices.find(policyId.toInt());
    return it == m_policyDevices.end() ? std::vector<std::string>() : it->second;
}

void AIPanelPersonSyncPolicy::loadDeviceTree()
{
    m_deviceTree->clearItemData();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_deviceTree);
    const std::vector<std::string> checked = checkedDevicesOf(m_currentPolicyId);
    std::vector<int> groups;
    if (!m_isAdding && !m_currentPolicyId.isEmpty()) {
        const auto it = m_policyGroups.find(m_currentPolicyId.toInt());
        if (it != m_policyGroups.end())
            groups = it->second;
    }
    // Devices of the other strategies are not offered (of every strategy
    // while a new one is made).
    std::set<std::string> taken;
    const int current = m_isAdding ? -1 : m_currentPolicyId.toInt();
    for (const auto &entry : m_policyDevices)
        if (entry.first != current)
            taken.insert(entry.second.begin(), entry.second.end());
    std::vector<TelvarDevice> kept;
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices())
        if (isEligible(device) && !taken.count(device.get_device_uid()))
            kept.push_back(device);
    const QVector<NODE> nodes = addDevicesNodes(kept, checked);
    if (!nodes.isEmpty())
        m_deviceTree->appendItemData(nodes, false);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_deviceTree->expandTreeNodes(codes);
    m_deviceTree->setDropFlag(false);
    m_deviceTree->setSelectedRowsFlag(false);
    loadPersonGroupTree(groups);
}

QVector<NODE> AIPanelPersonSyncPolicy::addDevicesNodes(const std::vector<TelvarDevice> &devices,
                                                        const std::vector<std::string> &checked)
{
    QVector<NODE> nodes;
    for (const TelvarDevice &device : devices) {
        const TelvarGroup *group = SessionDevices::getOrgaInfoById(device.get_group_id());
        if (!group) {
            qCritical() << "AIPanelPersonSyncPolicy::addDevicesNodes device miss gourp! "
                        << QString::fromStdString(device.get_device_name()) << device.get_id() << device.get_group_id();
            continue;
        }
        NODE n;
        n.id = device.get_id();
        n.uid = QString::fromStdString(group->get_group_code()) + QLatin1Char('#') + QString::number(device.get_id());
        n.name = QString::fromStdString(device.get_device_name());
        n.icon = DeviceTreeNodes::getIconPath(device.get_device_type_id(), device.get_device_state());
        n.type = NodeTypeDevice;
        n.checked = std::find(checked.begin(), checked.end(), device.get_device_uid()) != checked.end();
        DeviceTreeNodes::organizeNodeToolTip(n, device);
        nodes.append(n);
    }
    return nodes;
}

void AIPanelPersonSyncPolicy::loadPersonGroupTree(const std::vector<int> &groups)
{
    m_groupTree->clearItemData();
    m_groupTree->showToolTip(true);
    m_groupTree->setCheckable(true);
    d->groupsToCheck = groups;
    ClientRequest::cancel(d->groupTicket);
    // The person groups without waiting: the answer fills the tree.
    d->groupTicket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                d->groupTicket = 0;
                std::vector<NODE> list = DAXClientPersonLibManager::instance()->setPersonGroups(answer.get_person_groups());
                // Copying a library to terminals writes its persons there: only
                // libraries the user may edit can be chosen.
                std::set<int> editable;
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    if (g.get_archive_group_privilege() & kLibraryEditBit)
                        editable.insert(g.get_id());
                QVector<NODE> nodes;
                for (NODE n : list) {
                    n.enabled = editable.count(n.id) > 0;
                    n.checked = n.enabled
                                && std::find(d->groupsToCheck.begin(), d->groupsToCheck.end(), n.id) != d->groupsToCheck.end();
                    nodes.append(n);
                }
                m_groupTree->clearItemData();
                if (!nodes.isEmpty()) {
                    m_groupTree->appendItemData(nodes, true);
                    m_groupTree->expandTopLevel();
                }
                m_groupTree->setDropFlag(true);
                m_groupTree->setSelectedRowsFlag(false);
                m_groupTree->setLinkageCheck(m_selectLib->isChecked());
            },
            [this](const ClientRequestError &error) {
                d->groupTicket = 0;
                setTips(error.text(), 2);
            });
}

// ---------------------------------------------------------------------------
// The editor.

void AIPanelPersonSyncPolicy::slot_addPolicy()
{
    m_isAdding = true;
    m_currentPolicyId.clear();
    const QString name = tr_("TK_NewPolicy") + QString::number(m_newPolicyIndex);
    m_policyName->setText(name + QLatin1Char('*'));
    m_name->setText(name);
    m_selectLib->setChecked(false);
    showEditor(true);
    m_delete->hide();
    ClientRequest::cancel(m_pageTicket);
    m_pageTicket = 0;
    m_table->cleanDatas();
    d->rowSyncInfos.clear();
    m_pageTool->setPageInfo(0, 1, m_pageTool->getCurPageSize(), 0);
    m_policyTree->clearSelection();
    m_policyTree->setCurrentIndex(QModelIndex());
    loadDeviceTree();
}

QString AIPanelPersonSyncPolicy::refusalText(int code, const QString &fallback) const
{
    switch (code) {
    case TelvarError::AlreadyExists:
        return tr_("TK_DeviceInOtherPolicy");
    case TelvarError::DeviceUnreachable:
        return tr_("TK_PolicyDeviceUnusable");
    case TelvarError::NotFound:
        return tr_("TK_PolicyTargetNotFound");
    default:
        return fallback;
    }
}

void AIPanelPersonSyncPolicy::slot_apply()
{
    if (!verifyLineEditText(m_name))
        return;
    const QString name = m_name->text().trimmed();
    if (m_currentPolicyId.isEmpty()) {
        for (const auto &entry : m_policyNames) {
            if (QString::fromStdString(entry.second) == name) {
                setTips(tr_("TK_SamePolicyName"), 2);
                return;
            }
        }
    }
    const QVector<NODE> checked = m_deviceTree->getItemDataChecked();
    if (checked.isEmpty()) {
        setTips(tr_("TK_NoSelectedDevices"), 2);
        return;
    }
    ST_MSGDeviceArchvieSyncStrategy record;
    record.strategyId = telvar::kUnsetInt;
    record.syncMode = 2;
    record.strategyName = name.toStdString();
    for (const NODE &n : checked) {
        if (n.type == NodeTypeOrganisation || n.type == NodeTypeUnknown)
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesById(n.id);
        if (device && (device->get_device_state() == 3 || device->get_device_state() == 14))
            continue;
        if (device)
            record.deviceUidList.push_back(device->get_device_uid());
    }
    if (record.deviceUidList.empty()) {
        setTips(tr_("TK_NoSelectedDevices"), 1);
        return;
    }
    QVector<NODE> groups;
    m_groupTree->getItemDataChecked(groups);
    for (const NODE &n : groups)
        record.personGroupIdList.push_back(n.id);
    if (record.personGroupIdList.empty()) {
        setTips(tr_("TK_NoSelectedGroup"), 1);
        return;
    }
    ++d->changes;
    auto failed = [this](const ClientRequestError &error) {
        --d->changes;
        // The editor keeps what was entered.
        setTips(refusalText(error.code(), error.text()), 2);
        Q_EMIT changeAnswered(false);
    };
    if (m_isAdding) {
        TelvarAddDeviceArchiveSyncStrategyRequestMessage request;
        request.setDeviceArchvieSyncStrategy(record);
        DAXPanelFaceLibManager::instance()->addPanelLibSyncPolicy(
                request, this,
                [this, record](TelvarAddDeviceArchiveSyncStrategyResponseMessage &answer) {
                    --d->changes;
                    const int id = answer.get_strategy_id();
                    m_isAdding = false;
                    m_currentPolicyId = QString::number(id);
                    m_policyNames[id] = record.get_strategyName();
                    NODE n;
                    n.id = id;
                    n.uid = m_currentPolicyId;
                    n.name = QString::fromStdString(record.get_strategyName());
                    n.type = NodeTypeLibrary;
                    n.topLevel = true;
                    n.icon = QStringLiteral(":images/home/charts/tree_dot.png");
                    m_policyTree->appendItemData(QVector<NODE>{n}, true);
                    m_policyTree->setCurrentItemTo(n.uid);
                    m_policyTree->setSelectedNode(n.uid);
                    m_policyName->setText(n.name);
                    m_delete->show();
                    ++m_newPolicyIndex;
                    m_policyDevices[id] = record.get_deviceUidList();
                    m_policyGroups[id] = record.get_personGroupIdList();
                    logSync(LogKind::AddSyncStrategy, QString::fromStdString(record.get_strategyName()));
                    setTips(tr_("TK_AddPolicySuccess"), 1);
                    slot_goToPage(1, m_pageTool->getCurPageSize());
                    Q_EMIT changeAnswered(true);
                },
                failed);
        return;
    }
    record.strategyId = m_currentPolicyId.toInt();
    TelvarSetDeviceArchiveSyncStrategyRequestMessage request;
    request.setDeviceArchvieSyncStrategy(record);
    DAXPanelFaceLibManager::instance()->modifyPanelLibSyncPolicy(
            request, this,
            [this, record](TelvarSetDeviceArchiveSyncStrategyResponseMessage &) {
                --d->changes;
                const int id = record.get_strategyId();
                const auto named = m_policyNames.find(id);
                if (named != m_policyNames.end() && named->second != record.get_strategyName()) {
                    named->second = record.get_strategyName();
                    NODE current;
                    if (m_policyTree->getCurrentItemData(current)) {
                        current.name = QString::fromStdString(record.get_strategyName());
                        m_policyTree->updateNode(QVector<NODE>{current});
                    }
                }
                m_policyDevices[id] = record.get_deviceUidList();
                m_policyGroups[id] = record.get_personGroupIdList();
                logSync(LogKind::ModifySyncStrategy, QString::fromStdString(record.get_strategyName()));
                setTips(tr_("TK_ModifyPolicySuccess"), 1);
                slot_goToPage(1, m_pageTool->getCurPageSize());
                Q_EMIT changeAnswered(true);
            },
            failed);
}

void AIPanelPersonSyncPolicy::slot_deletePolicy()
{
    if (m_currentPolicyId.isEmpty()) {
        setTips(tr_("TK_SelectPolicy"), 2);
        return;
    }
    const int id = m_currentPolicyId.toInt();
    TelvarDelDeviceArchiveSyncStrategyRequestMessage request;
    request.setStrategyIDList({id});
    ++d->changes;
    const auto named = m_policyNames.find(id);
    const QString deletedName = named != m_policyNames.end() ? QString::fromStdString(named->second) : QString::number(id);
    DAXPanelFaceLibManager::instance()->deletePanelLibSyncPolicy(
            request, this,
            [this, id, deletedName](TelvarDelDeviceArchiveSyncStrategyResponseMessage &) {
                --d->changes;
                logSync(LogKind::DeleteSyncStrategy, deletedName);
                m_policyName->clear();
                m_name->clear();
                ClientRequest::cancel(m_pageTicket);
                m_pageTicket = 0;
                m_table->cleanDatas();
                d->rowSyncInfos.clear();
                m_pageTool->setPageInfo(0, 1, m_pageTool->getCurPageSize(), 0);
                showEditor(false);
                m_policyDevices.erase(id);
                m_policyGroups.erase(id);
                m_policyNames.erase(id);
                QVector<NODE> all;
                m_policyTree->getAllItemData(all);
                const QString uid = QString::number(id);
                int at = -1;
                for (int i = 0; i < all.size(); ++i)
                    if (all.at(i).uid == uid) {
                        at = i;
                        break;
                    }
                m_currentPolicyId.clear();
                if (at >= 0) {
                    m_policyTree->removeNode(QVector<NODE>{all.at(at)});
                    all.remove(at);
                }
                if (!all.isEmpty()) {
                    // The strategy after the deleted one, or the first when it was the last.
                    const NODE next = at >= 0 && at < all.size() ? all.at(at) : all.first();
                    m_policyTree->setCurrentItemTo(next.uid);
                    slot_treeItemClicked(next);
                } else {
                    loadDeviceTree();
                }
                Q_EMIT changeAnswered(true);
            },
            [this](const ClientRequestError &error) {
                --d->changes;
                setTips(error.text(), 2);
                Q_EMIT changeAnswered(false);
            });
}

void AIPanelPersonSyncPolicy::slot_treeItemClicked(const NODE &node)
{
    showEditor(true);
    m_delete->show();
    m_isAdding = false;
    if (node.uid == m_currentPolicyId)
        return;
    m_currentPolicyId = node.uid;
    m_policyName->setText(node.name);
    m_name->setText(node.name);
    m_policyTree->setCurrentItemTo(node.uid);
    loadDeviceTree();
    if (!m_currentPolicyId.isEmpty())
        slot_goToPage(1, m_pageTool->getCurPageSize());
}

void AIPanelPersonSyncPolicy::slot_deviceInfoChanged(const TelvarDevice &device, TelvarOperatorType operation)
{
    qDebug() << "AIPanelPersonSyncPolicy::slotDeviceInfoChanged ";
    if (!isEligible(device))
        return;
    const QVector<NODE> nodes = addDevicesNodes({device}, checkedDevicesOf(m_currentPolicyId));
    if (nodes.isEmpty())
        return;
    if (operation == TelvarOperatorAdd)
        m_deviceTree->appendItemData(nodes, false);
    else if (operation == TelvarOperatorDelete)
        m_deviceTree->removeNode(nodes);
    else if (operation == TelvarOperatorModify)
        m_deviceTree->updateNode(nodes);
}

void AIPanelPersonSyncPolicy::slot_stateChanged(int state)
{
    m_groupTree->setLinkageCheck(state != 0);
}

// ---------------------------------------------------------------------------
// The state list.

ZNTableRow AIPanelPersonSyncPolicy::stateRowOf(const ST_MSGDeviceArchvieSyncInfo &info, int n)
{
    const TelvarDevice *device = SessionDevices::getDevicesByUid(info.get_deviceUid());
    ZNTableData number;
    number.isKey = true;
    number.text = QString::number(n);
    number.key = number.text;
    ZNTableData name;
    name.text = device ? QString::fromStdString(device->get_device_name()) : QString();
    ZNTableData group;
    group.text = syncstate::groupText(isFacePanel(device), info.get_vecDevArchiveGroupNameList(), true);
    const syncstate::StateText state =
            syncstate::syncStateText(info.get_syncState(), QString::fromStdString(info.get_stateDetail()), true);
    ZNTableData stateCell;
    stateCell.labelText = state.text;
    stateCell.viewLink = state.failed;
    return {number, name, group, stateCell, ZNTableData()};
}

void AIPanelPersonSyncPolicy::slot_goToPage(int pageNum, int pageSize)
{
    m_table->cleanDatas();
    d->rowSyncInfos.clear();
    ClientRequest::cancel(m_pageTicket);
    m_pageTicket = 0;
    if (m_currentPolicyId.isEmpty()) {
        Q_EMIT statesLoaded();
        return;
    }
    const auto page = syncstate::clampAtLeast(pageNum, pageSize, 20);
    qDebug() << "AIPanelPersonSyncPolicy::slot_goToPage req: pageNum " << page.first << " pageSize " << page.second;
    TelvarGetDeviceArchiveSyncInfoRequestMessage request;
    request.strategyId = m_currentPolicyId.toInt();
    request.page_no = page.first;
    request.page_size = page.second;
    m_pageTicket = DAXPanelFaceLibManager::instance()->getPanelLibSyncInfo(
            request, this,
            [this, page](TelvarGetDeviceArchiveSyncInfoResponseMessage &answer) {
                m_pageTicket = 0;
                QVector<ZNTableRow> rows;
                int index = 0;
                for (ST_MSGDeviceArchvieSyncInfo info : answer.get_infos()) {
                    const int n = syncstate::rowNumber(page.first, page.second, index++);
                    rows.append(stateRowOf(info, n));
                    if (isFacePanel(SessionDevices::getDevicesByUid(info.get_deviceUid())))
                        info.vecDevArchiveGroupNameList = {tr_("TK_WhiteName").toStdString()};
                    d->rowSyncInfos.insert(n, info);
                }
                m_table->updateDatas(rows);
                const PageInfo &info = DAXPanelFaceLibManager::instance()->pageInfo();
                qDebug() << "slotGoToPage resp: pageNum " << info.curPage << " pageSize " << info.pageSize
                         << " pageCount " << info.totalPage;
                updatePageTool();
                Q_EMIT statesLoaded();
            },
            [this](const ClientRequestError &error) {
                m_pageTicket = 0;
                setTips(error.text(), 2);
                Q_EMIT statesLoaded();
            });
}

void AIPanelPersonSyncPolicy::updatePageTool()
{
    const PageInfo &page = DAXPanelFaceLibManager::instance()->pageInfo();
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(page.totalPage, page.curPage, page.pageSize, page.totalCount);
    m_pageTool->setOtherPageInfo(page.otherA, page.otherB);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPanelPersonSyncPolicy::slot_goToPage);
}

void AIPanelPersonSyncPolicy::slot_syncDeviceArchiveStateNotify(
        const TelvarSyncDeviceArchiveStateNotificationMessage &notify)
{
    ST_MSGDeviceArchvieSyncInfo info = notify.get_info();
    const TelvarDevice *device = SessionDevices::getDevicesByUid(info.get_deviceUid());
    const QString group = syncstate::groupText(isFacePanel(device), info.get_vecDevArchiveGroupNameList(), true);
    if (isFacePanel(device))
        info.vecDevArchiveGroupNameList = {tr_("TK_WhiteName").toStdString()};
    if (info.get_strategyId() != telvar::kUnsetInt && QString::number(info.get_strategyId()) != m_currentPolicyId)
        return;
    for (auto it = d->rowSyncInfos.begin(); it != d->rowSyncInfos.end(); ++it) {
        if (it->get_deviceUid() != info.get_deviceUid())
            continue;
        it->stateDetail = info.get_stateDetail();
        it->vecDevArchiveGroupNameList = info.get_vecDevArchiveGroupNameList();
        const syncstate::StateText state =
                syncstate::syncStateText(info.get_syncState(), QString::fromStdString(info.get_stateDetail()), true);
        const int row = m_table->getRowIndexByUUID(QString::number(it.key()));
        if (row >= 0) {
            m_table->updateCellData(row, kColumnGroup, group);
            m_table->setStateCell(row, kColumnState, state.text, state.failed);
        }
        return;
    }
}

void AIPanelPersonSyncPolicy::slot_operatorButtonClicked(ZNOperatorType type, QString dataId)
{
    qDebug() << "AIPanelPersonSyncPolicy::slot_operatorButtonClicked: " << type << " dataId " << dataId;
    const auto it = d->rowSyncInfos.constFind(dataId.toInt());
    if (type == ZNOperatorEdit) {
        // Only a row with a record opens the dialog, never with another row's.
        if (it == d->rowSyncInfos.constEnd())
            return;
        if (!m_syncToGroupDialog) {
            m_syncToGroupDialog = new FormSyncToGroup(this);
            connect(m_syncToGroupDialog, &FormSyncToGroup::saveSyncGroup, this,
                    &AIPanelPersonSyncPolicy::slot_saveSyncGroup);
        }
        m_syncToGroupDialog->setSyncInfo(m_currentPolicyId, dataId, it.value());
        m_syncToGroupDialog->showZNDialog();
    } else if (type == ZNOperatorSyncAgain) {
        if (it == d->rowSyncInfos.constEnd())
            return;
        auto *loading = new ZNLoaddingWidget(this, true);
        loading->start(0);
        TelvarSetDeviceArchiveSyncInfoRequestMessage request;
        request.strategyId = m_currentPolicyId.toInt();
        request.syncOperation = 2;
        request.setDeviceArchvieSyncInfo(it.value());
        ++d->changes;
        const auto named = m_policyNames.find(m_currentPolicyId.toInt());
        const QString logText = strategyDeviceText(
                named != m_policyNames.end() ? QString::fromStdString(named->second) : m_currentPolicyId,
                it.value().get_deviceUid());
        DAXPanelFaceLibManager::instance()->modifyPanelLibSyncInfo(
                request, this,
                [this, dataId, loading, logText](TelvarSetDeviceArchiveSyncInfoResponseMessage &) {
                    --d->changes;
                    logSync(LogKind::SyncAgain, logText);
                    loading->stop();
                    loading->deleteLater();
                    const int row = m_table->getRowIndexByUUID(dataId);
                    if (row >= 0) {
                        const syncstate::StateText waiting = syncstate::syncStateText(1, QString(), true);
                        m_table->setStateCell(row, kColumnState, waiting.text, false);
                    }
                    Q_EMIT changeAnswered(true);
                },
                [this, loading](const ClientRequestError &error) {
                    --d->changes;
                    loading->stop();
                    loading->deleteLater();
                    setTips(error.text(), 2);
                    Q_EMIT changeAnswered(false);
                });
    }
}

void AIPanelPersonSyncPolicy::slot_saveSyncGroup(int strategyId, const QString &dataId,
                                                 const ST_MSGDeviceArchvieSyncInfo &info)
{
    TelvarSetDeviceArchiveSyncInfoRequestMessage request;
    request.strategyId = strategyId;
    request.syncOperation = 1;
    request.setDeviceArchvieSyncInfo(info);
    ++d->changes;
    const auto named = m_policyNames.find(strategyId);
    QString logText = strategyDeviceText(
            named != m_policyNames.end() ? QString::fromStdString(named->second) : QString::number(strategyId),
            info.get_deviceUid());
    if (!info.get_vecDevArchiveGroupNameList().empty())
        logText += QLatin1Char('_') + QString::fromStdString(info.get_vecDevArchiveGroupNameList().front());
    DAXPanelFaceLibManager::instance()->modifyPanelLibSyncInfo(
            request, this,
            [this, dataId, info, logText](TelvarSetDeviceArchiveSyncInfoResponseMessage &) {
                --d->changes;
                logSync(LogKind::SetSyncTarget, logText);
                const auto it = d->rowSyncInfos.find(dataId.toInt());
                if (it != d->rowSyncInfos.end()) {
                    it->vecDevArchiveGroupNameList = info.get_vecDevArchiveGroupNameList();
                    it->groupMode = info.get_groupMode();
                    if (info.get_groupMode() == 2 && !info.get_vecDevArchiveGroupNameList().empty())
                        it->groupName = info.get_vecDevArchiveGroupNameList().front();
                    const int row = m_table->getRowIndexByUUID(dataId);
                    if (row >= 0 && !info.get_vecDevArchiveGroupNameList().empty())
                        m_table->updateCellData(row, kColumnGroup,
                                                QString::fromStdString(info.get_vecDevArchiveGroupNameList().front()));
                }
                Q_EMIT changeAnswered(true);
            },
            [this](const ClientRequestError &error) {
                --d->changes;
                setTips(refusalText(error.code(), error.text()), 2);
                Q_EMIT changeAnswered(false);
            });
}

void AIPanelPersonSyncPolicy::slot_viewFail(const QString &dataId)
{
    if (!m_objViewFailedLog)
        m_objViewFailedLog = new FormViewFailedLog(this);
    const auto it = d->rowSyncInfos.constFind(dataId.toInt());
    if (it == d->rowSyncInfos.constEnd())
        return;
    const TelvarDevice *device = SessionDevices::getDevicesByUid(it->get_deviceUid());
    if (!device) {
        setTips(tr_("TK_DeviceNotExist"), 1);
        return;
    }
    m_objViewFailedLog->setSyncDevice(it->get_strategyId(), QString::fromStdString(it->get_deviceUid()),
                                      QString::fromStdString(device->get_device_name()));
    // Open already for another device, it loads this one's first page.
    if (m_objViewFailedLog->isVisible())
        m_objViewFailedLog->slot_goToPage(1, m_objViewFailedLog->pageTool()->getCurPageSize());
    m_objViewFailedLog->showZNDialog();
}

#include "moc_aipanelpersonsyncpolicy.cpp"
