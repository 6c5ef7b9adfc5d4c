#include "devconfig/tabs/facealgorithmcfgwidget.h"

#include "clientlib/core/clientrequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

QSlider *thresholdSlider(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    return slider;
}

QGridLayout *thresholdGrid(QWidget *panel, QLabel *label, QSlider *slider, const char *minName, const char *maxName)
{
    auto *grid = new QGridLayout;
    label->setMinimumWidth(70);
    grid->addWidget(label, 0, 0);
    grid->addWidget(slider, 0, 1, 1, 2);
    auto *min = new QLabel(QStringLiteral("0"), panel);
    min->setObjectName(QString::fromLatin1(minName));
    auto *max = new QLabel(QStringLiteral("1"), panel);
    max->setObjectName(QString::fromLatin1(maxName));
    max->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(min, 1, 1);
    grid->addWidget(max, 1, 2);
    return grid;
}

// The device's CMU id and id: the server checks that they agree.
template<class Req>
bool fillDevice(Req &request, int channelId)
{
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!device)
        return false;
    ST_MsgChannelUidInfo target;
    target.set_cmu_id(std::to_string(device->get_cmu_id()));
    target.set_device_id(device->get_id());
    request.setDeviceInfo(target);
    return true;
}

} // namespace

FaceAlgorithmCfgWidget::FaceAlgorithmCfgWidget(QWidget *parent) : DevConfigTabPage(parent)
{
    setObjectName(QStringLiteral("FaceAlgorithmCfgWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("widgetSlider"));
    m_panel->setFixedWidth(500);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(10, 40, 10, 10);
    panelLayout->setSpacing(50);
    m_confidenceLabel = new QLabel(m_panel);
    m_confidenceLabel->setObjectName(QStringLiteral("labelZhixindu"));
    m_qualityLabel = new QLabel(m_panel);
    m_qualityLabel->setObjectName(QStringLiteral("labelQuality"));
    m_confidence = thresholdSlider(m_panel, "horizontalSliderZhixindu");
    m_quality = thresholdSlider(m_panel, "horizontalSliderQuality");
    panelLayout->addLayout(thresholdGrid(m_panel, m_confidenceLabel, m_confidence, "labelZhixinduMin", "labelZhixinduMax"));
    panelLayout->addLayout(thresholdGrid(m_panel, m_qualityLabel, m_quality, "labelQualityMin", "labelQualityMax"));
    row->addWidget(m_panel);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    initForm();
}

void FaceAlgorithmCfgWidget::initForm()
{
    for (QSlider *s : {m_confidence, m_quality}) {
        s->setRange(0, 10);
        s->setSingleStep(1);
        s->setValue(8);
    }
    connect(m_quality, &QSlider::valueChanged, this, &FaceAlgorithmCfgWidget::slotSliderMoved);
    connect(m_confidence, &QSlider::valueChanged, this, &FaceAlgorithmCfgWidget::slotSliderMoved);
    m_qualityTip = new QLabel(m_panel);
    m_qualityTip->setObjectName(QStringLiteral("qualityTip"));
    m_confidenceTip = new QLabel(m_panel);
    m_confidenceTip->setObjectName(QStringLiteral("confidenceTip"));
    for (QLabel *tip : {m_qualityTip, m_confidenceTip}) {
        tip->setFixedSize(25, 25);
        tip->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    retranslateUi();
}

void FaceAlgorithmCfgWidget::retranslateUi()
{
    m_confidenceLabel->setText(AppLanguageTr::translate("TK_ConfidenceCoefficient"));
    m_qualityLabel->setText(AppLanguageTr::translate("TK_MassFraction"));
}

void FaceAlgorithmCfgWidget::doAfterWidgetShow()
{
    updateConfidenceTip(m_confidence->value());
    updateQualityTip(m_quality->value());
}

int FaceAlgorithmCfgWidget::sliderValue(float threshold)
{
    return int(threshold * 10.0f);
}

float FaceAlgorithmCfgWidget::threshold(int sliderValue)
{
    return float(sliderValue * 0.1);
}

QPoint FaceAlgorithmCfgWidget::tipPosition(const QSlider *slider, int value) const
{
    if (!slider)
        return {};
    const QPoint at = slider->mapTo(m_panel, QPoint(0, 0));
    const float offset = float(double(value) * slider->width() / slider->maximum());
    return {at.x() + int(offset - 12.5f), at.y() - 30};
}

void FaceAlgorithmCfgWidget::updateConfidenceTip(int value)
{
    if (!m_confidenceTip)
        return;
    m_confidenceTip->move(tipPosition(m_confidence, value));
    m_confidenceTip->setText(QString::number(float(value) / float(m_confidence->maximum()), 'f', 1));
}

void FaceAlgorithmCfgWidget::updateQualityTip(int value)
{
    if (!m_qualityTip)
        return;
    m_qualityTip->move(tipPosition(m_quality, value));
    m_qualityTip->setText(QString::number(float(value) / float(m_quality->maximum()), 'f', 1));
}

void FaceAlgorithmCfgWidget::slotSliderMoved(int position)
{
    if (sender() == m_quality)
        updateQualityTip(position);
    else
        updateConfidenceTip(position);
}

void FaceAlgorithmCfgWidget::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ParamError"), this, 3, 0);
        return;
    }
    m_channelId = channel->get_id();
    // Only the channel shown last fills the sliders.
    ClientRequest::cancel(m_readTicket);
    m_readTicket = 0;
    TelvarGetFaceBoxAnithmeticParamsRequestMessage request;
    if (!fillDevice(request, m_channelId)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ParamError"), this, 3, 0);
        return;
    }
    m_readTicket = ClientRequest::send<TelvarGetFaceBoxAnithmeticParamsResponseMessage>(
            request, this,
            [this](TelvarGetFaceBoxAnithmeticParamsResponseMessage &response) {
                m_readTicket = 0;
                m_confidence->setValue(sliderValue(response.get_confidence()));
                m_quality->setValue(sliderValue(response.get_quality()));
            },
            [this](const ClientRequestError &error) {
                m_readTicket = 0;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void FaceAlgorithmCfgWidget::applyChange(int, int)
{
    // One write at a time: Apply while one is on its way sends nothing.
    if (m_saving)
        return;
    TelvarSetFaceBoxAnithmeticParamsRequestMessage request;
    if (!fillDevice(request, m_channelId))
        return;
    request.set_confidence(threshold(m_confidence->value()));
    request.set_quality(threshold(m_quality->value()));
    const int channelId = m_channelId;
    m_saving = true;
    ClientRequest::send<TelvarSetFaceBoxAnithmeticParamsResponseMessage>(
            request, this,
            [this, channelId](TelvarSetFaceBoxAnithmeticParamsResponseMessage &) {
                m_saving = false;
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SaveSuccess"), this, 1, 0);
                const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::SetFaceAlgorithm,
                        channel ? SessionDevices::getDevNameByChannelID(channel->get_channel_uid()) : QString(),
                        QStringLiteral("TK_DeviceConfig"));
            },
            [this](const ClientRequestError &error) {
                m_saving = false;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}
