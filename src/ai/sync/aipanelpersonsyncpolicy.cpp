#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/sync/aipanelpersonsyncpolicy_p.h"
#include "common/sunkenline.h"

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
    m_line = flatLine(m_editor, "line");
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
    m_name->setMaxLength(panelsync::kMaxNameLength);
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
    m_line2 = flatLine(m_editor, "line_2");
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
    m_policyTitle->setText(panelsync::tr_("TK_FaceLibSyncPolicy"));
    // A strategy's name ("TK_OrgaName" reads as an organisation's in Chinese).
    m_nameLabel->setText(panelsync::tr_("TK_PolicyName"));
    m_modeLabel->setText(panelsync::tr_("TK_SyncMode"));
    m_deviceLabel->setText(panelsync::tr_("TK_SyncDevice"));
    m_libLabel->setText(panelsync::tr_("TK_SyncLibRange"));
    m_selectLib->setText(panelsync::tr_("TK_SelectTip"));
    m_stateTitle->setText(panelsync::tr_("TK_DeviceSyncState"));
    m_delete->setText(panelsync::tr_("TK_Delete"));
    m_apply->setText(panelsync::tr_("TK_Apply"));
    m_add->setToolTip(panelsync::tr_("TK_AddPolicy"));
    m_mode->clear();
    m_mode->addItem(panelsync::tr_("TK_RefreshSync"));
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
    m_table->updateTableHeader(panelsync::stateColumns(), false);
    m_table->initTableView(panelsync::stateColumns(), false, ZNOperatorEdit | ZNOperatorSyncAgain, true);
    m_table->setOperatorText(ZNOperatorEdit, QStringLiteral("TK_SyncToGroup"));
    m_pageTool->translatePageTool();
}

bool AIPanelPersonSyncPolicy::doVerifyLineEditText(QLineEdit *edit, QString &message)
{
    if (edit == m_name && edit->text().trimmed().isEmpty()) {
        message += panelsync::tr_("TK_NameEmpty");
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
    request.page_size = panelsync::kIdPageSize;
    request.user_id = ClientSession::getCurUserId();
    DAXPanelFaceLibManager::instance()->send<TelvarGetDeviceArchiveSyncStrategyIDResponseMessage>(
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
                    next.page_size = panelsync::kIdPageSize;
                    next.user_id = ClientSession::getCurUserId();
                    auto done = [this, generation, finishNames] {
                        if (generation == m_generation && --d->pendingNamePages == 0)
                            finishNames();
                    };
                    DAXPanelFaceLibManager::instance()->send<TelvarGetDeviceArchiveSyncStrategyIDResponseMessage>(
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
    DAXPanelFaceLibManager::instance()->send<TelvarGetDeviceArchiveSyncStrategyResponseMessage>(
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
                    if (g.get_archive_group_privilege() & panelsync::kLibraryEditBit)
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
