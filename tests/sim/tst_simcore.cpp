// The simulator's core (sim/*, sim/private, sim/store, sim/media, sim/records) depends on no area:
// no core file includes a header of sim/handlers, and what the core reads
// from the areas (users, roles, page rights, organisations, devices,
// library rights) reaches it through the registry every area fills.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/simcoreregistry.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "sim/simarea.h"

#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

class tst_SimCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void includesNoArea_data();
    void includesNoArea();
    void areasIncludeBaseAreasOnly_data();
    void areasIncludeBaseAreasOnly();
    void areaLinksHaveNoCycle();
    void registryFilled_data();
    void registryFilled();
    void registryReadsTheAreasRecords();
    void organisationHoldersAnswer_data();
    void organisationHoldersAnswer();
};

void tst_SimCore::includesNoArea_data()
{
    QTest::addColumn<QString>("file");
    const QDir sim(QStringLiteral(KELVANE_SOURCE_DIR "/sim"));
    QVERIFY(sim.exists());
    int files = 0;
    auto addRow = [&](const QString &path) {
        QTest::newRow(qPrintable(sim.relativeFilePath(path))) << path;
        ++files;
    };
    const QStringList sources{QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")};
    for (const QFileInfo &f : sim.entryInfoList(sources, QDir::Files, QDir::Name))
        addRow(f.filePath());
    for (const char *folder : {"private", "store", "media", "records"}) {
        QDirIterator it(sim.filePath(QLatin1String(folder)), sources, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            addRow(it.next());
    }
    // The core's servers, rights, scope and store at least.
    QVERIFY2(files > 20, qPrintable(QStringLiteral("only %1 core files found").arg(files)));
}

void tst_SimCore::includesNoArea()
{
    QFETCH(QString, file);
    QFile source(file);
    QVERIFY2(source.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]"));
    int line = 0;
    while (!source.atEnd()) {
        const QString text = QString::fromUtf8(source.readLine());
        ++line;
        const QRegularExpressionMatch m = include.match(text);
        if (!m.hasMatch())
            continue;
        const QString header = m.captured(1);
        // "sim/handlers/..." from the root, or "handlers/..." beside the file.
        QVERIFY2(!header.startsWith(QLatin1String("sim/handlers/")) && !header.startsWith(QLatin1String("handlers/"))
                         && !header.contains(QLatin1String("/handlers/")),
                 qPrintable(QStringLiteral("line %1 includes an area's header: %2").arg(line).arg(header)));
    }
}

namespace {

// The areas other areas may include, lowest first: each of them only those
// before it. A base area's headers other than its parts header
// (<area>/<area>parts.h, for its own files) are its interface.
const QStringList &baseAreas()
{
    static const QStringList areas{QStringLiteral("orga"), QStringLiteral("device"), QStringLiteral("user")};
    return areas;
}

// Links between areas that are still to go (TODO(#81)): each is an include
// of another area's header that the area should reach through the core
// registry or a base area's interface instead. The list only shrinks: a
// link that is gone must leave it.
const QSet<QString> &linksToGo()
{
    static const QSet<QString> links{
            // The live plates stand on the snapshot area's producer of live
            // recognitions (snap/liverecognitions.h), which reads devices,
            // organisations and servers and so cannot be the core's yet.
            QStringLiteral("plate -> snap"),
    };
    return links;
}

struct AreaFile
{
    QString path;   // from the project root
    QString area;
    QStringList includes; // the sim/handlers headers it includes, from sim/handlers
};

// The area of a file of sim/handlers (relative to it): its folder's or its
// name's word, or the longest area word its name begins with.
QString areaOf(const QString &relative, const QStringList &areas)
{
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    const QString word = first.section(QLatin1Char('.'), 0, 0);
    if (areas.contains(word))
        return word;
    QString best;
    for (const QString &a : areas) {
        if (word.startsWith(a) && a.size() > best.size())
            best = a;
    }
    return best;
}

std::vector<AreaFile> areaFiles()
{
    QStringList areas;
    for (const SimArea &a : simAreas())
        areas << QString::fromLatin1(a.name);
    const QDir handlers(QStringLiteral(KELVANE_SOURCE_DIR "/sim/handlers"));
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"(?:sim/)?handlers/([^\"]+)\""));
    std::vector<AreaFile> files;
    QDirIterator it(handlers.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The tests' header of the first areas' collections: of no area,
        // and an area that included it would link to no area (a problem).
        if (handlers.relativeFilePath(path) == QLatin1String("simcollections.h"))
            continue;
        AreaFile f;
        f.path = QStringLiteral("sim/handlers/") + handlers.relativeFilePath(path);
        f.area = areaOf(handlers.relativeFilePath(path), areas);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!source.atEnd()) {
            const QRegularExpressionMatch m = include.match(QString::fromUtf8(source.readLine()));
            if (m.hasMatch())
                f.includes << m.captured(1);
        }
        files.push_back(f);
    }
    return files;
}

// Every link between two areas, "area -> other (file includes header)".
std::map<QString, QStringList> areaLinks(QStringList *problems)
{
    QStringList areas;
    for (const SimArea &a : simAreas())
        areas << QString::fromLatin1(a.name);
    std::map<QString, QStringList> links;
    for (const AreaFile &f : areaFiles()) {
        if (f.area.isEmpty()) {
            *problems << QStringLiteral("%1 belongs to no area").arg(f.path);
            continue;
        }
        for (const QString &header : f.includes) {
            const QString other = areaOf(header, areas);
            if (other.isEmpty())
                *problems << QStringLiteral("%1 includes %2, of no area").arg(f.path, header);
            else if (other != f.area)
                links[f.area + QStringLiteral(" -> ") + other] << QStringLiteral("%1 includes %2").arg(f.path, header);
        }
    }
    return links;
}

} // namespace

void tst_SimCore::areasIncludeBaseAreasOnly_data()
{
    QTest::addColumn<QString>("area");
    for (const SimArea &a : simAreas())
        QTest::newRow(a.name) << QString::fromLatin1(a.name);
    QTest::newRow("every file of an area, the links still to go") << QString();
}

// An area includes headers of its own and of the base areas below it (not
// their parts headers), and reaches anything else of another area through
// the core registry (sim/simcoreregistry.h) or a base area's interface.
void tst_SimCore::areasIncludeBaseAreasOnly()
{
    QFETCH(QString, area);
    QStringList problems;
    const std::map<QString, QStringList> links = areaLinks(&problems);
    if (area.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QStringList gone;
        for (const QString &link : linksToGo()) {
            if (!links.count(link))
                gone << link;
        }
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("links listed as still to go that are gone: ")
                                            + gone.join(QStringLiteral(", "))));
        return;
    }
    problems.clear();
    const int level = baseAreas().indexOf(area);
    for (const AreaFile &f : areaFiles()) {
        if (f.area != area)
            continue;
        for (const QString &header : f.includes) {
            QStringList areas;
            for (const SimArea &a : simAreas())
                areas << QString::fromLatin1(a.name);
            const QString other = areaOf(header, areas);
            if (other.isEmpty() || other == area)
                continue;
            const int otherLevel = baseAreas().indexOf(other);
            const bool base = otherLevel >= 0 && (level < 0 || otherLevel < level);
            const bool parts = header.section(QLatin1Char('/'), -1).endsWith(QLatin1String("parts.h"));
            if ((base && !parts) || linksToGo().contains(area + QStringLiteral(" -> ") + other))
                continue;
            problems << QStringLiteral("%1 includes %2 (area %3)").arg(f.path, header, other);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// No area reaches itself through others' includes.
void tst_SimCore::areaLinksHaveNoCycle()
{
    QStringList problems;
    std::map<QString, std::set<QString>> next;
    for (const auto &link : areaLinks(&problems)) {
        const QStringList ends = link.first.split(QStringLiteral(" -> "));
        next[ends.at(0)].insert(ends.at(1));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Depth-first, each area once: a grey area met again closes a cycle.
    std::map<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    QStringList cycles;
    std::function<void(const QString &)> visit = [&](const QString &a) {
        state[a] = 1;
        path << a;
        for (const QString &b : next[a]) {
            if (state[b] == 1)
                cycles << (path.mid(path.indexOf(b)) << b).join(QStringLiteral(" -> "));
            else if (state[b] == 0)
                visit(b);
        }
        path.removeLast();
        state[a] = 2;
    };
    for (const auto &entry : next) {
        if (state[entry.first] == 0)
            visit(entry.first);
    }
    QVERIFY2(cycles.isEmpty(), qPrintable(QStringLiteral("cycles: ") + cycles.join(QStringLiteral("; "))));
}

namespace {

// Opens store in dir with the demo seed applied; empty, else what failed.
QString openDemoStore(const QTemporaryDir &dir, SimStore &store)
{
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    if (!store.open(dir.path()))
        return QStringLiteral("the store did not open");
    QString error;
    if (!SimSeed::apply(store, simSeedBook(), QStringLiteral("demo"), dir.path(), &error))
        return error.isEmpty() ? QStringLiteral("the demo seed failed") : error;
    return QString();
}

} // namespace

void tst_SimCore::registryFilled_data()
{
    QTest::addColumn<QString>("entry");
    for (const char *entry : {"user", "role", "forEachUser", "mayOpen", "libraryRights", "orga", "device", "channel",
                              "channelByUid"})
        QTest::newRow(entry) << QString::fromLatin1(entry);
}

// Every entry is some area's: a core that asked an empty entry would see
// nobody and nothing, and refuse every request.
void tst_SimCore::registryFilled()
{
    QFETCH(QString, entry);
    const SimCoreRegistry &core = simCore();
    const std::map<QString, bool> filled = {
        {QStringLiteral("user"), bool(core.user)},
        {QStringLiteral("role"), bool(core.role)},
        {QStringLiteral("forEachUser"), bool(core.forEachUser)},
        {QStringLiteral("mayOpen"), bool(core.mayOpen)},
        {QStringLiteral("libraryRights"), bool(core.libraryRights)},
        {QStringLiteral("orga"), bool(core.orga)},
        {QStringLiteral("device"), bool(core.device)},
        {QStringLiteral("channel"), bool(core.channel)},
        {QStringLiteral("channelByUid"), bool(core.channelByUid)},
    };
    QVERIFY(filled.count(entry));
    QVERIFY(filled.at(entry));
}

// The entries answer from the areas' collections of a demo store: the
// administrator (user 1, role 1), the root organisation, device 1 with its
// first channel, and the clerk's library rights (library 9: every right).
void tst_SimCore::registryReadsTheAreasRecords()
{
    QTemporaryDir dir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed")));
    SimStore store;
    const QString error = openDemoStore(dir, store);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const SimCoreRegistry &core = simCore();

    const TelvarUser *admin = core.user(store, 1);
    QVERIFY(admin);
    QCOMPARE(admin->get_user_name(), std::string("admin"));
    QVERIFY(!core.user(store, 9999));
    const TelvarRole *role = core.role(store, admin->get_role_id());
    QVERIFY(role);
    QCOMPARE(role->get_role_type(), 1);
    int users = 0;
    core.forEachUser(store, [&](const TelvarUser &) { ++users; });
    QVERIFY(users >= 5);
    QVERIFY(core.mayOpen(store, *admin, role, 10));

    const TelvarGroup *root = core.orga(store, 1);
    QVERIFY(root);
    QCOMPARE(root->get_group_code(), std::string("001"));
    const TelvarDevice *device = core.device(store, 1);
    QVERIFY(device);
    const TelvarChannel *byUid = core.channelByUid(store, device->get_device_uid() + "#1");
    QVERIFY(byUid);
    QCOMPARE(core.channel(store, byUid->get_id()), byUid);
    QCOMPARE(byUid->get_device_id(), 1);

    const std::map<int, int> clerk = core.libraryRights(store, 7);
    QVERIFY(clerk.count(9));
    QCOMPARE(clerk.at(9), 15);
    QVERIFY(core.libraryRights(store, 9999).empty());
}

void tst_SimCore::organisationHoldersAnswer_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("nothing") << QString();
    QTest::newRow("a device") << QStringLiteral("device");
    QTest::newRow("a user") << QStringLiteral("user");
    QTest::newRow("a role") << QStringLiteral("role");
}

// The organisation area keeps an organisation that holds another area's
// records by asking the holders those areas give: a new organisation holds
// nothing until one record of one area is put in it.
void tst_SimCore::organisationHoldersAnswer()
{
    QFETCH(QString, record);
    QTemporaryDir dir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed")));
    SimStore store;
    const QString error = openDemoStore(dir, store);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TelvarGroup group;
    group.parent_id = 1;
    group.group_code = "001900";
    group.group_name = "Empty site";
    const int groupId = store.table<TelvarGroup>(simcollection::kGroup).insert(group);
    QVERIFY(groupId > 0);
    if (record == QLatin1String("device")) {
        TelvarDevice device = *store.table<TelvarDevice>(simcollection::kDevice).find(1);
        device.group_id = groupId;
        QVERIFY(store.table<TelvarDevice>(simcollection::kDevice).update(device));
    } else if (record == QLatin1String("user")) {
        TelvarUser user = *store.table<TelvarUser>(simcollection::kUser).find(2);
        user.group_id = groupId;
        QVERIFY(store.table<TelvarUser>(simcollection::kUser).update(user));
    } else if (record == QLatin1String("role")) {
        TelvarRole role = *store.table<TelvarRole>(simcollection::kRole).find(2);
        role.group_id = groupId;
        QVERIFY(store.table<TelvarRole>(simcollection::kRole).update(role));
    }
    const std::vector<const SimOrgaHolder *> holders = simCore().all<SimOrgaHolder>();
    const bool held = std::any_of(holders.begin(), holders.end(),
                                  [&](const SimOrgaHolder *h) { return h->holds(store, groupId); });
    QCOMPARE(held, !record.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimCore)
#include "tst_simcore.moc"
