// The utility library's log system: [Log] settings, module levels, the
// cache, following level changes, rotation and retention.

#include "util/ivlog.h"
#include "util/logsettings.h"

#include <Poco/Logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include "tests/support/fileopencounter.h"
#include "tests/support/logfilereader.h"

#include <QtTest/QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using KelvaneTest::LogLine;

// Tests also call this where no log file was written, and rely on getting an empty list then.
QVector<LogLine> readLines(const QString &path, int *malformed = nullptr)
{
    return KelvaneTest::readLogLines(path, malformed);
}

// Keeps the lines of one module in file order, so the log system's own lines under LOG do not
// disturb a comparison of CU lines.
QStringList textsOf(const QVector<LogLine> &lines, const QString &module)
{
    QStringList texts;
    for (const LogLine &l : lines) {
        if (l.module == module)
            texts << l.text;
    }
    return texts;
}

// Put into each file made by iniFile(), so that a test can prove the log never repeats it.
const QByteArray kStoredPassword = "kv1:c2VjcmV0";

// The file as the client writes it: byte-order mark and CR LF.
QByteArray iniFile(const QByteArray &logSection)
{
    // Callers pass plain line feeds, and the replacement below turns them all into CR LF at once.
    // A section that already had CR LF would end up with a doubled CR.
    QByteArray body = "\xEF\xBB\xBF[Log]\n" + logSection + "\n[loginSettings]\npassword=" + kStoredPassword + "\n";
    body.replace("\n", "\r\n");
    return body;
}

// A std::map iterates in key order, so expected texts must list the modules alphabetically
// whatever their order in the file: "DAX:5,SDK:6".
QString levelsText(const std::map<std::string, int> &levels)
{
    QStringList parts;
    for (const auto &[module, level] : levels)
        parts << QString::fromStdString(module) + QLatin1Char(':') + QString::number(level);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Most tests follow one path: write config.ini into a new temporary directory, start the log with
// initLog(), write through Poco loggers fetched by name, flush, and read the file back. The
// loggers and the log system belong to the whole process, so cleanup() must shut the system down
// before the next test starts it with another directory.
class tst_IvLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readSettings_data();
    void readSettings();
    void moduleLevels_data();
    void moduleLevels();
    void typeDecidesWhetherAFileIsWritten_data();
    void typeDecidesWhetherAFileIsWritten();
    void errorsDoNotWaitForTheCache();
    void unInitWritesTheCache();
    void levelChangeInTheFileTakesEffect_data();
    void levelChangeInTheFileTakesEffect();
    void rotationKeepsFilesBoundedAndOldOnesPurged();
    void missingLogDirectoryLosesLinesUntilItExists();
    void concurrentWritersLoseNothing();

private:
    // The paths are built from m_dir, so they may be used only between init() and cleanup().
    QString configDir() const { return m_dir->path() + QStringLiteral("/config/"); }
    QString logDir() const { return m_dir->path() + QStringLiteral("/config/log/"); }
    QString logFile() const { return logDir() + QStringLiteral("cu.log"); }
    // Three ways a change can show: a new file under the old name, the same file with a new time,
    // and the same file with its old time, where only the content differs.
    enum class Save { ByRename, InPlace, InPlaceKeepingTime };
    void writeConfig(const QByteArray &logSection, Save save = Save::ByRename);
    // With 60 s of caching no timed write is expected during a test, so lines reach the file only
    // through a flush, an error or the shutdown.
    int initLog(int defaultLevel = 3, int cacheSeconds = 60);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_IvLog::initTestCase()
{
    // Qt's standard paths then point to test locations, which keeps the user's own files out of
    // reach.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_IvLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The log directory lies inside the config directory, so this creates both.
    QVERIFY(QDir().mkpath(logDir()));
}

void tst_IvLog::cleanup()
{
    // The log is shut down first because that writes its cached lines, which need the directory to
    // be there still. This also runs after tests that never started the log.
    IV_UnInitLog();
    m_dir.reset();
}

void tst_IvLog::writeConfig(const QByteArray &logSection, Save save)
{
    const QString path = configDir() + QStringLiteral("config.ini");
    if (save == Save::ByRename) {
        // QSaveFile writes a temporary file and renames it over the old one on commit, so a
        // watcher finds a different file under the same name.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(iniFile(logSection));
        QVERIFY(file.commit());
        return;
    }
    struct stat before {};
    // The times must be taken before the file is truncated. At the first save there is no file
    // yet, and nothing is put back.
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(iniFile(logSection));
    }
    if (save == Save::InPlaceKeepingTime && existed) {
        // Set only after the block above has closed the file, since a later write would stamp it
        // again. The timespec values keep the fractions of a second, so the time is truly the
        // same.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
}

int tst_IvLog::initLog(int defaultLevel, int cacheSeconds)
{
    return IV_InitLog("config.ini", defaultLevel, cacheSeconds, logDir().toStdString(),
                      configDir().toStdString());
}

void tst_IvLog::readSettings_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file at all
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<qint64>("sizeBytes");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("fileName");

    const qint64 mb = 1024 * 1024;
    QTest::newRow("no file gives the defaults") << QByteArray() << 3 << "CU:3,DAX:3" << 10 * mb << 7 << "cu.log";
    QTest::newRow("default file with comments")
        << iniFile(";1 console, 2 file, 3 both: 3 for development, 2 for production\n"
                   "Type=3\n"
                   ";modules CMU,MDU,NRU,DAX,DM,SCU,SDK,WTD,CU,FACE,IAU,MSG; 7 development, 3 production\n"
                   "Level=CU:3,DAX:3\nSize=10\nDays=7\nLogFileName=cu.log")
        << 3 << "CU:3,DAX:3" << 10 * mb << 7 << "cu.log";
    QTest::newRow("development values")
        << iniFile("Type=2\nLevel=CU:7,DAX:7,FACE:5\nSize=1\nDays=30\nLogFileName=client.log")
        << 2 << "CU:7,DAX:7,FACE:5" << mb << 30 << "client.log";
    QTest::newRow("quoted values and trailing blanks")
        << iniFile("Type = 1   \nLevel=\"CU:7, DAX:5\"  \nLogFileName=\"my log.txt\"")
        << 1 << "CU:7,DAX:5" << 10 * mb << 7 << "my log.txt";
    // Key names are matched without regard to case.
    QTest::newRow("names in lower case") << iniFile("type=2\nlevel=CU:6\nsize=2") << 2 << "CU:6" << 2 * mb << 7
                                         << "cu.log";
    QTest::newRow("hash comments") << iniFile("#Level=CU:7\n# Days=1") << 3 << "CU:3,DAX:3" << 10 * mb << 7
                                   << "cu.log";
    // Only the keys between [Log] and the next section count, so of these just Days=3 is taken.
    // This row also has no byte-order mark.
    QTest::newRow("same keys in other sections do not count")
        << QByteArray("[loginSettings]\r\nLevel=CU:8\r\nSize=99\r\n[Log]\r\nDays=3\r\n[Other]\r\nType=1\r\n")
        << 3 << "CU:3,DAX:3" << 10 * mb << 3 << "cu.log";
    // Each bad value falls back on its own default. The file name is refused because it would lead
    // out of the log directory.
    QTest::newRow("unusable values keep the defaults")
        << iniFile("Type=9\nSize=-1\nDays=abc\nLogFileName=../escape.log") << 3 << "CU:3,DAX:3" << 10 * mb << 7
        << "cu.log";
    // A Level line replaces the default list and is not merged with it: CU:x is dropped and CU
    // does not return at 3. An entry without a name, without a number or with a fraction is
    // skipped, while blanks around the 6 are allowed.
    QTest::newRow("malformed level entries skipped") << iniFile("Level=CU:x,:4,DAX:5,FACE,SDK: 6 ,MSG:3.5")
                                                     << 3 << "DAX:5,SDK:6" << 10 * mb << 7 << "cu.log";
    // An empty Level differs from a missing one: it leaves no module named, where a missing one
    // keeps CU:3,DAX:3.
    QTest::newRow("empty level names no module") << iniFile("Level=") << 3 << "" << 10 * mb << 7 << "cu.log";
    // 0.01 of 1,048,576 is 10,485.76 bytes, rounded to 10,486.
    QTest::newRow("fraction of a megabyte") << iniFile("Size=0.01") << 3 << "CU:3,DAX:3" << qint64(10486) << 7
                                            << "cu.log";
}

void tst_IvLog::readSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(int, type);
    QFETCH(QString, levels);
    QFETCH(qint64, sizeBytes);
    QFETCH(int, days);
    QFETCH(QString, fileName);

    const QString path = configDir() + QStringLiteral("config.ini");
    // A null array means no file, which is not the same as an empty one, hence isNull() and not
    // isEmpty(). The file is closed at the end of this block, before the settings are read.
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    const LogSettings settings = LogSettings::read(path.toStdString());
    QCOMPARE(settings.type, type);
    QCOMPARE(levelsText(settings.levels), levels);
    QCOMPARE(qint64(settings.fileSizeBytes), sizeBytes);
    QCOMPARE(settings.days, days);
    QCOMPARE(QString::fromStdString(settings.fileName), fileName);
}

void tst_IvLog::moduleLevels_data()
{
    QTest::addColumn<QByteArray>("level");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("written");

    // Ordered from gravest to least, as Poco numbers its priorities from 1 to 8, so level n keeps
    // the first n names: level 3 gives fatal, critical and error.
    const QStringList all = {"fatal", "critical", "error", "warning", "notice", "information", "debug", "trace"};
    QTest::newRow("production level keeps errors and worse") << QByteArray("CU:3,DAX:3") << "CU" << QStringList(all.mid(0, 3));
    QTest::newRow("level 4 adds warnings") << QByteArray("CU:4") << "CU" << QStringList(all.mid(0, 4));
    QTest::newRow("development level adds debug") << QByteArray("CU:7") << "CU" << QStringList(all.mid(0, 7));
    QTest::newRow("level 0 silences the module") << QByteArray("CU:0") << "CU" << QStringList();
    QTest::newRow("above 8 keeps everything") << QByteArray("CU:12") << "CU" << all;
    QTest::newRow("each module its own level") << QByteArray("DAX:7,CU:3") << "DAX" << QStringList(all.mid(0, 7));
    // IV_InitLog is given 4 as the default level below.
    QTest::newRow("unnamed module takes the default level") << QByteArray("CU:7") << "FACE" << QStringList(all.mid(0, 4));
}

void tst_IvLog::moduleLevels()
{
    QFETCH(QByteArray, level);
    QFETCH(QString, module);
    QFETCH(QStringList, written);

    writeConfig("Type=2\nLevel=" + level);
    QCOMPARE(initLog(4), 0);
    // One message is sent at each priority with the priority's name as its text, so the file shows
    // directly which ones passed.
    Poco::Logger &logger = Poco::Logger::get(module.toStdString());
    logger.fatal("fatal");
    logger.critical("critical");
    logger.error("error");
    logger.warning("warning");
    logger.notice("notice");
    logger.information("information");
    logger.debug("debug");
    logger.trace("trace");
    QCOMPARE(IV_WriteAllCacheLog(), 0);

    QCOMPARE(textsOf(readLines(logFile()), module), written);
}

void tst_IvLog::typeDecidesWhetherAFileIsWritten_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("file");
    QTest::newRow("console only") << 1 << false;
    QTest::newRow("file only") << 2 << true;
    QTest::newRow("both") << 3 << true;
}

void tst_IvLog::typeDecidesWhetherAFileIsWritten()
{
    QFETCH(int, type);
    QFETCH(bool, file);
    writeConfig("Type=" + QByteArray::number(type) + "\nLevel=CU:3");
    QCOMPARE(initLog(), 0);
    Poco::Logger::get("CU").error("type test");
    QCOMPARE(IV_WriteAllCacheLog(), 0);
    // With the console alone there is no file to read, and the reader's empty list is the expected
    // result.
    QCOMPARE(textsOf(readLines(logFile()), "CU"), file ? QStringList{"type test"} : QStringList());
}

void tst_IvLog::errorsDoNotWaitForTheCache()
{
    writeConfig("Type=2\nLevel=CU:7");
    QCOMPARE(initLog(3, 60), 0);
    // This line alone would wait in the cache. The error must bring it along and stay behind it,
    // so the order is checked too.
    Poco::Logger::get("CU").information("routine");
    Poco::Logger::get("CU").error("failure");
    // No flush: with a minute of caching, only the error's urgency writes.
    QTRY_COMPARE_WITH_TIMEOUT(textsOf(readLines(logFile()), "CU"), (QStringList{"routine", "failure"}), 2000);
}

void tst_IvLog::unInitWritesTheCache()
{
    writeConfig("Type=2\nLevel=CU:7");
    QCOMPARE(initLog(3, 60), 0);
    Poco::Logger::get("CU").information("before exit");
    IV_UnInitLog();
    QCOMPARE(textsOf(readLines(logFile()), "CU"), QStringList{"before exit"});
    // A line logged after the shutdown must still be written, and without a cache, as nothing
    // flushes here.
    Poco::Logger::get("CU").information("late line");
    QCOMPARE(textsOf(readLines(logFile()), "CU"), (QStringList{"before exit", "late line"}));
}

void tst_IvLog::levelChangeInTheFileTakesEffect_data()
{
    QTest::addColumn<int>("save");
    QTest::newRow("saved through a new file") << int(Save::ByRename);
    QTest::newRow("saved in place") << int(Save::InPlace);
    // As when two saves fall within one tick of the file system's clock.
    QTest::newRow("saved in place, time unchanged") << int(Save::InPlaceKeepingTime);
}

void tst_IvLog::levelChangeInTheFileTakesEffect()
{
    QFETCH(int, save);
    // Every Level below has the same length, so the size never tells.
    writeConfig("Type=2\nLevel=CU:3", Save(save));
    QCOMPARE(initLog(4, 60), 0);
    // Created after the log has started, so the start's own reading of the file is not counted.
    KelvaneTest::FileOpenCounter reads(configDir() + QStringLiteral("config.ini"));
    QVERIFY(reads.isValid());
    // Polls every 20 ms so the test need not wait long; set before the watching begins.
    IV_SetLogWatchInterval(20);
    QCOMPARE(IV_WatchLogLevelChanged(), 0);
    Poco::Logger &cu = Poco::Logger::get("CU");
    // Debug is priority 7, so at level 3 this line must be dropped.
    cu.debug("while at 3");
    // The watcher must have read the first file (at least twice: its first
    // poll and one comparing with it) for the unchanged-time case to mean anything.
    QVERIFY(reads.waitForOpens(2));

    writeConfig("Type=2\nLevel=CU:7", Save(save));
    // The logger was fetched before the change, so the watcher must alter the existing object;
    // code that holds on to a logger then follows the file as well.
    QTRY_COMPARE_WITH_TIMEOUT(cu.getLevel(), 7, 2000);
    cu.debug("while at 7");

    writeConfig("Type=2\nLevel=DX:7", Save(save));
    QTRY_COMPARE_WITH_TIMEOUT(cu.getLevel(), 4, 2000); // no longer named: the default level
    cu.debug("back at the default");

    QCOMPARE(IV_WriteAllCacheLog(), 0);
    // The first debug line met level 3 and the last one the default 4, so only the middle one
    // passes.
    QCOMPARE(textsOf(readLines(logFile()), "CU"), QStringList{"while at 7"});
    // The watcher read the whole file again and again, password included.
    QFile file(logFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(kStoredPassword));
    // The interval holds for the whole process, so it is raised again for the tests that follow.
    IV_SetLogWatchInterval(1000);
}

void tst_IvLog::rotationKeepsFilesBoundedAndOldOnesPurged()
{
    writeConfig("Type=2\nLevel=CU:7\nSize=0.01\nDays=7");
    const qint64 limit = 10486;

    // An archive from long ago goes at the next rotation; other files stay.
    const QString stale = logDir() + QStringLiteral("cu.log.20000101000000");
    // Just as old as the archive and in the same directory, but without the log file's name in
    // front, so the purge must leave it alone.
    const QString foreign = logDir() + QStringLiteral("notes.txt");
    for (const QString &path : {stale, foreign}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old\n");
        QVERIFY(f.flush()); // else closing would write, and set the time, again
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-10), QFileDevice::FileModificationTime));
    }

    QCOMPARE(initLog(3, 60), 0);
    const int count = 400;
    // Each text has 89 characters, so 400 of them make 35,600 bytes without their prefixes. That
    // is more than three files of 10,486 bytes, which is why at least four are expected below.
    const QString padding(80, QLatin1Char('p'));
    for (int i = 0; i < count; ++i)
        Poco::Logger::get("CU").information(QStringLiteral("line %1 %2").arg(i, 3, 10, QLatin1Char('0')).arg(padding).toStdString());
    QCOMPARE(IV_WriteAllCacheLog(), 0);

    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(foreign));

    const QFileInfoList files = QDir(logDir()).entryInfoList({"cu.log*"}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 4, qPrintable(QString::number(files.size())));
    QStringList texts;
    int longest = 0;
    for (const QFileInfo &info : files) {
        int malformed = 0;
        const QVector<LogLine> lines = readLines(info.filePath(), &malformed);
        QCOMPARE(malformed, 0);
        texts << textsOf(lines, "CU");
        // The 64 allows for what stands before the text in a line. A file may pass its limit by
        // one line at most, so the longest line sets the tolerance.
        for (const LogLine &l : lines)
            longest = qMax(longest, l.text.size() + 64);
    }
    // A file is begun anew once it has reached the size, before the next line.
    for (const QFileInfo &info : files)
        QVERIFY2(info.size() < limit + longest, qPrintable(info.fileName() + QString::number(info.size())));
    texts.sort();
    // The full count together with no duplicates proves that rotation neither lost a line nor
    // wrote one twice.
    QCOMPARE(texts.size(), count);
    QCOMPARE(texts.removeDuplicates(), 0);
}

void tst_IvLog::missingLogDirectoryLosesLinesUntilItExists()
{
    writeConfig("Type=2\nLevel=CU:7");
    const QString absent = m_dir->path() + QStringLiteral("/absent/");
    // The start reports -1 but leaves logging in place: lines are dropped and counted until the
    // directory appears, with no second start.
    QCOMPARE(IV_InitLog("config.ini", 3, 60, absent.toStdString(), configDir().toStdString()), -1);
    Poco::Logger::get("CU").error("nowhere to go");
    Poco::Logger::get("CU").information("neither");
    QCOMPARE(IV_WriteAllCacheLog(), 0);
    // The log system must not create the directory itself.
    QVERIFY(!QFileInfo::exists(absent));

    QVERIFY(QDir().mkpath(absent));
    Poco::Logger::get("CU").information("arrived");
    QCOMPARE(IV_WriteAllCacheLog(), 0);
    const QVector<LogLine> lines = readLines(absent + QStringLiteral("cu.log"));
    QCOMPARE(textsOf(lines, "CU"), QStringList{"arrived"});
    // The count covers the two CU lines above, and the notice is written under the module LOG once
    // the file can be opened.
    QCOMPARE(textsOf(lines, "LOG"), QStringList{"2 log lines were lost"});
}

void tst_IvLog::concurrentWritersLoseNothing()
{
    writeConfig("Type=2\nLevel=CU:7");
    QCOMPARE(initLog(3, 60), 0);
    const int threads = 4;
    const int perThread = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run. perThread is a constant and needs no capture.
        writers.emplace_back([t] {
            Poco::Logger &cu = Poco::Logger::get("CU");
            for (int i = 0; i < perThread; ++i)
                cu.information("t" + std::to_string(t) + " n" + std::to_string(i));
        });
    }
    // All threads must be done before the flush, or lines logged after it would be missing from
    // the count.
    for (std::thread &w : writers)
        w.join();
    QCOMPARE(IV_WriteAllCacheLog(), 0);

    int malformed = 0;
    const QStringList texts = textsOf(readLines(logFile(), &malformed), "CU");
    QCOMPARE(malformed, 0);
    QCOMPARE(texts.size(), threads * perThread);
    // Holds the next number expected from each thread. Lines of different threads may mix freely,
    // but "t2 n17" is right only if thread 2 has already shown 0 to 16.
    QVector<int> next(threads, 0);
    for (const QString &text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        const int t = parts.at(0).mid(1).toInt();
        QCOMPARE(parts.at(1).mid(1).toInt(), next[t]); // each thread's lines in its order
        ++next[t];
    }
}

// Nothing here draws, so a core application object is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_IvLog)
#include "tst_ivlog.moc"
