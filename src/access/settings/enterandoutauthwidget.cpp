#include "access/settings/enterandoutauthwidget.h"
#include "access/accessforms.h"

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
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <set>

using accessform::pointFont;
using accessform::tr_;

namespace {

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
    m_ui.build(this);
    initForm();
}

void EnterAndOutAuthWidget::initForm()
{
    m_binding = new FieldBinding(this, {FieldRow("lineEditName", "name", FieldKind::LineEdit),
                                        FieldRow("comboBoxDevType", "deviceType", FieldKind::ComboData),
                                        FieldRow("comboBoxFacePanelAuthType", "faceAuth", FieldKind::ComboData),
                                        FieldRow(EnterAndOutAuthForm::boxName(0), "readCard", FieldKind::CheckBox),
                                        FieldRow(EnterAndOutAuthForm::boxName(1), "password", FieldKind::CheckBox),
                                        FieldRow(EnterAndOutAuthForm::boxName(2), "cardAndPassword", FieldKind::CheckBox),
                                        FieldRow(EnterAndOutAuthForm::boxName(3), "manualInput", FieldKind::CheckBox)});
    setEditPanelsVisible(false);
    connect(m_ui.list, &QListWidget::currentItemChanged, this, &EnterAndOutAuthWidget::slot_treeItemClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &EnterAndOutAuthWidget::slotDeviceInfoChanged);
    connect(m_ui.add, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotAddPolicy);
    connect(m_ui.save, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotSaveToSql);
    connect(m_ui.upload, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotSaveAndUploadToDev);
    connect(m_ui.remove, &QPushButton::clicked, this, &EnterAndOutAuthWidget::slotDeleteBtnClicked);
    connect(m_ui.devType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EnterAndOutAuthWidget::slotDevTypeChanged);
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    connect(m_refresh, &QTimer::timeout, this, &EnterAndOutAuthWidget::slotRefreshDevTree);
    m_confirm = new ZNMessageDialog(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &EnterAndOutAuthWidget::slotConfirmed);
    connect(m_confirm, &ZNMessageDialog::signalCanceled, this, &EnterAndOutAuthWidget::slotCanceled);
    m_progress = new UploadProgressDialog(this);
    m_loading = new ZNLoaddingWidget(this, true);
    m_ui.list->viewport()->installEventFilter(this);
    retranslateUi();
}

void EnterAndOutAuthWidget::retranslateUi()
{
    m_ui.retranslate();
}

void EnterAndOutAuthWidget::doAfterWidgetShow()
{
    initComboBoxes();
    loadPolicies();
    setEditPanelsVisible(m_currentId != -99999);
}

void EnterAndOutAuthWidget::initComboBoxes()
{
    m_ui.fillChoices();
    updateDevTypeView(deviceType());
}

int EnterAndOutAuthWidget::deviceType() const
{
    return m_ui.devType->currentData().toInt();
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
                    const QSignalBlocker block(m_ui.list);
                    m_ui.list->clear();
                    for (const ST_MSGDoorAuthStrategy &p : answer.get_strategyList()) {
                        m_cache[p.get_strategyId()] = p;
                        m_ui.list->addItem(createPolicyItem(QString::fromStdString(p.get_name()), p.get_strategyId()));
                    }
                }
                m_currentId = -99999;
                if (m_ui.list->count() > 0) {
                    m_ui.list->setCurrentRow(0);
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
    m_ui.showDeviceKind(inoutpolicy::usesBoxes(type), inoutpolicy::faceAuthFixed(type));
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
    m_ui.tree->clearItemData();
    DeviceTreeNodes::addOrgaNodesToTreeView(m_ui.tree);
    if (!nodes.isEmpty())
        m_ui.tree->appendItemData(nodes, true);
    m_ui.tree->expandAll();
}

void EnterAndOutAuthWidget::slotDevTypeChanged(int)
{
    showForm(inoutpolicy::withDeviceType(formShown(), deviceType()));
    updateDevTypeView(deviceType());
}

bool EnterAndOutAuthWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.list->viewport() && m_pending
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        QListWidgetItem *hit = m_ui.list->itemAt(static_cast<QMouseEvent *>(event)->pos());
        if (hit && hit != m_ui.list->currentItem()) {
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
    if (!current || m_ui.list->count() == 0)
        return;
    // While a new policy is pending the keyboard cannot move away from it
    // either: it stays current until the question is answered.
    if (m_pending) {
        if (previous && current != previous) {
            const QSignalBlocker block(m_ui.list);
            m_ui.list->setCurrentItem(previous);
            askToSave();
        }
        return;
    }
    showPolicy(current);
}

void EnterAndOutAuthWidget::showPolicy(QListWidgetItem *item)
{
    m_ui.remove->show();
    setEditPanelsVisible(true);
    m_currentId = item->data(Qt::UserRole).toInt();
    const auto found = m_cache.find(m_currentId);
    const ST_MSGDoorAuthStrategy policy = found == m_cache.end() ? ST_MSGDoorAuthStrategy() : found->second;
    m_ui.policyName->setText(QString::fromStdString(policy.get_name()));
    showForm(inoutpolicy::shown(formShown(), policy));
    updateDevTypeView(policy.get_deviceType());
    m_ui.grid->setScheduleTimeParam(accessrules::scheduleOf(m_form.get_week()));
}

void EnterAndOutAuthWidget::slotAddPolicy()
{
    if (m_pending) {
        askToSave();
        return;
    }
    m_pending = true;
    m_currentId = -99999;
    m_ui.remove->hide();
    setEditPanelsVisible(true);
    const QString name = tr_("TK_NewPolicy") + QString::number(m_counter);
    m_ui.policyName->setText(name + QLatin1Char('*'));
    showForm(inoutpolicy::added(formShown(), name));
    m_ui.grid->clearAllSelection();
    m_ui.grid->setScheduleTimeParam(accessrules::scheduleOf(m_form.get_week()));
    m_ui.list->clearSelection();
    refreshDoorTree(-99999);
    const QSignalBlocker block(m_ui.list);
    QListWidgetItem *item = createPolicyItem(name + QLatin1Char('*'), -99999);
    m_ui.list->addItem(item);
    m_ui.list->setCurrentItem(item);
}

void EnterAndOutAuthWidget::slotConfirmed()
{
    if (m_confirm->userData().toInt() != 0) {
        slotSaveToSql();
        return;
    }
    const int id = m_currentId;
    const QString name = m_ui.name->text();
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
                for (int i = 0; i < m_ui.list->count(); ++i) {
                    if (m_ui.list->item(i)->data(Qt::UserRole).toInt() == id) {
                        delete m_ui.list->takeItem(i);
                        break;
                    }
                }
                if (m_ui.list->count() == 0)
                    afterListEmptied();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteInOutPolicy, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT policyDeleted(0);
            });
}

void EnterAndOutAuthWidget::slotCanceled()
{
    if (m_confirm->userData().toInt() != 1 || m_ui.list->count() == 0 || !m_pending)
        return;
    m_pending = false;
    int row = -1;
    for (int i = 0; i < m_ui.list->count(); ++i) {
        if (m_ui.list->item(i)->data(Qt::UserRole).toInt() == -99999)
            row = i;
    }
    if (row >= 0)
        delete m_ui.list->takeItem(row);
    if (m_ui.list->count() == 0)
        afterListEmptied();
    else if (m_ui.list->currentItem())
        showPolicy(m_ui.list->currentItem());
}

void EnterAndOutAuthWidget::afterListEmptied()
{
    m_ui.policyName->clear();
    m_counter = 1;
    setEditPanelsVisible(false);
}

bool EnterAndOutAuthWidget::collectPolicy(ST_MSGDoorAuthStrategy &policy)
{
    InOutPolicyForm form = formShown();
    form.doors.clear();
    for (const NODE &n : m_ui.tree->getItemDataChecked()) {
        if (const TelvarChannel *door = doorOf(n))
            form.doors.push_back(door->get_channel_uid());
    }
    ScheduleTimeParam schedule;
    m_ui.grid->getScheduleTimeParam(schedule, accessrules::kMaxSegmentsPerDay);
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
    m_ui.setEditVisible(visible);
}

void EnterAndOutAuthWidget::setBusy(bool busy)
{
    m_busy = busy;
    accessform::showBusy(busy, {m_ui.add, m_ui.remove, m_ui.save, m_ui.upload}, m_loading);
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

