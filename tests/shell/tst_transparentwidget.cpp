// The drop overlay of tab drags: it takes only the program's own tab payload
// and hands each such drop on.

#include "shell/window/transparentwidget.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QtTest>

// Checks the overlay in two parts: its fixed window properties while it is still hidden, then one
// enter, move and drop sequence for each MIME type. The drag events are built by hand and sent
// straight to the widget, so no mouse is involved. Each data row starts with a new overlay, so no
// drag state carries over in the widget.
class tst_TransparentWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void windowKind();
    void acceptsOnlyTheTabPayload_data();
    void acceptsOnlyTheTabPayload();
};

void tst_TransparentWidget::windowKind()
{
    TransparentWidget overlay;
    QVERIFY(overlay.acceptDrops());
    QVERIFY(overlay.windowFlags().testFlag(Qt::Popup));
    // Qt keeps the opacity in steps of 1/255, so 0.01 would read back as 2/255; hence a bound, not
    // an exact value.
    QVERIFY(overlay.windowOpacity() < 0.05);
    QVERIFY(overlay.isHidden());
    QCOMPARE(QByteArray(TransparentWidget::kMimeType), QByteArray("application/x-fridgemagnet"));
    QCOMPARE(QByteArray(TransparentWidget::kMimeData), QByteArray("drag"));
}

void tst_TransparentWidget::acceptsOnlyTheTabPayload_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("tab payload") << QString::fromLatin1(TransparentWidget::kMimeType) << true;
    QTest::newRow("text") << QStringLiteral("text/plain") << false;
    QTest::newRow("files") << QStringLiteral("text/uri-list") << false;
}

void tst_TransparentWidget::acceptsOnlyTheTabPayload()
{
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    TransparentWidget overlay;
    overlay.setGeometry(0, 0, 400, 300);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QMimeData mime;
    mime.setData(format, QByteArray("drag"));
    QVector<QPoint> dropped;
    // The drop event lives on this function's stack, so its position is copied out while the
    // signal is being delivered.
    connect(&overlay, &TransparentWidget::drop, this,
            [&](QEvent *event) { dropped.append(static_cast<QDropEvent *>(event)->pos()); });

    // The enter has to come first: QApplication passes a move or drop on to the widget that
    // accepted the enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDragMoveEvent move(QPoint(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &move);
    QCOMPARE(move.isAccepted(), accepted);
    QDropEvent drop(QPoint(30, 40), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(dropped.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(dropped.at(0), QPoint(30, 40));
}

QTEST_MAIN(tst_TransparentWidget)
#include "tst_transparentwidget.moc"
