#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "dm/maprecords.h"
#include "dm/recordrecords.h"
#include "dm/userrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simarea.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/map.h"
#include "sim/handlers/playback.h"
#include "sim/handlers/server.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simseed.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Everything logged while a seed runs, to prove no password reaches a log.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// (user name, password) pairs, in file order.
QVector<QPair<QString, QString>> readAccounts(const QString &dataDir)
{
    QVector<QPair<QString, QString>> accounts;
    QFile file(SimSeed::accountFile(dataDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return accounts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i].startsWith(QLatin1String("user=")) && lines[i + 1].startsWith(QLatin1String("password=")))
            accounts.append({lines[i].mid(5), lines[i + 1].mid(9)});
    }
    return accounts;
}

// Channels a device of each kind has (type code -> fewest, most).
const std::map<int, std::pair<int, int>> kChannelsPerKind = {
    {1, {1, 1}}, {14, {1, 1}}, {15, {1, 1}}, {16, {1, 1}}, {18, {1, 1}}, {30, {1, 1}},
    {2, {4, 8}}, {7, {4, 4}}, {40, {8, 8}},
    {13, {1, 2}}, {21, {1, 1}}, {121, {4, 4}}, {122, {1, 1}}, {123, {1, 1}}, {124, {2, 4}}, {104, {1, 1}},
};
// Kinds whose pictures are analysed by an analysis server.
const QSet<int> kAnalysedKinds = {13, 14, 15, 16, 18};

} // namespace

class tst_SimSeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void builtInSeed_data();
    void builtInSeed();
    void relations_data();
    void relations();
    void accounts_data();
    void accounts();
    void seedingTwiceIsNoOp();
    void olderFolderGainsData_data();
    void olderFolderGainsData();
    void laterVersionAddsOnlyItsRows();
    void demoWorldIsConsistent_data();
    void demoWorldIsConsistent();
    void olderUndiagnosedFeversCalmOnce();
    void olderThermalSnapshotsTakeTheirOwnPictures();
    void olderAlarmHostChildrenTakeTheTypesTheirNamesSay();
    void matchesShowTheFaceTheyMatched();
    void facesWearTheMasksTheirSnapshotsSay();
    void seedFile();
    void badSeedFile_data();
    void badSeedFile();
    void unknownSeed();

private:
    bool apply(const QString &seed, QString *error = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStore> m_store;
};

void tst_SimSeed::init()
{
    m_dir.reset(new QTemporaryDir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed"))));
    QVERIFY(m_dir->isValid());
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
}

void tst_SimSeed::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

bool tst_SimSeed::apply(const QString &seed, QString *error)
{
    QString why;
    const bool ok = SimSeed::apply(*m_store, simSeedBook(), seed, m_dir->path(), &why);
    if (error)
        *error = why;
    else if (!ok)
        qWarning() << why;
    return ok;
}

void tst_SimSeed::builtInSeed_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("roles");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("servers");
    QTest::addColumn<int>("deviceTypes");
    QTest::addColumn<int>("minDevices");

    QTest::newRow("empty") << QStringLiteral("empty") << 1 << 1 << 1 << 1 << 0 << 0;
    QTest::newRow("demo") << QStringLiteral("demo") << 8 << 8 << 10 << 9 << 19 << 25;
}

void tst_SimSeed::builtInSeed()
{
    QFETCH(QString, seed);
    QFETCH(int, users);
    QFETCH(int, roles);
    QFETCH(int, groups);
    QFETCH(int, servers);
    QFETCH(int, deviceTypes);
    QFETCH(int, minDevices);

    QVERIFY(apply(seed));
    SimStore &s = *m_store;
    QCOMPARE(s.table<TelvarUser>(simcollection::kUser).count(), users);
    QCOMPARE(s.table<TelvarRole>(simcollection::kRole).count(), roles);
    QCOMPARE(s.table<TelvarGroup>(simcollection::kGroup).count(), groups);
    QCOMPARE(s.table<TelvarServer>(simcollection::kServer).count(), servers);
    QCOMPARE(s.table<TelvarDeviceType>(simcollection::kDeviceType).count(), deviceTypes);
    const int devices = s.table<TelvarDevice>(simcollection::kDevice).count();
    QVERIFY2(devices >= minDevices && devices <= 56, qPrintable(QString::number(devices)));

    // What every seed gives: the administrator, the root and the central server.
    const TelvarRole *adminRole = s.table<TelvarRole>(simcollection::kRole).find(1);
    QVERIFY(adminRole);
    QCOMPARE(adminRole->role_name, std::string("TK_Administrator"));
    QCOMPARE(adminRole->role_type, 1);
    const TelvarUser *admin = s.table<TelvarUser>(simcollection::kUser).find(1);
    QVERIFY(admin);
    QCOMPARE(admin->user_name, std::string("admin"));
    QCOMPARE(admin->role_id, 1);
    QVERIFY(admin->user_pwd.empty());
    const TelvarGroup *root = s.table<TelvarGroup>(simcollection::kGroup).find(1);
    QVERIFY(root);
    QCOMPARE(root->parent_id, 1);
    QCOMPARE(root->group_code, std::string("001"));
    const TelvarServer *central = s.table<TelvarServer>(simcollection::kServer).findFirst(
            [](const TelvarServer &server) { return server.server_type_code == 2; });
    QVERIFY(central);
    QCOMPARE(central->server_uid, std::string("central-1"));
    QCOMPARE(central->server_address, std::string("127.0.0.1"));
    QVERIFY(!s.meta(QStringLiteral("seeded")).isEmpty());
}

void tst_SimSeed::relations_data()
{
    QTest::addColumn<QString>("seed");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("demo") << QStringLiteral("demo");
}

void tst_SimSeed::relations()
{
    QFETCH(QString, seed);
    QVERIFY(apply(seed));
    SimStore &s = *m_store;
    const auto &groups = s.table<TelvarGroup>(simcollection::kGroup);
    const auto &servers = s.table<TelvarServer>(simcollection::kServer);
    const auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    const auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    const auto &types = s.table<TelvarDeviceType>(simcollection::kDeviceType);

    // One root; below it, each code is the parent's plus three digits.
    const QRegularExpression threeDigits(QStringLiteral("^\\d{3}$"));
    int roots = 0;
    for (const TelvarGroup &g : groups.all()) {
        if (g.id == g.parent_id) {
            ++roots;
            QVERIFY(threeDigits.match(QString::fromStdString(g.group_code)).hasMatch());
            continue;
        }
        const TelvarGroup *parent = groups.find(g.parent_id);
        QVERIFY2(parent, g.group_name.c_str());
        const QString code = QString::fromStdString(g.group_code);
        const QString parentCode = QString::fromStdString(parent->group_code);
        QVERIFY2(code.startsWith(parentCode) && threeDigits.match(code.mid(parentCode.size())).hasMatch(),
                 qPrintable(code + QLatin1String(" under ") + parentCode));
    }
    QCOMPARE(roots, 1);

    QSet<int> typeCodes;
    for (const TelvarDeviceType &t : types.all())
        typeCodes.insert(t.device_type_code);
    QSet<int> protocols;
    for (const TelvarDeviceProvider &p : s.table<TelvarDeviceProvider>(simcollection::kProtocol).all())
        protocols.insert(p.access_protocol);

    QSet<QString> uids;
    QSet<QString> ips;
    std::map<int, QVector<int>> channelNumbers;
    int online = 0;
    for (const TelvarDevice &d : devices.all()) {
        const QString uid = QString::fromStdString(d.device_uid);
        QVERIFY2(groups.find(d.group_id), qPrintable(uid));
        QVERIFY2(typeCodes.contains(d.device_type_id), qPrintable(uid));
        QVERIFY2(!uids.contains(uid), qPrintable(uid));
        uids.insert(uid);
        const QString ip = QString::fromStdString(d.device_ip);
        // The configuration demo's devices answer on loopback (their web pages).
        QVERIFY2((ip.startsWith(QLatin1String("192.168.1.")) || ip.startsWith(QLatin1String("127.0.1.")))
                         && !ips.contains(ip),
                 qPrintable(ip));
        ips.insert(ip);
        if (kAnalysedKinds.contains(d.device_type_id)) {
            const TelvarServer *iau = servers.find(d.iau_id);
            QVERIFY2(iau && iau->server_type_code == 5, qPrintable(uid));
        } else {
            QCOMPARE(d.iau_id, 0);
        }
        online += d.device_state == 1;
        channelNumbers[d.id]; // devices without channels show up below
    }
    if (devices.count() > 0)
        QVERIFY2(online > devices.count() / 2 && online < devices.count(), "mostly online, some offline");

    for (const TelvarChannel &c : channels.all()) {
        const TelvarDevice *d = devices.find(c.device_id);
        QVERIFY2(d, c.channel_uid.c_str());
        const std::string n = std::to_string(c.channel_number);
        QCOMPARE(c.channel_uid, d->device_uid + "#" + n);
        // A controller's doors have names of their own, apart from each
        // other within what a door card shows; other channels are named
        // after their device.
        if (d->device_type_id == 124 && c.channel_name != d->device_name + "-" + n) {
            QVERIFY2(!c.channel_name.empty() && c.channel_name.size() <= 16, c.channel_uid.c_str());
            for (const TelvarChannel &other : channels.all())
                QVERIFY2(other.id == c.id || other.device_id != c.device_id || other.channel_name != c.channel_name,
                         c.channel_name.c_str());
        } else {
            QCOMPARE(c.channel_name, d->device_name + "-" + n);
        }
        QVERIFY2(typeCodes.contains(c.channel_type_id), c.channel_uid.c_str());
        channelNumbers[c.device_id].append(c.channel_number);
    }
    for (const auto &[deviceId, numbers] : channelNumbers) {
        const TelvarDevice *d = devices.find(deviceId);
        const auto range = kChannelsPerKind.at(d->device_type_id);
        QVERIFY2(numbers.size() >= range.first && numbers.size() <= range.second, d->device_name.c_str());
        // The list shows input_number; the status dialog and the events the channels.
        QVERIFY2(numbers.size() == d->input_number, d->device_name.c_str());
        QVERIFY2(protocols.contains(d->access_protocol), d->device_name.c_str());
        for (int n = 1; n <= numbers.size(); ++n)
            QVERIFY2(numbers.contains(n), d->device_name.c_str());
    }

    for (const TelvarUser &u : s.table<TelvarUser>(simcollection::kUser).all()) {
        QVERIFY2(s.table<TelvarRole>(simcollection::kRole).find(u.role_id), u.user_name.c_str());
        QVERIFY2(groups.find(u.group_id), u.user_name.c_str());
    }
}

void tst_SimSeed::accounts_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QStringList>("users");
    QTest::newRow("empty") << QStringLiteral("empty") << QStringList{QStringLiteral("admin")};
    QTest::newRow("demo") << QStringLiteral("demo")
                          << QStringList{QStringLiteral("admin"), QStringLiteral("operator"),
                                         QStringLiteral("guard"), QStringLiteral("auditor"),
                                         QStringLiteral("supervisor"), QStringLiteral("gatekeeper"),
                                         QStringLiteral("guardian"), QStringLiteral("clerk")};
}

void tst_SimSeed::accounts()
{
    QFETCH(QString, seed);
    QFETCH(QStringList, users);

    g_log.clear();
    g_previousHandler = qInstallMessageHandler(captureLog);
    const bool seeded = apply(seed);
    qInstallMessageHandler(g_previousHandler);
    QVERIFY(seeded);

    const QString file = SimSeed::accountFile(m_dir->path());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));

    const auto accounts = readAccounts(m_dir->path());
    QCOMPARE(accounts.size(), users.size());
    const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{16}$"));
    const auto &userTable = m_store->table<TelvarUser>(simcollection::kUser);
    QSet<QString> distinct;
    for (int i = 0; i < accounts.size(); ++i) {
        const auto &[name, password] = accounts[i];
        QCOMPARE(name, users[i]);
        QVERIFY2(shape.match(password).hasMatch(), qPrintable(name));
        QCOMPARE(SimSeed::accountPassword(m_dir->path(), name), password);
        distinct.insert(password);
        const TelvarUser *user = userTable.findFirst(
                [&name = name](const TelvarUser &u) { return u.user_name == name.toStdString(); });
        QVERIFY2(user, qPrintable(name));
        QVERIFY(m_store->checkPassword(user->id, password));
        QVERIFY(!m_store->checkPassword(user->id, password.left(15)));
        // Another user's password does not open this account.
        const QString other = accounts[(i + 1) % accounts.size()].second;
        if (other != password)
            QVERIFY(!m_store->checkPassword(user->id, other));
        for (const QString &line : qAsConst(g_log))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
    QCOMPARE(distinct.size(), accounts.size());

    // The account file is the only place a password is written in the clear.
    m_store->close();
    QDirIterator it(m_dir->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == file)
            continue;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const auto &account : accounts)
            QVERIFY2(!bytes.contains(account.second.toUtf8()), qPrintable(path));
    }
}

void tst_SimSeed::seedingTwiceIsNoOp()
{
    QVERIFY(apply(QStringLiteral("demo")));
    const auto accounts = readAccounts(m_dir->path());
    const auto devices = m_store->table<TelvarDevice>(simcollection::kDevice).all();

    // Same store, then a reopened one, with the same and another seed.
    QVERIFY(apply(QStringLiteral("demo")));
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
    QVERIFY(apply(QStringLiteral("empty")));
    QVERIFY(apply(QStringLiteral("demo")));

    QCOMPARE(readAccounts(m_dir->path()), accounts);
    QVERIFY(m_store->table<TelvarDevice>(simcollection::kDevice).all() == devices);
    QCOMPARE(m_store->table<TelvarUser>(simcollection::kUser).count(), 8);
    QVERIFY(m_store->checkPassword(1, accounts.front().second));
}

// A data folder made by an older version: an area behind (its version
// lowered, or a store from before versions were kept without the area's
// data) gains its rows at the next start; what the user changed stays.
void tst_SimSeed::olderFolderGainsData_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("maps");

    // The four picture maps, the GIS root and its two areas.
    QTest::newRow("map version lowered") << QStringLiteral("lowered") << 7;
    QTest::newRow("made before versions, without maps") << QStringLiteral("legacy") << 7;
    QTest::newRow("up to date: a removed map stays removed") << QStringLiteral("current") << 1;
}

void tst_SimSeed::olderFolderGainsData()
{
    QFETCH(QString, folder);
    QFETCH(int, maps);

    QVERIFY(apply(QStringLiteral("demo")));
    const auto accounts = readAccounts(m_dir->path());
    auto &mapTable = m_store->table<TelvarLocalMap>(simcollection::kMap);
    auto &deviceTable = m_store->table<TelvarDevice>(simcollection::kDevice);
    const std::vector<TelvarLocalMap> seededMaps = mapTable.all();
    QCOMPARE(int(seededMaps.size()), 7);
    QVERIFY(!m_store->meta(SimSeed::versionKey(QStringLiteral("map"))).isEmpty());

    // The user's own changes: a renamed map, a removed device, a renamed device.
    TelvarLocalMap kept = seededMaps.front();
    kept.map_name = "My own overview";
    QVERIFY(mapTable.update(kept));
    for (size_t i = 1; i < seededMaps.size(); ++i)
        QVERIFY(mapTable.remove(seededMaps[i].id));
    TelvarDevice renamed = *deviceTable.find(1);
    renamed.device_name = "Renamed by the user";
    QVERIFY(deviceTable.update(renamed));
    QVERIFY(deviceTable.remove(2));
    const int devices = deviceTable.count();

    if (folder == QLatin1String("lowered")) {
        QVERIFY(m_store->setMeta(SimSeed::versionKey(QStringLiteral("map")), QStringLiteral("0")));
    } else if (folder == QLatin1String("legacy")) {
        QVERIFY(mapTable.remove(kept.id));
        for (const SimArea &area : simAreas())
            QVERIFY(m_store->setMeta(SimSeed::versionKey(QString::fromLatin1(area.name)), QLatin1String("")));
        QVERIFY(m_store->setMeta(QStringLiteral("seed_versioned"), QLatin1String("")));
    }
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("files/maps/eastfield.png"))));

    // The next start, with a store opened again.
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
    QString error;
    QVERIFY2(apply(QStringLiteral("demo"), &error), qPrintable(error));

    auto &maps2 = m_store->table<TelvarLocalMap>(simcollection::kMap);
    QCOMPARE(maps2.count(), maps);
    if (folder != QLatin1String("legacy"))
        QCOMPARE(QString::fromStdString(maps2.find(kept.id)->map_name), QStringLiteral("My own overview"));
    QCOMPARE(QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("files/maps/eastfield.png"))), maps == 7);
    // Other areas are not behind: the user's device changes stay.
    auto &devices2 = m_store->table<TelvarDevice>(simcollection::kDevice);
    QCOMPARE(devices2.count(), devices);
    QVERIFY(!devices2.find(2));
    QCOMPARE(QString::fromStdString(devices2.find(1)->device_name), QStringLiteral("Renamed by the user"));
    QCOMPARE(readAccounts(m_dir->path()), accounts);
    // The map area's version as it stands now.
    const auto mapArea = std::find_if(simAreas().begin(), simAreas().end(),
                                      [](const SimArea &a) { return QLatin1String(a.name) == QLatin1String("map"); });
    QVERIFY(mapArea != simAreas().end());
    QCOMPARE(m_store->meta(SimSeed::versionKey(QStringLiteral("map"))), QString::number(mapArea->seedVersion));
}

namespace {

// An area's seed in two versions: version 2 adds one more map.
void seedMapsV1(SimSeedPlan &plan)
{
    for (int id : {101, 102}) {
        TelvarLocalMap map;
        map.id = id;
        map.map_name = "v1";
        plan.rows<TelvarLocalMap>(simcollection::kMap).push_back(map);
    }
}

void seedMapsV2(SimSeedPlan &plan)
{
    seedMapsV1(plan);
    plan.since(2);
    TelvarLocalMap map;
    map.id = 103;
    map.map_name = "v2";
    plan.rows<TelvarLocalMap>(simcollection::kMap).push_back(map);
    TelvarUser user;
    user.id = 50;
    user.user_name = "later";
    user.role_id = 1;
    user.group_id = 1;
    plan.addAccount(user, QStringLiteral("later"));
}

} // namespace

// A raised version brings only the rows after its since(): a row of the
// older version the user removed does not come back, a new account gets a
// password in the account file.
void tst_SimSeed::laterVersionAddsOnlyItsRows()
{
    SimSeedBook v1 = simSeedBook();
    v1.demo.push_back({"later", 1, seedMapsV1});
    QString error;
    QVERIFY2(SimSeed::apply(*m_store, v1, QStringLiteral("demo"), m_dir->path(), &error), qPrintable(error));
    auto &maps = m_store->table<TelvarLocalMap>(simcollection::kMap);
    QVERIFY(maps.find(101) && maps.find(102));
    QVERIFY(maps.remove(102));

    SimSeedBook v2 = simSeedBook();
    v2.demo.push_back({"later", 2, seedMapsV2});
    QVERIFY2(SimSeed::apply(*m_store, v2, QStringLiteral("demo"), m_dir->path(), &error), qPrintable(error));
    QVERIFY(maps.find(101));
    QVERIFY(!maps.find(102));
    QVERIFY(maps.find(103));
    QCOMPARE(m_store->meta(SimSeed::versionKey(QStringLiteral("later"))), QStringLiteral("2"));
    const QString password = SimSeed::accountPassword(m_dir->path(), QStringLiteral("later"));
    QVERIFY(!password.isEmpty());
    QVERIFY(m_store->checkPassword(50, password));
    QVERIFY(!SimSeed::accountPassword(m_dir->path(), QStringLiteral("admin")).isEmpty());
}

namespace {

// One rule of the demo world: the first record breaking it, or empty.
using WorldRule = QString (*)(SimStore &);

int alarmFlag(SimStore &s, int code)
{
    const TelvarAlarmType *t = s.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == code; });
    return t ? t->get_type_flag() : -1;
}

QString alarmLabel(const TelvarAlarmMessage &a)
{
    return QStringLiteral("alarm %1 (code %2, %3)").arg(a.get_id()).arg(a.get_alarm_type_code())
            .arg(QString::fromStdString(a.get_device_name()));
}

QString alarmsFromCapableSources(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    auto &servers = s.table<TelvarServer>(simcollection::kServer);
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        if (!broken.isEmpty())
            return;
        const int flag = alarmFlag(s, a.get_alarm_type_code());
        if (flag == 1) {
            const TelvarServer *server = servers.findFirst(
                    [&](const TelvarServer &v) { return v.get_server_uid() == a.get_uid(); });
            if (!server || server->get_server_name() != a.get_device_name() || a.get_device_id() > 0)
                broken = alarmLabel(a) + QStringLiteral(": a server alarm not naming a server");
            return;
        }
        const TelvarDevice *device = devices.find(a.get_device_id());
        if (!device || device->get_device_name() != a.get_device_name()
            || device->get_device_type_id() != a.get_device_type_code()) {
            broken = alarmLabel(a) + QStringLiteral(": no such device");
            return;
        }
        if (!simDeviceRaises(device->get_device_type_id(), a.get_alarm_type_code())) {
            broken = alarmLabel(a) + QStringLiteral(": type %1 cannot raise it").arg(device->get_device_type_id());
            return;
        }
        if (flag != 2) {
            const TelvarChannel *channel = channels.find(a.get_channel_id());
            if (!channel || channel->get_device_id() != device->get_id() || channel->get_channel_uid() != a.get_uid())
                broken = alarmLabel(a) + QStringLiteral(": not a channel of its device");
        }
    });
    return broken;
}

QString offlineDevicesRaiseOnlyTheirOffline(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        const TelvarDevice *device = devices.find(a.get_device_id());
        if (broken.isEmpty() && device && device->get_device_state() != 1 && a.get_alarm_type_code() != 101)
            broken = alarmLabel(a) + QStringLiteral(": raised by an offline device");
    });
    return broken;
}

QString matchedPersonsAreInTheLibraries(SimStore &s)
{
    QString broken;
    auto &persons = s.table<SimAiPerson>(simcollection::kAiPerson);
    auto check = [&](int alarm, int id, const std::string &name, int library) {
        if (id <= 0 || !broken.isEmpty())
            return;
        const SimAiPerson *p = persons.find(id);
        if (!p || p->person.get_name() != name || p->person.get_archive_group_id() != library)
            broken = QStringLiteral("alarm %1: person %2 \"%3\" is in no library").arg(alarm).arg(id)
                             .arg(QString::fromStdString(name));
    };
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        check(d.get_id(), d.get_person().get_person_id(), d.get_person().get_name(), d.get_person().get_group_id());
        check(d.get_id(), d.get_archive().get_id(), d.get_archive().get_name(), d.get_archive().get_group_id());
    });
    return broken;
}

// A library person's fever is a confirmed over-temperature of that day: the
// health archive's trend draws the fever days from the faces, its fever
// measurements list the diagnoses, and the two show the same days.
QString feversHaveTheirDiagnosis(SimStore &s)
{
    constexpr int kOverTemperatureCode = 401;
    constexpr double kFever = 37.3;
    auto &alarms = s.table<TelvarAlarmMessage>(simcollection::kAlarm);
    QSet<QPair<int, QString>> diagnosed;
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        if (a && a->get_alarm_type_code() == kOverTemperatureCode && d.get_person().get_person_id() > 0)
            diagnosed.insert({d.get_person().get_person_id(),
                              QString::fromStdString(a->get_alarm_time()).left(10)});
    });
    QString broken;
    int fevers = 0;
    s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
        const TelvarSearchSnapFaceInfo &info = f.get_info();
        if (info.get_archive().get_id() <= 0 || info.get_temperature() < kFever)
            return;
        ++fevers;
        const QString day = QString::fromStdString(info.get_snap_time()).left(10);
        if (broken.isEmpty() && !diagnosed.contains({info.get_archive().get_id(), day}))
            broken = QStringLiteral("face %1: %2 at %3 °C on %4, no over-temperature alarm of that day")
                             .arg(f.get_id())
                             .arg(QString::fromStdString(info.get_archive().get_name()))
                             .arg(info.get_temperature())
                             .arg(day);
    });
    // The archives' persons do have fevers.
    if (broken.isEmpty() && fevers == 0)
        broken = QStringLiteral("no library person has a fever");
    return broken;
}

// The person pages and the health archive list a library's persons by name:
// two alike would be told apart by nothing shown.
QString namesOnceInALibrary(SimStore &s)
{
    QString broken;
    QSet<QPair<int, QString>> names;
    s.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
        const QPair<int, QString> key(p.person.get_archive_group_id(), QString::fromStdString(p.person.get_name()));
        if (broken.isEmpty() && names.contains(key))
            broken = QStringLiteral("person %1: \"%2\" twice in library %3").arg(p.get_id()).arg(key.second).arg(key.first);
        names.insert(key);
    });
    return broken;
}

// A car the person and vehicle search shows with its plate is found by the
// plate search: the camera that saw it read the plate at the same moment.
QString vehiclesSeenArePlatesRead(SimStore &s)
{
    QSet<QString> reads;
    int vehicles = 0;
    const auto key = [](const TelvarSnapRetrieval &i) {
        return QString::fromStdString(i.get_channel_uid() + "|" + i.get_snap_time() + "|" + i.get_vehicle().get_plate());
    };
    auto &snaps = s.table<SimStructSnap>(simcollection::kStructSnap);
    snaps.forEach([&](const SimStructSnap &snap) {
        if (snap.get_info().get_image_type() == 3)
            reads.insert(key(snap.get_info()));
    });
    QString broken;
    snaps.forEach([&](const SimStructSnap &snap) {
        const TelvarSnapRetrieval &info = snap.get_info();
        if (info.get_image_type() != 4 || info.get_vehicle().get_plate().empty())
            return;
        ++vehicles;
        if (broken.isEmpty() && !reads.contains(key(info)))
            broken = QStringLiteral("vehicle snapshot %1 (%2) has no plate read").arg(snap.get_id()).arg(key(info));
    });
    return vehicles > 0 || !broken.isEmpty() ? broken : QStringLiteral("no vehicle with a plate");
}

QString deviceTypeNamesOnce(SimStore &s)
{
    QString broken;
    QSet<QString> names;
    s.table<TelvarDeviceType>(simcollection::kDeviceType).forEach([&](const TelvarDeviceType &t) {
        const QString name = QString::fromStdString(t.get_device_type_name());
        if (broken.isEmpty() && names.contains(name))
            broken = QStringLiteral("type %1: %2 names two types").arg(t.get_device_type_code()).arg(name);
        names.insert(name);
    });
    // Types whose meaning the pages fix: 13 the thermal camera, 18 the face and plate camera.
    static const std::pair<int, const char *> fixed[] = {{13, "TK_ThermalCamera"}, {18, "TK_FacePlateCamera"}};
    for (const auto &[code, name] : fixed) {
        const TelvarDeviceType *t = s.table<TelvarDeviceType>(simcollection::kDeviceType).find(code);
        if (broken.isEmpty() && (!t || t->get_device_type_name() != name))
            broken = QStringLiteral("type %1 is not %2").arg(code).arg(QLatin1String(name));
    }
    return broken;
}

QString devicesLookReal(SimStore &s)
{
    QString broken;
    QSet<QString> names;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const QString name = QString::fromStdString(d.get_device_name());
        if (!broken.isEmpty())
            return;
        if (d.get_device_mac().empty() || d.get_device_model().empty())
            broken = name + QStringLiteral(": no MAC or model");
        else if (name.startsWith(QLatin1String("Config")) || names.contains(name))
            broken = name + QStringLiteral(": not a name of a real device");
        names.insert(name);
    });
    return broken;
}

// A model is one kind of device speaking one access protocol, as the copy
// of a device's settings to others of its kind and protocol expects.
QString oneKindAndProtocolPerModel(SimStore &s)
{
    QString broken;
    QHash<QString, QPair<int, int>> seen;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const QString model = QString::fromStdString(d.get_device_model());
        const QPair<int, int> kind(d.get_device_type_id(), d.get_access_protocol());
        const auto it = seen.constFind(model);
        if (broken.isEmpty() && it != seen.constEnd() && it.value() != kind)
            broken = QStringLiteral("%1 (%2): model %3 also of type %4 on protocol %5")
                             .arg(QString::fromStdString(d.get_device_name()))
                             .arg(kind.first)
                             .arg(model)
                             .arg(it.value().first)
                             .arg(it.value().second);
        seen.insert(model, kind);
    });
    return broken;
}

QString thermalDataOnThermalCameras(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    s.table<SimThermalPolicy>(simcollection::kThermalPolicy).forEach([&](const SimThermalPolicy &t) {
        const std::string &uid = t.get_policy().get_channelUID();
        const TelvarChannel *c = channels.findFirst(
                [&](const TelvarChannel &c) { return c.get_channel_uid() == uid; });
        const TelvarDevice *d = c ? devices.find(c->get_device_id()) : nullptr;
        if (broken.isEmpty() && (!d || d->get_device_type_id() != 13))
            broken = QStringLiteral("thermal policy %1 on %2").arg(t.get_id()).arg(QString::fromStdString(uid));
    });
    return broken;
}

// A thermal snapshot shows the scene it measured: both its pictures are its
// own, drawn from it, never another area's file.
QString thermalSnapshotsShowTheirOwnPictures(SimStore &s)
{
    QString broken;
    int count = 0;
    s.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &t) {
        ++count;
        for (const bool thermal : {false, true}) {
            const QString name = QString::fromStdString(simthermal::snapPictureName(t, thermal));
            bool drawnThermal = !thermal;
            if (broken.isEmpty()
                && (simthermal::snapOfPicture(s, nullptr, name, &drawnThermal) != s.table<TelvarThermalSnap>(
                            simcollection::kThermalSnap).find(t.get_id()) || drawnThermal != thermal))
                broken = QStringLiteral("thermal snapshot %1 of %2 shows %3")
                                 .arg(t.get_id())
                                 .arg(QString::fromStdString(t.get_channel_uid()), name);
        }
    });
    return count == 0 ? QStringLiteral("no thermal snapshots") : broken;
}

QString statusShowsTheRecordings(SimStore &s)
{
    std::map<std::string, std::string> latest;
    s.table<TelvarRecord>(simcollection::kRecord).forEach([&](const TelvarRecord &r) {
        latest[r.get_channel_uid()] = std::max(latest[r.get_channel_uid()], r.get_end_time());
    });
    if (latest.empty())
        return QStringLiteral("no recordings");
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    s.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        const auto it = latest.find(c.get_channel_uid());
        const std::string recorded = it == latest.end() ? std::string() : it->second;
        const TelvarDevice *d = devices.find(c.get_device_id());
        const int state = !recorded.empty() && d && d->get_device_state() == 1 ? 1 : 0;
        if (broken.isEmpty() && (c.get_channel_latestRecordTime() != recorded || c.get_channel_recordState() != state))
            broken = QStringLiteral("%1: status says %2, recorded until %3")
                             .arg(QString::fromStdString(c.get_channel_uid()),
                                  QString::fromStdString(c.get_channel_latestRecordTime()), QString::fromStdString(recorded));
    });
    return broken;
}

} // namespace

Q_DECLARE_METATYPE(WorldRule)

// The demo is one world: whatever a page shows agrees with what another shows.
void tst_SimSeed::demoWorldIsConsistent_data()
{
    QTest::addColumn<WorldRule>("rule");
    QTest::newRow("every alarm comes from a source that can raise it") << WorldRule(alarmsFromCapableSources);
    QTest::newRow("offline devices raise nothing but their going offline") << WorldRule(offlineDevicesRaiseOnlyTheirOffline);
    QTest::newRow("matched persons are persons of the libraries") << WorldRule(matchedPersonsAreInTheLibraries);
    QTest::newRow("no name twice in a library") << WorldRule(namesOnceInALibrary);
    QTest::newRow("a library person's fever is diagnosed") << WorldRule(feversHaveTheirDiagnosis);
    QTest::newRow("vehicles seen with a plate are plate reads") << WorldRule(vehiclesSeenArePlatesRead);
    QTest::newRow("each device type has a name of its own") << WorldRule(deviceTypeNamesOnce);
    QTest::newRow("devices have real names, MACs and models") << WorldRule(devicesLookReal);
    QTest::newRow("one kind and protocol per model") << WorldRule(oneKindAndProtocolPerModel);
    QTest::newRow("thermal strategies name thermal cameras") << WorldRule(thermalDataOnThermalCameras);
    QTest::newRow("the device status shows what was recorded") << WorldRule(statusShowsTheRecordings);
    QTest::newRow("thermal snapshots show their own pictures") << WorldRule(thermalSnapshotsShowTheirOwnPictures);
}

void tst_SimSeed::demoWorldIsConsistent()
{
    QFETCH(WorldRule, rule);
    QVERIFY(apply(QStringLiteral("demo")));
    // The live alarms follow the same rules as the stored ones.
    for (int flag = 1; flag <= 7; ++flag)
        for (int i = 0; i < 20; ++i)
            simRaiseAlarm(*m_store, flag, nullptr);
    const QString broken = rule(*m_store);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// A folder seeded when the faces gave library persons fevers nobody
// diagnosed: once, those faces read a normal temperature; a diagnosed
// fever stays.
void tst_SimSeed::olderUndiagnosedFeversCalmOnce()
{
    QVERIFY(apply(QStringLiteral("demo")));
    auto &snaps = m_store->table<SimFaceSnap>(simcollection::kFaceSnap);
    const SimFaceSnap *diagnosed = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() > 0 && f.get_info().get_temperature() >= 37.3;
    });
    QVERIFY(diagnosed);
    const int diagnosedId = diagnosed->get_id();
    const double diagnosedTemperature = diagnosed->get_info().get_temperature();
    // An older seed's fever: a library person's face a month back, when no
    // alarm of theirs was raised.
    const SimFaceSnap *normal = snaps.findFirst([](const SimFaceSnap &f) {
        return f.get_info().get_archive().get_id() > 0 && f.get_info().get_snap_time() < std::string(
                       QDateTime::currentDateTime().addDays(-20).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    });
    QVERIFY(normal);
    SimFaceSnap fever = *normal;
    fever.info.temperature = 37.6;
    QVERIFY(snaps.update(fever));
    QVERIFY(!feversHaveTheirDiagnosis(*m_store).isEmpty());

    QCOMPARE(simthermal::calmUndiagnosedDemoFevers(*m_store), 1);
    const SimFaceSnap *calmed = snaps.find(fever.get_id());
    QVERIFY(calmed && calmed->get_info().get_temperature() < 37.3 && calmed->get_info().get_temperature() >= 36.0);
    QCOMPARE(snaps.find(diagnosedId)->get_info().get_temperature(), diagnosedTemperature);
    QVERIFY2(feversHaveTheirDiagnosis(*m_store).isEmpty(), qPrintable(feversHaveTheirDiagnosis(*m_store)));
    // Once: a fever stored later is the server's own.
    QVERIFY(snaps.update(fever));
    QCOMPARE(simthermal::calmUndiagnosedDemoFevers(*m_store), 0);
    QCOMPARE(snaps.find(fever.get_id())->get_info().get_temperature(), 37.6);
}

// A folder seeded when the bi-spectrum camera's snapshots named the map's
// overview as their pictures: once, they take pictures of their own; a
// folder not of the demo keeps what it stores.
void tst_SimSeed::olderThermalSnapshotsTakeTheirOwnPictures()
{
    QVERIFY(apply(QStringLiteral("demo")));
    auto &snaps = m_store->table<TelvarThermalSnap>(simcollection::kThermalSnap);
    QVERIFY(snaps.count() > 2);
    std::vector<int> older;
    snaps.forEach([&](const TelvarThermalSnap &t) {
        if (older.size() < 2)
            older.push_back(t.get_id());
    });
    for (const int id : older) {
        TelvarThermalSnap t = *snaps.find(id);
        t.visible_picture = "maps/overview.png";
        t.thermal_picture = "maps/overview.png";
        QVERIFY(snaps.update(t));
    }
    // Seeded, not yet started: the mend has not run.
    QVERIFY(m_store->meta(QStringLiteral("thermal_snap_pictures_own")).isEmpty());
    QVERIFY(!thermalSnapshotsShowTheirOwnPictures(*m_store).isEmpty());

    QCOMPARE(simthermal::ownDemoSnapPictures(*m_store), 2);
    QVERIFY2(thermalSnapshotsShowTheirOwnPictures(*m_store).isEmpty(),
             qPrintable(thermalSnapshotsShowTheirOwnPictures(*m_store)));
    QCOMPARE(QString::fromStdString(simthermal::snapPictureName(*snaps.find(older[0]), false)),
             QStringLiteral("thermal/%1-visible.jpg").arg(older[0]));
    // Once.
    TelvarThermalSnap t = *snaps.find(older[0]);
    t.visible_picture = "maps/overview.png";
    QVERIFY(snaps.update(t));
    QCOMPARE(simthermal::ownDemoSnapPictures(*m_store), 0);
    QCOMPARE(snaps.find(older[0])->get_visible_picture(), std::string("maps/overview.png"));
}

// A folder seeded when the demo's infrared detectors were type 4, its siren
// 9 and a shutter's contact a wired zone (7): once, they take the types
// their names say; a child the user retyped keeps its own.
void tst_SimSeed::olderAlarmHostChildrenTakeTheTypesTheirNamesSay()
{
    QVERIFY(apply(QStringLiteral("demo")));
    auto &children = m_store->table<SimDeviceChild>(simcollection::kDeviceChild);
    const auto typeOf = [&](const char *id) {
        const SimDeviceChild *c =
                children.findFirst([&](const SimDeviceChild &x) { return x.get_child().get_devID() == id; });
        return c ? c->get_child().get_devType() : -1;
    };
    const auto retype = [&](const char *id, int type) {
        SimDeviceChild c = *children.findFirst([&](const SimDeviceChild &x) { return x.get_child().get_devID() == id; });
        c.child.devType = type;
        return children.update(c);
    };
    QCOMPARE(typeOf("A10000002"), 2);
    QCOMPARE(typeOf("A10000004"), 15);
    QVERIFY(retype("A10000002", 4) && retype("A10000003", 4) && retype("A10000004", 9) && retype("L00000003", 7));
    QVERIFY(retype("W10000002", 6)); // the user's own choice
    QVERIFY(m_store->meta(QStringLiteral("child_types_by_alarm")).isEmpty());

    QCOMPARE(simRetypeDemoChildren(*m_store), 4);
    QCOMPARE(typeOf("A10000002"), 2);
    QCOMPARE(typeOf("A10000003"), 2);
    QCOMPARE(typeOf("A10000004"), 15);
    QCOMPARE(typeOf("L00000003"), 1);
    QCOMPARE(typeOf("W10000002"), 6);
    // Once.
    QVERIFY(retype("A10000002", 4));
    QCOMPARE(simRetypeDemoChildren(*m_store), 0);
    QCOMPARE(typeOf("A10000002"), 4);
}

// Each matched alarm of the demo shows one face twice, the snapshot and the
// person's picture (their faces the same colour), and the same face for
// every alarm of a person; a stranger's snapshot is no library face. A
// folder seeded when they were different faces takes such pairs once.
void tst_SimSeed::matchesShowTheFaceTheyMatched()
{
    QVERIFY(apply(QStringLiteral("demo")));
    const QDir files(QDir(m_dir->path()).filePath(QStringLiteral("files")));
    const auto faceColour = [&](const std::string &url) {
        const QImage picture(files.filePath(QString::fromStdString(url)));
        return picture.isNull() ? QRgb(0) : picture.pixel(picture.width() / 2, picture.height() / 2);
    };
    auto &details = m_store->table<SimAlarmDetail>(simcollection::kAlarmDetail);
    const auto check = [&]() -> QString {
        std::map<int, QRgb> faceOfPerson;
        std::set<QRgb> libraryFaces;
        QString wrong;
        int matched = 0;
        details.forEach([&](const SimAlarmDetail &d) {
            const int person = d.get_person().get_person_id();
            if (person <= 0 || d.get_person().get_face_url().empty())
                return;
            ++matched;
            const QRgb snap = faceColour(d.get_snap().get_snap_url());
            const QRgb face = faceColour(d.get_person().get_face_url());
            libraryFaces.insert(face);
            if (snap == 0 || snap != face)
                wrong += QStringLiteral("alarm %1: the snapshot is another face; ").arg(d.get_id());
            if (faceOfPerson.count(person) && faceOfPerson[person] != face)
                wrong += QStringLiteral("person %1: two faces; ").arg(person);
            faceOfPerson[person] = face;
        });
        details.forEach([&](const SimAlarmDetail &d) {
            if (d.get_person().get_person_id() <= 0 && !d.get_snap().get_snap_url().empty()
                && libraryFaces.count(faceColour(d.get_snap().get_snap_url())))
                wrong += QStringLiteral("alarm %1: a stranger with a library face; ").arg(d.get_id());
        });
        return matched == 0 ? QStringLiteral("no matched alarm") : wrong;
    };
    QVERIFY2(check().isEmpty(), qPrintable(check()));

    // An older folder's pairs.
    std::vector<SimAlarmDetail> older;
    details.forEach([&](const SimAlarmDetail &d) {
        if (older.size() < 3 && d.get_person().get_person_id() > 0 && !d.get_person().get_face_url().empty())
            older.push_back(d);
    });
    QCOMPARE(int(older.size()), 3);
    for (SimAlarmDetail d : older) {
        d.snap.snap_url = "alarmpics/iau-1/snap_2.bmp";
        d.person.face_url = "alarmpics/iau-1/face_2.bmp";
        QVERIFY(details.update(d));
    }
    QVERIFY(!check().isEmpty());
    QVERIFY(simAlikeDemoMatches(*m_store) >= 3);
    QVERIFY2(check().isEmpty(), qPrintable(check()));
    QCOMPARE(simAlikeDemoMatches(*m_store), 0);
}

void tst_SimSeed::facesWearTheMasksTheirSnapshotsSay()
{
    QVERIFY(apply(QStringLiteral("demo")));
    // Whether the face in a picture wears a mask: the middle of its lower
    // half is the mask's light blue, not skin, lips or background.
    const auto wearsMask = [](const QImage &face) {
        int blue = 0;
        for (int dy = -6; dy <= 6; dy += 3)
            for (int dx = -12; dx <= 12; dx += 6) {
                const QColor c = face.pixelColor(face.width() / 2 + dx, face.height() * 135 / 200 + dy);
                blue += c.blue() > 180 && c.blue() > c.red() + 30 ? 1 : 0;
            }
        return blue >= 20; // of 25 points
    };
    std::map<std::string, int> shown; // face picture -> 1 mask, 2 none
    int masked = 0, bare = 0;
    QString broken;
    m_store->table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &s) {
        const std::string &url = s.get_info().get_face_url();
        auto it = shown.find(url);
        if (it == shown.end()) {
            const QImage face(QDir(m_dir->path()).filePath(QStringLiteral("files/") + QString::fromStdString(url)));
            if (face.isNull()) {
                if (broken.isEmpty())
                    broken = QStringLiteral("snapshot %1: no picture %2").arg(s.get_id()).arg(QString::fromStdString(url));
                return;
            }
            it = shown.emplace(url, wearsMask(face) ? 1 : 2).first;
        }
        (s.get_info().get_mask() == 1 ? masked : bare) += 1;
        if (broken.isEmpty() && s.get_info().get_mask() != it->second)
            broken = QStringLiteral("snapshot %1 says mask %2, its picture %3 shows %4")
                             .arg(s.get_id())
                             .arg(s.get_info().get_mask())
                             .arg(QString::fromStdString(url))
                             .arg(it->second);
    });
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    // Both are there, most faces masked.
    QVERIFY2(masked > 2 * bare && bare > masked / 10, qPrintable(QStringLiteral("%1 masked, %2 not").arg(masked).arg(bare)));
    // The recorders' drawings wear no mask, and their snapshots never say "mask".
    int recorderSnaps = 0;
    std::set<std::string> looked;
    m_store->table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &s) {
        ++recorderSnaps;
        if (broken.isEmpty() && s.get_info().get_mask() == 1)
            broken = QStringLiteral("recorder snapshot %1 says mask").arg(s.get_id());
        const std::string &url = s.get_info().get_face_url();
        if (looked.size() < 50 && looked.insert(url).second && broken.isEmpty()) {
            const QImage face(QDir(m_dir->path()).filePath(QStringLiteral("files/") + QString::fromStdString(url)));
            if (face.isNull() || wearsMask(face))
                broken = QStringLiteral("recorder picture %1 missing or masked").arg(QString::fromStdString(url));
        }
    });
    QVERIFY(recorderSnaps > 0);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void tst_SimSeed::seedFile()
{
    const QString path = QFINDTESTDATA("data/seed-valid.json");
    QVERIFY(!path.isEmpty());
    QString error;
    QVERIFY2(apply(path, &error), qPrintable(error));
    SimStore &s = *m_store;

    // The file is the whole store: nothing of the built-in seeds is added.
    QCOMPARE(s.table<TelvarServer>(simcollection::kServer).count(), 0);
    QVERIFY(!QFile::exists(SimSeed::accountFile(m_dir->path())));

    const auto &users = s.table<TelvarUser>(simcollection::kUser);
    QCOMPARE(users.count(), 2);
    QVERIFY(users.find(1)->user_pwd.empty());
    QVERIFY(s.checkPassword(1, QStringLiteral("Admin-2024")));
    QVERIFY(!s.checkPassword(1, QStringLiteral("ignored")));
    const TelvarUser *viewer = users.findFirst([](const TelvarUser &u) { return u.user_name == "viewer"; });
    QVERIFY(viewer && viewer->id == 2);
    QVERIFY(!s.checkPassword(viewer->id, QString()));

    const auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    QCOMPARE(devices.count(), 2);
    const TelvarDevice *door = devices.find(10);
    QVERIFY(door);
    QCOMPARE(door->device_port, 8000); // a JSON number into an int field
    QCOMPARE(door->unknownFields().value(QStringLiteral("vendor_extra")).toString(), QStringLiteral("kept"));
    const TelvarDevice *window = devices.findFirst([](const TelvarDevice &d) { return d.device_uid == "ipc-011"; });
    QVERIFY(window && window->id == 11);
    QCOMPARE(s.table<TelvarChannel>(simcollection::kChannel).find(1)->device_id, 10);
}

void tst_SimSeed::badSeedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");

    QTest::newRow("undecodable record") << "seed-bad-record.json" << "collections.device[1]";
    QTest::newRow("undecodable user") << "seed-bad-user.json" << "users[1]";
    QTest::newRow("id used twice") << "seed-duplicate-id.json" << "collections.channel[1]";
    QTest::newRow("unknown collection") << "seed-unknown-collection.json" << "\"devices\"";
    QTest::newRow("users among the collections") << "seed-user-in-collections.json" << "collections.user";
    QTest::newRow("unknown top-level key") << "seed-unknown-key.json" << "\"collection\"";
    QTest::newRow("not JSON") << "seed-not-json.json" << "not JSON";
}

void tst_SimSeed::badSeedFile()
{
    QFETCH(QString, file);
    QFETCH(QString, named);
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + file);
    QVERIFY(!path.isEmpty());

    QString error;
    QVERIFY(!apply(path, &error));
    QVERIFY2(error.contains(named) && error.contains(file), qPrintable(error));

    // Checked whole before the first write: the store stays fresh.
    QVERIFY(m_store->meta(QStringLiteral("seeded")).isEmpty());
    QCOMPARE(m_store->table<TelvarDevice>(simcollection::kDevice).count(), 0);
    QCOMPARE(m_store->table<TelvarChannel>(simcollection::kChannel).count(), 0);
    QCOMPARE(m_store->table<TelvarUser>(simcollection::kUser).count(), 0);
    QVERIFY(apply(QStringLiteral("empty")));
}

void tst_SimSeed::unknownSeed()
{
    QString error;
    QVERIFY(!apply(QStringLiteral("dmeo"), &error));
    QVERIFY2(error.contains(QLatin1String("dmeo")), qPrintable(error));
    QVERIFY(m_store->meta(QStringLiteral("seeded")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimSeed)
#include "tst_simseed.moc"
