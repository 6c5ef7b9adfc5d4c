#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/private/appconfighelper_p.h"

#include <algorithm>

#include "util/atomicfile.h"

#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/config/appconfigini.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/appconfigschema.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>

#include <iterator>

static void initAppConfigResource()
{
    // The version file sits in this static library; referencing it keeps it linked.
    Q_INIT_RESOURCE(appconfig);
}

namespace {

using appconfig::Key;
using appconfig::Section;

// A configuration this large is not one this program wrote.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;


template<typename R>
bool validRecord(const R &record)
{
    return appconfig::valid(R::appConfigKeys(), &record);
}

bool sameLogin(const AppConfigLogin &a, const AppConfigLogin &b)
{
    AppConfigLogin x = a;
    AppConfigLogin y = b;
    x.password = appconfigsecret::decipherToken(a.password);
    y.password = appconfigsecret::decipherToken(b.password);
    return x == y;
}

} // namespace

AppConfigHelper *AppConfigHelper::instance()
{
    static AppConfigHelper helper;
    return &helper;
}

AppConfigHelper::AppConfigHelper()
    : d(new Private)
{
    initAppConfigResource();
    qRegisterMetaType<AppConfigLogin>("AppConfigLogin");
    qRegisterMetaType<ConfigAlarm>("ConfigAlarm");
    reload();
}

AppConfigHelper::~AppConfigHelper() = default;

QString AppConfigHelper::getAppConfigDirPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString AppConfigHelper::getConfigFilePath()
{
    return getAppConfigDirPath() + QStringLiteral("/config.ini");
}

void AppConfigHelper::reload()
{
    bool loginChanged = false;
    bool alarmChanged = false;
    AppConfigLogin login;
    {
        QMutexLocker lock(&d->mutex);
        const AppConfigLogin oldLogin = d->login;
        const ConfigAlarm oldDefault = d->defaultAlarm;
        const QList<ConfigAlarm> oldTypes = d->typeAlarms;

        d->defaults = AppConfigIni();
        QString problem = AppConfigIni::parse(appconfig::defaultFile(), &d->defaults);
        if (!problem.isEmpty())
            qCritical().noquote() << "AppConfigHelper: the default configuration is unusable:" << problem;
        AppConfigIni version;
        QFile res(QStringLiteral(":/config/CU.ini"));
        problem = res.open(QIODevice::ReadOnly) ? AppConfigIni::parse(res.readAll(), &version) : QStringLiteral("missing");
        if (!problem.isEmpty())
            qCritical().noquote() << "AppConfigHelper: the built-in version file is unusable:" << problem;
        Private::readRecord(version, &d->global);

        const QString path = getConfigFilePath();
        OwnerOnly::makeDir(getAppConfigDirPath());
        bool write = false;
        QString why;
        AppConfigIni doc;
        QFile in(path);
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
        in.close();
        if (!why.isEmpty()) {
            qWarning().noquote() << "AppConfigHelper:" << path << "is damaged:" << why << "; using the defaults";
            Private::keepDamaged(path);
            doc = d->defaults;
            write = true;
        }
        d->file = doc;
        d->unsaved = false; // what is in force is what was just read
        if (d->readRecords())
            write = true;
        if (write)
            d->save();

        login = d->login;
        loginChanged = !sameLogin(oldLogin, d->login);
        alarmChanged = oldDefault != d->defaultAlarm || oldTypes != d->typeAlarms;
    }
    if (loginChanged)
        Q_EMIT signalLoginConfigChanged(login);
    if (alarmChanged)
        Q_EMIT signalAlarmConfigChanged();
}

// ---- [Log] ----

AppConfigLog AppConfigHelper::getLogConfig() const { return d->get(d->log); }
bool AppConfigHelper::setLogConfig(const AppConfigLog &config)
{
    return d->store(d->log, config);
}

// ---- [loginSettings] and the history ----

AppConfigLogin AppConfigHelper::getLoginConfig() const
{
    QMutexLocker lock(&d->mutex);
    return d->login;
}

bool AppConfigHelper::setLoginConfig(const AppConfigLogin &config)
{
    AppConfigLogin stored = config;
    bool saved = true;
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
        stored.password = appconfigsecret::storedToken(config.password, d->login.password, "the remembered password");
        QString plain;
        switch (appconfigsecret::classify(config.localAuthPassword, &plain)) {
        case appconfigsecret::Secret::Foreign:
            qWarning() << "AppConfigHelper: the local-account password given is a token of another installation; stored as empty";
            stored.localAuthPassword.clear();
            break;
        case appconfigsecret::Secret::Token: // handed in enciphered: keep the clear text in force
        case appconfigsecret::Secret::Clear:
        case appconfigsecret::Secret::Empty:
            stored.localAuthPassword = plain;
            break;
        }
        changed = stored != d->login;
        if (!changed && !d->unsaved)
            return true;
        d->login = stored;
        d->put(d->login);
        saved = d->save();
    }
    if (changed)
        Q_EMIT signalLoginConfigChanged(stored);
    return saved;
}

AppConfigHistoryLoginInfo AppConfigHelper::getHistoryLoginInfoConfig() const
{
    QMutexLocker lock(&d->mutex);
    return d->history;
}

bool AppConfigHelper::setHistoryLoginInfoConfig(const AppConfigLogin &login)
{
    if (login.username.trimmed().isEmpty())
        return false;
    QMutexLocker lock(&d->mutex);
    AppConfigHistoryLoginInfo &h = d->history;
    QString previous;
    int at = -1;
    for (int i = 0; i < h.size() && at < 0; ++i) {
        if (h.userNameList.at(i) == login.username && appconfigsecret::sameServer(h.serverIpList.at(i), login.serverIp))
            at = i;
    }
    if (at >= 0)
        previous = h.passwordList.at(at);
    const QString token = appconfigsecret::storedToken(login.password, previous, "the password of the login");
    if (at == 0 && token == previous && h.serverIpList.first() == login.serverIp
        && h.serverPortList.first() == login.serverPort && !d->unsaved)
        return true;
    if (at >= 0) {
        h.userNameList.removeAt(at);
        h.passwordList.removeAt(at);
        h.serverIpList.removeAt(at);
        h.serverPortList.removeAt(at);
    }
    h.userNameList.prepend(login.username);
    h.passwordList.prepend(token);
    h.serverIpList.prepend(login.serverIp);
    h.serverPortList.prepend(login.serverPort);
    while (h.size() > kMaxHistoryLogins) {
        h.userNameList.removeLast();
        h.passwordList.removeLast();
        h.serverIpList.removeLast();
        h.serverPortList.removeLast();
    }
    d->putHistory();
    return d->save();
}

// ---- alarm notification records ----

QList<ConfigAlarm> AppConfigHelper::getConfigAlarmList() const
{
    QMutexLocker lock(&d->mutex);
    return QList<ConfigAlarm>() << d->defaultAlarm << d->typeAlarms;
}

bool AppConfigHelper::setConfigAlarm(const ConfigAlarm &alarm)
{
    if (!validRecord(alarm)) {
        qWarning() << "AppConfigHelper: refused an alarm notification record with a mode outside 0..2 for type"
                   << alarm.alarmTypeCode;
        return false;
    }
    bool saved = true;
    {
        QMutexLocker lock(&d->mutex);
        ConfigAlarm *target = nullptr;
        if (alarm.alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
            target = &d->defaultAlarm;
        } else {
            for (ConfigAlarm &a : d->typeAlarms) {
                if (a.alarmTypeCode == alarm.alarmTypeCode)
                    target = &a;
            }
        }
        if (target && *target == alarm)
            return d->unsaved ? d->save() : true;
        if (target)
            *target = alarm;
        else
            d->typeAlarms << alarm;
        d->putAlarms();
        saved = d->save();
    }
    Q_EMIT signalAlarmConfigChanged();
    return saved;
}

bool AppConfigHelper::setConfigAlarmList(const QList<ConfigAlarm> &alarms)
{
    for (const ConfigAlarm &a : alarms) {
        if (!validRecord(a)) {
            qWarning() << "AppConfigHelper: refused alarm notification records with a mode outside 0..2 for type"
                       << a.alarmTypeCode;
            return false;
        }
    }
    bool saved = true;
    {
        QMutexLocker lock(&d->mutex);
        ConfigAlarm defaultAlarm = d->defaultAlarm;
        QList<ConfigAlarm> types;
        bool defaultSeen = false;
        for (const ConfigAlarm &a : alarms) {
            if (a.alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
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

bool AppConfigHelper::deleConfigAlarm(int alarmTypeCode)
{
    bool saved = true;
    {
        QMutexLocker lock(&d->mutex);
        bool changed = false;
        if (alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
            changed = d->defaultAlarm != ConfigAlarm();
            d->defaultAlarm = ConfigAlarm();
        } else {
            for (int i = d->typeAlarms.size() - 1; i >= 0; --i) {
                if (d->typeAlarms.at(i).alarmTypeCode == alarmTypeCode) {
                    d->typeAlarms.removeAt(i);
                    changed = true;
                }
            }
        }
        if (!changed)
            return d->unsaved ? d->save() : true;
        d->putAlarms();
        saved = d->save();
    }
    Q_EMIT signalAlarmConfigChanged();
    return saved;
}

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
    QMutexLocker lock(&d->mutex);
    d->curAlarmType = alarmTypeCode;
}

int AppConfigHelper::getCurAlarmType() const
{
    QMutexLocker lock(&d->mutex);
    return d->curAlarmType;
}

void AppConfigHelper::readChannelAlarmNoticeConfig()
{
    bool changed = false;
    {
        QMutexLocker lock(&d->mutex);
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
        d->readAlarms(doc);
        d->putAlarms();
        d->readNotices(doc);
        d->putNotices();
        changed = oldDefault != d->defaultAlarm || oldTypes != d->typeAlarms;
    }
    if (changed)
        Q_EMIT signalAlarmConfigChanged();
}

QList<CHANNELALARMNOTICECONFIG> &AppConfigHelper::getChannelAlarmNoticeConfig()
{
    return d->notices;
}

bool AppConfigHelper::saveChannelAlarmNoticeConfig(const CHANNELALARMNOTICECONFIG &record)
{
    bool found = false;
    for (CHANNELALARMNOTICECONFIG &n : d->notices) {
        if (!n.matches(record.alarmUid, record.areaId, record.alarmTypeCode))
            continue;
        if (record.noticeOn && !n.noticeOn)
            n.lastShowCurrTime = channelalarmnotice::now();
        n.noticeOn = record.noticeOn;
        n.delayIndex = record.delayIndex;
        found = true;
        break;
    }
    if (!found) {
        CHANNELALARMNOTICECONFIG added = record;
        added.lastShowCurrTime = record.noticeOn ? channelalarmnotice::now() : QDateTime();
        d->notices << added;
    }
    QMutexLocker lock(&d->mutex);
    d->putNotices();
    return d->save();
}

int AppConfigHelper::getDelayTimeSec(const int &delayIndex)
{
    static const int kSeconds[] = {30 * 60, 2 * 3600, 6 * 3600, 24 * 3600};
    return delayIndex >= 0 && delayIndex < int(std::size(kSeconds)) ? kSeconds[delayIndex] : 0;
}

// ---- start with the session, writable folders ----

QString AppConfigHelper::autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/kelvane.desktop");
}

QByteArray AppConfigHelper::autostartEntry(const QString &program)
{
    if (program.isEmpty() || program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
        return QByteArray();
    // The Exec value is one quoted argument (Desktop Entry Specification):
    // inside the quotes '"', '`', '$' and the backslash take a backslash; then the value,
    // as every string of the file, writes each backslash twice, and '%'
    // (a field code) is written "%%". So a path with blanks, quotes or
    // dollars starts exactly that program.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    QString exec = QLatin1Char('"') + quoted + QLatin1Char('"');
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Kelvane\n");
    entry += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    entry += QStringLiteral("Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
    return entry.toUtf8();
}

bool AppConfigHelper::appAutoRun(bool on)
{
    const QString path = autostartEntryPath();
    if (!on) {
        if (!QFileInfo::exists(path))
            return true;
        const bool removed = QFile::remove(path);
        if (!removed)
            qWarning().noquote() << "AppConfigHelper: cannot remove the autostart entry" << path;
        return removed;
    }
    const QByteArray entry = autostartEntry(QCoreApplication::applicationFilePath());
    if (entry.isEmpty()) {
        qWarning() << "AppConfigHelper: the program's path cannot be written into an autostart entry";
        return false;
    }
    OwnerOnly::makeMissingDirs(QFileInfo(path).absolutePath());
    QString error;
    const bool ok = AtomicFile::write(path, entry, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error);
    if (!ok)
        qWarning().noquote() << "AppConfigHelper: cannot write the autostart entry" << path << "-" << error;
    return ok;
}

bool AppConfigHelper::isWriteDir(const QString &directory)
{
    const QFileInfo info(directory);
    if (directory.trimmed().isEmpty() || !info.isDir())
        return false;
    QTemporaryFile probe(QDir(info.absoluteFilePath()).filePath(QStringLiteral(".kelvane-write-probe-XXXXXX")));
    return probe.open(); // removed again when it goes out of scope
}

// ---- the local settings page's sections ----

template<typename R>
bool AppConfigHelper::Private::store(R &member, const R &value)
{
    QMutexLocker lock(&mutex);
    if (value == member && !unsaved)
        return true;
    member = value;
    put(member);
    return save();
}

template<typename T>
T AppConfigHelper::Private::get(const T &member) const
{
    QMutexLocker lock(&mutex);
    return member;
}

AppConfigLiveStream AppConfigHelper::getLiveStreamConfig() const { return d->get(d->liveStream); }
bool AppConfigHelper::setLiveStreamConfig(const AppConfigLiveStream &config)
{
    return d->store(d->liveStream, config);
}

AppConfigTemperatureUnit AppConfigHelper::getTemperatureUnitConfig() const { return d->get(d->temperature); }
AppConfigTemperatureUnit AppConfigHelper::getTemperatureUnitConfigHistory() const { return getTemperatureUnitConfig(); }
bool AppConfigHelper::setTemperatureUnitConfig(const AppConfigTemperatureUnit &config)
{
    return d->store(d->temperature, config);
}

AppConfigTimeFormat AppConfigHelper::getTimeFormatConfig() const { return d->get(d->timeFormat); }
bool AppConfigHelper::setTimeFormatConfig(const AppConfigTimeFormat &config)
{
    return d->store(d->timeFormat, config);
}

AppConfigFilePath AppConfigHelper::getFilePathConfig() const { return d->get(d->filePath); }
bool AppConfigHelper::setFilePathConfig(const AppConfigFilePath &config)
{
    return d->store(d->filePath, config);
}

AppConfigShortcut AppConfigHelper::getShortcutConfig() const { return d->get(d->shortcut); }
bool AppConfigHelper::setShortcutConfig(const AppConfigShortcut &config)
{
    return d->store(d->shortcut, config);
}

QVector<int> AppConfigHelper::getFunctionalOrderConfig() const { return d->get(d->order); }
bool AppConfigHelper::setFunctionalOrderConfig(const QVector<int> &pageIds)
{
    return d->store(d->order, pageIds);
}

AppConfigOEM AppConfigHelper::getOEMConfig() const { return d->get(d->oem); }
bool AppConfigHelper::setOEMConfig(const AppConfigOEM &config)
{
    return d->store(d->oem, config);
}

AppConfigGlobal AppConfigHelper::getGlobalConfig() const
{
    QMutexLocker lock(&d->mutex);
    return d->global;
}

bool AppConfigHelper::getPopupBackupWnd() const
{
    return d->get(d->backup).PopupBackupWnd;
}

bool AppConfigHelper::setPopupBackupWnd(bool noPopup)
{
    AppConfigBackup backup;
    backup.PopupBackupWnd = noPopup;
    return d->store(d->backup, backup);
}

void AppConfigHelper::readRecord(const appconfig::Section &section, void *record) const
{
    QMutexLocker lock(&d->mutex);
    Private::readKeys(d->file, section, QString(), record);
}

bool AppConfigHelper::writeRecord(const appconfig::Section &section, const void *record, void *scratch)
{
    QMutexLocker lock(&d->mutex);
    Private::readKeys(d->file, section, QString(), scratch);
    if (appconfig::equal(*section.keys, scratch, record) && !d->unsaved)
        return true;
    d->writeKeys(section, record);
    return d->save();
}

int AppConfigHelper::getOpenglStatus() const
{
    return d->get(d->openGl).OpenGLType;
}

bool AppConfigHelper::setOpenglStatus(int type)
{
    AppConfigOpenGL openGl;
    openGl.OpenGLType = type;
    if (!validRecord(openGl))
        return false;
    return d->store(d->openGl, openGl);
}

void AppConfigHelper::loadOpenglStatus() const
{
    const bool beforeApp = QCoreApplication::instance() == nullptr;
    switch (getOpenglStatus()) {
    case 1:
        if (beforeApp)
            QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
        break;
    case 2:
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        if (beforeApp)
            QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        break;
    default:
        break;
    }
}

// The signals carry records by reference: their moc code reads the records here.
#include "moc_appconfighelper.cpp"
