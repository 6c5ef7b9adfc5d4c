#pragma once

#include "clientlib/config/appconfigschema.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVector>

#include <memory>

#ifdef Q_MOC_RUN
// moc reads the records' metatype declarations, so that a change made on
// another thread reaches its receivers queued (the moc code is compiled in
// appconfighelper.cpp).
#include "clientlib/config/appconfigrecords.h"
#endif

struct CHANNELALARMNOTICECONFIG;
// The sections' records (clientlib/config/appconfigrecords.h), which the
// callers that read or write one include.
struct AppConfigFilePath;
struct AppConfigGlobal;
struct AppConfigHistoryLoginInfo;
struct AppConfigLiveStream;
struct AppConfigLog;
struct AppConfigLogin;
struct AppConfigOEM;
struct AppConfigShortcut;
struct AppConfigTemperatureUnit;
struct AppConfigTimeFormat;
struct ConfigAlarm;

// The client's local settings: "config.ini" in the configuration directory
// (QStandardPaths::AppConfigLocation), and the built-in version file
// ":/config/CU.ini". Every section is handed out as a record; no other code
// names a key. Keys, their types, defaults, ranges and secrecy are declared
// once, in the records (appconfigrecords.h, see appconfigschema.h); reading,
// writing and the default file all follow that table.
//
// Reading. A missing "config.ini" is created from the default file the
// table gives (appconfig::defaultFile(), with its comments). A
// damaged one is renamed to "config.ini.damaged-<yyyyMMdd-hhmmss-zzz>" next to
// it and replaced by the default. Damaged means: it cannot be opened for
// reading, is empty, is larger than 4 MiB, holds zero bytes, is not UTF-8, or
// has a line that is neither blank, a comment, a "[section]" header nor a
// "key=value" entry. A file that is merely incomplete is not damaged: a
// missing key, or a value that does not read as its type or is out of range,
// takes the default of that key.
//
// Writing. Every change writes the whole file through QSaveFile (a temporary
// file renamed over the old one), so a failed write leaves the previous file
// as it was and no partial file. The file is readable by the user only. A
// setter returns false when the file could not be written; the new value is
// then in force for this run and is written with the next change. Setting a
// record equal to the current one writes nothing and emits nothing.
//
// Secrets. The remembered login password and the history's passwords are kept
// only in the enciphered form of DAX_TransEncrypt: a clear text found in the
// file (the default file's, or an older file's) is enciphered at load and
// written back, and a clear text handed to a setter is enciphered before it is
// stored. A token that this installation's key cannot decipher (a file copied
// from another installation, or a lost key) reads as an empty password. The
// local-account password is enciphered in the file as well but handed out in
// the clear, because it is sent to the server as it is. Values of secrets are
// never logged.
//
// The login history keeps at most kMaxHistoryLogins logins, most recent
// first; a login of a user name (compared exactly) to a server (compared
// without case and surrounding blanks) that is already listed moves that entry
// to the front with the new password and port.
//
// Alarm notification records: the default record (type 10000) is the
// [AlarmSettings] section, the records of single alarm types are the array
// [AlarmTypeSettings]; getConfigAlarmList gives the default record first,
// then the others in stored order.
//
// Thread-safe; the signals are emitted in the thread that made the change.
class AppConfigHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxHistoryLogins = 10;

    // Created on first use, with no parent; lives until the process ends.
    static AppConfigHelper *instance();

    static QString getAppConfigDirPath();
    static QString getConfigFilePath();

    // Reads both files again, as at start-up (another program, such as the
    // environment check, may have changed "config.ini"); emits the signals of
    // the records that changed.
    void reload();

    AppConfigLog getLogConfig() const;
    bool setLogConfig(const AppConfigLog &config);

    AppConfigLogin getLoginConfig() const;
    // Emits signalLoginConfigChanged with the record as stored (its password
    // enciphered) when it differs from the current one; a password counts as
    // changed only when its deciphered text does.
    bool setLoginConfig(const AppConfigLogin &config);

    AppConfigHistoryLoginInfo getHistoryLoginInfoConfig() const;
    // Adds the login of the record (user name, password, server address, port) to
    // the front of the history. An empty user name is not recorded (false).
    bool setHistoryLoginInfoConfig(const AppConfigLogin &login);

    QList<ConfigAlarm> getConfigAlarmList() const;
    // Replaces the record of the same type code, or adds it. A record with a
    // message mode or sound mode outside 0..2 is refused (false).
    bool setConfigAlarm(const ConfigAlarm &alarm);
    // Replaces every record; without a default record in the list the current
    // one stays. Type codes listed twice keep their first record.
    bool setConfigAlarmList(const QList<ConfigAlarm> &alarms);
    // Removes the record of the type. The default record (type 10000) cannot
    // be missing, since it stands for every type without a record: removing
    // it gives it its built-in values. A type without a record changes nothing.
    bool deleConfigAlarm(int alarmTypeCode);
    // The record of the type, else the default record.
    ConfigAlarm curConfigAlarm(int alarmTypeCode) const;
    // The type of the alarm being notified, held for this run only.
    void setCurAlarmType(int alarmTypeCode);
    int getCurAlarmType() const;
    // Reads the alarm notification records and the channel notices from the
    // file again.
    void readChannelAlarmNoticeConfig();

    // The channel alarm notices ([ChannelAlarmNotice]): the list in force,
    // handed out by reference and changed in place by its readers (the
    // real-time alarm page moves the time of the last notice). GUI thread
    // only; what is changed in place is written with the next save.
    QList<CHANNELALARMNOTICECONFIG> &getChannelAlarmNoticeConfig();
    // Stores the notice flag and delay of the record's channel, area and type:
    // the first entry that matches takes them, else the record is added; then
    // writes the list. Switching the notice on counts the alarm being
    // processed, which was just notified, as the last one shown: the delay
    // runs from now. Switching it off or changing only the delay keeps the
    // time of the last notice. GUI thread only.
    bool saveChannelAlarmNoticeConfig(const CHANNELALARMNOTICECONFIG &record);
    // Seconds of a delay choice (0 30 min, 1 2 h, 2 6 h, 3 24 h); 0 outside them.
    static int getDelayTimeSec(const int &delayIndex);

    // Starts the client with the desktop session (an XDG autostart entry,
    // "kelvane.desktop" under the user's autostart folder) or stops doing so.
    // False when the entry could not be written or removed.
    bool appAutoRun(bool on);
    // The autostart entry that starts `program`; empty when the path cannot
    // be written into one (a line break in it).
    static QByteArray autostartEntry(const QString &program);
    static QString autostartEntryPath();
    // True when a file can be created in the directory (checked by creating
    // and removing a probe file, so that ownership, modes, access lists and
    // read-only mounts all count).
    static bool isWriteDir(const QString &directory);

    AppConfigLiveStream getLiveStreamConfig() const;
    bool setLiveStreamConfig(const AppConfigLiveStream &config);
    AppConfigTemperatureUnit getTemperatureUnitConfig() const;
    // The unit the temperature history pages show: the client's temperature unit.
    AppConfigTemperatureUnit getTemperatureUnitConfigHistory() const;
    bool setTemperatureUnitConfig(const AppConfigTemperatureUnit &config);
    AppConfigTimeFormat getTimeFormatConfig() const;
    bool setTimeFormatConfig(const AppConfigTimeFormat &config);
    AppConfigFilePath getFilePathConfig() const;
    bool setFilePathConfig(const AppConfigFilePath &config);
    AppConfigShortcut getShortcutConfig() const;
    bool setShortcutConfig(const AppConfigShortcut &config);
    // Page ids of the home cards in order ([FunctionalOrder]).
    QVector<int> getFunctionalOrderConfig() const;
    bool setFunctionalOrderConfig(const QVector<int> &pageIds);

    // The built-in version file; read once per load.
    AppConfigGlobal getGlobalConfig() const;
    AppConfigOEM getOEMConfig() const;
    bool setOEMConfig(const AppConfigOEM &config);

    // True: a new record download does not pop the task window up.
    bool getPopupBackupWnd() const;
    bool setPopupBackupWnd(bool noPopup);

    // An area's own section (platform/clientlib/<area>/<area>config.h, a
    // record section of APPCONFIG_AREA_SECTIONS): the record as the file
    // holds it, each key that is absent, or no value of its type or out of
    // range, at its default. An area's section holds no secret.
    template<typename R>
    R record() const
    {
        R value;
        readRecord(appconfig::sectionOf<R>(appconfig::Section::Record), &value);
        return value;
    }
    // Stores an area's record; writes the file when it differs from the
    // stored one (or the last write failed). False when the file could not be
    // written.
    template<typename R>
    bool setRecord(const R &value)
    {
        R current;
        return writeRecord(appconfig::sectionOf<R>(appconfig::Section::Record), &value, &current);
    }

    // 0 Qt's own choice, 1 desktop OpenGL, 2 software rendering.
    int getOpenglStatus() const;
    bool setOpenglStatus(int type);
    // Applies the stored choice. Qt's attributes only count before the
    // application object exists; software rendering is also asked of Mesa
    // (LIBGL_ALWAYS_SOFTWARE), which reads it when a context is made.
    void loadOpenglStatus() const;

Q_SIGNALS:
    void signalLoginConfigChanged(const AppConfigLogin &config);
    void signalAlarmConfigChanged();

private:
    AppConfigHelper();
    ~AppConfigHelper() override;

    void readRecord(const appconfig::Section &section, void *record) const;
    // `scratch` is a default record of the section's type.
    bool writeRecord(const appconfig::Section &section, const void *record, void *scratch);

    struct Private;
    std::unique_ptr<Private> d;
};
