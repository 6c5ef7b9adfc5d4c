// The simulator's core (sim/*, sim/private, sim/store, sim/media) depends on no area:
// no core file includes a header of sim/handlers, and what the core reads
// from the areas (users, roles, page rights, organisations, devices,
// library rights) reaches it through the registry every area fills.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "sim/simarea.h"

#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>

class tst_SimCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void includesNoArea_data();
    void includesNoArea();
    void registryFilled_data();
    void registryFilled();
    void registryReadsTheAreasRecords();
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
    for (const char *folder : {"private", "store", "media"}) {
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
    QVERIFY(dir.isValid());
    SimStore store;
    QVERIFY(store.open(dir.path()));
    QString error;
    QVERIFY2(SimSeed::apply(store, simSeedBook(), QStringLiteral("demo"), dir.path(), &error), qPrintable(error));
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

QTEST_GUILESS_MAIN(tst_SimCore)
#include "tst_simcore.moc"
