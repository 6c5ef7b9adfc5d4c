// The record download task file: what is written reads back, damaged and
// foreign files are never written into nor read, records stand alone, and
// each change acts on the section its caller means.

#include "backup/readwritebackupxml.h"
#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

// Puts ReadWriteBackupXML to work on files in a temporary folder, without a window or simulator.
// Every test and every data row starts with an empty folder and a new object whose path points
// into it, though no file exists yet. Tests either add tasks through the class or place raw bytes
// with a helper, then compare the parsed lists or the bytes on disk. Going around the class for
// bytes matters, because a reader and writer with the same mistake would agree with each other.
class tst_ReadWriteBackupXML : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void writtenTasksReadBack();
    void readingAFile_data();
    void readingAFile();
    void aFileThatIsNotOursIsKeptAsideOnTheFirstChange_data();
    void aFileThatIsNotOursIsKeptAsideOnTheFirstChange();
    void changesActOnTheirOwnSection();
    void noPathTouchesNothing();
    void theTaskFileIsTheOwnersOnly_data();
    void theTaskFileIsTheOwnersOnly();

private:
    static BackupTaskInfo task(const QString &uid, const QString &begin, const QString &end);
    QString path() const { return m_dir->filePath(QStringLiteral("BackupConfig.xml")); }
    void write(const QByteArray &bytes) const;
    QByteArray fileBytes() const;

    // Replaced before each test and each data row. QTemporaryDir deletes its folder with all files
    // when it is destroyed, so nothing set aside by one row is counted in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ReadWriteBackupXML> m_xml;
};

BackupTaskInfo tst_ReadWriteBackupXML::task(const QString &uid, const QString &begin, const QString &end)
{
    BackupTaskInfo t;
    t.uid = uid;
    t.startTime = begin;
    t.endTime = end;
    // Made with the same function the window's tasks use, so equal channel, start and end give
    // equal keys. One test relies on this to have the same record in two sections.
    t.uuid = BackupTaskInfo::makeKey(uid, begin, end);
    t.currTime = begin;
    t.size = QStringLiteral("0");
    t.dir = QStringLiteral("/videos/Gate/") + uid;
    t.precent = QStringLiteral("0%");
    // Angle brackets, an ampersand and quotes all have a meaning in XML, so this name reads back
    // only if it is escaped on writing.
    t.channelName = QStringLiteral("Gate <Entrance> & \"Yard\"");
    // A remark that must not come back: reading puts the paused text in its place.
    t.remark = QStringLiteral("anything");
    t.streamId = QStringLiteral("2");
    return t;
}

void tst_ReadWriteBackupXML::write(const QByteArray &bytes) const
{
    // The file is closed when f goes out of scope, so the bytes are on disk before the class opens
    // it.
    QFile f(path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray tst_ReadWriteBackupXML::fileBytes() const
{
    QFile f(path());
    // A missing file and an empty one both give an empty array, so use this only where the file is
    // known to exist or its content is searched.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_ReadWriteBackupXML::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ReadWriteBackupXML::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_xml.reset(new ReadWriteBackupXML(QStringLiteral("BackupConfig")));
    m_xml->setXMLFilePath(path());
}

void tst_ReadWriteBackupXML::writtenTasksReadBack()
{
    QVERIFY(m_xml->createXML());
    const BackupTaskInfo a = task(QStringLiteral("1#1#1"), QStringLiteral("2026-12-17 10:00:00"),
                                  QStringLiteral("2026-12-17 10:01:00"));
    const BackupTaskInfo b = task(QStringLiteral("1#2#1"), QStringLiteral("2026-12-17 11:00:00"),
                                  QStringLiteral("2026-12-17 11:00:30"));
    m_xml->addXMLNode(ReadWriteBackupXML::Running, {a, b});
    m_xml->addXMLNode(ReadWriteBackupXML::Finished, {b});
    // An empty batch still makes its section.
    QVERIFY(fileBytes().contains("<Backuped>"));

    BackupTaskInfo progressed = a;
    progressed.currTime = QStringLiteral("2026-12-17 10:00:40");
    progressed.precent = QStringLiteral("66");
    // The update takes no section. It finds the record by its key and must replace the changed
    // fields while leaving the second record as it was.
    m_xml->updateXML(progressed);

    QVector<BackupTaskInfo> running;
    m_xml->readBackupingData(running);
    QCOMPARE(running.size(), 2);
    const QString paused = AppLanguageTr::translate("TK_Paused");
    QCOMPARE(running.at(0).uuid, a.uuid);
    QCOMPARE(running.at(0).currTime, progressed.currTime);
    QCOMPARE(running.at(0).precent, QStringLiteral("66"));
    QCOMPARE(running.at(0).channelName, a.channelName);
    QCOMPARE(running.at(0).dir, a.dir);
    QCOMPARE(running.at(0).streamId, QStringLiteral("2"));
    QCOMPARE(running.at(1).currTime, b.currTime);
    // Whatever remark was written, a task read from the running section comes back as paused,
    // because no download survives the end of the program.
    for (const BackupTaskInfo &t : running) {
        QCOMPARE(t.remark, paused);
        QCOMPARE(t.state, int(BackupPaused));
    }
    QVector<BackupTaskInfo> finished;
    m_xml->readBackupedData(finished);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).uuid, b.uuid);
    QCOMPARE(finished.at(0).remark, paused);
    // Indented by four, and never left half written beside.
    QVERIFY(fileBytes().contains("\n    <Backuping>"));
    // The listing shows every regular file in the folder, so a temporary file left over from
    // saving would fail here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("BackupConfig.xml")});
}

void tst_ReadWriteBackupXML::readingAFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // uuid:currTime of each record read, or "unchanged" when the list stays as it was.
    QTest::addColumn<QStringList>("expected");

    const QByteArray record = "<UUID id=\"k1\"><UID>u1</UID><StartTime>s</StartTime><CurrTime>c1</CurrTime></UUID>";
    // A file without a version is accepted, while the next row's unknown version is refused as a
    // whole.
    QTest::newRow("no version attribute") << QByteArray("<BackupConfig><Backuping>" + record + "</Backuping></BackupConfig>")
                                          << QStringList{QStringLiteral("k1:c1")};
    QTest::newRow("version 2.0") << QByteArray("<BackupConfig version=\"2.0\"><Backuping>" + record
                                               + "</Backuping></BackupConfig>")
                                 << QStringList{QStringLiteral("unchanged")};
    QTest::newRow("another root") << QByteArray("<Other version=\"1.0\"><Backuping>" + record + "</Backuping></Other>")
                                  << QStringList{QStringLiteral("unchanged")};
    QTest::newRow("no XML") << QByteArray("<BackupConfig><Backuping><UUID id=") << QStringList{QStringLiteral("unchanged")};
    QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("unchanged")};
    // A record without a key is left out; those after it are still read.
    QTest::newRow("record without id") << QByteArray("<BackupConfig version=\"1.0\"><Backuping>" + record
                                                     + "<UUID id=\"\"><CurrTime>x</CurrTime></UUID>"
                                                       "<UUID id=\"k3\"><CurrTime>c3</CurrTime></UUID>"
                                                       "</Backuping></BackupConfig>")
                                       << QStringList{QStringLiteral("k1:c1"), QStringLiteral("k3:c3")};
    // A missing element leaves its field empty, not the record before's value.
    QTest::newRow("record missing an element") << QByteArray("<BackupConfig version=\"1.0\"><Backuping>" + record
                                                             + "<UUID id=\"k2\"><UID>u2</UID></UUID>"
                                                               "</Backuping></BackupConfig>")
                                               << QStringList{QStringLiteral("k1:c1"), QStringLiteral("k2:")};
    // Both sections with the running name are read, in file order, although a finished section
    // stands between them.
    QTest::newRow("two running sections") << QByteArray("<BackupConfig version=\"1.0\"><Backuping>" + record
                                                        + "</Backuping><Backuped/><Backuping>"
                                                          "<UUID id=\"k4\"><CurrTime>c4</CurrTime></UUID>"
                                                          "</Backuping></BackupConfig>")
                                          << QStringList{QStringLiteral("k1:c1"), QStringLiteral("k4:c4")};
}

void tst_ReadWriteBackupXML::readingAFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    write(content);
    // A marker entry tells two outcomes apart: a refused file leaves the list with the marker,
    // while a readable one replaces the content. With an empty list at the start, a refusal would
    // look like a file without records.
    BackupTaskInfo before;
    before.uuid = QStringLiteral("before");
    QVector<BackupTaskInfo> list{before};
    m_xml->readBackupingData(list);
    QStringList got;
    if (list.size() == 1 && list.first().uuid == QLatin1String("before"))
        got << QStringLiteral("unchanged");
    else
        for (const BackupTaskInfo &t : list)
            got << t.uuid + QLatin1Char(':') + t.currTime;
    QCOMPARE(got, expected);
    // Only the row with the incomplete record expects "k2:". The record before it has the start
    // time "s", so a value carried over from record to record would show up here.
    if (expected.contains(QStringLiteral("k2:")))
        QVERIFY(list.at(1).startTime.isEmpty());
    // Reading never changes the file.
    QCOMPARE(fileBytes(), content);
}

void tst_ReadWriteBackupXML::aFileThatIsNotOursIsKeptAsideOnTheFirstChange_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no XML") << QByteArray("<BackupConfig><Backuping><UUID");
    QTest::newRow("version 2.0") << QByteArray("<BackupConfig version=\"2.0\"><Backuping/></BackupConfig>");
    QTest::newRow("another root") << QByteArray("<LastSaveConfig version=\"1.0\"/>");
}

void tst_ReadWriteBackupXML::aFileThatIsNotOursIsKeptAsideOnTheFirstChange()
{
    QFETCH(QByteArray, content);
    write(content);
    // Updates and deletions have nothing to act on there and leave it alone.
    const BackupTaskInfo a = task(QStringLiteral("9#9#9"), QStringLiteral("2026-12-17 10:00:00"),
                                  QStringLiteral("2026-12-17 10:01:00"));
    // A change that finds no record must not rewrite or move the file. Only adding a task, which
    // has to store something, may set it aside.
    m_xml->updateXML(a);
    m_xml->deleteXML({a.uuid});
    QCOMPARE(fileBytes(), content);

    QVERIFY(m_xml->createXML()); // an existing file stays as it is
    m_xml->addXMLNode(ReadWriteBackupXML::Running, {a});
    QVector<BackupTaskInfo> running;
    m_xml->readBackupingData(running);
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first().uuid, a.uuid);
    // The name ends in a varying part, hence the pattern. Exactly one match means that the file
    // was moved once, and the comparison below that its bytes are intact.
    const QStringList aside = QDir(m_dir->path()).entryList({QStringLiteral("BackupConfig.xml.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(m_dir->filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
}

void tst_ReadWriteBackupXML::changesActOnTheirOwnSection()
{
    // The same range finished once and requested again: a record in each section.
    const BackupTaskInfo a = task(QStringLiteral("1#1#1"), QStringLiteral("2026-12-17 10:00:00"),
                                  QStringLiteral("2026-12-17 10:01:00"));
    BackupTaskInfo done = a;
    // With the position cleared, the two records share a key but differ in content, so an update
    // that reaches the wrong section becomes visible.
    done.currTime.clear();
    m_xml->addXMLNode(ReadWriteBackupXML::Finished, {done});
    m_xml->addXMLNode(ReadWriteBackupXML::Running, {a});
    QVERIFY(m_xml->hasRecord(ReadWriteBackupXML::Finished, a.uuid));
    QVERIFY(m_xml->hasRecord(ReadWriteBackupXML::Running, a.uuid));

    BackupTaskInfo progressed = a;
    progressed.currTime = QStringLiteral("2026-12-17 10:00:30");
    m_xml->updateXML(progressed);
    QVector<BackupTaskInfo> running, finished;
    m_xml->readBackupingData(running);
    m_xml->readBackupedData(finished);
    QCOMPARE(running.first().currTime, progressed.currTime);
    // The finished record had the same key as the updated one and must still have its empty
    // position.
    QCOMPARE(finished.first().currTime, QString());

    // The running download finishes: its running record goes, the finished one stays.
    m_xml->deleteXML({a.uuid}, ReadWriteBackupXML::Running);
    QVERIFY(!m_xml->hasRecord(ReadWriteBackupXML::Running, a.uuid));
    QVERIFY(m_xml->hasRecord(ReadWriteBackupXML::Finished, a.uuid));
    m_xml->deleteXML({a.uuid}, ReadWriteBackupXML::Finished);
    QVERIFY(!m_xml->hasRecord(ReadWriteBackupXML::Finished, a.uuid));
}

void tst_ReadWriteBackupXML::noPathTouchesNothing()
{
    // A separate object, because init() has already given m_xml a path.
    ReadWriteBackupXML xml(QStringLiteral("BackupConfig"));
    const BackupTaskInfo a = task(QStringLiteral("1"), QStringLiteral("2026-12-17 10:00:00"),
                                  QStringLiteral("2026-12-17 10:01:00"));
    xml.addXMLNode(0, {a});
    xml.updateXML(a);
    xml.deleteXML({a.uuid});
    QVector<BackupTaskInfo> list{a};
    xml.readBackupingData(list);
    // The list is handed in with one entry and must keep it: without a path, reading neither
    // clears nor fills it.
    QCOMPARE(list.size(), 1);
    QVERIFY(!xml.createXML());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    // The window names a file in the configuration directory.
    QVERIFY(ReadWriteBackupXML::defaultFilePath().endsWith(QLatin1String("/BackupConfig.xml")));
}


void tst_ReadWriteBackupXML::theTaskFileIsTheOwnersOnly_data()
{
    QTest::addColumn<bool>("olderFile");
    QTest::newRow("a new file in a new folder") << false;
    QTest::newRow("an older file others could read") << true;
}

void tst_ReadWriteBackupXML::theTaskFileIsTheOwnersOnly()
{
    QFETCH(bool, olderFile);
    // The usual umask would leave new files readable by everyone.
    const mode_t before = ::umask(022);
    // The folder does not exist in the first row, so the class has to create it as well as the
    // file, and both are checked for their permissions.
    const QString folder = m_dir->filePath(QStringLiteral("config"));
    const QString file = folder + QStringLiteral("/BackupConfig.xml");
    if (olderFile) {
        QVERIFY(QDir().mkpath(folder));
        // Any content will do to get an existing file, so the test copies its own source. That is
        // not a task file, so adding a task is expected to set it aside and write a new one.
        QFile::copy(QFINDTESTDATA("tst_readwritebackupxml.cpp"), file);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
    }
    m_xml->setXMLFilePath(file);
    QVERIFY(m_xml->createXML());
    m_xml->addXMLNode(ReadWriteBackupXML::Running, {task(QStringLiteral("1#1#1"), QStringLiteral("2026-12-17 10:00:00"),
                                                         QStringLiteral("2026-12-17 10:01:00"))});
    ::umask(before);
    // All six permission bits of group and others. A result of 0 means that none is left, whatever
    // the umask allowed.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(int(QFileInfo(file).permissions() & others), 0);
    QCOMPARE(int(QFileInfo(folder).permissions() & others), 0);
    // Guards against a file that passes the check above only because nobody, the owner included,
    // can write it.
    QVERIFY(QFileInfo(file).permissions() & QFileDevice::WriteOwner);
}

// No widgets are used, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(tst_ReadWriteBackupXML)
#include "tst_readwritebackupxml.moc"
