// The snapshot card's overlays sit on the picture, not on the card's margins.

#include "clientlib/widgets/piclab.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

class tst_Piclab : public QObject
{
    Q_OBJECT

private slots:
    void liveInfoOnPictureCorner();
};

void tst_Piclab::liveInfoOnPictureCorner()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A tall, narrow snapshot in a wide card: drawn centred, with bands beside it.
    const QString path = dir.filePath(QStringLiteral("tall.png"));
    QImage tall(60, 200, QImage::Format_RGB32);
    tall.fill(Qt::darkGreen);
    QVERIFY(tall.save(path));

    Piclab card;
    card.setType(8);
    card.resize(300, 220);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    card.setPicurl(path);
    card.setLeftTopInfo(QStringLiteral("36.5"));

    auto *picture = card.findChild<QLabel *>(QStringLiteral("labelPicture"));
    auto *info = card.findChild<QLabel *>(QStringLiteral("labelLeftTop"));
    QVERIFY(picture && info);
    QVERIFY(picture->pixmap() && !picture->pixmap()->isNull());
    const int drawnWidth = picture->pixmap()->width();
    QVERIFY(drawnWidth < picture->width());
    const int drawnLeft = picture->geometry().left() + (picture->width() - drawnWidth) / 2;
    QTRY_VERIFY(info->x() >= drawnLeft);
    QVERIFY(info->x() < drawnLeft + drawnWidth / 2);

    // The card widens: the label follows the picture.
    card.resize(500, 220);
    QTRY_VERIFY(info->x() >= picture->geometry().left() + (picture->width() - picture->pixmap()->width()) / 2);
}

QTEST_MAIN(tst_Piclab)
#include "tst_piclab.moc"
