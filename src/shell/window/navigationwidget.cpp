/*
 * Builds a top-level window and runs it until the program quits: title bar, tabs, tray icon, size
 * changes, hover panels, logout and version check. Signals of the title bar and the tabs end in
 * slots of the class, and page requests leave as signals, while the window manager works on the
 * tabs through the methods meant for it. Main flag and window state have to be set before
 * initForm(), which builds by them. Client-wide signals reach every window, so their slots test
 * the main or the quitting flag. Quitting takes two steps, with a timer in case the logout is not
 * confirmed.
 */
#include "shell/window/navigationwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "common/authuserinfowidget.h"
#include "ui_navigationwidget.h"

#include "clientlib/core/clientrequest.h"
#include "shell/shelllogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "shell/dialogs/about.h"
#include "shell/pageapi/localsettings.h"
#include "shell/pageapi/recorddownloads.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/dialogs/lockscreen.h"
#include "shell/dialogs/modifypwd.h"
#include "shell/tabs/tabbar.h"
#include "shell/tabs/pageregistry.h"
#include "shell/tabs/tabwidget.h"
#include "shell/titlebar/formtitlewidget.h"
#include "shell/titlebar/znsystem.h"
#include "shell/window/framelesshelper.h"
#include "shell/window/navigationwidgetinfo.h"
#include "shell/window/trayicon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <functional>

namespace {

// Both the smallest size of the window and the size it takes at the first return from maximised.
constexpr int kRestoreWidth = 1280;
constexpr int kRestoreHeight = 720;
// The dialog starts at 10 and the quit begins on the tick after 0, so a full count-down takes
// eleven ticks, about 11 seconds.
constexpr int kLogoutCountDownSeconds = 10;
constexpr int kLogoutTickMs = 1000;

// The first return from maximised to normal size in this process places the
// window in the middle of the primary screen; later ones keep Qt's geometry.
bool g_restoredOnce = false;
// The server's version was compared once in this process (all windows).
bool g_versionChecked = false;
// The window whose version check is on its way, so that windows shown
// meanwhile do not ask again.
const NavigationWidget *g_versionAsker = nullptr;
// How long the quit waits for the log manager's loginoutfinished().
int g_quitWaitMs = NavigationWidget::kQuitWaitMs;

// Gives a translation key and not a text, so the language in use when the notice arrives decides.
// A reason that is not listed gets the re-login key.
const char *logoutTextKey(int reason)
{
    switch (reason) {
    case -6225: return "TK_LogoutRestoring";
    case -6206: return "TK_LogoutBackuping";
    case -6204: return "TK_LogoutUserDeviceChange";
    case -6203: return "TK_LogoutMapChange";
    case -6202: return "TK_LogoutOrgChange";
    case -6201: return "TK_LogoutUserInfoChange";
    default: return "TK_LogoutUserReLogin";
    }
}

// Puts the remaining seconds behind the translated title, so 10 adds "(10s)".
QString countDownTitle(int seconds)
{
    return AppLanguageTr::translate("TK_LogoutTitle") + QStringLiteral("(%1s)").arg(seconds);
}

} // namespace

// Sets up what does not depend on the main flag; the rest is left to initForm(). The dialogs get
// this window as their parent, while ui is no QObject child and is deleted by the destructor.
NavigationWidget::NavigationWidget(QWidget *parent)
    : BaseWidget(parent),
      ui(new Ui::NavigationWidget),
      m_modifyPwd(new ModifyPwd(this)),
      m_lockScreen(new LockScreen(this)),
      m_about(new About(this))
{
    // Page requests carry the entry through queued connections too.
    qRegisterMetaType<PreviewConfigParam>("PreviewConfigParam");
    ui->setupUi(this);

    // The advertisement is a plain file of the program's folder; QImage::load
    // guesses the format from the suffix, the bytes tell it when that fails.
    const QString adPath = BaseHelper::programFilePath(QStringLiteral("image/logo/rightAD.png"));
    // The image is loaded only to learn whether it can be read: the label gets the file through
    // the style sheet, and without a readable image it is hidden.
    QImage ad;
    if (!ad.load(adPath)) {
        QFile file(adPath);
        if (file.open(QIODevice::ReadOnly))
            ad.loadFromData(file.readAll());
    }
    if (!ad.isNull()) {
        setStyleSheet(QStringLiteral("QLabel#labelAdvertisement{border:none;background:transparent;"
                                     "border-image:url(%1);}")
                              .arg(adPath));
    } else {
        ui->labelAdvertisement->hide();
    }

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Lets the window itself take the keyboard focus by click or Tab, which focusInEvent() relies
    // on and which brings key presses to event().
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kRestoreWidth, kRestoreHeight);

    // Serves both the question before closing and the count-down of a forced logout; confirming
    // either one leads to slot_appQuitAction().
    m_messageDialog = new ZNMessageDialog(this);
    connect(m_messageDialog, &ZNMessageDialog::signalConfirmed, this, &NavigationWidget::slot_appQuitAction);

    // These senders are shared by all windows. Each window hears each signal, and the slots decide
    // whether it concerns them.
    DaxClient *client = DaxClient::instance();
    connect(client, &DaxClient::signalLogoutNotifyReceived, this, &NavigationWidget::slotLogoutNotifyReceived);
    connect(CuDAXClientLogManager::instance(), &CuDAXClientLogManager::loginoutfinished, this,
            &NavigationWidget::slot_loginoutFinished);
    connect(client, &DaxClient::signalUserOperateNotifyMessage, this, &NavigationWidget::slot_userOperateNotify);

    m_strLoginTime = QDateTime::currentDateTime().toString(
            DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss")));

    // Read before the request below, which needs the user's role id.
    ClientSession::getCurUserInfo(m_user);
    // The user panel shows the role's name once the server has told it.
    TelvarGetRoleRequestMessage roleRequest;
    roleRequest.set_role_id(m_user.get_role_id());
    ClientRequest::send<TelvarGetRoleResponseMessage>(roleRequest, this, [this](TelvarGetRoleResponseMessage &roles) {
        if (roles.getRole().empty())
            return;
        m_role = roles.getRole().front();
        m_strRoleName = AppTranslationHelper::getStringAfterTranslation(m_role.get_role_name());
        // The answer may arrive while the panel is open, so an open panel is filled at once;
        // otherwise slotEnterUserWidget() fills it when it opens. An answer without roles leaves
        // the name empty.
        if (m_userLabel && m_userLabel->isVisible())
            showUserPanelText();
    });

    // The fallback of the quit, started by slot_appQuitAction() and stopped by finishQuit().
    m_quitTimer = new QTimer(this);
    m_quitTimer->setSingleShot(true);
    connect(m_quitTimer, &QTimer::timeout, this, [this] {
        qWarning("NavigationWidget: the logout was not confirmed in time; quitting anyway");
        finishQuit();
    });
}

NavigationWidget::~NavigationWidget()
{
    // A pointer left behind would make checkServerVersion() in later windows believe that a
    // request is still under way, and the version would not be compared any more.
    if (g_versionAsker == this)
        g_versionAsker = nullptr;
    delete ui;
}

// Counts for all windows, from the next quit on. Zero or a negative value brings back kQuitWaitMs,
// so the wait cannot be switched off by accident.
void NavigationWidget::setQuitWaitMs(int ms)
{
    g_quitWaitMs = ms > 0 ? ms : kQuitWaitMs;
}

// Lets the next window shown ask the server again, unless a request is still under way.
void NavigationWidget::resetServerVersionCheck()
{
    g_versionChecked = false;
}

// Finishes the window once its role is known: setMainFlag() and setWndState() come first, since
// the tray icon and the maximise button follow them. It is to run once, because the connections
// below are not unique and a second run would deliver each signal twice.
void NavigationWidget::initForm()
{
    if (m_bMainFlag) {
        // Only the main window gets a tray icon. The icon's quit request goes to slot_close(), so
        // it asks for confirmation just as the title bar does.
        if (!m_trayIcon) {
            m_trayIcon = new TrayIcon(this);
            m_trayIcon->setToolTip(AppConfigHelper::instance()->getGlobalConfig().Vender);
            m_trayIcon->setIconState(1);
            m_trayIcon->setVisible(true);
            connect(m_trayIcon, &TrayIcon::showWindow, this, &NavigationWidget::slot_showWindow);
            connect(m_trayIcon, &TrayIcon::quitApp, this, &NavigationWidget::slot_close);
        }
        // TODO: the person selector of the face-library pages takes this window as parent here.
    }

    // The window has no system frame to drag, so this helper takes over the resizing.
    auto *frameless = new FramelessHelper(this);
    frameless->attachTo(this);
    frameless->setTitleBarHeight(ui->widgetTitle->height());
    frameless->setMovable(false); // the title bar moves the window itself
    frameless->setResizable(true);
    frameless->setMoveRubberBand(false);
    frameless->setResizeRubberBand(true);

    FormTitleWidget *title = ui->widgetTitle;
    title->initForm();
    // The button's state is the reverse of m_nWndState: normal (0) gives 1 and maximised (1) gives
    // 0. slot_maximize() keeps to the same rule.
    title->setMaxButtonState(m_nWndState == 0 ? 1 : 0);

    // The record download window, hidden until asked for.
    if (!m_downloaderWidget) {
        // When make() gives null, the widget pointer stays null too. The slots test that pointer
        // before they use the service.
        m_downloader = ServiceRegistry::instance().make<RecordDownloader>(this);
        m_downloaderWidget = m_downloader ? m_downloader->widget() : nullptr;
    }
    // The local settings dialog, hidden until asked for.
    if (!m_settingsWidget) {
        m_settings = ServiceRegistry::instance().make<LocalSettings>(this);
        m_settingsWidget = m_settings ? m_settings->widget() : nullptr;
        if (m_settings)
            m_settings->onSaved(this, [this] { slotSavedSysconfig(); });
    }

    connect(title, &FormTitleWidget::minimum, this, &NavigationWidget::slot_minimum);
    connect(title, &FormTitleWidget::maximize, this, &NavigationWidget::slot_maximize);
    connect(title, &FormTitleWidget::closeWnd, this, &NavigationWidget::slot_close);
    connect(title, &FormTitleWidget::alarmLamp, this, &NavigationWidget::slot_alarmLampClicked);
    connect(title, &FormTitleWidget::signalDownload, this, &NavigationWidget::slot_downloadClicked);
    connect(title, &FormTitleWidget::signalOperate, this, &NavigationWidget::slot_OperateClicked);
    connect(title, &FormTitleWidget::signalSetting, this, &NavigationWidget::slot_SettingClicked);
    connect(m_modifyPwd, &ModifyPwd::signalModifySuccess, this, &NavigationWidget::slotShowModifySuccess);
    connect(title, &FormTitleWidget::moveDistance, this, &NavigationWidget::slot_moveDistance);

    TabWidget *tabs = ui->tableWidget;
    connect(tabs, &TabWidget::starDrag, this, &NavigationWidget::slot_starDrag);
    connect(tabs, &TabWidget::endDrag, this, &NavigationWidget::slot_endDrag);
    // The slot has a second parameter with a default value, which a direct connection cannot fill
    // in, so a lambda makes the call.
    connect(tabs, &TabWidget::clickedItem, this, [this](const int &id) { slot_clickedItem(id); });
    connect(tabs, &TabWidget::gotoFunctionCard, this, &NavigationWidget::slot_gotoFunctionCard);
    connect(tabs, &TabWidget::closePreviewWindow, this, &NavigationWidget::closePreviewWindow);
    connect(tabs, &TabWidget::newTab, this, &NavigationWidget::slot_newTab);
    connect(tabs, &TabWidget::signalEnterSystemWidget, this, &NavigationWidget::slotEnterSystemWidget);
    connect(tabs, &TabWidget::signalLeaveSystemWidget, this, &NavigationWidget::slotLeaveSystemWidget);
    connect(tabs, &TabWidget::signalEnterUserWidget, this, &NavigationWidget::slotEnterUserWidget);
    connect(tabs, &TabWidget::signalLeaveUserWidget, this, &NavigationWidget::slotLeaveUserWidget);
    connect(this, &BaseWidget::wndChanged, tabs, &TabWidget::wndChanged);
    // The signal is overloaded, once for segments and once for a time span, so each connection
    // names the one it means.
    connect(tabs, QOverload<const QVector<RecordInfoBySegment> &>::of(&TabWidget::download), this,
            &NavigationWidget::slot_showDownloadWnd);
    connect(tabs,
            QOverload<const QString &, const QString &, const QString &, const int &>::of(&TabWidget::download),
            this, &NavigationWidget::slot_download);
    connect(tabs, &TabWidget::lockscreen, this, &NavigationWidget::slot_Lockscreen);
    connect(tabs, &TabWidget::clickDevConfig, this, &NavigationWidget::clickDevConfig);
    // Hot keys recognised by event() leave as signals of this window and reach the tabs through
    // these connections.
    connect(this, &NavigationWidget::fullScreen, tabs, &TabWidget::fullScreen);
    connect(this, &NavigationWidget::snapshoot, tabs, &TabWidget::snapshoot);
    connect(this, &NavigationWidget::ctrlRecord, tabs, &TabWidget::ctrlRecord);
}

void NavigationWidget::retranslateUi()
{
    if (!ui)
        return;
    // Windows other than the main one have no tray icon. The operation menu needs nothing here, as
    // it is built anew at each opening.
    if (m_trayIcon)
        m_trayIcon->setToolTip(AppConfigHelper::instance()->getGlobalConfig().Vender);
    ui->tableWidget->retranslateTabs();
}

void NavigationWidget::doAfterWidgetShow()
{
    checkServerVersion();
}

// ---- for the window manager ----------------------------------------------

void NavigationWidget::setMainFlag(const NavigationWidgetInfo &info)
{
    m_bMainFlag = info.bMainFlag;
    ui->tableWidget->setMainFlag(info);
    if (m_bMainFlag)
        ui->widgetTitle->slotMainFlag(true);
    else
        ui->widgetTitle->hideMainWindowItems();
}

void NavigationWidget::setWndState(int state)
{
    // Only records the state; slot_showWindow() applies it.
    m_nWndState = state;
}

void NavigationWidget::getWindowInfo(NavigationWidgetInfo &info)
{
    ui->tableWidget->getPreviewConfigParams(info);
    info.bMainFlag = m_bMainFlag;
    // This is the rectangle of the moment, so a maximised window reports its maximised size;
    // WndState tells the two cases apart.
    const QRect rect = geometry();
    info.X = rect.x();
    info.Y = rect.y();
    info.Width = rect.width();
    info.Height = rect.height();
    info.WndState = m_nWndState;
}

void NavigationWidget::restorePreviews(const QVector<PREVIEWCONFIGPARAM> &previews)
{
    // Asks for each saved page in the saved order, through the same signal as a click. Entries
    // without a known page, or with one this user may not open, are skipped, since the rights can
    // differ from those at the time of saving.
    const CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    for (const PREVIEWCONFIGPARAM &entry : previews) {
        bool isNumber = false;
        // uuid holds the kind as decimal text: "1" gives 1, and a text that is no number counts as
        // kind 0.
        int kind = entry.uuid.toInt(&isNumber, 10);
        if (!isNumber)
            kind = 0;
        const PageIds::SavedPage saved = PageIds::pageOfSavedEntry(kind, entry.functionId);
        if (saved.page < 0 || !users->isHaveMenuPrivilege(saved.page))
            continue;
        Q_EMIT clickedItem(saved.page, this, PageRegistry::instance().restore(saved.page, saved.instance, entry),
                           ParamMap());
    }
}

TabWidget *NavigationWidget::getTabWidget() const
{
    return ui->tableWidget;
}

FormTitleWidget *NavigationWidget::getTitleWidget() const
{
    return ui->widgetTitle;
}

bool NavigationWidget::findNewPageTab(int &index)
{
    return ui->tableWidget->findNewPageIndex(index);
}

int NavigationWidget::activatePage(const int &id, ParamMap params, const PREVIEWCONFIGPARAM &preview)
{
    if (id < 0)
        return -1;
    return ui->tableWidget->activateFunctionPage(id, params, preview);
}

void NavigationWidget::openInNewPageTab(const int &id, int &instance, const PREVIEWCONFIGPARAM &preview,
                                        ParamMap params)
{
    // Takes the place of the new-page tab, which findNewPageTab() looks for, instead of adding one
    // as addNewTab() does. A negative id or instance changes nothing.
    if (id >= 0 && instance >= 0)
        ui->tableWidget->replaceNewPageTab(id, instance, preview, params);
}

void NavigationWidget::addNewTab(const int &id, int &instance, const PREVIEWCONFIGPARAM &preview, ParamMap params)
{
    ui->tableWidget->addFunctionTab(id, instance, preview, params);
    // One connection however many tabs open, so pages hear of a move once.
    connect(this, &NavigationWidget::moveNavigatiomWidget, ui->tableWidget, &TabWidget::slot_moveNavigatiomWidget,
            Qt::UniqueConnection);
}

int NavigationWidget::getTabCount() const
{
    return ui->tableWidget->openTabCount();
}

void NavigationWidget::getPreviewWindows(int &count, QVector<QPair<int, int>> &windows)
{
    ui->tableWidget->getPreviewWindows(count, windows);
}

// Called on the window that receives the tab; source is the window it leaves. Without a source, or
// with a negative index, nothing moves.
void NavigationWidget::moveTabFrom(const int &index, NavigationWidget *source)
{
    if (source && index >= 0)
        ui->tableWidget->moveTabFrom(index, source->getTabWidget());
    else
        qDebug() << "The index of added page is " << index;
}

// Not a plain query: it has the tab widget restore its current tab and passes on the result.
bool NavigationWidget::hasTabsAfterDrag()
{
    return ui->tableWidget->restoreCurrentTab();
}

bool NavigationWidget::handleTabDrop(QDropEvent *event)
{
    TabBar *bar = ui->tableWidget->getTabBar();
    if (!event || !bar)
        return false;
    return bar->handleDrop(event);
}

// ---- geometry --------------------------------------------------------------

void NavigationWidget::slot_minimum()
{
    showMinimized();
}

// Switches between maximised (1) and normal (0); in another state it does nothing. State and
// button are set before the window changes, so code that runs during the change already sees the
// new values.
void NavigationWidget::slot_maximize()
{
    if (m_nWndState == 1) {
        m_nWndState = 0;
        ui->widgetTitle->setMaxButtonState(1);
        showNormal();
        if (!g_restoredOnce) {
            g_restoredOnce = true;
            const QScreen *screen = QGuiApplication::primaryScreen();
            const QRect available = screen ? screen->availableGeometry() : QRect();
            // With an available area of 1920 by 1040 starting at 0,0 the window lands at x = (1920
            // - 1280) / 2 = 320 and y = (1040 - 720) / 2 = 160.
            setGeometry((available.width() - kRestoreWidth) / 2, (available.height() - kRestoreHeight) / 2,
                        kRestoreWidth, kRestoreHeight);
        }
    } else if (m_nWndState == 0) {
        m_nWndState = 1;
        ui->widgetTitle->setMaxButtonState(0);
        showMaximized();
    }
}

// Brings a hidden or minimised window back in its recorded state, so a maximised one does not
// return at normal size. Besides the tray icon, slot_close() uses it behind a lock screen and
// slot_SwitchAct() after a failed restart.
void NavigationWidget::slot_showWindow()
{
    if (m_nWndState == 1)
        showMaximized();
    else if (m_nWndState == 0)
        showNormal();
    else
        show();
    activateWindow();
    raise();
}

void NavigationWidget::slot_moveDistance(QPoint globalPos, QPoint distance)
{
    Q_UNUSED(globalPos)
    Q_EMIT moveNavigatiomWidget();
    // A maximised window first returns to normal size. move() has to come last, so that it
    // overrides the centring that slot_maximize() may have done; distance is used as the new top
    // left corner.
    if (m_nWndState == 1)
        slot_maximize();
    move(distance);
}

// Taking the focus lifts the window above the others, which matters where no window manager does
// it.
void NavigationWidget::focusInEvent(QFocusEvent *event)
{
    if (hasFocus() && isVisible())
        raise();
    BaseWidget::focusInEvent(event);
}

// A close asked for by the system takes the same path as the title bar's button. The event is
// ignored because accepting it would hide the window before the user has confirmed.
void NavigationWidget::closeEvent(QCloseEvent *event)
{
    slot_close();
    event->ignore();
}

// ---- closing and quitting --------------------------------------------------

void NavigationWidget::slot_close()
{
    // An additional window does not end the program; it only reports that it wants to close.
    if (!m_bMainFlag) {
        Q_EMIT closeWnd(this);
        return;
    }
    // While the lock screen shows, the question is not asked and the window is only brought
    // forward.
    if (m_lockScreen && m_lockScreen->isVisible()) {
        slot_showWindow();
        return;
    }
    m_messageDialog->showDialog(AppLanguageTr::translate("TK_LogoutTitle"),
                                AppLanguageTr::translate("TK_ConfirmToLogout"), 1);
}

// Runs twice in a normal quit. The first call, from the confirmed dialog or the count-down, hides
// the window, starts the wait and records the logout. The second, from slot_loginoutFinished(),
// finds m_bQuitting set and ends the program.
void NavigationWidget::slot_appQuitAction()
{
    if (m_trayIcon) {
        m_trayIcon->setIconState(0);
        m_trayIcon->setVisible(false);
    }
    hide();
    if (m_bQuitting) {
        finishQuit();
        return;
    }
    // Set before addLog(), so that a logout reported at once already counts as part of this quit.
    m_bQuitting = true;
    // A count-down left running would call this method again after its last second and end the
    // program without waiting for the logout to be recorded.
    if (m_nLogoutTimer != 0) {
        killTimer(m_nLogoutTimer);
        m_nLogoutTimer = 0;
    }
    // The log manager reports loginoutfinished() once the logout is recorded;
    // a server that is gone or silent must not keep the program alive.
    m_quitTimer->start(g_quitWaitMs);
    CuDAXClientLogManager::instance()->addLog(LogKind::Logout, QString(), QString());
    Q_EMIT saveAllConfigParam();
}

void NavigationWidget::slot_loginoutFinished()
{
    // Only the window that started the quit ends it; the others never
    // recorded a logout and have nothing to finish.
    if (m_bQuitting)
        slot_appQuitAction();
}

// The recorded logout, the timer and a repeated quit can all lead here; m_bQuitEnded lets only the
// first one through.
void NavigationWidget::finishQuit()
{
    if (m_bQuitEnded)
        return;
    m_bQuitEnded = true;
    m_quitTimer->stop();
    QSystem::forceQuitApplication();
}

void NavigationWidget::slotLogoutNotifyReceived(int reason)
{
    // The main window alone runs the forced logout: it comes forward and shows a count-down that
    // ends in slot_appQuitAction(), either by itself or when the user confirms earlier.
    if (!m_bMainFlag)
        return;
    activateWindow();
    raise();
    m_strLogoutText = AppLanguageTr::translate(logoutTextKey(reason));
    if (m_nLogoutTimer != 0 || m_bQuitting)
        return; // a count-down already runs: it keeps its text and its pace
    m_nCountDown = kLogoutCountDownSeconds;
    m_messageDialog->setConfirmText(AppLanguageTr::translate("TK_LogoutNow"));
    m_messageDialog->showDialog(countDownTitle(m_nCountDown), m_strLogoutText, 2);
    // A coarse timer may be off by about five percent, which does not matter for a display in
    // whole seconds.
    m_nLogoutTimer = startTimer(kLogoutTickMs, Qt::CoarseTimer);
}

void NavigationWidget::timerEvent(QTimerEvent *event)
{
    // Other timers of this object arrive here as well and belong to the base class.
    if (m_nLogoutTimer == 0 || event->timerId() != m_nLogoutTimer) {
        BaseWidget::timerEvent(event);
        return;
    }
    // The title goes from 9 down to 0. The tick after that makes the counter -1 and starts the
    // quit, which also kills this timer.
    --m_nCountDown;
    if (m_nCountDown < 0)
        slot_appQuitAction();
    else
        m_messageDialog->setTitle(countDownTitle(m_nCountDown));
}

// ---- server version --------------------------------------------------------

void NavigationWidget::checkServerVersion()
{
    // Nothing is asked once a comparison was made, or while the request of some window is under
    // way.
    if (g_versionChecked || g_versionAsker)
        return;
    TelvarGetServerParamRequestMessage request;
    request.setUID(ClientSession::getLoginServerUid());
    // Set before sending, since both answers clear it. Set afterwards, it would stay standing if
    // the answer came at once.
    g_versionAsker = this;
    ClientRequest::send<TelvarGetServerParamResponseMessage>(
            request, this,
            [this](TelvarGetServerParamResponseMessage &response) {
                g_versionAsker = nullptr;
                if (g_versionChecked)
                    return;
                const QString serverVersion = QString::fromStdString(response.getVersion());
                const QString clientVersion = AppConfigHelper::instance()->getGlobalConfig().Version;
                // The texts are compared as they are, so "2.1" and "2.1.0" count as different.
                if (serverVersion != clientVersion) {
                    // This needs a dialog of its own, because confirming m_messageDialog quits the
                    // program.
                    if (!m_versionDialog) {
                        m_versionDialog = new ZNMessageDialog(this);
                        m_versionDialog->hideCancelBtn();
                    }
                    m_versionDialog->showDialog(AppLanguageTr::translate("TK_Warning"),
                                                AppLanguageTr::translate("TK_VersionWarning"), 2);
                }
                // Set after a mismatch too, so the next window shown does not repeat the warning.
                g_versionChecked = true;
            },
            [](const ClientRequestError &) {
                // The next showing of a window asks again.
                g_versionAsker = nullptr;
                qDebug("NavigationWidget::checkServerVersion() getServerParam error");
            });
}

// ---- hover panels ----------------------------------------------------------

void NavigationWidget::slotEnterUserWidget()
{
    // Made on first use and then kept; showUserPanelText() needs the label to exist.
    if (!m_userLabel) {
        m_userLabel = new QLabel(this);
        m_userLabel->setObjectName(QStringLiteral("userLabel"));
        m_userLabel->setMinimumSize(180, 80);
    }
    showUserPanelText();
    // The panel opens 40 pixels left of the pointer and 20 below it, so it does not lie under the
    // pointer. With the pointer at (1000, 30) on the screen and the window at (100, 0), the label
    // moves to (860, 50).
    m_userLabel->move(mapFromGlobal(QCursor::pos() + QPoint(-40, 20)));
    m_userLabel->show();
    m_userLabel->raise();
}

void NavigationWidget::showUserPanelText()
{
    // The panel stays blank until the role's name is known. The user's name is held encrypted in
    // m_user and decrypted only for this text.
    QString text;
    if (!m_strRoleName.isEmpty()) {
        m_strRoleName = AppTranslationHelper::getStringAfterTranslation(m_strRoleName);
        const QString userName = QString::fromStdString(DAX_TransDecrypt(m_user.get_user_name()));
        const QString server = AppConfigHelper::instance()->getLoginConfig().serverIp;
        text = QStringLiteral("\n ") + m_strRoleName + QStringLiteral(" : ") + userName
               + QStringLiteral("\n\n ") + AppLanguageTr::translate("TK_LoginTime") + QStringLiteral(": ")
               + m_strLoginTime + QStringLiteral("\n\n ") + AppLanguageTr::translate("TK_ServerIP")
               + QStringLiteral(": ") + server + QStringLiteral("\n");
    }
    m_userLabel->setText(text);
    // Done after the text is set, because the size follows the text; the minimum of 180 by 80
    // still holds.
    m_userLabel->adjustSize();
}

void NavigationWidget::slotLeaveUserWidget()
{
    if (m_userLabel)
        m_userLabel->hide();
}

void NavigationWidget::slotEnterSystemWidget()
{
    // Made on first use. slotGetSys() is called at each entry, before the panel is shown.
    if (!m_system)
        m_system = new ZNSystem(this);
    m_system->move(mapFromGlobal(QCursor::pos() + QPoint(-80, 20)));
    m_system->slotGetSys();
    m_system->show();
    m_system->raise();
}

void NavigationWidget::slotLeaveSystemWidget()
{
    // There is no panel until the pointer has entered once.
    if (m_system)
        m_system->hide();
}
