// The map pages' tools and dialogs as the operator drives them: the add-map
// dialog's layouts and its offline package, the zoom strip and scale bar,
// the centre marker, the placeholder, the area selection's rows and the
// coalescing of device changes.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "map/kit/dialogs/gisaddnewmapdialog.h"
#include "map/kit/tools/areaselectdialog.h"
#include "map/kit/tools/devstatechangespecialpro.h"
#include "map/kit/tools/functiontoolwidget.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/toolshadow.h"
#include "map/kit/tools/zoomscaletools.h"

#include <KZip>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class tst_MapTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void addDialogLayouts();
    void addDialogNames_data();
    void addDialogNames();
    void pictureChoiceFillsTheName();
    void offlinePackage_data();
    void offlinePackage();
    void scaleBar_data();
    void scaleBar();
    void zoomStrip();
    void toolShadowFollowsItsTool();
    void centreMarker();
    void placeholderAsksForTheFirstMap();
    void areaRows();
    void toolBarReportsItsButtons();
    void deviceChangesCoalesce();
    void filterFileReads_data();
    void filterFileReads();

private:
    QStringList messagesOf(QWidget *w) const;
};

void tst_MapTools::cleanup()
{
    FileChooser::setHandler({});
    QDir(GisAddNewMapDialog::offlineTarget()).removeRecursively();
}

QStringList tst_MapTools::messagesOf(QWidget *w) const
{
    QStringList out;
    for (auto *box : w->findChildren<ZNMessageBoxFlowDownWidget *>())
        out << box->text();
    return out;
}

void tst_MapTools::addDialogLayouts()
{
    GisAddNewMapDialog dialog;
    auto *mapType = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxMapType"));
    auto *loadType = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxGisMapLoadType"));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"));
    auto *offline = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditOfflineGisMapPath"));
    // Picture maps only.
    dialog.showDialog(false);
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kPictureHeight);
    QVERIFY(!mapType->isVisible() && !loadType->isVisible() && !offline->isVisible());
    QVERIFY(name->isVisible());
    dialog.close();
    // The GIS map offered: online, offline, back, the picture.
    dialog.showDialog(true);
    QVERIFY(mapType->isVisible() && loadType->isVisible() && !name->isVisible());
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kGisHeight);
    loadType->setCurrentIndex(1);
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kOfflineHeight);
    QVERIFY(offline->isVisible());
    loadType->setCurrentIndex(0);
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kGisHeight);
    mapType->setCurrentIndex(1);
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kGisHeight);
    QVERIFY(name->isVisible() && !loadType->isVisible());
    // Reopened, GIS again with the load type kept.
    loadType->setCurrentIndex(1);
    dialog.close();
    dialog.showDialog(true);
    QCOMPARE(mapType->currentIndex(), 0);
    QCOMPARE(dialog.height(), GisAddNewMapDialog::kOfflineHeight);
    QVERIFY(offline->text().isEmpty());
    // GIS online with the hidden picture fields empty is taken.
    loadType->setCurrentIndex(0);
    QSignalSpy gis(&dialog, &GisAddNewMapDialog::gisMapModeSelected);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QCOMPARE(gis.size(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_MapTools::addDialogNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << "Floor 2b" << false; // a blank anywhere is refused here
    QTest::newRow("no blank") << "Floor2b" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("twenty") << "abcdefghijabcdefghij" << true;
    QTest::newRow("twenty-one") << "abcdefghijabcdefghijk" << false;
    QTest::newRow("refused character") << "Floor<2>" << false;
}

void tst_MapTools::addDialogNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    GisAddNewMapDialog dialog;
    dialog.showDialog(false);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"))->setText(name);
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapPath"))->setText(QStringLiteral("/tmp/floor.png"));
    QSignalSpy chosen(&dialog, &GisAddNewMapDialog::signalMapSelectFinished);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QCOMPARE(chosen.size(), taken ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !taken);
    if (taken)
        QCOMPARE(chosen.first().at(0).toString(), name);
}

void tst_MapTools::pictureChoiceFillsTheName()
{
    GisAddNewMapDialog dialog;
    dialog.showDialog(false);
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) {
        return QStringLiteral("C:\\maps\\floor.1.png");
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSelectMap")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapPath"))->text(),
             QStringLiteral("C:/maps/floor.1.png"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"))->text(), QStringLiteral("floor"));
    // A name typed before stays.
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"))->setText(QStringLiteral("Lobby"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSelectMap")), Qt::LeftButton);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"))->text(), QStringLiteral("Lobby"));
}

void tst_MapTools::offlinePackage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("taken");
    QTest::newRow("zip of tiles") << "pack.zip" << true << true;
    QTest::newRow("zip that is no zip") << "broken.zip" << false << false;
    QTest::newRow("rar") << "pack.rar" << true << false;
}

void tst_MapTools::offlinePackage()
{
    QFETCH(QString, file);
    QFETCH(bool, tiles);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (tiles) {
        KZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        tile.save(&buffer, "PNG");
        QVERIFY(zip.writeFile(QStringLiteral("5/26/13.png"), png));
        zip.close();
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a zip at all");
    }
    // The tile folder is made when missing.
    QDir(GisAddNewMapDialog::offlineTarget()).removeRecursively();
    GisAddNewMapDialog dialog;
    dialog.showDialog(true);
    dialog.findChild<QComboBox *>(QStringLiteral("comboBoxGisMapLoadType"))->setCurrentIndex(1);
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return path; });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSelectOfflinePath")), Qt::LeftButton);
    QSignalSpy gis(&dialog, &GisAddNewMapDialog::gisMapModeSelected);
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    if (file.endsWith(QLatin1String(".rar"))) {
        // Refused at once, with the reason.
        QVERIFY(!dialog.isUnpacking());
        QCOMPARE(messagesOf(&dialog).size(), 1);
    } else {
        // Confirm is off until the unpack answers.
        QVERIFY(dialog.isUnpacking());
        QVERIFY(!confirm->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isUnpacking(), 20000);
        QVERIFY(confirm->isEnabled());
    }
    QCOMPARE(gis.size(), taken ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !taken);
    QCOMPARE(QFileInfo::exists(GisAddNewMapDialog::offlineTarget() + QStringLiteral("/5/26/13.png")), taken);
}

void tst_MapTools::scaleBar_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << 0 << "5000 km" << 78;
    QTest::newRow("1") << 1 << "5000 km" << 78;
    QTest::newRow("4") << 4 << "500 km" << 62;
    QTest::newRow("13") << 13 << "1 km" << 57;
    QTest::newRow("18") << 18 << "50 m" << 92;
    QTest::newRow("19") << 19 << "" << 92;
}

void tst_MapTools::scaleBar()
{
    QFETCH(int, zoom);
    QFETCH(QString, text);
    QFETCH(int, width);
    ScaleOfMapToolWidget bar;
    // A new bar shows zoom level 4.
    QCOMPARE(bar.scaleText(), QStringLiteral("500 km"));
    bar.setZoomLevel(quint8(zoom));
    QCOMPARE(bar.scaleText(), text);
    QCOMPARE(bar.barWidth(), width);
}

void tst_MapTools::zoomStrip()
{
    ZoomToolWidget zoom;
    zoom.slotPercentChanged(149.6);
    QCOMPARE(zoom.percentText(), QStringLiteral("150"));
    zoom.setPercentVisible(false);
    QCOMPARE(zoom.size(), QSize(35, 70));
    zoom.setPercentVisible(true);
    QCOMPARE(zoom.size(), QSize(35, 100));
    QSignalSpy in(&zoom, &ZoomToolWidget::zoomIn);
    QSignalSpy out(&zoom, &ZoomToolWidget::zoomOut);
    QTest::mouseClick(zoom.findChild<QPushButton *>(QStringLiteral("pushButtonZoomIn")), Qt::LeftButton);
    QTest::mouseClick(zoom.findChild<QPushButton *>(QStringLiteral("pushButtonZoomOut")), Qt::LeftButton);
    QTest::mouseClick(zoom.findChild<QPushButton *>(QStringLiteral("pushButtonZoomOut")), Qt::LeftButton);
    QCOMPARE(in.size(), 1);
    QCOMPARE(out.size(), 2);
}

void tst_MapTools::toolShadowFollowsItsTool()
{
    QWidget map;
    map.resize(600, 400);
    auto *under = new QWidget(&map);
    under->setGeometry(0, 0, 600, 400);
    auto *zoom = new ZoomToolWidget(&map);
    zoom->move(500, 250);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    // A tool without a parent gets no shadow; the zoom strip has one beside it.
    ZoomToolWidget alone;
    QVERIFY(alone.findChildren<ToolShadow *>().isEmpty());
    QCOMPARE(map.findChildren<ToolShadow *>().size(), 1);
    ToolShadow *shadow = map.findChildren<ToolShadow *>().first();
    QVERIFY(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Around the tool by the blur, shifted as the effect was, right under it.
    QCOMPARE(shadow->geometry(), zoom->geometry().adjusted(-8, -8, 8, 8).translated(-1, 1));
    const auto stackedUnder = [&] {
        const QObjectList order = map.children();
        return order.indexOf(shadow) + 1 == order.indexOf(zoom);
    };
    QVERIFY(stackedUnder());
    zoom->move(100, 60);
    QCOMPARE(shadow->geometry(), zoom->geometry().adjusted(-8, -8, 8, 8).translated(-1, 1));
    under->raise();
    zoom->raise();
    QVERIFY(stackedUnder());
    zoom->hide();
    QVERIFY(shadow->isHidden());
    zoom->show();
    QVERIFY(shadow->isVisible());
    // Its picture: dark just outside the tool's edge, fading away from it.
    QTRY_VERIFY(!shadow->picture().isNull());
    const QImage &picture = shadow->picture();
    const QPoint toolAt = zoom->pos() - shadow->pos();
    const int middleY = toolAt.y() + zoom->height() / 2;
    const int nearEdge = qAlpha(picture.pixel(toolAt.x() - 2, middleY));
    const int farOut = qAlpha(picture.pixel(0, middleY));
    QVERIFY2(nearEdge > 40, qPrintable(QString::number(nearEdge)));
    QVERIFY2(farOut < nearEdge / 2, qPrintable(QStringLiteral("%1 %2").arg(farOut).arg(nearEdge)));
    // It looks as the tool's drop shadow effect did, over the same ground.
    QWidget effectMap;
    effectMap.resize(map.size());
    auto *effectUnder = new QWidget(&effectMap);
    effectUnder->setGeometry(under->geometry());
    auto *effectZoom = new ZoomToolWidget(&effectMap);
    delete effectMap.findChild<ToolShadow *>();
    auto *effect = new QGraphicsDropShadowEffect(effectZoom);
    effect->setOffset(-1, 1);
    effect->setColor(QColor(67, 67, 68, 255));
    effect->setBlurRadius(8);
    effectZoom->setGraphicsEffect(effect);
    effectZoom->move(zoom->pos());
    effectMap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&effectMap));
    for (QWidget *ground : {under, effectUnder}) {
        QPalette white = ground->palette();
        white.setColor(QPalette::Window, Qt::white);
        ground->setPalette(white);
        ground->setAutoFillBackground(true);
    }
    const QRect around = zoom->geometry().adjusted(-10, -10, 10, 10);
    const QImage ours = map.grab(around).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage theirs = effectMap.grab(around).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(ours.size(), theirs.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            worst = qMax(worst, d);
        }
    QVERIFY2(worst <= 6, qPrintable(QString::number(worst)));
    // The zoom buttons still take the clicks.
    QSignalSpy in(zoom, &ZoomToolWidget::zoomIn);
    QTest::mouseClick(zoom->findChild<QPushButton *>(QStringLiteral("pushButtonZoomIn")), Qt::LeftButton);
    QCOMPARE(in.count(), 1);
}

void tst_MapTools::centreMarker()
{
    GisMapNodeUnitWidget marker;
    QPointF point;
    int zoom = 0;
    marker.getCenterPoint(point, zoom);
    QCOMPARE(point, QPointF(114.0, 31.0));
    QCOMPARE(zoom, 4);
    QCOMPARE(marker.positionText(), QStringLiteral("(233 , 996)"));
    marker.slotMapCenterPointChanged(QPointF(116.3912757, 39.9067), 12);
    QCOMPARE(marker.positionText(), QStringLiteral("116.3913 , 39.9067"));
    marker.getCenterPoint(point, zoom);
    QCOMPARE(point, QPointF(116.3912757, 39.9067));
    QCOMPARE(zoom, 12);
    marker.slotMapCenterPointChanged(QPointF(-0.1278, 51.5), 9);
    QCOMPARE(marker.positionText(), QStringLiteral("-0.1278 , 51.5000"));
}

void tst_MapTools::placeholderAsksForTheFirstMap()
{
    QWidget canvas;
    GisAddFirstMapWidget placeholder(&canvas);
    canvas.show();
    QVERIFY(!placeholder.isVisible());
    placeholder.setShow(true);
    QVERIFY(placeholder.isVisible());
    QSignalSpy add(&placeholder, &GisAddFirstMapWidget::signalAddButtonClicked);
    QTest::mouseClick(placeholder.button(), Qt::LeftButton);
    QCOMPARE(add.size(), 1);
    QCOMPARE(add.first().at(0).toPointF(), QPointF(0, 0));
}

void tst_MapTools::areaRows()
{
    AreaSelectDialog dialog;
    // Nothing found: nothing shown.
    dialog.slotOpenDialog({});
    QVERIFY(!dialog.isVisible());
    QList<AreaSelectUnitWidget::Param> found;
    for (int i = 1; i <= 3; ++i) {
        AreaSelectUnitWidget::Param p;
        p.name = QStringLiteral("Camera %1").arg(i);
        p.channelId = 100 + i;
        found << p;
    }
    dialog.slotOpenDialog(found);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelTitle"))->text().endsWith(QStringLiteral("-3")));
    const auto rows = dialog.rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(2)->getParam().number, 3);
    auto *all = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll"));
    QVERIFY(all->isChecked());
    rows.at(1)->findChild<QCheckBox *>()->click();
    QVERIFY(!all->isChecked());
    rows.at(1)->findChild<QCheckBox *>()->click();
    QVERIFY(all->isChecked());
    all->click();
    for (AreaSelectUnitWidget *row : rows)
        QVERIFY(!row->isChecked());
    // Nothing checked: the actions do nothing.
    QSignalSpy live(&dialog, &AreaSelectDialog::startLiveview);
    QSignalSpy back(&dialog, &AreaSelectDialog::recoveryDrag);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPreview")), Qt::LeftButton);
    QCOMPARE(live.size(), 0);
    QVERIFY(dialog.isVisible());
    rows.at(0)->findChild<QCheckBox *>()->click();
    rows.at(2)->findChild<QCheckBox *>()->click();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPreview")), Qt::LeftButton);
    QCOMPARE(live.size(), 1);
    QCOMPARE(live.first().at(0).value<QList<int>>(), (QList<int>{101, 103}));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(back.size(), 0);
    // Dismissed, even when already hidden, it gives the canvas its hand back.
    dialog.shortcutClose();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QCOMPARE(back.size(), 2);
}

void tst_MapTools::toolBarReportsItsButtons()
{
    qRegisterMetaType<FunctionToolWidget::ClickStatus>();
    FunctionToolWidget bar;
    bar.show();
    QSignalSpy clicked(&bar, &FunctionToolWidget::menuClicked);
    auto *tree = bar.findChild<QPushButton *>(QStringLiteral("pushButtonMapTree"));
    bar.setMapTreeEnabled(false);
    QTest::mouseClick(tree, Qt::LeftButton);
    QCOMPARE(clicked.size(), 0);
    bar.setMapTreeEnabled(true);
    QTest::mouseClick(tree, Qt::LeftButton);
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButtonSelect")), Qt::LeftButton);
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButtonScreen")), Qt::LeftButton);
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(clicked.at(0).at(0).toInt(), int(FunctionToolWidget::MapNodeSelect));
    QCOMPARE(clicked.at(1).at(0).toInt(), int(FunctionToolWidget::DeviceSelect));
    QCOMPARE(clicked.at(2).at(0).toInt(), int(FunctionToolWidget::FullScreen));
    // The filter's button shows a funnel, not the backups' tray.
    auto *filter = bar.findChild<QPushButton *>(QStringLiteral("pushButtonResources"));
    const QImage funnel(QStringLiteral(":/images/home/common/sheet/sheet_filter.png"));
    QVERIFY(!funnel.isNull());
    const QImage shown = filter->icon().pixmap(funnel.size()).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, funnel.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_MapTools::deviceChangesCoalesce()
{
    DevStateChangeSpecialPro coalescer;
    QSignalSpy burst(&coalescer, &DevStateChangeSpecialPro::signalDeviceInfoChanged);
    QVERIFY(!coalescer.isWaiting());
    QElapsedTimer since;
    for (int i = 0; i < 10; ++i)
        emit SessionDevices::notices()->signalDeviceInfoChanged(TelvarDevice(), TelvarOperatorModify);
    since.start();
    QVERIFY(coalescer.isWaiting());
    QVERIFY(burst.wait(5000));
    QVERIFY(since.elapsed() >= DevStateChangeSpecialPro::kQuietMs - 50);
    QCOMPARE(burst.size(), 1);
    QVERIFY(!coalescer.isWaiting());
    // A later change is a burst of its own.
    emit SessionDevices::notices()->signalDeviceInfoChanged(TelvarDevice(), TelvarOperatorModify);
    QVERIFY(burst.wait(5000));
    QCOMPARE(burst.size(), 2);
}

void tst_MapTools::filterFileReads_data()
{
    // The file's text; what it reads as: the four flags (mapAlarm, showArea,
    // online, offline as 1/0) and the type list.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("empty file") << QByteArray() << "1111" << QList<int>{0};
    QTest::newRow("0 on, -1 off") << QByteArray("[config]\nmapAlarm=-1\nshowArea=0\noffline=-1\nonline=0\ntypeList=1|3\n")
                                  << "0110" << QList<int>{1, 3};
    QTest::newRow("only 0 is on") << QByteArray("[config]\nonline=1\n") << "1101" << QList<int>{0};
    QTest::newRow("garbled flag reads on") << QByteArray("[config]\nonline=abc\nshowArea=\n") << "1111"
                                           << QList<int>{0};
    QTest::newRow("trailing bar") << QByteArray("[config]\ntypeList=1|3|\n") << "1111" << QList<int>{1, 3, 0};
    QTest::newRow("empty list") << QByteArray("[config]\ntypeList=\n") << "1111" << QList<int>{0};
    QTest::newRow("garbled parts") << QByteArray("[config]\ntypeList=x|21|9y\n") << "1111" << QList<int>{0, 21, 0};
    QTest::newRow("commas are no list") << QByteArray("[config]\ntypeList=1,2\n") << "1111" << QList<int>{0};
}

void tst_MapTools::filterFileReads()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, flags);
    QFETCH(QList<int>, types);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapconfig.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const MapResourcesFilter f = ResourcesSettingDialog::parse(path);
    const auto bit = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    QCOMPARE(QString() + bit(f.mapAlarm) + bit(f.showArea) + bit(f.showOnline) + bit(f.showOffline), flags);
    QCOMPARE(f.channelTypes, types);
    // What is written reads back the same.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ResourcesSettingDialog::serialise(f));
    file.close();
    const MapResourcesFilter again = ResourcesSettingDialog::parse(path);
    QCOMPARE(QString() + bit(again.mapAlarm) + bit(again.showArea) + bit(again.showOnline) + bit(again.showOffline),
             flags);
    QCOMPARE(again.channelTypes, types);
}

QTEST_MAIN(tst_MapTools)
#include "tst_maptools.moc"
