#include "access/settings/enterandoutauthwidget.h"
#include "access/accessforms.h"
#include "common/sunkenline.h"

#include "access/accesslogkinds.h"
#include "access/settings/accessrules.h"
#include "access/settings/inoutpolicyform.h"
#include "access/uploadprogressdialog.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/treenode.h"
#include "common/nvrscheduletime.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarenums.h"
#include "message/accessmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

using accessform::pointFont;
using accessform::tr_;

namespace {

struct Named
{
    int code;
    const char *key;
};

const Named kDeviceTypes[] = {
        {124, "TK_AccessControllerDevice"}, {122, "TK_FacePanel"}, {123, "TK_FaceTempPanel"}};

const Named kFacePanelAuth[] = {
        {1024, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACE"},
        {2048, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERPRINTS"},
        {4096, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERPRINTS"},
        {8192, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
        {16384, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWD"},
        {32768, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERORPWD"},
        {65536, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWD"},
        {131072, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
        {262144, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORCARD"},
        {524288, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORCARD"},
        {1048576, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"},
        {2097152, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWDORCARD"},
        {4194304, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWDORCARD"},
        {8388608, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEANDCARD"},
};

const char *const kBoxes[][2] = {{"checkBoxReadCard", "TK_ReadCard"},
                                 {"checkBoxPassword", "TK_Password"},
                                 {"checkBoxCardAndPassword", "TK_CardAndPassword"},
                                 {"checkBoxManualInput", "TK_ManualInputCardAndPassword"}};

// The door a node stands for: a controller's channel, or a face panel's.
const TelvarChannel *doorOf(const NODE &node)
{
    if (node.type != NodeTypeChannel && node.type != NodeTypeCamera)
        return nullptr;
    return SessionDevices::getChannelById(node.id);
}

} // namespace

EnterAndOutAuthWidget::EnterAndOutAuthWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("EnterAndOutAuthWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1336, 842);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("widgetMenuHead"));
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(8, 0, 8, 0);
    m_listTitle = new QLabel(head);
    m_listTitle->setObjectName(QStringLiteral("labelEnterAndOutAuthPolciy"));
    m_listTitle->setFixedHeight(36);
    headLayout->addWidget(m_listTitle, 1);
    m_add = new QPushButton(head);
    m_add->setObjectName(QStringLiteral("pushButtonAddPolicy"));
    m_add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_add->setMinimumWidth(40);
    headLayout->addWidget(m_add);
    left->addWidget(head);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setMinimumWidth(220);
    left->addWidget(m_list, 1);
    outer->addLayout(left);

    auto *right = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    m_policyName = new QLabel(this);
    m_policyName->setObjectName(QStringLiteral("labelPolicyName"));
    titleRow->addWidget(m_policyName, 1);
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_delete->setMinimumSize(80, 30);
    titleRow->addWidget(m_delete);
    right->addLayout(titleRow);
    right->addWidget(sunkenLine(this, "line"));
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    auto *policy = new QWidget(scroll);
    policy->setObjectName(QStringLiteral("widgetPolicy"));
    auto *policyLayout = new QVBoxLayout(policy);
    m_syncPolicy = new QWidget(policy);
    m_syncPolicy->setObjectName(QStringLiteral("widgetSyncPolicy"));
    auto *grid = new QGridLayout(m_syncPolicy);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    const auto label = [&](QLabel *&l, const char *name, int row) {
        l = new QLabel(m_syncPolicy);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 0, Qt::AlignLeft | Qt::AlignTop);
    };
    label(m_nameLabel, "labelName", 0);
    m_name = new QLineEdit(m_syncPolicy);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_name->setMaximumWidth(250);
    grid->addWidget(m_name, 0, 1);
    label(m_devTypeLabel, "labelDevType", 1);
    m_devType = new QComboBox(m_syncPolicy);
    m_devType->setObjectName(QStringLiteral("comboBoxDevType"));
    m_devType->setMaximumWidth(250);
    m_devType->setMinimumWidth(200);
    grid->addWidget(m_devType, 1, 1);
    label(m_faceAuthLabel, "labelFacePanelAuthType", 2);
    m_faceAuth = new QComboBox(m_syncPolicy);
    m_faceAuth->setObjectName(QStringLiteral("comboBoxFacePanelAuthType"));
    m_faceAuth->setMaximumWidth(250);
    m_faceAuth->setMinimumWidth(200);
    grid->addWidget(m_faceAuth, 2, 1);
    label(m_authLabel, "labelType", 3);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(m_syncPolicy);
        box->setObjectName(QLatin1String(kBoxes[i][0]));
        grid->addWidget(box, 3 + i, 1);
        m_boxes.push_back(box);
    }
    label(m_doorLabel, "labelDevice", 7);
    auto *frame = new QFrame(m_syncPolicy);
    frame->setObjectName(QStringLiteral("frameDevice"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(400);
    frame->setMinimumHeight(220);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new ZNTreeView(frame);
    m_tree->setObjectName(QStringLiteral("treeViewDevice"));
    frameLayout->addWidget(m_tree);
    grid->addWidget(frame, 7, 1);
    grid->setColumnStretch(2, 1);
    policyLayout->addWidget(m_syncPolicy);
    m_syncState = new QWidget(policy);
    m_syncState->setObjectName(QStringLiteral("widgetSyncState"));
    auto *state = new QVBoxLayout(m_syncState);
    m_timeLabel = new QLabel(m_syncState);
    m_timeLabel->setObjectName(QStringLiteral("labelTime"));
    state->addWidget(m_timeLabel);
    m_grid = new NVRScheduleTime(m_syncState);
    m_grid->setObjectName(QStringLiteral("widgetScheduleTime"));
    m_grid->setFixedSize(844, 225);
    state->addWidget(m_grid);
    policyLayout->addWidget(m_syncState);
    m_saveRow = new QWidget(policy);
    m_saveRow->setObjectName(QStringLiteral("widgetSave"));
    auto *saveLayout = new QHBoxLayout(m_saveRow);
    saveLayout->addStretch(1);
    m_upload = new QPushButton(m_saveRow);
    m_upload->setObjectName(QStringLiteral("pushButtonSaveAndUpload"));
    m_upload->setMinimumSize(80, 28);
    saveLayout->addWidget(m_upload);
    m_save = new QPushButton(m_saveRow);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_save->setMinimumSize(80, 28);
    saveLayout->addWidget(m_save);
    policyLayout->addWidget(m_saveRow);
    policyLayout->addStretch(1);
    scroll->setWidget(policy);
    right->addWidget(scroll, 1);
    outer->addLayout(right, 1);
    initForm();
}

void EnterAndOutAuthWidget::initForm()
{
    m_binding = new FieldBinding(this, {FieldRow("lineEditName", "name", FieldKind::LineEdit),
                                        FieldRow("comboBoxDevType", "deviceType", FieldKind::ComboData),
                                        FieldRow("comboBoxFacePanelAuthType", "faceAuth", FieldKind::ComboData),
                                        FieldRow(kBoxes[0][0], "readCard", FieldKind::CheckBox),
                                        FieldRow(kBoxes[1][0], "password", FieldKind::CheckBox),
                                        FieldRow(kBoxes[2][0], "cardAndPassword", FieldKind::CheckBox),
                                        FieldRow(kBoxes[3][0], "manualInput", FieldKind::CheckBox)});
    setEditPanelsVisible(false);
    connect(m_list, &QListWidget::currentItemChanged, this, &EnterAndOutAuthWidget::slot_treeItemClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &EnterAndOutAuthWidget::slotDeviceInfoChanged);
    connect(m_add, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotAddPolicy);
    connect(m_save, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotSaveToSql);
    connect(m_upload, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotSaveAndUploadToDev);
    connect(m_delete, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotDeleteBtnClicked);
    connect(m_devType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EnterAndOutAuthWidget::slotDevTypeChanged);
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    connect(m_refresh, &QTimer::timeout, this, &EnterAndOutAuthWidget::slotRefreshDevTree);
    m_confirm = new ZNMessageDialog(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &EnterAndOutAuthWidget::slotConfirmed);
    connect(m_confirm, &ZNMessageDialog::signalCanceled, this, &EnterAndOutAuthWidget::slotCanceled);
    m_progress = new UploadProgressDialog(this);
    m_loading = new ZNLoaddingWidget(this, true);
    m_list->viewport()->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_add, 4);
    AppStyleHelper::updateWidgetStyle(m_delete, 4);
    AppStyleHelper::updateWidgetStyle(m_save, 1);
    AppStyleHelper::updateWidgetStyle(m_upload, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{m_listTitle, m_policyName, m_nameLabel, m_authLabel,
                                                        m_doorLabel, m_timeLabel})
        AppStyleHelper::updateWidgetStyle(w, 9);
    retranslateUi();
}

void EnterAndOutAuthWidget::retranslateUi()
{
    m_listTitle->setText(tr_("TK_EnterAndOutAuthPolciy"));
    m_delete->setText(tr_("TK_Delete"));
    m_nameLabel->setText(tr_("TK_StrategyName"));
    m_devTypeLabel->setText(tr_("TK_DevType"));
    m_faceAuthLabel->setText(tr_("TK_AuthType"));
    m_authLabel->setText(tr_("TK_AuthType"));
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(tr_(kBoxes[i][1]));
    m_doorLabel->setText(tr_("TK_Door"));
    m_timeLabel->setText(tr_("TK_Time"));
    m_upload->setText(tr_("TK_UploadToAccessControl"));
    m_save->setText(tr_("TK_Save"));
    for (int i = 0; i < m_devType->count(); ++i)
        m_devType->setItemText(i, tr_(kDeviceTypes[i].key));
    for (int i = 0; i < m_faceAuth->count(); ++i)
        m_faceAuth->setItemText(i, tr_(kFacePanelAuth[i].key));
}

void EnterAndOutAuthWidget::doAfterWidgetShow()
{
    initComboBoxes();
    loadPolicies();
    setEditPanelsVisible(m_currentId != -99999);
}

void EnterAndOutAuthWidget::initComboBoxes()
{
    {
        const QSignalBlocker block(m_devType);
        m_devType->clear();
        for (const Named &t : kDeviceTypes)
            m_devType->addItem(tr_(t.key), t.code);
    }
    m_faceAuth->clear();
    for (const Named &a : kFacePanelAuth)
        m_faceAuth->addItem(tr_(a.key), a.code);
    updateDevTypeView(deviceType());
}

int EnterAndOutAuthWidget::deviceType() const
{
    return m_devType->currentData().toInt();
}

void EnterAndOutAuthWidget::loadPolicies()
{
    const int generation = ++m_generation;
    setBusy(true);
    TelvarGetAccessControlAuthenticationStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    DAXClientAccessControlManager::instance()->getAccessControlAuthenticationStrategy(
            request, this,
            [this, generation](int code, const TelvarGetAccessControlAuthenticationStrategyResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 3, 0);
                    Q_EMIT policiesLoaded(code);
                    return;
                }
                m_pending = false;
                m_cache.clear();
                {
                    const QSignalBlocker block(m_list);
                    m_list->clear();
                    for (const ST_MSGDoorAuthStrategy &p : answer.get_strategyList()) {
                        m_cache[p.get_strategyId()] = p;
                        m_list->addItem(createPolicyItem(QString::fromStdString(p.get_name()), p.get_strategyId()));
                    }
                }
                m_currentId = -99999;
                if (m_list->count() > 0) {
                    m_list->setCurrentRow(0);
                } else {
                    afterListEmptied();
                }
                Q_EMIT policiesLoaded(0);
            });
}

InOutPolicyForm EnterAndOutAuthWidget::formShown() const
{
    InOutPolicyForm form = m_form;
    m_binding->store(form);
    return form;
}

void EnterAndOutAuthWidget::showForm(const InOutPolicyForm &form)
{
    m_form = form;
    m_binding->load(m_form);
}

void EnterAndOutAuthWidget::updateDevTypeView(int type)
{
    const bool controller = inoutpolicy::usesBoxes(type);
    m_authLabel->setVisible(controller);
    for (QCheckBox *b : m_boxes)
        b->setVisible(controller);
    m_faceAuthLabel->setVisible(!controller);
    m_faceAuth->setVisible(!controller);
    m_faceAuth->setEnabled(!inoutpolicy::faceAuthFixed(type));
    refreshDoorTree(m_currentId);
}

void EnterAndOutAuthWidget::refreshDoorTree(int policyId)
{
    const int type = deviceType();
    const std::set<std::string> used = inoutpolicy::heldDoors(m_cache, policyId);
    std::vector<TelvarDevice> devices;
    std::map<int, std::vector<TelvarChannel>> channels;
    const auto allChannels = SessionDevices::getCurUserChannels();
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_type_id() != type)
            continue;
        if (!DeviceTypeTable::has(type, DeviceCap::Access) && d.get_access_protocol() == accessrules::kNoPolicyProtocol)
            continue;
        const auto found = allChannels.find(d.get_id());
        if (found == allChannels.end())
            continue;
        std::vector<TelvarChannel> kept;
        for (const TelvarChannel &c : found->second) {
            if (!used.count(c.get_channel_uid()))
                kept.push_back(c);
        }
        if (kept.empty())
            continue;
        devices.push_back(d);
        channels[d.get_id()] = kept;
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 0);
    const auto policy = m_cache.find(policyId);
    for (NODE &n : nodes) {
        n.checked = false;
        n.enabled = true;
        if (policyId == -99999 || policy == m_cache.end())
            continue;
        const TelvarChannel *door = doorOf(n);
        const auto &doors = policy->second.get_doorList();
        n.checked = door && std::find(doors.begin(), doors.end(), door->get_channel_uid()) != doors.end();
    }
    m_tree->clearItemData();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    if (!nodes.isEmpty())
        m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
}

void EnterAndOutAuthWidget::slotDevTypeChanged(int)
{
    showForm(inoutpolicy::withDeviceType(formShown(), deviceType()));
    updateDevTypeView(deviceType());
}

bool EnterAndOutAuthWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && m_pending
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        QListWidgetItem *hit = m_list->itemAt(static_cast<QMouseEvent *>(event)->pos());
        if (hit && hit != m_list->currentItem()) {
            askToSave();
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void EnterAndOutAuthWidget::askToSave()
{
    m_confirm->showDialog(tr_("TK_InOutCertification"), tr_("TK_IsSaveCurrentStrategy"), 1, QVariant(1));
}

void EnterAndOutAuthWidget::slot_treeItemClicked(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (!current || m_list->count() == 0)
        return;
    // While a new policy is pending the keyboard cannot move away from it
    // either: it stays current until the question is answered.
    if (m_pending) {
        if (previous && current != previous) {
            const QSignalBlocker block(m_list);
            m_list->setCurrentItem(previous);
            askToSave();
        }
        return;
    }
    showPolicy(current);
}

void EnterAndOutAuthWidget::showPolicy(QListWidgetItem *item)
{
    m_delete->show();
    setEditPanelsVisible(true);
    m_currentId = item->data(Qt::UserRole).toInt();
    const auto found = m_cache.find(m_currentId);
    const ST_MSGDoorAuthStrategy policy = found == m_cache.end() ? ST_MSGDoorAuthStrategy() : found->second;
    m_policyName->setText(QString::fromStdString(policy.get_name()));
    showForm(inoutpolicy::shown(formShown(), policy));
    updateDevTypeView(policy.get_deviceType());
    m_grid->setScheduleTimeParam(accessrules::scheduleOf(m_form.get_week()));
}

void EnterAndOutAuthWidget::slotAddPolicy()
{
    if (m_pending) {
        askToSave();
        return;
    }
    m_pending = true;
    m_currentId = -99999;
    m_delete->hide();
    setEditPanelsVisible(true);
    const QString name = tr_("TK_NewPolicy") + QString::number(m_counter);
    m_policyName->setText(name + QLatin1Char('*'));
    showForm(inoutpolicy::added(formShown(), name));
    m_grid->clearAllSelection();
    m_grid->setScheduleTimeParam(accessrules::scheduleOf(m_form.get_week()));
    m_list->clearSelection();
    refreshDoorTree(-99999);
    const QSignalBlocker block(m_list);
    QListWidgetItem *item = createPolicyItem(name + QLatin1Char('*'), -99999);
    m_list->addItem(item);
    m_list->setCurrentItem(item);
}

void EnterAndOutAuthWidget::slotConfirmed()
{
    if (m_confirm->userData().toInt() != 0) {
        slotSaveToSql();
        return;
    }
    const int id = m_currentId;
    const QString name = m_name->text();
    TelvarDelAccessControlAuthenticationStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setStrategyIDList({id});
    const int generation = m_generation;
    setBusy(true);
    DAXClientAccessControlManager::instance()->delAccessControlAuthenticationStrategy(
            request, this, [this, id, name, generation](int code) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 3, 0);
                    Q_EMIT policyDeleted(code);
                    return;
                }
                m_cache.erase(id);
                m_currentId = -99999;
                for (int i = 0; i < m_list->count(); ++i) {
                    if (m_list->item(i)->data(Qt::UserRole).toInt() == id) {
                        delete m_list->takeItem(i);
                        break;
                    }
                }
                if (m_list->count() == 0)
                    afterListEmptied();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteInOutPolicy, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT policyDeleted(0);
            });
}

void EnterAndOutAuthWidget::slotCanceled()
{
    if (m_confirm->userData().toInt() != 1 || m_list->count() == 0 || !m_pending)
        return;
    m_pending = false;
    int row = -1;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(Qt::UserRole).toInt() == -99999)
            row = i;
    }
    if (row >= 0)
        delete m_list->takeItem(row);
    if (m_list->count() == 0)
        afterListEmptied();
    else if (m_list->currentItem())
        showPolicy(m_list->currentItem());
}

void EnterAndOutAuthWidget::afterListEmptied()
{
    m_policyName->clear();
    m_counter = 1;
    setEditPanelsVisible(false);
}

bool EnterAndOutAuthWidget::collectPolicy(ST_MSGDoorAuthStrategy &policy)
{
    InOutPolicyForm form = formShown();
    form.doors.clear();
    for (const NODE &n : m_tree->getItemDataChecked()) {
        if (const TelvarChannel *door = doorOf(n))
            form.doors.push_back(door->get_channel_uid());
    }
    ScheduleTimeParam schedule;
    m_grid->getScheduleTimeParam(schedule, accessrules::kMaxSegmentsPerDay);
    form.week = accessrules::segmentsOf(schedule);
    const inoutpolicy::Problem problem = inoutpolicy::check(form, m_pending, m_cache);
    if (problem == inoutpolicy::Problem::TooManySegments) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_(inoutpolicy::problemKey(problem)), this, 2, 0);
        return false;
    }
    if (problem != inoutpolicy::Problem::None) {
        setTips(tr_(inoutpolicy::problemKey(problem)), 2);
        return false;
    }
    policy = inoutpolicy::policyOf(form, telvar::kUnsetInt);
    return true;
}

void EnterAndOutAuthWidget::slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType)
{
    qDebug().noquote() << "EnterAndOutAuthWidget::slotDeviceInfoChanged name:"
                       << QString::fromStdString(device.get_device_name());
    const int type = device.get_device_type_id();
    if (DeviceTypeTable::hasAny(type, DeviceCap::Access | DeviceCap::FacePanel))
        m_refresh->start(1000);
}

void EnterAndOutAuthWidget::slotRefreshDevTree()
{
    m_refresh->stop();
    refreshDoorTree(m_currentId);
}

void EnterAndOutAuthWidget::setEditPanelsVisible(bool visible)
{
    m_syncPolicy->setVisible(visible);
    m_syncState->setVisible(visible);
    m_saveRow->setVisible(visible);
}

void EnterAndOutAuthWidget::setBusy(bool busy)
{
    m_busy = busy;
    accessform::showBusy(busy, {m_add, m_delete, m_save, m_upload}, m_loading);
}

QListWidgetItem *EnterAndOutAuthWidget::createPolicyItem(const QString &name, int id) const
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/images/home/charts/tree_dot.png")), name);
    item->setData(Qt::UserRole, id);
    item->setFont(pointFont(10));
    item->setSizeHint(QSize(40, 40));
    return item;
}

int EnterAndOutAuthWidget::encodeAuthType(const std::vector<bool> &boxes)
{
    return inoutpolicy::encodeBoxes(boxes);
}

std::vector<bool> EnterAndOutAuthWidget::decodeAuthType(int authType)
{
    return inoutpolicy::decodeBoxes(authType);
}

