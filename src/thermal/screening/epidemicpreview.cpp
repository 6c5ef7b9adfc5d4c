#include "thermal/screening/epidemicpreview.h"

#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/livespeech.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "util/system.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/thermal/thermalconfig.h"
#include "common/authuserinfowidget.h"
#include "message/aimessages.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/deviceparammessages.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/previewconfigwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/tempsnapwidget.h"
#include "thermal/screening/windowstrategyloader.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

// Announcements waiting beyond this are dropped, oldest first.
constexpr int kSpeechBacklog = 10;
constexpr int kMaxWatched = 4;

void setStated(QPushButton *button, const char *state)
{
    button->setProperty("stated", QLatin1String(state));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace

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
    auto *recordsHead = new QHBoxLayout;
    recordsHead->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_titleRecords = new QLabel(this);
    m_titleRecords->setObjectName(QStringLiteral("labelMeasureTemp"));
    recordsHead->addWidget(m_titleRecords);
    recordsHead->addStretch();
    m_soundButton = new QPushButton(this);
    m_soundButton->setObjectName(QStringLiteral("pushButtonSound"));
    m_soundButton->setFixedSize(16, 16);
    m_soundButton->setIconSize(QSize(16, 16));
    m_soundButton->setFlat(true);
    m_soundButton->setCheckable(false);
    recordsHead->addWidget(m_soundButton);
    m_configButton = new QPushButton(this);
    m_configButton->setObjectName(QStringLiteral("pushButtonConfig"));
    m_configButton->setFixedSize(16, 16);
    m_configButton->setFlat(true);
    m_configButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/set_16.png")));
    recordsHead->addWidget(m_configButton);
    right->addLayout(recordsHead);
    m_records = new TempSnapWidget(this);
    m_records->setObjectName(QStringLiteral("widgetTempSnap"));
    m_records->setFixedWidth(336);
    right->addWidget(m_records, 1);
    main->addLayout(right);
    m_loader = new WindowStrategyLoader(this);
    connect(m_loader, &WindowStrategyLoader::finished, this, &EpidemicPreview::applyStrategies);
    connect(m_soundButton, &QPushButton::clicked, this, &EpidemicPreview::on_pushButtonSound_clicked);
    connect(m_configButton, &QPushButton::clicked, this, &EpidemicPreview::on_pushButtonConfig_clicked);
    connect(m_records, &TempSnapWidget::sendTempInfo, this, &EpidemicPreview::slot_handleTempVoice);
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
    connect(m_overTemps, &OverTempSnapWidget::signalClearOverTempSnap, this,
            &EpidemicPreview::slot_saveClearOverTempSnapTime, Qt::UniqueConnection);
    connect(DaxClient::instance(), &DaxClient::signalDeviceInfoChanged, this,
            [this](const TelvarDevice &device, TelvarOperatorType type) { slot_deviceInfoChanged(device, int(type)); });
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
    setStated(m_soundButton, "open");
    m_soundButton->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    retranslateUi();
}

void EpidemicPreview::retranslateUi()
{
    m_titleStatistics->setText(AppLanguageTr::translate("TK_DataStatistics"));
    m_titleDevices->setText(AppLanguageTr::translate("TK_DeviceList"));
    m_titleRecords->setText(AppLanguageTr::translate("TK_MeasureTemperatureRecord"));
}

int EpidemicPreview::configWindow() const
{
    const QVariant instance = property("priviewWinId");
    return instance.isValid() ? instance.toInt() : 0;
}

int EpidemicPreview::strategyWindow() const
{
    const QVariant instance = property("priviewWinId");
    return instance.isValid() ? instance.toInt() + 1 : 0;
}

void EpidemicPreview::doAfterWidgetShow()
{
    if (m_shown) {
        m_statistics->slot_querySnapStatistic();
        return;
    }
    m_shown = true;
    loadSnapConfig();
    refreshOrganisation();
    m_loader->load(strategyWindow(), DaxClient::instance()->getCurUserId());
}

// ---- watched channels and organisation ---------------------------------------

void EpidemicPreview::loadSnapConfig()
{
    m_snapConfig = ScreeningConfig::getEpidemicPreviewConfigParam(configWindow());
    collectChannelUids();
    if (m_snapConfig.allChannels) {
        // Held in memory only: the next start rebuilds it the same way.
        while (m_snapConfig.channelUids.size() > kMaxWatched)
            m_snapConfig.channelUids.removeLast();
        m_snapConfig.channelCount = m_snapConfig.channelUids.size();
        if (!m_snapConfig.channelUids.isEmpty())
            m_snapConfig.allChannels = false;
    }
    handleNvrChannelUIDSnap();
}

QStringList EpidemicPreview::collectChannelUids()
{
    if (m_snapConfig.allChannels) {
        m_snapConfig.channelUids.clear();
        DaxClient *client = DaxClient::instance();
        std::vector<TelvarDevice> devices = client->getCurUserDevices();
        DaxClient::filtDeviceByShowType(devices, 11);
        for (const TelvarDevice &device : devices) {
            std::vector<TelvarChannel> channels;
            client->getChannelsByDeviceId(device.get_id(), channels);
            const bool recorder = DaxClient::isNVROrDVRDeviceType(device.get_device_type_id());
            for (const TelvarChannel &channel : channels) {
                const int type = recorder ? channel.get_channel_type_id() : device.get_device_type_id();
                if (DaxClient::isThermoDetectorDevice(type))
                    m_snapConfig.channelUids << QString::fromStdString(channel.get_channel_uid());
            }
        }
    }
    m_snapConfig.channelCount = m_snapConfig.channelUids.size();
    return m_snapConfig.channelUids;
}

void EpidemicPreview::handleNvrChannelUIDSnap()
{
    DaxClient *client = DaxClient::instance();
    std::set<std::string, std::greater<std::string>> uids;
    for (const QString &uid : m_snapConfig.channelUids) {
        QString deviceUid;
        int number = 0;
        if (!DaxClient::parseChannelUID(uid, deviceUid, number))
            continue;
        const TelvarDevice *device = client->getDevicesByUid(deviceUid.toStdString());
        if (!device || !DaxClient::isNVROrDVRDeviceType(device->get_device_type_id()))
            continue;
        if (device->get_ai_detect() == -99999 || System::isHaveTheAIdetectType(device->get_ai_detect(), 5))
            uids.insert(uid.toStdString());
    }
    DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(strategyWindow(), uids);
}

void EpidemicPreview::saveSnapConfig(const IntelligentSnapConfigParam &param)
{
    if (!ScreeningConfig::setEpidemicPreviewConfigParam(configWindow(), param))
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
    m_snapConfig = param;
}

void EpidemicPreview::refreshOrganisation()
{
    m_orgaNodes.clear();
    DaxClient::instance()->getOrgaNodeList(m_orgaNodes);
    if (!m_orgaNodes.empty()) {
        auto node = std::find_if(m_orgaNodes.begin(), m_orgaNodes.end(),
                                 [&](const NODE &n) { return n.id == m_snapConfig.orgaId; });
        if (node == m_orgaNodes.end())
            node = m_orgaNodes.begin();
        const int type = m_snapConfig.statisticsType == 0 || m_snapConfig.statisticsType == -99999
                ? 3
                : m_snapConfig.statisticsType;
        m_filterButton->setText(node->name);
        m_statistics->querySnapStatistic(node->id, node->name, type);
        m_orgaId = node->id;
        m_snapConfig.orgaId = node->id;
        m_snapConfig.statisticsType = type;
    }
    m_statistics->setNoMaskVisible(!m_strategies.empty() && m_strategies.front().get_show_total_no_mask() == 2);
}

void EpidemicPreview::slot_deviceInfoChanged(const TelvarDevice &device, int operatorType)
{
    if (operatorType != 0 && operatorType != 1 && operatorType != 3)
        return;
    const int type = device.get_device_type_id();
    const bool recorder = DaxClient::isNVROrDVRDeviceType(type);
    if (!recorder && !DaxClient::isThermoDetectorDevice(type))
        return;
    if (!ScreeningConfig::getEpidemicPreviewConfigParam(configWindow()).allChannels)
        return;
    std::vector<TelvarChannel> channels;
    DaxClient::instance()->getChannelsByDeviceId(device.get_id(), channels);
    QStringList uids;
    for (const TelvarChannel &c : channels)
        if (DaxClient::isThermoDetectorDevice(c.get_channel_type_id()) || DaxClient::isThermoDetectorDevice(type))
            uids << QString::fromStdString(c.get_channel_uid());
    for (const QString &uid : uids) {
        if (operatorType == 1) {
            m_snapConfig.channelUids.removeOne(uid);
        } else {
            if (m_snapConfig.channelUids.size() > kMaxWatched - 1)
                break;
            if (!m_snapConfig.channelUids.contains(uid))
                m_snapConfig.channelUids << uid;
        }
    }
    m_snapConfig.channelCount = m_snapConfig.channelUids.size();
    QTimer::singleShot(300, this, &EpidemicPreview::handleNvrChannelUIDSnap);
}

// ---- strategies and announcements ----------------------------------------------

void EpidemicPreview::applyStrategies(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    m_strategies = strategies;
    m_strategiesLoaded = true;
    SpeechHelper::instance()->clearList();
    if (!m_strategies.empty()) {
        const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
        m_records->setCardSize(first.get_card_size());
        m_overTemps->setCardSize(first.get_card_size());
        m_records->setStrategy(first);
        m_overTemps->setStrategy(first);
        m_placeholder->setStrategy(first);
        m_placeholder->setVisible(true);
        if (first.get_temperature_record_mode() == 2)
            m_records->slot_clearNormalTempSnapPicture(false);
    }
    m_statistics->setNoMaskVisible(!m_strategies.empty() && m_strategies.front().get_show_total_no_mask() == 2);
    if (!m_historyLoaded)
        queryHistory();
    Q_EMIT strategiesApplied();
}

void EpidemicPreview::queryHistory()
{
    auto *history = new QueryHistoricalData(this);
    connect(history, &QueryHistoricalData::signalHistoryCompareNotifyReceived, this,
            [this](const TelvarCompareNotifyMessageList &notices) {
                if (m_released)
                    return;
                for (const TelvarCompareNotifyMessage &notice : notices)
                    takeNotice(notice, 3, false);
            });
    connect(history, &QueryHistoricalData::finished, this, [this, history](bool) {
        m_historyLoaded = true;
        history->deleteLater();
    });
    const auto window = screening::historyWindow(m_strategies, QDateTime::currentDateTime());
    HistoryQueryParam param;
    param.startTime = window.first;
    param.endTime = window.second;
    param.channelUids = m_snapConfig.channelUids;
    if (!history->queryHistoryData(param)) {
        m_historyLoaded = true;
        history->deleteLater();
    }
}

void EpidemicPreview::slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState, QString time,
                                           int p_nArchiveGroupID, int p_nMaskStatus)
{
    if (!m_soundOn)
        return;
    LiveSpeech::Face face;
    face.name = name;
    face.temperature = temp;
    face.temperatureState = p_nTemperatureState;
    face.time = time;
    face.groupId = p_nArchiveGroupID;
    face.maskStatus = p_nMaskStatus;
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const QString decimalWord = AppTranslationHelper::instance()->getCurrentLanguage() == QLocale::Russian
            ? AppLanguageTr::translate("TK_And")
            : QString();
    const QString sentence = LiveSpeech::screeningSentenceFor(m_strategies, face, QDate::currentDate().dayOfWeek() % 7,
                                                              fahrenheit, decimalWord);
    if (!sentence.isEmpty())
        SpeechHelper::instance()->addSpeech(sentence, kSpeechBacklog);
}

// An operator other than the administrator may have to give the password
// again first (the edition's choice); the dialog opens on its confirmation.
void EpidemicPreview::on_pushButtonConfig_clicked()
{
    if (!AuthUserInfoWidget::isAsked()) {
        openStrategyDialog();
        return;
    }
    if (!m_auth) {
        m_auth = new AuthUserInfoWidget(this);
        connect(m_auth, &AuthUserInfoWidget::signalConfirm, this, [this](int code) {
            if (code == 1)
                openStrategyDialog();
        });
    }
    m_auth->showAuthDialog();
}

void EpidemicPreview::openStrategyDialog()
{
    if (!m_strategiesLoaded)
        return;
    if (!m_config) {
        m_config = new PreviewConfigWidget(this);
        connect(m_config, &PreviewConfigWidget::saveFinished, this, [this](bool ok) {
            // A failure the closed dialog cannot show shows on the page.
            if (!ok && !m_config->isVisible())
                setTips(m_config->lastTip(), 2);
        });
    }
    disconnect(m_config, &PreviewConfigWidget::ParmChanged, this, &EpidemicPreview::slotPreviewParmChanged);
    connect(m_config, &PreviewConfigWidget::ParmChanged, this, &EpidemicPreview::slotPreviewParmChanged);
    m_configButton->setEnabled(false);
    TelvarGetPersonGroupListRequestMessage groups;
    const auto show = [this](const QVector<QPair<int, QString>> &libraries) {
        m_configButton->setEnabled(true);
        m_config->setLibraries(libraries);
        m_config->setStrategies(m_strategies);
        m_config->showZNDialog();
    };
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            groups, this,
            [show](TelvarGetPersonGroupListResponseMessage &answer) {
                QVector<QPair<int, QString>> libraries;
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    libraries.append({g.get_id(), AppTranslationHelper::getStringAfterTranslation(g.get_group_name())});
                show(libraries);
            },
            [show](const ClientRequestError &) { show({}); });
}

void EpidemicPreview::slotPreviewParmChanged()
{
    if (m_config)
        applyStrategies(m_config->getStrategies());
}

void EpidemicPreview::on_pushButtonSound_clicked()
{
    m_soundOn = !m_soundOn;
    setStated(m_soundButton, m_soundOn ? "open" : "close");
    // The style has no picture of its own for the two states.
    m_soundButton->setIcon(style()->standardIcon(m_soundOn ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
    if (!m_soundOn)
        SpeechHelper::instance()->clearList();
}

void EpidemicPreview::slot_saveClearOverTempSnapTime()
{
    m_records->slot_clearOverTempSnapPicture(false);
    IntelligentSnapConfigParam param = m_snapConfig;
    param.overTempClearTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    saveSnapConfig(param);
}

void EpidemicPreview::releaseResource()
{
    m_released = true;
    disconnect(DAXClientAILiveManager::instance(), nullptr, this, nullptr);
    SpeechHelper::instance()->clearList();
    if (m_shown)
        DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(strategyWindow(), {});
}

void EpidemicPreview::showFilter()
{
    if (!m_filter) {
        m_filter = new SnapStaticFilterWidget(this);
        connect(m_filter, &SnapStaticFilterWidget::sendNode, this, [this](const NODE &node, int type) {
            if (node.id != -99999 && node.id != 0)
                m_orgaId = node.id;
            const TelvarGroup *group = DaxClient::instance()->getOrgaInfoById(m_orgaId);
            const QString name = group ? QString::fromStdString(group->get_group_name()) : node.name;
            m_filterButton->setText(name);
            m_statistics->querySnapStatistic(m_orgaId, name, type);
            // The choice is the window's from now on, with the channels held now.
            IntelligentSnapConfigParam param = m_snapConfig;
            param.orgaId = m_orgaId;
            param.statisticsType = type;
            saveSnapConfig(param);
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

void EpidemicPreview::takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource, bool live)
{
    const TelvarSnapTargetSource &source = notice.get_snap_target();
    const bool thermal = DaxClient::isThermoDetectorDevice(source.get_device_type()) && source.get_temperature_flag() == 1;
    for (const TelvarArchiveCompareInfo &match : screening::acceptedPairs(
                 notice, thermal, m_snapConfig.allChannels, m_snapConfig.channelUids, m_strategies))
        takePair(notice, match, dataSource, live);
}

void EpidemicPreview::takePair(const TelvarCompareNotifyMessage &notice, const TelvarArchiveCompareInfo &match,
                               int dataSource, bool live)
{
    TelvarSnapTargetSource source = notice.get_snap_target();
    const QString remote = QString::fromStdString(source.get_snap_url());
    const QString local = SnapCache::localPath(remote);
    if (local.isEmpty()) {
        qWarning() << "EpidemicPreview: a snapshot picture outside the cache is dropped";
        return;
    }
    // The pictures lie on the server that holds the snapshot: the login
    // server's (a recorder's faces) on the session's own connection.
    const std::string &server = source.get_server_uid();
    const bool own = server.empty() || server == DaxClient::instance()->getLoginServerUid() || dataSource == 2;
    const long handle = own ? long(DaxClient::instance()->getCurClientHandle())
                            : DAXClientAIAlarmManager::instance()->getIAUServerHandle(server);
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(source.get_server_uid()), 2);
        return;
    }
    auto info = std::make_shared<screening::CompareSnapInfo>();
    source.snap_url = local.toStdString();
    TelvarSnapTargetInfo target = notice.getSnapTarget();
    target.source = source;
    info->snapTarget = target;
    info->compareInfo = match;
    info->live = live;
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
                if (info->live)
                    m_statistics->addSnapStatistic(true, state == 1, s.get_mask_status() == 2,
                                                   dataSource == 2 ? 3 : 1);
                m_records->addSnap(*info);
                if (screening::entersOverTempStrip(s, m_snapConfig.overTempClearTime))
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
            [this](const ClientRequestError &error) { setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3); });
}
