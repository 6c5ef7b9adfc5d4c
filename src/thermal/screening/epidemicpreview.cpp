#include "thermal/screening/epidemicpreview.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/video/formvideoplayer.h"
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
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/thermal/thermalconfig.h"
#include "common/authuserinfowidget.h"
#include "message/aimessages.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/deviceparammessages.h"
#include "thermal/screening/carouselcard.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/screenpictruewidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/previewconfigwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/tempsnapwidget.h"
#include "thermal/screening/windowstrategyloader.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"
#include "util/wallclock.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QShortcut>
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
// Snapshots arriving within this go into the lists together.
constexpr int kArrivalBatchMs = 100;
// How long one turn of the event loop places arrived snapshots.
constexpr qint64 kArrivalTurnMs = 4;
// An archive id of no match (a stranger), and the picture a stranger's
// archive side shows.
constexpr int kUnsetArchive = -99999;
const QString kNoArchivePicture = QStringLiteral(":/images/home/charts/ai/image_nodate.png");

void setStated(QPushButton *button, const char *state)
{
    button->setProperty("stated", QLatin1String(state));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace

EpidemicPreview::EpidemicPreview(QWidget *parent) : BaseGuideWidget(parent)
{
    setObjectName(QStringLiteral("EpidemicPreview"));
    m_outer = new QVBoxLayout(this);
    m_outer->setObjectName(QStringLiteral("verticalLayout_9"));
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widgetMain"));
    m_outer->addWidget(m_main);
    m_mainLayout = new QHBoxLayout(m_main);
    m_mainLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(2, 5, 5, 5);

    // Left: statistics, device tree, screen picture.
    m_left = new QWidget(m_main);
    m_left->setObjectName(QStringLiteral("widget"));
    m_left->setMinimumWidth(300);
    m_left->setMaximumWidth(340);
    auto *leftLayout = new QVBoxLayout(m_left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    leftLayout->setContentsMargins(6, 6, 0, 0);
    auto *statHead = new QHBoxLayout;
    statHead->setObjectName(QStringLiteral("horizontalLayout"));
    m_titleStatistics = new QLabel(m_left);
    m_titleStatistics->setObjectName(QStringLiteral("labelDataStatistics"));
    m_titleStatistics->setMaximumHeight(28);
    m_orgaButton = new QPushButton(m_left);
    m_orgaButton->setObjectName(QStringLiteral("pushButtonOrgaGroup"));
    m_orgaButton->setLayoutDirection(Qt::RightToLeft);
    m_orgaButton->setIcon(QIcon(QStringLiteral(":/images/home/common/drop.png")));
    statHead->addWidget(m_titleStatistics);
    statHead->addStretch();
    statHead->addWidget(m_orgaButton);
    leftLayout->addLayout(statHead);
    m_statistics = new SnapStatisticWidget(m_left);
    m_statistics->setObjectName(QStringLiteral("widgetCircle"));
    m_statistics->setMaximumHeight(280);
    leftLayout->addWidget(m_statistics, 1);
    m_titleDevices = new QLabel(m_left);
    m_titleDevices->setObjectName(QStringLiteral("labelDeviceList"));
    m_titleDevices->setMaximumHeight(28);
    leftLayout->addWidget(m_titleDevices);
    m_devices = new RealtimeTempDeviceWidget(m_left);
    m_devices->setObjectName(QStringLiteral("pageDevice"));
    leftLayout->addWidget(m_devices, 2);
    m_screenPicture = new ScreenPictrueWidget(m_left);
    m_screenPicture->setObjectName(QStringLiteral("widgetShowPictrue"));
    leftLayout->addWidget(m_screenPicture, 2);
    m_mainLayout->addWidget(m_left, 1);

    auto *leftBar = new QWidget(m_main);
    leftBar->setObjectName(QStringLiteral("widgetSidebar"));
    leftBar->setFixedWidth(13);
    auto *leftBarLayout = new QVBoxLayout(leftBar);
    leftBarLayout->setContentsMargins(0, 0, 0, 0);
    m_hideLeft = new QPushButton(leftBar);
    m_hideLeft->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    m_hideLeft->setFixedSize(7, 67);
    leftBarLayout->addWidget(m_hideLeft, 0, Qt::AlignCenter);
    m_mainLayout->addWidget(leftBar);

    // Centre: the player over the over-temperature strip; then the records.
    auto *centre = new QHBoxLayout;
    centre->setObjectName(QStringLiteral("horizontalLayout_8"));
    centre->setSpacing(4);
    centre->setContentsMargins(1, 0, 0, 0);
    auto *video = new QVBoxLayout;
    video->setObjectName(QStringLiteral("verticalLayout"));
    m_player = new FormVideoPlayer(m_main);
    m_player->setObjectName(QStringLiteral("VideoPlayWidget"));
    m_player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_player->setMinimumSize(0, 0);
    video->addWidget(m_player, 1);
    m_overTemps = new OverTempSnapWidget(m_main);
    m_overTemps->setObjectName(QStringLiteral("widgetSnap"));
    m_overTemps->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_overTemps->setFixedHeight(220);
    video->addWidget(m_overTemps);
    centre->addLayout(video, 10);

    m_rightBar = new QWidget(m_main);
    m_rightBar->setObjectName(QStringLiteral("widgetSidebar_2"));
    m_rightBar->setFixedWidth(13);
    auto *rightBarLayout = new QVBoxLayout(m_rightBar);
    rightBarLayout->setContentsMargins(0, 0, 0, 0);
    m_hideRight = new QPushButton(m_rightBar);
    m_hideRight->setObjectName(QStringLiteral("pushButtonHideSideBar_2"));
    m_hideRight->setFixedSize(13, 67);
    rightBarLayout->addWidget(m_hideRight, 0, Qt::AlignCenter);
    centre->addWidget(m_rightBar);

    m_snapFace = new QWidget(m_main);
    m_snapFace->setObjectName(QStringLiteral("widgetSnapFace"));
    auto *right = new QVBoxLayout(m_snapFace);
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setSpacing(5);
    right->setSizeConstraint(QLayout::SetMinimumSize);
    right->setContentsMargins(0, 6, 6, 1);
    auto *recordsHead = new QHBoxLayout;
    recordsHead->setObjectName(QStringLiteral("horizontalLayout_4"));
    recordsHead->setSpacing(10);
    recordsHead->setContentsMargins(0, 0, 0, 0);
    m_titleRecords = new QLabel(m_snapFace);
    m_titleRecords->setObjectName(QStringLiteral("labelMeasureTemp"));
    recordsHead->addWidget(m_titleRecords);
    recordsHead->addStretch();
    m_filterButton = new QPushButton(m_snapFace);
    m_filterButton->setObjectName(QStringLiteral("pushButtonFilter"));
    m_filterButton->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    recordsHead->addWidget(m_filterButton);
    m_soundButton = new QPushButton(m_snapFace);
    m_soundButton->setObjectName(QStringLiteral("pushButtonSound"));
    m_soundButton->setFixedSize(16, 16);
    m_soundButton->setIconSize(QSize(16, 16));
    m_soundButton->setFlat(true);
    recordsHead->addWidget(m_soundButton);
    m_configButton = new QPushButton(m_snapFace);
    m_configButton->setObjectName(QStringLiteral("pushButtonConfig"));
    m_configButton->setFixedSize(16, 16);
    m_configButton->setFlat(true);
    m_configButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/set_16.png")));
    recordsHead->addWidget(m_configButton);
    right->addLayout(recordsHead);
    m_records = new TempSnapWidget(m_snapFace);
    m_records->setObjectName(QStringLiteral("widgetTempSnap"));
    m_records->setFixedWidth(336);
    right->addWidget(m_records, 1);
    centre->addWidget(m_snapFace);
    m_mainLayout->addLayout(centre, 5);

    // The placeholder covers the player's windows when private mode asks it.
    auto *cover = new QHBoxLayout(m_player->getPlayerWidget());
    cover->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new NoshowVideoWidget(m_player->getPlayerWidget());
    m_placeholder->setObjectName(QStringLiteral("NoshowVideoWidget"));
    cover->addWidget(m_placeholder);
    m_placeholder->hide();

    m_arrivals = new QTimer(this);
    m_arrivals->setSingleShot(true);
    m_arrivals->setInterval(kArrivalBatchMs);
    connect(m_arrivals, &QTimer::timeout, this, &EpidemicPreview::dispatchArrived);
    m_flowShow = new QTimer(this);
    m_flowShow->setSingleShot(true);
    m_flowClear = new QTimer(this);
    m_flowClear->setSingleShot(true);

    m_player->setFunctionId(46);
    m_player->hideSaveButton();
    m_player->setIOOutputEntry(true);

    m_loader = new WindowStrategyLoader(this);
    connect(m_loader, &WindowStrategyLoader::finished, this, &EpidemicPreview::applyStrategies);
    connect(m_soundButton, &QPushButton::clicked, this, &EpidemicPreview::on_pushButtonSound_clicked);
    connect(m_configButton, &QPushButton::clicked, this, &EpidemicPreview::on_pushButtonConfig_clicked);
    connect(m_records, &TempSnapWidget::sendTempInfo, this, &EpidemicPreview::slot_handleTempVoice);

    // The device tree drives the player through the streams.
    m_streams = new LiveStreamController(this);
    m_streams->setPlayer(m_player);
    m_streams->attachTree(m_devices);
    connect(m_devices, &DeviceWidget::clickDevConfig, this, &EpidemicPreview::clickDevConfig);
    connect(m_player, &FormVideoPlayer::sig_openIOOutput, this, &EpidemicPreview::slot_OpenIOOutputWidget);
    connect(m_streams, &LiveStreamController::fullScreenChanged, this, &EpidemicPreview::slotFullScreenButtonClicked);
    // Escape (or the full-screen key) in the player's own full screen.
    connect(m_player, &FormPlayer::fullScreen, this, [this] {
        if (m_player->getFullScrFlag())
            m_player->slot_setFullScreen(false);
    });
    connect(m_player, &FormVideoPlayer::wndAreaChanged, this, &EpidemicPreview::slot_resizeNoShowVideoWidget);
    connect(m_overTemps, &OverTempSnapWidget::signalSearch, this, &EpidemicPreview::slotSearch);
    connect(m_flowClear, &QTimer::timeout, this, &EpidemicPreview::slot_clearPictrueFlow);
    connect(m_flowShow, &QTimer::timeout, this, &EpidemicPreview::slot_showSlice);
    connect(m_hideLeft, &QPushButton::clicked, this, &EpidemicPreview::slot_hideOrShowSideBar);
    connect(m_hideRight, &QPushButton::clicked, this, &EpidemicPreview::slot_hideOrShowSideBar2);
    connect(m_filterButton, &QPushButton::clicked, this, &EpidemicPreview::slot_snapFilterConfig);
    connect(m_orgaButton, &QPushButton::clicked, this, &EpidemicPreview::showFilter);
    connect(m_devices, &RealtimeTempDeviceWidget::sig_openIOOutput, this, &EpidemicPreview::slot_OpenIOOutputWidget);
    connect(m_overTemps, &OverTempSnapWidget::signalClearOverTempSnap, this,
            &EpidemicPreview::slot_saveClearOverTempSnapTime);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            [this](const TelvarDevice &device, TelvarOperatorType type) { slot_deviceInfoChanged(device, int(type)); });
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            [this](const TelvarGroup &, TelvarOperatorType type) {
                if (type == 0 || type == 1 || type == 3)
                    refreshOrganisation();
            });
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
    // The full-screen key pressed in the content's own full-screen window
    // does not reach the main window's hot keys: the content takes it.
    m_main->installEventFilter(this);
    // The guide tip follows the filter button and the record list it keeps
    // clear of when the layout moves them, not only when the page resizes.
    for (QWidget *w : std::initializer_list<QWidget *>{m_filterButton, m_records, m_snapFace})
        w->installEventFilter(this);
    // Escape leaves either full screen.
    auto *leave = new QShortcut(QKeySequence(Qt::Key_Escape), m_main);
    leave->setContext(Qt::WidgetWithChildrenShortcut);
    connect(leave, &QShortcut::activated, this, [this] {
        if (m_player->getFullScrFlag())
            m_player->slot_setFullScreen(false);
        else if (m_fullScreen && displayMode() == 2)
            slotFullScreenButtonClicked(false);
    });

    // The window's strategy as a window without one shows it: small cards,
    // the default prompt texts.
    const ST_MSGVoiceBroadcastStrategy strategy = screening::newStrategy(1, 2);
    m_records->setStrategy(strategy);
    m_records->setCardSize(3);
    m_overTemps->setStrategy(strategy);
    m_overTemps->setCardSize(3);
    m_placeholder->setStrategy(strategy);
    m_statistics->setNoMaskVisible(false);
    initForm();
}

EpidemicPreview::~EpidemicPreview()
{
    if (m_clearTimer)
        m_clearTimer->stop();
}

void EpidemicPreview::initForm()
{
    retranslateUi();
    setStated(m_soundButton, m_soundOn ? "open" : "close");
    m_soundButton->setIcon(style()->standardIcon(m_soundOn ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
    setStated(m_hideLeft, "hide");
    m_hideRight->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    setStated(m_hideRight, "hide");
    // An edition may start with the record panel folded away.
    if (DAXClientOemManager::instance()->containCustomizationFunc(QStringLiteral("Func_CollapsibleSnapRecords"))) {
        m_rightBar->show();
        m_rightHidden = true;
        m_snapFace->hide();
    } else {
        m_rightBar->hide();
    }
    m_screenPicture->hide();
}

void EpidemicPreview::retranslateUi()
{
    m_titleStatistics->setText(AppLanguageTr::translate("TK_DataStatistics"));
    m_titleDevices->setText(AppLanguageTr::translate("TK_DeviceList"));
    m_titleRecords->setText(AppLanguageTr::translate("TK_MeasureTemperatureRecord"));
    m_filterButton->setText(AppLanguageTr::translate("TK_Filter"));
    if (m_shown) {
        refreshOrganisation();
        updateGuideTips();
    }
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
    // The strategies come later (applyStrategies): the placeholder, the
    // display mode, the screen picture, the automatic full screen and the
    // history wait for them.
    m_loader->load(strategyWindow(), ClientSession::getCurUserId());
    restoreSavedLayout();
    initPictureFlow();
    loadSnapConfig();
    refreshOrganisation();
    m_clearTimer = new QTimer(this);
    connect(m_clearTimer, &QTimer::timeout, this, &EpidemicPreview::slot_clearSnapShowData);
    m_clearTimer->start(500);
    updateGuideTips();
}

// ---- player, layout and full screen ---------------------------------------------

void EpidemicPreview::restoreSavedLayout()
{
    PREVIEWCONFIGPARAM entry = SavedPreviews::get(FunctionTempScreening, configWindow());
    if (entry.layoutId.isEmpty()) {
        m_player->openPicInPic(true);
        m_player->playLastLayoutList(0, {});
        return;
    }
    if (entry.picInPicModel == 1) {
        m_player->openPicInPic(true);
        if (!entry.picInPicPos.isEmpty())
            m_player->setPicInPicPos(entry.picInPicPos);
    }
    bool ok = false;
    int mode = entry.layoutMode.toInt(&ok);
    if (!ok)
        mode = 0;
    if (mode >= 0)
        m_player->playLastLayoutList(mode, entry.layoutInfo);
    // Replayed once: a second page of the window starts empty.
    entry.uuid.clear();
    entry.layoutId.clear();
    entry.layoutMode.clear();
    entry.picInPicModel = 0;
    entry.openNewPage = true;
    SavedPreviews::set(FunctionTempScreening, configWindow(), entry);
}

QVector<QPair<int, int>> EpidemicPreview::getCurrLayoutList() const
{
    return m_player->getCurrLayoutList();
}

QString EpidemicPreview::getCurLayoutMode() const
{
    return m_player->getCurLayoutMode();
}

int EpidemicPreview::getPicInPicModel() const
{
    return m_player->getPicInPicModel();
}

QVector<QString> EpidemicPreview::getPicInPicPos() const
{
    return m_player->getPicInPicPos();
}

int EpidemicPreview::displayMode() const
{
    return m_strategies.empty() ? 1 : m_strategies.front().get_display_mode();
}

void EpidemicPreview::slot_fullScreen()
{
    if (!isVisible() || !isActiveWindow())
        return;
    Q_EMIT fullScreen();
    // Display mode 2 moves the page's own content; mode 1 the player.
    if (displayMode() == 2 || m_player->screenSignalSlotsDisabled())
        slotFullScreenButtonClicked(!m_fullScreen);
    else
        m_player->slot_setFullScreen(!m_player->getFullScrFlag());
}

void EpidemicPreview::slotFullScreenButtonClicked(bool fullscreen)
{
    const bool deferred = m_deferredRestore;
    m_fullScreen = fullscreen;
    if (deferred) {
        m_player->disableScreenSignalSlots(false);
        m_player->disableSendMousePos(false);
    }
    if (!deferred && displayMode() == 1) {
        QTimer::singleShot(30, this, &EpidemicPreview::slot_resizeNoShowVideoWidget);
        return;
    }
    m_deferredRestore = false;
    if (fullscreen) {
        m_savedGeometry = geometry();
        QScreen *screen = QGuiApplication::screenAt(m_main->mapToGlobal(m_main->rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        m_main->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            m_main->setGeometry(screen->geometry());
    } else {
        m_main->setParent(this);
        m_main->setWindowFlags(Qt::Widget);
        m_outer->addWidget(m_main);
        if (m_savedGeometry.isValid())
            setGeometry(m_savedGeometry);
    }
    m_main->show();
    if (fullscreen) {
        m_main->raise();
        m_main->activateWindow();
    }
}

bool EpidemicPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main && event->type() == QEvent::KeyPress && m_fullScreen && m_main->isWindow()) {
        const QString key = BaseHelper::getHotKeyValue(static_cast<QKeyEvent *>(event));
        BaseHelper::getHotKey();
        if (!key.trimmed().isEmpty() && key == BaseHelper::getFullScreenKey()) {
            slotFullScreenButtonClicked(false);
            return true;
        }
    }
    if ((watched == m_filterButton || watched == m_records || watched == m_snapFace) && m_shown
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateGuideTips();
    return BaseGuideWidget::eventFilter(watched, event);
}

void EpidemicPreview::slot_resizeNoShowVideoWidget()
{
    if (!m_placeholder)
        return;
    if (displayMode() == 1 && m_fullScreen) {
        QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            m_placeholder->setGeometry(QRect(QPoint(0, 0), screen->geometry().size()));
    } else {
        m_placeholder->resize(m_player->getPlayerWidget()->size());
    }
}

void EpidemicPreview::slotSearch(QString url)
{
    ParamMap params;
    params.insert(QStringLiteral("url"), url);
    Q_EMIT gotoFunctionCard(FunctionFaceSearch, params);
}

void EpidemicPreview::slot_hideOrShowSideBar()
{
    m_leftHidden = !m_leftHidden;
    setStated(m_hideLeft, m_leftHidden ? "show" : "hide");
    m_left->setVisible(!m_leftHidden);
    m_mainLayout->setContentsMargins(m_leftHidden ? 0 : 2, 5, 5, 5);
}

void EpidemicPreview::slot_hideOrShowSideBar2()
{
    m_rightHidden = !m_rightHidden;
    setStated(m_hideRight, m_rightHidden ? "hide" : "show");
    m_snapFace->setVisible(!m_rightHidden);
    updateGuideTips();
}

void EpidemicPreview::updateGuideTips()
{
    if (m_snapFace->isHidden()) {
        updateGuideParam({});
        return;
    }
    const QRect button(m_filterButton->mapTo(this, QPoint(0, 0)), m_filterButton->size());
    GuideTipsParam tip;
    tip.kind = 1;
    tip.texts = QStringList{QStringLiteral("TK_DeviceFilterSetGuideTips")};
    tip.rect = QRect(button.x() - 3, button.y(), button.width() + 5, button.height() - 3);
    tip.position = 5;
    // Beside the records, not over the first one's name.
    tip.keepClear = QRect(m_records->mapTo(this, QPoint(0, 0)), m_records->size());
    updateGuideParam({tip});
}

void EpidemicPreview::resizeEvent(QResizeEvent *event)
{
    BaseGuideWidget::resizeEvent(event);
    if (m_shown)
        updateGuideTips();
}

// ---- carousel -------------------------------------------------------------------

void EpidemicPreview::initPictureFlow()
{
    m_flow = m_player->createPictureFlow();
    if (!m_flow)
        return;
    m_flow->hide();
    m_flow->setReflectionEffect(0);
    m_flow->setSlideReverse(true);
}

void EpidemicPreview::showSnapCard(const screening::CompareSnapInfo &info)
{
    LiveWork::Scope work("screening", LiveWork::Picture);
    if (!m_flow || m_strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
    if (first.get_screen_content_mode() == 1 && first.get_image_display_mode() == 2)
        return; // the placeholder card shows instead
    const TelvarSnapTargetSource &s = info.snapTarget.get_source();
    QString group;
    QString parent;
    if (info.compareInfo.get_archive_id() != -99999) {
        DAXClientPersonLibManager *library = DAXClientPersonLibManager::instance();
        if (const TelvarPersonGroup *g = library->getPersonGroupByID(info.compareInfo.get_archive_group_id())) {
            group = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
            if (const TelvarPersonGroup *up = library->getPersonGroupByID(g->get_parent_id()))
                parent = AppTranslationHelper::getStringAfterTranslation(up->get_group_name());
        }
    }
    const screening::CarouselLines lines = screening::carouselLines(
            info, first, SessionDevices::getDevNameByChannelID(s.get_channel_uid()), group, parent);
    const QImage card = screening::paintCarouselCard(info, first, lines);
    if (card.isNull())
        return;
    screening::pushCarouselSlide(*m_flow, card);
    m_flow->setCenterIndex(1);
    m_flowShow->start(200);
    m_flowClear->stop();
    m_flowClear->start(7000);
}

void EpidemicPreview::slot_showSlice()
{
    m_flowShow->stop();
    if (m_flow)
        m_flow->showSlide(0);
}

void EpidemicPreview::slot_clearPictrueFlow()
{
    m_flowClear->stop();
    if (m_flow)
        m_flow->clear();
}

void EpidemicPreview::slot_clearSnapShowData()
{
    m_records->slot_clearNormalTempSnapPicture(true);
    m_records->slot_clearOverTempSnapPicture(true);
    m_overTemps->slot_clearOverTempSnapPicture(true);
}

// ---- display settings of the first strategy ------------------------------------------

void EpidemicPreview::applyPlaceholder(const ST_MSGVoiceBroadcastStrategy &first)
{
    m_placeholder->setStrategy(first);
    const bool shown = screening::placeholderShown(first);
    m_placeholder->setVisible(shown);
    if (shown)
        m_placeholder->raise();
    m_player->setLayoutBtnVisiable(!shown);
    slot_resizeNoShowVideoWidget();
}

void EpidemicPreview::applyDisplayMode()
{
    if (m_strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
    if (first.get_display_mode() == 1) {
        if (m_fullScreen) {
            m_deferredRestore = true;
        } else {
            m_player->disableScreenSignalSlots(false);
            m_player->disableSendMousePos(false);
        }
    } else if (first.get_display_mode() == 2) {
        m_player->disableScreenSignalSlots(true);
        m_player->disableSendMousePos(true);
    }
    if (m_flow) {
        switch (first.get_card_size()) {
        case 1: m_flow->setSlideSize(QSize(472, 603)); break;
        case 2: m_flow->setSlideSize(QSize(378, 483)); break;
        case 3: m_flow->setSlideSize(QSize(330, 422)); break;
        default: break;
        }
    }
}

void EpidemicPreview::applyScreenPicture()
{
    const bool shown = !m_strategies.empty() && m_strategies.front().get_show_custom_picture() == 2;
    m_screenPicture->setVisible(shown);
    m_screenPicture->setPicture(m_strategies.empty() ? QString()
                                                     : QString::fromStdString(m_strategies.front().get_screen_image_url()));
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
        std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
        DeviceTreeNodes::filtDeviceByShowType(devices, 11);
        for (const TelvarDevice &device : devices) {
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
            const bool recorder = DeviceTypes::isNVROrDVRDeviceType(device.get_device_type_id());
            for (const TelvarChannel &channel : channels) {
                const int type = recorder ? channel.get_channel_type_id() : device.get_device_type_id();
                if (DeviceTypes::isThermoDetectorDevice(type))
                    m_snapConfig.channelUids << QString::fromStdString(channel.get_channel_uid());
            }
        }
    }
    m_snapConfig.channelCount = m_snapConfig.channelUids.size();
    return m_snapConfig.channelUids;
}

void EpidemicPreview::handleNvrChannelUIDSnap()
{
    std::set<std::string, std::greater<std::string>> uids;
    for (const QString &uid : m_snapConfig.channelUids) {
        QString deviceUid;
        int number = 0;
        if (!SessionDevices::parseChannelUID(uid, deviceUid, number))
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
        if (!device || !DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id()))
            continue;
        if (device->get_ai_detect() == -99999 || System::isHaveTheAIdetectType(device->get_ai_detect(), 5))
            uids.insert(uid.toStdString());
    }
    DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(strategyWindow(), uids);
}

// The channel dialog of the filter button: the user's thermal channels, at
// most four ticked, or every one.
void EpidemicPreview::slot_snapFilterConfig()
{
    if (sender() != m_filterButton)
        return;
    if (!m_channelDialog) {
        m_channelDialog = new IntelligentSnapConfigWidget(this);
        m_channelDialog->setFaceFecognitionFlag(true);
        m_channelDialog->setDeviceType(11);
        m_channelDialog->setThermalChannelsOnly(true);
        connect(m_channelDialog, &IntelligentSnapConfigWidget::sendSnapParam, this,
                &EpidemicPreview::slot_snapConfigParam);
    }
    m_channelDialog->hideButton(true);
    m_channelDialog->setSnapConfigParam(m_snapConfig);
    m_channelDialog->showZNDialog();
}

void EpidemicPreview::slot_snapConfigParam(IntelligentSnapConfigParam p_objSnapConfigParam)
{
    if (!m_snapConfig.allChannels || (m_channelDialog && m_channelDialog->getChannelCount() > 0)) {
        saveSnapConfig(p_objSnapConfigParam);
        if (m_snapConfig.allChannels)
            loadSnapConfig(); // every channel again: the first four of them
    }
    handleNvrChannelUIDSnap();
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
    DeviceTreeNodes::getOrgaNodeList(m_orgaNodes);
    if (!m_orgaNodes.empty()) {
        auto node = std::find_if(m_orgaNodes.begin(), m_orgaNodes.end(),
                                 [&](const NODE &n) { return n.id == m_snapConfig.orgaId; });
        if (node == m_orgaNodes.end())
            node = m_orgaNodes.begin();
        const int type = m_snapConfig.statisticsType == 0 || m_snapConfig.statisticsType == -99999
                ? 3
                : m_snapConfig.statisticsType;
        m_orgaButton->setText(node->name);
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
    const bool recorder = DeviceTypes::isNVROrDVRDeviceType(type);
    if (!recorder && !DeviceTypes::isThermoDetectorDevice(type))
        return;
    if (!ScreeningConfig::getEpidemicPreviewConfigParam(configWindow()).allChannels)
        return;
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
    QStringList uids;
    for (const TelvarChannel &c : channels)
        if (DeviceTypes::isThermoDetectorDevice(c.get_channel_type_id()) || DeviceTypes::isThermoDetectorDevice(type))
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
    applyDisplayMode();
    const ST_MSGVoiceBroadcastStrategy first =
            m_strategies.empty() ? ST_MSGVoiceBroadcastStrategy() : m_strategies.front();
    const int cardSize = m_strategies.empty() ? 3 : first.get_card_size();
    m_records->setCardSize(cardSize);
    m_overTemps->setCardSize(cardSize);
    if (!m_strategies.empty()) {
        m_records->setStrategy(first);
        m_overTemps->setStrategy(first);
    }
    applyPlaceholder(first);
    if (!m_strategies.empty() && first.get_temperature_record_mode() == 2)
        m_records->slot_clearNormalTempSnapPicture(false);
    m_statistics->setNoMaskVisible(!m_strategies.empty() && first.get_show_total_no_mask() == 2);
    applyScreenPicture();
    // Once per page: the automatic full screen and the day's history, then
    // the live comparisons.
    if (!m_autoFullScreenDone) {
        m_autoFullScreenDone = true;
        if (!m_strategies.empty() && first.get_auto_full_screen() == 2 && !m_fullScreen && isActiveWindow()
            && isVisible()) {
            if (displayMode() == 2)
                slotFullScreenButtonClicked(true);
            else
                m_player->slot_setFullScreen(true);
        }
    }
    if (!m_historyLoaded)
        queryHistory();
    if (!m_live && !m_released) {
        m_live = true;
        // Known before the first snapshot of an analysis server comes.
        DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
        DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
        connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, this,
                &EpidemicPreview::slotCompareNotifyReceived);
        connect(live, &DAXClientAILiveManager::signalAiNvrCompareNotifyReceived, this,
                &EpidemicPreview::slotCompareNotifyReceived);
    }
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
    const auto window = screening::historyWindow(m_strategies, WallClock::currentDateTime());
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
    const QString sentence = LiveSpeech::screeningSentenceFor(m_strategies, face, WallClock::currentDate().dayOfWeek() % 7,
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
        connect(m_config, &PreviewConfigWidget::totalsCleared, m_statistics,
                &SnapStatisticWidget::slot_querySnapStatistic);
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
    const auto show = [this](const std::vector<NODE> &libraries) {
        m_configButton->setEnabled(true);
        m_config->setLibraries(libraries);
        m_config->setStrategies(m_strategies);
        m_config->showZNDialog();
    };
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            groups, this,
            [show](TelvarGetPersonGroupListResponseMessage &answer) {
                // The library tree, sub-libraries under their parents.
                show(DAXClientPersonLibManager::instance()->setPersonGroups(answer.get_person_groups()));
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
    param.overTempClearTime = WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    saveSnapConfig(param);
}

void EpidemicPreview::releaseResource()
{
    m_released = true;
    disconnect(DAXClientAILiveManager::instance(), nullptr, this, nullptr);
    disconnect(DAXClientAIAlarmManager::instance(), nullptr, this, nullptr);
    if (m_fullScreen && displayMode() == 2)
        slotFullScreenButtonClicked(false);
    m_streams->release();
    if (m_clearTimer)
        m_clearTimer->stop();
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
            const TelvarGroup *group = SessionDevices::getOrgaInfoById(m_orgaId);
            const QString name = group ? QString::fromStdString(group->get_group_name()) : node.name;
            m_orgaButton->setText(name);
            m_statistics->querySnapStatistic(m_orgaId, name, type);
            // The choice is the window's from now on, with the channels held now.
            IntelligentSnapConfigParam param = m_snapConfig;
            param.orgaId = m_orgaId;
            param.statisticsType = type;
            saveSnapConfig(param);
        });
    }
    m_filter->setOrgaNodes(m_orgaNodes, m_orgaId, m_statistics->type());
    m_filter->move(m_orgaButton->mapToGlobal(QPoint(0, m_orgaButton->height())));
    m_filter->show();
    m_filter->raise();
    m_filter->activateWindow();
}

void EpidemicPreview::slotCompareNotifyReceived(const TelvarCompareNotifyMessageList &notices, int dataSource)
{
    LiveWork::Scope work("screening", LiveWork::Notice);
    if (m_released)
        return;
    for (const TelvarCompareNotifyMessage &notice : notices)
        takeNotice(notice, dataSource);
}

void EpidemicPreview::takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource, bool live)
{
    for (const TelvarArchiveCompareInfo &match :
         screening::acceptedPairs(notice, m_snapConfig.allChannels, m_snapConfig.channelUids, m_strategies))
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
    const bool own = server.empty() || server == ClientSession::getLoginServerUid() || dataSource == 2;
    if (!own && !m_serversRead) {
        // Fetched once the analysis servers are known, in the order they
        // came; the page does not wait for them meanwhile.
        DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, notice, match, dataSource, live] {
            m_serversRead = true;
            if (!m_released)
                takePair(notice, match, dataSource, live);
        });
        return;
    }
    const long handle = own ? long(ClientSession::getCurClientHandle())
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
    // The matched person's photo comes with the snapshot; a stranger (or a
    // match without a photo) shows the stand-in and no similarity.
    const QString archiveRemote = QString::fromStdString(match.get_archive_image_url());
    if (!archiveRemote.isEmpty() && match.get_archive_id() != kUnsetArchive) {
        const QString archiveLocal = SnapCache::localPath(archiveRemote);
        if (archiveLocal.isEmpty()) {
            qWarning() << "EpidemicPreview: an archive picture outside the cache is dropped";
            return;
        }
        task.files << FileTask::File{archiveLocal, archiveRemote};
        info->compareInfo.archive_image_url = archiveLocal.toStdString();
    } else {
        task.files << FileTask::File{kNoArchivePicture, kNoArchivePicture};
        info->compareInfo.archive_image_url = kNoArchivePicture.toStdString();
        info->compareInfo.score = 0.0f;
    }
    task.clientHandle = int(handle);
    task.reuse = true;
    ++m_pending;
    FileRequest::download(
            task, this,
            [this, info, dataSource] {
                --m_pending;
                // A snapshot whose pictures do not load makes no card.
                QPixmap snapshot, person;
                if (!FileDataCacheHelper::tryLoadPixmapData(
                            QString::fromStdString(info->snapTarget.get_source().get_snap_url()), snapshot)
                    || !FileDataCacheHelper::tryLoadPixmapData(
                            QString::fromStdString(info->compareInfo.get_archive_image_url()), person)) {
                    qDebug() << "EpidemicPreview: a snapshot's pictures did not load";
                    return;
                }
                // Snapshots that arrive close together go in at once: one
                // relayout and one paint of the lists for all of them.
                m_arrived.push_back({info, dataSource});
                if (!m_arrivals->isActive())
                    m_arrivals->start(kArrivalBatchMs);
            },
            [this](const FileRequestError &) { --m_pending; });
}

void EpidemicPreview::dispatchArrived()
{
    if (m_arrived.empty())
        return;
    // A turn of the event loop places arrivals for a few milliseconds at
    // most, then lets the lists paint and input through before the rest:
    // a burst (the first pictures, a congested link) never holds the
    // screen for long.
    QElapsedTimer turn;
    turn.start();
    // Beyond the list's cards the oldest would leave it at once.
    const size_t unshown = m_arrived.size() > size_t(TempSnapWidget::kMaxCards)
                                   ? m_arrived.size() - size_t(TempSnapWidget::kMaxCards)
                                   : 0;
    size_t placed = 0;
    while (placed < m_arrived.size() && (placed == 0 || turn.elapsed() < kArrivalTurnMs)) {
        const Arrived &arrived = m_arrived[placed];
        const screening::CompareSnapInfo &info = *arrived.info;
        const TelvarSnapTargetSource &s = info.snapTarget.get_source();
        const int state = s.get_temperature_state();
        if (info.live && inSelectedOrganisation(s.get_channel_uid()))
            m_statistics->addSnapStatistic(true, state == 1, s.get_mask_status() == 2,
                                           arrived.dataSource == 2 ? 3 : 1);
        if (screening::entersOverTempStrip(s, m_snapConfig.overTempClearTime))
            m_overTemps->appendPersonInfo(QString::fromStdString(s.get_snap_url()), s, info.compareInfo);
        if (placed >= unshown)
            m_records->addSnap(info);
        if (screening::showsOnCarousel(m_strategies))
            showSnapCard(info);
        ++placed;
    }
    const std::shared_ptr<screening::CompareSnapInfo> last = m_arrived[placed - 1].info;
    m_arrived.erase(m_arrived.begin(), m_arrived.begin() + std::ptrdiff_t(placed));
    if (!m_arrived.empty())
        m_arrivals->start(0);
    const TelvarSnapTargetSource &source = last->snapTarget.get_source();
    if (m_placeholder->isVisible())
        m_placeholder->setTemperatureState(
                DAXClientScreeningManager::convertNumberToTemperature(float(source.get_temperature()), true, true),
                source.get_temperature_state());
}

bool EpidemicPreview::inSelectedOrganisation(const std::string &channelUid) const
{
    QString deviceUid;
    int number = 0;
    if (!SessionDevices::parseChannelUID(QString::fromStdString(channelUid), deviceUid, number))
        return false;
    const TelvarDevice *device = SessionDevices::getDevicesByUid(deviceUid.toStdString());
    const TelvarGroup *own = device ? SessionDevices::getOrgaInfoById(device->get_group_id()) : nullptr;
    const TelvarGroup *selected = SessionDevices::getOrgaInfoById(m_orgaId);
    return own && selected
            && screening::withinOrganisation(QString::fromStdString(own->get_group_code()),
                                             QString::fromStdString(selected->get_group_code()));
}

void EpidemicPreview::slot_OpenIOOutputWidget(int nChannelID)
{
    const TelvarChannel *channel = SessionDevices::getChannelById(nChannelID);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    // The outputs here are a camera's own: a face panel's belong to its door,
    // a recorder's are not its channels'.
    const int type = device->get_device_type_id();
    if (DeviceTypeTable::has(type, DeviceCap::FacePanel) || DeviceTypes::isNVROrDVRDeviceType(type)) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT"), m_player, 1);
        return;
    }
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
                // At the player's lower right corner, over the strip below it.
                const QPoint corner = m_player->mapToGlobal(QPoint(0, 0))
                        + QPoint(m_player->width() - m_io->width(), m_player->height() - m_io->height() - 55);
                m_io->move(corner);
            },
            [this](const ClientRequestError &error) { setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 3); });
}
