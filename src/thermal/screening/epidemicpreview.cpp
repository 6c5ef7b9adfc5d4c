#include "thermal/screening/epidemicpreview.h"

#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/deviceparammessages.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/tempsnapwidget.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

EpidemicPreview::EpidemicPreview(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("EpidemicPreview"));
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(4);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget"));
    left->setFixedWidth(300);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    leftLayout->setContentsMargins(6, 6, 0, 0);
    auto *statHead = new QHBoxLayout;
    m_titleStatistics = new QLabel(left);
    m_titleStatistics->setObjectName(QStringLiteral("labelDataStatistics"));
    m_filterButton = new QPushButton(left);
    m_filterButton->setObjectName(QStringLiteral("pushButtonOrgaGroup"));
    m_filterButton->setIcon(QIcon(QStringLiteral(":/images/home/common/drop.png")));
    statHead->addWidget(m_titleStatistics);
    statHead->addStretch();
    statHead->addWidget(m_filterButton);
    leftLayout->addLayout(statHead);
    m_statistics = new SnapStatisticWidget(left);
    m_statistics->setObjectName(QStringLiteral("widgetCircle"));
    m_statistics->setMaximumHeight(280);
    leftLayout->addWidget(m_statistics, 1);
    m_titleDevices = new QLabel(left);
    m_titleDevices->setObjectName(QStringLiteral("labelDeviceList"));
    leftLayout->addWidget(m_titleDevices);
    m_devices = new RealtimeTempDeviceWidget(left);
    m_devices->setObjectName(QStringLiteral("pageDevice"));
    leftLayout->addWidget(m_devices, 2);
    main->addWidget(left);

    auto *centre = new QVBoxLayout;
    m_placeholder = new NoshowVideoWidget(this);
    m_placeholder->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centre->addWidget(m_placeholder, 1);
    m_overTemps = new OverTempSnapWidget(this);
    m_overTemps->setObjectName(QStringLiteral("widgetSnap"));
    m_overTemps->setFixedHeight(220);
    centre->addWidget(m_overTemps);
    main->addLayout(centre, 10);

    auto *right = new QVBoxLayout;
    m_titleRecords = new QLabel(this);
    m_titleRecords->setObjectName(QStringLiteral("labelMeasureTemp"));
    right->addWidget(m_titleRecords);
    m_records = new TempSnapWidget(this);
    m_records->setObjectName(QStringLiteral("widgetTempSnap"));
    m_records->setFixedWidth(336);
    right->addWidget(m_records, 1);
    main->addLayout(right);
    initForm();
}

EpidemicPreview::~EpidemicPreview() = default;

void EpidemicPreview::initForm()
{
    // The window's strategy as a window without one shows it: small cards,
    // the default prompt texts.
    const ST_MSGVoiceBroadcastStrategy strategy = screening::newStrategy(1, 2);
    m_records->setStrategy(strategy);
    m_records->setCardSize(3);
    m_overTemps->setStrategy(strategy);
    m_overTemps->setCardSize(3);
    m_placeholder->setStrategy(strategy);
    m_statistics->setNoMaskVisible(true);
    connect(m_filterButton, &QPushButton::clicked, this, &EpidemicPreview::showFilter);
    connect(m_devices, &RealtimeTempDeviceWidget::sig_openIOOutput, this, &EpidemicPreview::slot_OpenIOOutputWidget);
    connect(m_overTemps, &OverTempSnapWidget::signalClearOverTempSnap, m_records,
            [this] { m_records->slot_clearOverTempSnapPicture(false); });
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalProcessOverTemperatureAlarm, this,
            [this](const std::vector<int> &alarmIds) {
                QVector<TelvarSnapTargetSource> processed;
                for (const int id : alarmIds) {
                    TelvarSnapTargetSource s;
                    s.alarm_id = id;
                    processed.push_back(s);
                }
                m_overTemps->slotOverTempAlarmProcessFinished(processed);
                m_statistics->slot_querySnapStatistic();
            });
    DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
    connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, this,
            &EpidemicPreview::slotCompareNotifyReceived);
    connect(live, &DAXClientAILiveManager::signalAiNvrCompareNotifyReceived, this,
            &EpidemicPreview::slotCompareNotifyReceived);
    DaxClient::instance()->getOrgaNodeList(m_orgaNodes);
    if (!m_orgaNodes.empty()) {
        m_orgaId = m_orgaNodes.front().id;
        m_statistics->querySnapStatistic(m_orgaId, m_orgaNodes.front().name, 3);
    }
    retranslateUi();
}

void EpidemicPreview::retranslateUi()
{
    m_titleStatistics->setText(AppLanguageTr::translate("TK_DataStatistics"));
    m_titleDevices->setText(AppLanguageTr::translate("TK_DeviceList"));
    m_titleRecords->setText(AppLanguageTr::translate("TK_MeasureTemperatureRecord"));
}

void EpidemicPreview::doAfterWidgetShow()
{
    m_statistics->slot_querySnapStatistic();
}

void EpidemicPreview::releaseResource()
{
    m_released = true;
    disconnect(DAXClientAILiveManager::instance(), nullptr, this, nullptr);
}

void EpidemicPreview::showFilter()
{
    if (!m_filter) {
        m_filter = new SnapStaticFilterWidget(this);
        connect(m_filter, &SnapStaticFilterWidget::sendNode, this, [this](const NODE &node, int type) {
            if (node.id != -99999 && node.id != 0)
                m_orgaId = node.id;
            const TelvarGroup *group = DaxClient::instance()->getOrgaInfoById(m_orgaId);
            m_statistics->querySnapStatistic(
                    m_orgaId, group ? QString::fromStdString(group->get_group_name()) : node.name, type);
        });
    }
    m_filter->setOrgaNodes(m_orgaNodes, m_orgaId, m_statistics->type());
    m_filter->move(m_filterButton->mapToGlobal(QPoint(0, m_filterButton->height())));
    m_filter->show();
    m_filter->raise();
    m_filter->activateWindow();
}

void EpidemicPreview::slotCompareNotifyReceived(const TelvarCompareNotifyMessageList &notices, int dataSource)
{
    if (m_released)
        return;
    for (const TelvarCompareNotifyMessage &notice : notices)
        takeNotice(notice, dataSource);
}

void EpidemicPreview::takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource)
{
    TelvarSnapTargetSource source = notice.get_snap_target();
    // Thermal cameras' measured faces only.
    if (!DaxClient::isThermoDetectorDevice(source.get_device_type()) || source.get_temperature_flag() != 1)
        return;
    const QString remote = QString::fromStdString(source.get_snap_url());
    const QString local = SnapCache::localPath(remote);
    if (local.isEmpty())
        return;
    const long handle = dataSource == 1 ? DAXClientAIAlarmManager::instance()->getIAUServerHandle(source.get_server_uid())
                                        : long(DaxClient::instance()->getCurClientHandle());
    if (handle <= 0)
        return;
    auto info = std::make_shared<screening::CompareSnapInfo>();
    source.snap_url = local.toStdString();
    TelvarSnapTargetInfo target = notice.getSnapTarget();
    target.source = source;
    info->snapTarget = target;
    if (!notice.getListArchive().empty())
        info->compareInfo = notice.getListArchive().front();
    info->live = true;
    FileTask task;
    task.files << FileTask::File{local, remote};
    task.clientHandle = int(handle);
    task.reuse = true;
    ++m_pending;
    FileRequest::download(
            task, this,
            [this, info, dataSource] {
                --m_pending;
                const TelvarSnapTargetSource &s = info->snapTarget.get_source();
                const int state = s.get_temperature_state();
                m_statistics->addSnapStatistic(true, state == 1, s.get_mask_status() == 2, dataSource == 1 ? 1 : 3);
                m_records->addSnap(*info);
                if (state == 1 && s.get_temperature_valid())
                    m_overTemps->appendPersonInfo(QString::fromStdString(s.get_snap_url()), s, info->compareInfo);
                m_placeholder->setTemperatureState(
                        DAXClientScreeningManager::convertNumberToTemperature(float(s.get_temperature()), true, true),
                        state);
            },
            [this](const FileRequestError &) { --m_pending; });
}

void EpidemicPreview::slot_OpenIOOutputWidget(int nChannelID)
{
    DaxClient *client = DaxClient::instance();
    const TelvarChannel *channel = client->getChannelById(nChannelID);
    const TelvarDevice *device = channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    if (!m_io)
        m_io = new IOOutputWidget(this);
    TelvarGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(device->get_device_uid());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.device_id = device->get_id();
    const TelvarChannel kept = *channel;
    ClientRequest::send<TelvarGetDeviceBaseParamResponseMessage>(
            request, this,
            [this, kept](TelvarGetDeviceBaseParamResponseMessage &answer) {
                m_io->setChannelIOOutput(qBound(0, answer.get_alarm_out_num(), 64), kept);
                m_io->showZNDialog();
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(
                        AppLanguageTr::translate("TK_GetFailed") + error.text(), this, 2);
            });
}
