/*
 * Builds the screening page and runs its layout, full screen, guide tip and snapshot carousel. The
 * constructor makes and connects the widgets with a default strategy; the first show then starts
 * the strategy loader, replays the saved player layout and starts the clearing timer. Until
 * strategies arrive the page counts as display mode 1 and the carousel takes no cards. The display
 * mode decides whether full screen moves the page's content or the player, so the full-screen
 * slots, the Escape key and the placeholder's size all depend on it.
 */
#include "thermal/screening/epidemicpreview.h"
#include "thermal/screening/epidemicpreview_p.h"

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


// Widgets come first, then the connections, then the default strategy; initForm runs last because
// it sets texts, icons and visibility on widgets made above it. Nothing here loads strategies or
// the saved layout: that waits for doAfterWidgetShow.
EpidemicPreview::EpidemicPreview(QWidget *parent) : BaseGuideWidget(parent)
{
    setObjectName(QStringLiteral("EpidemicPreview"));
    m_outer = new QVBoxLayout(this);
    m_outer->setObjectName(QStringLiteral("verticalLayout_9"));
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // Holds the whole content as one widget, so that full screen in display mode 2 can lift it out
    // of the page as a window and put it back through m_outer.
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
    // Right-to-left direction puts the drop icon behind the text instead of before it.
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
    // The left column and the centre share the width 1 to 5, but the column stays between 300 and
    // 340 pixels, so on a wide page the rest goes to the centre.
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
    // Added without a stretch: the records keep their fixed 336 pixels, and width gained or lost
    // goes to the player and the strip below it.
    centre->addWidget(m_snapFace);
    m_mainLayout->addLayout(centre, 5);

    // The placeholder covers the player's windows when private mode asks it.
    auto *cover = new QHBoxLayout(m_player->getPlayerWidget());
    cover->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new NoshowVideoWidget(m_player->getPlayerWidget());
    m_placeholder->setObjectName(QStringLiteral("NoshowVideoWidget"));
    cover->addWidget(m_placeholder);
    m_placeholder->hide();

    // Single shot: a timeout hands what has arrived to dispatchArrived once, and the timer has to
    // be started again for the next batch.
    m_arrivals = new QTimer(this);
    m_arrivals->setSingleShot(true);
    m_arrivals->setInterval(epidemicpage::kArrivalBatchMs);
    connect(m_arrivals, &QTimer::timeout, this, &EpidemicPreview::dispatchArrived);
    // Neither carousel timer has an interval yet; showSnapCard gives it with each start, 200 ms
    // for showing and 7000 ms for clearing.
    m_flowShow = new QTimer(this);
    m_flowShow->setSingleShot(true);
    m_flowClear = new QTimer(this);
    m_flowClear->setSingleShot(true);

    m_player->setFunctionId(46);
    m_player->hideSaveButton();
    m_player->setIOOutputEntry(true);

    // The loader answers through its signal, so applyStrategies runs when the strategies are there
    // and the page has to work with its defaults until then.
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
    // Reaches the same slot as the page's own full-screen handling. In display mode 1 that slot
    // usually just notes the state and resizes the placeholder, as the player changes its window
    // itself.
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
    // The lambda is needed because the slot takes the operator type as an int, while the signal
    // carries the enum.
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            [this](const TelvarDevice &device, TelvarOperatorType type) { slot_deviceInfoChanged(device, int(type)); });
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            [this](const TelvarGroup &, TelvarOperatorType type) {
                // Only these three operator types refresh the organisation; a notice of another
                // type leaves the page as it is.
                if (type == 0 || type == 1 || type == 3)
                    refreshOrganisation();
            });
    connect(DAXClientAIAlarmManager::instance(), &DAXClientAIAlarmManager::signalProcessOverTemperatureAlarm, this,
            [this](const std::vector<int> &alarmIds) {
                // The strip takes snapshot records, so each alarm id is wrapped in one whose other
                // fields keep their defaults. The receiver can rely on alarm_id alone. The
                // statistics are queried again afterwards, once for the whole list.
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
        // The player's full screen is left first. The content's is left only in display mode 2,
        // and the flag is checked so that Escape does nothing in the normal page.
        if (m_player->getFullScrFlag())
            m_player->slot_setFullScreen(false);
        else if (m_fullScreen && displayMode() == 2)
            slotFullScreenButtonClicked(false);
    });

    // The window's strategy as a window without one shows it: small cards,
    // the default prompt texts.
    const ST_MSGVoiceBroadcastStrategy strategy = screening::newStrategy(1, 2);
    // The record list, the strip and the placeholder get the same strategy so that they agree with
    // each other until the loaded ones are applied.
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
    // The timer is made at the first show, so a page that was never shown has none to stop.
    // Stopping it first keeps it from calling the slot while the page is being taken down.
    if (m_clearTimer)
        m_clearTimer->stop();
}

void EpidemicPreview::initForm()
{
    retranslateUi();
    epidemicpage::setStated(m_soundButton, m_soundOn ? "open" : "close");
    m_soundButton->setIcon(style()->standardIcon(m_soundOn ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
    epidemicpage::setStated(m_hideLeft, "hide");
    // Gives the right button the left one's object name, so that a style rule for that name covers
    // both. A search by this name can therefore find either button; use the members instead.
    m_hideRight->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    epidemicpage::setStated(m_hideRight, "hide");
    // An edition may start with the record panel folded away.
    if (DAXClientOemManager::instance()->containCustomizationFunc(QStringLiteral("Func_CollapsibleSnapRecords"))) {
        // m_rightHidden has to be set together with hiding the panel, since the first click on the
        // bar toggles the flag and must then unfold it.
        m_rightBar->show();
        m_rightHidden = true;
        m_snapFace->hide();
    } else {
        // Without this function the bar with its button is gone, so the record panel stays open.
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
    // initForm calls this from the constructor, before the page is shown; the check leaves the
    // organisation and the guide tip to doAfterWidgetShow. A later language change renews them
    // here.
    if (m_shown) {
        refreshOrganisation();
        updateGuideTips();
    }
}

int EpidemicPreview::configWindow() const
{
    // The window number as the saved previews count it. A window without the property shares 0
    // with one whose property is 0.
    const QVariant instance = property("priviewWinId");
    return instance.isValid() ? instance.toInt() : 0;
}

int EpidemicPreview::strategyWindow() const
{
    // One higher than configWindow when the property is set, so that 0 stands for a window without
    // it: property 0 gives 1, property 2 gives 3. The two numbers must not be exchanged, as one
    // selects strategies and the other saved layouts.
    const QVariant instance = property("priviewWinId");
    return instance.isValid() ? instance.toInt() + 1 : 0;
}

void EpidemicPreview::doAfterWidgetShow()
{
    // Everything below happens once per page; showing it again only brings the statistics up to
    // date.
    if (m_shown) {
        m_statistics->slot_querySnapStatistic();
        return;
    }
    // Set before the steps below, because the event filter, resizeEvent and retranslateUi use it
    // to tell whether the guide tip may be placed.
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
    // Twice a second for as long as the page exists, also while it is hidden; doAfterWidgetShow
    // never starts a second one.
    m_clearTimer->start(500);
    updateGuideTips();
}

// ---- player, layout and full screen ---------------------------------------------

void EpidemicPreview::restoreSavedLayout()
{
    PREVIEWCONFIGPARAM entry = SavedPreviews::get(FunctionTempScreening, configWindow());
    // No saved layout: the player opens with picture-in-picture on, in mode 0 and with no
    // channels.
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
    // A text that is not a number counts as mode 0, so "" replays the saved channels in mode 0. A
    // negative number such as "-1" does parse and skips the replay.
    int mode = entry.layoutMode.toInt(&ok);
    if (!ok)
        mode = 0;
    if (mode >= 0)
        m_player->playLastLayoutList(mode, entry.layoutInfo);
    // Replayed once: a second page of the window starts empty.
    entry.uuid.clear();
    // The empty layoutId is what sends the next call into the branch for no saved layout. The
    // entry is written back even when a negative mode replayed nothing.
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
    // 1 before the strategies arrive; afterwards the first strategy decides for the whole page.
    return m_strategies.empty() ? 1 : m_strategies.front().get_display_mode();
}

void EpidemicPreview::slot_fullScreen()
{
    // The key may reach more than one page, so only a visible page in the active window answers
    // it.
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
    // Read before anything changes, since a deferred restore takes its own path: the player's
    // screen signals and mouse positions are switched on again, and the content is moved below
    // even in display mode 1. The flag is cleared only after that decision, so it counts for one
    // call.
    const bool deferred = m_deferredRestore;
    m_fullScreen = fullscreen;
    if (deferred) {
        m_player->disableScreenSignalSlots(false);
        m_player->disableSendMousePos(false);
    }
    if (!deferred && displayMode() == 1) {
        // In display mode 1 the content stays where it is and only the placeholder has to fit the
        // new size. The 30 ms let the event loop run first, so that the slot does not measure the
        // player in the middle of the change.
        QTimer::singleShot(30, this, &EpidemicPreview::slot_resizeNoShowVideoWidget);
        return;
    }
    m_deferredRestore = false;
    if (fullscreen) {
        // The page's own geometry, taken while the content still fills it; the way back sets it
        // again if it is valid.
        m_savedGeometry = geometry();
        // The screen under the centre of the content is used, so a page on a second monitor goes
        // full screen there. screenAt gives null when that point lies on no screen, and the
        // primary one is taken.
        QScreen *screen = QGuiApplication::screenAt(m_main->mapToGlobal(m_main->rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // The window flag makes m_main a top-level window although the page remains its parent.
        m_main->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (screen)
            m_main->setGeometry(screen->geometry());
    } else {
        // The way back has to undo the window flag and put the content into the page's layout
        // again; with the flag alone changed, the layout would not be sure to manage its size.
        m_main->setParent(this);
        m_main->setWindowFlags(Qt::Widget);
        m_outer->addWidget(m_main);
        if (m_savedGeometry.isValid())
            setGeometry(m_savedGeometry);
    }
    // Needed in both directions, because changing a widget's window flags or parent hides it.
    m_main->show();
    if (fullscreen) {
        m_main->raise();
        m_main->activateWindow();
    }
}

bool EpidemicPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only while the content is its own window: inside the page the key must travel on to the main
    // window's hot keys, or full screen would be toggled twice.
    if (watched == m_main && event->type() == QEvent::KeyPress && m_fullScreen && m_main->isWindow()) {
        const QString key = BaseHelper::getHotKeyValue(static_cast<QKeyEvent *>(event));
        BaseHelper::getHotKey();
        // Keys without a hot key text are ruled out first, so that an empty full-screen key could
        // not match them. A match is consumed; other keys go on to the base class.
        if (!key.trimmed().isEmpty() && key == BaseHelper::getFullScreenKey()) {
            slotFullScreenButtonClicked(false);
            return true;
        }
    }
    // The event is only watched here and passes on to the widget. Before the first show the layout
    // is still settling, so those moves are ignored.
    if ((watched == m_filterButton || watched == m_records || watched == m_snapFace) && m_shown
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateGuideTips();
    return BaseGuideWidget::eventFilter(watched, event);
}

void EpidemicPreview::slot_resizeNoShowVideoWidget()
{
    if (!m_placeholder)
        return;
    // The player then fills the screen, so the placeholder takes the screen's size from the
    // player's corner: on a 1920 by 1080 screen it is (0, 0, 1920, 1080) in its parent's
    // coordinates. Otherwise it covers the player's widget as it is.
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
    epidemicpage::setStated(m_hideLeft, m_leftHidden ? "show" : "hide");
    m_left->setVisible(!m_leftHidden);
    // The 2 pixels on the left belong to the open column; folded, the bar lies against the edge.
    m_mainLayout->setContentsMargins(m_leftHidden ? 0 : 2, 5, 5, 5);
}

void EpidemicPreview::slot_hideOrShowSideBar2()
{
    m_rightHidden = !m_rightHidden;
    // The state texts run opposite to the left bar's: here "hide" goes with a folded panel and
    // "show" with an open one. Style rules for the shared object name have to allow for that.
    epidemicpage::setStated(m_hideRight, m_rightHidden ? "hide" : "show");
    m_snapFace->setVisible(!m_rightHidden);
    updateGuideTips();
}

void EpidemicPreview::updateGuideTips()
{
    // The filter button sits in this panel, so a folded panel gets an empty list, which leaves no
    // tip. isHidden asks about the panel itself, not whether the page is on screen.
    if (m_snapFace->isHidden()) {
        updateGuideParam({});
        return;
    }
    // Widgets deep in the layout are mapped to the page's coordinates. A button at (100, 20) of 60
    // by 24 gives the tip's rectangle (97, 20), 65 by 21.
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
    // May be null; the carousel methods check m_flow before they use it, and the page then works
    // without a carousel.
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
    // Without strategies there is nothing to say how the card may show a person, so the snapshot
    // gets no card.
    if (!m_flow || m_strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
    if (first.get_screen_content_mode() == 1 && first.get_image_display_mode() == 2)
        return; // the placeholder card shows instead
    const TelvarSnapTargetSource &s = info.snapTarget.get_source();
    QString group;
    QString parent;
    // -99999 means no match, and both group texts stay empty. A matched group without a known
    // parent leaves only the parent empty, and carouselLines then writes the group alone.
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
    // Left before the carousel and its timers are touched, so a picture that fails to load neither
    // removes the cards shown nor prolongs their time.
    if (card.isNull())
        return;
    screening::pushCarouselSlide(*m_flow, card);
    // The carousel is set to slide 1 first, and slot_showSlice goes to slide 0 afterwards, so the
    // turn is a separate step 200 ms later.
    m_flow->setCenterIndex(1);
    // Each card starts both timers anew. Cards arriving 100 ms apart are therefore turned to once,
    // 200 ms after the last of them, and the carousel is emptied 7 s after the last card, not
    // after the first.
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
    // Removes all cards together; the picture flow itself stays for the next snapshot.
    if (m_flow)
        m_flow->clear();
}

void EpidemicPreview::slot_clearSnapShowData()
{
    // Called by the 500 ms timer on the interface's thread, so work added here has to be short or
    // it delays the page's painting and input.
    m_records->slot_clearNormalTempSnapPicture(true);
    m_records->slot_clearOverTempSnapPicture(true);
    m_overTemps->slot_clearOverTempSnapPicture(true);
}
