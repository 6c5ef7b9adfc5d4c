#include "devconfig/recorder/newnvrrecordconfigwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/nvrscheduletime.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/recorder/recorderrules.h"
#include "message/recorderparammessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

NewNvrRecordConfigWidget::NewNvrRecordConfigWidget(QWidget *parent)
    : BaseWidget(parent), m_policies(std::make_unique<std::vector<ST_MSGRecordPolicy>>())
{
    setObjectName(QStringLiteral("NewNvrRecordConfigWidget"));
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    column->addLayout(grid);
    m_channelLabel = new QLabel(this);
    m_channelLabel->setObjectName(QStringLiteral("labelChannel"));
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("comboBoxChannel"));
    m_channel->setFixedWidth(180);
    m_recordLabel = new QLabel(this);
    m_recordLabel->setObjectName(QStringLiteral("labelRecord"));
    m_record = new ZNSwitchControl(this);
    m_record->setObjectName(QStringLiteral("widgetRecord"));
    m_record->setFixedWidth(50);
    m_audioLabel = new QLabel(this);
    m_audioLabel->setObjectName(QStringLiteral("labelAudio"));
    m_audio = new ZNSwitchControl(this);
    m_audio->setObjectName(QStringLiteral("widgetAudio"));
    m_audio->setFixedWidth(50);
    grid->addWidget(m_channelLabel, 0, 0);
    grid->addWidget(m_channel, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_recordLabel, 1, 0);
    grid->addWidget(m_record, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_audioLabel, 2, 0);
    grid->addWidget(m_audio, 2, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    m_schedule = new NVRScheduleTime(this);
    m_schedule->setObjectName(QStringLiteral("widgetSchedule"));
    m_schedule->setFixedHeight(216);
    column->addWidget(m_schedule);
    column->addStretch(1);

    m_binding = new FieldBinding(this, {
            FieldRow("widgetRecord", "recordEnable", FieldKind::Switch),
            FieldRow("widgetAudio", "audioEnable", FieldKind::Switch),
    });
    initForm();
}

NewNvrRecordConfigWidget::~NewNvrRecordConfigWidget() = default;

void NewNvrRecordConfigWidget::initForm()
{
    connect(m_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NewNvrRecordConfigWidget::slotChannelChanged);
    connect(m_record, &ZNSwitchControl::toggled, this, &NewNvrRecordConfigWidget::slot_recordEnabled);
    retranslateUi();
    slot_recordEnabled(false);
}

void NewNvrRecordConfigWidget::retranslateUi()
{
    m_channelLabel->setText(AppLanguageTr::translate("TK_Channel"));
    m_recordLabel->setText(AppLanguageTr::translate("TK_Record"));
    m_audioLabel->setText(AppLanguageTr::translate("TK_Audio"));
    AppStyleHelper::updateWidgetStyle(m_record, 19);
    AppStyleHelper::updateWidgetStyle(m_audio, 19);
}

const std::vector<ST_MSGRecordPolicy> &NewNvrRecordConfigWidget::policies() const
{
    return *m_policies;
}

const ST_MSGRecordPolicy *NewNvrRecordConfigWidget::keptPolicy(int channelNo) const
{
    for (const ST_MSGRecordPolicy &p : *m_policies) {
        if (p.get_channelNo() == channelNo)
            return &p;
    }
    return nullptr;
}

void NewNvrRecordConfigWidget::loadRecordPolicy(int deviceId)
{
    ClientRequest::cancel(m_loadTicket);
    ClientRequest::cancel(m_saveTicket);
    m_saveTicket = 0;
    // Nothing may be saved until this recorder's policies are read.
    m_deviceId = -1;
    m_policies->clear();
    {
        const QSignalBlocker block(m_channel);
        m_channel->clear();
    }
    TelvarGetRecordPolicyRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.device_id = deviceId;
    request.set_allChannels(1);
    m_loadTicket = ClientRequest::send<TelvarGetRecordPolicyResponseMessage>(
            request, this,
            [this, deviceId](TelvarGetRecordPolicyResponseMessage &answer) {
                m_loadTicket = 0;
                m_deviceId = deviceId;
                *m_policies = answer.getRecordPolicyList();
                {
                    const QSignalBlocker block(m_channel);
                    for (const ST_MSGRecordPolicy &p : *m_policies)
                        m_channel->addItem(QString::fromStdString(p.get_channelName()), p.get_channelNo());
                }
                if (!m_policies->empty()) {
                    m_channel->setCurrentIndex(0);
                    showPolicy(m_policies->front());
                }
                Q_EMIT loaded(true, QString());
            },
            [this](const ClientRequestError &error) {
                m_loadTicket = 0;
                Q_EMIT loaded(false, error.text());
            });
}

void NewNvrRecordConfigWidget::showPolicy(const ST_MSGRecordPolicy &policy)
{
    m_binding->load(policy);
    // The switch changes quietly on a load: the rows follow it here.
    slot_recordEnabled(policy.get_recordEnable());
    m_schedule->setScheduleTimeParam(recorder::policySchedule(policy));
}

void NewNvrRecordConfigWidget::slotChannelChanged(int index)
{
    const int channelNo = index < 0 ? 0 : m_channel->itemData(index).toInt();
    if (const ST_MSGRecordPolicy *p = index < 0 ? nullptr : keptPolicy(channelNo))
        showPolicy(*p);
}

void NewNvrRecordConfigWidget::slot_recordEnabled(bool on)
{
    m_audioLabel->setVisible(on);
    m_audio->setVisible(on);
    m_schedule->setVisible(on);
}

bool NewNvrRecordConfigWidget::applyRecordPolicy(int deviceId)
{
    m_refusal.clear();
    if (m_deviceId < 0 || m_deviceId != deviceId || m_policies->empty()) {
        m_refusal = AppLanguageTr::translate("TK_RecordPolicyNotLoaded");
        return false;
    }
    const int channelNo = m_channel->currentData().toInt();
    ScheduleTimeParam schedule;
    m_schedule->getScheduleTimeParam(schedule, -1);
    const int crowded = recorder::crowdedWeekDay(schedule, NVRScheduleTime::kMaxRangesPerDay);
    if (crowded >= 0) {
        m_refusal = AppLanguageTr::translate("TK_RecordScheduleTooManyRanges");
        return false;
    }
    TelvarSetRecordPolicyRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.device_id = deviceId;
    ST_MSGRecordPolicy edited;
    bool matched = false;
    for (const ST_MSGRecordPolicy &kept : *m_policies) {
        if (kept.get_channelNo() == channelNo && !matched) {
            edited = kept;
            m_binding->store(edited);
            recorder::setPolicySchedule(edited, schedule);
            matched = true;
            request.addRecordPolicy(edited);
        } else {
            request.addRecordPolicy(kept);
        }
    }
    ClientRequest::cancel(m_saveTicket);
    m_saveTicket = ClientRequest::send<TelvarSetRecordPolicyResponseMessage>(
            request, this,
            [this, deviceId, edited, matched](TelvarSetRecordPolicyResponseMessage &) {
                m_saveTicket = 0;
                const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::SetRecordPolicy,
                        device ? QString::fromStdString(device->get_device_name()) : QString::number(deviceId),
                        QStringLiteral("TK_DeviceConfig"));
                // Reselecting the channel shows what was saved.
                if (matched && m_deviceId == deviceId) {
                    for (ST_MSGRecordPolicy &kept : *m_policies) {
                        if (kept.get_channelNo() == edited.get_channelNo())
                            kept = edited;
                    }
                }
                Q_EMIT applied(true, QString());
            },
            [this](const ClientRequestError &error) {
                m_saveTicket = 0;
                Q_EMIT applied(false, error.text());
            });
    return true;
}
