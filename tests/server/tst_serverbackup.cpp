// Database backup and restore end to end: the simulator's backup, its
// download and upload through the transfer thread, the restore and its
// refusals, and the end of the other sessions.

#include "clientlib/transfer/filetransthread.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "message/servermessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/server.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Collects the state events of the transfer thread.
class Receiver : public QObject
{
public:
    // Takes the state events of a transfer and reports them as handled; all other events go on to
    // QObject. The class needs no Q_OBJECT, since it only overrides a virtual and has no signals
    // or slots.
    bool event(QEvent *e) override
    {
        if (auto *s = dynamic_cast<FileTransStateEvent *>(e)) {
            // Events of a running transfer are swallowed without a trace, so percent stays 0 until
            // the ending event.
            if (s->isEnded()) {
                ended = true;
                success = s->isSuccess();
                percent = s->getPercent();
            }
            return true;
        }
        return QObject::event(e);
    }
    // transfer() polls this one first and judges success and percent only afterwards; all three
    // keep their defaults until an ending event arrives.
    bool ended = false;
    bool success = false;
    int percent = 0;
};

} // namespace

class tst_ServerBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void backupDownloadsAndRestores();
    void backupKindsHoldTheirCollections();
    void hostileArchivesRefused_data();
    void hostileArchivesRefused();
    void restoreNamesConfined_data();
    void restoreNamesConfined();

private:
    bool start();
    QString serverName();
    void rename(const std::string &name);
    QString backup(int kind);
    bool transfer(TransType type, const QString &local, const QString &remote);
    int restore(const QString &remote, int *progress);
    // Root of the server's files on disk. A remote name is found below it once its backslashes are
    // turned into slashes.
    QString filesDir() const { return m_fixture->dataDir() + QStringLiteral("/files"); }

    // One simulator per test or data row: start() builds it and cleanup() drops it, so a changed
    // or restored store never reaches the next row.
    std::unique_ptr<SimFixture> m_fixture;
    // Outlives the fixtures; the folder and the downloads in it go away with the test object.
    QTemporaryDir m_local;
};

void tst_ServerBackup::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_local.isValid());
}

void tst_ServerBackup::cleanup()
{
    // QtTest calls this after each test function and each data row, also when a failed check has
    // left the test early.
    m_fixture.reset();
}

bool tst_ServerBackup::start()
{
    // reset() destroys a previous fixture only after the new one is constructed. cleanup() has
    // normally emptied the pointer by then, so two do not overlap.
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    if (!m_fixture->start())
        return false;
    return m_fixture->signIn();
}

QString tst_ServerBackup::serverName()
{
    TelvarGetServerParamRequestMessage req;
    req.setUID("central-1");
    TelvarGetServerParamResponseMessage resp;
    // A failed read gives a marker instead of an empty string, so the caller's comparison fails
    // with a value that tells the reason.
    if (!DAXClientServerManager::instance()->getServerParam(req, resp))
        return QStringLiteral("<unreadable>");
    return QString::fromStdString(resp.get_server_name());
}

void tst_ServerBackup::rename(const std::string &name)
{
    TelvarModifyServerParamRequestMessage req;
    req.setUID("central-1");
    req.setName(name);
    // The full mode is the one that writes the name; a pure parameter change leaves it alone.
    req.modify_type = ServerModifyFull;
    TelvarModifyServerParamResponseMessage resp;
    // A failure here returns from this helper only. The calling test is marked as failed but runs
    // on.
    QVERIFY(DAXClientServerManager::instance()->modifyServParam(req, resp));
}

// The server path of a finished backup; empty on failure.
QString tst_ServerBackup::backup(int kind)
{
    // The spy must exist before the request goes out, or progress pushed while the call is still
    // running would be missed.
    QSignalSpy progress(DAXClientServerManager::instance(), &DAXClientServerManager::signalBackupProcessChanged);
    TelvarBackupDatabaseRequestMessage req;
    req.backup_type = kind;
    TelvarBackupDatabaseResponseMessage resp;
    if (!DAXClientServerManager::instance()->backupDataBase(req, resp))
        return QString();
    // Progress ends at 100 or at a negative value. The isEmpty() test comes first because last()
    // must not be called on an empty list.
    const bool done = KelvaneTest::waitUntil([&] {
        return !progress.isEmpty() && (progress.last().at(0).toInt() == 100 || progress.last().at(0).toInt() < 0);
    });
    // The wait also succeeds on a failed backup: after 40 and then -1 it is done, but the last
    // value is not 100, so the path stays empty.
    if (!done || progress.last().at(0).toInt() != 100)
        return QString();
    return QString::fromStdString(resp.get_file_path());
}

bool tst_ServerBackup::transfer(TransType type, const QString &local, const QString &remote)
{
    Receiver receiver;
    // The local name comes first and the remote one second for both directions; type alone decides
    // which way the bytes go.
    QList<TransFile> files{{local, remote}};
    TransFileTask task;
    task.setTaskInfo(DAXClientServerManager::instance()->getCurClientHandle(), files, type, &receiver, nullptr, 0);
    task.setTimeOut(60);
    // A result of zero or less counts as a refused task, and no ending event is awaited for it.
    if (FileTransThread::instance()->addTransTask(task) <= 0)
        return false;
    // Having ended is not enough: the event must also report success and the full 100 percent.
    // Without an ending event the wait gives up after 20000 ms and the result is false.
    return KelvaneTest::waitUntil([&] { return receiver.ended; }, 20000) && receiver.success
           && receiver.percent == 100;
}

// The request's result code; *progress the last progress pushed (or 1000
// when none came).
int tst_ServerBackup::restore(const QString &remote, int *progress)
{
    QSignalSpy spy(DAXClientServerManager::instance(), &DAXClientServerManager::signalRestoreProcessChanged);
    TelvarRestoreBackupDatabaseRequestMessage req;
    req.setURL(remote.toStdString());
    TelvarRestoreBackupDatabaseResponseMessage resp;
    DAXClientServerManager::instance()->restoreBackup(req, resp);
    // Read right after the call, before another request through the same manager can replace the
    // code.
    const int code = DAXClientServerManager::instance()->getLastErrorCode();
    *progress = 1000;
    // With any other code the wait is skipped, and *progress keeps 1000, a value outside both 0 to
    // 100 and the negative failures.
    if (code == 0) {
        // The wait's own result is not used. If it runs out at 40, the caller gets 40 and its
        // comparison with 100 fails.
        KelvaneTest::waitUntil([&] {
            return !spy.isEmpty() && (spy.last().at(0).toInt() == 100 || spy.last().at(0).toInt() < 0);
        });
        if (!spy.isEmpty())
            *progress = spy.last().at(0).toInt();
    }
    return code;
}

void tst_ServerBackup::backupDownloadsAndRestores()
{
    QVERIFY(start());
    rename("Before");
    const QString remote = backup(BackupAll);
    QVERIFY(remote.startsWith(QLatin1String("TelvarDatabase\\backup-1-")));
    const QString local = m_local.filePath(QStringLiteral("downloaded.zip"));
    QVERIFY(transfer(TransDownload, local, remote));
    // replace() changes the string in place, so it works on a copy. "TelvarDatabase\a.zip" becomes
    // "TelvarDatabase/a.zip" below the files folder.
    QFile server(QDir(filesDir()).filePath(QString(remote).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    QFile mine(local);
    QVERIFY(server.open(QIODevice::ReadOnly) && mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), server.readAll());
    // The mask keeps just the read bits of group and others; both must be off, as the backup holds
    // the server's data.
    QCOMPARE(int(server.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)), 0);

    // Moves the live name away from the one in the backup. Only a restore that really took effect
    // can bring "Before" back.
    rename("After");
    QCOMPARE(serverName(), QStringLiteral("After"));

    // Another session ends once the restore is complete.
    const int other = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(other > 0);
    // Set up before the restore starts, so that the logout notice cannot slip past it.
    QSignalSpy notices(DaxNotifier::instance(), &DaxNotifier::notificationReceived);

    // Stored under a new name, so the restore reads the uploaded copy and not the backup the
    // server wrote itself.
    QVERIFY(transfer(TransUpload, local, QStringLiteral("TelvarDatabase\\uploaded.zip")));
    int progress = 0;
    QCOMPARE(restore(QStringLiteral("TelvarDatabase\\uploaded.zip"), &progress), 0);
    QCOMPARE(progress, 100);
    QCOMPARE(serverName(), QStringLiteral("Before"));
    // Argument 0 of a notice is the session handle, argument 1 the message. The cast gives null
    // for other kinds of notice, which are skipped; handle and reason must both match. qAsConst
    // keeps the loop from detaching the spy's list.
    QVERIFY(KelvaneTest::waitUntil([&] {
        for (const QList<QVariant> &n : qAsConst(notices)) {
            auto message = n.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            auto *logout = dynamic_cast<TelvarLogoutNotifyMessage *>(message.data());
            if (n.at(0).toInt() == other && logout && logout->get_reason() == -6225)
                return true;
        }
        return false;
    }));
    // The notice alone does not prove the end of the session; its handle must also stop counting
    // as connected.
    QVERIFY(KelvaneTest::waitUntil([&] { return !DAX_IsConnected(other); }));
    // The restoring session goes on.
    QVERIFY(DAX_IsConnected(DAXClientServerManager::instance()->getCurClientHandle()));
}

void tst_ServerBackup::backupKindsHoldTheirCollections()
{
    QVERIFY(start());
    QVERIFY(CuDAXClientLogManager::instance()->addLog(61, QStringLiteral("first"), QStringLiteral("TK_ServerManage")));
    const QString remote = backup(BackupOperationLog);
    QVERIFY(!remote.isEmpty());
    rename("Renamed");
    // Counts in the simulator's own tables, past the client. The lambda writes to a local by
    // reference, so it must have run by the time runTables() returns.
    auto storedLogs = [this] {
        int count = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            count = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).count();
        });
        return count;
    };
    // Taken after the rename and before the second entry, so the wait below reacts to that entry.
    const int withoutSecond = storedLogs();
    QVERIFY(CuDAXClientLogManager::instance()->addLog(61, QStringLiteral("second"), QStringLiteral("TK_ServerManage")));
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] { return storedLogs() > withoutSecond; }));
    int logsBefore = storedLogs();
    int progress = 0;
    QCOMPARE(restore(remote, &progress), 0);
    QCOMPARE(progress, 100);
    // Only the log is back at the backup's state; the server keeps its name.
    QCOMPARE(serverName(), QStringLiteral("Renamed"));
    int logsAfter = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        logsAfter = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).count();
    });
    // With two entries in the backup, the second addLog() makes three and the restore returns to
    // two, which is 3 - 1. This holds only as long as neither the rename nor the restore adds a
    // log entry of its own.
    QCOMPARE(logsAfter, logsBefore - 1);

    TelvarBackupDatabaseRequestMessage bad;
    // A kind the server does not know is refused by the request itself, not later through the
    // progress.
    bad.backup_type = 5;
    TelvarBackupDatabaseResponseMessage resp;
    QVERIFY(!DAXClientServerManager::instance()->backupDataBase(bad, resp));
}

// NotZip replaces the whole file; each other case changes one thing in an otherwise good backup,
// so a refusal can be put down to that change. The metatype declaration lets the values travel
// through the data table.
enum class Hostile { NotZip, OtherInstance, ExtraEntry, TraversalEntry, NewerSchema, NotDatabase, Directory };
Q_DECLARE_METATYPE(Hostile)

void tst_ServerBackup::hostileArchivesRefused_data()
{
    QTest::addColumn<Hostile>("kind");
    QTest::newRow("not a zip") << Hostile::NotZip;
    QTest::newRow("another server's") << Hostile::OtherInstance;
    QTest::newRow("extra entry") << Hostile::ExtraEntry;
    QTest::newRow("climbing entry") << Hostile::TraversalEntry;
    QTest::newRow("newer schema") << Hostile::NewerSchema;
    QTest::newRow("no database") << Hostile::NotDatabase;
    QTest::newRow("entry is a folder") << Hostile::Directory;
}

void tst_ServerBackup::hostileArchivesRefused()
{
    QFETCH(Hostile, kind);
    QVERIFY(start());
    const QString good = backup(BackupAll);
    QVERIFY(!good.isEmpty());
    // Done after the backup, so the archive holds a different name and a wrongly accepted restore
    // would show in serverName().
    rename("Current");

    // Taken apart and put together again the way each case needs.
    const QString goodPath = QDir(filesDir()).filePath(QString(good).replace(QLatin1Char('\\'), QLatin1Char('/')));
    KZip in(goodPath);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // The casts rely on both entries being there and being files, which holds for a backup the
    // server has just written.
    QJsonObject manifest =
            QJsonDocument::fromJson(static_cast<const KArchiveFile *>(in.directory()->entry("manifest.json"))->data())
                    .object();
    QByteArray store = static_cast<const KArchiveFile *>(in.directory()->entry("store.sqlite"))->data();
    // The manifest and the store are held in memory by now, so the source archive is no longer
    // needed.
    in.close();
    const QString hostile = QDir(filesDir()).filePath(QStringLiteral("TelvarDatabase/hostile.zip"));
    if (kind == Hostile::NotZip) {
        QFile f(hostile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 not really");
    } else {
        if (kind == Hostile::OtherInstance)
            manifest.insert("instance", "someone-else");
        if (kind == Hostile::NewerSchema)
            manifest.insert("schema", 99);
        // The entry keeps its right name and only its content is wrong, so looking at names alone
        // would let it through.
        if (kind == Hostile::NotDatabase)
            store = QByteArray(4096, 'x');
        KZip out(hostile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.writeFile("manifest.json", QJsonDocument(manifest).toJson()));
        // Here the expected name is present but belongs to a folder without data.
        if (kind == Hostile::Directory)
            QVERIFY(out.writeDir("store.sqlite"));
        else
            QVERIFY(out.writeFile("store.sqlite", store));
        if (kind == Hostile::ExtraEntry)
            QVERIFY(out.writeFile("notes.txt", "x"));
        if (kind == Hostile::TraversalEntry)
            QVERIFY(out.writeFile("../../sim.sqlite", "x"));
        // KZip writes the archive's directory on closing, so this has to succeed before the server
        // opens the file.
        QVERIFY(out.close());
    }
    int progress = 0;
    // The name is acceptable, so the request is answered with 0. The archive is judged afterwards,
    // and its refusal arrives as negative progress.
    QCOMPARE(restore(QStringLiteral("TelvarDatabase\\hostile.zip"), &progress), 0);
    QVERIFY2(progress < 0, qPrintable(QString::number(progress)));
    QCOMPARE(serverName(), QStringLiteral("Current"));
    // Seen from the files folder, "../../sim.sqlite" lands one level above the data directory.
    // Nothing may have been written there.
    QVERIFY(!QFile::exists(QDir(m_fixture->dataDir()).filePath("../sim.sqlite")));
}

void tst_ServerBackup::restoreNamesConfined_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("code");
    // The names below are refused before any restore starts, hence a code from the request and not
    // negative progress. Backslash and slash both occur as separators.
    QTest::newRow("climbs out") << "TelvarDatabase\\..\\..\\sim.sqlite" << int(TelvarError::InvalidParam);
    QTest::newRow("other folder") << "maps\\x.zip" << int(TelvarError::InvalidParam);
    QTest::newRow("no name") << "TelvarDatabase\\" << int(TelvarError::InvalidParam);
    QTest::newRow("dot-dot") << "TelvarDatabase/.." << int(TelvarError::InvalidParam);
    QTest::newRow("hidden temp") << "TelvarDatabase\\.store-1.tmp" << int(TelvarError::InvalidParam);
    QTest::newRow("absolute") << "/etc/passwd" << int(TelvarError::InvalidParam);
    // This name passes the check and fails only because there is no such file, so it has a code of
    // its own.
    QTest::newRow("missing") << "TelvarDatabase\\missing.zip" << int(TelvarError::FileMissingOnServer);
}

void tst_ServerBackup::restoreNamesConfined()
{
    QFETCH(QString, url);
    QFETCH(int, code);
    QVERIFY(start());
    int progress = 0;
    QCOMPARE(restore(url, &progress), code);
    // The value restore() leaves when the request itself was refused.
    QCOMPARE(progress, 1000);
}

// Runs the private slots in the order of their declaration. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_ServerBackup)
#include "tst_serverbackup.moc"
