#include "thermal/formthermalsnappolicy.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "thermal/formstrategycopywidget.h"
#include "thermal/models/healthrows.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/thermal/thermalchannels.h"
#include "thermal/thermallogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/thermalmessages.h"

#include <QtCore/QHash>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    return line;
}

} // namespace

struct FormThermalSnapPolicy::Private
{
    QString channelUid;
    int deviceId = 0;
    ScheduleTimeParam schedule;
    ClientRequest::Ticket reading = 0;

    QLabel *header = nullptr;
    ZNTreeView *tree = nullptr;
    QWidget *panel = nullptr;
    QLabel *labelSnap = nullptr;
    ZNSwitchControl *enable = nullptr;
    QPushButton *alarmConfig = nullptr;
    QLabel *labelInterval = nullptr;
    QLineEdit *interval = nullptr;
    QLabel *unitSecond = nullptr;
    QLabel *labelCount = nullptr;
    QLineEdit *count = nullptr;
    QLabel *unitPiece = nullptr;
    // Beside each number, why it was refused (hidden until then).
    QHash<QLineEdit *, QLabel *> refusals;
    QLabel *labelDefence = nullptr;
    QPushButton *defence = nullptr;
    QPushButton *copy = nullptr;
    QPushButton *apply = nullptr;
    FormStrategyCopyWidget *copyDialog = nullptr;
    ScheduleTimeWidget *scheduleEditor = nullptr;
};

FormThermalSnapPolicy::FormThermalSnapPolicy(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FormThermalSnapPolicy"));
    resize(731, 534);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    d->header = new QLabel(this);
    d->header->setFixedHeight(36);
    d->tree = new ZNTreeView(this);
    d->tree->setObjectName(QStringLiteral("treeViewChannel"));
    left->addWidget(d->header);
    left->addWidget(d->tree, 1);
    outer->addLayout(left);

    d->panel = new QWidget(this);
    d->panel->setObjectName(QStringLiteral("widgetPolicy"));
    auto *rows = new QVBoxLayout(d->panel);
    rows->setContentsMargins(40, 20, 100, 80);
    rows->setSpacing(40);
    const auto row = [&] {
        auto *r = new QHBoxLayout;
        r->setSpacing(25);
        rows->addLayout(r);
        return r;
    };
    const auto label = [&](const char *name) {
        auto *l = new QLabel(d->panel);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(150);
        return l;
    };
    const auto button = [&](const char *name) {
        auto *b = new QPushButton(d->panel);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 28);
        return b;
    };
    QHBoxLayout *r1 = row();
    d->labelSnap = label("labelTempatureAlarmSnap");
    d->enable = new ZNSwitchControl(d->panel);
    d->enable->setObjectName(QStringLiteral("switchControlEnable"));
    d->enable->setMaximumSize(50, 20);
    d->alarmConfig = button("pushButtonAlarmConfig");
    r1->addWidget(d->labelSnap);
    r1->addWidget(d->enable);
    r1->addWidget(d->alarmConfig);
    r1->addStretch(1);
    rows->addWidget(separator(d->panel));
    const auto numberRow = [&](QLabel *&caption, const char *captionName, QLineEdit *&edit, const char *editName,
                               QLabel *&unit) {
        QHBoxLayout *r = row();
        caption = label(captionName);
        edit = new QLineEdit(d->panel);
        edit->setObjectName(QLatin1String(editName));
        edit->setMinimumWidth(150);
        unit = new QLabel(d->panel);
        auto *refusal = new QLabel(d->panel);
        refusal->setObjectName(QLatin1String(editName) + QStringLiteral("Refusal"));
        refusal->setProperty("error", true);
        refusal->hide();
        d->refusals.insert(edit, refusal);
        // A new value is judged again at the next Apply.
        connect(edit, &QLineEdit::textEdited, refusal, &QWidget::hide);
        r->addWidget(caption);
        r->addWidget(edit);
        r->addWidget(unit);
        r->addWidget(refusal);
        r->addStretch(1);
    };
    numberRow(d->labelInterval, "labelSnapInterval", d->interval, "lineEditSnapInterval", d->unitSecond);
    numberRow(d->labelCount, "labelSnapCount", d->count, "lineEditSnapCount", d->unitPiece);
    rows->addWidget(separator(d->panel));
    QHBoxLayout *r6 = row();
    d->labelDefence = label("labelDefenceTime");
    d->defence = button("pushButtonDefenceTime");
    r6->addWidget(d->labelDefence);
    r6->addWidget(d->defence);
    r6->addStretch(1);
    auto *r7 = new QHBoxLayout;
    rows->addLayout(r7);
    r7->addStretch(1);
    d->copy = button("pushButtonCopy");
    d->apply = button("pushButtonApply");
    r7->addWidget(d->copy);
    r7->addWidget(d->apply);
    rows->addStretch(1);
    outer->addWidget(d->panel, 1);
    initForm();
}

FormThermalSnapPolicy::~FormThermalSnapPolicy() = default;

FormStrategyCopyWidget *FormThermalSnapPolicy::copyDialog() const
{
    return d->copyDialog;
}

const ScheduleTimeParam &FormThermalSnapPolicy::scheduleTime() const
{
    return d->schedule;
}

QString FormThermalSnapPolicy::currentChannelUid() const
{
    return d->channelUid;
}

void FormThermalSnapPolicy::initForm()
{
    d->panel->setEnabled(false);
    retranslateUi();
    for (QPushButton *b : {d->alarmConfig, d->defence, d->copy, d->apply})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(d->header, 9);
    AppStyleHelper::updateWidgetStyle(d->enable, 19);
    const QRegularExpression digits(QStringLiteral("[0-9]{1,9}"));
    d->interval->setValidator(new QRegularExpressionValidator(digits, d->interval));
    d->count->setValidator(new QRegularExpressionValidator(digits, d->count));
    d->copyDialog = new FormStrategyCopyWidget(this);
    d->copyDialog->hide();
    connect(d->alarmConfig, &QPushButton::clicked, this, &FormThermalSnapPolicy::slot_alarmConfig);
    connect(d->defence, &QPushButton::clicked, this, &FormThermalSnapPolicy::slot_deployed);
    connect(d->apply, &QPushButton::clicked, this, &FormThermalSnapPolicy::slot_apply);
    connect(d->copy, &QPushButton::clicked, this, &FormThermalSnapPolicy::slot_copyPolicyTo);
    connect(d->tree, &ZNTreeView::signalNodeClicked, this, &FormThermalSnapPolicy::slot_treeItemClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &FormThermalSnapPolicy::slot_DeviceInfoChanged);
    d->scheduleEditor = new ScheduleTimeWidget(this);
    d->scheduleEditor->hide();
    connect(d->scheduleEditor, &ScheduleTimeWidget::signal_SaveTime, this, &FormThermalSnapPolicy::slot_SaveTime);
}

void FormThermalSnapPolicy::retranslateUi()
{
    d->header->setText(AppLanguageTr::translate("TK_Device"));
    d->labelSnap->setText(AppLanguageTr::translate("TK_TempatureAlarmSnap"));
    d->alarmConfig->setText(AppLanguageTr::translate("TK_AlarmConfig"));
    d->labelInterval->setText(AppLanguageTr::translate("TK_SnapInterval"));
    d->unitSecond->setText(AppLanguageTr::translate("TK_Second"));
    d->labelCount->setText(AppLanguageTr::translate("TK_SnapCount"));
    d->unitPiece->setText(AppLanguageTr::translate("TK_Piece"));
    d->labelDefence->setText(AppLanguageTr::translate("TK_DefenceTime"));
    d->defence->setText(AppLanguageTr::translate("TK_DefenceTime"));
    d->copy->setText(AppLanguageTr::translate("TK_Copy"));
    d->apply->setText(AppLanguageTr::translate("TK_Apply"));
}

void FormThermalSnapPolicy::doAfterWidgetShow()
{
    initChannelTree();
}

void FormThermalSnapPolicy::doAfterWidgetHide()
{
    // The tree is built again at every show: nothing to keep.
}

void FormThermalSnapPolicy::slot_DeviceInfoChanged(TelvarDevice, TelvarOperatorType)
{
    initChannelTree();
}

void FormThermalSnapPolicy::initChannelTree()
{
    d->tree->clearItemData();
    d->tree->showToolTip(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(d->tree);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    d->tree->expandTreeNodes(codes);
    // Thermal cameras with their first channel, and recorders with their
    // thermal channels: the channels a policy can be set for.
    const std::map<int, std::vector<TelvarChannel>> kept = ThermalChannels::getCurUserThermalChannels();
    std::vector<TelvarDevice> devices;
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices())
        if (kept.count(device.get_id()))
            devices.push_back(device);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, DeviceTreeNodes::filtChannelByShowType(kept, 8), 2, false, 0);
    for (NODE &n : nodes)
        n.checked = false;
    if (!nodes.isEmpty())
        d->tree->appendItemData(nodes, true);
    d->tree->setDropFlag(true);
}

void FormThermalSnapPolicy::slot_SaveTime(ScheduleTimeParam param)
{
    d->schedule = param;
}

void FormThermalSnapPolicy::slot_deployed()
{
    d->scheduleEditor->setScheduleTime(d->schedule);
    d->scheduleEditor->showZNDialog();
}

void FormThermalSnapPolicy::slot_treeItemClicked(const Node &node)
{
    if (!DeviceTreeNodes::isSignalChannelDvice(node.type)) {
        d->panel->setEnabled(false);
        return;
    }
    TelvarChannel *channel = SessionDevices::getChannelById(node.id);
    if (!channel)
        return;
    const QString uid = QString::fromStdString(channel->get_channel_uid());
    if (uid.isEmpty())
        return;
    d->channelUid = uid;
    d->deviceId = channel->get_device_id();
    ClientRequest::cancel(d->reading);
    TelvarGetThermalStrategyRequestMessage request;
    request.setChannelUID(uid.toStdString());
    d->reading = ClientRequest::send<TelvarGetThermalStrategyResponseMessage>(
            request, this,
            [this](TelvarGetThermalStrategyResponseMessage &answer) {
                d->reading = 0;
                d->panel->setEnabled(true);
                showPolicy(answer.get_strategies().empty() ? ST_MSGThermalStrategyParamsInfo()
                                                           : answer.get_strategies().front());
                Q_EMIT policyShown(true);
            },
            [this](const ClientRequestError &error) {
                d->reading = 0;
                d->panel->setEnabled(false);
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                Q_EMIT policyShown(false);
            });
}

void FormThermalSnapPolicy::showPolicy(const ST_MSGThermalStrategyParamsInfo &policy)
{
    d->enable->setToggle(policy.get_enable() > 0);
    const auto shown = [](int n) { return QString::number(n > 0 ? n : 1); };
    d->interval->setText(shown(policy.get_snapInterval()));
    d->count->setText(shown(policy.get_snapCount()));
    d->schedule = health::scheduleOf(policy.get_timeList());
}

bool FormThermalSnapPolicy::getPolicyFromForm(ST_MSGThermalStrategyParamsInfo &policy)
{
    if (d->channelUid.isEmpty())
        return false;
    bool ok = true;
    for (QLineEdit *edit : {d->interval, d->count}) {
        // A refused number stays as typed, with the reason beside it.
        const QString why = health::checkPolicyNumber(edit->text());
        QLabel *refusal = d->refusals.value(edit);
        refusal->setText(why);
        refusal->setVisible(!why.isEmpty());
        if (!why.isEmpty()) {
            if (ok)
                edit->setFocus();
            ok = false;
        }
    }
    if (!ok)
        return false;
    if (d->schedule.getScheduleTimeList().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DefenceTimeNull"), this, 3, 0);
        return false;
    }
    policy.channelUID = d->channelUid.toStdString();
    policy.enable = d->enable->isToggled() ? 1 : 0;
    policy.snapInterval = d->interval->text().toInt();
    policy.snapCount = d->count->text().toInt();
    policy.timeList = health::segmentsOf(d->schedule);
    return true;
}

void FormThermalSnapPolicy::slot_apply()
{
    ST_MSGThermalStrategyParamsInfo policy;
    if (!getPolicyFromForm(policy))
        return;
    const QString uid = d->channelUid;
    const auto failed = [this](const ClientRequestError &error) {
        ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
        Q_EMIT policyApplied(false);
    };
    const auto written = [this, uid] {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), this, 1, 0);
        const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
        CuDAXClientLogManager::instance()->addLog(LogKind::SetThermalSnapPolicy,
                                                  channel ? QString::fromStdString(channel->get_channel_name()) : QString(),
                                                  QStringLiteral("TK_ThermalCaptureStrategy"));
        Q_EMIT policyApplied(true);
    };
    TelvarGetThermalStrategyRequestMessage request;
    request.setChannelUID(uid.toStdString());
    ClientRequest::send<TelvarGetThermalStrategyResponseMessage>(
            request, this,
            [this, policy, failed, written](TelvarGetThermalStrategyResponseMessage &answer) mutable {
                // Never a second policy: the first stored one is changed.
                if (!answer.get_strategies().empty()) {
                    policy.strategyId = answer.get_strategies().front().get_strategyId();
                    TelvarSetThermalStrategyRequestMessage set;
                    set.setThermalStrategyParamsInfo(policy);
                    ClientRequest::send<TelvarSetThermalStrategyResponseMessage>(
                            set, this, [written](TelvarSetThermalStrategyResponseMessage &) { written(); }, failed);
                } else {
                    policy.strategyId = telvar::kUnsetInt;
                    TelvarAddThermalStrategyRequestMessage add;
                    add.setThermalStrategyParamsInfo(policy);
                    ClientRequest::send<TelvarAddThermalStrategyResponseMessage>(
                            add, this, [written](TelvarAddThermalStrategyResponseMessage &) { written(); }, failed);
                }
            },
            failed);
}

void FormThermalSnapPolicy::slot_copyPolicyTo()
{
    if (!d->copyDialog || d->channelUid.isEmpty())
        return;
    ST_MSGThermalStrategyParamsInfo policy;
    if (!getPolicyFromForm(policy))
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(d->channelUid);
    if (channel)
        d->copyDialog->showCopyDialog(channel->get_id(), policy);
}

void FormThermalSnapPolicy::slot_alarmConfig()
{
    const TelvarDevice *device = d->deviceId > 0 ? SessionDevices::getDevicesById(d->deviceId) : nullptr;
    if (!device) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DevEditFailed"), this, 2, 0);
        return;
    }
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), QString::fromStdString(device->get_device_uid()));
    params.insert(QStringLiteral("tabIndex"), QStringLiteral("InfraredThermalConfigTab"));
    if (DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NotSupportDeviceConfiguration"), this, 2, 0);
        return;
    }
    gotoFunctionCard(FunctionDeviceConfig, params);
}
