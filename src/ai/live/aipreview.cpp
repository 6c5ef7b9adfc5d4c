#include "ai/live/aipreview.h"
#include "ai/live/aipreview_p.h"
#include "ai/kit/analysischannels.h"
#include "common/sunkenline.h"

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
    d->toolBox->addItem(d->tree, QIcon(QLatin1String(aipreview::kTreeHidden)), QString());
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
    auto *line = sunkenLine(d->main, "line");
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
    for (const TelvarChannel &c : AnalysisChannels::ofShowType(10, &DeviceTypes::isFaceSearchDevice))
        out.append({QString::fromStdString(c.get_channel_uid()), SessionDevices::getDevNameByChannelID(c.get_channel_uid())});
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
    for (const auto &[uid, ai] : AnalysisChannels::onRecorders(d->channelUids))
        if (ai == aipreview::kUnset || System::isHaveTheAIdetectType(ai, 5) || (ai & 1))
            uids.insert(uid);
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
        d->toolBox->setItemIcon(i, QIcon(QLatin1String(i == index ? aipreview::kTreeShown : aipreview::kTreeHidden)));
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
    if (!recorder && (ai == aipreview::kUnset || System::isHaveTheAIdetectType(ai, 5))
        && !DeviceTypes::isFaceSearchDevice(p_Device.get_device_type_id()))
        return;
    QStringList uids;
    for (const TelvarChannel &c : AnalysisChannels::ofDevice(p_Device, &DeviceTypes::isFaceSearchDevice))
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
