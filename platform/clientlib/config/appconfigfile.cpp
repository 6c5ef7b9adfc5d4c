// How AppConfigHelper reads config.ini and writes it back, through the key
// table (appconfigschema.h): each record's section and array items, the
// alarm notification records and the channel notices, and a damaged file
// kept aside.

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

namespace {

using appconfig::Key;
using appconfig::Section;

const QString kSize = QStringLiteral("size");

QString itemPrefix(int index)
{
    return QString::number(index) + QLatin1Char('\\');
}

} // namespace

bool AppConfigHelper::Private::readKeys(const AppConfigIni &doc, const Section &s, const QString &prefix, void *record)
{
    const bool item = !prefix.isEmpty();
    bool clearSecret = false;
    for (const Key *key : *s.keys) {
        if (key->has(appconfig::ArrayOnly) && !item)
            continue;
        const QString name = prefix + key->name();
        const bool present = doc.contains(s.name, name);
        if (!key->isSecret()) {
            if (present)
                key->setText(record, doc.value(s.name, name)); // else, or when no value of its type: the default
            continue;
        }
        const QString stored = present ? doc.value(s.name, name) : item ? QString() : key->defaultText();
        const bool inClear = key->has(appconfig::SecretInClear);
        QString plain;
        switch (appconfigsecret::classify(stored, &plain)) {
        case appconfigsecret::Secret::Empty:
            key->setText(record, QString());
            break;
        case appconfigsecret::Secret::Token:
            key->setText(record, inClear ? plain : stored);
            break;
        case appconfigsecret::Secret::Clear:
            key->setText(record, inClear ? plain : appconfigsecret::encipher(plain));
            clearSecret = true;
            break;
        case appconfigsecret::Secret::Foreign:
            qWarning().noquote() << QStringLiteral("AppConfigHelper: [%1] %2 does not decipher with this installation's key; it reads as empty")
                                        .arg(s.name, name);
            key->setText(record, QString());
            break;
        }
    }
    return clearSecret;
}

template<typename R>
QVector<R> AppConfigHelper::Private::readArray(const AppConfigIni &doc, bool *clearSecret)
{
    const Section &s = appconfig::sectionOf<R>(Section::Array);
    QVector<R> items;
    int count = -1;
    if (!doc.contains(s.name, kSize) || !appconfig::fromText(doc.value(s.name, kSize), &count) || count < 0) {
        for (const QStringList &texts : s.defaultItems) {
            R item;
            for (int k = 0; k < s.keys->size(); ++k)
                s.keys->at(k)->setText(&item, texts.at(k));
            items << item;
        }
        return items;
    }
    // Each item has at least one entry: a larger count is not one this program wrote.
    count = qMin(count, doc.entries(s.name).size());
    for (int i = 1; i <= count; ++i) {
        R item;
        if (readKeys(doc, s, itemPrefix(i), &item))
            *clearSecret = true;
        items << item;
    }
    return items;
}

bool AppConfigHelper::Private::readRecords()
{
    bool rewrite = false;
    rewrite |= load(&log);
    rewrite |= load(&login);

    history = AppConfigHistoryLoginInfo();
    bool historySecret = false;
    for (const AppConfigHistoryEntry &e : readArray<AppConfigHistoryEntry>(file, &historySecret)) {
        if (history.size() >= kMaxHistoryLogins)
            break;
        if (e.username.trimmed().isEmpty())
            continue;
        bool listed = false;
        for (int j = 0; j < history.size(); ++j)
            listed = listed || (history.userNameList.at(j) == e.username && appconfigsecret::sameServer(history.serverIpList.at(j), e.serverIp));
        if (listed)
            continue;
        history.userNameList << e.username;
        history.passwordList << e.password;
        history.serverIpList << e.serverIp;
        history.serverPortList << e.serverPort;
    }
    if (historySecret) {
        putHistory();
        rewrite = true;
    }

    readAlarms(file);
    readNotices(file);
    rewrite |= load(&liveStream);
    rewrite |= load(&temperature);
    rewrite |= load(&timeFormat);
    rewrite |= load(&filePath);
    rewrite |= load(&shortcut);

    order.clear();
    bool orderSecret = false;
    for (const AppConfigCardOrder &card : readArray<AppConfigCardOrder>(file, &orderSecret)) {
        if (card.Order >= 0)
            order << card.Order;
    }

    rewrite |= load(&oem);
    rewrite |= load(&backup);
    rewrite |= load(&openGl);
    return rewrite;
}

void AppConfigHelper::Private::readAlarms(const AppConfigIni &doc)
{
    readRecord(doc, &defaultAlarm);
    typeAlarms.clear();
    bool secret = false;
    for (const ConfigAlarm &a : readArray<ConfigAlarm>(doc, &secret)) {
        if (a.alarmTypeCode == ConfigAlarm::kDefaultAlarmType)
            continue; // no code, or a second default record
        bool listed = false;
        for (const ConfigAlarm &t : qAsConst(typeAlarms))
            listed = listed || t.alarmTypeCode == a.alarmTypeCode;
        if (!listed)
            typeAlarms << a;
    }
}

void AppConfigHelper::Private::readNotices(const AppConfigIni &doc)
{
    notices.clear();
    bool secret = false;
    for (const AppConfigChannelNotice &n : readArray<AppConfigChannelNotice>(doc, &secret)) {
        CHANNELALARMNOTICECONFIG c;
        c.noticeOn = n.NoticeOn;
        c.alarmUid = n.AlarmUid;
        c.areaId = n.AreaId;
        c.alarmTypeCode = n.AlarmTypeCode;
        c.delayIndex = n.DelayIndex;
        c.lastShowCurrTime = QDateTime::fromString(n.LastShowTime, Qt::ISODateWithMs);
        bool listed = false;
        for (const CHANNELALARMNOTICECONFIG &o : qAsConst(notices))
            listed = listed || o.matches(c.alarmUid, c.areaId, c.alarmTypeCode);
        if (!listed)
            notices << c;
    }
}

void AppConfigHelper::Private::putNotices()
{
    QVector<AppConfigChannelNotice> items;
    for (const CHANNELALARMNOTICECONFIG &c : qAsConst(notices)) {
        AppConfigChannelNotice n;
        n.NoticeOn = c.noticeOn;
        n.AlarmUid = c.alarmUid;
        n.AreaId = c.areaId;
        n.AlarmTypeCode = c.alarmTypeCode;
        n.DelayIndex = qBound(0, c.delayIndex, 3);
        n.LastShowTime = c.lastShowCurrTime.isValid() ? c.lastShowCurrTime.toString(Qt::ISODateWithMs) : QString();
        items << n;
    }
    putArray(items);
}

void AppConfigHelper::Private::writeKeys(const Section &s, const void *record)
{
    for (const Key *key : *s.keys) {
        if (key->has(appconfig::ArrayOnly))
            continue;
        const QString value = key->text(record);
        file.setValue(s.name, key->name(),
                      key->has(appconfig::SecretInClear) ? appconfigsecret::tokenFor(value, file.value(s.name, key->name())) : value);
    }
}

template<typename Container>
void AppConfigHelper::Private::putArray(const Container &items)
{
    using R = typename Container::value_type;
    const Section &s = appconfig::sectionOf<R>(Section::Array);
    AppConfigIni::Entries entries;
    int i = 0;
    for (const R &item : items) {
        const QString prefix = itemPrefix(++i);
        for (const Key *key : *s.keys) {
            const QString value = key->text(&item);
            entries << qMakePair(prefix + key->name(), key->has(appconfig::SecretInClear) ? appconfigsecret::encipher(value) : value);
        }
    }
    entries << qMakePair(kSize, QString::number(items.size()));
    file.setEntries(s.name, entries);
}

void AppConfigHelper::Private::putHistory()
{
    QVector<AppConfigHistoryEntry> entries;
    for (int i = 0; i < history.size(); ++i) {
        AppConfigHistoryEntry e;
        e.username = history.userNameList.at(i);
        e.password = history.passwordList.at(i);
        e.serverIp = history.serverIpList.at(i);
        e.serverPort = history.serverPortList.at(i);
        entries << e;
    }
    putArray(entries);
}

void AppConfigHelper::Private::putAlarms()
{
    put(defaultAlarm);
    putArray(typeAlarms);
}

void AppConfigHelper::Private::put(const QVector<int> &cardOrder)
{
    QVector<AppConfigCardOrder> cards;
    for (int id : cardOrder)
        cards << AppConfigCardOrder{id};
    putArray(cards);
}

bool AppConfigHelper::Private::save()
{
    const QString path = getConfigFilePath();
    OwnerOnly::makeDir(QFileInfo(path).absolutePath());
    QString error;
    // The file holds enciphered passwords: no one else needs to read it.
    const bool ok = AtomicFile::write(path, file.toBytes(), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error);
    if (!ok)
        qWarning().noquote() << "AppConfigHelper: cannot write" << path << "-" << error
                             << "; the previous file is unchanged";
    unsaved = !ok;
    return ok;
}

void AppConfigHelper::Private::keepDamaged(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString copy = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    // A rename keeps the bytes exactly and needs no read access to the file.
    if (QFile::rename(path, copy))
        qWarning().noquote() << "AppConfigHelper: kept the damaged file as" << copy;
    else
        qWarning().noquote() << "AppConfigHelper: cannot keep the damaged file" << path << "aside";
}
