// The plate picture viewer: the validity rule every plate page shows, the
// plate box read from the server's "x-y-w-h" and scaled to the label, the
// scene's server path taken after "pic/" of the cache path, the details and
// the add button by library state, a second record without a box, the plain
// picture mode, and the plate editor opened once and reused.

#include "common/carbigimagewidget.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/airecords.h"
#include "message/platemessages.h"
#include "sim/handlers/plate.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simulator.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {
// The plate editor as the viewer sees it: a dialog that says when it added.
class EditorStandIn : public ZNDialog
{
    Q_OBJECT
public:
    using ZNDialog::ZNDialog;
Q_SIGNALS:
    // Nothing in this class emits it. The reuse test raises it by hand, to run the callback that
    // the opener was given.
    void signalAddLicensePlateInfo();
};

QString text(const QWidget *w, const char *name)
{
    auto *label = w->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}
} // namespace

class tst_CarBigImageWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void validity_data();
    void validity();
    void positionEntries_data();
    void positionEntries();
    void serverPath_data();
    void serverPath();
    void sceneShowsThePlateBoxed();
    void detailsFollowTheLibrary();
    void plainPictureIsStretched();
    void editorIsOpenedOnceAndReused();

private:
    // A stored plate snapshot, its scene and plate drawn into the cache
    // where the plate search puts them ("pic/" before the server path).
    bool storedPlate(SimStructSnap *snap, TelvarSnapRetrieval *local);

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_CarBigImageWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failed check returns at once, and a failure in initTestCase makes Qt Test skip the test
    // functions, so none of them runs without a started, signed-in simulator.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_CarBigImageWidget::cleanupTestCase()
{
    // The opener is static and outlives every viewer, so a lambda left in it by a test is dropped
    // here.
    CarBigImageWidget::setPlateEditorOpener({});
    m_fixture.reset();
}

// The rows are judged against the fixed moment in validity(), 2026-07-01 00:00:00, and several sit
// one second or less from it.
void tst_CarBigImageWidget::validity_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("type");
    const QString permanent = QStringLiteral("1970-01-01 00:00:00");
    // This begin text means permanent only when the end holds it too; the last row has it on one
    // side and is judged as a plain range.
    QTest::newRow("permanent") << permanent << permanent << int(ValidPermanent);
    QTest::newRow("running") << "2026-01-01 00:00:00" << "2027-01-01 00:00:00" << int(ValidInRange);
    // Begins one second after the fixed moment. It shares ValidExpired with ranges that have
    // ended; only the shown text tells the two apart.
    QTest::newRow("not begun") << "2026-07-01 00:00:01" << "2027-01-01 00:00:00" << int(ValidExpired);
    QTest::newRow("ended") << "2025-01-01 00:00:00" << "2026-06-30 23:59:59" << int(ValidExpired);
    // The begin is inclusive: a range that starts exactly at the fixed moment already counts as
    // running.
    QTest::newRow("begins now") << "2026-07-01 00:00:00" << "2026-07-02 00:00:00" << int(ValidInRange);
    // Unreadable ends are not treated alike: a bad begin makes the plate expired, and shown as
    // such, while a bad end leaves it in range.
    QTest::newRow("unreadable begin") << "soon" << "2027-01-01 00:00:00" << int(ValidExpired);
    QTest::newRow("unreadable end") << "2026-01-01 00:00:00" << "never" << int(ValidInRange);
    QTest::newRow("one end permanent") << permanent << "2026-06-30 00:00:00" << int(ValidExpired);
}

void tst_CarBigImageWidget::validity()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, type);
    // Handed to both classify() and text(), so the results do not depend on the day the test runs.
    const QDateTime now(QDate(2026, 7, 1), QTime(0, 0, 0));
    QCOMPARE(int(PlateValidity::classify(begin, end, now)), type);
    const QString shown = PlateValidity::text(QStringLiteral("Staff"), begin, end, now);
    // ValidExpired has two texts, and the expected one is picked by the row's tag. Renaming the
    // "not begun" row would make it expect the expired text.
    if (type == ValidPermanent)
        QCOMPARE(shown, AppLanguageTr::translate("TK_PermanentValidity"));
    else if (type == ValidExpired)
        QCOMPARE(shown, AppLanguageTr::translate(QTest::currentDataTag() == QLatin1String("not begun") ? "TK_NotYetValid"
                                                                                                     : "TK_HaveExpired"));
    else
        QVERIFY(shown.contains(QLatin1Char('~')));
    // Without a library name the dates do not matter. This is checked on each row, the permanent
    // and expired ones included.
    QCOMPARE(PlateValidity::text(QString(), begin, end, now), QStringLiteral("---"));
}

void tst_CarBigImageWidget::positionEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QRect>("box");
    // The box grows by 3 to the left and top, and its size by the same 3: 100 - 3 = 97 and 80 + 3
    // = 83. The right edge stays at 97 + 83 = 180, which is 100 + 80.
    QTest::newRow("four parts") << "100-50-80-40" << true << QRect(97, 47, 83, 43);
    // A part that is no number does not reject the entry. It is read as 0, and the widening then
    // takes x to -3 without clamping.
    QTest::newRow("not numeric is 0") << "x-50-80-40" << true << QRect(-3, 47, 83, 43);
    // Exactly four parts are accepted; one fewer or one more makes boxOfEntry() return false.
    QTest::newRow("three parts") << "100-50-80" << false << QRect();
    QTest::newRow("five parts") << "100-50-80-40-1" << false << QRect();
    QTest::newRow("empty") << "" << false << QRect();
}

void tst_CarBigImageWidget::positionEntries()
{
    QFETCH(QString, entry);
    QFETCH(bool, read);
    QFETCH(QRect, box);
    QRect got;
    QCOMPARE(CarBigImageWidget::boxOfEntry(entry, &got), read);
    if (read) {
        QCOMPARE(got, box);
        // On a picture 1920 wide shown 1000 wide the box starts at 50 and is 43 wide.
        const QRect drawn = CarBigImageWidget::scaledBox(got, QSize(1920, 1080), QSize(1000, 540));
        // 97 * 1000 / 1920 is 50.5 and 83 * 1000 / 1920 is 43.2, so fractions are cut, not rounded
        // up. The row with x at -3 is left out because these numbers do not apply to it.
        if (entry.startsWith(QLatin1String("100"))) {
            QCOMPARE(drawn.x(), 50);
            QCOMPARE(drawn.width(), 43);
        }
    }
}

void tst_CarBigImageWidget::serverPath_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("server");
    QTest::newRow("after pic/") << "/c/snap/pic/snaps/struct/4_scene.jpg" << "snaps/struct/4_scene.jpg";
    // The path starts after the first "pic/" and stops before the second, so only "a/" is left.
    QTest::newRow("up to the next pic/") << "/c/pic/a/pic/b.jpg" << "a/";
    QTest::newRow("none") << "/c/snap/snaps/struct/4_scene.jpg" << "";
    // The marker is matched by case: "PIC/" is not found, which gives the same empty result as a
    // path without it.
    QTest::newRow("case kept") << "/c/PIC/snaps/4.jpg" << "";
}

void tst_CarBigImageWidget::serverPath()
{
    QFETCH(QString, local);
    QFETCH(QString, server);
    QCOMPARE(CarBigImageWidget::serverPathOf(local), server);
}

bool tst_CarBigImageWidget::storedPlate(SimStructSnap *snap, TelvarSnapRetrieval *local)
{
    QByteArray scene, card;
    bool found = false;
    // The walk goes over the whole table, and the found flag keeps the first match. A target width
    // above 0 is required because the caller compares the plate with the vehicle's box.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimStructSnap>(simcollection::kStructSnap).forEach([&](const SimStructSnap &f) {
            if (!found && f.get_info().get_image_type() == 3 && f.get_info().get_target_width() > 0) {
                *snap = f;
                found = true;
            }
        });
        // The pictures are drawn inside the callback because drawPicture() needs the store. The
        // flag picks the picture: false for the scene, true for the card.
        if (found) {
            scene = simplate::drawPicture(store, QString::fromStdString(simStructSnapPicture(*snap, false)));
            card = simplate::drawPicture(store, QString::fromStdString(simStructSnapPicture(*snap, true)));
        }
    });
    if (!found || scene.isEmpty() || card.isEmpty())
        return false;
    auto *ai = DAXClientAIAlarmManager::instance();
    *local = snap->get_info();
    // Returns the path only if there is one, the file opens and every byte is written. Any failure
    // gives an empty string, which makes storedPlate() return false. The "pic/" prefix is what
    // serverPathOf() later cuts at.
    const auto write = [ai](const std::string &server, const QByteArray &bytes) {
        const QString path = SnapCache::localPath(QStringLiteral("pic/") + QString::fromStdString(server));
        QFile f(path);
        return !path.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? path : QString();
    };
    SimStructSnap named = *snap;
    // The record starts as a copy of the stored one, and only its two picture paths are replaced
    // by cache files. The snapshot in *snap keeps the server's side for comparison.
    local->scene_url = write(simStructSnapPicture(named, false), scene).toStdString();
    local->card_url = write(simStructSnapPicture(named, true), card).toStdString();
    return !local->get_scene_url().empty() && !local->get_card_url().empty();
}

void tst_CarBigImageWidget::sceneShowsThePlateBoxed()
{
    SimStructSnap snap;
    TelvarSnapRetrieval record;
    QVERIFY(storedPlate(&snap, &record));
    CarBigImageWidget viewer;
    viewer.show();
    // The label's size is used below to place the frame, so the window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The spy is connected before setCarInfo(), so that an early answer cannot be missed.
    QSignalSpy answered(&viewer, &CarBigImageWidget::positionAnswered);
    viewer.setCarInfo(record, ClientSession::getCurClientHandle());
    // The viewer was given only the cache path, so this shows that it got back the server's own
    // path from it.
    QCOMPARE(viewer.requestedRawUrl(), QString::fromStdString(simStructSnapPicture(snap, false)));
    QVERIFY(answered.wait(10000));
    QCOMPARE(answered.at(0).at(0).toBool(), true);
    // The plate's box, at the front of the vehicle the record's target holds.
    const QRect plate = simStructSnapSceneBox(snap.get_info());
    const QRect vehicle(snap.get_info().get_target_x(), snap.get_info().get_target_y(),
                        snap.get_info().get_target_width(), snap.get_info().get_target_height());
    // Checks the test data itself: with a plate less than half as wide as the vehicle, a viewer
    // that boxed the whole vehicle could not pass.
    QVERIFY(vehicle.contains(plate) && plate.width() * 2 < vehicle.width());
    // The same widening as in positionEntries(): left and top move out by 3, right and bottom
    // stay.
    const QRect box(plate.x() - 3, plate.y() - 3, plate.width() + 3, plate.height() + 3);
    QCOMPARE(viewer.targetBox(), box);

    // The red frame lies where the box falls on the label.
    auto *label = viewer.findChild<QLabel *>(QStringLiteral("bigImage"));
    // Loaded again for its original size, since the box is in picture pixels and has to be scaled
    // to the label's.
    QImage scene(viewer.picturePath());
    QVERIFY(!scene.isNull());
    const QRect drawn = CarBigImageWidget::scaledBox(box, scene.size(), label->size());
    const QImage shot = label->grab().toImage();
    // Samples the left line of the frame at half height. The coordinates are label pixels, so the
    // grab must have one image pixel for each of them.
    const QColor edge = shot.pixelColor(drawn.left(), drawn.center().y());
    QCOMPARE(edge, QColor(255, 0, 0));

    // Another record without a position request shows no box.
    viewer.setCarInfo(record, -1);
    // The same viewer still held a box and a requested path from the first record; both must be
    // gone, not just left unrequested.
    QVERIFY(viewer.targetBox().isEmpty());
    QVERIFY(viewer.requestedRawUrl().isEmpty());
}

void tst_CarBigImageWidget::detailsFollowTheLibrary()
{
    CarBigImageWidget::setPlateEditorOpener(
            [](QWidget *parent, ZNDialog *editor, const TelvarArchive &, const std::function<void()> &) {
                return editor ? editor : new EditorStandIn(parent);
            });
    CarBigImageWidget viewer;
    viewer.show();
    auto *add = viewer.findChild<QPushButton *>(QStringLiteral("pushButtonAddToLib"));
    TelvarSnapRetrieval record;
    // Markup in a camera name must appear as typed, which is why the label's text format is
    // checked below.
    record.channel_name = "Gate <b>Lane</b>";
    record.snap_time = "2026-12-18 10:11:12";
    record.vehicle.plate = "KV-1234";
    viewer.setCarInfo(record, -1);
    QCOMPARE(text(&viewer, "labelValidTime"), QStringLiteral("---"));
    QCOMPARE(text(&viewer, "labelLicensePlateLib"), QString());
    QCOMPARE(text(&viewer, "labelLicensePlate"), QStringLiteral("KV-1234"));
    QCOMPARE(viewer.findChild<QLabel *>(QStringLiteral("labelCamera"))->textFormat(), Qt::PlainText);
    QVERIFY(add->isVisible());

    // With a library name the plate counts as known: the validity text appears and the add button
    // goes.
    record.lib_name = "Staff";
    record.valid_time_begin = "1970-01-01 00:00:00";
    record.valid_time_end = "1970-01-01 00:00:00";
    viewer.setCarInfo(record, -1);
    QCOMPARE(text(&viewer, "labelValidTime"), AppLanguageTr::translate("TK_PermanentValidity"));
    QCOMPARE(text(&viewer, "labelLicensePlateLib"), QStringLiteral("Staff"));
    QVERIFY(!add->isVisible());
    // setCarInfo() takes no moment to judge by, so these ranges lie far from the present: one
    // ended in 2021, the next runs until 2099.
    record.valid_time_begin = "2020-01-01 00:00:00";
    record.valid_time_end = "2021-01-01 00:00:00";
    viewer.setCarInfo(record, -1);
    QCOMPARE(text(&viewer, "labelValidTime"), AppLanguageTr::translate("TK_HaveExpired"));
    record.valid_time_end = "2099-01-01 00:00:00";
    viewer.setCarInfo(record, -1);
    QVERIFY(text(&viewer, "labelValidTime").contains(QLatin1Char('~')));

    // Without an editor to open there is no add button.
    CarBigImageWidget::setPlateEditorOpener({});
    // An empty library name showed the button earlier, so here only the missing opener can hide
    // it.
    record.lib_name.clear();
    viewer.setCarInfo(record, -1);
    QVERIFY(!add->isVisible());
}

void tst_CarBigImageWidget::plainPictureIsStretched()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("four-three.png"));
    // A 4:3 picture tells stretching from fitting: with its shape kept it would be 1000 x 750 in
    // the label, not 1080 x 750.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path));
    CarBigImageWidget viewer;
    viewer.hideInfoWidget();
    viewer.showPicture(path);
    viewer.show();
    auto *label = viewer.findChild<QLabel *>(QStringLiteral("bigImage"));
    QCOMPARE(label->pixmap()->size(), QSize(1080, 750));
    // Checked after show(), because a child of a hidden window is never visible and the check
    // would prove nothing.
    QVERIFY(!viewer.findChild<QWidget *>(QStringLiteral("widget"))->isVisible());
    // A plain picture is not taken for a record's scene, so path and box stay empty although the
    // label shows something.
    QVERIFY(viewer.picturePath().isEmpty());
    QVERIFY(viewer.targetBox().isEmpty());
    // A file that does not load shows nothing.
    viewer.showPicture(dir.filePath(QStringLiteral("missing.png")));
    // The blue picture from before must be gone; no pixmap and a null pixmap both count as empty.
    QVERIFY(!label->pixmap() || label->pixmap()->isNull());
}

void tst_CarBigImageWidget::editorIsOpenedOnceAndReused()
{
    int created = 0;
    QStringList plates;
    // The lambda holds this function's locals by reference, so the opener has to be cleared before
    // they go out of scope.
    CarBigImageWidget::setPlateEditorOpener([&](QWidget *parent, ZNDialog *editor, const TelvarArchive &plate,
                                                const std::function<void()> &added) {
        plates << QString::fromStdString(plate.get_name()) + QLatin1Char('|') + QString::fromStdString(plate.get_valid_time_end());
        // The editor is null on the first click. On the second the viewer passes back what the
        // first call returned, so the count stays at 1.
        if (!editor) {
            ++created;
            auto *standIn = new EditorStandIn(parent);
            // The parent is the connection's context object, so the callback is disconnected when
            // the viewer is destroyed.
            QObject::connect(standIn, &EditorStandIn::signalAddLicensePlateInfo, parent, added);
            editor = standIn;
        }
        return editor;
    });
    CarBigImageWidget viewer;
    viewer.show();
    TelvarSnapRetrieval record;
    record.vehicle.plate = "KV-77";
    record.valid_time_begin = "2026-01-01 00:00:00";
    record.valid_time_end = "2026-02-01 00:00:00";
    viewer.setCarInfo(record, -1);
    auto *add = viewer.findChild<QPushButton *>(QStringLiteral("pushButtonAddToLib"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(created, 1);
    // Two entries for one editor: the opener is called on each click with the plate, so a reused
    // editor can be given the current one.
    QCOMPARE(plates, QStringList({"KV-77|2026-02-01 00:00:00", "KV-77|2026-02-01 00:00:00"}));
    auto *editor = viewer.findChild<EditorStandIn *>();
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget(), &viewer);
    // Its success is said over the viewer; the viewer's labels stay.
    const QString before = text(&viewer, "labelLicensePlate");
    // The connection is direct within one thread, so the callback has finished when this line
    // returns and the label can be compared at once.
    Q_EMIT editor->signalAddLicensePlateInfo();
    QCOMPARE(text(&viewer, "labelLicensePlate"), before);
    CarBigImageWidget::setPlateEditorOpener({});
}

QTEST_MAIN(tst_CarBigImageWidget)
#include "tst_carbigimagewidget.moc"
