#include "attendance/attendancepointsetdlg.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/zntreeviewsimplify.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");
constexpr int kGroupNode = 1001;

// The kinds that compare faces of their own: face cameras, terminals and panels.
bool offeredType(int type)
{
    return DeviceTypeTable::facts(type).comparesFaces();
}

} // namespace

AttendancePointSetDlg::AttendancePointSetDlg(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("AttendancePointSetDlg"));
    resize(470, 593);
    auto *root = new QVBoxLayout(this);
    root->setSpacing(10);
    root->setContentsMargins(9, 9, 9, 9);
    auto *head = attendanceform::titleBar(this, labelIcon, "labelIcon", labelTitle, "labelTitle", pushButtonClose);
    head->setContentsMargins(9, 9, 9, 9);
    root->addLayout(head);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 0, 20, 0);
    labelVideoCamera = namedChild<QLabel>(this, "labelVideoCamera");
    comboBox = namedChild<QComboBox>(this, "comboBox");
    labelClockInType = namedChild<QLabel>(this, "labelClockInType");
    comboBoxClockInType = namedChild<QComboBox>(this, "comboBoxClockInType");
    labelIsEnabledStr = namedChild<QLabel>(this, "labelIsEnabledStr");
    widgetSwitchControl = namedChild<ZNSwitchControl>(this, "widgetSwitchControl");
    widgetSwitchControl->setMaximumWidth(40);
    labelAttendanceStr = namedChild<QLabel>(this, "labelAttendanceStr");
    auto *scroll = namedChild<QScrollArea>(this, "scrollArea");
    scroll->setWidgetResizable(true);
    auto *contents = namedChild<QWidget>(scroll, "scrollAreaWidgetContents");
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    treeView = namedChild<ZNTreeViewSimplify>(contents, "treeView");
    contentsLayout->addWidget(treeView);
    scroll->setWidget(contents);
    grid->addWidget(labelVideoCamera, 0, 0);
    grid->addWidget(comboBox, 0, 1);
    grid->addWidget(labelClockInType, 1, 0);
    grid->addWidget(comboBoxClockInType, 1, 1);
    grid->addWidget(labelIsEnabledStr, 2, 0);
    grid->addWidget(widgetSwitchControl, 2, 1, Qt::AlignLeft);
    grid->addWidget(labelAttendanceStr, 3, 0, Qt::AlignTop);
    grid->addWidget(scroll, 3, 1, 2, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    root->addLayout(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch();
    pushButtonSave = namedChild<QPushButton>(this, "pushButtonSave");
    pushButtonCancel = namedChild<QPushButton>(this, "pushButtonCancel");
    pushButtonSave->setMinimumSize(80, 28);
    pushButtonCancel->setMinimumSize(80, 28);
    buttons->addWidget(pushButtonSave);
    buttons->addWidget(pushButtonCancel);
    root->addLayout(buttons);
    // The record has no clock-in type.
    comboBoxClockInType->hide();
    labelClockInType->hide();
    connect(pushButtonSave, &QPushButton::clicked, this, &AttendancePointSetDlg::slot_save);
    connect(pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    initForm();
}

AttendancePointSetDlg::~AttendancePointSetDlg() = default;

void AttendancePointSetDlg::initForm()
{
    widgetSwitchControl->setToggle(true);
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(pushButtonSave, 1);
    AppStyleHelper::updateWidgetStyle(pushButtonCancel, 1);
    AppStyleHelper::updateWidgetStyle(widgetSwitchControl, 19);
}

void AttendancePointSetDlg::retranslateUi()
{
    labelVideoCamera->setText(AppLanguageTr::translate("TK_VideoCamera"));
    labelClockInType->setText(AppLanguageTr::translate("TK_ClockInType"));
    labelIsEnabledStr->setText(AppLanguageTr::translate("TK_Use"));
    labelAttendanceStr->setText(AppLanguageTr::translate("TK_AttendanceLib"));
    pushButtonSave->setText(AppLanguageTr::translate("TK_Save"));
    pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    labelTitle->setText(AppLanguageTr::translate(m_mode ? "TK_EditAttendancePoint" : "TK_NewAttendancePoint"));
}

void AttendancePointSetDlg::shortcutEnter()
{
    slot_save();
}

void AttendancePointSetDlg::setAttendancePoint(const ST_MSGAttendanceMapDeviceStrategy &point)
{
    m_point = point;
}

void AttendancePointSetDlg::setUsedChannelUids(const QStringList &uids)
{
    m_used = uids;
}

void AttendancePointSetDlg::showDialog(int mode)
{
    m_mode = mode;
    if (mode == 1) {
        widgetSwitchControl->setToggle(m_point.get_enable_state() == 2);
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    } else {
        m_point = ST_MSGAttendanceMapDeviceStrategy();
        widgetSwitchControl->setToggle(true);
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    }
    labelTitle->setText(AppLanguageTr::translate(mode == 1 ? "TK_EditAttendancePoint" : "TK_NewAttendancePoint"));
    initCameraList();
    initAttendanceGroupTree();
    showZNDialog();
}

void AttendancePointSetDlg::initCameraList()
{
    comboBox->clear();
    if (m_mode == 1) {
        const QString uid = attendanceform::utf8(m_point.get_dev_chn_uid());
        TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
        if (!channel)
            return;
        TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        int state = 1;
        if (device)
            state = DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id()) ? channel->get_channel_state()
                                                                                    : device->get_device_state();
        comboBox->addItem(QIcon(DeviceTreeNodes::getIconPath(channel->get_channel_type_id(), state)),
                          attendanceform::utf8(channel->get_channel_name()), uid);
        return;
    }
    std::vector<TelvarChannel> offered;
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices()) {
        if (!DeviceTypes::isAIDevice(device.get_device_type_id()))
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
        if (!channels.empty() && offeredType(device.get_device_type_id())) {
            offered.push_back(channels.front());
            continue;
        }
        for (const TelvarChannel &c : channels) {
            if (offeredType(c.get_channel_type_id()))
                offered.push_back(c);
        }
    }
    offered.erase(std::remove_if(offered.begin(), offered.end(),
                                 [this](const TelvarChannel &c) { return m_used.contains(attendanceform::utf8(c.get_channel_uid())); }),
                  offered.end());
    if (offered.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevicesToSet"), this, 2, 0);
        return;
    }
    for (const TelvarChannel &c : offered) {
        TelvarDevice *device = SessionDevices::getDevicesById(c.get_device_id());
        QString text;
        int state;
        if (DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::ChannelKinds)) {
            text = (device ? attendanceform::utf8(device->get_device_name()) : QString()) + QLatin1Char('[') + attendanceform::utf8(c.get_channel_name())
                   + QLatin1Char(']');
            state = c.get_channel_state();
        } else {
            text = attendanceform::utf8(c.get_channel_name());
            state = device ? device->get_device_state() : 1;
        }
        comboBox->addItem(QIcon(DeviceTreeNodes::getIconPath(c.get_channel_type_id(), state)), text,
                          attendanceform::utf8(c.get_channel_uid()));
    }
    comboBox->setCurrentIndex(0);
}

void AttendancePointSetDlg::initAttendanceGroupTree()
{
    treeView->showToolTip(true);
    treeView->setCheckable(true);
    treeView->clearItemData();
    const std::vector<int> &ids = m_point.get_attendance_group_ids();
    QVector<NODE> nodes;
    for (const TelvarAttendanceGroup &g : DAXClientAttendanceManager::instance()->getAttendanceGroupList()) {
        NODE node;
        node.id = g.get_id();
        node.uid = QString::number(g.get_id());
        node.icon = QStringLiteral(":images/home/common/tree/tree_organization.png");
        node.name = attendanceform::groupName(g);
        node.type = static_cast<NodeType>(kGroupNode);
        node.checked = std::find(ids.begin(), ids.end(), g.get_id()) != ids.end();
        nodes.push_back(node);
    }
    if (!nodes.isEmpty()) {
        treeView->appendItemData(nodes, true);
        treeView->expandAll();
    } else {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_PleaseSetAttendance"), this, 1, 0);
    }
    treeView->setDropFlag(true);
    treeView->setSelectedRowsFlag(false);
}

void AttendancePointSetDlg::slot_save()
{
    if (comboBox->count() == 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevicesToSet"), this, 2, 0);
        return;
    }
    slot_ConfirmedSave();
}

void AttendancePointSetDlg::slot_ConfirmedSave()
{
    if (m_saving)
        return;
    QVector<NODE> checked;
    treeView->getItemDataChecked(checked);
    if (checked.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SelectAtLeastOneAttendanceGroup"), this, 2,
                                                0);
        return;
    }
    std::vector<int> ids;
    QStringList names;
    for (const NODE &n : checked) {
        ids.push_back(n.id);
        names << n.name;
    }
    m_point.set_attendance_group_ids(ids);
    const QString content = QStringLiteral("%1_%2").arg(comboBox->currentText(), names.join(QLatin1Char(',')));
    const QString uid = comboBox->currentData().toString();
    if (!uid.isEmpty())
        m_point.set_dev_chn_uid(uid.toStdString());
    m_point.set_enable_state(widgetSwitchControl->isToggled() ? 2 : 1);
    m_saving = true;
    auto *manager = DAXClientAttendanceManager::instance();
    if (m_mode == 0) {
        TelvarAddAttendanceMapDeviceStrategyRequestMessage request;
        request.setAttendanceMapDeviceStrategy(m_point);
        manager->addAttendanceMapDeviceStrategy(
                request, this,
                [this, content](TelvarAddAttendanceMapDeviceStrategyResponseMessage &) {
                    m_saving = false;
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddAttendancePoint, content, kModule);
                    Q_EMIT signal_newAttendancePointSuccess();
                    close();
                },
                [this](const ClientRequestError &) {
                    m_saving = false;
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_AddFailed"), this, 2, 0);
                });
        return;
    }
    TelvarSetAttendanceMapDeviceStrategyRequestMessage request;
    request.setAttendanceMapDeviceStrategy(m_point);
    manager->setAttendanceMapDeviceStrategy(
            request, this,
            [this, content](TelvarSetAttendanceMapDeviceStrategyResponseMessage &) {
                m_saving = false;
                CuDAXClientLogManager::instance()->addLog(LogKind::ModifyAttendancePoint, content, kModule);
                Q_EMIT signal_modifyAttendancePointSuccess();
                close();
            },
            [this](const ClientRequestError &) {
                m_saving = false;
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_UpdateFailed"), this, 2, 0);
            });
}
