#pragma once

// The sections of the client's "config.ini" and of the built-in version file
// as plain records, served by AppConfigHelper. Each member declares its key
// once (appconfigschema.h): name in the file, type, default (the initial
// value), range, secrecy, and the note the default file shows above it.
// appconfigschema.cpp lists which section holds which record. These are the
// sections several areas read; an area's own section lives in its part,
// platform/clientlib/<area>/<area>config.h (the face search's in ai/).

#include "clientlib/config/appconfigschema.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>

// [Log]: read by the logging utility as well.
struct AppConfigLog
{
    APPCONFIG_RECORD(AppConfigLog)
    APPCONFIG_KEY(int, Type, 3, .range(1, 3)
                  .describe("1 console only, 2 file only, 3 both (3 for development, 2 for production)"))
    APPCONFIG_KEY(QString, Level, QStringLiteral("CU:3,DAX:3"),
                  .describe("levels per module, \"module:level\" joined by commas; modules: CMU, MDU, NRU,\n"
                            "DAX, DM, SCU, SDK, WTD, CU, FACE, IAU, MSG; 7 for development, 3 for production"))
    APPCONFIG_KEY(int, Size, 10, .range(1).describe("size of one log file in MB"))
    APPCONFIG_KEY(int, Days, 7, .range(1).describe("days to keep a log file"))
    APPCONFIG_KEY(QString, LogFileName, QStringLiteral("cu.log"))
};

// [loginSettings]. Always read whole and written back whole.
struct AppConfigLogin
{
    APPCONFIG_RECORD(AppConfigLogin)
    // A fresh install remembers nothing: the first login is typed, and
    // remembering a password is the operator's choice.
    APPCONFIG_KEY(bool, loginRememberPass, false)
    APPCONFIG_KEY(bool, loginAuto, false)
    APPCONFIG_KEY(bool, AutomaticStartUp, false)
    APPCONFIG_KEY(bool, RestoreLayout, true)
    APPCONFIG_KEY(QString, username, QStringLiteral("admin"))
    // The enciphered form of DAX_TransEncrypt, or empty: the caller deciphers.
    // AppConfigHelper never hands out a token this installation cannot
    // decipher (it reads as empty) nor clear text (it is enciphered at load,
    // the default's as well).
    APPCONFIG_KEY(QString, password, QString(), .secret()
                  .describe("password and localAuthPassword are kept enciphered; a clear value given here\n"
                            "is enciphered when the client starts"))
    APPCONFIG_KEY(QString, serverIp, QStringLiteral("127.0.0.1"))
    APPCONFIG_KEY(int, serverPort, 10086, .range(1, 65535).describe("port of the server of the last login"))
    APPCONFIG_KEY(int, LanguageID, 0, .range(0)
                  .describe("QLocale::Language number; 0 is chosen at start-up, 25 Chinese, 31 English"))
    APPCONFIG_KEY(int, InitialPageID, 1, .range(0, 2)
                  .describe("0 home page, 1 live view, 2 the tabs left open at the last exit"))
    // Clear text in the record because it is sent to the server as it is;
    // the file holds it enciphered.
    APPCONFIG_KEY(QString, localAuthPassword, QStringLiteral("qorvu"), .secretInClear())
    // The stream players open: 0 adaptive, 1 main, 2 secondary.
    APPCONFIG_KEY(int, DefaultStream, 0, .range(0, 2).describe("stream of the players: 0 adaptive, 1 main, 2 secondary"))
    // Decoding on the graphics card where the platform offers it.
    APPCONFIG_KEY(bool, HardwareDecoding, false, .describe("true: the players decode on the graphics card where they can"))
    // The channel's name over each video window.
    APPCONFIG_KEY(bool, ShowVideoTitle, true, .describe("true: each video window shows its channel's name"))
};
Q_DECLARE_METATYPE(AppConfigLogin)

// One login of the history ([HistoryLoginInfo], an array).
struct AppConfigHistoryEntry
{
    APPCONFIG_RECORD(AppConfigHistoryEntry)
    APPCONFIG_KEY(QString, username, QString())
    APPCONFIG_KEY(QString, password, QString(), .secret()) // enciphered, or empty when not remembered
    APPCONFIG_KEY(QString, serverIp, QString())
    APPCONFIG_KEY(int, serverPort, 10086, .range(1, 65535))
};

// The login history: parallel lists, entry i of each belonging to the
// same login, most recent first.
struct AppConfigHistoryLoginInfo
{
    QStringList userNameList;
    QStringList passwordList;              // enciphered, or empty when not remembered
    QStringList serverIpList;
    QList<int> serverPortList;             // the port each login went to

    int size() const { return userNameList.size(); }
};

// [LiveStreamSettings]
struct AppConfigLiveStream
{
    APPCONFIG_RECORD(AppConfigLiveStream)
    APPCONFIG_KEY(int, CaptureInterval, 10, .range(0))
    APPCONFIG_KEY(int, CaptureCycle, 60, .range(0))
    APPCONFIG_KEY(int, VideoProportion, 0, .range(0, 4)
                  .describe("0 source aspect, 1 fill the window, 2 4:3, 3 5:4, 4 16:9"))
};
Q_DECLARE_METATYPE(AppConfigLiveStream)

// [TemperatureUnitSettings]
struct AppConfigTemperatureUnit
{
    APPCONFIG_RECORD(AppConfigTemperatureUnit)
    APPCONFIG_KEY(int, TemperatureUnit, 0, .range(0, 1).describe("0 Celsius, 1 Fahrenheit"))
    APPCONFIG_KEY(bool, DefaultFlag, true) // the value is still the default
};

// [TimeFormatSettings]
struct AppConfigTimeFormat
{
    APPCONFIG_RECORD(AppConfigTimeFormat)
    APPCONFIG_KEY(QString, TimeFormat, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
    APPCONFIG_KEY(bool, DefaultFlag, true)
};

// [FilePathSettings]: empty means the client library's default folder.
struct AppConfigFilePath
{
    APPCONFIG_RECORD(AppConfigFilePath)
    APPCONFIG_KEY(QString, PictureSavePath, QString())
    APPCONFIG_KEY(QString, VideoSavePath, QString())
    APPCONFIG_KEY(QString, SoundSavePath, QString())
};
Q_DECLARE_METATYPE(AppConfigFilePath)

// [ShortcutSettings]: key texts as QKeySequence writes them; empty = unbound.
struct AppConfigShortcut
{
    APPCONFIG_RECORD(AppConfigShortcut)
    APPCONFIG_KEY(QString, HelpDocumentation, QStringLiteral("F1"))
    APPCONFIG_KEY(QString, PreviewFullScreen, QStringLiteral("F2"))
    APPCONFIG_KEY(QString, Preview, QStringLiteral("F3"))
    APPCONFIG_KEY(QString, Playback, QStringLiteral("F4"))
    APPCONFIG_KEY(QString, RealtimeAlarm, QStringLiteral("F5"))
    APPCONFIG_KEY(QString, SystemConfiguration, QStringLiteral("F6"))
    APPCONFIG_KEY(QString, UserManagement, QStringLiteral("F7"))
    APPCONFIG_KEY(QString, DeviceManagement, QStringLiteral("F8"))
    APPCONFIG_KEY(QString, Capture, QStringLiteral("F9"))
    APPCONFIG_KEY(QString, LockScreen, QStringLiteral("F10"))
    APPCONFIG_KEY(QString, SwitchUsers, QStringLiteral("F11"))
    APPCONFIG_KEY(QString, AlarmSound, QStringLiteral("F12"))
    APPCONFIG_KEY(QString, Recording, QStringLiteral("Ctrl+R"))
};
Q_DECLARE_METATYPE(AppConfigShortcut)

// The notice setting of one channel, area and alarm type
// ([ChannelAlarmNotice], an array): with the notice on, the real-time alarm
// page shows such an alarm at most once per delay. Served as the client
// library's CHANNELALARMNOTICECONFIG list.
struct AppConfigChannelNotice
{
    APPCONFIG_RECORD(AppConfigChannelNotice)
    APPCONFIG_KEY(bool, NoticeOn, false)
    APPCONFIG_KEY(QString, AlarmUid, QString())
    APPCONFIG_KEY(int, AreaId, 0)
    APPCONFIG_KEY(int, AlarmTypeCode, 0)
    APPCONFIG_KEY(int, DelayIndex, 0, .range(0, 3)) // 0 30 min, 1 2 h, 2 6 h, 3 24 h
    APPCONFIG_KEY(QString, LastShowTime, QString()) // ISO 8601 with milliseconds; empty: none yet
};

// One home card of [FunctionalOrder], an array of page ids in card order.
struct AppConfigCardOrder
{
    APPCONFIG_RECORD(AppConfigCardOrder)
    APPCONFIG_KEY(int, Order, -1, .range(0)) // -1: no page id stored; the card is left out
};

// The built-in version file "CU.ini", section [Global].
struct AppConfigGlobal
{
    APPCONFIG_RECORD(AppConfigGlobal)
    APPCONFIG_KEY(QString, Version, QString())    // "V" release or "T" test build, dotted version, date
    APPCONFIG_KEY(QString, Vender, QString())     // vendor label
    APPCONFIG_KEY(QString, Manufactor, QString()) // manufacturer label
};

// Edition settings ([OEMSettings]). Not in the embedded default: an edition
// sets them; absent keys are off.
struct AppConfigOEM
{
    APPCONFIG_RECORD(AppConfigOEM)
    APPCONFIG_KEY(int, fixedServer, 0, .key("FixedServer"))          // 1: the server is fixed to 127.0.0.1
    APPCONFIG_KEY(bool, windowsAuth, false, .key("WindowsAuth"))      // Windows-account logon offered
    APPCONFIG_KEY(bool, hideCardManagement, false, .key("HideCardManagement")) // no card-management tile
    APPCONFIG_KEY(int, personPasswordHidden, 0, .key("PersonPasswordHidden")) // non-zero: person sheets have no password column
    APPCONFIG_KEY(QString, customizationFuncs, QString(), .key("CustomizationFunc")) // edition functions, comma-separated ("Func_PasswordAgainAuth")
    APPCONFIG_KEY(bool, mailRecipientText, true, .key("MailRecipientText")) // mail recipients as one text (false: up to five rows)
    APPCONFIG_KEY(bool, idCard, false, .key("IDCard"))                // comparison workbooks carry an ID-card column
    APPCONFIG_KEY(bool, healthWeekPaging, false, .key("HealthWeekPaging")) // the health trend pages by weeks with a drag and a date box
};

// [BackupSettings], served as AppConfigHelper::getPopupBackupWnd.
struct AppConfigBackup
{
    APPCONFIG_RECORD(AppConfigBackup)
    APPCONFIG_KEY(bool, PopupBackupWnd, false) // true: a new record download does not pop the task window up
};

// [OpenGLSettings], served as AppConfigHelper::getOpenglStatus.
struct AppConfigOpenGL
{
    APPCONFIG_RECORD(AppConfigOpenGL)
    APPCONFIG_KEY(int, OpenGLType, 0, .range(0, 2)) // 0 Qt's own choice, 1 desktop OpenGL, 2 software
};

// Notification settings of one alarm type. The record of type 10000 stands for
// every type without a record of its own; it is the [AlarmSettings] section,
// the others are the items of the array [AlarmTypeSettings].
struct ConfigAlarm
{
    APPCONFIG_RECORD(ConfigAlarm)
    static constexpr int kDefaultAlarmType = 10000;

    APPCONFIG_KEY(int, alarmTypeCode, kDefaultAlarmType, .key("TypeCode").arrayOnly())
    APPCONFIG_KEY(bool, flickerWidget, true, .key("FlickerWidget"))   // flash the window
    APPCONFIG_KEY(bool, maxWidget, false, .key("MaxWidget"))          // maximise the window
    APPCONFIG_KEY(bool, delayWidget, false, .key("DelayWidget"))      // the maximised window goes only after a delay
    APPCONFIG_KEY(int, messageMode, 0, .key("AlarmType").range(0, 2)
                  .describe("0 show the alarm's content, 1 show the number of alarms, 2 ignore"))
    APPCONFIG_KEY(bool, openDialog, false, .key("OpenDialog"))        // queue the alarm into the processing dialog

    // The sound modes, 0 none, 1 speech, 2 sound file. In the file each of
    // the three keys below, when present, overrides what the keys before it
    // set: "PlaySound" is the on/off switch of older files (on means speech),
    // "SoundType" the mode chosen on the settings page, "CurSoundType" the
    // mode in force (the alarm-sound hot key switches it off and on).
    int configSoundMode = 0;               // chosen on the settings page
    static bool soundSwitch(const ConfigAlarm &a) { return a.configSoundMode != 0; }
    static void setSoundSwitch(ConfigAlarm &a, const bool &on) { a.configSoundMode = a.soundMode = on ? 1 : 0; }
    static int chosenSound(const ConfigAlarm &a) { return a.configSoundMode; }
    static void chooseSound(ConfigAlarm &a, const int &mode) { a.configSoundMode = a.soundMode = mode; }
    APPCONFIG_COMPUTED_KEY(bool, PlaySound, soundSwitch, setSoundSwitch)
    APPCONFIG_COMPUTED_KEY(int, SoundType, chosenSound, chooseSound, .range(0, 2).notInDefault())
    APPCONFIG_KEY(int, soundMode, 0, .key("CurSoundType").range(0, 2).notInDefault()) // in force
};
Q_DECLARE_METATYPE(ConfigAlarm)
