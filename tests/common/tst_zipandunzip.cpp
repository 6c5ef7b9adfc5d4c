// Packing and unpacking through ZipAndUnzip on a worker thread, as pages do,
// and the refusal of archives whose entries would land outside the target.

#include "common/telvarfilezippath.h"
#include "common/zipandunzip.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace {

// Relative path -> contents; directories end in '/' and carry no contents.
using Tree = QMap<QString, QByteArray>;

// A failed check marks the running test as failed but leaves just this function, so the caller
// still goes on to its next line.
void writeTree(const QString &root, const Tree &tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        if (it.key().endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // A file key brings its own directories: "a/b/c/deep.txt" needs no "a/b/c/" entry in the
        // map, and mkpath succeeds when they are already there.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(it.value()), qint64(it.value().size()));
    }
}

// Inverse of writeTree with the same key format, so two snapshots compare as maps. It also lists
// directories made on the way to a file, such as "a/" for "a/top.txt", which a caller may have to
// drop.
Tree readTree(const QString &root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            tree.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile f(path);
            // The marker keeps a file that cannot be opened from passing for an empty one.
            tree.insert(relative, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return tree;
}

// Runs one slot on a worker thread the way pages do and returns its outcome.
bool runOnThread(const QString &source, const QString &target, bool zip)
{
    QThread thread;
    auto *worker = new ZipAndUnzip(&thread); // the parent is ignored by design
    // moveToThread refuses an object that has a parent, and the slot would then run on the calling
    // thread.
    if (worker->parent())
        return false;
    QSignalSpy finished(worker, &ZipAndUnzip::signalFinished);
    if (zip)
        QObject::connect(&thread, &QThread::started, worker, &ZipAndUnzip::zipFileToDirectory);
    else
        QObject::connect(&thread, &QThread::started, worker, &ZipAndUnzip::unzipFileToDirectory);
    // The connections above pick their thread at emission, so the slot runs on the new thread
    // although the worker is moved after connecting.
    worker->moveToThread(&thread);
    worker->setPaths(source, target);
    thread.start();
    const bool arrived = finished.wait(10000);
    thread.quit();
    // Deleting the worker has to wait until its thread has ended; quit() takes effect once the
    // slot has returned, and a QThread must not be destroyed while it runs.
    thread.wait();
    delete worker;
    // True needs exactly one signal carrying true; a timeout, a second signal and a reported
    // failure all give false.
    if (!arrived || finished.count() != 1)
        return false;
    return finished.first().first().toBool();
}

// A zip whose entries carry exactly these names, written by an independent
// writer (Python's zipfile keeps names as given).
bool writeRawZip(const QString &path, const QStringList &names)
{
    // With -c, argv[0] is "-c", so argv[1] is the archive and the rest are entry names, which
    // reach the script without a shell in between.
    QString script = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "for n in sys.argv[2:]:\n    z.writestr(zipfile.ZipInfo(n), b'payload')\n"
                                    "z.close()\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script, path} + names);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Qt Test calls a test once per row of its _data partner. The worker is judged by the files on
// disk as well as by its signal: a refusal has to leave the directory exactly as the snapshot
// taken before the call.
class tst_ZipAndUnzip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    void roundTrip_data();
    void roundTrip();
    void refusedCalls_data();
    void refusedCalls();
    void hostileArchive_data();
    void hostileArchive();
    void tilePackage_data();
    void tilePackage();
};

void tst_ZipAndUnzip::roundTrip_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<int>("targetDepth"); // nesting that makes the target path long

    // 204 characters, below the 255 bytes that common file systems allow for one name. Nested
    // under a 150-character directory in the last row, the key comes to 5 + 150 + 1 + 204 = 360
    // characters.
    const QString longName = QString(200, QLatin1Char('n')) + QStringLiteral(".log");
    QTest::newRow("nested directories with an empty one")
            << Tree{{QStringLiteral("a/b/c/deep.txt"), "deep"}, {QStringLiteral("a/top.txt"), "top"},
                    {QStringLiteral("empty/"), {}}, {QStringLiteral("a/b/empty-too/"), {}}}
            << 0;
    QTest::newRow("unicode names")
            << Tree{{QStringLiteral("日志/报警-2026.log"), "alarm"}, {QStringLiteral("Überwachung/ça.txt"), "x"}}
            << 0;
    QTest::newRow("long names under a target path over 299 bytes")
            << Tree{{QStringLiteral("logs/") + longName, QByteArray(100000, 'z')},
                    {QStringLiteral("logs/") + longName.left(150) + QStringLiteral("/") + longName, "inner"}}
            << 6;
}

void tst_ZipAndUnzip::roundTrip()
{
    QFETCH(Tree, tree);
    QFETCH(int, targetDepth);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source"));
    writeTree(source, tree);
    QString deep = dir.filePath(QStringLiteral("out"));
    // A depth of 6 adds 6 times 1 + 180 bytes, 1086 in all, while each component stays at 180.
    for (int i = 0; i < targetDepth; ++i)
        deep += QLatin1Char('/') + QString(60, QChar(0x76EE)); // 3 bytes each in UTF-8
    QVERIFY(QDir().mkpath(deep));
    if (targetDepth > 0)
        QVERIFY(deep.toUtf8().size() > 299);
    const QString archive = deep + QStringLiteral("/export.zip");

    // Forward slashes in, as pages pass them.
    QVERIFY(runOnThread(source, archive, true));
    QVERIFY(QFileInfo(archive).isFile());
    const QString unpacked = deep + QStringLiteral("/unpacked");
    QVERIFY(QDir().mkpath(unpacked));
    QVERIFY(runOnThread(archive, unpacked, false));

    Tree expected;
    // Packing a directory keeps its name as the top level, so "a/top.txt" comes back as
    // "source/a/top.txt".
    for (auto it = tree.begin(); it != tree.end(); ++it)
        expected.insert(QStringLiteral("source/") + it.key(), it.value());
    Tree got = readTree(unpacked);
    // Directories implied by files are not part of the comparison.
    for (auto it = got.begin(); it != got.end();) {
        // "source/" and "source/a/" are dropped, while "source/empty/" stays because it is
        // expected; a lost empty directory therefore still fails the comparison. erase() returns
        // the next position, so the iterator is not advanced again.
        if (it.key().endsWith(QLatin1Char('/')) && !expected.contains(it.key()))
            it = got.erase(it);
        else
            ++it;
    }
    QCOMPARE(got, expected);
}

void tst_ZipAndUnzip::refusedCalls_data()
{
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("source"); // relative to a fresh directory holding "file.txt"
    QTest::addColumn<QString>("target");
    QTest::newRow("zip: empty source") << true << "" << "out.zip";
    QTest::newRow("zip: empty target") << true << "file.txt" << "";
    QTest::newRow("zip: missing source") << true << "nothing" << "out.zip";
    QTest::newRow("unzip: empty paths") << false << "" << "";
    // "." is the existing test directory, so the missing archive is the sole reason to refuse.
    QTest::newRow("unzip: missing archive") << false << "nothing.zip" << ".";
    QTest::newRow("unzip: target directory does not exist") << false << "good.zip" << "missing/dir";
    QTest::newRow("unzip: not a zip") << false << "file.txt" << ".";
}

void tst_ZipAndUnzip::refusedCalls()
{
    QFETCH(bool, zip);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeTree(dir.path(), Tree{{QStringLiteral("file.txt"), "content"}});
    // Checked here, so that the row using good.zip cannot be refused merely because the archive
    // was never made.
    QCOMPARE(TelvarFileZipPath().zipFileToDirectory(dir.filePath(QStringLiteral("file.txt")).toUtf8().constData(),
                                                    dir.filePath(QStringLiteral("good.zip")).toUtf8().constData()),
             0);
    const Tree before = readTree(dir.path());
    // filePath() turns an empty name into the directory's own path, a usable argument; empty names
    // must reach the worker empty.
    auto inDir = [&](const QString &p) { return p.isEmpty() ? p : dir.filePath(p); };
    QVERIFY(!runOnThread(inDir(source), inDir(target), zip));
    QCOMPARE(readTree(dir.path()), before); // nothing created, not even the missing directory
}

void tst_ZipAndUnzip::hostileArchive_data()
{
    QTest::addColumn<QStringList>("names");
    // The harmless entry comes first: code that checked names while extracting would already have
    // written ok.txt before meeting the bad one.
    QTest::newRow("climbing out") << QStringList{QStringLiteral("ok.txt"), QStringLiteral("../evil")};
    QTest::newRow("absolute name") << QStringList{QStringLiteral("ok.txt"), QStringLiteral("/abs")};
    // "a" takes up the first ".." and the second one climbs above the target, so looking at the
    // start of the name is not enough.
    QTest::newRow("climbing out after a detour") << QStringList{QStringLiteral("a/../../b")};
    QTest::newRow("backslash climb") << QStringList{QStringLiteral("..\\evil2")};
}

void tst_ZipAndUnzip::hostileArchive()
{
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("hostile.zip"));
    QVERIFY(writeRawZip(archive, names));
    // Two levels down, so "../evil" would land in "a/", still inside the directory that the
    // snapshots cover.
    const QString target = dir.filePath(QStringLiteral("a/target"));
    QVERIFY(QDir().mkpath(target));
    const Tree before = readTree(dir.path());

    QVERIFY(!runOnThread(archive, target, false));
    // The worker reports a bare bool; the direct call shows that the entry names were the reason
    // for the refusal.
    QCOMPARE(TelvarFileZipPath().unzipFileToDirectory(archive.toUtf8().constData(), target.toUtf8().constData()),
             int(TelvarFileZipPath::UnsafeEntry));
    // Refused whole: nothing written inside the target nor beside it.
    QCOMPARE(readTree(dir.path()), before);
    // An absolute name would land outside the temporary directory, where the snapshots do not
    // look.
    QVERIFY(!QFile::exists(QStringLiteral("/abs")));
}

namespace {
// Entries of the given sizes, by the independent writer.
bool writeSizedZip(const QString &path, const QList<QPair<QString, int>> &entries)
{
    // From argv[2] on, names and sizes alternate: the slices [2::2] and [3::2] part them and zip()
    // pairs them again. "3/6/3.png" with 10 becomes ten bytes of x.
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "for n, s in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                                    "    z.writestr(zipfile.ZipInfo(n), b'x' * int(s))\nz.close()\n"),
                     path};
    for (const auto &e : entries)
        args << e.first << QString::number(e.second);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

void tst_ZipAndUnzip::tilePackage_data()
{
    using Entries = QList<QPair<QString, int>>;
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("landed");
    // Only <zoom>/<column>/<row>.png or .jpg lands.
    QTest::newRow("tiles among other files")
            << Entries{{"3/6/3.png", 10}, {"13/6792/3374.jpg", 10}, {"README.txt", 10}, {"3/6/run.sh", 10},
                       {"3/x/3.png", 10}, {"3/6/3.png.exe", 10}, {"a/3/6/3.png", 10}}
            << int(TelvarFileZipPath::Ok) << QStringList{"13/6792/3374.jpg", "3/6/3.png"};
    // The test allows 100 bytes per tile and 250 in all. 101 is one too many, and the small tile
    // beside it does not land either.
    QTest::newRow("a tile over its cap") << Entries{{"3/6/3.png", 10}, {"3/6/4.png", 101}}
                                         << int(TelvarFileZipPath::TooLarge) << QStringList();
    // Each tile is exactly at its own cap and so allowed; the sum of 300 passes 250.
    QTest::newRow("tiles over their cap together")
            << Entries{{"3/6/3.png", 100}, {"3/6/4.png", 100}, {"3/6/5.png", 100}}
            << int(TelvarFileZipPath::TooLarge) << QStringList();
    // 5000 bytes would break both caps, so files that are not tiles count towards neither.
    QTest::newRow("a big file that is no tile is left out")
            << Entries{{"3/6/3.png", 10}, {"notes.bin", 5000}} << int(TelvarFileZipPath::Ok)
            << QStringList{"3/6/3.png"};
    QTest::newRow("a climbing entry refuses all") << Entries{{"3/6/3.png", 10}, {"../4/1/1.png", 10}}
                                                  << int(TelvarFileZipPath::UnsafeEntry) << QStringList();
}

void tst_ZipAndUnzip::tilePackage()
{
    using Entries = QList<QPair<QString, int>>;
    // QFETCH needs the alias: the comma inside QPair<QString, int> would split the macro's
    // arguments.
    QFETCH(Entries, entries);
    QFETCH(int, code);
    QFETCH(QStringList, landed);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("gismapdata.zip"));
    QVERIFY(writeSizedZip(archive, entries));
    const QString target = dir.filePath(QStringLiteral("tiles"));
    QVERIFY(QDir().mkpath(target));
    QCOMPARE(TelvarFileZipPath().unzipTilePackage(archive.toUtf8().constData(), target.toUtf8().constData(), 100, 250),
             code);
    QStringList files;
    const Tree tree = readTree(target);
    for (auto it = tree.constBegin(); it != tree.constEnd(); ++it)
        if (!it.key().endsWith(QLatin1Char('/')))
            files << it.key();
    files.sort();
    QCOMPARE(files, landed);
    // The same through the worker, as the login's unpacking runs it.
    QDir(target).removeRecursively();
    // removeRecursively() took the directory itself as well, and unpacking needs an existing
    // target.
    QVERIFY(QDir().mkpath(target));
    QThread thread;
    auto *worker = new ZipAndUnzip;
    QSignalSpy finished(worker, &ZipAndUnzip::signalFinished);
    QObject::connect(&thread, &QThread::started, worker, &ZipAndUnzip::unzipFileToDirectory);
    worker->moveToThread(&thread);
    worker->setPaths(archive, target);
    worker->setTilePackage(100, 250);
    thread.start();
    QVERIFY(finished.wait(10000));
    thread.quit();
    thread.wait();
    delete worker;
    // Whatever the refusal code, TooLarge or UnsafeEntry, the worker reports plain false.
    QCOMPARE(finished.first().first().toBool(), code == int(TelvarFileZipPath::Ok));
}

QTEST_GUILESS_MAIN(tst_ZipAndUnzip)
#include "tst_zipandunzip.moc"
