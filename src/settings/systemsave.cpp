// SystemWidget's folders and saving: the folder choices, the checks of a
// save, the configuration written, the language switched and the defaults
// put back.

#include "settings/systemwidget.h"
#include "ui_systemwidget.h"

#include "settings/hotkeyfields.h"
#include "settings/logexportsection.h"
#include "settings/settingslogkinds.h"

#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"
#include "util/atomicfile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFileDialog>

#include <algorithm>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

// A folder text as stored: trimmed, in '/' form.
QString folderText(const QString &text)
{
    return QDir::fromNativeSeparators(text.trimmed());
}

// Makes the folder and its missing parents (new ones private); true when it
// exists afterwards and a file can be made in it.
bool usableFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    OwnerOnly::makeMissingDirs(path);
    return AppConfigHelper::isWriteDir(path);
}

} // namespace

// ---- folders ---------------------------------------------------------------

void SystemWidget::slot_setPicturePath()
{
    chooseFolder(ui->lineEditPictureSave, AppConfigHelper::instance()->getFilePathConfig().PictureSavePath);
}

void SystemWidget::slot_setVideoPath()
{
    chooseFolder(ui->lineEditVideoSave, AppConfigHelper::instance()->getFilePathConfig().VideoSavePath);
}

void SystemWidget::chooseFolder(QLineEdit *field, const QString &stored)
{
    if (!QFileInfo(stored).isDir() && !QDir().mkdir(stored))
        return;
    const QString chosen = QFileDialog::getExistingDirectory(
            this, tk("TK_OpenDirectory"), stored, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    if (!AppConfigHelper::isWriteDir(chosen)) {
        setTips(tk("TK_WriteWithoutpermission"), 2);
        return;
    }
    field->setText(displayPath(QDir::fromNativeSeparators(chosen)));
}

// ---- saving ----------------------------------------------------------------

bool SystemWidget::checkCaptureInterval()
{
    QLineEdit *field = ui->lineEditCaptureInterval;
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        field->setPlaceholderText(tk("TK_CaptureEmpty"));
        setTips(tk("TK_CaptureEmpty"), 2);
        return false;
    }
    QString error;
    if (!APPTextValidator::isNumberInRand(1, 60, text, error)) {
        field->clear();
        field->setPlaceholderText(error);
        setTips(error, 2);
        return false;
    }
    return true;
}

void SystemWidget::slot_applyConfig()
{
    if (checkCaptureInterval())
        setSysParamConfig();
}

void SystemWidget::slot_saveConfig()
{
    if (!checkCaptureInterval())
        return;
    setSysParamConfig();
    if (!m_lastSaveValid)
        return; // refused: nothing stored, the dialog stays open with its tip
    // The settings are this machine's.
    CuDAXClientLogManager::instance()->addLog(LogKind::SaveLocalSettings, QSysInfo::machineHostName(),
                                              QStringLiteral("TK_SystemConfig"));
    slotSetlanguage();
    Q_EMIT signalSaved();
    // The language list shows the language now in force.
    initComboBoxes();
    close();
}

bool SystemWidget::setSysParamConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();

    // Everything is checked first, so that a refused save stores nothing.
    const QString picture = folderText(ui->lineEditPictureSave->text());
    const QString video = folderText(ui->lineEditVideoSave->text());
    if (!usableFolder(picture) || !usableFolder(video)) {
        m_lastSaveValid = false;
        setTips(tk("TK_PicPathInvalid"), 2);
        return false;
    }
    if (m_hotKeys->hasConflict()) {
        m_lastSaveValid = false;
        setTips(tk("TK_HotKeyConflicted"), 2);
        return false;
    }
    m_lastSaveValid = true;

    ui->widgetAlarmSeting->saveAlarmScheme();

    AppConfigLiveStream live = config->getLiveStreamConfig();
    AppConfigFilePath paths = config->getFilePathConfig();
    AppConfigTemperatureUnit unit = config->getTemperatureUnitConfig();
    AppConfigTimeFormat format = config->getTimeFormatConfig();

    const AppConfigLiveStream liveBefore = live;
    if (ui->comboBoxVideoProportion->currentIndex() >= 0)
        live.VideoProportion = ui->comboBoxVideoProportion->currentIndex();
    live.CaptureInterval = ui->lineEditCaptureInterval->text().trimmed().toInt();
    bool cycleOk = false;
    const int cycle = ui->lineEditCaptureCycle->text().trimmed().toInt(&cycleOk);
    if (cycleOk && cycle >= 1)
        live.CaptureCycle = cycle;
    // A list without a selection keeps what is stored.
    if (ui->comboBoxTemperatureUnit->currentIndex() >= 0)
        unit.TemperatureUnit = ui->comboBoxTemperatureUnit->currentData().toInt();
    if (ui->comboBoxTimeFormat->currentIndex() >= 0)
        format.TimeFormat = ui->comboBoxTimeFormat->currentData().toString();

    const AppConfigFilePath pathsBefore = paths;
    paths.PictureSavePath = picture;
    paths.VideoSavePath = video;

    config->setLiveStreamConfig(live);
    config->setFilePathConfig(paths);
    config->setTemperatureUnitConfig(unit);
    config->setTimeFormatConfig(format);
    if (paths != pathsBefore)
        Q_EMIT FilePathconfigChanged(paths);
    if (live != liveBefore)
        Q_EMIT LiveStreamconfigChanged(live);

    saveLoginConfig();
    saveShortcutConfig();

    for (CHANNELALARMNOTICECONFIG &notice : config->getChannelAlarmNoticeConfig()) {
        if (!notice.noticeOn)
            continue;
        qInfo().noquote() << "SystemWidget::setSysParamConfig, alarm uid is " << notice.alarmUid
                          << ", area id is " << notice.areaId << ", alarm type is " << notice.alarmTypeCode
                          << ", Alarm Interval Time is " << notice.lastPopupCurrTime.secsTo(QDateTime::currentDateTime())
                          << ", delay time is " << AppConfigHelper::getDelayTimeSec(notice.delayIndex)
                          << ", lastPopupCurrTime is " << notice.lastPopupCurrTime.toString(Qt::ISODate)
                          << ", lastShowCurrTime is " << notice.lastShowCurrTime.toString(Qt::ISODate);
        notice.lastPopupCurrTime = notice.lastShowCurrTime;
    }
    return true;
}

bool SystemWidget::saveLoginConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    const AppConfigLogin before = login;

    const bool remember = ui->checkBoxRememberPassword->isChecked();
    if (remember) {
        TelvarUser user;
        if (ClientSession::getCurUserInfo(user)) {
            const std::string name = DAX_TransDecrypt(user.get_user_name());
            if (!name.empty())
                login.username = QString::fromStdString(name);
        }
    }
    login.loginRememberPass = remember;
    login.loginAuto = ui->checkBoxAutomaticLogin->isChecked();
    login.RestoreLayout = ui->checkBoxRestoreLayout->isChecked();
    const bool autoRun = ui->checkBoxAutomaticStartUp->isChecked();
    if (autoRun != login.AutomaticStartUp) {
        login.AutomaticStartUp = autoRun;
        config->appAutoRun(autoRun);
    }
    if (ui->comboBoxLanguage->currentIndex() >= 0)
        login.LanguageID = ui->comboBoxLanguage->currentData().toInt();
    if (ui->comboBoxInitialPage->currentIndex() >= 0)
        login.InitialPageID = ui->comboBoxInitialPage->currentIndex();
    login.HardwareDecoding = ui->checkBoxHardwareAcceleration->isChecked();
    login.ShowVideoTitle = ui->checkBoxShowTitle->isChecked();
    if (ui->comboBoxStreamSet->currentIndex() >= 0)
        login.DefaultStream = ui->comboBoxStreamSet->currentIndex();

    // Not remembering the password forgets it, in the record and in the
    // history entry of this account, as the login dialog does.
    const bool forget = !remember && !before.password.isEmpty();
    if (!remember)
        login.password.clear();

    AppConfigLogin compared = login;
    compared.username = before.username;
    const bool changed = compared != before;
    config->setLoginConfig(login);
    if (forget) {
        AppConfigHistoryLoginInfo history = config->getHistoryLoginInfoConfig();
        for (int i = 0; i < history.size(); ++i) {
            if (history.userNameList.at(i) == login.username && !history.passwordList.at(i).isEmpty()
                && history.serverIpList.at(i).trimmed().compare(login.serverIp.trimmed(), Qt::CaseInsensitive) == 0) {
                AppConfigLogin entry = login;
                entry.serverPort = history.serverPortList.at(i);
                config->setHistoryLoginInfoConfig(entry);
            }
        }
    }
    if (changed)
        Q_EMIT loginconfigChanged(config->getLoginConfig());
    return changed;
}

void SystemWidget::slotSetlanguage()
{
    const int index = ui->comboBoxLanguage->currentIndex();
    if (index < 0 || index == m_languageIndex)
        return;
    const int id = ui->comboBoxLanguage->currentData().toInt();
    if (m_languageIndex < m_supportLanguages.size() && m_supportLanguages.at(m_languageIndex).id == id)
        return;
    qDebug() << "slotSetlanguage" << id;
    const auto found = std::find_if(m_supportLanguages.cbegin(), m_supportLanguages.cend(),
                                    [id](const AppTranslationHelper::Language &l) { return l.id == id; });
    if (found == m_supportLanguages.cend())
        return;
    // Every page relabels itself and the style sheets load again: seconds
    // with many pages open, under a busy cursor. The relabelling comes in
    // two rounds of posted events (to the program, then to each window), so
    // the cursor goes back two queued turns from now, after both.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QMetaObject::invokeMethod(
            qApp,
            [] {
                QMetaObject::invokeMethod(qApp, [] { QGuiApplication::restoreOverrideCursor(); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    AppTranslationHelper *translation = AppTranslationHelper::instance();
    translation->setFontTypeByLanguage(id);
    translation->changeAppTranslation(QLocale::Language(id));
    const QString sheet = AppStyleHelper::itemSizeQssPath(id);
    if (sheet.isEmpty())
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    else
        AppStyleHelper::loadQss(sheet);
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    login.LanguageID = id;
    config->setLoginConfig(login);
}

void SystemWidget::slot_RestoreDefault()
{
    ui->widget->resize(ui->widget->width(), m_pageAreaHeight);
    ui->widgetAlarmSeting->restoreDefaultScheme();

    ui->checkBoxRememberPassword->setChecked(true);
    ui->checkBoxAutomaticLogin->setChecked(false);
    ui->checkBoxAutomaticStartUp->setChecked(false);
    ui->checkBoxRestoreLayout->setChecked(true);
    ui->comboBoxInitialPage->setCurrentIndex(1);
    const int locale = AppTranslationHelper::instance()->getDefaultLanguageType();
    qDebug() << "SystemWidget::slot_RestoreDefault languageid " << locale;
    const int at = ui->comboBoxLanguage->findData(locale);
    if (at >= 0)
        ui->comboBoxLanguage->setCurrentIndex(at);
    ui->comboBoxStreamSet->setCurrentIndex(0);
    ui->comboBoxVideoProportion->setCurrentIndex(0);
    const QString base = AppConfigHelper::getAppConfigDirPath();
    ui->lineEditPictureSave->setText(displayPath(base + QStringLiteral("/snap")));
    ui->lineEditVideoSave->setText(displayPath(base + QStringLiteral("/record")));
    ui->lineEditCaptureInterval->setText(QStringLiteral("10"));
    ui->lineEditCaptureCycle->setText(QStringLiteral("60"));
    m_logExport->reset();

    slot_setDefaulHotKey();
    setSysParamConfig();
    setTips(tk("TK_RetoreDefault"), 1);
}

void SystemWidget::on_pushButtonClose_clicked()
{
    ui->comboBoxLanguage->setCurrentIndex(m_languageIndex);
    close();
}

void SystemWidget::shortcutClose()
{
    on_pushButtonClose_clicked();
}

