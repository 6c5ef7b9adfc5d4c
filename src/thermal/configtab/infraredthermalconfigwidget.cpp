#include "thermal/configtab/infraredthermalconfigwidget.h"

#include "devconfig/kit/devconfigasync.h"
#include "thermal/configtab/ptzpopupwidget.h"
#include "thermal/configtab/thermalareaconfigurewiget.h"
#include "thermal/configtab/thermalparameterwidget.h"
#include "thermal/configtab/thermalvideowin.h"
#include "thermal/thermallogkinds.h"

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/linkagemessages.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr char kOwner[] = "InfraredThermalConfigWidget::event";
// The video is stretched once it has had time to start.
constexpr int kStretchDelayMs = 500;

} // namespace

InfraredThermalConfigWidget::InfraredThermalConfigWidget(QWidget *parent) : DevConfigTabPage(parent)
{
    buildForm();
    initForm();
}

InfraredThermalConfigWidget::~InfraredThermalConfigWidget() = default;

void InfraredThermalConfigWidget::buildForm()
{
    setObjectName(QStringLiteral("infraredThermalConfigWidget"));
    resize(694, 431);
    setWindowTitle(QStringLiteral("Form"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->addItem(QString());
    m_list->addItem(QString());
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("optionsStackedWidget"));
    row->addWidget(m_list, 1);
    row->addWidget(m_stack, 6);

    auto *paramPage = new QWidget(m_stack);
    paramPage->setObjectName(QStringLiteral("ThemalParamPage"));
    auto *paramRow = new QHBoxLayout(paramPage);
    auto *scroll = new QScrollArea(paramPage);
    scroll->setObjectName(QStringLiteral("scrollArea_4"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_4"));
    auto *contentsLayout = new QVBoxLayout(contents);
    m_param = new ThermalParameterWidget(contents);
    m_param->setObjectName(QStringLiteral("widgetThemalParam"));
    contentsLayout->addWidget(m_param);
    scroll->setWidget(contents);
    paramRow->addWidget(scroll, 1);
    paramRow->addStretch(1);
    m_stack->addWidget(paramPage);

    auto *areaPage = new QWidget(m_stack);
    areaPage->setObjectName(QStringLiteral("ThermalAreaConfigurePage"));
    auto *areaRow = new QHBoxLayout(areaPage);
    auto *left = new QVBoxLayout;
    m_video = new ThermalVideoWin(areaPage);
    m_video->setObjectName(QStringLiteral("thermalVideoPlayWidget"));
    left->addWidget(m_video, 8);
    auto *buttonRow = new QHBoxLayout;
    m_ptzButton = new QPushButton(areaPage);
    m_ptzButton->setObjectName(QStringLiteral("PTZButton"));
    m_ptzButton->setMinimumSize(80, 28);
    buttonRow->addStretch();
    buttonRow->addWidget(m_ptzButton);
    buttonRow->addStretch();
    left->addLayout(buttonRow, 1);
    areaRow->addLayout(left, 1);
    m_area = new ThermalAreaConfigureWiget(areaPage);
    m_area->setObjectName(QStringLiteral("thermalAreaConfigurewidget"));
    areaRow->addWidget(m_area, 1);
    m_stack->addWidget(areaPage);
    connect(m_ptzButton, &QPushButton::clicked, this, &InfraredThermalConfigWidget::slot_OpenPTZ);
}

void InfraredThermalConfigWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_list, 18);
    retranslateUi();
    m_list->setCurrentRow(0);
    m_stack->setCurrentIndex(0);
    connect(m_list, &QListWidget::currentRowChanged, this, &InfraredThermalConfigWidget::slotItemsChange,
            Qt::UniqueConnection);
}

void InfraredThermalConfigWidget::retranslateUi()
{
    if (m_list->count() >= 2) {
        m_list->item(0)->setText(AppLanguageTr::translate("TK_Temperature"));
        m_list->item(1)->setText(AppLanguageTr::translate("TK_ThermalAreaConfig"));
    }
    m_ptzButton->setText(QStringLiteral("PTZ"));
}

TelvarChannel *InfraredThermalConfigWidget::channel() const
{
    return m_channelId ? SessionDevices::getChannelById(m_channelId) : nullptr;
}

TelvarDevice *InfraredThermalConfigWidget::device() const
{
    return m_hasDevice ? SessionDevices::getDevicesById(m_deviceId) : nullptr;
}

std::string InfraredThermalConfigWidget::cmuId() const
{
    const TelvarDevice *d = device();
    return d ? std::to_string(d->get_cmu_id()) : std::string();
}

void InfraredThermalConfigWidget::updateConfigParm(TelvarChannel *ch)
{
    if (!ch)
        return;
    // Pointers into the cache do not survive a refresh: keep the ids.
    m_channelId = ch->get_id();
    m_deviceId = ch->get_device_id();
    m_hasDevice = SessionDevices::getDevicesById(m_deviceId) != nullptr;
    m_channelUid = ch->get_channel_uid();
    if (m_hasDevice)
        slotItemsChange(m_list->currentRow());
}

void InfraredThermalConfigWidget::closeVideo()
{
    m_video->stopPlay();
    m_video->clearDraw(true);
}

void InfraredThermalConfigWidget::moveTransparentRect()
{
    if (m_video->isVisible())
        m_video->moveTransparentRect();
}

void InfraredThermalConfigWidget::slotItemsChange(int row)
{
    m_stack->setCurrentIndex(row);
    m_video->stopPlay();
    m_video->clearDraw(true);
    if (!channel() || !device())
        return;
    if (row == 0)
        loadParameters();
    else if (row == 1)
        loadAreas();
}

void InfraredThermalConfigWidget::sendAsync(TelvarRequestMessage &request)
{
    // Only the latest read's answer counts.
    devconfig::cancelTracked(m_waiting);
    m_waiting = devconfig::sendTracked(request, this, [this](const devconfig::AsyncAnswer &answer) {
        m_waiting = 0;
        handleAnswer(answer);
    });
    m_handle = m_waiting;
}

void InfraredThermalConfigWidget::loadParameters()
{
    const TelvarChannel *ch = channel();
    TelvarPTZAbilityRequestMessage request;
    request.setCmd("get_ptz_capability");
    request.setChannelUID(ch->get_channel_uid());
    request.device_id = ch->get_device_id();
    request.setCMUID("-99999");
    sendAsync(request);
}

void InfraredThermalConfigWidget::loadAreas()
{
    m_video->createDetectionTransparent(1);
    m_video->setDrawType(DrawType_None);
    m_video->setCoordinateExtent(QSizeF(ThermalVideoWin::kDrawWidth, ThermalVideoWin::kDrawHeight));
    m_area->setVideoWin(m_video);
    m_video->clearDraw(true);
    m_video->setMaxAreasNum(1);
    m_video->setMaxPointsNum(12);
    TelvarGetThermalAreaInfoRequestMessage request;
    request.setCMUID(cmuId());
    request.setCmd("get_thermal_area_info");
    request.setDeviceId(m_deviceId);
    request.setQueryType(1);
    request.setChannelUid(m_channelUid);
    sendAsync(request);
}

void InfraredThermalConfigWidget::handleAnswer(const devconfig::AsyncAnswer &answer)
{
    if (!answer.usable()) {
        // An error ends the chain: nothing further is asked.
        devconfig::reportAsyncFailure(answer, this, 1, kOwner);
        Q_EMIT loaded(false);
        return;
    }
    const QString name = answer.response->getClassName();
    if (name == QLatin1String("TelvarPTZAbilityResponseMessage")) {
        const TelvarPTZAbility &a = static_cast<TelvarPTZAbilityResponseMessage *>(answer.response)->get_ability();
        m_param->setPresetSupported(a.get_direction_control() == 1 && a.get_preset() == 1);
        if (const TelvarChannel *ch = channel()) {
            TelvarGetThermalAbilityRequestMessage request;
            request.setCMUID(cmuId());
            request.setCmd("get_thermal_ability");
            request.setDeviceId(m_deviceId);
            request.setChannelUid(ch->get_channel_uid());
            sendAsync(request);
        }
    } else if (name == QLatin1String("TelvarGetThermalAbilityResponseMessage")) {
        m_param->setThermalAbility(static_cast<TelvarGetThermalAbilityResponseMessage *>(answer.response)->get_ability());
        TelvarGetThermalBaseParamRequestMessage request;
        request.setCMUID(cmuId());
        request.setCmd("get_thermal_base_param");
        request.setDeviceId(m_deviceId);
        request.setChannelUID(m_channelUid);
        sendAsync(request);
    } else if (name == QLatin1String("TelvarGetThermalBaseParamResponseMessage")) {
        m_param->setThermalBaseParam(*static_cast<TelvarGetThermalBaseParamResponseMessage *>(answer.response));
        Q_EMIT loaded(true);
    } else if (name == QLatin1String("TelvarGetThermalAreaInfoResponseMessage")) {
        const auto *areas = static_cast<TelvarGetThermalAreaInfoResponseMessage *>(answer.response);
        if (!areas->get_thermal_temperature_params().empty())
            m_presetMode = areas->get_thermal_temperature_params().front().get_mode() == 1;
        if (const TelvarChannel *ch = channel()) {
            m_video->setChannelId(ch->get_id());
            m_video->startPlay(1);
            QTimer::singleShot(kStretchDelayMs, this, &InfraredThermalConfigWidget::setThrmalVideoStretchingSlot);
        }
        ZNLoaddingWidget loading(m_area, false);
        loading.start(0);
        m_area->setAreaInfo(*areas);
        loading.stop();
        Q_EMIT loaded(true);
    } else {
        qWarning().noquote() << kOwner << "unexpected answer" << name;
    }
}

void InfraredThermalConfigWidget::setThrmalVideoStretchingSlot()
{
    m_video->videoStretch(1, 4);
}

void InfraredThermalConfigWidget::applyChange(int, int)
{
    applyChange();
}

void InfraredThermalConfigWidget::applyChange()
{
    if (!channel() || !device()) {
        reportApplyOutcome(ApplyOutcome::Refused);
        return;
    }
    // One write at a time: Apply while one is on its way sends nothing.
    if (m_writing) {
        reportApplyOutcome(ApplyOutcome::Skipped);
        return;
    }
    if (m_list->currentRow() == 0)
        applyParameters();
    else if (m_list->currentRow() == 1)
        applyAreas();
}

void InfraredThermalConfigWidget::writeEnded(const std::string &channelUid, const ClientRequestError *error)
{
    m_writing = false;
    if (error) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_Fail") + error->text(), nullptr, 2, 0);
        Q_EMIT applied(false);
        Q_EMIT DevConfigTabPage::applied(false, m_deviceId);
        return;
    }
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), nullptr, 1, 0);
    CuDAXClientLogManager::instance()->addLog(LogKind::SetThermal, SessionDevices::getDevNameByChannelID(channelUid),
                                              QStringLiteral("TK_DeviceConfig"));
    Q_EMIT applied(true);
    Q_EMIT DevConfigTabPage::applied(true, m_deviceId);
}

template<class Response>
void InfraredThermalConfigWidget::sendWrite(const TelvarRequestMessage &request, const std::string &channelUid)
{
    m_writing = true;
    reportApplyOutcome(ApplyOutcome::Sent);
    ClientRequest::send<Response>(
            request, this, [this, channelUid](Response &) { writeEnded(channelUid, nullptr); },
            [this, channelUid](const ClientRequestError &error) { writeEnded(channelUid, &error); });
}

void InfraredThermalConfigWidget::applyParameters()
{
    if (!m_param->checkParam()) {
        // The reason stands under its field; the message names it too.
        const QString why = m_param->refusal();
        ZNMessageBoxFlowDownWidget::showMessage(why.isEmpty() ? AppLanguageTr::translate("TK_Fail") : why, nullptr, 2, 0);
        reportApplyOutcome(ApplyOutcome::Refused);
        Q_EMIT applied(false);
        return;
    }
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
    if (!ch || !device())
        return;
    TelvarSetThermalBaseParamRequestMessage request;
    request.setCMUID(cmuId());
    request.setCmd("set_thermal_base_param");
    request.setDeviceId(m_deviceId);
    request.setChannelUID(ch->get_channel_uid());
    TelvarThermalBaseParam param;
    m_param->getThermalBaseParam(param);
    request.setThermalBaseParam(param);
    sendWrite<TelvarSetThermalBaseParamResponseMessage>(request, m_channelUid);
}

void InfraredThermalConfigWidget::applyAreas()
{
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
    if (!ch || !device())
        return;
    TelvarSetThermalAreaInfoRequestMessage request;
    request.setCMUID(cmuId());
    request.setCmd("set_thermal_area_info");
    request.setDeviceId(m_deviceId);
    request.setChannelUid(ch->get_channel_uid());
    TelvarThermalTemperatureParam set;
    set.mode = telvar::kUnsetInt;
    set.preset = telvar::kUnsetInt;
    const int result = m_area->getAreaInfo(set);
    if (result != 0) {
        // The message names the area's row, counted from 1 as the table shows.
        QString text = AppLanguageTr::translate(ThermalAreaConfigureWiget::resultKey(result));
        if (m_area->failedRow() >= 0)
            text += QStringLiteral(" (%1 %2)").arg(AppLanguageTr::translate("TK_AreaRow")).arg(m_area->failedRow() + 1);
        ZNMessageBoxFlowDownWidget::showMessage(text, nullptr, 2, 0);
        reportApplyOutcome(ApplyOutcome::Refused);
        Q_EMIT applied(false);
        return;
    }
    request.setThermalTemperatureParamList({set});
    request.setOperateType(2);
    sendWrite<TelvarSetThermalAreaInfoResponseMessage>(request, m_channelUid);
}

PTZPopupWidget *InfraredThermalConfigWidget::ptzPopup() const
{
    return findChild<PTZPopupWidget *>(QStringLiteral("PTZPopupWidget"));
}

void InfraredThermalConfigWidget::slot_OpenPTZ(bool)
{
    PTZPopupWidget *popup = ptzPopup();
    if (!popup) {
        popup = new PTZPopupWidget(m_video);
        popup->setObjectName(QStringLiteral("PTZPopupWidget"));
    }
    popup->setPresetMode(m_presetMode);
    popup->setChannel(channel());
    popup->showZNDialog();
    // In the video window's own coordinates, at its lower right corner.
    popup->placeInOwner();
}

void registerThermalTab(DevConfigTabs &tabs)
{
    tabs.add({8, QStringLiteral("InfraredThermalConfigTab"), QStringLiteral("infraredThermalConfigWidget"),
              "TK_InfraredThermal", false, [](QWidget *parent) { return new InfraredThermalConfigWidget(parent); },
              [](const DevConfigTabContext &context) {
                  return !context.device || !DeviceTypes::isNVROrDVRDeviceType(context.device->get_device_type_id());
              },
              nullptr});
}
