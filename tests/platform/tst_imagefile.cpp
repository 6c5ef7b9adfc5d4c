// Pictures from outside are decoded only within a bound their header shows:
// a hostile header is refused before its pixels are allocated.

#include "clientlib/core/imagefile.h"
#include "tests/support/hostilepicture.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>

// Each row pairs some bytes with whether they may be read. Picture rows put the same question to
// the header check, the load from a file and the read from memory, so these cannot come to
// disagree; tile rows use the memory read with a smaller bound and a required format.
class tst_ImageFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesWithinTheirBound_data();
    void picturesWithinTheirBound();
    void tilesWithinTheirBound_data();
    void tilesWithinTheirBound();

private:
    QTemporaryDir m_dir;
};

namespace {

QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded picture is complete there once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

void tst_ImageFile::picturesWithinTheirBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("a face") << jpegOf(120, 160) << true;
    QTest::newRow("a whole PNG just within") << KelvaneTest::palettePng(8192, 8192) << true;
    // 8192 x 8192 is 67,108,864 pixels and still read; one more column adds 8192 pixels and is
    // refused.
    QTest::newRow("a whole PNG just beyond") << KelvaneTest::palettePng(8193, 8192) << false;
    QTest::newRow("a hostile PNG of 20000 x 20000") << KelvaneTest::palettePng(20000, 20000, 4) << false;
    QTest::newRow("a hostile JPEG of 20000 x 20000") << KelvaneTest::jpegHeader(20000, 20000) << false;
    QTest::newRow("no picture") << QByteArray("GIF89a but not really") << false;
}

void tst_ImageFile::picturesWithinTheirBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    // Named as the server names a picture whatever it is.
    const QString path = m_dir.filePath(QStringLiteral("%1.jpg").arg(QTest::currentDataTag()));
    {
        // The inner block closes the file, and so writes it out, before anything below reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QCOMPARE(ImageFile::fits(path), read);
    QImage image;
    QCOMPARE(ImageFile::tryLoad(path, image), read);
    QCOMPARE(image.isNull(), !read);
    QPixmap pixmap;
    // A pixmap of 64 M pixels is not needed to show the rule.
    if (read && qint64(image.width()) * image.height() < 1000 * 1000)
        QVERIFY(ImageFile::tryLoad(path, pixmap) && !pixmap.isNull());
    // A refused picture must also leave the pixmap null, as it does the image.
    if (!read)
        QVERIFY(!ImageFile::tryLoad(path, pixmap) && pixmap.isNull());
    QImage held;
    QCOMPARE(ImageFile::tryRead(bytes, held), read);
}

void tst_ImageFile::tilesWithinTheirBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("a tile") << KelvaneTest::palettePng(256, 256) << true;
    QTest::newRow("a dense screen's tile") << KelvaneTest::palettePng(512, 512) << true;
    QTest::newRow("a map's worth in a tile") << KelvaneTest::palettePng(4096, 4096) << false;
    QTest::newRow("a hostile tile") << KelvaneTest::palettePng(20000, 20000, 4) << false;
    QTest::newRow("a JPEG where a PNG is asked") << jpegOf(256, 256) << false;
}

// A tile's bound is a tile's, far below a map picture's.
void tst_ImageFile::tilesWithinTheirBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QImage tile;
    // The bound is 1,048,576: 512 x 512 is 262,144 pixels and passes, 4096 x 4096 is 16,777,216
    // and does not. The JPEG row is small enough and fails on its format alone.
    QCOMPARE(ImageFile::tryRead(bytes, tile, 1024 * 1024, "PNG"), read);
    QCOMPARE(tile.isNull(), !read);
}

// Pixmaps need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(tst_ImageFile)
#include "tst_imagefile.moc"
