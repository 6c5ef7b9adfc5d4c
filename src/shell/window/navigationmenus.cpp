// NavigationWidget's hot keys and menus: the program's hot keys, the
// operation and settings menus, help, switching the user and the language.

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

// Tells whether the help folder beside the program holds at least one PDF; a missing or empty
// folder gives false. slot_OperateClicked() asks at each opening of its menu, so a file added
// while the program runs brings up the help entry the next time.
bool helpDocumentsExist()
{
    const QDir help(QCoreApplication::applicationDirPath() + QStringLiteral("/help"));
    return help.exists() && !help.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty();
}

} // namespace

// ---- hot keys and the operation menu ---------------------------------------

bool NavigationWidget::event(QEvent *event)
{
    // Turns a key press into at most one command: the bindings are compared from top to bottom,
    // the first match fills command, and it runs after the chain. Other event types, and keys that
    // match nothing, go to the base class so that normal key handling still works.
    if (event->type() != QEvent::KeyPress)
        return BaseWidget::event(event);
    auto *key = static_cast<QKeyEvent *>(event);
    // A key press that yields no hot key text ends here: it is reported as handled and does not
    // reach the base class.
    const QString text = BaseHelper::getHotKeyValue(key);
    if (text.trimmed().isEmpty())
        return true;

    BaseHelper::getHotKey();
    const CuDAXClientUserManager *users = CuDAXClientUserManager::instance();
    // A page binding counts only for a user who may open the page; an equal
    // binding further down the table gets its turn otherwise.
    const auto page = [&](const QString &binding, int pageId) {
        return text == binding && users->isHaveMenuPrivilege(pageId);
    };

    // The order decides between equal bindings. If live view and full screen shared one key, a
    // user with the live view right would open the page, and a user without it would send
    // fullScreen. Escape is tested by its key code after the configured bindings except help, so
    // one of those with the same text wins over it.
    std::function<void()> command;
    if (page(BaseHelper::getOpenPreviewKey(), FunctionLiveView))
        command = [this] { slot_clickedItem(FunctionLiveView); };
    else if (page(BaseHelper::getOpenPlaybackKey(), FunctionPlayback))
        command = [this] { slot_clickedItem(FunctionPlayback); };
    else if (page(BaseHelper::getOpenRealAlarmKey(), FunctionRealtimeAlarm))
        command = [this] { slot_clickedItem(FunctionRealtimeAlarm); };
    else if (text == BaseHelper::getOpenSystemConfigKey())
        command = [this] { slot_SettingClicked(); };
    else if (page(BaseHelper::getOpenUserManageKey(), FunctionUserManage))
        command = [this] { slot_clickedItem(FunctionUserManage); };
    else if (page(BaseHelper::getOpenDeviceManageKey(), FunctionDeviceManage))
        command = [this] { slot_clickedItem(FunctionDeviceManage); };
    else if (text == BaseHelper::getFullScreenKey())
        command = [this] { Q_EMIT fullScreen(); };
    else if (text == BaseHelper::getSnapShotKey())
        command = [this] { Q_EMIT snapshoot(); };
    else if (text == BaseHelper::getRecordKey())
        command = [this] { Q_EMIT ctrlRecord(); };
    else if (text == BaseHelper::getLockKey())
        command = [this] { slot_Lockscreen(); };
    else if (text == BaseHelper::getSwitchKey())
        command = [this] { slot_SwitchAct(); };
    else if (text == BaseHelper::getSoundKey())
        command = [this] { toggleAlarmSound(); };
    else if (key->key() == Qt::Key_Escape)
        command = [this] { shortcutClose(); };
    else if (text == BaseHelper::getHelpKey())
        command = [this] { slot_Help(); };

    if (!command)
        return BaseWidget::event(event);
    // Accepting the event and returning true keep Qt from passing the same key press on to a
    // parent widget.
    event->accept();
    command();
    return true;
}

// Escape only leaves full screen. It sends the same signal as the full-screen key, so the flag is
// tested first to keep Escape from sending it in the normal view.
void NavigationWidget::shortcutClose()
{
    if (BaseHelper::getFullScreenFlag())
        Q_EMIT fullScreen();
}

// m_nAlarmSound is 0 while the sound is on and 1 while it is off. For an alarm with
// configSoundMode 2, going from 0 to 1 stores soundMode 0, and the next press goes back to 0 and
// stores 2 again. configSoundMode itself is left alone, or there would be nothing to restore from.
void NavigationWidget::toggleAlarmSound()
{
    m_nAlarmSound = m_nAlarmSound == 0 ? 1 : 0;
    AppConfigHelper *config = AppConfigHelper::instance();
    for (ConfigAlarm alarm : config->getConfigAlarmList()) {
        // Only the effective mode follows the key: sound on restores what the
        // operator configured (none stays none), sound off silences it.
        alarm.soundMode = m_nAlarmSound == 0 ? alarm.configSoundMode : 0;
        config->setConfigAlarm(alarm);
    }
}

// Builds the menu anew at each click, so captions, shortcuts, languages and the help entry follow
// the current settings. exec() blocks until the menu closes, and the slot of the chosen entry runs
// before it returns.
void NavigationWidget::slot_OperateClicked()
{
    const AppConfigShortcut keys = AppConfigHelper::instance()->getShortcutConfig();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuOperate"));

    QMenu *admin = menu->addMenu(QIcon(QStringLiteral(":/images/home/main/menu/drop_admin.png")),
                                 AppLanguageTr::translate("TK_Administrator"));
    QAction *switchUser = admin->addAction(
            QIcon::fromTheme(QStringLiteral("Switchuser"), QIcon(QStringLiteral(":/images/home/main/menu/drop_exit.png"))),
            AppLanguageTr::translate("TK_SwitchUsers"));
    switchUser->setCheckable(true);
    connect(switchUser, &QAction::triggered, this, &NavigationWidget::slot_SwitchAct);
    QAction *password = admin->addAction(
            QIcon::fromTheme(QStringLiteral("Modifypassword"), QIcon(QStringLiteral(":/images/home/main/menu/drop_edit.png"))),
            AppLanguageTr::translate("TK_Modifypassword"));
    password->setCheckable(true);
    connect(password, &QAction::triggered, this, &NavigationWidget::slot_ModifyPwd);

    QAction *lock = menu->addAction(
            QIcon::fromTheme(QStringLiteral("Lockscreen"), QIcon(QStringLiteral(":/images/home/main/menu/drop_lock.png"))),
            AppLanguageTr::translate("TK_LockScreen"));
    // Shows the configured key beside the entry. While the menu is closed, the key is handled by
    // event().
    lock->setShortcut(QKeySequence(keys.LockScreen));
    connect(lock, &QAction::triggered, this, &NavigationWidget::slot_Lockscreen);

    QMenu *languages = menu->addMenu(QIcon(QStringLiteral(":/images/home/main/menu/drop_language.png")),
                                     AppLanguageTr::translate("TK_Language"));
    // switchAppTranslation() finds the id of a chosen name in this list, so it is refilled
    // together with the menu. Without the clear, each opening would append the languages again.
    m_languages.clear();
    for (const AppTranslationHelper::Language &language : AppTranslationHelper::instance()->getSupportLanguages()) {
        m_languages.append(qMakePair(language.id, language.name));
        QAction *action = languages->addAction(
                QIcon::fromTheme(language.name, QIcon(QStringLiteral(":/images/home/main/menu/drop_language.png"))),
                language.name);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action] { switchAppTranslation(action); });
    }

    if (helpDocumentsExist()) {
        QAction *help = menu->addAction(
                QIcon::fromTheme(QStringLiteral("Help"), QIcon(QStringLiteral(":/images/home/main/menu/drop_help.png"))),
                AppLanguageTr::translate("TK_Help"));
        help->setShortcut(QKeySequence(keys.HelpDocumentation));
        connect(help, &QAction::triggered, this, &NavigationWidget::slot_Help);
    }

    QAction *about = menu->addAction(
            QIcon::fromTheme(QStringLiteral("About"), QIcon(QStringLiteral(":/images/home/main/menu/drop_about.png"))),
            AppLanguageTr::translate("TK_About"));
    connect(about, &QAction::triggered, this, &NavigationWidget::slot_About);

    const FormTitleWidget *title = ui->widgetTitle;
    // The menu opens just under the title bar, 290 pixels in from its right edge: a bar 1280 wide
    // gives x = 990. mapToGlobal() is needed because exec() takes screen coordinates.
    const QPoint at(title->width() - 290, title->height() + title->y());
    menu->exec(mapToGlobal(at));
    // The menu is a child of this window and would otherwise stay until the window goes, one more
    // for each click. Its submenus and actions go with it.
    menu->deleteLater();
}

// Without a password to ask for, the settings open directly. Otherwise openSettings() runs from
// the dialog's signalConfirm, and only for code 1.
void NavigationWidget::slot_SettingClicked()
{
    if (!AuthUserInfoWidget::isAsked()) {
        openSettings();
        return;
    }
    // The administrator's password first; the settings open once the
    // server accepted it. One dialog per window, reused.
    if (!m_authDialog) {
        m_authDialog = new AuthUserInfoWidget(this);
        // Connected once, when the dialog is made; connecting at each click would call
        // openSettings() several times for one confirmation.
        connect(m_authDialog, &AuthUserInfoWidget::signalConfirm, this, [this](int code) {
            if (code == 1)
                openSettings();
        });
    }
    m_authDialog->showAuthDialog();
}

// m_settingsWidget is null when initForm() got no settings service, so m_settings is used only
// behind this test.
void NavigationWidget::openSettings()
{
    if (!m_settingsWidget) {
        setTips(AppLanguageTr::translate("TK_FeatureNotAvailableYet"), 1);
        return;
    }
    m_settings->showSettings();
}

// Restarts the program so that someone else can sign in. The order matters: automatic login is
// turned off and the listeners of saveAllConfigParam get their turn while this process still runs,
// before the new one is started.
void NavigationWidget::slot_SwitchAct()
{
    hide();
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    if (login.loginAuto) {
        // The restarted program must ask who signs in.
        login.loginAuto = false;
        config->setLoginConfig(login);
    }
    Q_EMIT saveAllConfigParam();
    if (!QSystem::restartApplication()) {
        // Nothing replaces this process: keep the operator's window.
        slot_showWindow();
        setTips(AppLanguageTr::translate("TK_OperationFailed"), 2);
    }
}

// The hot key leads here even when the menu shows no help entry, so an empty path is an ordinary
// case and gives a tip. fromLocalFile() makes a file URL of the path; a plain QUrl could take a
// drive letter for a scheme.
void NavigationWidget::slot_Help()
{
    qDebug("NavigationWidget::slot_Help");
    const QString file = AppTranslationHelper::instance()->getHelpFile();
    if (!file.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else
        setTips(AppLanguageTr::translate("TK_HelpDocumentNotFound"), 2);
}

// sender() is null when this is called directly and not by a signal, and the cast gives null for a
// sender that is no action; switchAppTranslation() ignores both.
void NavigationWidget::slot_SwitchAppTranslation()
{
    switchAppTranslation(qobject_cast<QAction *>(sender()));
}

// Finds the language by the action's text, which slot_OperateClicked() stored in m_languages
// together with the id. A null action or an unknown name changes nothing. The ids are used as
// QLocale::Language values, so a language added to the list needs such an id.
void NavigationWidget::switchAppTranslation(const QAction *action)
{
    if (!action)
        return;
    const QString name = action->iconText();
    const auto found = std::find_if(m_languages.cbegin(), m_languages.cend(),
                                    [&](const QPair<int, QString> &l) { return l.second == name; });
    if (found == m_languages.cend())
        return;
    const int id = found->first;

    AppTranslationHelper *translation = AppTranslationHelper::instance();
    translation->setFontTypeByLanguage(id);
    translation->changeAppTranslation(QLocale::Language(id));

    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    // Compared with the stored id before that is overwritten below, so picking the current
    // language again does not reload the style. A language without a sheet of its own gets the
    // SkinDeep style.
    if (id != login.LanguageID) {
        const QString sheet = AppStyleHelper::itemSizeQssPath(id);
        if (sheet.isEmpty())
            AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
        else
            AppStyleHelper::loadQss(sheet);
    }
    login.LanguageID = id;
    config->setLoginConfig(login);
}
