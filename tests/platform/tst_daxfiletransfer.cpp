// File transfers through the SDK against the simulator's file service.

#include "message/filemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <condition_variable>
#include <mutex>

namespace {

// What the SDK reported for one transfer; written on the transfer's thread.
struct Recorder
{
    // onState appends to states and bytes under this mutex, and the test thread reads them under
    // it. The two flags are set before a transfer is opened and not changed afterwards.
    std::mutex mutex;
    std::condition_variable changed;
    QVector<int> states;
    // Grows in step with states: bytes[i] is the count reported together with states[i], which
    // roundTrip relies on to look up the last progress report.
    QVector<qint64> bytes;
    bool closeOnEnd = false; // close the handle from inside the callback, on 4 and 6
    bool upload = true;

    // Returns at once if the last state is already a final one, since the predicate is tested
    // before the first sleep; false means ms went by without one.
    bool waitFinal(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), [this] {
            return !states.isEmpty() && (states.last() == DAX_FILE_DONE || states.last() == DAX_FILE_FAILED);
        });
    }
    // Looks for the state anywhere in the list, so a transfer that has already moved on to its end
    // counts too. True does not mean that it is still running.
    bool waitProgress(int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms),
                                [this] { return states.contains(DAX_FILE_TRANSFERRING); });
    }
    QVector<int> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return states;
    }
};

// Runs on the transfer's thread and finds its Recorder through userData. The decision to close is
// taken under the lock but carried out after its release, so Close does not run with the recorder
// locked.
int onState(int, long long fileHandle, DAXFileTransferState state, qint64 bytes, void *userData)
{
    auto *r = static_cast<Recorder *>(userData);
    bool close;
    {
        std::lock_guard<std::mutex> lock(r->mutex);
        r->states << int(state);
        r->bytes << bytes;
        close = r->closeOnEnd && (state == DAX_FILE_DONE || state == DAX_FILE_FAILED);
    }
    // Uploads and downloads have separate close functions, so Recorder::upload has to match the
    // Open call that the recorder was passed to.
    if (close)
        r->upload ? DAX_uploadFileClose(fileHandle) : DAX_downloadFileClose(fileHandle);
    // Signals every state, not just the final ones, because waitProgress sleeps on the same
    // condition variable as waitFinal.
    r->changed.notify_all();
    return 0;
}

using KelvaneTest::randomBytes;

// Replaces any earlier content. Empty data succeeds as well, since 0 bytes written equals a size
// of 0; the empty-file row needs that.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A file that cannot be opened reads as an empty array, the same result as a file without content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The part files a download into target left beside it.
QStringList partFilesBeside(const QString &target)
{
    const QFileInfo info(target);
    // The wildcard sits between the full target name and the suffix: for big.bin both big.bin.part
    // and big.bin.1.part match, while parts of other targets in the directory do not.
    return info.dir().entryList({info.fileName() + QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

} // namespace

class tst_DaxFileTransfer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void refusedOpens_data();
    void refusedOpens();
    void notificationsLeaveTransfersAlone();
    void interruptedDownload_data();
    void interruptedDownload();
    void twoDownloadsIntoOneFile();

private:
    // Puts data on the server and starts its download to target, sent slowly
    // (a chunk per 50 ms); the file handle, 0 when it did not start.
    long long startSlowDownload(const QByteArray &data, const QString &target, Recorder &r);

    // Replaced before every test function and data row, whereas m_local lasts for the whole run.
    // Local files therefore outlive a row, and tests keep apart by using different names.
    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_local;
    int m_handle = 0;
};

void tst_DaxFileTransfer::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_local.isValid());
}

// Qt Test calls this before each row, and a failed check here skips the row. Each row thus starts
// with a new simulator and a session of its own.
void tst_DaxFileTransfer::init()
{
    m_fixture.reset(new SimFixture);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_handle = m_fixture->login();
    // login returns either a handle or an error code in the same int; handles start at 1.
    QVERIFY(m_handle >= 1);
}

void tst_DaxFileTransfer::cleanup()
{
    m_fixture.reset();
}

void tst_DaxFileTransfer::roundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("closeInCallback");
    QTest::newRow("empty file") << 0 << false;
    QTest::newRow("one chunk") << 1000 << false;
    // 204817 bytes is an odd number, so with any even chunk size the last chunk is a short one.
    QTest::newRow("several chunks, closed from the callback") << 200 * 1024 + 17 << true;
}

// Sends a file up, compares what the simulator stored on disk, then fetches the same remote name
// into a second local file and compares again.
void tst_DaxFileTransfer::roundTrip()
{
    QFETCH(int, size);
    QFETCH(bool, closeInCallback);
    const QByteArray data = randomBytes(size);
    const QString source = m_local.filePath(QStringLiteral("up-%1.bin").arg(size));
    QVERIFY(writeFile(source, data));
    // The size keeps the rows apart: 1000 gives pictures/2026/face-1000.jpg, which the simulator
    // stores below files/ in its data directory.
    const std::string remote = "pictures/2026/face-" + std::to_string(size) + ".jpg";

    Recorder up;
    up.closeOnEnd = closeInCallback;
    long long fileHandle = 0;
    QCOMPARE(DAX_uploadFileOpen(m_handle, source.toStdString(), remote, onState, &up, &fileHandle), 0);
    QVERIFY(fileHandle > 0);
    QVERIFY(up.waitFinal(5000));
    // When the callback closes, onState has already given the handle back, so closing here is left
    // to the other rows.
    if (!closeInCallback)
        QCOMPARE(DAX_uploadFileClose(fileHandle), 0);
    QVector<int> states = up.snapshot();
    QCOMPARE(states.first(), int(DAX_FILE_CONNECTED));
    QCOMPARE(states.last(), int(DAX_FILE_DONE));
    QCOMPARE(readFile(m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(remote)), data);

    Recorder down;
    down.upload = false;
    down.closeOnEnd = closeInCallback;
    const QString target = m_local.filePath(QStringLiteral("down-%1.bin").arg(size));
    // Starts at -1 so that even the empty file's size of 0 proves that Open filled it in. The size
    // is known when Open returns, before waiting for any data.
    qint64 remoteSize = -1;
    QCOMPARE(DAX_downloadFileOpen(m_handle, target.toStdString(), remote, onState, &down, &fileHandle, &remoteSize), 0);
    QCOMPARE(remoteSize, qint64(size));
    QVERIFY(down.waitFinal(5000));
    if (!closeInCallback)
        QCOMPARE(DAX_downloadFileClose(fileHandle), 0);
    states = down.snapshot();
    QCOMPARE(states.last(), int(DAX_FILE_DONE));
    // An empty file has no bytes to report, so a progress state is demanded only when there is
    // content.
    if (size > 0) {
        QVERIFY(states.contains(DAX_FILE_TRANSFERRING));
        std::lock_guard<std::mutex> lock(down.mutex);
        // The last progress report must carry the full size, for example 1000 in the one-chunk
        // row. The lock is taken by hand because snapshot copies the states but not the bytes.
        QCOMPARE(down.bytes.at(down.states.lastIndexOf(DAX_FILE_TRANSFERRING)), qint64(size));
    }
    QCOMPARE(readFile(target), data);
    QCOMPARE(partFilesBeside(target), QStringList());
}

void tst_DaxFileTransfer::refusedOpens_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("remote");
    // 0 stands for no fault; any other value is the error code that the simulator is told to
    // answer with.
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("expected");
    QTest::newRow("download of a missing file") << false << "nothing/here.jpg" << 0
                                                << int(TelvarError::FileMissingOnServer);
    QTest::newRow("upload climbing out") << true << "../escape.txt" << 0 << int(TelvarError::InvalidParam);
    // The first .. cancels a, and the second leaves files/, so the name would reach sim.sqlite in
    // the data directory itself.
    QTest::newRow("download climbing out") << false << "a/../../sim.sqlite" << 0 << int(TelvarError::InvalidParam);
    QTest::newRow("absolute name") << true << "/etc/passwd" << 0 << int(TelvarError::InvalidParam);
    QTest::newRow("busy file service") << true << "busy.bin" << int(TelvarError::Busy) << int(TelvarError::Busy);
}

// Every row must fail inside Open itself: the error is its return value, the handle comes back as
// 0 and the callback stays silent.
void tst_DaxFileTransfer::refusedOpens()
{
    QFETCH(bool, upload);
    QFETCH(QString, remote);
    QFETCH(int, fault);
    QFETCH(int, expected);
    if (fault != 0)
        m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::ErrorCode, fault, 1});
    const QString local = m_local.filePath(QStringLiteral("refused.bin"));
    // Serves as the source for uploads and as the existing target for downloads, whose content has
    // to survive the refusal.
    QVERIFY(writeFile(local, "data"));
    Recorder r;
    // Starts at a value other than 0, so that the comparison below shows that a refused Open
    // resets it.
    long long fileHandle = -1;
    qint64 size = -1;
    const int result = upload
            ? DAX_uploadFileOpen(m_handle, local.toStdString(), remote.toStdString(), onState, &r, &fileHandle)
            : DAX_downloadFileOpen(m_handle, local.toStdString(), remote.toStdString(), onState, &r, &fileHandle, &size);
    QCOMPARE(result, expected);
    QCOMPARE(fileHandle, 0LL);
    QTest::qWait(50); // bounded on purpose: no state reported within 50 ms
    QVERIFY(r.snapshot().isEmpty());
    // This is where ../escape.txt would land, one level above files/.
    QVERIFY(!QFile::exists(m_fixture->dataDir() + QStringLiteral("/escape.txt")));
    QCOMPARE(readFile(local), QByteArray("data")); // a refused download leaves the local file alone
    // 987654 is no session handle, so the call is turned down whatever the row is about.
    QCOMPARE(DAX_uploadFileOpen(987654, local.toStdString(), "x.bin", onState, &r, &fileHandle),
             int(TelvarError::InvalidHandle));
}

// Puts the file straight into the simulator's storage instead of uploading it, then opens the
// download with the recorder set up for downloads.
long long tst_DaxFileTransfer::startSlowDownload(const QByteArray &data, const QString &target, Recorder &r)
{
    const std::string remote = "slow/" + QFileInfo(target).fileName().toStdString();
    QDir().mkpath(m_fixture->dataDir() + QStringLiteral("/files/slow"));
    if (!writeFile(m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(remote), data))
        return 0;
    // Must come before Open, because the fault is tied to the open request. The 1 limits it to the
    // next such request.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 50, 1});
    r.upload = false;
    long long fileHandle = 0;
    qint64 size = 0;
    if (DAX_downloadFileOpen(m_handle, target.toStdString(), remote, onState, &r, &fileHandle, &size) != 0)
        return 0;
    return fileHandle;
}

void tst_DaxFileTransfer::notificationsLeaveTransfersAlone()
{
    const QByteArray data = randomBytes(300 * 1024);
    Recorder r;
    r.closeOnEnd = true;
    const QString target = m_local.filePath(QStringLiteral("slow.bin"));
    QVERIFY(startSlowDownload(data, target, r) > 0);
    // Waits until chunks are arriving, so that the notice is pushed into a transfer that has
    // begun.
    QVERIFY(r.waitProgress(3000));
    // Pushed to the user's sessions: the transfer's own connection is none of them.
    QCOMPARE(m_fixture->sim().notify(TelvarLogoutNotifyMessage()), 1);
    QVERIFY(r.waitFinal(5000));
    QCOMPARE(r.snapshot().last(), int(DAX_FILE_DONE));
    QCOMPARE(readFile(target), data);
}

void tst_DaxFileTransfer::interruptedDownload_data()
{
    QTest::addColumn<bool>("dropConnection");
    QTest::newRow("closed by the program") << false;
    QTest::newRow("connection dropped") << true;
}

void tst_DaxFileTransfer::interruptedDownload()
{
    QFETCH(bool, dropConnection);
    Recorder r;
    // Only the dropped transfer reaches a final state by itself and can be closed by the callback;
    // in the other row the test calls Close and checks its result.
    r.closeOnEnd = dropConnection;
    const QString target = m_local.filePath(QStringLiteral("big.bin"));
    const long long fileHandle = startSlowDownload(randomBytes(1024 * 1024), target, r);
    QVERIFY(fileHandle > 0);
    QVERIFY(r.waitProgress(3000));
    if (dropConnection) {
        m_fixture->sim().dropAllConnections();
        // The file checks at the end follow without another wait, so the partial data has to be
        // gone by the time the failure is reported.
        QVERIFY(r.waitFinal(5000));
        QCOMPARE(r.snapshot().last(), int(DAX_FILE_FAILED));
    } else {
        QCOMPARE(DAX_downloadFileClose(fileHandle), 0);
        // Counted after Close has returned, so a late callback would show up as a longer list.
        const int reported = r.snapshot().size();
        QTest::qWait(300); // bounded on purpose: no state reported within 300 ms
        QCOMPARE(r.snapshot().size(), reported); // nothing after Close returned
        // The first Close retired the handle, so a second one is answered with an error.
        QCOMPARE(DAX_downloadFileClose(fileHandle), int(TelvarError::InvalidHandle));
    }
    // A partial download never stays behind, under either name.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(partFilesBeside(target), QStringList());
}

void tst_DaxFileTransfer::twoDownloadsIntoOneFile()
{
    // Lists whose rows share a picture download it into one cache file at once.
    const QByteArray data = randomBytes(300 * 1024 + 5);
    const std::string remote = "pictures/shared/pool-1.jpg";
    const QString stored = m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(remote);
    QVERIFY(QDir().mkpath(QFileInfo(stored).path()));
    QVERIFY(writeFile(stored, data));
    const QString target = m_local.filePath(QStringLiteral("shared-pool.jpg"));
    Recorder first, second;
    first.upload = second.upload = false;
    long long firstHandle = 0, secondHandle = 0;
    QCOMPARE(DAX_downloadFileOpen(m_handle, target.toStdString(), remote, onState, &first, &firstHandle, nullptr), 0);
    // Opened without waiting for the first download to end. The null size pointer shows that
    // callers may leave the size out.
    QCOMPARE(DAX_downloadFileOpen(m_handle, target.toStdString(), remote, onState, &second, &secondHandle, nullptr), 0);
    QVERIFY(first.waitFinal(10000));
    QVERIFY(second.waitFinal(10000));
    QCOMPARE(DAX_downloadFileClose(firstHandle), 0);
    QCOMPARE(DAX_downloadFileClose(secondHandle), 0);
    QCOMPARE(first.snapshot().last(), int(DAX_FILE_DONE));
    QCOMPARE(second.snapshot().last(), int(DAX_FILE_DONE));
    // Both downloads bring the same 307205 bytes, so the order in which they finish must not
    // matter; a mixed or cut file would differ here.
    QCOMPARE(readFile(target), data);
    QCOMPARE(partFilesBeside(target), QStringList());
    // The mask keeps only the read bits of group and others, and none may be left: mode 0600
    // passes, 0644 does not.
    QCOMPARE(QFileInfo(target).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_DaxFileTransfer)
#include "tst_daxfiletransfer.moc"
