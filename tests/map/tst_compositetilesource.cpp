// The composite tile source over layers in threads of their own, and the
// tile item that shows what it delivers.

#include "map/kit/tiles/compositetilesource.h"
#include "map/kit/tiles/maptilegraphicsobject.h"
#include "tests/map/testtilesource.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneWheelEvent>

namespace {

QSharedPointer<TestTileSource> layer(const QString &name, QList<QColor> colours, quint8 lowest = 3, quint8 highest = 18)
{
    return QSharedPointer<TestTileSource>(new TestTileSource(name, std::move(colours), lowest, highest),
                                          &QObject::deleteLater);
}

QImage take(MapTileSource &source, quint32 x, quint32 y, quint8 z, int *deliveries = nullptr)
{
    QSignalSpy delivered(&source, &MapTileSource::tileRetrieved);
    emit source.tileRequested(x, y, z);
    if (!delivered.wait(5000))
        return {};
    if (deliveries)
        *deliveries = delivered.size();
    return source.getFinishedTile(x, y, z);
}

// The colour the item paints at its centre.
QColor shownColour(MapTileGraphicsObject &item)
{
    QImage shown(256, 256, QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.translate(128, 128);
    item.paint(&painter, nullptr, nullptr);
    painter.end();
    return shown.pixelColor(128, 128);
}

} // namespace

class tst_CompositeTileSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyCompositeDrawsItsNotice();
    void singleLayerAtFullOpacity();
    void twoLayersPaintBottomFirst();
    void zoomLimitsCombined();
    void replacedTileIsDeliveredAgain();
    void itemAsksOnceAndFadesIn();
    void itemTakesTheReplacement();
    void itemAsksAgainForATileThatDidNotCome();
    void itemZoomsOnWheelAndDoubleClick();
    void itemFollowsItsNewSource();

private:
    QString name(int i) const { return m_name + QString::number(i); }
    QString m_name;
};

void tst_CompositeTileSource::init()
{
    m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('-');
}

void tst_CompositeTileSource::cleanup()
{
    for (int i = 0; i < 3; ++i)
        QDir(MapTileSource::cacheRoot() + QLatin1Char('/') + name(i)).removeRecursively();
}

void tst_CompositeTileSource::emptyCompositeDrawsItsNotice()
{
    CompositeTileSource composite;
    const QImage tile = take(composite, 1, 1, 3);
    QCOMPARE(tile.size(), QSize(256, 256));
    QCOMPARE(tile.pixelColor(0, 0), QColor(Qt::white));
    // The words are drawn across the middle.
    int inked = 0;
    for (int x = 0; x < 256; ++x)
        inked += tile.pixelColor(x, 128) != QColor(Qt::white) || tile.pixelColor(x, 124) != QColor(Qt::white);
    QVERIFY(inked > 10);
    QCOMPARE(int(composite.lowestZoom({})), 0);
    QCOMPARE(int(composite.highestZoom({})), 50);
    QCOMPARE(composite.tileCountAtZoom(5), quint64(1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Composite tile source is empty")));
    QCOMPARE(composite.geoToScene({10, 10}, 4), QPointF());
}

void tst_CompositeTileSource::singleLayerAtFullOpacity()
{
    CompositeTileSource composite;
    auto only = layer(name(0), {Qt::red});
    composite.appendLayer(only, 0.3);
    QVERIFY(only->thread() != QThread::currentThread());
    QCOMPARE(composite.geoToScene({0, 0}, 0), QPointF(128, 128));
    QCOMPARE(take(composite, 2, 3, 4).pixelColor(10, 10), QColor(Qt::red));
}

void tst_CompositeTileSource::twoLayersPaintBottomFirst()
{
    CompositeTileSource composite;
    auto top = layer(name(0), {QColor(0, 0, 255)});
    auto bottom = layer(name(1), {QColor(255, 0, 0)});
    composite.appendLayer(top, 0.5);
    composite.appendLayer(bottom, 1.0);
    QCOMPARE(composite.layerCount(), 2);
    int deliveries = 0;
    const QColor got = take(composite, 5, 5, 5, &deliveries).pixelColor(0, 0);
    // Half blue over red, delivered once both came.
    QCOMPARE(deliveries, 1);
    QVERIFY2(qAbs(got.red() - 128) <= 2 && qAbs(got.blue() - 127) <= 2 && got.green() == 0,
             qPrintable(got.name()));
    QCOMPARE(top->fetches.load(), 1);
    QCOMPARE(bottom->fetches.load(), 1);
}

void tst_CompositeTileSource::zoomLimitsCombined()
{
    CompositeTileSource composite;
    composite.appendLayer(layer(name(0), {Qt::red}, 3, 18), 1.0);
    composite.appendLayer(layer(name(1), {Qt::red}, 5, 16), 1.0);
    QCOMPARE(int(composite.lowestZoom({})), 5);
    QCOMPARE(int(composite.highestZoom({})), 16);
}

void tst_CompositeTileSource::replacedTileIsDeliveredAgain()
{
    CompositeTileSource composite;
    auto only = layer(name(0), {Qt::red});
    composite.appendLayer(only, 1.0);
    QCOMPARE(take(composite, 1, 2, 3).pixelColor(0, 0), QColor(Qt::red));
    // The layer delivers that tile anew, as its download of an expired tile does.
    QSignalSpy delivered(&composite, &MapTileSource::tileRetrieved);
    QMetaObject::invokeMethod(only.data(), [only] { only->deliverTile(1, 2, 3, TestTileSource::tileOf(Qt::blue)); });
    QVERIFY(delivered.wait(5000));
    QCOMPARE(composite.getFinishedTile(1, 2, 3).pixelColor(0, 0), QColor(Qt::blue));
}

void tst_CompositeTileSource::itemAsksOnceAndFadesIn()
{
    auto source = layer(name(0), {Qt::red, Qt::blue});
    MapTileGraphicsObject item;
    item.attachSource(source);
    QSignalSpy asked(source.data(), &MapTileSource::tileRequested);
    item.showTile(3, 4, 5);
    item.showTile(3, 4, 5);
    QCOMPARE(asked.size(), 1);
    QVERIFY(item.isWaiting());
    QTRY_VERIFY(item.hasTile());
    QVERIFY(item.opacity() < 0.5);
    QTRY_COMPARE(item.opacity(), 1.0);
    QCOMPARE(item.fadeLevel(), 1.0f);
    // Forced: the picture goes until the tile comes again.
    item.showTile(3, 4, 5, true);
    QCOMPARE(asked.size(), 2);
    QVERIFY(!item.hasTile());
    QTRY_VERIFY(item.hasTile());
}

void tst_CompositeTileSource::itemAsksAgainForATileThatDidNotCome()
{
    // The first download gives nothing (a closed port); the tile reaches the
    // source later. Shown again at once the item waits; a while later it asks
    // again and gets the tile.
    auto source = layer(name(0), {Qt::red});
    source->answering = false;
    MapTileGraphicsObject item;
    item.attachSource(source);
    QSignalSpy asked(source.data(), &MapTileSource::tileRequested);
    item.showTile(2, 2, 4);
    QTRY_COMPARE(source->fetches.load(), 1);
    item.showTile(2, 2, 4);
    QCOMPARE(asked.size(), 1);
    source->answering = true;
    QTRY_COMPARE_WITH_TIMEOUT((item.showTile(2, 2, 4), asked.size()), 2, MapTileGraphicsObject::kRetryMs * 3);
    QTRY_VERIFY(item.hasTile());
    // Once it has its tile it does not ask again.
    item.showTile(2, 2, 4);
    QCOMPARE(asked.size(), 2);
}

void tst_CompositeTileSource::itemTakesTheReplacement()
{
    auto source = layer(name(0), {Qt::red});
    MapTileGraphicsObject item;
    MapTileGraphicsObject other;
    item.attachSource(source);
    other.attachSource(source);
    item.showTile(1, 1, 3);
    other.showTile(2, 1, 3);
    QTRY_VERIFY(item.hasTile() && other.hasTile());
    QCOMPARE(shownColour(item), QColor(Qt::red));
    source->deliverTile(1, 1, 3, TestTileSource::tileOf(Qt::blue));
    QCOMPARE(shownColour(item), QColor(Qt::blue));
    QCOMPARE(shownColour(other), QColor(Qt::red));
    QVERIFY(!item.isWaiting());
}

void tst_CompositeTileSource::itemZoomsOnWheelAndDoubleClick()
{
    QGraphicsScene scene;
    auto *item = new MapTileGraphicsObject;
    scene.addItem(item);
    QSignalSpy in(item, &MapTileGraphicsObject::zoomIn);
    QSignalSpy out(item, &MapTileGraphicsObject::zoomOut);
    for (int delta : {120, -120, 0}) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(delta);
        scene.sendEvent(item, &wheel);
    }
    QCOMPARE(in.size(), 1);
    QCOMPARE(out.size(), 2);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    scene.sendEvent(item, &click);
    QCOMPARE(in.size(), 2);
}

void tst_CompositeTileSource::itemFollowsItsNewSource()
{
    auto first = layer(name(0), {Qt::red});
    auto second = layer(name(1), {Qt::green});
    MapTileGraphicsObject item;
    item.attachSource(first);
    item.showTile(4, 4, 4);
    QTRY_VERIFY(item.hasTile());
    QSignalSpy askedSecond(second.data(), &MapTileSource::tileRequested);
    item.attachSource(second);
    QCOMPARE(askedSecond.size(), 1);
    QTRY_VERIFY(item.hasTile());
    QCOMPARE(second->fetches.load(), 1);
    // The old source's invalidation no longer reaches the item.
    emit first->allTilesInvalidated();
    QCOMPARE(askedSecond.size(), 1);
    QVERIFY(item.hasTile());
    // The new one's does.
    emit second->allTilesInvalidated();
    QCOMPARE(askedSecond.size(), 2);
}

QTEST_MAIN(tst_CompositeTileSource)
#include "tst_compositetilesource.moc"
