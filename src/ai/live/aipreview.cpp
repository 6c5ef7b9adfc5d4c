#include "ai/live/aipreview.h"

#include "clientlib/ailive/livespeech.h"
#include "ai/live/previewsettings.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "ai/live/snapwidget.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/ailive/comparewidget.h"
#include "clientlib/ailive/filedatacachehelper.h"

#include "clientlib/ailive/pictureflow.h"
#include "clientlib/ailive/snapcomparesmessage.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/device/aidevicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"

#include "clientlib/video/formvideoplayer.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/ailivemessages.h"
#include "util/system.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kUnset = -99999;
constexpr int kFaceTarget = 0;
constexpr int kOn = 2;
const char kNoPicture[] = ":/images/home/charts/ai/image_nodate.png";
const char kTreeShown[] = ":/images/home/common/tree/tree_show.png";
const char kTreeHidden[] = ":/images/home/common/tree/tree_hidden.png";

QSize slideSizeOf(int cardSize)
{
    switch (cardSize) {
    case 1: return QSize(472, 603);
    case 2: return QSize(378, 483);
    case 3: return QSize(330, 422);
    default: return QSize();
    }
}

} // namespace

class AIPreview::Private
{
public:
    QToolBox *toolBox = nullptr;
    AIDeviceWidget *tree = nullptr;
    QPushButton *hideSideBar = nullptr;
    QWidget *main = nullptr;
    QHBoxLayout *outer = nullptr;
    FormVideoPlayer *player = nullptr;
    LiveStreamController *streams = nullptr;
    SnapWidget *strip = nullptr;
    QLabel *compareLabel = nullptr;
    QPushButton *filter = nullptr;
    QPushButton *config = nullptr;
    CompareWidget *panel = nullptr;

    bool refresh = true;
    QRect savedGeometry;
    PictureFlow *flow = nullptr;
    QTimer *flowClear = nullptr;
    QTimer *flowSlide = nullptr;
    PreviewSettings *settings = nullptr;
    IntelligentSnapConfigWidget *filterDialog = nullptr;
    bool fullScreen = false;
    bool pendingRelease = false;
    std::vector<ST_MSGVoiceBroadcastStrategy> strategies;

    int dataSource = 1;
    bool allChannels = true;
    QStringList channelUids;
    int channelCount = 0;
    bool shown = false;
    bool sideBarHidden = false;
    bool strategiesLoaded = false;
    bool historyLoaded = false;
    bool released = false;
    // The analysis servers were read for this page's comparisons.
    bool serversRead = false;
    int pending = 0;
    QueryHistoricalData *history = nullptr;
    QTimer *subscribeTimer = nullptr;
};

AIPreview::AIPreview(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("AILiveViewWidget"));
    resize(1157, 603);
    d->outer = new QHBoxLayout(this);
    d->outer->setObjectName(QStringLiteral("horizontalLayout"));
    d->outer->setSpacing(3);
    d->toolBox = new QToolBox(this);
    d->toolBox->setObjectName(QStringLiteral("toolBox"));
    d->toolBox->setMinimumSize(0, 0);
    d->tree = new AIDeviceWidget;
    d->tree->setObjectName(QStringLiteral("pageDevice"));
    d->toolBox->addItem(d->tree, QIcon(QLatin1String(kTreeHidden)), QString());
    d->toolBox->setCurrentIndex(0);
    d->hideSideBar = new QPushButton(this);
    d->hideSideBar->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    d->hideSideBar->setFixedSize(7, 67);
    d->main = new QWidget(this);
    d->main->setObjectName(QStringLiteral("widgetMain"));
    d->outer->addWidget(d->toolBox, 0);
    d->outer->addWidget(d->hideSideBar, 0);
    d->outer->addWidget(d->main, 1);
    auto *mainLayout = new QHBoxLayout(d->main);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    mainLayout->setSpacing(5);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto *video = new QVBoxLayout;
    video->setObjectName(QStringLiteral("verticalLayout"));
    d->player = new FormVideoPlayer(d->main);
    d->player->setObjectName(QStringLiteral("VideoPlayWidget"));
    d->player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->player->setMinimumSize(0, 0);
    d->strip = new SnapWidget(d->main);
    d->strip->setObjectName(QStringLiteral("widgetSnap"));
    d->strip->setFixedHeight(180);
    video->addWidget(d->player);
    video->addWidget(d->strip);
    auto *side = new QVBoxLayout;
    side->setObjectName(QStringLiteral("verticalLayout_2"));
    side->setSpacing(5);
    side->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout_4"));
    head->setSpacing(10);
    head->setContentsMargins(10, 10, 10, 0);
    d->compareLabel = new QLabel(d->main);
    d->compareLabel->setObjectName(QStringLiteral("labelCompare"));
    d->filter = new QPushButton(d->main);
    d->filter->setObjectName(QStringLiteral("pushButtonFilter"));
    d->filter->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    d->config = new QPushButton(d->main);
    d->config->setObjectName(QStringLiteral("pushButtonConfig"));
    d->config->setFixedSize(16, 16);
    d->config->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/setting_16.png")));
    head->addWidget(d->compareLabel);
    head->addStretch();
    head->addWidget(d->filter);
    head->addWidget(d->config);
    auto *line = new QFrame(d->main);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    d->panel = new CompareWidget(d->main);
    d->panel->setObjectName(QStringLiteral("widgetCompare"));
    d->panel->setFixedWidth(330);
    d->panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    side->addLayout(head);
    side->addWidget(line);
    side->addWidget(d->panel, 50);
    mainLayout->addLayout(video, 5);
    mainLayout->addLayout(side);

    d->flowClear = new QTimer(this);
    d->flowClear->setSingleShot(true);
    d->flowSlide = new QTimer(this);
    d->flowSlide->setSingleShot(true);
    d->subscribeTimer = new QTimer(this);
    d->subscribeTimer->setSingleShot(true);
    d->subscribeTimer->setInterval(300);
    connect(d->subscribeTimer, &QTimer::timeout, this, &AIPreview::handleNvrChannelUIDSnap);
    connect(d->toolBox, &QToolBox::currentChanged, this, &AIPreview::on_toolBox_currentChanged);
    connect(d->hideSideBar, &QPushButton::clicked, this, &AIPreview::on_pushButtonHideSideBar_clicked);
    connect(d->config, &QPushButton::clicked, this, &AIPreview::on_pushButtonConfig_clicked);
    connect(d->filter, &QPushButton::clicked, this, &AIPreview::slot_snapFilterConfig);

    d->player->setFunctionId(FunctionFaceRecognition);
    d->player->hideSaveButton();
    d->streams = new LiveStreamController(this);
    d->streams->setPlayer(d->player);
    d->streams->attachTree(d->tree);
    retranslateUi();
    initStyle();
    initConnections();
}

AIPreview::~AIPreview() = default;

void AIPreview::initForm()
{
    retranslateUi();
    initStyle();
    initConnections();
}

FormVideoPlayer *AIPreview::player() const { return d->player; }
LiveStreamController *AIPreview::streams() const { return d->streams; }
SnapWidget *AIPreview::snapWidget() const { return d->strip; }
CompareWidget *AIPreview::compareWidget() const { return d->panel; }
AIDeviceWidget *AIPreview::deviceWidget() const { return d->tree; }
PictureFlow *AIPreview::pictureFlow() const { return d->flow; }
PreviewSettings *AIPreview::settingsDialog() const { return d->settings; }
IntelligentSnapConfigWidget *AIPreview::filterDialog() const { return d->filterDialog; }
QTimer *AIPreview::flowSlideTimer() const { return d->flowSlide; }
QTimer *AIPreview::flowClearTimer() const { return d->flowClear; }
QStringList AIPreview::previewChannelUids() const { return d->channelUids; }
bool AIPreview::allChannels() const { return d->allChannels; }
bool AIPreview::isRefreshing() const { return d->refresh; }
int AIPreview::pendingDownloads() const { return d->pending; }
const std::vector<ST_MSGVoiceBroadcastStrategy> &AIPreview::voiceStrategies() const { return d->strategies; }
bool AIPreview::isLoaded() const { return d->strategiesLoaded && d->historyLoaded; }
QRect AIPreview::savedGeometry() const { return d->savedGeometry; }

void AIPreview::retranslateUi()
{
    d->toolBox->setItemText(d->toolBox->currentIndex(), AppLanguageTr::translate("TK_Device"));
    d->compareLabel->setText(AppLanguageTr::translate("TK_PersonGroup"));
    d->filter->setText(AppLanguageTr::translate("TK_Filter"));
}

void AIPreview::initStyle()
{
    d->hideSideBar->setProperty("stated", QStringLiteral("hide"));
    d->hideSideBar->style()->unpolish(d->hideSideBar);
    d->hideSideBar->style()->polish(d->hideSideBar);
}

void AIPreview::initConnections()
{
    // Made once each, whatever how often the wiring runs.
    const auto once = Qt::UniqueConnection;
    connect(d->tree, &DeviceWidget::clickDevConfig, this, &AIPreview::clickDevConfig, once);
    connect(d->strip, &SnapWidget::signalSearch, this, &AIPreview::slotSearch, once);
    connect(d->strip, &SnapWidget::stopRefresh, this, &AIPreview::slot_controllRefresh, once);
    connect(d->panel, &CompareWidget::signalSearch, this, &AIPreview::slotSearch, once);
    connect(d->panel, &CompareWidget::faceRecognitionSuccess, this, &AIPreview::slot_FaceRecognitionSuccess, once);
    connect(d->streams, &LiveStreamController::fullScreenChanged, this, &AIPreview::slotFullScreenButtonClicked, once);
    connect(d->flowClear, &QTimer::timeout, this, &AIPreview::slot_clearPictrueFlow, once);
    connect(d->flowSlide, &QTimer::timeout, this, &AIPreview::slot_showSlice, once);
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalProcessOverTemperatureAlarm, this, &AIPreview::slot_processOverTemperatureAlarm,
            once);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AIPreview::slot_deviceInfoChanged, once);
    // Made by the show and by a resumed refresh only.
    disconnectComparisons();
}

void AIPreview::connectComparisons()
{
    // The analysis servers' file stores are known before their first
    // comparison comes, so that it need not wait for them.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
    connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, this, &AIPreview::slotCompareNotifyReceived,
            Qt::UniqueConnection);
    connect(live, &DAXClientAILiveManager::signalAiNvrCompareNotifyReceived, this,
            &AIPreview::slotCompareNotifyReceived, Qt::UniqueConnection);
}

void AIPreview::disconnectComparisons()
{
    DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
    disconnect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, this, &AIPreview::slotCompareNotifyReceived);
    disconnect(live, &DAXClientAILiveManager::signalAiNvrCompareNotifyReceived, this,
               &AIPreview::slotCompareNotifyReceived);
}

QVector<QPair<int, int>> AIPreview::getCurrLayoutList() const
{
    return d->player->getCurrLayoutList();
}

QString AIPreview::getCurLayoutMode() const
{
    return d->player->getCurLayoutMode();
}

// ---- show ---------------------------------------------------------------

void AIPreview::doAfterWidgetShow()
{
    if (d->shown)
        return;
    loadSnapConfig();
    loadVoiceStrategies();
    restoreLayout();
    initPictureFlow();
    queryHistory();
    d->shown = true;
    connectComparisons();
    // The speech engine is made now, not at the first face.
    QTimer::singleShot(0, this, [] { SpeechHelper::instance()->prepare(); });
}

QList<QPair<QString, QString>> AIPreview::faceChannels() const
{
    QList<QPair<QString, QString>> out;
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 10);
    for (const TelvarDevice &device : devices) {
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
        const bool recorder = DeviceTypes::isNVROrDVRDeviceType(device.get_device_type_id());
        for (const TelvarChannel &c : channels) {
            const int type = recorder ? c.get_channel_type_id() : device.get_device_type_id();
            if (DeviceTypes::isFaceSearchDevice(type))
                out.append({QString::fromStdString(c.get_channel_uid()),
                            SessionDevices::getDevNameByChannelID(c.get_channel_uid())});
        }
    }
    return out;
}

std::vector<std::string> AIPreview::getPreviewChannelUids()
{
    if (d->allChannels) {
        d->channelUids.clear();
        for (const auto &channel : faceChannels())
            d->channelUids.append(channel.first);
    }
    d->channelCount = d->channelUids.size();
    std::vector<std::string> out;
    for (const QString &uid : d->channelUids)
        out.push_back(uid.toStdString());
    return out;
}

void AIPreview::loadSnapConfig()
{
    // The operator's last choice, kept in the settings: every channel, or
    // the ones chosen.
    const AiConfig::FaceRecognitionFilter stored = AiConfig::faceRecognitionFilter();
    d->allChannels = stored.allChannels || stored.channelUids.isEmpty();
    d->channelUids = d->allChannels ? QStringList() : stored.channelUids;
    getPreviewChannelUids();
    while (d->channelUids.size() > kMaxChannels)
        d->channelUids.removeLast();
    d->channelCount = d->channelUids.size();
    if (d->channelCount > 0)
        d->allChannels = false;
    handleNvrChannelUIDSnap();
}

std::set<std::string, std::greater<std::string>> AIPreview::recorderChannels() const
{
    std::set<std::string, std::greater<std::string>> uids;
    for (const QString &uid : d->channelUids) {
        QString deviceUid;
        int number = 0;
        if (!SessionDevices::parseChannelUID(uid, deviceUid, number))
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
        if (!device || !DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id()))
            continue;
        if (device->get_ai_detect() == kUnset || System::isHaveTheAIdetectType(device->get_ai_detect(), 5)
            || (device->get_ai_detect() & 1))
            uids.insert(uid.toStdString());
    }
    return uids;
}

void AIPreview::handleNvrChannelUIDSnap()
{
    if (d->released)
        return;
    DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(1, recorderChannels());
}

void AIPreview::restoreLayout()
{
    PREVIEWCONFIGPARAM param = SavedPreviews::get(FunctionFaceRecognition, 0);
    if (param.layoutId.isEmpty()) {
        playPreviewChannels();
        return;
    }
    bool ok = false;
    const int mode = param.layoutMode.toInt(&ok);
    if (ok && mode >= 0)
        d->player->playLastLayoutList(mode, param.layoutInfo);
    // Replayed once.
    param.uuid.clear();
    param.layoutId.clear();
    param.layoutMode.clear();
    param.picInPicModel = 0;
    param.openNewPage = true;
    SavedPreviews::set(FunctionFaceRecognition, 0, param);
}

void AIPreview::playPreviewChannels()
{
    // Nothing saved to replay: the channels whose faces the page shows play,
    // one a window, so that the faces come with their pictures.
    QVector<QPair<int, int>> cells;
    for (const QString &uid : d->channelUids) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
        if (!channel || channel->get_id() <= 0)
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        if (!device || device->get_device_state() != 1)
            continue;
        cells.append(qMakePair(channel->get_id(), cells.size() + 1));
    }
    if (!cells.isEmpty())
        d->player->playLastLayoutList(FormPlayer::modeForWindowCount(cells.size()), cells);
}

void AIPreview::queryHistory()
{
    if (!d->history) {
        d->history = new QueryHistoricalData(this);
        connect(d->history, &QueryHistoricalData::signalHistoryCompareNotifyReceived, this,
                [this](const TelvarCompareNotifyMessageList &history) { slotCompareNotifyReceived(history); });
        connect(d->history, &QueryHistoricalData::finished, this, [this] {
            d->historyLoaded = true;
            if (isLoaded())
                Q_EMIT loadFinished();
        });
    }
    HistoryQueryParam param;
    const QDateTime now = QDateTime::currentDateTime();
    param.startTime = now.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    param.endTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const std::string &uid : getPreviewChannelUids())
        param.channelUids.append(QString::fromStdString(uid));
    if (!d->history->queryHistoryData(param)) {
        d->historyLoaded = true;
        if (isLoaded())
            Q_EMIT loadFinished();
    }
}

// ---- strategies -----------------------------------------------------------

int AIPreview::displayMode() const
{
    return d->strategies.empty() ? 1 : d->strategies.front().get_display_mode();
}

bool AIPreview::showsStrangers() const
{
    return d->strategies.empty() || d->strategies.front().get_show_stranger() == kOn;
}

void AIPreview::loadVoiceStrategies()
{
    // The groups first (the defaults name all of them), then the window's
    // strategies; an empty list gets the two defaults, once.
    const auto fetch = [this](bool createDefaults, std::vector<int> groups) {
        TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.window_id = 1;
        ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
                request, this,
                [this, createDefaults, groups](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                    d->strategies = answer.get_strategies();
                    if (!d->strategies.empty() || !createDefaults) {
                        applyVoiceStrategy();
                        d->strategiesLoaded = true;
                        if (isLoaded())
                            Q_EMIT loadFinished();
                        return;
                    }
                    const auto defaults = LiveSpeech::defaultStrategies(ClientSession::getCurUserId(), groups);
                    auto remaining = std::make_shared<int>(int(defaults.size()));
                    for (const ST_MSGVoiceBroadcastStrategy &s : defaults) {
                        TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage add;
                        add.setVoiceBroadcastStrategy(s);
                        // Sent in order on one connection; the result is not checked.
                        ClientRequest::sendRaw(add, this, [this, remaining](int, TelvarResponseMessage *) {
                            if (--*remaining > 0)
                                return;
                            TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage again;
                            again.window_id = 1;
                            ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
                                    again, this,
                                    [this](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &list) {
                                        d->strategies = list.get_strategies();
                                        applyVoiceStrategy();
                                        d->strategiesLoaded = true;
                                        if (isLoaded())
                                            Q_EMIT loadFinished();
                                    },
                                    [this](const ClientRequestError &) {
                                        d->strategiesLoaded = true;
                                        if (isLoaded())
                                            Q_EMIT loadFinished();
                                    });
                        });
                    }
                },
                [this](const ClientRequestError &error) {
                    qDebug() << "AIPreview: the voice strategies could not be read" << error.code();
                    d->strategiesLoaded = true;
                    if (isLoaded())
                        Q_EMIT loadFinished();
                });
    };
    TelvarGetPersonGroupListRequestMessage groups;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            groups, this,
            [fetch](TelvarGetPersonGroupListResponseMessage &answer) {
                std::vector<int> ids;
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    ids.push_back(g.get_id());
                fetch(true, ids);
            },
            [fetch](const ClientRequestError &) { fetch(true, {}); });
}

void AIPreview::applyVoiceStrategy()
{
    if (d->strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = d->strategies.front();
    if (first.get_display_mode() == 1) {
        if (d->fullScreen) {
            d->pendingRelease = true;
        } else {
            d->player->disableScreenSignalSlots(false);
            d->player->disableSendMousePos(false);
        }
    } else if (first.get_display_mode() == 2) {
        d->player->disableScreenSignalSlots(true);
        d->player->disableSendMousePos(true);
    }
    const QSize size = slideSizeOf(first.get_card_size());
    if (d->flow && size.isValid())
        d->flow->setSlideSize(size);
}

void AIPreview::slotPreviewParmChanged()
{
    SpeechHelper::instance()->clearList();
    d->strategies.clear();
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.window_id = 1;
    ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this, [this](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                d->strategies = answer.get_strategies();
                applyVoiceStrategy();
            });
}

void AIPreview::slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState, QString time,
                                            int p_nArchiveGroupID, int p_nMaskStatus)
{
    LiveSpeech::Face face;
    face.name = name;
    face.temperature = temp;
    face.temperatureState = p_nTemperatureState;
    face.time = time;
    face.groupId = p_nArchiveGroupID;
    face.maskStatus = p_nMaskStatus;
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const QString sentence =
            LiveSpeech::sentenceFor(d->strategies, face, QDate::currentDate().dayOfWeek() % 7, fahrenheit);
    if (!sentence.isEmpty())
        SpeechHelper::instance()->addSpeech(sentence, kSpeechBacklog);
}

// ---- intake -----------------------------------------------------------------

void AIPreview::slotCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys, int dataSourec)
{
    LiveWork::Scope work("ai-live", LiveWork::Notice);
    if (d->released)
        return;
    d->dataSource = dataSourec;
    // The history's comparisons are handed over by a call, not a signal.
    const bool live = sender() == DAXClientAILiveManager::instance();
    for (const TelvarCompareNotifyMessage &n : compareNotifys)
        processCompareNotify(n, dataSourec, live);
}

void AIPreview::processCompareNotify(const TelvarCompareNotifyMessage &notice, int dataSourec, bool live)
{
    const TelvarSnapTargetInfo snapshot = notice.getSnapTarget();
    const TelvarSnapTargetSource &source = snapshot.get_source();
    const QString uid = QString::fromStdString(source.get_channel_uid());
    if (dataSourec == 1 && !d->channelUids.contains(uid))
        return;
    bool faceCapable = false;
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid)) {
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        faceCapable = device && System::isHaveTheAIdetectType(device->get_ai_detect(), 1);
    }
    if (!DeviceTypes::isAIDevice(source.get_device_type()) && !faceCapable)
        return;
    if (source.get_target_type() != kFaceTarget)
        return;
    if (!d->allChannels && !d->channelUids.contains(uid))
        return;
    qInfo().noquote() << "URL:" << QString::fromStdString(source.get_snap_url());
    const bool strangers = showsStrangers();
    const std::vector<TelvarArchiveCompareInfo> &archives = notice.getListArchive();
    if (archives.empty()) {
        if (strangers)
            compareNotifyReceived(snapshot, TelvarArchiveCompareInfo(), dataSourec, live);
        else
            qDebug() << "AIPreview::processCompareNotify   compareInfoVec.empty";
        return;
    }
    for (const TelvarArchiveCompareInfo &a : archives)
        if (a.get_archive_id() != kUnset || strangers)
            compareNotifyReceived(snapshot, a, dataSourec, live);
}

void AIPreview::compareNotifyReceived(TelvarSnapTargetInfo snapshot, TelvarArchiveCompareInfo archive, int dataSource,
                                      bool live)
{
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    if (dataSource == 1 && !d->serversRead) {
        // An analysis server's pictures are fetched once its file store is
        // known; the page does not wait for the servers meanwhile, and the
        // comparisons that came before keep their order.
        ai->whenIAUServersKnown(this, [this, snapshot, archive, live] {
            d->serversRead = true;
            if (!d->released)
                compareNotifyReceived(snapshot, archive, 1, live);
        });
        return;
    }
    TelvarSnapTargetSource source = snapshot.get_source();
    const QString snapUrl = QString::fromStdString(source.get_snap_url());
    // A path the cache refuses stays empty: the task then fails.
    const QString snapLocal = SnapCache::localPath(snapUrl);
    FileTask task;
    task.files << FileTask::File{snapLocal, snapUrl};
    source.snap_url = snapLocal.toStdString();
    snapshot.source = source;
    const QString archiveUrl = QString::fromStdString(archive.get_archive_image_url());
    const bool registered = !archiveUrl.isEmpty() && (dataSource != 1 || archive.get_archive_id() != kUnset);
    if (registered) {
        const QString local = SnapCache::localPath(archiveUrl);
        task.files << FileTask::File{local, archiveUrl};
        archive.archive_image_url = local.toStdString();
    } else {
        qDebug() << "no register scores " << archive.get_score();
        task.files << FileTask::File{QLatin1String(kNoPicture), QLatin1String(kNoPicture)};
        archive.archive_image_url = kNoPicture;
        archive.score = 0.0f;
    }
    qDebug() << "AIPreview::slotCompareNotifyReceived " << "sourceurl " << snapLocal << "personurl "
             << QString::fromStdString(archive.get_archive_image_url()) << "scores " << archive.get_score();
    auto record = std::make_shared<SnapComparesMessage>();
    record->snapTarget = snapshot;
    record->compareInfo = archive;
    record->dataSource = dataSource;
    record->live = live;
    const long handle = dataSource == 1 ? ai->getIAUServerHandle(source.get_server_uid())
                                        : long(ClientSession::getCurClientHandle());
    if (handle <= 0) {
        setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(source.get_server_uid()), 2);
        return;
    }
    // Pictures in the cache already are taken as they are; one that another
    // comparison fetches is waited for.
    task.clientHandle = int(handle);
    task.reuse = true;
    ++d->pending;
    FileRequest::download(
            task, this, [this, record] { picturesEnded(record.get(), true); },
            [this, record](const FileRequestError &) { picturesEnded(record.get(), false); });
}

void AIPreview::picturesEnded(SnapComparesMessage *record, bool ok)
{
    LiveWork::Scope work("ai-live", LiveWork::Picture);
    --d->pending;
    // A page released meanwhile shows nothing more.
    if (!ok || d->released)
        return;
    qDebug() << "AIPreview::processTransEvent  person name"
             << QString::fromStdString(record->compareInfo.get_archive().get_name());
    const QString snap = QString::fromStdString(record->snapTarget.get_source().get_snap_url());
    const QString person = QString::fromStdString(record->compareInfo.get_archive_image_url());
    QPixmap a, b;
    if (FileDataCacheHelper::tryLoadPixmapData(snap, a) && FileDataCacheHelper::tryLoadPixmapData(person, b))
        showCompareInfo(record);
    else
        qDebug() << "AIPreview::processTransEvent  FileDataCacheHelper::tryLoadPixmap failed";
}

void AIPreview::showCompareInfo(SnapComparesMessage *record)
{
    const TelvarSnapTargetSource &source = record->snapTarget.get_source();
    if (source.get_temperature_flag() == 1 && source.get_temperature_state() == 1 && source.get_temperature_valid())
        d->strip->appendPersonInfo(QString::fromStdString(source.get_snap_url()), source, record->compareInfo);
    d->panel->setDataSource(record->dataSource);
    d->panel->appendCompareInfo(record);
    if (displayMode() == 1)
        addPictureFlowCard(record);
    Q_EMIT compareShown(record->snapTarget.get_snap_id());
}

// ---- card flow -------------------------------------------------------------

void AIPreview::initPictureFlow()
{
    d->flow = d->player->createPictureFlow();
    if (!d->flow)
        return;
    d->flow->hide();
    d->flow->setReflectionEffect(0);
    d->flow->setSlideReverse(true);
}

void AIPreview::addPictureFlowCard(const SnapComparesMessage *r)
{
    if (!d->flow || !r)
        return;
    const TelvarSnapTargetSource &s = r->snapTarget.get_source();
    const TelvarArchiveCompareInfo &a = r->compareInfo;
    QString third;
    if (s.get_temperature_flag() == 1) {
        third = TemperatureText::format(s.get_temperature(), true, true);
        if (s.get_temperature() < 0)
            third = QStringLiteral("...");
    } else {
        third = QString::fromStdString(s.get_snap_time()).right(8);
    }
    const QString device = SessionDevices::getDevNameByChannelID(s.get_channel_uid());
    QString name = QString::fromStdString(a.get_archive().get_name());
    QString group = QStringLiteral("...");
    if (s.get_compare_flag() == 1) {
        if (a.get_archive_id() == kUnset) {
            name = AppLanguageTr::translate("TK_Stranger");
        } else if (const TelvarPersonGroup *g = DAXClientPersonLibManager::instance()->getPersonGroupByID(a.get_archive_group_id())) {
            const QString own = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
            const TelvarPersonGroup *parent = DAXClientPersonLibManager::instance()->getPersonGroupByID(g->get_parent_id());
            const QString up = parent ? AppTranslationHelper::getStringAfterTranslation(parent->get_group_name()) : QString();
            group = !parent || up == own ? own : up + QLatin1Char('/') + own;
        }
    } else {
        name = AppLanguageTr::translate("TK_NoRecognition");
    }
    QString background = QStringLiteral(":/images/home/charts/ai/card_bg.png");
    QString border = QStringLiteral(":/images/home/charts/ai/card_border.png");
    QColor colour(25, 246, 255);
    if (s.get_temperature_flag() == 1) {
        switch (s.get_temperature_state()) {
        case 0:
            background = QStringLiteral(":/images/home/charts/ai/card_temp_bg.png");
            break;
        case 1:
        case 2:
            background = QStringLiteral(":/images/home/charts/ai/card_temp_alarm_bg.png");
            border = QStringLiteral(":/images/home/charts/ai/card_alarm_border.png");
            colour = QColor(210, 74, 74);
            break;
        case 3:
            background = QStringLiteral(":/images/home/charts/ai/card_temp_unnsual_bg.png");
            border = QStringLiteral(":/images/home/charts/ai/card_temp_unnsual_border.png");
            colour = QColor(231, 122, 56);
            break;
        default:
            break;
        }
    }
    QImage card;
    const bool drawn = FileDataCacheHelper::tryLoadImageData(background, card);
    QImage bordered;
    if (drawn) {
        QImage face;
        if (!FileDataCacheHelper::tryLoadImageData(QString::fromStdString(s.get_snap_url()), face))
            return;
        card = card.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&card);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawImage(QRect(83, 31, 258, 311), face.scaled(258, 311, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(colour);
            QFont font = p.font();
            font.setPixelSize(22);
            p.setFont(font);
            p.drawText(QRect(0, 365, card.width(), card.height()), Qt::AlignHCenter | Qt::AlignTop, name);
            font.setPixelSize(20);
            p.setFont(font);
            p.drawText(QPoint(83, 446), third);
            p.drawText(QPoint(83, 496), group);
            p.drawText(QPoint(83, 539), device);
        }
        if (FileDataCacheHelper::tryLoadImageData(border, bordered)) {
            bordered = bordered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter p(&bordered);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawImage(23, 23, card);
        } else {
            bordered = card;
        }
        bordered.setText(QStringLiteral("bordeImage"), border);
        if (d->flow->slideCount() == kFlowCards) {
            for (int i = kFlowCards - 1; i > 0; --i)
                d->flow->setSlide(i, d->flow->slide(i - 1));
            d->flow->setSlide(0, bordered);
        } else {
            d->flow->addSlide(bordered);
        }
    }
    d->flow->setCenterIndex(1);
    d->flowSlide->start(kFlowSlideMs);
    if (d->flowClear->isActive())
        d->flowClear->stop();
    d->flowClear->start(kFlowClearMs);
}

void AIPreview::slot_showSlice()
{
    d->flowSlide->stop();
    if (d->flow)
        d->flow->showSlide(0);
}

void AIPreview::slot_clearPictrueFlow()
{
    d->flowClear->stop();
    if (d->flow)
        d->flow->clear();
}

// ---- the rest ------------------------------------------------------------------

void AIPreview::slot_fullScreen()
{
    if (!isVisible() || !isActiveWindow())
        return;
    Q_EMIT fullScreen();
    // Display mode 2 moves the page's own area; the player's full screen
    // otherwise.
    if (displayMode() == 2 || d->player->screenSignalSlotsDisabled())
        slotFullScreenButtonClicked(!d->fullScreen);
    else
        d->streams->setFullScreen(!d->streams->isFullScreen());
}

void AIPreview::slotSearch(QString url)
{
    ParamMap params;
    params.insert(QStringLiteral("url"), url);
    Q_EMIT gotoFunctionCard(FunctionFaceSearch, params);
}

void AIPreview::on_toolBox_currentChanged(int index)
{
    for (int i = 0; i < d->toolBox->count(); ++i)
        d->toolBox->setItemIcon(i, QIcon(QLatin1String(i == index ? kTreeShown : kTreeHidden)));
}

void AIPreview::slot_processOverTemperatureAlarm(std::vector<int> p_AlarmIdList)
{
    QVector<TelvarSnapTargetSource> sources;
    for (const int id : p_AlarmIdList) {
        TelvarSnapTargetSource s;
        s.alarm_id = id;
        sources.append(s);
    }
    d->strip->slotOverTempAlarmProcessFinished(sources);
}

void AIPreview::slot_controllRefresh(bool p_bFlag)
{
    if (p_bFlag)
        slotStopRefresh();
    else
        slotRefresh();
}

void AIPreview::slotStopRefresh()
{
    if (d->refresh)
        disconnectComparisons();
    d->refresh = false;
}

void AIPreview::slotRefresh()
{
    if (!d->refresh) {
        d->strip->infoLabel()->clear();
        disconnectComparisons();
        connectComparisons();
    }
    d->refresh = true;
}

void AIPreview::slotFullScreenButtonClicked(bool fullscreen)
{
    d->fullScreen = fullscreen;
    const bool pending = d->pendingRelease;
    if (pending) {
        d->player->disableScreenSignalSlots(false);
        d->player->disableSendMousePos(false);
    }
    if (!pending && displayMode() == 1)
        return;
    d->pendingRelease = false;
    if (fullscreen) {
        d->savedGeometry = geometry();
        QScreen *screen = QGuiApplication::screenAt(d->main->mapToGlobal(d->main->rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        d->main->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            d->main->setGeometry(screen->geometry());
    } else {
        d->main->setParent(this);
        d->main->setWindowFlags(Qt::Widget);
        d->outer->addWidget(d->main, 1);
        setGeometry(d->savedGeometry);
    }
    d->main->show();
}

void AIPreview::slot_snapFilterConfig()
{
    if (!d->filterDialog) {
        d->filterDialog = new IntelligentSnapConfigWidget(this);
        connect(d->filterDialog, &IntelligentSnapConfigWidget::sendSnapParam, this, &AIPreview::slot_snapConfigParam);
    }
    d->filterDialog->setChannels(faceChannels());
    IntelligentSnapConfigParam current;
    current.allChannels = d->allChannels;
    current.channelUids = d->channelUids;
    current.channelCount = d->channelUids.size();
    d->filterDialog->setSnapConfigParam(current);
    d->filterDialog->showZNDialog();
}

void AIPreview::slot_snapConfigParam(IntelligentSnapConfigParam p_objSnapConfigParam)
{
    const int count = d->filterDialog ? d->filterDialog->getChannelCount() : 0;
    // "Every channel" is the first four again; no channel ticked keeps the list.
    if (p_objSnapConfigParam.allChannels) {
        AiConfig::setFaceRecognitionFilter({true, {}});
        loadSnapConfig();
        return;
    }
    if (count == 0 && p_objSnapConfigParam.channelUids.isEmpty())
        return;
    AiConfig::setFaceRecognitionFilter({false, p_objSnapConfigParam.channelUids.mid(0, kMaxChannels)});
    d->allChannels = false;
    d->channelUids = p_objSnapConfigParam.channelUids.mid(0, kMaxChannels);
    d->channelCount = d->channelUids.size();
    handleNvrChannelUIDSnap();
}

void AIPreview::on_pushButtonConfig_clicked()
{
    if (!d->settings) {
        d->settings = new PreviewSettings(this);
        connect(d->settings, &PreviewSettings::ParmChanged, this, &AIPreview::slotPreviewParmChanged);
    }
    d->settings->setDialogMode(2);
    d->settings->showZNDialog();
}

void AIPreview::slot_deviceInfoChanged(TelvarDevice p_Device, TelvarOperatorType p_Type)
{
    const int type = int(p_Type);
    if (type > 3 || type == 2)
        return;
    const bool recorder = DeviceTypes::isNVROrDVRDeviceType(p_Device.get_device_type_id());
    const int ai = p_Device.get_ai_detect();
    if (!recorder && (ai == kUnset || System::isHaveTheAIdetectType(ai, 5))
        && !DeviceTypes::isFaceSearchDevice(p_Device.get_device_type_id()))
        return;
    QStringList uids;
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(p_Device.get_id(), channels);
    for (const TelvarChannel &c : channels)
        if (DeviceTypes::isFaceSearchDevice(c.get_channel_type_id())
            || DeviceTypes::isFaceSearchDevice(p_Device.get_device_type_id()))
            uids.append(QString::fromStdString(c.get_channel_uid()));
    // A list the operator chose stays as chosen.
    if (!AiConfig::faceRecognitionFilter().allChannels) {
        d->subscribeTimer->start();
        return;
    }
    // Each channel once, never above four.
    if (type == 0 || type == 3) {
        for (const QString &uid : uids)
            if (d->channelUids.size() < kMaxChannels && !d->channelUids.contains(uid))
                d->channelUids.append(uid);
    } else if (type == 1) {
        for (const QString &uid : uids)
            d->channelUids.removeOne(uid);
    }
    d->channelCount = d->channelUids.size();
    d->subscribeTimer->start();
}

void AIPreview::on_pushButtonHideSideBar_clicked()
{
    d->sideBarHidden = !d->sideBarHidden;
    d->hideSideBar->setProperty("stated", d->sideBarHidden ? QStringLiteral("show") : QStringLiteral("hide"));
    d->hideSideBar->style()->unpolish(d->hideSideBar);
    d->hideSideBar->style()->polish(d->hideSideBar);
    d->toolBox->setVisible(!d->sideBarHidden);
    if (d->sideBarHidden)
        d->outer->setContentsMargins(0, 9, 9, 9);
    else
        d->outer->setContentsMargins(9, 9, 9, 9);
}

void AIPreview::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
}

void AIPreview::releaseResource()
{
    disconnectComparisons();
    disconnect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalProcessOverTemperatureAlarm, this,
               &AIPreview::slot_processOverTemperatureAlarm);
    d->streams->release();
    SpeechHelper::instance()->clearList();
    // Ended before the flag, which stops further subscriptions.
    DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(1, {});
    d->released = true;
    d->subscribeTimer->stop();
}
