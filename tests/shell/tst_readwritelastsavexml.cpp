// The saved window layout file: what each kind of entry becomes on disk and
// back, the older forms still read, and that nothing the operator had is lost
// to a damaged file or a crash in the middle of a save.

#include "shell/window/readwritelastsavexml.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using Windows = QVector<NavigationWidgetInfo>;

// Each test works on its own file in a fresh temporary directory. Fixtures are read in place but
// copied there before anything writes to them. Results are compared as text: describe() shows what
// was read back into memory, structure() shows what lies on disk. Saving is tried both in the
// window manager's separate steps and through writeAll().
class tst_ReadWriteLastSaveXML : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void saveSequenceReplacesWindows();
    void picInPicPos_data();
    void picInPicPos();
    void readFixture_data();
    void readFixture();
    void emptyFileGetsDeclarationAndRoot();
    void otherEncodingStaysReadable_data();
    void otherEncodingStaysReadable();
    void deleteKeepsRootAttributesAndComments();
    void unparsableFileLeftUntouched();
    void writeAllSetsAsideWhatIsNotOurs_data();
    void writeAllSetsAsideWhatIsNotOurs();
    void writesReplaceTheFileWhole();
    void failedWriteReportsFalse();
    void emptyPathTouchesNothing();

private:
    static QString fixture(const QString &name);
    // A file that cannot be opened gives a marker text, so a missing file never looks like an
    // empty one.
    static QByteArray bytesOf(const QString &path);
    // The file starts with the XML declaration, version 1.0, UTF-8.
    static bool hasDeclaration(const QString &path);
    static QString describe(const Windows &windows);
    // Groups and their entry ids per window, as written: "Preview(1,-4) AiPreview() Map(-2)".
    static QString structure(const QString &path);
    // The defaults are those of an entry without a saved layout, so a test names only what it is
    // about.
    static PREVIEWCONFIGPARAM entry(const QString &uuid, int functionId, const QString &layoutId = QStringLiteral("-1"),
                                    const QString &layoutMode = QStringLiteral("1"),
                                    const QVector<QPair<int, int>> &layout = {}, int pipModel = 0,
                                    const QVector<QString> &pipPos = {});
    static Windows everyEntryKind();
    // The window manager's save: empty the root, then append the windows.
    static void saveAsWindowManager(ReadWriteLastSaveXML &file, const QString &path, const Windows &windows);

    // Owned by the test object: created in init(), deleted in cleanup().
    QTemporaryDir *m_dir = nullptr;
    QString m_path;
};

Q_DECLARE_METATYPE(Windows)

void tst_ReadWriteLastSaveXML::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Runs before each test and each data row. The file itself is not created, so a test starts with a
// path to a file that does not exist yet.
void tst_ReadWriteLastSaveXML::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("LastSaveConfig.xml"));
}

void tst_ReadWriteLastSaveXML::cleanup()
{
    // Deleting the object also removes the directory with the files a test left in it.
    delete m_dir;
    m_dir = nullptr;
}

// The source directory is joined to the path as a string literal, so the build must define the
// macro as a quoted text.
QString tst_ReadWriteLastSaveXML::fixture(const QString &name)
{
    return QStringLiteral(KELVANE_SOURCE_DIR "/tests/shell/data/") + name;
}

QByteArray tst_ReadWriteLastSaveXML::bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Compares the exact bytes, including the line break after the declaration, so a change in spacing
// or in the case of the encoding name counts as a difference.
bool tst_ReadWriteLastSaveXML::hasDeclaration(const QString &path)
{
    return bytesOf(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

// A window reads as main flag, X, Y, width, height, state, then its entries in brackets. An entry
// reads as id, page, layout, mode, picture-in-picture mode, channel pairs, position texts:
// "1/1/12/9/0/101:0,104:3/" is live view 1 with layout 12, mode 9, two pairs and no position.
// Order is kept, which the comparison of the records themselves would not notice.
QString tst_ReadWriteLastSaveXML::describe(const Windows &windows)
{
    QStringList out;
    for (const NavigationWidgetInfo &w : windows) {
        QStringList entries;
        for (const PREVIEWCONFIGPARAM &p : w.previewParams) {
            QStringList pairs;
            for (const auto &pair : p.layoutInfo)
                pairs << QStringLiteral("%1:%2").arg(pair.first).arg(pair.second);
            QStringList pos = p.picInPicPos.toList();
            entries << QStringList{p.uuid,
                                   QString::number(p.functionId),
                                   p.layoutId,
                                   p.layoutMode,
                                   QString::number(p.picInPicModel),
                                   pairs.join(QLatin1Char(',')),
                                   pos.join(QLatin1Char(','))}
                           .join(QLatin1Char('/'));
            // Never stored: must come back as a default entry has them.
            if (p.openMode != 0 || p.openArg != 0 || !p.openNewPage)
                entries.last() += QStringLiteral("!open");
        }
        out << QStringLiteral("%1,%2,%3,%4,%5,%6 [%7]")
                   .arg(int(w.bMainFlag))
                   .arg(w.X)
                   .arg(w.Y)
                   .arg(w.Width)
                   .arg(w.Height)
                   .arg(w.WndState)
                   .arg(entries.join(QStringLiteral("; ")));
    }
    return out.join(QStringLiteral(" + "));
}

QString tst_ReadWriteLastSaveXML::structure(const QString &path)
{
    QDomDocument doc;
    if (!doc.setContent(bytesOf(path)))
        return QStringLiteral("<not XML>");
    QStringList windows;
    const QDomElement root = doc.documentElement();
    // Walking by element skips comments and text, so those do not show up in the result.
    for (QDomElement w = root.firstChildElement(); !w.isNull(); w = w.nextSiblingElement()) {
        QStringList groups;
        for (QDomElement g = w.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
            QStringList ids;
            for (QDomElement e = g.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                ids << e.tagName() + QLatin1Char('=') + e.attribute(QStringLiteral("id"));
            groups << g.tagName() + QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        windows << w.tagName() + QLatin1Char(':') + groups.join(QLatin1Char(' '));
    }
    return root.tagName() + QLatin1Char('@') + root.attribute(QStringLiteral("version")) + QStringLiteral(" ")
        + windows.join(QStringLiteral(" | "));
}

PREVIEWCONFIGPARAM tst_ReadWriteLastSaveXML::entry(const QString &uuid, int functionId, const QString &layoutId,
                                                   const QString &layoutMode, const QVector<QPair<int, int>> &layout,
                                                   int pipModel, const QVector<QString> &pipPos)
{
    PREVIEWCONFIGPARAM p;
    p.uuid = uuid;
    p.functionId = functionId;
    p.layoutId = layoutId;
    p.layoutMode = layoutMode;
    p.layoutInfo = layout;
    p.picInPicModel = pipModel;
    p.picInPicPos = pipPos;
    return p;
}

// The first window mixes the three groups in tab order, so writing has to sort the entries; the
// second has no entries at all. Several tests take mid(1) to get just that second window.
Windows tst_ReadWriteLastSaveXML::everyEntryKind()
{
    NavigationWidgetInfo main;
    main.bMainFlag = true;
    main.X = 10;
    main.Y = 20;
    main.Width = 1600;
    main.Height = 900;
    main.WndState = 0;
    // In tab order, as the tab widget collects them.
    main.previewParams = {
        entry(QStringLiteral("1"), 1, QStringLiteral("12"), QStringLiteral("9"), {{101, 0}, {104, 3}}),
        entry(QStringLiteral("-2"), 7),
        entry(QStringLiteral("-1"), 14, QStringLiteral("-1"), QStringLiteral("4"), {{7, 0}}),
        entry(QStringLiteral("2"), 46, QStringLiteral("-1"), QStringLiteral("4"), {{8, 1}}, 1,
              {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("320"), QStringLiteral("240")}),
        entry(QStringLiteral("-4"), 23),
        entry(QStringLiteral("-5"), 25),
        entry(QStringLiteral("-6"), 39),
        // Texts that need escaping in an attribute survive.
        entry(QStringLiteral("-8"), 51, QStringLiteral("a\"<&>'b"), QString::fromUtf8("布局 1\t2")),
        entry(QStringLiteral("-9"), 55, QStringLiteral("-1"), QStringLiteral("1"), {}, 2,
              {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.5"), QStringLiteral("0.5")}),
    };
    // The indexes point at the entries -2 and -1. roundTrip() resets the same two, so moving an
    // entry in the list above means changing both places.
    main.previewParams[1].openMode = 1; // not stored: reads back as 0
    main.previewParams[2].openNewPage = false;

    NavigationWidgetInfo second; // no preview pages: three empty groups
    // A window on a screen to the left has a negative position, which must survive the round trip.
    second.X = -1920;
    second.WndState = 1;
    return {main, second};
}

// deleteXML() runs before the path is set, so it works on the path the object already has; callers
// therefore set it beforehand. createXML() has to come before addDataNode(), which appends to a
// root that must already exist.
void tst_ReadWriteLastSaveXML::saveAsWindowManager(ReadWriteLastSaveXML &file, const QString &path,
                                                   const Windows &windows)
{
    file.deleteXML();
    file.setXMLFilePath(path);
    file.createXML();
    file.addDataNode(windows);
}

// Both ways of saving must lead to the same file structure and the same records.
void tst_ReadWriteLastSaveXML::roundTrip_data()
{
    QTest::addColumn<bool>("writeAll");
    QTest::newRow("deleteXML, createXML, addDataNode") << false;
    QTest::newRow("writeAll") << true;
}

void tst_ReadWriteLastSaveXML::roundTrip()
{
    QFETCH(bool, writeAll);
    {
        // The writing object ends with this block. The reading below uses a new one, so it can
        // only see what reached the disk.
        ReadWriteLastSaveXML file;
        file.setXMLFilePath(m_path);
        if (writeAll)
            QVERIFY(file.writeAll(everyEntryKind()));
        else
            saveAsWindowManager(file, m_path, everyEntryKind());
    }

    QVERIFY(hasDeclaration(m_path));
    // Entry -1 belongs in AiPreview, -2 in Map and the others in Preview, each group keeping the
    // tab order. A window without entries still gets its three empty groups.
    QCOMPARE(structure(m_path),
             QStringLiteral("LastSaveConfig@1.0 "
                            "NavigationWidget:Preview(UUID=1,UUID=2,UUID=-4,UUID=-5,UUID=-6,UUID=-8,UUID=-9) "
                            "AiPreview(UUID=-1) Map(UUID=-2) | "
                            "NavigationWidget:Preview() AiPreview() Map()"));

    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    Windows read;
    file.readXML(read);
    QVERIFY(!file.lastReadFailed());
    // Entries come back group by group, not in tab order: 1, -2, -1, 2 and so on were saved, while
    // -1 and -2 are now last.
    QCOMPARE(describe(read),
             QString::fromUtf8("1,10,20,1600,900,0 [1/1/12/9/0/101:0,104:3/; 2/46/-1/4/1/8:1/10,20,320,240; "
                               "-4/23/-1/1/0//; -5/25/-1/1/0//; -6/39/-1/1/0//; -8/51/a\"<&>'b/布局 1\t2/0//; "
                               "-9/55/-1/1/2//0,0,0.5,0.5; -1/14/-1/4/0/7:0/; -2/7/-1/1/0//] + "
                               "0,-1920,0,0,0,1 []"));
    // The window manager compares what it reads with what it collects next.
    Windows expected = everyEntryKind();
    // The fields that are not stored are put back to their defaults before comparing.
    expected[0].previewParams[1].openMode = 0;
    expected[0].previewParams[2].openNewPage = true;
    // Passes although the order has changed, because the equality of the records ignores the order
    // of entries. Otherwise the window manager would see a change after each start.
    QCOMPARE(read, expected);
}

// Saves two windows and then one. Nothing of the first save may remain, whichever way the second
// one is done.
void tst_ReadWriteLastSaveXML::saveSequenceReplacesWindows()
{
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    saveAsWindowManager(file, m_path, everyEntryKind());

    NavigationWidgetInfo only;
    only.bMainFlag = true;
    only.previewParams = {entry(QStringLiteral("-5"), 25)};
    saveAsWindowManager(file, m_path, {only});
    Windows read;
    file.readXML(read);
    QCOMPARE(describe(read), QStringLiteral("1,0,0,0,0,1 [-5/25/-1/1/0//]"));

    // addDataNode alone appends to what the file holds.
    file.addDataNode({only});
    // The list is emptied first, so the size below counts only what this read delivers.
    read.clear();
    file.readXML(read);
    QCOMPARE(read.size(), 2);

    // The file holds two windows at this point, and writeAll() must leave one.
    QVERIFY(file.writeAll({only}));
    read.clear();
    file.readXML(read);
    QCOMPARE(describe(read), QStringLiteral("1,0,0,0,0,1 [-5/25/-1/1/0//]"));
}

// The position is written only when there are exactly four texts. Three or five are dropped as a
// whole and neither padded nor cut.
void tst_ReadWriteLastSaveXML::picInPicPos_data()
{
    QTest::addColumn<QVector<QString>>("pos");
    QTest::addColumn<bool>("written");
    const QString t = QStringLiteral("7");
    QTest::newRow("none") << QVector<QString>() << false;
    QTest::newRow("three texts") << QVector<QString>{t, t, t} << false;
    QTest::newRow("four texts") << QVector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                    QStringLiteral("4")}
                                << true;
    // The number of texts decides, not their content, so four empty ones are stored and come back
    // as four.
    QTest::newRow("four empty texts") << QVector<QString>{QString(), QString(), QString(), QString()} << true;
    QTest::newRow("five texts") << QVector<QString>{t, t, t, t, t} << false;
}

void tst_ReadWriteLastSaveXML::picInPicPos()
{
    QFETCH(QVector<QString>, pos);
    QFETCH(bool, written);
    NavigationWidgetInfo window;
    window.previewParams = {entry(QStringLiteral("1"), 46, QStringLiteral("-1"), QStringLiteral("4"), {}, 1, pos)};
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    saveAsWindowManager(file, m_path, {window});

    // Looks at the raw bytes, because reading alone could not tell an element that was never
    // written from one that was ignored.
    QCOMPARE(bytesOf(m_path).contains("<PicInPicPos"), written);
    Windows read;
    file.readXML(read);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().previewParams.size(), 1);
    QCOMPARE(read.first().previewParams.first().picInPicPos, written ? pos : QVector<QString>());
}

// Failed means damaged, not merely without windows: most of the rows that yield no windows do not
// count as a failure, and the caller can simply start with an empty list.
void tst_ReadWriteLastSaveXML::readFixture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("log"); // a debug line the read must write

    QTest::newRow("older file without NavigationWidget")
        << "legacy-no-navigationwidget.xml"
        << "1,0,0,0,0,1 [1/1/12/9/0/101:0,104:3/; -5/25/-1/1/0//; -1/14/-1/1/0//; -2/7/-1/4/0//]" << false
        << QString();
    // The old id -3 is turned into instance 1 of page 46 while reading, so callers never see it.
    QTest::newRow("id -3 is screening instance 1")
        << "id-minus-3.xml" << "1,0,0,1920,1040,1 [1/46/-1/4/1/55:0/10,20,320,240]" << false << QString();
    // The entries before the blank id are kept and the later groups are still read, here the -1
    // entry.
    QTest::newRow("blank id ends its group only")
        << "empty-id-ends-group.xml" << "1,0,0,800,600,0 [2/1/5/4/0//; -1/14/-1/1/0//]" << false
        << "nIndex is NULL!";
    // A version or a root the reader does not know gives no windows but is no failure either, as
    // the file does parse.
    QTest::newRow("version 1.1") << "version-1.1.xml" << QString() << false << QString();
    QTest::newRow("root of another file") << "root-backupconfig.xml" << QString() << false << QString();
    QTest::newRow("root without version") << "root-without-version.xml" << "0,1920,0,1280,1024,0 [-2/7/-1/1/0//]"
                                          << false << QString();
    // A position with two attributes missing still gives four texts, the absent ones empty:
    // "1,,,4".
    QTest::newRow("PicInPicPos with missing attributes")
        << "picinpicpos-missing-attributes.xml" << "1,0,0,800,600,1 [-9/55/-1/1/2//1,,,4]" << false << QString();
    QTest::newRow("malformed numbers read as 0")
        << "malformed-numbers.xml" << "0,0,-40,0,0,1 [1/0///0/9:0/] + 1,0,0,0,0,0 []" << false << QString();
    // An empty file logs a parse error like a damaged one, yet is not reported as failed, since it
    // holds nothing that could be lost.
    QTest::newRow("zero bytes") << "empty.xml" << QString() << false << "Parse error at line 1, column 1:.*";
    QTest::newRow("unparsable") << "unparsable.xml" << QString() << true << "Parse error at line 3, column .*";
    // A file that is not there is not a damaged one.
    QTest::newRow("missing file") << "no-such-file.xml" << QString() << false << "Cannot read file .*";
}

void tst_ReadWriteLastSaveXML::readFixture()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, failed);
    QFETCH(QString, log);
    // The option lets the pattern run across line breaks in the message. The row fails if the line
    // is not logged.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(log, QRegularExpression::DotMatchesEverythingOption));
    const QString path = fixture(name);
    const QByteArray before = bytesOf(path);

    ReadWriteLastSaveXML file;
    file.setXMLFilePath(path);
    Windows read;
    file.readXML(read);
    QCOMPARE(describe(read), expected);
    QCOMPARE(file.lastReadFailed(), failed);
    // Reading must not repair or rewrite the file. For the missing file both sides are the marker
    // text, so this also shows that reading does not create it.
    QCOMPARE(bytesOf(path), before);
}

// An empty file is treated as a new one: the save gives it a declaration and a root, and no
// damaged copy appears beside it.
void tst_ReadWriteLastSaveXML::emptyFileGetsDeclarationAndRoot()
{
    QVERIFY(QFile::copy(fixture(QStringLiteral("empty.xml")), m_path));
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    QVERIFY(file.keepDamagedCopy().isEmpty()); // nothing to keep
    saveAsWindowManager(file, m_path, everyEntryKind().mid(1));

    QVERIFY(hasDeclaration(m_path));
    QCOMPARE(structure(m_path), QStringLiteral("LastSaveConfig@1.0 NavigationWidget:Preview() AiPreview() Map()"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("LastSaveConfig.xml")});
}

void tst_ReadWriteLastSaveXML::otherEncodingStaysReadable_data()
{
    // Uses the same column and rows, so both ways of saving are tried on this file too.
    roundTrip_data();
}

void tst_ReadWriteLastSaveXML::otherEncodingStaysReadable()
{
    // Texts are written as UTF-8; a file that declared another encoding must
    // not keep that declaration over UTF-8 bytes.
    QFETCH(bool, writeAll);
    QVERIFY(QFile::copy(fixture(QStringLiteral("declared-latin1.xml")), m_path));
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    Windows read;
    file.readXML(read);
    // The accented letter is what makes the encoding visible: UTF-8 needs two bytes for it, and
    // under a leftover single-byte declaration they would be read back as two characters.
    const QString expected = QString::fromUtf8("1,0,0,800,600,1 [-5/25/-1/café/0//]");
    QCOMPARE(describe(read), expected);

    if (writeAll)
        QVERIFY(file.writeAll(read));
    else
        saveAsWindowManager(file, m_path, read);
    QVERIFY(hasDeclaration(m_path));
    Windows again;
    file.readXML(again);
    // The second read must give the same text as the first, although the bytes on disk have
    // changed.
    QCOMPARE(describe(again), expected);
}

// deleteXML() removes the window elements and leaves the rest of the root alone. writeAll() must
// likewise keep the attributes it does not know.
void tst_ReadWriteLastSaveXML::deleteKeepsRootAttributesAndComments()
{
    QVERIFY(QFile::copy(fixture(QStringLiteral("comments-under-root.xml")), m_path));
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    file.deleteXML();

    QDomDocument doc;
    QVERIFY(doc.setContent(bytesOf(m_path)));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("owner")), QStringLiteral("operator"));
    QVERIFY(root.firstChildElement().isNull());
    // The first child is still a comment, so only elements were taken out.
    QVERIFY(root.firstChild().isComment());

    QVERIFY(file.writeAll(everyEntryKind().mid(1)));
    QVERIFY(doc.setContent(bytesOf(m_path)));
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("owner")), QStringLiteral("operator"));
    QCOMPARE(structure(m_path), QStringLiteral("LastSaveConfig@1.0 NavigationWidget:Preview() AiPreview() Map()"));
}

void tst_ReadWriteLastSaveXML::unparsableFileLeftUntouched()
{
    QVERIFY(QFile::copy(fixture(QStringLiteral("unparsable.xml")), m_path));
    const QByteArray damaged = bytesOf(m_path);
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);

    // The list is filled beforehand, so that a list left alone can be told from one that was
    // emptied.
    Windows read = everyEntryKind();
    file.readXML(read);
    QCOMPARE(read, everyEntryKind()); // a failed read leaves the list
    QVERIFY(file.lastReadFailed());

    // Both lines are required. The steps of the save report the damage and give up, so the bytes
    // on disk stay as they were.
    QTest::ignoreMessage(QtDebugMsg, "setcontent for do error");
    QTest::ignoreMessage(QtDebugMsg, "add setcontent error...");
    saveAsWindowManager(file, m_path, everyEntryKind());
    QCOMPARE(bytesOf(m_path), damaged);

    // The window manager falls back to the default layout and keeps the
    // evidence before its next save.
    const QString copy = file.keepDamagedCopy();
    // The name of the copy starts with the full path of the file, so it lies in the same
    // directory.
    QVERIFY(copy.startsWith(m_path + QStringLiteral(".damaged-")));
    QCOMPARE(bytesOf(copy), damaged);
    // The damaged file is moved, not duplicated: its old path is free again and the failure flag
    // is cleared. Until that happens, the window manager's steps cannot save anything.
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(!file.lastReadFailed());

    saveAsWindowManager(file, m_path, everyEntryKind());
    read.clear();
    file.readXML(read);
    // The same steps that gave up on the damaged file now store both windows.
    QCOMPARE(read.size(), 2);
    QVERIFY(file.keepDamagedCopy().isEmpty()); // a good file stays where it is
    QVERIFY(QFile::exists(m_path));
    // Later saves do not touch the copy set aside.
    QCOMPARE(bytesOf(copy), damaged);
}

// Unlike the separate steps, writeAll() does not stop at a file it cannot use: it moves the file
// aside and writes a new one. That covers a file that parses but has another root or version. An
// empty file has nothing worth keeping, and a root without a version or in the older form is
// accepted as its own.
void tst_ReadWriteLastSaveXML::writeAllSetsAsideWhatIsNotOurs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("unparsable") << "unparsable.xml" << true;
    QTest::newRow("version 1.1") << "version-1.1.xml" << true;
    QTest::newRow("root of another file") << "root-backupconfig.xml" << true;
    QTest::newRow("zero bytes") << "empty.xml" << false;
    QTest::newRow("root without version") << "root-without-version.xml" << false;
    QTest::newRow("older file without NavigationWidget") << "legacy-no-navigationwidget.xml" << false;
}

void tst_ReadWriteLastSaveXML::writeAllSetsAsideWhatIsNotOurs()
{
    QFETCH(QString, name);
    QFETCH(bool, keptAside);
    QVERIFY(QFile::copy(fixture(name), m_path));
    const QByteArray before = bytesOf(m_path);

    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    QVERIFY(file.writeAll(everyEntryKind()));

    // The end of the name is not fixed, so the copy is found by pattern; the count also shows that
    // no second copy was made.
    const QStringList copies = QDir(m_dir->path()).entryList({QStringLiteral("LastSaveConfig.xml.damaged-*")});
    QCOMPARE(copies.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(bytesOf(m_dir->filePath(copies.first())), before);
    Windows read;
    file.readXML(read);
    QCOMPARE(read.size(), 2);
    // The version is left out of the check because one of the fixtures has none at its root.
    QVERIFY(structure(m_path).startsWith(QStringLiteral("LastSaveConfig@")));
}

void tst_ReadWriteLastSaveXML::writesReplaceTheFileWhole()
{
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(m_path);
    QVERIFY(file.writeAll(everyEntryKind()));
    const QByteArray first = bytesOf(m_path);

    // A reader that opened the file before a save still sees the whole old
    // file: the new one was written beside it and renamed over it, never
    // truncated and rewritten in place.
    QFile before(m_path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // The new content is shorter than the old, so a rewrite in place would show at once in the
    // handle still open.
    QVERIFY(file.writeAll(everyEntryKind().mid(1)));
    QCOMPARE(before.readAll(), first);
    before.close();

    const QByteArray second = bytesOf(m_path);
    // Opening again follows the path to the file now there, so this handle belongs to the second
    // version.
    QVERIFY(before.open(QIODevice::ReadOnly));
    // This save changes the file in several steps, and each of them must replace it whole for the
    // open handle to keep the second version.
    saveAsWindowManager(file, m_path, everyEntryKind());
    QCOMPARE(before.readAll(), second);
    before.close();
    Windows read;
    file.readXML(read);
    QCOMPARE(read.size(), 2);

    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("LastSaveConfig.xml")});
}

// A path below a regular file cannot be created even by a user whom permissions do not hold back,
// so the failure is the same on each machine.
void tst_ReadWriteLastSaveXML::failedWriteReportsFalse()
{
    // The "directory" is a file: nothing can be created under it.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(blocker + QStringLiteral("/LastSaveConfig.xml"));
    QVERIFY(!file.createXML());
    QVERIFY(!file.writeAll(everyEntryKind()));
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("blocker")});
}

// A path of blanks counts as no path. Reading, deleting and appending log a line and return;
// createXML() and writeAll() answer with false, and there is no damaged copy to keep.
void tst_ReadWriteLastSaveXML::emptyPathTouchesNothing()
{
    ReadWriteLastSaveXML file;
    file.setXMLFilePath(QStringLiteral("  "));
    QTest::ignoreMessage(QtDebugMsg, "readXML, path is NULL");
    QTest::ignoreMessage(QtDebugMsg, "deleteXML, path is NULL");
    QTest::ignoreMessage(QtDebugMsg, "addDataNode, path is NULL");
    Windows read = everyEntryKind();
    file.readXML(read);
    // As with a damaged file, the caller's list is not emptied.
    QCOMPARE(read, everyEntryKind());
    file.deleteXML();
    QVERIFY(!file.createXML());
    file.addDataNode(everyEntryKind());
    QVERIFY(!file.writeAll(everyEntryKind()));
    QVERIFY(file.keepDamagedCopy().isEmpty());
}

// Only files and records are involved, so an application object without GUI support is enough and
// the test needs no display.
QTEST_GUILESS_MAIN(tst_ReadWriteLastSaveXML)
#include "tst_readwritelastsavexml.moc"
