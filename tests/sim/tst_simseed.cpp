/*
 * Checks how a simulator store is filled from a named built-in seed or a JSON seed file, and what
 * happens when that is repeated, done with newer data or given bad input. Before a case runs,
 * init() opens a new store in a temporary folder of its own; most cases then go through apply(),
 * which seeds that store and writes its files to the same folder. The results are read back
 * through the typed tables, the meta values and the files on disk. Cases about a later start
 * replace the store object but keep the folder, so only what reached the folder carries over. Each
 * _data method supplies the rows its test fetches by column name.
 */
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
#include <QtCore/QFile>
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
// The handler that was active before captureLog; accounts() fills it in and restores it. Messages
// are passed on to it, so they still show in the test output.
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
    // A file that cannot be opened gives an empty list, which callers notice when they compare the
    // accounts with what they expect.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return accounts;
    // Blank lines are dropped before pairing, so an empty line between two accounts cannot shift a
    // user name away from its password.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The i + 1 bound keeps an unpaired last line from being read past the end: with five lines, i
    // takes 0 and 2 and the fifth line is ignored.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        // mid(5) and mid(9) cut off "user=" and "password=", so "user=admin" gives "admin". A pair
        // with any other prefix is left out and shows up as a missing account.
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

// Qt Test calls init() before and cleanup() after each test function, and for a data-driven one
// around each row, so the "demo" row never sees what the "empty" row stored.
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
    void copiedFileIsTheOriginalAsFinallyDrawn();
    void seedFile();
    void badSeedFile_data();
    void badSeedFile();
    void unknownSeed();

private:
    // Seeds m_store from the built-in book. With an error pointer the reason goes to the caller,
    // as tests of expected failures need; without one a failure is logged as a warning.
    bool apply(const QString &seed, QString *error = nullptr);

    // Declared before m_store so that it is destroyed after it: members go in reverse order, and
    // the folder must outlive the store that has it open.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStore> m_store;
};

// A failed check here returns at once, and Qt Test then does not run the test function.
// copiedFileIsTheOriginalAsFinallyDrawn() also calls this directly to start over midway.
void tst_SimSeed::init()
{
    m_dir.reset(new QTemporaryDir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed"))));
    QVERIFY(m_dir->isValid());
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
}

// The store goes first, because its files lie in the folder that the second reset deletes.
void tst_SimSeed::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

bool tst_SimSeed::apply(const QString &seed, QString *error)
{
    QString why;
    // The folder passed is the one the store was opened in, so the account file and the seeded
    // pictures end up beside the store's own data.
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

    // Even the "empty" seed holds one user, one role, one group and one server; it has no device
    // types.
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
    // Devices are counted as a range, 25 to 56 for the demo, so the seed can gain a few without a
    // change here; the message shows the count found.
    QVERIFY2(devices >= minDevices && devices <= 56, qPrintable(QString::number(devices)));

    // What every seed gives: the administrator, the root and the central server.
    const TelvarRole *adminRole = s.table<TelvarRole>(simcollection::kRole).find(1);
    // A lookup without a match gives null, and QVERIFY leaves the test before the next line would
    // dereference it.
    QVERIFY(adminRole);
    QCOMPARE(adminRole->role_name, std::string("TK_Administrator"));
    QCOMPARE(adminRole->role_type, 1);
    const TelvarUser *admin = s.table<TelvarUser>(simcollection::kUser).find(1);
    QVERIFY(admin);
    QCOMPARE(admin->user_name, std::string("admin"));
    QCOMPARE(admin->role_id, 1);
    // The record carries no password; accounts() shows that it is verified through checkPassword()
    // instead.
    QVERIFY(admin->user_pwd.empty());
    const TelvarGroup *root = s.table<TelvarGroup>(simcollection::kGroup).find(1);
    QVERIFY(root);
    // The root group names itself as its parent. relations() tells a root from other groups by
    // exactly this.
    QCOMPARE(root->parent_id, 1);
    QCOMPARE(root->group_code, std::string("001"));
    const TelvarServer *central = s.table<TelvarServer>(simcollection::kServer).findFirst(
            [](const TelvarServer &server) { return server.server_type_code == 2; });
    QVERIFY(central);
    QCOMPARE(central->server_uid, std::string("central-1"));
    QCOMPARE(central->server_address, std::string("127.0.0.1"));
    // A non-empty "seeded" value marks a store that has been filled; the tests of refused seeds
    // check that it is still empty.
    QVERIFY(!s.meta(QStringLiteral("seeded")).isEmpty());
}

void tst_SimSeed::relations_data()
{
    QTest::addColumn<QString>("seed");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("demo") << QStringLiteral("demo");
}

// Follows the references between records in both built-in seeds. Codes and channel numbers are
// first gathered into sets and a map, then every device, channel and user is checked against them,
// with the offending record named in the failure message.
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
        // The root has no parent code to extend, so its own code must be just three digits. It
        // skips the prefix check below, where removing its code from itself would leave nothing to
        // match.
        if (g.id == g.parent_id) {
            ++roots;
            QVERIFY(threeDigits.match(QString::fromStdString(g.group_code)).hasMatch());
            continue;
        }
        const TelvarGroup *parent = groups.find(g.parent_id);
        QVERIFY2(parent, g.group_name.c_str());
        const QString code = QString::fromStdString(g.group_code);
        const QString parentCode = QString::fromStdString(parent->group_code);
        // Under a parent "001" the code "001002" passes, since "002" is left after the prefix;
        // "0010021" fails because four digits are left.
        QVERIFY2(code.startsWith(parentCode) && threeDigits.match(code.mid(parentCode.size())).hasMatch(),
                 qPrintable(code + QLatin1String(" under ") + parentCode));
    }
    QCOMPARE(roots, 1);

    // Devices and channels refer to a type by its code, not by the row's id, so the codes are
    // collected for lookup.
    QSet<int> typeCodes;
    for (const TelvarDeviceType &t : types.all())
        typeCodes.insert(t.device_type_code);
    QSet<int> protocols;
    for (const TelvarDeviceProvider &p : s.table<TelvarDeviceProvider>(simcollection::kProtocol).all())
        protocols.insert(p.access_protocol);

    QSet<QString> uids;
    QSet<QString> ips;
    // Keyed by the device's row id, the same value a channel holds in device_id.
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
            // The type code is read only when the server was found. Analysed kinds must point to a
            // server of type 5; all other devices must hold 0 here.
            const TelvarServer *iau = servers.find(d.iau_id);
            QVERIFY2(iau && iau->server_type_code == 5, qPrintable(uid));
        } else {
            QCOMPARE(d.iau_id, 0);
        }
        online += d.device_state == 1;
        // operator[] creates an empty list for the device. Without it, a device that has no
        // channel would be absent from the map and the range check below would never reach it.
        channelNumbers[d.id]; // devices without channels show up below
    }
    // The division is in integers: with 25 devices the half is 12, so 13 to 24 online pass. A seed
    // without devices is left out, since 0 > 0 would fail.
    if (devices.count() > 0)
        QVERIFY2(online > devices.count() / 2 && online < devices.count(), "mostly online, some offline");

    for (const TelvarChannel &c : channels.all()) {
        const TelvarDevice *d = devices.find(c.device_id);
        QVERIFY2(d, c.channel_uid.c_str());
        const std::string n = std::to_string(c.channel_number);
        // The channel's uid is built from the device's: device "ipc-011" with channel number 1
        // gives "ipc-011#1".
        QCOMPARE(c.channel_uid, d->device_uid + "#" + n);
        // A controller's doors have names of their own, apart from each
        // other within what a door card shows; other channels are named
        // after their device.
        if (d->device_type_id == 124 && c.channel_name != d->device_name + "-" + n) {
            // size() counts the bytes of the std::string, so a name with non-ASCII characters
            // reaches the limit of 16 sooner than its visible length suggests.
            QVERIFY2(!c.channel_name.empty() && c.channel_name.size() <= 16, c.channel_uid.c_str());
            // Only channels of the same device are compared, and the id test keeps a channel from
            // being compared with itself; two controllers may use the same door name.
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
        // at() throws for a type code that has no entry, so a device kind newly added to the demo
        // needs its line in kChannelsPerKind as well.
        const auto range = kChannelsPerKind.at(d->device_type_id);
        QVERIFY2(numbers.size() >= range.first && numbers.size() <= range.second, d->device_name.c_str());
        // The list shows input_number; the status dialog and the events the channels.
        QVERIFY2(numbers.size() == d->input_number, d->device_name.c_str());
        QVERIFY2(protocols.contains(d->access_protocol), d->device_name.c_str());
        // Together with the list's size this proves the numbers run from 1 without a gap or a
        // repeat: both {1, 3} and {1, 1} fail at n = 2.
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
    // The order counts: accounts() compares these names position by position with the account
    // file.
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

    // g_log is global and outlives a row, so lines from an earlier seed run are dropped first.
    g_log.clear();
    g_previousHandler = qInstallMessageHandler(captureLog);
    const bool seeded = apply(seed);
    // The handler is restored before the result is checked, because a failing QVERIFY returns at
    // once and would leave captureLog installed for later tests.
    qInstallMessageHandler(g_previousHandler);
    QVERIFY(seeded);

    const QString file = SimSeed::accountFile(m_dir->path());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask keeps only the permission bits; 0600 lets the owner read and write the file and
    // gives group and others nothing.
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
        // The lookup by name must agree with the file as read line by line above.
        QCOMPARE(SimSeed::accountPassword(m_dir->path(), name), password);
        distinct.insert(password);
        // The capture gives the structured binding a name of its own, because C++17 does not let a
        // lambda capture the binding directly.
        const TelvarUser *user = userTable.findFirst(
                [&name = name](const TelvarUser &u) { return u.user_name == name.toStdString(); });
        QVERIFY2(user, qPrintable(name));
        QVERIFY(m_store->checkPassword(user->id, password));
        // All but the last character of the right password must be refused, so a match on the
        // beginning is not enough.
        QVERIFY(!m_store->checkPassword(user->id, password.left(15)));
        // Another user's password does not open this account.
        const QString other = accounts[(i + 1) % accounts.size()].second;
        // The modulo wraps the last account round to the first. With the single account of the
        // "empty" seed, "other" is the account's own password and the check is skipped.
        if (other != password)
            QVERIFY(!m_store->checkPassword(user->id, other));
        for (const QString &line : qAsConst(g_log))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
    // A set drops duplicates, so equal sizes mean that no two accounts share a password.
    QCOMPARE(distinct.size(), accounts.size());

    // The account file is the only place a password is written in the clear.
    m_store->close();
    // The scan runs after the store is closed, so it reads the files as the store leaves them,
    // including those in subfolders. It compares raw bytes, so a password inside a binary file is
    // found too.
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
    // A new store on the same folder stands for a restart: what it knows about the earlier seeding
    // can only come from disk.
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
    // Asking for another seed on a filled store succeeds but changes nothing; the comparisons
    // below would show lost devices or newly made passwords.
    QVERIFY(apply(QStringLiteral("empty")));
    QVERIFY(apply(QStringLiteral("demo")));

    QCOMPARE(readAccounts(m_dir->path()), accounts);
    QVERIFY(m_store->table<TelvarDevice>(simcollection::kDevice).all() == devices);
    QCOMPARE(m_store->table<TelvarUser>(simcollection::kUser).count(), 8);
    // The first account in the file is the administrator, whose user id is 1.
    QVERIFY(m_store->checkPassword(1, accounts.front().second));
}

// A data folder made by an older version: an area behind (its version
// lowered, or a store from before versions were kept without the area's
// data) gains its rows at the next start; what the user changed stays.
void tst_SimSeed::olderFolderGainsData_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("maps");

    // The four picture maps, the GIS root and its three areas.
    QTest::newRow("map version lowered") << QStringLiteral("lowered") << 8;
    QTest::newRow("made before versions, without maps") << QStringLiteral("legacy") << 8;
    QTest::newRow("up to date: a removed map stays removed") << QStringLiteral("current") << 1;
}

// Seeds the demo, makes the user's changes, puts the folder into the state the row names, then
// reopens and seeds it again. Only the map area may gain rows; devices and accounts must come out
// as the user left them.
void tst_SimSeed::olderFolderGainsData()
{
    QFETCH(QString, folder);
    QFETCH(int, maps);

    QVERIFY(apply(QStringLiteral("demo")));
    const auto accounts = readAccounts(m_dir->path());
    auto &mapTable = m_store->table<TelvarLocalMap>(simcollection::kMap);
    auto &deviceTable = m_store->table<TelvarDevice>(simcollection::kDevice);
    const std::vector<TelvarLocalMap> seededMaps = mapTable.all();
    QCOMPARE(int(seededMaps.size()), 8);
    QVERIFY(!m_store->meta(SimSeed::versionKey(QStringLiteral("map"))).isEmpty());

    // The user's own changes: a renamed map, a removed device, a renamed device.
    TelvarLocalMap kept = seededMaps.front();
    kept.map_name = "My own overview";
    QVERIFY(mapTable.update(kept));
    // Starts at 1, so the renamed first map is the only one left: the count a "current" folder
    // must still have at the end.
    for (size_t i = 1; i < seededMaps.size(); ++i)
        QVERIFY(mapTable.remove(seededMaps[i].id));
    // The record is copied, changed and handed to update(), which is what stores the change.
    TelvarDevice renamed = *deviceTable.find(1);
    renamed.device_name = "Renamed by the user";
    QVERIFY(deviceTable.update(renamed));
    QVERIFY(deviceTable.remove(2));
    const int devices = deviceTable.count();

    if (folder == QLatin1String("lowered")) {
        // Zero lies below the map area's current version, so this area alone counts as behind.
        QVERIFY(m_store->setMeta(SimSeed::versionKey(QStringLiteral("map")), QStringLiteral("0")));
    } else if (folder == QLatin1String("legacy")) {
        // The last map goes too, so all eight have to come from the second seeding. The versions
        // are then emptied for every area, not just for maps, and still the removed device must
        // not return.
        QVERIFY(mapTable.remove(kept.id));
        for (const SimArea &area : simAreas())
            QVERIFY(m_store->setMeta(SimSeed::versionKey(QString::fromLatin1(area.name)), QLatin1String("")));
        QVERIFY(m_store->setMeta(QStringLiteral("seed_versioned"), QLatin1String("")));
    }
    // A seeded picture is deleted as well, to see whether files come back along with the rows of
    // their area.
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("files/maps/eastfield.png"))));

    // The next start, with a store opened again.
    m_store.reset(new SimStore);
    QVERIFY(m_store->open(m_dir->path()));
    QString error;
    QVERIFY2(apply(QStringLiteral("demo"), &error), qPrintable(error));

    // Tables are fetched again because the earlier references belonged to the store that the reset
    // destroyed.
    auto &maps2 = m_store->table<TelvarLocalMap>(simcollection::kMap);
    QCOMPARE(maps2.count(), maps);
    // A "legacy" folder had this map removed, so its name is compared only in the other two cases.
    if (folder != QLatin1String("legacy"))
        QCOMPARE(QString::fromStdString(maps2.find(kept.id)->map_name), QStringLiteral("My own overview"));
    // The picture must be back when the maps were seeded again (8) and stay gone when they were
    // not (1).
    QCOMPARE(QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("files/maps/eastfield.png"))), maps > 1);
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
    // The expected number is taken from the area itself, so raising the map area's version needs
    // no change here.
    QCOMPARE(m_store->meta(SimSeed::versionKey(QStringLiteral("map"))), QString::number(mapArea->seedVersion));
}

namespace {

// An area's seed in two versions: version 2 adds one more map.
void seedMapsV1(SimSeedPlan &plan)
{
    // Fixed ids let the test look up, remove and miss exactly these rows.
    for (int id : {101, 102}) {
        TelvarLocalMap map;
        map.id = id;
        map.map_name = "v1";
        plan.rows<TelvarLocalMap>(simcollection::kMap).push_back(map);
    }
}

void seedMapsV2(SimSeedPlan &plan)
{
    // The newer version repeats the older rows and appends its own, so a single function describes
    // the area's whole content.
    seedMapsV1(plan);
    // Rows added after this call belong to version 2. A store already at version 1 takes only map
    // 103 and the new account, not 101 and 102 again.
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
    // Stands for a removal by the user between the two versions; 101 stays for comparison.
    QVERIFY(maps.remove(102));

    // Built afresh from simSeedBook(), so "later" is in the book once, at version 2, and not a
    // second time beside its version 1 entry.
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
    // Adding an account must extend the account file; the administrator's entry is still there.
    QVERIFY(!SimSeed::accountPassword(m_dir->path(), QStringLiteral("admin")).isEmpty());
}

// A copy of a seed file is the original as the whole seed leaves it: a
// part after the copy that draws the original again gives the copy that
// picture too; a copy of a file no part drew fails the seed, named.
void tst_SimSeed::copiedFileIsTheOriginalAsFinallyDrawn()
{
    SimSeedBook book = simSeedBook();
    book.base.push_back({"draw", 1, [](SimSeedPlan &plan) { plan.addFile(QStringLiteral("copies/a.jpg"), "first"); }});
    book.base.push_back({"copy", 1, [](SimSeedPlan &plan) {
                             plan.addFileCopy(QStringLiteral("copies/b.jpg"), QStringLiteral("copies/a.jpg"));
                         }});
    // Runs after the copy was asked for, so b.jpg ends as "second" only if copies are resolved
    // once all parts have run; copying on the spot would give "first".
    book.base.push_back({"redraw", 1, [](SimSeedPlan &plan) { plan.addFile(QStringLiteral("copies/a.jpg"), "second"); }});
    QString error;
    QVERIFY2(SimSeed::apply(*m_store, book, QStringLiteral("empty"), m_dir->path(), &error), qPrintable(error));
    QFile copy(QDir(m_dir->path()).filePath(QStringLiteral("files/copies/b.jpg")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("second"));

    // Starts over in a new folder, so the failing run seeds from scratch with the same book plus
    // one part whose source file nothing draws.
    cleanup();
    init();
    book.base.push_back({"lost", 1, [](SimSeedPlan &plan) {
                             plan.addFileCopy(QStringLiteral("copies/c.jpg"), QStringLiteral("copies/none.jpg"));
                         }});
    QVERIFY(!SimSeed::apply(*m_store, book, QStringLiteral("empty"), m_dir->path(), &error));
    QVERIFY2(error.contains(QLatin1String("copies/none.jpg")), qPrintable(error));
}

void tst_SimSeed::seedFile()
{
    // QFINDTESTDATA gives an empty string when the file is not found, which the next line reports
    // before it could be taken for a seed. The path goes where a seed name normally would.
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
    // As with the built-in seeds, the loaded record shows no password, yet checkPassword() accepts
    // the right one.
    QVERIFY(users.find(1)->user_pwd.empty());
    QVERIFY(s.checkPassword(1, QStringLiteral("Admin-2024")));
    QVERIFY(!s.checkPassword(1, QStringLiteral("ignored")));
    const TelvarUser *viewer = users.findFirst([](const TelvarUser &u) { return u.user_name == "viewer"; });
    QVERIFY(viewer && viewer->id == 2);
    // An empty password must not open the account.
    QVERIFY(!s.checkPassword(viewer->id, QString()));

    const auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    QCOMPARE(devices.count(), 2);
    const TelvarDevice *door = devices.find(10);
    QVERIFY(door);
    QCOMPARE(door->device_port, 8000); // a JSON number into an int field
    // A field the record type does not know is kept with the record instead of being dropped.
    QCOMPARE(door->unknownFields().value(QStringLiteral("vendor_extra")).toString(), QStringLiteral("kept"));
    const TelvarDevice *window = devices.findFirst([](const TelvarDevice &d) { return d.device_uid == "ipc-011"; });
    QVERIFY(window && window->id == 11);
    QCOMPARE(s.table<TelvarChannel>(simcollection::kChannel).find(1)->device_id, 10);
}

void tst_SimSeed::badSeedFile_data()
{
    QTest::addColumn<QString>("file");
    // Text the error must contain to lead the reader to the bad entry. Indexes count from zero, so
    // "collections.device[1]" is the second device in the file.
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
    // The message has to name both the file and the place inside it.
    QVERIFY2(error.contains(named) && error.contains(file), qPrintable(error));

    // Checked whole before the first write: the store stays fresh.
    QVERIFY(m_store->meta(QStringLiteral("seeded")).isEmpty());
    QCOMPARE(m_store->table<TelvarDevice>(simcollection::kDevice).count(), 0);
    QCOMPARE(m_store->table<TelvarChannel>(simcollection::kChannel).count(), 0);
    QCOMPARE(m_store->table<TelvarUser>(simcollection::kUser).count(), 0);
    // The refused file must leave nothing that blocks a later attempt: the same store still
    // accepts a built-in seed.
    QVERIFY(apply(QStringLiteral("empty")));
}

void tst_SimSeed::unknownSeed()
{
    QString error;
    // A misspelt name is neither a built-in seed nor a seed file. It must fail and repeat the
    // name, not fall back to another seed, and the store must stay unmarked.
    QVERIFY(!apply(QStringLiteral("dmeo"), &error));
    QVERIFY2(error.contains(QLatin1String("dmeo")), qPrintable(error));
    QVERIFY(m_store->meta(QStringLiteral("seeded")).isEmpty());
}

// Runs the tests with a core application only, so no display is needed. The .moc file is included
// below because a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(tst_SimSeed)
#include "tst_simseed.moc"
