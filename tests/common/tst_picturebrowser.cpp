// The picture browser against the demo simulator: a scene of several faces
// shows its target face and cuts the others out under distinct names, two
// to a row; a press moves the selection; mode 1 boxes the result only;
// boxes scale with the label; export copies every related face and says so
// only when all were copied; nothing selected is refused.

#include "common/picturebrowser.h"
#include "common/znclickedlabel.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/snapmessages.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/ownermode.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <map>
#include <memory>
#include <set>

// The tests share one running simulator and one sign-in. Those that need pictures take a seeded
// snapshot from sceneWith, hand it to a new browser and wait for facesShown before looking at any
// label.
class tst_PictureBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void boxesScale_data();
    void boxesScale();
    void namesKeepCornersApartAndNeverRepeat();
    void sceneOfSeveralFaces();
    void modeOneBoxesTheResultOnly();
    void exportCopiesEveryRelatedFace();
    void nothingSelectedIsRefused();

private:
    // A seeded snapshot whose scene holds at least `faces` faces, its scene
    // and face copied where the results would have downloaded them.
    bool sceneWith(int faces, SimFaceSnap *snap, QString *scene, QString *face);
    // The message that the browser currently shows as a tip, or an empty string if it has no tip
    // label.
    QString tip(const QWidget *w) const;

    // Created and signed in once before the first test and dropped after the last, so the tests
    // see the same seeded records.
    std::unique_ptr<SimFixture> m_fixture;
    // Holds the files of the naming test and is removed from disk together with the test object.
    QTemporaryDir m_dir;
};

void tst_PictureBrowser::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // The simulator has to be running before signIn can reach it. A failure here skips the tests,
    // which could not work without it.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_PictureBrowser::cleanupTestCase()
{
    m_fixture.reset();
}

QString tst_PictureBrowser::tip(const QWidget *w) const
{
    // Direct children only, so that a label of the same name deeper inside the browser is not
    // taken for the browser's own tip.
    const auto *label = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

// Works in two passes over the table: the first collects the face pictures of each scene, the
// second takes the first snapshot whose scene has enough. Returns false, leaving the output
// arguments alone, if no scene qualifies, and also false if a copy fails.
bool tst_PictureBrowser::sceneWith(int faces, SimFaceSnap *snap, QString *scene, QString *face)
{
    QString filesDir;
    bool found = false;
    // The lambda fills locals that are read right after the call, so this relies on run returning
    // only when the lambda is done.
    m_fixture->sim().run([&](SimServer &s) {
        filesDir = s.filesDir();
        auto &table = s.store().table<SimFaceSnap>(simcollection::kFaceSnap);
        // Faces of a scene: the distinct face pictures it was seen with.
        std::map<std::string, std::set<std::string>> perScene;
        table.forEach([&](const SimFaceSnap &f) { perScene[f.get_info().get_scene_url()].insert(f.get_info().get_face_url()); });
        table.forEach([&](const SimFaceSnap &f) {
            // The faces of a scene are kept in a set, so two snapshots with the same face picture
            // count once. The found flag keeps the first match from being overwritten by later
            // ones.
            if (!found && int(perScene[f.get_info().get_scene_url()].size()) >= faces) {
                *snap = f;
                found = true;
            }
        });
    });
    if (!found)
        return false;
    *scene = SnapCache::localPath(QString::fromStdString(snap->get_info().get_scene_url()));
    *face = SnapCache::localPath(QString::fromStdString(snap->get_info().get_face_url()));
    // QFile::copy refuses to replace an existing file, so copies left by an earlier test have to
    // go first.
    QFile::remove(*scene);
    QFile::remove(*face);
    return QFile::copy(filesDir + QLatin1Char('/') + QString::fromStdString(snap->get_info().get_scene_url()), *scene)
           && QFile::copy(filesDir + QLatin1Char('/') + QString::fromStdString(snap->get_info().get_face_url()), *face);
}

void tst_PictureBrowser::boxesScale_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QRect>("drawn");
    // Both sides shrink by half: 100 * 960 / 1920 = 50 and 50 * 540 / 1080 = 25, and likewise 40
    // to 20 and 60 to 30.
    QTest::newRow("half size") << QRect(100, 50, 40, 60) << QSize(1920, 1080) << QSize(960, 540)
                               << QRect(50, 25, 20, 30);
    // The axes scale separately and fractions are dropped: 10 * 300 / 640 is 4.69 and gives 4, 33
    // * 300 / 640 is 15.47 and gives 15, and 33 * 300 / 360 is 27.5 and gives 27, not 28.
    QTest::newRow("stretched, truncated") << QRect(10, 10, 33, 33) << QSize(640, 360) << QSize(300, 300)
                                          << QRect(4, 8, 15, 27);
    // A default QSize is invalid, so there is nothing to scale by and a null rectangle is
    // expected.
    QTest::newRow("no picture") << QRect(1, 1, 2, 2) << QSize() << QSize(10, 10) << QRect();
}

void tst_PictureBrowser::boxesScale()
{
    QFETCH(QRect, box);
    QFETCH(QSize, picture);
    QFETCH(QSize, label);
    QFETCH(QRect, drawn);
    QCOMPARE(PictureBrowser::scaledBox(box, picture, label), drawn);
}

void tst_PictureBrowser::namesKeepCornersApartAndNeverRepeat()
{
    const QDateTime when(QDate(2026, 12, 18), QTime(10, 11, 12, 345));
    // Corners (12, 345) and (123, 45) both read 12345 when their digits are simply joined. The
    // underscore between x and y keeps the two names apart.
    const QString a = PictureBrowser::relatedFaceName(m_dir.path(), when, QRect(12, 345, 10, 10));
    const QString b = PictureBrowser::relatedFaceName(m_dir.path(), when, QRect(123, 45, 10, 10));
    QVERIFY(a != b);
    // Date and time down to the millisecond, then x and y of the corner. The box's width and
    // height do not appear.
    QCOMPARE(QFileInfo(a).fileName(), QStringLiteral("20261218101112345-12_345.jpg"));
    QFile taken(a);
    // Opening for writing creates the file, so the first name is now in use on disk and the next
    // call with the same arguments has to find another.
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString again = PictureBrowser::relatedFaceName(m_dir.path(), when, QRect(12, 345, 10, 10));
    QVERIFY(again != a);
    QVERIFY(!QFileInfo::exists(again));
}

void tst_PictureBrowser::sceneOfSeveralFaces()
{
    SimFaceSnap snap;
    QString scene, face;
    QVERIFY(sceneWith(3, &snap, &scene, &face));
    QWidget host;
    host.resize(1200, 800);
    host.show();
    // Declared after its parent, so it is destroyed first and the host does not try to delete a
    // stack object.
    PictureBrowser browser(&host);
    // The spy is in place before setImageData starts the work, so the signal cannot slip by before
    // the wait.
    QSignalSpy shown(&browser, &PictureBrowser::facesShown);
    browser.setImageData(scene, face, 0, ClientSession::getCurClientHandle(),
                         QString::fromStdString(snap.get_info().get_face_url()));
    QVERIFY(shown.wait(10000));
    // A copy of the map, used further down to look up what the browser should report for the
    // pressed label.
    const auto labels = browser.faceLabels();
    int targets = 0, related = 0;
    QSet<QString> paths;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        (it.key()->labelType() == 0 ? targets : related) += 1;
        QVERIFY(QFileInfo(it.value().path).isFile());
        QVERIFY(!it.value().rect.isEmpty());
        paths.insert(it.value().path);
    }
    QCOMPARE(targets, 1);
    QVERIFY(related >= 2);
    // As many distinct paths as labels means that no cut-out face overwrote another's file.
    QCOMPARE(paths.size(), labels.size());
    // The target face is the one the result downloaded, boxed and selected.
    QCOMPARE(browser.currentPath(), face);
    // The expected box is the one stored in the snapshot record, in the scene's own pixels and not
    // scaled to the label.
    QCOMPARE(browser.currentRect(), QRect(snap.get_info().get_face_x(), snap.get_info().get_face_y(),
                                          snap.get_info().get_face_width(), snap.get_info().get_face_height()));
    // Related faces two to a row.
    auto *grid = browser.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 2);
    // A press on a related face moves the selection and the yellow border.
    ZNClickedLabel *other = nullptr;
    // No break, so the last related face met is taken. Which one it is does not matter, as long as
    // it is not the target that is already selected.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        if (it.key()->labelType() == 1)
            other = it.key();
    // A press without a release, since the selection has to move on the press itself.
    QTest::mousePress(other, Qt::LeftButton);
    QCOMPARE(browser.currentPath(), labels.value(other).path);
    QCOMPARE(browser.currentRect(), labels.value(other).rect);
    QVERIFY(other->styleSheet().contains(QStringLiteral("yellow")));
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        if (it.key() != other)
            QVERIFY(!it.key()->styleSheet().contains(QStringLiteral("yellow")));
    // Search by that face hands its file on and closes.
    QSignalSpy search(&browser, &PictureBrowser::searchByImage);
    QTest::mouseClick(browser.findChild<QPushButton *>(QStringLiteral("pushButtonSearchByImage")), Qt::LeftButton);
    QCOMPARE(search.count(), 1);
    // The path handed on is the pressed face's and no longer the target's, so the search follows
    // the selection.
    QCOMPARE(search.at(0).at(0).toString(), labels.value(other).path);
}

void tst_PictureBrowser::modeOneBoxesTheResultOnly()
{
    SimFaceSnap snap;
    QString scene, face;
    QVERIFY(sceneWith(2, &snap, &scene, &face));
    PictureBrowser browser;
    QSignalSpy shown(&browser, &PictureBrowser::facesShown);
    browser.setImageData(scene, face, 1, ClientSession::getCurClientHandle(),
                         QString::fromStdString(snap.get_info().get_face_url()));
    QVERIFY(shown.wait(10000));
    // Mode 1 makes no face labels at all, yet the box of the result is still set, as the last
    // check shows.
    QVERIFY(browser.faceLabels().isEmpty());
    QVERIFY(!browser.findChild<QWidget *>(QStringLiteral("widgetPersonSearch"))->isVisible());
    QCOMPARE(browser.currentRect(), QRect(snap.get_info().get_face_x(), snap.get_info().get_face_y(),
                                          snap.get_info().get_face_width(), snap.get_info().get_face_height()));
}

void tst_PictureBrowser::exportCopiesEveryRelatedFace()
{
    SimFaceSnap snap;
    QString scene, face;
    QVERIFY(sceneWith(3, &snap, &scene, &face));
    PictureBrowser browser;
    QSignalSpy shown(&browser, &PictureBrowser::facesShown);
    browser.setImageData(scene, face, 0, ClientSession::getCurClientHandle(),
                         QString::fromStdString(snap.get_info().get_face_url()));
    QVERIFY(shown.wait(10000));
    int related = 0;
    // Only labels of type 1 are counted, since the target face is not among the exported files.
    for (ZNClickedLabel *l : browser.faceLabels().keys())
        related += l->labelType() == 1 ? 1 : 0;
    QTemporaryDir target;
    // Stands in for the folder dialog, which would otherwise wait for a user. It returns the same
    // folder each time, which the repeated export below needs.
    browser.setExportFolderChooser([&](const QString &) { return target.path(); });
    auto *exportButton = browser.findChild<QPushButton *>(QStringLiteral("pushButtonExport"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), related);
    QCOMPARE(tip(&browser), AppLanguageTr::translate("TK_ExportSuccess"));
    for (const QFileInfo &exported : QDir(target.path()).entryInfoList(QDir::Files))
        QVERIFY2(KelvaneTest::ownerOnly(exported.filePath()), qPrintable(exported.fileName()));
    // Again into the same folder: the earlier copies stay, the new take free names.
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // With two related faces the folder holds two files after the first export and four after the
    // second. An overwrite would leave it at two.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 2 * related);
    // A folder that cannot be written: the failure is told, not a success.
    QFile::setPermissions(target.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Taking away the write permission does not stop every account, an administrator for one. The
    // failure tip is therefore expected only where the folder really became read-only.
    const bool readOnly = !QFileInfo(target.path()).isWritable();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // Given back before the comparison, because a failed QCOMPARE leaves the function at once and
    // the temporary folder could then not be emptied.
    QFile::setPermissions(target.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (readOnly)
        QCOMPARE(tip(&browser), AppLanguageTr::translate("TK_ExportFailed"));
}

void tst_PictureBrowser::nothingSelectedIsRefused()
{
    PictureBrowser browser;
    // No scene and no face: nothing is selected.
    browser.setImageData(QString(), m_dir.filePath(QStringLiteral("none.jpg")), 0, 0, QString());
    QVERIFY(browser.currentPath().isEmpty());
    QSignalSpy search(&browser, &PictureBrowser::searchByImage);
    QTest::mouseClick(browser.findChild<QPushButton *>(QStringLiteral("pushButtonSearchByImage")), Qt::LeftButton);
    // The refusal has two halves: no search signal goes out, and the user is told why.
    QCOMPARE(search.count(), 0);
    QCOMPARE(tip(&browser), AppLanguageTr::translate("TK_NoSelectItem"));
}

QTEST_MAIN(tst_PictureBrowser)
#include "tst_picturebrowser.moc"
