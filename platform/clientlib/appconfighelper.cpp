/*
 * Keeps the client's settings in memory as typed records, backed by config.ini in the user's
 * configuration folder and by an embedded default document. A load parses both, fills the records,
 * enciphers passwords found in clear text and rewrites the file when needed. Setters of stored
 * settings update a record, copy it into the in-memory document and write that document out whole.
 * One mutex guards records, documents and the failed-write flag: the read and put helpers expect
 * it to be held, while store and get take it themselves. Change signals go out after it is
 * released.
 */
#include "clientlib/appconfighelper.h"

#include "util/atomicfile.h"

#include "clientlib/appconfigini.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QStandardPaths>

#include <climits>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stays outside the
// anonymous one below.
static void initAppConfigResource()
{
    // The defaults sit in this static library; referencing them keeps them linked.
    Q_INIT_RESOURCE(appconfig);
}

namespace {

// A configuration this large is not one this program wrote.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// Section names as they stand in the file. Changing one makes values already stored under the old
// name unreachable, and the defaults take their place. The strings are built during static
// initialization, so instance() must not be called from another file's static initializer.
const QString kLog = QStringLiteral("Log");
const QString kLogin = QStringLiteral("loginSettings");
const QString kHistory = QStringLiteral("HistoryLoginInfo");
const QString kAlarm = QStringLiteral("AlarmSettings");
const QString kAlarmTypes = QStringLiteral("AlarmTypeSettings");
const QString kLiveStream = QStringLiteral("LiveStreamSettings");
const QString kTemperature = QStringLiteral("TemperatureUnitSettings");
const QString kTimeFormat = QStringLiteral("TimeFormatSettings");
const QString kFilePath = QStringLiteral("FilePathSettings");
const QString kShortcut = QStringLiteral("ShortcutSettings");
const QString kOrder = QStringLiteral("FunctionalOrder");
const QString kOem = QStringLiteral("OEMSettings");
const QString kBackup = QStringLiteral("BackupSettings");
const QString kOpenGl = QStringLiteral("OpenGLSettings");
const QString kSize = QStringLiteral("size");

// Page ids in their initial order, used when neither the user's file nor the embedded default
// gives a valid size for the section.
const int kDefaultOrder[] = {1, 2, 4, 7, 8, 11, 10, 3, 16, 9, 14, 23, 25, 13, 24, 15, 19, 20, 22, 21, 6, 17, 12};

// Writes the spelling that Private::boolean reads back. That reader also takes 1 and 0, but they
// are never written by this helper.
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString arrayKey(int index, const char *name)
{
    return QString::number(index) + QLatin1Char('\\') + QLatin1String(name);
}

// Server addresses match regardless of case and surrounding blanks, so " Host-A" and "host-a" name
// the same history entry. User names, by contrast, are compared exactly by the callers.
bool sameServer(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// What a stored secret turns out to be. DAX_TransDecrypt passes clear text
// through unchanged and gives an empty text for a token it cannot
// authenticate; no token enciphers an empty text.
enum class Secret { Empty, Clear, Token, Foreign };

// plain must point to a string. It receives the readable text for Clear and Token and is left
// empty for Empty and Foreign, so a caller can use it without checking the form first.
Secret classify(const QString &stored, QString *plain)
{
    plain->clear();
    // Empty input has to leave here: it would otherwise compare equal to its own empty
    // decipherment and count as Clear.
    if (stored.isEmpty())
        return Secret::Empty;
    const std::string text = stored.toStdString();
    const std::string deciphered = DAX_TransDecrypt(text);
    // Unchanged output marks clear text. Since the input is not empty at this point, an empty
    // result further down can mean nothing but a token that failed to decipher.
    if (deciphered == text) {
        *plain = stored;
        return Secret::Clear;
    }
    if (deciphered.empty())
        return Secret::Foreign;
    *plain = QString::fromStdString(deciphered);
    return Secret::Token;
}

// Expects clear text. Passing a token would encipher it a second time, which is why callers
// classify first.
QString encipher(const QString &plain)
{
    return QString::fromStdString(DAX_TransEncrypt(plain.toStdString()));
}

// Gives an empty text both for no token and for one that cannot be deciphered, so it suits
// comparisons but cannot tell the two apart.
QString decipherToken(const QString &token)
{
    return token.isEmpty() ? QString() : QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
}

// The stored form of a password handed in by a caller: its own token when it
// is one of this installation, an enciphered copy of clear text, empty for a
// token that does not decipher. `previous` (a token of this installation or
// empty) is kept when it hides the same text, so an unchanged password is not
// a change.
QString storedToken(const QString &given, const QString &previous, const char *what)
{
    // Classification comes first because the caller may hand back the token it got from a getter
    // or a password just typed in; both arrive as plain strings.
    QString plain;
    const Secret form = classify(given, &plain);
    if (form == Secret::Empty)
        return QString();
    // Storing the foreign token would keep a password that can never be used here, so the entry
    // becomes empty and the log names which one through what.
    if (form == Secret::Foreign) {
        qWarning().noquote() << "AppConfigHelper:" << what << "does not decipher with this installation's key; stored as empty";
        return QString();
    }
    // Compares the readable texts, not the tokens. If the old token hides "abc" and the caller
    // gives "abc" in clear or in another token, the old token is returned and the record compares
    // as unchanged.
    if (!previous.isEmpty() && decipherToken(previous) == plain)
        return previous;
    // A valid new token is kept as given; clear text is enciphered here, so the result is always a
    // token or empty.
    return form == Secret::Token ? given : encipher(plain);
}

// The same 0..2 range is applied when the alarm sections are read. A mode of 3 would be written
// and then ignored at the next load, so it is refused before it gets into a record.
bool validAlarm(const ConfigAlarm &a)
{
    auto inRange = [](int v) { return v >= 0 && v <= 2; };
    return inRange(a.messageMode) && inRange(a.soundMode) && inRange(a.configSoundMode);
}

// Compares logins with the password in readable form, so two different tokens for one password do
// not count as a change. localAuthPassword needs no such step because the record already holds it
// in clear text.
bool sameLogin(const AppConfigLogin &a, const AppConfigLogin &b)
{
    AppConfigLogin x = a;
    AppConfigLogin y = b;
    x.password = decipherToken(a.password);
    y.password = decipherToken(b.password);
    return x == y;
}

} // namespace

struct AppConfigHelper::Private
{
    // Guards every field below. It is not recursive: code holding it must not call store, get or a
    // public getter, or the thread blocks on itself.
    mutable QMutex mutex;
    // Parsed afresh by each reload and otherwise only read. It supplies values for keys that the
    // user's file lacks or holds in an unusable form.
    AppConfigIni defaults;  // the embedded default
    // Setters change this document through the put methods and save writes it out whole, so keys
    // that no record covers stay with it.
    AppConfigIni file;      // the user's file as it is on disk (or will be)
    // While set, the setters write even when the value they are given equals the record, which
    // turns a repeated call into a retry of the failed write.
    bool unsaved = false;   // the last write failed

    AppConfigGlobal global;
    AppConfigLog log;
    // The two secrets are held differently: password is a token or empty, localAuthPassword is
    // clear text. Code that copies them must keep to this.
    AppConfigLogin login;
    // Three parallel lists of user names, tokens and servers. An index means the same login in
    // each, so additions and removals must touch all three.
    AppConfigHistoryLoginInfo history;
    ConfigAlarm defaultAlarm;
    QList<ConfigAlarm> typeAlarms;
    AppConfigLiveStream liveStream;
    AppConfigTemperatureUnit temperature;
    AppConfigTimeFormat timeFormat;
    AppConfigFilePath filePath;
    AppConfigShortcut shortcut;
    QVector<int> order;
    AppConfigOEM oem;
    bool noPopupBackup = false;
    int openGl = 0;
    // Lives in memory only: it is neither read from the file nor written to it, and a reload
    // leaves it alone.
    int curAlarmType = ConfigAlarm::kDefaultAlarmType;

    // ---- typed reading: the user's value, else the embedded default's,
    // else the record's own initial value ----
    QStringList candidates(const QString &section, const QString &key) const
    {
        // The order of the list is the order of preference, the user's value before the default.
        // It has zero to two entries, and the typed readers take the first one that passes their
        // test.
        QStringList out;
        if (file.contains(section, key))
            out << file.value(section, key);
        if (defaults.contains(section, key))
            out << defaults.value(section, key);
        return out;
    }
    QString text(const QString &section, const QString &key, const QString &fallback) const
    {
        // Any stored text is acceptable, so the first candidate wins even when it is empty: a
        // user's empty value hides a non-empty default.
        const QStringList c = candidates(section, key);
        return c.isEmpty() ? fallback : c.first();
    }
    int integer(const QString &section, const QString &key, int fallback, int min = INT_MIN, int max = INT_MAX) const
    {
        // A value that is not a number or lies outside the range is skipped, not clamped. With a
        // range of 0 to 4, a stored "9" and a default of "1", the result is 1; without a usable
        // default it is the fallback.
        for (const QString &c : candidates(section, key)) {
            bool ok = false;
            const int v = c.toInt(&ok);
            if (ok && v >= min && v <= max)
                return v;
        }
        return fallback;
    }
    bool boolean(const QString &section, const QString &key, bool fallback) const
    {
        // Words match in any case, digits exactly. Other text, such as "yes", moves on to the
        // default's value and then to the fallback.
        for (const QString &c : candidates(section, key)) {
            if (c.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || c == QLatin1String("1"))
                return true;
            if (c.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || c == QLatin1String("0"))
                return false;
        }
        return fallback;
    }

    // Reads every record from the documents. Returns true when a clear-text
    // secret was found, enciphered in `file`, and the file must be rewritten.
    bool readRecords();
    // Takes its values from file and defaults, so a caller can direct it at another document by
    // exchanging file for a moment, as readChannelAlarmNoticeConfig does.
    void readAlarms();

    // ---- writing records into `file` ----
    void putLog();
    // Takes the token as an argument because the record holds that password in clear text. This is
    // why the login cannot go through store, whose put methods take no argument.
    void putLogin(const QString &localAuthToken);
    void putHistory();
    void putAlarms();
    void putLiveStream();
    void putTemperature();
    void putTimeFormat();
    void putFilePath();
    void putShortcut();
    void putOrder();
    void putOem();

    // Sets a record and writes the file when it changed (or the last write failed).
    template<typename T>
    bool store(T &member, const T &value, void (Private::*put)());
    // Takes the lock itself and returns a copy, so the caller can use the result without holding
    // anything.
    template<typename T>
    T get(const T &member) const;

    // Must be called with the mutex held, after the put method has brought file up to date; it
    // writes the document, not the records.
    bool save();
    static void keepDamaged(const QString &path);
};

// Needs defaults and file to be in place and the mutex to be held. Each record is first reset to
// its initial state, so no value from an earlier load survives when a key has gone; those initial
// values also serve as last fallback.
bool AppConfigHelper::Private::readRecords()
{
    bool migrated = false;

    log = AppConfigLog();
    // The accepted range is 1 to 3: a stored 0 is passed over and the default's value is tried
    // next.
    log.Type = integer(kLog, QStringLiteral("Type"), log.Type, 1, 3);
    log.Level = text(kLog, QStringLiteral("Level"), log.Level);
    log.Size = integer(kLog, QStringLiteral("Size"), log.Size, 1);
    log.Days = integer(kLog, QStringLiteral("Days"), log.Days, 1);
    log.LogFileName = text(kLog, QStringLiteral("LogFileName"), log.LogFileName);

    login = AppConfigLogin();
    login.loginRememberPass = boolean(kLogin, QStringLiteral("loginRememberPass"), login.loginRememberPass);
    login.loginAuto = boolean(kLogin, QStringLiteral("loginAuto"), login.loginAuto);
    login.AutomaticStartUp = boolean(kLogin, QStringLiteral("AutomaticStartUp"), login.AutomaticStartUp);
    login.RestoreLayout = boolean(kLogin, QStringLiteral("RestoreLayout"), login.RestoreLayout);
    login.username = text(kLogin, QStringLiteral("username"), login.username);
    login.serverIp = text(kLogin, QStringLiteral("serverIp"), login.serverIp);
    login.LanguageID = integer(kLogin, QStringLiteral("LanguageID"), login.LanguageID, 0);
    login.InitialPageID = integer(kLogin, QStringLiteral("InitialPageID"), login.InitialPageID, 0, 2);

    QString plain;
    // The raw stored text is kept beside its readable form, since an existing token goes into the
    // record as it stands.
    const QString password = text(kLogin, QStringLiteral("password"), QString());
    switch (classify(password, &plain)) {
    case Secret::Empty:
        login.password.clear();
        break;
    case Secret::Token:
        login.password = password;
        break;
    case Secret::Clear:
        login.password = encipher(plain);
        // Record and document are changed together; the true result then makes reload write the
        // file, which replaces the clear text on disk.
        file.setValue(kLogin, QStringLiteral("password"), login.password);
        migrated = true;
        break;
    // Only the record is emptied. The document keeps its token and migrated stays false, so this
    // case alone does not cause a rewrite.
    case Secret::Foreign:
        qWarning() << "AppConfigHelper: the remembered password does not decipher with this installation's key; it reads as empty";
        login.password.clear();
        break;
    }
    const QString localAuth = text(kLogin, QStringLiteral("localAuthPassword"), QString());
    switch (classify(localAuth, &plain)) {
    case Secret::Empty:
        login.localAuthPassword.clear();
        break;
    case Secret::Token:
        // Unlike the remembered password, this one is kept readable in the record; the document
        // goes on holding the token.
        login.localAuthPassword = plain;
        break;
    case Secret::Clear:
        login.localAuthPassword = plain;
        // The record gets the clear text and the document the token. Swapping them would put the
        // password readable on disk.
        file.setValue(kLogin, QStringLiteral("localAuthPassword"), encipher(plain));
        migrated = true;
        break;
    case Secret::Foreign:
        qWarning() << "AppConfigHelper: the local-account password does not decipher with this installation's key; it reads as empty";
        login.localAuthPassword.clear();
        break;
    }

    history = AppConfigHistoryLoginInfo();
    bool historyMigrated = false;
    // A missing, negative or unreadable size counts as no history, so the loop does not run.
    const int count = integer(kHistory, kSize, 0, 0);
    // The limit applies to accepted entries, not to the index: skipped blanks and duplicates do
    // not use up places in the list.
    for (int i = 1; i <= count && history.size() < kMaxHistoryLogins; ++i) {
        const QString user = text(kHistory, arrayKey(i, "username"), QString());
        const QString server = text(kHistory, arrayKey(i, "serverIp"), QString());
        if (user.trimmed().isEmpty())
            continue;
        bool listed = false;
        // The first entry for a user and server wins, and later ones are ignored. The list is kept
        // newest first by setHistoryLoginInfoConfig, so the newest is the one that stays.
        for (int j = 0; j < history.size(); ++j)
            listed = listed || (history.userNameList.at(j) == user && sameServer(history.serverIpList.at(j), server));
        if (listed)
            continue;
        const QString stored = text(kHistory, arrayKey(i, "password"), QString());
        // Stays empty for Empty and Foreign, so such a login is still offered by name and server,
        // just without a password.
        QString token;
        switch (classify(stored, &plain)) {
        case Secret::Empty:
            break;
        case Secret::Token:
            token = stored;
            break;
        case Secret::Clear:
            token = encipher(plain);
            historyMigrated = true;
            break;
        case Secret::Foreign:
            qWarning() << "AppConfigHelper: a password of the login history does not decipher with this installation's key; it reads as empty";
            break;
        }
        // The three appends belong together; leaving one out would shift passwords or servers to
        // other users.
        history.userNameList << user;
        history.passwordList << token;
        history.serverIpList << server;
    }
    // Done after the loop because putHistory writes the whole list: inside it, a half-filled
    // history would replace the entries still to be read. The numbering also closes up over
    // skipped entries.
    if (historyMigrated) {
        putHistory();
        migrated = true;
    }

    readAlarms();

    liveStream = AppConfigLiveStream();
    liveStream.CaptureInterval = integer(kLiveStream, QStringLiteral("CaptureInterval"), liveStream.CaptureInterval, 0);
    liveStream.CaptureCycle = integer(kLiveStream, QStringLiteral("CaptureCycle"), liveStream.CaptureCycle, 0);
    liveStream.VideoProportion = integer(kLiveStream, QStringLiteral("VideoProportion"), liveStream.VideoProportion, 0, 4);

    temperature = AppConfigTemperatureUnit();
    temperature.TemperatureUnit = integer(kTemperature, QStringLiteral("TemperatureUnit"), temperature.TemperatureUnit, 0, 1);
    temperature.DefaultFlag = boolean(kTemperature, QStringLiteral("DefaultFlag"), temperature.DefaultFlag);

    timeFormat = AppConfigTimeFormat();
    timeFormat.TimeFormat = text(kTimeFormat, QStringLiteral("TimeFormat"), timeFormat.TimeFormat);
    timeFormat.DefaultFlag = boolean(kTimeFormat, QStringLiteral("DefaultFlag"), timeFormat.DefaultFlag);

    filePath = AppConfigFilePath();
    filePath.PictureSavePath = text(kFilePath, QStringLiteral("PictureSavePath"), QString());
    filePath.VideoSavePath = text(kFilePath, QStringLiteral("VideoSavePath"), QString());
    filePath.SoundSavePath = text(kFilePath, QStringLiteral("SoundSavePath"), QString());

    shortcut = AppConfigShortcut();
    // Uses the member's present value as fallback, so a shortcut absent from both documents keeps
    // the initial value its record was built with.
    auto key = [this](const char *name, QString *value) {
        *value = text(kShortcut, QLatin1String(name), *value);
    };
    key("HelpDocumentation", &shortcut.HelpDocumentation);
    key("PreviewFullScreen", &shortcut.PreviewFullScreen);
    key("Preview", &shortcut.Preview);
    key("Playback", &shortcut.Playback);
    key("RealtimeAlarm", &shortcut.RealtimeAlarm);
    key("SystemConfiguration", &shortcut.SystemConfiguration);
    key("UserManagement", &shortcut.UserManagement);
    key("DeviceManagement", &shortcut.DeviceManagement);
    key("Capture", &shortcut.Capture);
    key("LockScreen", &shortcut.LockScreen);
    key("SwitchUsers", &shortcut.SwitchUsers);
    key("AlarmSound", &shortcut.AlarmSound);
    key("Recording", &shortcut.Recording);

    order.clear();
    // The fallback of -1 lies outside the valid range and marks a missing size. A stored size of 0
    // is something else: an order that is empty on purpose.
    const int cards = integer(kOrder, kSize, -1, 0);
    for (int i = 1; i <= cards; ++i) {
        // A missing or negative id is left out, so the list can be shorter than size. With size 3
        // and no second entry, ids 1 and 3 follow each other directly.
        const int id = integer(kOrder, arrayKey(i, "Order"), -1, 0);
        if (id >= 0)
            order << id;
    }
    // Applies when no size was found at all. An order saved as empty has size 0 and so is not
    // replaced by the built-in list.
    if (cards < 0)
        order = QVector<int>(std::begin(kDefaultOrder), std::end(kDefaultOrder));

    oem = AppConfigOEM();
    oem.fixedServer = integer(kOem, QStringLiteral("FixedServer"), oem.fixedServer);
    oem.windowsAuth = boolean(kOem, QStringLiteral("WindowsAuth"), oem.windowsAuth);
    oem.hideCardManagement = boolean(kOem, QStringLiteral("HideCardManagement"), oem.hideCardManagement);

    // The value is taken over without negation: "true" under this key sets noPopupBackup, and
    // setPopupBackupWnd writes it the same way.
    noPopupBackup = boolean(kBackup, QStringLiteral("PopupBackupWnd"), false);
    openGl = integer(kOpenGl, QStringLiteral("OpenGLType"), 0, 0, 2);
    return migrated;
}

void AppConfigHelper::Private::readAlarms()
{
    // The default record: [AlarmSettings]. PlaySound is the on/off switch of
    // the section's table (a voice prompt, hence speech when no mode is
    // stored); SoundType and CurSoundType hold the configured and the
    // effective sound mode.
    defaultAlarm = ConfigAlarm();
    defaultAlarm.flickerWidget = boolean(kAlarm, QStringLiteral("FlickerWidget"), defaultAlarm.flickerWidget);
    defaultAlarm.maxWidget = boolean(kAlarm, QStringLiteral("MaxWidget"), defaultAlarm.maxWidget);
    defaultAlarm.delayWidget = boolean(kAlarm, QStringLiteral("DelayWidget"), defaultAlarm.delayWidget);
    defaultAlarm.messageMode = integer(kAlarm, QStringLiteral("AlarmType"), 0, 0, 2);
    defaultAlarm.openDialog = boolean(kAlarm, QStringLiteral("OpenDialog"), defaultAlarm.openDialog);
    // PlaySound serves only as fallback for the mode. When true with no usable SoundType or
    // CurSoundType in either document, both modes become 1; a stored SoundType of 2 gives 2 for
    // both, whatever PlaySound says.
    const bool playSound = boolean(kAlarm, QStringLiteral("PlaySound"), false);
    defaultAlarm.configSoundMode = integer(kAlarm, QStringLiteral("SoundType"), playSound ? 1 : 0, 0, 2);
    // Read after configSoundMode because that is its fallback: without a value of its own, the
    // effective mode follows the configured one.
    defaultAlarm.soundMode = integer(kAlarm, QStringLiteral("CurSoundType"), defaultAlarm.configSoundMode, 0, 2);

    typeAlarms.clear();
    const int count = integer(kAlarmTypes, kSize, 0, 0);
    for (int i = 1; i <= count; ++i) {
        // The default record's code doubles as the mark for a missing or unreadable one, so such
        // an entry is skipped below and cannot pass for a type of its own.
        const int code = integer(kAlarmTypes, arrayKey(i, "TypeCode"), ConfigAlarm::kDefaultAlarmType);
        if (code == ConfigAlarm::kDefaultAlarmType)
            continue; // no code, or a second default record
        bool listed = false;
        // Codes must be unique in the list, since setConfigAlarm and curConfigAlarm look records
        // up by code. The first entry with a code is kept.
        for (const ConfigAlarm &a : qAsConst(typeAlarms))
            listed = listed || a.alarmTypeCode == code;
        if (listed)
            continue;
        // A key missing here falls back to the initial values of a new record, not to the settings
        // just read for the default alarm.
        ConfigAlarm a;
        a.alarmTypeCode = code;
        a.flickerWidget = boolean(kAlarmTypes, arrayKey(i, "FlickerWidget"), a.flickerWidget);
        a.maxWidget = boolean(kAlarmTypes, arrayKey(i, "MaxWidget"), a.maxWidget);
        a.delayWidget = boolean(kAlarmTypes, arrayKey(i, "DelayWidget"), a.delayWidget);
        a.messageMode = integer(kAlarmTypes, arrayKey(i, "AlarmType"), 0, 0, 2);
        a.openDialog = boolean(kAlarmTypes, arrayKey(i, "OpenDialog"), a.openDialog);
        const bool sound = boolean(kAlarmTypes, arrayKey(i, "PlaySound"), false);
        a.configSoundMode = integer(kAlarmTypes, arrayKey(i, "SoundType"), sound ? 1 : 0, 0, 2);
        a.soundMode = integer(kAlarmTypes, arrayKey(i, "CurSoundType"), a.configSoundMode, 0, 2);
        typeAlarms << a;
    }
}

// Like the other put methods, this changes the document in memory only; nothing reaches the disk
// until save runs.
void AppConfigHelper::Private::putLog()
{
    file.setValue(kLog, QStringLiteral("Type"), QString::number(log.Type));
    file.setValue(kLog, QStringLiteral("Level"), log.Level);
    file.setValue(kLog, QStringLiteral("Size"), QString::number(log.Size));
    file.setValue(kLog, QStringLiteral("Days"), QString::number(log.Days));
    file.setValue(kLog, QStringLiteral("LogFileName"), log.LogFileName);
}

void AppConfigHelper::Private::putLogin(const QString &localAuthToken)
{
    file.setValue(kLogin, QStringLiteral("loginRememberPass"), boolText(login.loginRememberPass));
    file.setValue(kLogin, QStringLiteral("loginAuto"), boolText(login.loginAuto));
    file.setValue(kLogin, QStringLiteral("AutomaticStartUp"), boolText(login.AutomaticStartUp));
    file.setValue(kLogin, QStringLiteral("RestoreLayout"), boolText(login.RestoreLayout));
    file.setValue(kLogin, QStringLiteral("username"), login.username);
    // Already a token or empty, so it is written as it is; enciphering it here would wrap it
    // twice.
    file.setValue(kLogin, QStringLiteral("password"), login.password);
    file.setValue(kLogin, QStringLiteral("serverIp"), login.serverIp);
    file.setValue(kLogin, QStringLiteral("LanguageID"), QString::number(login.LanguageID));
    file.setValue(kLogin, QStringLiteral("InitialPageID"), QString::number(login.InitialPageID));
    // The caller supplies the enciphered form. Writing login.localAuthPassword instead would put
    // clear text in the file.
    file.setValue(kLogin, QStringLiteral("localAuthPassword"), localAuthToken);
}

// The section is written as a complete list, numbered from 1 without gaps. An empty history still
// writes size 0, which keeps the default document's size from being used at the next load.
void AppConfigHelper::Private::putHistory()
{
    AppConfigIni::Entries entries;
    for (int i = 0; i < history.size(); ++i) {
        entries << qMakePair(arrayKey(i + 1, "username"), history.userNameList.at(i));
        entries << qMakePair(arrayKey(i + 1, "password"), history.passwordList.at(i));
        entries << qMakePair(arrayKey(i + 1, "serverIp"), history.serverIpList.at(i));
    }
    entries << qMakePair(kSize, QString::number(history.size()));
    file.setEntries(kHistory, entries);
}

void AppConfigHelper::Private::putAlarms()
{
    const ConfigAlarm &a = defaultAlarm;
    file.setValue(kAlarm, QStringLiteral("FlickerWidget"), boolText(a.flickerWidget));
    file.setValue(kAlarm, QStringLiteral("MaxWidget"), boolText(a.maxWidget));
    file.setValue(kAlarm, QStringLiteral("DelayWidget"), boolText(a.delayWidget));
    file.setValue(kAlarm, QStringLiteral("AlarmType"), QString::number(a.messageMode));
    file.setValue(kAlarm, QStringLiteral("OpenDialog"), boolText(a.openDialog));
    // Derived from the configured mode, not stored as a setting of its own: modes 1 and 2 give
    // "true", 0 gives "false". SoundType beside it keeps the exact mode, and reading prefers that.
    file.setValue(kAlarm, QStringLiteral("PlaySound"), boolText(a.configSoundMode != 0));
    file.setValue(kAlarm, QStringLiteral("SoundType"), QString::number(a.configSoundMode));
    file.setValue(kAlarm, QStringLiteral("CurSoundType"), QString::number(a.soundMode));

    AppConfigIni::Entries entries;
    // Counts in step with the list, so the first type is written under "1\..." and the size
    // written at the end equals the last index.
    int i = 0;
    for (const ConfigAlarm &t : qAsConst(typeAlarms)) {
        ++i;
        entries << qMakePair(arrayKey(i, "TypeCode"), QString::number(t.alarmTypeCode));
        entries << qMakePair(arrayKey(i, "FlickerWidget"), boolText(t.flickerWidget));
        entries << qMakePair(arrayKey(i, "MaxWidget"), boolText(t.maxWidget));
        entries << qMakePair(arrayKey(i, "DelayWidget"), boolText(t.delayWidget));
        entries << qMakePair(arrayKey(i, "AlarmType"), QString::number(t.messageMode));
        entries << qMakePair(arrayKey(i, "OpenDialog"), boolText(t.openDialog));
        entries << qMakePair(arrayKey(i, "PlaySound"), boolText(t.configSoundMode != 0));
        entries << qMakePair(arrayKey(i, "SoundType"), QString::number(t.configSoundMode));
        entries << qMakePair(arrayKey(i, "CurSoundType"), QString::number(t.soundMode));
    }
    entries << qMakePair(kSize, QString::number(typeAlarms.size()));
    file.setEntries(kAlarmTypes, entries);
}

void AppConfigHelper::Private::putLiveStream()
{
    file.setValue(kLiveStream, QStringLiteral("CaptureInterval"), QString::number(liveStream.CaptureInterval));
    file.setValue(kLiveStream, QStringLiteral("CaptureCycle"), QString::number(liveStream.CaptureCycle));
    file.setValue(kLiveStream, QStringLiteral("VideoProportion"), QString::number(liveStream.VideoProportion));
}

void AppConfigHelper::Private::putTemperature()
{
    file.setValue(kTemperature, QStringLiteral("TemperatureUnit"), QString::number(temperature.TemperatureUnit));
    file.setValue(kTemperature, QStringLiteral("DefaultFlag"), boolText(temperature.DefaultFlag));
}

void AppConfigHelper::Private::putTimeFormat()
{
    file.setValue(kTimeFormat, QStringLiteral("TimeFormat"), timeFormat.TimeFormat);
    file.setValue(kTimeFormat, QStringLiteral("DefaultFlag"), boolText(timeFormat.DefaultFlag));
}

void AppConfigHelper::Private::putFilePath()
{
    file.setValue(kFilePath, QStringLiteral("PictureSavePath"), filePath.PictureSavePath);
    file.setValue(kFilePath, QStringLiteral("VideoSavePath"), filePath.VideoSavePath);
    file.setValue(kFilePath, QStringLiteral("SoundSavePath"), filePath.SoundSavePath);
}

void AppConfigHelper::Private::putShortcut()
{
    const AppConfigShortcut &s = shortcut;
    file.setValue(kShortcut, QStringLiteral("HelpDocumentation"), s.HelpDocumentation);
    file.setValue(kShortcut, QStringLiteral("PreviewFullScreen"), s.PreviewFullScreen);
    file.setValue(kShortcut, QStringLiteral("Preview"), s.Preview);
    file.setValue(kShortcut, QStringLiteral("Playback"), s.Playback);
    file.setValue(kShortcut, QStringLiteral("RealtimeAlarm"), s.RealtimeAlarm);
    file.setValue(kShortcut, QStringLiteral("SystemConfiguration"), s.SystemConfiguration);
    file.setValue(kShortcut, QStringLiteral("UserManagement"), s.UserManagement);
    file.setValue(kShortcut, QStringLiteral("DeviceManagement"), s.DeviceManagement);
    file.setValue(kShortcut, QStringLiteral("Capture"), s.Capture);
    file.setValue(kShortcut, QStringLiteral("LockScreen"), s.LockScreen);
    file.setValue(kShortcut, QStringLiteral("SwitchUsers"), s.SwitchUsers);
    file.setValue(kShortcut, QStringLiteral("AlarmSound"), s.AlarmSound);
    file.setValue(kShortcut, QStringLiteral("Recording"), s.Recording);
}

// An empty order produces just size 0, which readRecords takes as an empty list instead of falling
// back to the built-in order.
void AppConfigHelper::Private::putOrder()
{
    AppConfigIni::Entries entries;
    for (int i = 0; i < order.size(); ++i)
        entries << qMakePair(arrayKey(i + 1, "Order"), QString::number(order.at(i)));
    entries << qMakePair(kSize, QString::number(order.size()));
    file.setEntries(kOrder, entries);
}

void AppConfigHelper::Private::putOem()
{
    file.setValue(kOem, QStringLiteral("FixedServer"), QString::number(oem.fixedServer));
    file.setValue(kOem, QStringLiteral("WindowsAuth"), boolText(oem.windowsAuth));
    file.setValue(kOem, QStringLiteral("HideCardManagement"), boolText(oem.hideCardManagement));
}

// Expects the mutex to be held. On failure the new values stay in force in memory and false is
// returned; the flag makes the next setter try again.
bool AppConfigHelper::Private::save()
{
    const QString path = getConfigFilePath();
    // The folder may not exist on a first start. The result is not examined because a missing
    // folder shows up as a failure of the write that follows.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    // The file holds enciphered passwords: no one else needs to read it.
    const bool ok = AtomicFile::write(path, file.toBytes(), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error);
    if (!ok)
        qWarning().noquote() << "AppConfigHelper: cannot write" << path << "-" << error
                             << "; the previous file is unchanged";
    // Set on each attempt, so a success also clears the mark left by an earlier failure; the whole
    // document was written, including earlier changes.
    unsaved = !ok;
    return ok;
}

// Moves the file aside under a time-stamped name, so that the defaults can be written to the
// original path without losing its contents. A failed rename is logged and does not stop the load.
void AppConfigHelper::Private::keepDamaged(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString copy = path + QStringLiteral(".damaged-") + stamp;
    // QFile::rename does not overwrite an existing file, so a free name is needed: if the stamped
    // name is taken, "-2" is added, then "-3" and so on.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    // A rename keeps the bytes exactly and needs no read access to the file.
    if (QFile::rename(path, copy))
        qWarning().noquote() << "AppConfigHelper: kept the damaged file as" << copy;
    else
        qWarning().noquote() << "AppConfigHelper: cannot keep the damaged file" << path << "aside";
}

// The first call builds the object and with it reads the configuration, possibly writing the file,
// so it can take longer than later ones. The object belongs to this function and must not be
// deleted.
AppConfigHelper *AppConfigHelper::instance()
{
    static AppConfigHelper helper;
    return &helper;
}

AppConfigHelper::AppConfigHelper()
    : d(new Private)
{
    // Must come before reload, which opens the embedded documents; unregistered resources would be
    // reported as missing and leave no defaults.
    initAppConfigResource();
    // Registration lets a signal carry the type through a queued connection, which Qt needs when a
    // receiver lives in another thread.
    qRegisterMetaType<AppConfigLogin>("AppConfigLogin");
    qRegisterMetaType<ConfigAlarm>("ConfigAlarm");
    reload();
}

AppConfigHelper::~AppConfigHelper() = default;

// Qt derives this folder from the organization and application names in force at the call. They
// must be set before instance() is first used, or the settings are looked for in another place.
QString AppConfigHelper::getAppConfigDirPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString AppConfigHelper::getConfigFilePath()
{
    return getAppConfigDirPath() + QStringLiteral("/config.ini");
}

// Rebuilds defaults, document and records under one lock, then reports differences. Every branch
// ends with a usable document: the parsed file, or a copy of the defaults if the file is absent,
// unreadable, too large or malformed.
void AppConfigHelper::reload()
{
    bool loginChanged = false;
    bool alarmChanged = false;
    AppConfigLogin login;
    {
        QMutexLocker lock(&d->mutex);
        // Copies taken before anything is replaced. The comparison at the end uses them, so that
        // reading an unchanged file emits no signal.
        const AppConfigLogin oldLogin = d->login;
        const ConfigAlarm oldDefault = d->defaultAlarm;
        const QList<ConfigAlarm> oldTypes = d->typeAlarms;

        // An empty reason from parse means success. A failure is logged and loading goes on, with
        // the records' own initial values standing in for missing defaults.
        auto readResource = [](const QString &name, AppConfigIni *doc) {
            QFile res(name);
            const QString why = res.open(QIODevice::ReadOnly) ? AppConfigIni::parse(res.readAll(), doc)
                                                              : QStringLiteral("missing");
            if (!why.isEmpty())
                qCritical().noquote() << "AppConfigHelper: the built-in" << name << "is unusable:" << why;
        };
        // Starts from an empty document, so a failed read cannot leave defaults from an earlier
        // load behind.
        d->defaults = AppConfigIni();
        readResource(QStringLiteral(":/config/config.ini"), &d->defaults);
        AppConfigIni version;
        readResource(QStringLiteral(":/config/CU.ini"), &version);
        // Version data comes solely from the embedded resource; the user's file has no influence
        // on it.
        d->global.Version = version.value(QStringLiteral("Global"), QStringLiteral("Version"));
        d->global.Vender = version.value(QStringLiteral("Global"), QStringLiteral("Vender"));
        d->global.Manufactor = version.value(QStringLiteral("Global"), QStringLiteral("Manufactor"));

        const QString path = getConfigFilePath();
        QDir().mkpath(getAppConfigDirPath());
        bool write = false;
        QString why;
        AppConfigIni doc;
        QFile in(path);
        // A missing file is the normal first start and not damage: the defaults are copied and
        // written, and nothing is set aside.
        if (!in.exists()) {
            qInfo().noquote() << "AppConfigHelper: no" << path << "yet; starting from the defaults";
            doc = d->defaults;
            write = true;
        } else if (!in.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("it cannot be read (%1)").arg(in.errorString());
        } else if (in.size() > kMaxFileSize) {
            why = QStringLiteral("it is larger than %1 bytes").arg(kMaxFileSize);
        } else {
            why = AppConfigIni::parse(in.readAll(), &doc);
        }
        // The file has to be closed before keepDamaged may rename it; on Windows an open file
        // generally cannot be renamed.
        in.close();
        // The file is moved first and the defaults are written later by save. In the other order
        // the write would replace the contents meant to be kept.
        if (!why.isEmpty()) {
            qWarning().noquote() << "AppConfigHelper:" << path << "is damaged:" << why << "; using the defaults";
            Private::keepDamaged(path);
            doc = d->defaults;
            write = true;
        }
        d->file = doc;
        // Earlier unsaved changes were just replaced by what was read, so there is nothing left to
        // retry. The save below sets the flag again if it fails.
        d->unsaved = false; // what is in force is what was just read
        // Must follow the assignment of file, since readRecords reads from it and may put
        // enciphered passwords back into it.
        if (d->readRecords())
            write = true;
        if (write)
            d->save();

        // Copied while the lock is held, because the signal is emitted after another thread may
        // already have changed the record.
        login = d->login;
        loginChanged = !sameLogin(oldLogin, d->login);
        alarmChanged = oldDefault != d->defaultAlarm || oldTypes != d->typeAlarms;
    }
    // Emitted without the lock: a directly connected slot may call a getter, which would block
    // forever if the mutex were still held.
    if (loginChanged)
        Q_EMIT signalLoginConfigChanged(login);
    if (alarmChanged)
        Q_EMIT signalAlarmConfigChanged();
}

// ---- [Log] ----

AppConfigLog AppConfigHelper::getLogConfig() const { return d->get(d->log); }
// The pattern for plain sections: store compares, assigns, calls the given put method and saves,
// all under one lock. The result is true also when nothing had to be written.
bool AppConfigHelper::setLogConfig(const AppConfigLog &config)
{
    return d->store(d->log, config, &Private::putLog);
}

// ---- [loginSettings] and the history ----

AppConfigLogin AppConfigHelper::getLoginConfig() const
{
    // The copy returned carries password as a token and localAuthPassword in clear text. Handing
    // it back to setLoginConfig is fine, as both forms are recognised there.
    QMutexLocker lock(&d->mutex);
    return d->login;
}

// Brings both secrets into the form the record uses, then compares, so handing in the same
// password in another form is not a change. The file is written when something changed or an
// earlier write failed.
bool AppConfigHelper::setLoginConfig(const AppConfigLogin &config)
{
    AppConfigLogin stored = config;
    bool saved = true;
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        // The present token is passed as previous so that an unchanged password keeps it and the
        // comparison below can come out equal.
        stored.password = storedToken(config.password, d->login.password, "the remembered password");
        QString plain;
        switch (classify(config.localAuthPassword, &plain)) {
        case Secret::Foreign:
            qWarning() << "AppConfigHelper: the local-account password given is a token of another installation; stored as empty";
            stored.localAuthPassword.clear();
            break;
        // The three forms share a branch because classify has already put the right text into
        // plain, which is empty for Empty.
        case Secret::Token: // handed in enciphered: keep the clear text in force
        case Secret::Clear:
        case Secret::Empty:
            stored.localAuthPassword = plain;
            break;
        }
        changed = stored != d->login;
        if (!changed && !d->unsaved)
            return true;
        // The token in the document is reused while the password stays the same. It is enciphered
        // anew only if the clear text differs or the key is not there yet.
        QString localAuthToken = d->file.value(kLogin, QStringLiteral("localAuthPassword"));
        if (stored.localAuthPassword != d->login.localAuthPassword || !d->file.contains(kLogin, QStringLiteral("localAuthPassword")))
            localAuthToken = encipher(stored.localAuthPassword);
        // putLogin reads the record, so the assignment has to come first; otherwise the old values
        // would be written.
        d->login = stored;
        d->putLogin(localAuthToken);
        saved = d->save();
    }
    // A retry of a failed write alone emits nothing. A real change is announced even if saving
    // failed, because the new values are in force in memory.
    if (changed)
        Q_EMIT signalLoginConfigChanged(stored);
    return saved;
}

AppConfigHistoryLoginInfo AppConfigHelper::getHistoryLoginInfoConfig() const
{
    QMutexLocker lock(&d->mutex);
    return d->history;
}

// Puts the login at the front of the history. With A, B, C stored, a login as C finds it at 2,
// removes it and gives C, A, B; a new login D gives D, A, B, C, cut to the maximum length.
bool AppConfigHelper::setHistoryLoginInfoConfig(const AppConfigLogin &login)
{
    // A blank user name is refused with false, as readRecords would skip such an entry at the next
    // load anyway.
    if (login.username.trimmed().isEmpty())
        return false;
    QMutexLocker lock(&d->mutex);
    AppConfigHistoryLoginInfo &h = d->history;
    QString previous;
    int at = -1;
    for (int i = 0; i < h.size() && at < 0; ++i) {
        if (h.userNameList.at(i) == login.username && sameServer(h.serverIpList.at(i), login.serverIp))
            at = i;
    }
    if (at >= 0)
        previous = h.passwordList.at(at);
    const QString token = storedToken(login.password, previous, "the password of the login");
    // Nothing to do when the entry is already first with the same token. The server is compared
    // exactly here, so a new spelling such as different case is still stored.
    if (at == 0 && token == previous && h.serverIpList.first() == login.serverIp && !d->unsaved)
        return true;
    // The old entry is removed before the new one goes in front, so a user and server pair stays
    // unique and the index is still right for all three lists.
    if (at >= 0) {
        h.userNameList.removeAt(at);
        h.passwordList.removeAt(at);
        h.serverIpList.removeAt(at);
    }
    h.userNameList.prepend(login.username);
    h.passwordList.prepend(token);
    h.serverIpList.prepend(login.serverIp);
    // Entries leave from the end, which holds the oldest logins, and from all three lists at once.
    while (h.size() > kMaxHistoryLogins) {
        h.userNameList.removeLast();
        h.passwordList.removeLast();
        h.serverIpList.removeLast();
    }
    d->putHistory();
    return d->save();
}

// ---- alarm notification records ----

QList<ConfigAlarm> AppConfigHelper::getConfigAlarmList() const
{
    QMutexLocker lock(&d->mutex);
    // The default record always stands first, followed by the type records in stored order. The
    // list can be handed back to setConfigAlarmList, which sorts them by code.
    return QList<ConfigAlarm>() << d->defaultAlarm << d->typeAlarms;
}

bool AppConfigHelper::setConfigAlarm(const ConfigAlarm &alarm)
{
    if (!validAlarm(alarm)) {
        qWarning() << "AppConfigHelper: refused an alarm notification record with a mode outside 0..2 for type"
                   << alarm.alarmTypeCode;
        return false;
    }
    bool saved = true;
    {
        QMutexLocker lock(&d->mutex);
        // Points into the record or list guarded by the lock. It is used before the list can
        // change, since an append happens only when it is null.
        ConfigAlarm *target = nullptr;
        if (alarm.alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
            target = &d->defaultAlarm;
        } else {
            for (ConfigAlarm &a : d->typeAlarms) {
                if (a.alarmTypeCode == alarm.alarmTypeCode)
                    target = &a;
            }
        }
        // An equal record returns from inside the block, so no signal is sent; a pending failed
        // write is still retried.
        if (target && *target == alarm)
            return d->unsaved ? d->save() : true;
        if (target)
            *target = alarm;
        else
            d->typeAlarms << alarm;
        d->putAlarms();
        saved = d->save();
    }
    // Reached only after a change, with the lock released. It is emitted whether or not the save
    // worked, since the record is already in force.
    Q_EMIT signalAlarmConfigChanged();
    return saved;
}

bool AppConfigHelper::setConfigAlarmList(const QList<ConfigAlarm> &alarms)
{
    // Checks the whole list before touching anything, so one bad record leaves the settings as
    // they were instead of half replaced.
    for (const ConfigAlarm &a : alarms) {
        if (!validAlarm(a)) {
            qWarning() << "AppConfigHelper: refused alarm notification records with a mode outside 0..2 for type"
                       << a.alarmTypeCode;
            return false;
        }
    }
    bool saved = true;
    {
        QMutexLocker lock(&d->mutex);
        // Starts from the present default, which therefore stays when the list contains none. Type
        // records are different: those not in the list are dropped.
        ConfigAlarm defaultAlarm = d->defaultAlarm;
        QList<ConfigAlarm> types;
        bool defaultSeen = false;
        for (const ConfigAlarm &a : alarms) {
            if (a.alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
                // The first record for a code wins, for the default as for the types. If codes 30,
                // 30 and 40 are given, the first 30 and the 40 are stored.
                if (!defaultSeen)
                    defaultAlarm = a;
                defaultSeen = true;
                continue;
            }
            bool listed = false;
            for (const ConfigAlarm &t : qAsConst(types))
                listed = listed || t.alarmTypeCode == a.alarmTypeCode;
            if (!listed)
                types << a;
        }
        // The list comparison includes order, so the same type records in another sequence count
        // as a change and are written.
        if (defaultAlarm == d->defaultAlarm && types == d->typeAlarms)
            return d->unsaved ? d->save() : true;
        d->defaultAlarm = defaultAlarm;
        d->typeAlarms = types;
        d->putAlarms();
        saved = d->save();
    }
    Q_EMIT signalAlarmConfigChanged();
    return saved;
}

// Finds the record for a type and falls back to the default one if it has none, so there is always
// a result; its alarmTypeCode may then differ from the code asked for.
ConfigAlarm AppConfigHelper::curConfigAlarm(int alarmTypeCode) const
{
    QMutexLocker lock(&d->mutex);
    for (const ConfigAlarm &a : qAsConst(d->typeAlarms)) {
        if (a.alarmTypeCode == alarmTypeCode)
            return a;
    }
    return d->defaultAlarm;
}

void AppConfigHelper::setCurAlarmType(int alarmTypeCode)
{
    // Only the field is set, without a save or a signal; getCurAlarmType reads it back under the
    // same lock.
    QMutexLocker lock(&d->mutex);
    d->curAlarmType = alarmTypeCode;
}

int AppConfigHelper::getCurAlarmType() const
{
    QMutexLocker lock(&d->mutex);
    return d->curAlarmType;
}

// Picks up alarm settings that were changed in the file by other means, without disturbing the
// other sections. Any problem with the file leaves the present settings in force.
void AppConfigHelper::readChannelAlarmNoticeConfig()
{
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        // Reading now would replace newer alarm settings with older ones from disk.
        if (d->unsaved)
            return; // the file is behind this run's changes
        QFile in(getConfigFilePath());
        AppConfigIni doc;
        // Only a readable, well-formed file replaces what is in force; damage
        // is handled by the next full load.
        if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxFileSize
            || !AppConfigIni::parse(in.readAll(), &doc).isEmpty())
            return;
        const ConfigAlarm oldDefault = d->defaultAlarm;
        const QList<ConfigAlarm> oldTypes = d->typeAlarms;
        // Only the alarm sections are taken from disk; the rest of the
        // document stays as this run knows it.
        AppConfigIni current = d->file;
        // readAlarms reads from file, so the fresh document takes its place for that one call. The
        // lock is held throughout, so no other thread sees the exchange.
        d->file = doc;
        d->readAlarms();
        d->file = current;
        // Copies the alarm records just read into the restored document. Without this, the next
        // save of any other section would write the old alarm settings back to disk. No save is
        // needed here, as the disk already has them.
        d->putAlarms();
        changed = oldDefault != d->defaultAlarm || oldTypes != d->typeAlarms;
    }
    if (changed)
        Q_EMIT signalAlarmConfigChanged();
}

// ---- the local settings page's sections ----

template<typename T>
bool AppConfigHelper::Private::store(T &member, const T &value, void (Private::*put)())
{
    // Covers comparison, assignment and writing together, so two setters cannot mix their changes
    // or write the file at the same time.
    QMutexLocker lock(&mutex);
    if (value == member && !unsaved)
        return true;
    // The put method takes its values from the record, so the record must be assigned before it
    // runs.
    member = value;
    (this->*put)();
    return save();
}

template<typename T>
T AppConfigHelper::Private::get(const T &member) const
{
    // The argument is a reference to a guarded field. The copy for the return value is made before
    // the lock is released, so it cannot be half changed.
    QMutexLocker lock(&mutex);
    return member;
}

AppConfigLiveStream AppConfigHelper::getLiveStreamConfig() const { return d->get(d->liveStream); }
bool AppConfigHelper::setLiveStreamConfig(const AppConfigLiveStream &config)
{
    return d->store(d->liveStream, config, &Private::putLiveStream);
}

AppConfigTemperatureUnit AppConfigHelper::getTemperatureUnitConfig() const { return d->get(d->temperature); }
bool AppConfigHelper::setTemperatureUnitConfig(const AppConfigTemperatureUnit &config)
{
    return d->store(d->temperature, config, &Private::putTemperature);
}

AppConfigTimeFormat AppConfigHelper::getTimeFormatConfig() const { return d->get(d->timeFormat); }
bool AppConfigHelper::setTimeFormatConfig(const AppConfigTimeFormat &config)
{
    return d->store(d->timeFormat, config, &Private::putTimeFormat);
}

AppConfigFilePath AppConfigHelper::getFilePathConfig() const { return d->get(d->filePath); }
bool AppConfigHelper::setFilePathConfig(const AppConfigFilePath &config)
{
    // Paths are stored as given; neither this setter nor the reader checks that a folder exists.
    return d->store(d->filePath, config, &Private::putFilePath);
}

AppConfigShortcut AppConfigHelper::getShortcutConfig() const { return d->get(d->shortcut); }
bool AppConfigHelper::setShortcutConfig(const AppConfigShortcut &config)
{
    return d->store(d->shortcut, config, &Private::putShortcut);
}

QVector<int> AppConfigHelper::getFunctionalOrderConfig() const { return d->get(d->order); }
// Takes the full order, not a change to it: ids left out of pageIds disappear from the stored
// list, and an empty list is kept as empty.
bool AppConfigHelper::setFunctionalOrderConfig(const QVector<int> &pageIds)
{
    return d->store(d->order, pageIds, &Private::putOrder);
}

AppConfigOEM AppConfigHelper::getOEMConfig() const { return d->get(d->oem); }
bool AppConfigHelper::setOEMConfig(const AppConfigOEM &config)
{
    return d->store(d->oem, config, &Private::putOem);
}

AppConfigGlobal AppConfigHelper::getGlobalConfig() const
{
    // Filled only by reload from the embedded version document, so there is no matching setter.
    QMutexLocker lock(&d->mutex);
    return d->global;
}

bool AppConfigHelper::getPopupBackupWnd() const
{
    QMutexLocker lock(&d->mutex);
    return d->noPopupBackup;
}

// A single value needs no put method of its own: the document is changed directly, under the same
// lock and with the same retry rule as store.
bool AppConfigHelper::setPopupBackupWnd(bool noPopup)
{
    QMutexLocker lock(&d->mutex);
    if (noPopup == d->noPopupBackup && !d->unsaved)
        return true;
    d->noPopupBackup = noPopup;
    d->file.setValue(kBackup, QStringLiteral("PopupBackupWnd"), boolText(noPopup));
    return d->save();
}

int AppConfigHelper::getOpenglStatus() const
{
    QMutexLocker lock(&d->mutex);
    return d->openGl;
}

bool AppConfigHelper::setOpenglStatus(int type)
{
    // Refused before the lock and without a write; 0 to 2 is also the range readRecords accepts
    // for this key.
    if (type < 0 || type > 2)
        return false;
    QMutexLocker lock(&d->mutex);
    if (type == d->openGl && !d->unsaved)
        return true;
    d->openGl = type;
    d->file.setValue(kOpenGl, QStringLiteral("OpenGLType"), QString::number(type));
    return d->save();
}

// Applies the stored choice to the process. It belongs before the application object is created,
// because Qt requires these attributes to be set by then; a later call still sets the environment
// variable for 2 but skips the attribute.
void AppConfigHelper::loadOpenglStatus() const
{
    const bool beforeApp = QCoreApplication::instance() == nullptr;
    switch (getOpenglStatus()) {
    case 1:
        if (beforeApp)
            QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
        break;
    case 2:
        // Mesa reads this variable when it sets up OpenGL, so it has to be in the environment
        // before the first context is created.
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        if (beforeApp)
            QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        break;
    // Status 0 sets nothing and leaves the choice of OpenGL to Qt and the platform.
    default:
        break;
    }
}
