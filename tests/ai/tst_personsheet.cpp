// The reading rules of person sheets and picture folders: picture cells and
// folders, the five-picture cap, validity, the type-code header, picture
// names, the 2 MiB limit and decoding by content, joined reasons, and the
// 720-pixel shrinking with its backup copies.

#include "ai/kit/personsheet.h"
#include "clientlib/i18n/applanguagetr.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

// All tests share one temporary folder that initTestCase fills once. Tests that write pictures
// keep to subfolders of their own, because pictureEntries compares the exact contents of the
// photos folder.
class tst_PersonSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pictureEntries_data();
    void pictureEntries();
    void validity_data();
    void validity();
    void typeHeader_data();
    void typeHeader();
    void pictureNames_data();
    void pictureNames();
    void cells_data();
    void cells();
    void pictureChecks_data();
    void pictureChecks();
    void joinedReasons();
    void scaledBox_data();
    void scaledBox();
    void shrinkKeepsTheOriginalInBackup_data();
    void shrinkKeepsTheOriginalInBackup();
    void shrinkRefusesWhenBackupHoldsOtherContent();
    void resultFolderIsPrivate();

private:
    QString writePicture(const QString &name, QSize size, const char *format = nullptr);
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

QString tst_PersonSheet::writePicture(const QString &name, QSize size, const char *format)
{
    const QString path = m_dir.filePath(name);
    // QImage::save creates no folders, so the parent has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; one flat colour gives it defined content.
    image.fill(QColor(120, 90, 60));
    // A given format wins over the file's suffix; with none, Qt picks the format from the suffix.
    image.save(path, format);
    return path;
}

void tst_PersonSheet::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
    // All four hold JPEG data, whatever their suffix says. That is enough here, because the folder
    // listing is expected to go by name.
    for (const char *name : {"photos/b.JPG", "photos/a.jpg", "photos/c.png", "photos/d.PNG"})
        writePicture(QString::fromLatin1(name), QSize(8, 8), "JPG");
    // This file and the one in the subfolder must not turn up when the photos folder is listed.
    writePicture(QStringLiteral("photos/e.bmp"), QSize(8, 8), "BMP");
    writePicture(QStringLiteral("photos/sub/f.jpg"), QSize(8, 8), "JPG");
    writePicture(QStringLiteral("bmponly/x.bmp"), QSize(8, 8), "BMP");
    writePicture(QStringLiteral("pngonly/x.png"), QSize(8, 8), "PNG");
}

void tst_PersonSheet::pictureEntries_data()
{
    // A cell is either a list separated by semicolons or the name of a folder below the sheet's
    // folder. The end of the text decides: "a.bmp;b.png" ends in a picture suffix and is a list,
    // while "photos" does not and is looked up as a folder.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("recorder");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("list with an empty entry") << "a.jpg;;b.JPG" << false << QStringList{"a.jpg", "b.JPG"};
    QTest::newRow("seven names: the first five")
            << "1.jpg;2.jpg;3.jpg;4.jpg;5.jpg;6.jpg;7.jpg" << false
            << QStringList{"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"};
    QTest::newRow("list told by its last suffix only") << "a.bmp;b.png" << false << QStringList{"a.bmp", "b.png"};
    QTest::newRow("folder: jpg and png of any case, sorted, no subfolder")
            << "photos" << false << QStringList{"photos/a.jpg", "photos/b.JPG", "photos/c.png", "photos/d.PNG"};
    QTest::newRow("folder of bmp pictures only") << "bmponly" << false << QStringList{};
    QTest::newRow("recorder: folder gives jpg only") << "photos" << true << QStringList{"photos/a.jpg", "photos/b.JPG"};
    // A recorder takes only jpg, so the ending .png does not make this a list. The whole text is
    // then taken for a folder, none has that name, and the result is empty.
    QTest::newRow("recorder: a png list is a folder name") << "a.jpg;b.png" << true << QStringList{};
    QTest::newRow("recorder: folder of png only") << "pngonly" << true << QStringList{};
    QTest::newRow("empty cell") << "" << false << QStringList{};
}

void tst_PersonSheet::pictureEntries()
{
    QFETCH(QString, cell);
    QFETCH(bool, recorder);
    QFETCH(QStringList, entries);
    // Entries found in a folder keep the folder's name in front, so they can be resolved against
    // the sheet's folder just like listed names.
    QCOMPARE(PersonSheet::pictureEntries(cell, m_dir.path(), recorder), entries);
}

void tst_PersonSheet::validity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    // The text is split at the tilde and the blanks around each part are dropped.
    QTest::newRow("two dates") << "2024-01-01 ~ 2025-12-31" << "2024-01-01" << "2025-12-31";
    // Without a tilde even the date that is there is dropped, and both ends come back empty.
    QTest::newRow("single date: for ever") << "2024-01-01" << "" << "";
    QTest::newRow("three parts: first two") << "a~b~c" << "a" << "b";
    // The tilde makes the difference to the single date: the begin is kept although nothing
    // follows.
    QTest::newRow("empty end kept") << "2024-01-01~" << "2024-01-01" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_PersonSheet::validity()
{
    QFETCH(QString, text);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    const QPair<QString, QString> v = PersonSheet::validity(text);
    QCOMPARE(v.first, begin);
    QCOMPARE(v.second, end);
}

void tst_PersonSheet::typeHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("entries");
    // The entries stand between the brackets, separated by blanks, each with its code before the
    // dot and its name after it.
    QTest::newRow("three entries") << "Type(1.Student 2.Staff 3.Visitor)"
                                   << QStringList{"1=Student", "2=Staff", "3=Visitor"};
    // Splitting at each single blank leaves an empty piece between the two, which is kept as code
    // 0 with an empty name.
    QTest::newRow("double blank keeps an empty entry") << "T(1.A  2.B)" << QStringList{"1=A", "0=", "2=B"};
    // Only the first dot separates code and name, so "4.Dr.X" gives 4 and "Dr.X".
    QTest::newRow("name with a dot") << "T(4.Dr.X)" << QStringList{"4=Dr.X"};
    QTest::newRow("no list") << "Type code" << QStringList{};
}

void tst_PersonSheet::typeHeader()
{
    QFETCH(QString, header);
    QFETCH(QStringList, entries);
    QStringList got;
    // Each entry is flattened to "code=name", so one comparison covers number, order and content.
    for (const PersonSheet::TypeHeaderEntry &e : PersonSheet::typeHeaderEntries(header))
        got << QStringLiteral("%1=%2").arg(e.code).arg(e.name);
    QCOMPARE(got, entries);
}

void tst_PersonSheet::pictureNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fields"); // name|gender|birthday|number|library|type
    QTest::addColumn<QString>("error");
    // Fields that are absent take defaults: gender 1, birthday 2010-01-01 and an empty number. A
    // dash in the expected text means that library or type was not given at all, which differs
    // from given but empty.
    QTest::newRow("name only: defaults") << "Anna.jpg" << "Anna|1|2010-01-01||-|-" << "";
    QTest::newRow("all fields") << "Li#2#1990-05-06#A12#All staff-Visitors#Guest.png"
                                << "Li|2|1990-05-06|A12|All staff-Visitors|Guest" << "";
    // The refused value stays in the result beside the error key, so it can still be shown.
    QTest::newRow("bad gender") << "Anna#3.jpg" << "Anna|3|2010-01-01||-|-" << "TK_PersonGenderError";
    // 30 February cannot be read as a date, so the birthday comes back empty. The next row's date
    // can be read, so it is kept even though it is refused.
    QTest::newRow("impossible date") << "Anna#1#2010-02-30.jpg" << "Anna|1|||-|-" << "TK_BirthdayFormatError";
    QTest::newRow("date before 1900") << "Anna#1#1890-02-03.jpg" << "Anna|1|1890-02-03||-|-" << "TK_BirthdayFormatError";
    QTest::newRow("number with a dash") << "Anna#1#1990-05-06#A-12.jpg" << "Anna|1|1990-05-06|A-12|-|-"
                                        << "TK_PersonNoFormatError";
    // Gender 9 and the number A-1 both break a rule. The number is checked later and its key
    // replaces the one for the gender.
    QTest::newRow("last failing rule wins") << "Anna#9#1990-05-06#A-1.jpg" << "Anna|9|1990-05-06|A-1|-|-"
                                            << "TK_PersonNoFormatError";
    // The suffix is cut where it first occurs, so the name is "x" and not "x.jpg".
    QTest::newRow("doubled suffix: base name up to its first occurrence")
            << "x.jpg.jpg" << "x|1|2010-01-01||-|-" << "";
    // A field that is present but empty does not get the default: the gender reads as 0 and is
    // refused, whereas "Bo.jpg" would get 1.
    QTest::newRow("empty gender field") << "Bo#.jpg" << "Bo|0|2010-01-01||-|-" << "TK_PersonGenderError";
}

void tst_PersonSheet::pictureNames()
{
    QFETCH(QString, file);
    QFETCH(QString, fields);
    QFETCH(QString, error);
    const PersonSheet::PictureName p = PersonSheet::parsePictureName(file);
    // Joins the parsed fields in the order of the fields column, with a dash where the has-flags
    // say that nothing was given.
    const QString got = QStringList{p.name, QString::number(p.gender), p.birthday, p.number,
                                    p.hasLibrary ? p.library : QStringLiteral("-"),
                                    p.hasType ? p.typeName : QStringLiteral("-")}
                                .join(QLatin1Char('|'));
    QCOMPARE(got, fields);
    QCOMPARE(p.errorKey, error);
}

void tst_PersonSheet::cells_data()
{
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<QString>("birthday");
    // The number is beyond the range of a 32-bit int, whose largest value is 2147483647, and must
    // not come out in exponent form or cut short.
    QTest::newRow("long number as integer text") << QVariant(qlonglong(13800138000)) << "13800138000" << 0 << "";
    // A whole number stored as a double loses its decimals: "2", not "2.0".
    QTest::newRow("integral double") << QVariant(2.0) << "2" << 0 << "";
    QTest::newRow("date cell") << QVariant(QDate(1990, 5, 6)) << "1990-05-06" << 0 << "1990-05-06";
    // The text keeps the time of day down to milliseconds; the birthday keeps only the date.
    QTest::newRow("date-time cell") << QVariant(QDateTime(QDate(1990, 5, 6), QTime(8, 0))) << "1990-05-06T08:00:00.000"
                                    << 0 << "1990-05-06";
    QTest::newRow("text with blanks") << QVariant(QStringLiteral("  2 ")) << "2" << 2 << "";
    QTest::newRow("date as text") << QVariant(QStringLiteral("1990-05-06")) << "1990-05-06" << 0 << "1990-05-06";
    // Text that is no number reads as 0 and not as an error, so a caller cannot tell it from a
    // real 0.
    QTest::newRow("not a number") << QVariant(QStringLiteral("male")) << "male" << 0 << "";
}

void tst_PersonSheet::cells()
{
    QFETCH(QVariant, cell);
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(QString, birthday);
    const ExcelRow row{cell};
    QCOMPARE(PersonSheet::cellText(row, 0), text);
    // The expected integer is compared only for text cells; the 0 in the other rows is just a
    // filler.
    if (cell.userType() == QMetaType::QString)
        QCOMPARE(PersonSheet::cellInt(row, 0), integer);
    QCOMPARE(PersonSheet::cellBirthday(row, 0), birthday);
    QCOMPARE(PersonSheet::cellText(row, 5), QString()); // beyond the row
}

void tst_PersonSheet::pictureChecks_data()
{
    QTest::addColumn<QByteArray>("content");
    // Zero bytes that pictureChecks appends after the content to bring the file to a chosen size.
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<QString>("key");
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png, jpeg;
    {
        // The picture is encoded in memory, so its size is known before the amount of filler is
        // worked out.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        small.save(&b, "PNG");
    }
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        small.save(&b, "JPG");
    }
    const qint64 limit = PersonSheet::kMaxPictureBytes;
    // Trailing bytes after the picture's end do not stop decoding; they set the size.
    QTest::newRow("JPEG of exactly 2 MiB passes") << jpeg << int(limit - jpeg.size()) << "";
    // The limit itself still passes; one byte above it does not. With a JPEG of 700 bytes the row
    // before appends 2096452 bytes to reach 2097152, and this row one more.
    QTest::newRow("one byte more fails") << jpeg << int(limit - jpeg.size() + 1) << "TK_PicTooBig";
    // The suffix promises JPEG but the bytes are PNG, so a decoder chosen by suffix would fail
    // here.
    QTest::newRow("PNG content under a .jpg name loads by content") << png << 0 << "";
    QTest::newRow("text under a .jpg name") << QByteArray("not a picture") << 0 << "TK_PicLoadFail";
    QTest::newRow("BMP content is refused") << QByteArray("BM") + QByteArray(64, '\0') << 0 << "TK_PicLoadFail";
}

void tst_PersonSheet::pictureChecks()
{
    QFETCH(QByteArray, content);
    QFETCH(int, extraBytes);
    QFETCH(QString, key);
    // The row's name becomes part of the file name, so each row writes a file of its own.
    const QString name = QStringLiteral("check/%1.jpg").arg(QTest::currentDataTag());
    QDir().mkpath(m_dir.filePath(QStringLiteral("check")));
    QFile f(m_dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.write(QByteArray(extraBytes, '\0'));
    // Closing writes out what is still buffered; the size check would otherwise see a shorter
    // file.
    f.close();
    QString found;
    QImage image;
    // Under the sheet's folder, and as an absolute path.
    QCOMPARE(QString::fromLatin1(PersonSheet::pictureCheckKey(PersonSheet::loadPicture(m_dir.path(), name, &found, &image))),
             key);
    // The path found is reported for failing pictures as well, since each row is compared here.
    QCOMPARE(found, m_dir.path() + QLatin1Char('/') + name);
    // An absolute path is used as it stands, so the folder that does not exist plays no part.
    QCOMPARE(QString::fromLatin1(PersonSheet::pictureCheckKey(PersonSheet::loadPicture(QStringLiteral("/nowhere"), f.fileName()))),
             key);
    // An empty key means that the picture passed, and only then is the image filled in.
    QCOMPARE(image.isNull(), !key.isEmpty());
    QCOMPARE(PersonSheet::loadPicture(m_dir.path(), QStringLiteral("missing.jpg")), PersonSheet::PictureCheck::PathInvalid);
    // A folder is no picture file.
    QCOMPARE(PersonSheet::loadPicture(m_dir.path(), QStringLiteral("check")), PersonSheet::PictureCheck::PathInvalid);
}

void tst_PersonSheet::joinedReasons()
{
    // The reasons go in as translation keys and come out translated, and the separator between
    // them is looked up as well.
    QCOMPARE(PersonSheet::joinReasons({QStringLiteral("TK_NameEmpty"), QStringLiteral("TK_GenderInvalid")}),
             AppLanguageTr::translate("TK_NameEmpty") + AppLanguageTr::translate("/")
                     + AppLanguageTr::translate("TK_GenderInvalid"));
    QCOMPARE(PersonSheet::joinReasons({}), QString());
}

void tst_PersonSheet::scaledBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    // The shorter side becomes 720 and the other follows in proportion: 4000 * 720 / 3000 = 960.
    QTest::newRow("4000x3000") << QSize(4000, 3000) << QSize(960, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("1080x1920") << QSize(1080, 1920) << QSize(720, 1280);
    // Exact arithmetic gives 2592 * 720 / 1944 = 960. The expected 959 comes from single precision
    // falling just short and the fraction being dropped, so changing the number type or the
    // rounding can break this row.
    QTest::newRow("2592x1944: single precision") << QSize(2592, 1944) << QSize(959, 720);
    QTest::newRow("2000x1000") << QSize(2000, 1000) << QSize(1440, 720);
    QTest::newRow("640x480 keeps its size") << QSize(640, 480) << QSize(640, 480);
    // A shorter side of exactly 720 already fits; only larger ones are scaled.
    QTest::newRow("720x1280 keeps its size") << QSize(720, 1280) << QSize(720, 1280);
}

void tst_PersonSheet::scaledBox()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QCOMPARE(PersonSheet::scaledBox(size), box);
}

void tst_PersonSheet::shrinkKeepsTheOriginalInBackup_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("onlyLarge");
    QTest::addColumn<QSize>("after");
    QTest::addColumn<bool>("backedUp");
    // The box is 959x720, and fitting the picture into it with its proportions kept gives a height
    // of 959 * 1944 / 2592 = 719.25, cut to 719.
    QTest::newRow("2592x1944") << QSize(2592, 1944) << false << QSize(959, 719) << true;
    QTest::newRow("2000x1000") << QSize(2000, 1000) << true << QSize(1440, 720) << true;
    // The import's choice does not follow the rule of scaledBox: 800x600 keeps its size there, yet
    // it is backed up and saved again, while 700x500 is not touched.
    QTest::newRow("800x600 saved again, kept size") << QSize(800, 600) << true << QSize(800, 600) << true;
    QTest::newRow("700x500 left alone by the import") << QSize(700, 500) << true << QSize(700, 500) << false;
    QTest::newRow("640x480 in a batch: copied and saved again") << QSize(640, 480) << false << QSize(640, 480) << true;
}

void tst_PersonSheet::shrinkKeepsTheOriginalInBackup()
{
    QFETCH(QSize, size);
    QFETCH(bool, onlyLarge);
    QFETCH(QSize, after);
    QFETCH(bool, backedUp);
    // One folder per row, because each picture is called p.jpg and their backups would otherwise
    // meet.
    const QString folder = QStringLiteral("shrink-%1").arg(QTest::currentDataTag());
    const QString path = writePicture(folder + QStringLiteral("/p.jpg"), size, "JPG");
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The bytes are taken before shrinking, so the backup can be compared as an exact copy and not
    // merely as the same picture.
    const QByteArray before = original.readAll();
    original.close();
    // Success is also reported for a picture that is left alone.
    QVERIFY(PersonSheet::shrinkInPlace(path, onlyLarge));
    QCOMPARE(QImageReader(path).size(), after);
    const QString backup = m_dir.filePath(folder + QStringLiteral("/backup/p.jpg"));
    QCOMPARE(QFile::exists(backup), backedUp);
    if (backedUp) {
        QFile copy(backup);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), before);
        // A second run keeps the size and the first copy.
        QVERIFY(PersonSheet::shrinkInPlace(path, onlyLarge));
        QCOMPARE(QImageReader(path).size(), after);
        // The first readAll left the position at the end of the file, so without going back the
        // second would read nothing.
        copy.seek(0);
        QCOMPARE(copy.readAll(), before);
    }
}

void tst_PersonSheet::shrinkRefusesWhenBackupHoldsOtherContent()
{
    const QString path = writePicture(QStringLiteral("stale/p.jpg"), QSize(2000, 1000), "JPG");
    // Puts another picture where the backup would go. Replacing it would lose that picture, and
    // going on without a copy would lose the original, so the call has to refuse.
    writePicture(QStringLiteral("stale/backup/p.jpg"), QSize(10, 10), "JPG");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString why;
    // The reason is optional: it is filled in here, and the call further down leaves the argument
    // out.
    QVERIFY(!PersonSheet::shrinkInPlace(path, true, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before); // untouched: its only original is this file
    // A backup folder that cannot be made leaves the picture alone too.
    const QString blocked = writePicture(QStringLiteral("blocked/p.jpg"), QSize(2000, 1000), "JPG");
    QFile block(m_dir.filePath(QStringLiteral("blocked/backup")));
    QVERIFY(block.open(QIODevice::WriteOnly)); // a file where the folder would be
    block.close();
    QVERIFY(!PersonSheet::shrinkInPlace(blocked, true));
    // Still the full size, so the copy has to succeed before the picture is written over.
    QCOMPARE(QImageReader(blocked).size(), QSize(2000, 1000));
}

void tst_PersonSheet::resultFolderIsPrivate()
{
    // The name has two dots, and the result keeps only the part before the first:
    // "persons_result_" and not "persons.sheet_result_".
    const QString path = PersonSheet::resultPath(QStringLiteral("/some/where/persons.sheet.xlsx"));
    const QFileInfo info(path);
    QVERIFY(info.fileName().startsWith(QLatin1String("persons_result_")));
    QVERIFY(info.fileName().endsWith(QLatin1String(".xlsx")));
    // The result goes into a folder of its own, not straight into the shared temporary folder.
    QVERIFY(info.absolutePath() != QDir::tempPath());
    // The rights checked are those of the folder, not of the result file. None of the listed bits
    // may be set: mode 0700 passes, while 0755 fails because group and others could read and
    // enter.
    QCOMPARE(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther
                                                             | QFile::ExeOther | QFile::ExeGroup),
             QFile::Permissions());
}

QTEST_MAIN(tst_PersonSheet)
#include "tst_personsheet.moc"
