#pragma once

// The sections of the client's "config.ini" and of the built-in version file
// as plain records, served by AppConfigHelper. Member names follow the keys of
// the file; the initial values are the defaults of the embedded "config.ini".

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// [Log]: read by the logging utility as well.
struct AppConfigLog
{
    int Type = 3;                          // 1 console only, 2 file only, 3 both
    QString Level = QStringLiteral("CU:3,DAX:3"); // "module:level" pairs joined by commas
    int Size = 10;                         // MB per log file
    int Days = 7;                          // days a log file is kept
    QString LogFileName = QStringLiteral("cu.log");

    bool operator==(const AppConfigLog &o) const
    {
        return Type == o.Type && Level == o.Level && Size == o.Size && Days == o.Days
               && LogFileName == o.LogFileName;
    }
    bool operator!=(const AppConfigLog &o) const { return !(*this == o); }
};

// [loginSettings]. Always read whole and written back whole.
struct AppConfigLogin
{
    bool loginRememberPass = true;
    bool loginAuto = false;
    bool AutomaticStartUp = false;
    bool RestoreLayout = true;
    QString username = QStringLiteral("admin");
    // The enciphered form of DAX_TransEncrypt, or empty: the caller deciphers.
    // AppConfigHelper never hands out a token this installation cannot
    // decipher (it reads as empty) nor clear text (it is enciphered at load).
    QString password;
    QString serverIp = QStringLiteral("127.0.0.1");
    int LanguageID = 0;                    // QLocale::Language; 0 = chosen at start-up
    int InitialPageID = 1;                 // 0 home page, 1 live view, 2 tabs of the last run
    // Clear text in the record because it is sent to the server as it is;
    // the file holds it enciphered.
    QString localAuthPassword = QStringLiteral("qorvu");

    bool operator==(const AppConfigLogin &o) const
    {
        return loginRememberPass == o.loginRememberPass && loginAuto == o.loginAuto
               && AutomaticStartUp == o.AutomaticStartUp && RestoreLayout == o.RestoreLayout
               && username == o.username && password == o.password && serverIp == o.serverIp
               && LanguageID == o.LanguageID && InitialPageID == o.InitialPageID
               && localAuthPassword == o.localAuthPassword;
    }
    bool operator!=(const AppConfigLogin &o) const { return !(*this == o); }
};
Q_DECLARE_METATYPE(AppConfigLogin)

// The login history: three parallel lists, entry i of each belonging to the
// same login, most recent first.
struct AppConfigHistoryLoginInfo
{
    QStringList userNameList;
    QStringList passwordList;              // enciphered, or empty when not remembered
    QStringList serverIpList;

    int size() const { return userNameList.size(); }
};

// [LiveStreamSettings]
struct AppConfigLiveStream
{
    int CaptureInterval = 10;
    int CaptureCycle = 60;
    int VideoProportion = 0;               // 0 source, 1 fill, 2 4:3, 3 5:4, 4 16:9

    bool operator==(const AppConfigLiveStream &o) const
    {
        return CaptureInterval == o.CaptureInterval && CaptureCycle == o.CaptureCycle
               && VideoProportion == o.VideoProportion;
    }
    bool operator!=(const AppConfigLiveStream &o) const { return !(*this == o); }
};

// [TemperatureUnitSettings]
struct AppConfigTemperatureUnit
{
    int TemperatureUnit = 0;               // 0 Celsius, 1 Fahrenheit
    bool DefaultFlag = true;               // the value is still the default

    bool operator==(const AppConfigTemperatureUnit &o) const
    {
        return TemperatureUnit == o.TemperatureUnit && DefaultFlag == o.DefaultFlag;
    }
    bool operator!=(const AppConfigTemperatureUnit &o) const { return !(*this == o); }
};

// [TimeFormatSettings]
struct AppConfigTimeFormat
{
    QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    bool DefaultFlag = true;

    bool operator==(const AppConfigTimeFormat &o) const
    {
        return TimeFormat == o.TimeFormat && DefaultFlag == o.DefaultFlag;
    }
    bool operator!=(const AppConfigTimeFormat &o) const { return !(*this == o); }
};

// [FilePathSettings]: empty means the client library's default folder.
struct AppConfigFilePath
{
    QString PictureSavePath;
    QString VideoSavePath;
    QString SoundSavePath;

    bool operator==(const AppConfigFilePath &o) const
    {
        return PictureSavePath == o.PictureSavePath && VideoSavePath == o.VideoSavePath
               && SoundSavePath == o.SoundSavePath;
    }
    bool operator!=(const AppConfigFilePath &o) const { return !(*this == o); }
};

// [ShortcutSettings]: key texts as QKeySequence writes them; empty = unbound.
struct AppConfigShortcut
{
    QString HelpDocumentation = QStringLiteral("F1");
    QString PreviewFullScreen = QStringLiteral("F2");
    QString Preview = QStringLiteral("F3");
    QString Playback = QStringLiteral("F4");
    QString RealtimeAlarm = QStringLiteral("F5");
    QString SystemConfiguration = QStringLiteral("F6");
    QString UserManagement = QStringLiteral("F7");
    QString DeviceManagement = QStringLiteral("F8");
    QString Capture = QStringLiteral("F9");
    QString LockScreen = QStringLiteral("F10");
    QString SwitchUsers = QStringLiteral("F11");
    QString AlarmSound = QStringLiteral("F12");
    QString Recording = QStringLiteral("Ctrl+R");

    bool operator==(const AppConfigShortcut &o) const
    {
        return HelpDocumentation == o.HelpDocumentation && PreviewFullScreen == o.PreviewFullScreen
               && Preview == o.Preview && Playback == o.Playback && RealtimeAlarm == o.RealtimeAlarm
               && SystemConfiguration == o.SystemConfiguration && UserManagement == o.UserManagement
               && DeviceManagement == o.DeviceManagement && Capture == o.Capture
               && LockScreen == o.LockScreen && SwitchUsers == o.SwitchUsers
               && AlarmSound == o.AlarmSound && Recording == o.Recording;
    }
    bool operator!=(const AppConfigShortcut &o) const { return !(*this == o); }
};

// The built-in version file "CU.ini", section [Global].
struct AppConfigGlobal
{
    QString Version;                       // "V" release or "T" test build, dotted version, date
    QString Vender;                        // vendor label
    QString Manufactor;                    // manufacturer label
};

// Edition settings. Not in the embedded default: an edition sets them in
// the [OEMSettings] section of "config.ini"; absent keys are off.
struct AppConfigOEM
{
    int fixedServer = 0;                   // 1: the server is fixed to 127.0.0.1
    bool windowsAuth = false;              // Windows-account logon offered
    bool hideCardManagement = false;       // no card-management tile on the home page

    bool operator==(const AppConfigOEM &o) const
    {
        return fixedServer == o.fixedServer && windowsAuth == o.windowsAuth
               && hideCardManagement == o.hideCardManagement;
    }
    bool operator!=(const AppConfigOEM &o) const { return !(*this == o); }
};

// Notification settings of one alarm type. The record of type 10000 stands for
// every type without a record of its own; it is the [AlarmSettings] section.
struct ConfigAlarm
{
    static constexpr int kDefaultAlarmType = 10000;

    int alarmTypeCode = kDefaultAlarmType;
    bool flickerWidget = true;             // flash the window
    bool maxWidget = false;                // maximise the window
    bool delayWidget = false;              // the maximised window goes only after a delay
    int messageMode = 0;                   // 0 alarm text, 1 count only, 2 ignore
    bool openDialog = false;               // queue the alarm into the processing dialog
    int soundMode = 0;                     // in force: 0 none, 1 speech, 2 sound file
    int configSoundMode = 0;               // chosen on the settings page, same values

    bool operator==(const ConfigAlarm &o) const
    {
        return alarmTypeCode == o.alarmTypeCode && flickerWidget == o.flickerWidget
               && maxWidget == o.maxWidget && delayWidget == o.delayWidget
               && messageMode == o.messageMode && openDialog == o.openDialog
               && soundMode == o.soundMode && configSoundMode == o.configSoundMode;
    }
    bool operator!=(const ConfigAlarm &o) const { return !(*this == o); }
};
Q_DECLARE_METATYPE(ConfigAlarm)
