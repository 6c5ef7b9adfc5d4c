// The import dialogs and the page's side of an import, headless against the
// demo simulator: the choice dialog and its target, a sheet imported from
// the page with its progress and saved result (a confirmed overwrite
// replaces the file, a failed copy says so), the picture-folder dialog's
// count and start, the batch scaling dialog with its backups, and the event
// relay's hand-over.

#include "ai/aipersonmanage.h"
#include "ai/import/imagesscaleview.h"
#include "ai/import/importimage.h"
#include "ai/import/importnvrpersoninfotask.h"
#include "ai/import/importpersoninfotask.h"
#include "ai/import/importthreads.h"
#include "ai/import/importwidget.h"
#include "ai/library/libtreeview.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zntreeview.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

// Clicks the real dialog buttons, found by object name, and compares what follows on screen, on
// disk and in the simulator's tables. One simulator and one temporary folder serve the whole run,
// while init() builds a new page for each test or data row and cleanup() takes away what it left:
// faults, the chooser handler and added platform persons. File choosers are answered by a handler,
// which has to be installed before the click that opens one. The imports and the batch scaling
// finish later than the click that starts them, so their signal spies are created first and the
// results are awaited with time limits.
class tst_ImportDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageImportsASheetAndSavesItsResult_data();
    void pageImportsASheetAndSavesItsResult();
    void cancelledSheetChooserDoesNothing();
    void pictureFolderDialog_data();
    void pictureFolderDialog();
    void emptyFolderFieldStartsNothing();
    void scalingABatch();
    void scalingReportsAFailure();

private:
    QString picture(const QString &name, QSize size, const char *format = "JPG");
    void select(int libId);
    QString tip(QWidget *w) const;

    // Declared before m_page, so a page still alive at destruction goes before the simulator it
    // talks to.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AIPersonManage> m_page;
    QTemporaryDir m_dir;
    // Highest person id found right after sign-in. A larger id means that a test added the person;
    // cleanup() and the count of added persons both rely on this.
    int m_seededPersons = 0;
};

// Writes a one-colour picture below m_dir. The folders are made first because QImage::save() does
// not create them. The encoding follows the format argument and not the file's extension, so a
// .png written without the argument holds JPG data.
QString tst_ImportDialogs::picture(const QString &name, QSize size, const char *format)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    image.save(path, format);
    return path;
}

// Hands the matching tree node to the slot for a clicked item, so the page changes its library the
// way a user's click would do it. An id that is not in the tree changes nothing and raises no
// failure here.
void tst_ImportDialogs::select(int libId)
{
    QVector<NODE> nodes;
    m_page->libTree()->getTreeView()->getAllItemData(nodes);
    for (const NODE &n : nodes)
        if (n.id == libId)
            m_page->libTree()->treeItemClicked(n);
}

// Text of the tip shown on w itself, or a null string when the label is absent or hidden. Just
// direct children are searched: dialogs are created as children of the page, and a deeper search
// could return a tip that belongs to one of them.
QString tst_ImportDialogs::tip(QWidget *w) const
{
    const auto *label = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

void tst_ImportDialogs::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failed check in initTestCase() makes Qt Test skip the test functions, so they can take a
    // running, signed-in simulator for granted.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // Keeps the largest id seen: for ids 3, 9 and 5 the mark ends at 9.
    m_fixture->sim().runTables([this](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([this](const SimAiPerson &p) {
            m_seededPersons = qMax(m_seededPersons, p.id);
        });
    });
}

void tst_ImportDialogs::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_ImportDialogs::init()
{
    m_page.reset(new AIPersonManage);
    m_page->resize(1336, 842);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The page's persons come from the simulator after the page is shown. Without this wait a test
    // could act on a page that is still empty.
    QTRY_VERIFY(!m_page->pagePersons().empty());
}

// Qt Test calls this after a failed test too, so the resetting is done here and not at the end of
// a test body, which a failed check leaves early.
void tst_ImportDialogs::cleanup()
{
    m_fixture->sim().clearFaults();
    m_page.reset();
    // Handlers capture locals of the test by reference, and those are gone by now. The page is
    // destroyed one step earlier, so it cannot ask the old handler in between.
    FileChooser::setHandler({});
    m_fixture->sim().runTables([this](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        // Seeded rows stay. The next init() waits for a page with persons, and the next count of
        // added persons has to start from zero.
        for (const SimAiPerson &p : table.all())
            if (p.id > m_seededPersons)
                table.remove(p.id);
    });
}

void tst_ImportDialogs::pageImportsASheetAndSavesItsResult_data()
{
    QTest::addColumn<QString>("saveAs");   // "" cancels; "existing" a file already there; "nowhere" an unwritable place
    QTest::addColumn<QString>("tipKey");
    // "counts": the closing message with what the import did.
    QTest::newRow("save dialog cancelled") << "" << "counts";
    QTest::newRow("existing file confirmed: replaced") << "existing" << "counts";
    QTest::newRow("copy fails") << "nowhere" << "TK_SaveImportResultFailed";
}

// Follows one import from the page's button to the stored rows. Saving the result is a separate
// step at the end: whether the copy is cancelled, made or impossible, the same two persons must
// have been added.
void tst_ImportDialogs::pageImportsASheetAndSavesItsResult()
{
    QFETCH(QString, saveAs);
    QFETCH(QString, tipKey);
    // The picture lies beside the sheet because the Pictures cells give just "p.jpg", which is
    // looked up from the sheet's folder. Both persons use it.
    picture(QStringLiteral("sheet/p.jpg"), QSize(200, 200));
    const QString sheet = m_dir.filePath(QStringLiteral("sheet/persons.xlsx"));
    QVERIFY(ExcelHelper::instance()->setExcel(
            sheet, {ExcelRow{"Name", "Gender", "Birthday", "Number", "Type", "Library", "Pictures"},
                    ExcelRow{"Page One", 1, QDate(1990, 1, 2), "PG1", 1, "All staff/Visitors", "p.jpg"},
                    ExcelRow{"Page Two", 2, QString(), "PG2", 1, "All staff", "p.jpg"}}));
    // Written anew for each data row, since m_dir outlives the rows: the "existing" row turns this
    // file into a workbook, and the "nowhere" row after it expects to read "stale" again.
    const QString existing = m_dir.filePath(QStringLiteral("saved/old.xlsx"));
    QDir().mkpath(QFileInfo(existing).absolutePath());
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("stale");
    old.close();
    QString proposed;
    // One handler answers both choosers of the import: Open gets the sheet, the later request gets
    // the answer of the data row. The proposed path is noted before that answer is picked, so it
    // can be checked even when saving is cancelled.
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &p, const QString &) {
        if (mode == FileChooser::Open)
            return sheet;
        proposed = p;
        if (saveAs == QLatin1String("existing"))
            return existing;
        // Nobody creates these folders, so a copy to this path has to fail.
        if (saveAs == QLatin1String("nowhere"))
            return m_dir.filePath(QStringLiteral("no/such/folder/r.xlsx"));
        return QString();
    });
    // The library is selected before the import button is pressed, because the dialog takes its
    // target from the page: kind 0, a platform library, with id 6.
    select(6);
    auto *importButton = m_page->findChild<QPushButton *>(QStringLiteral("importPushButton"));
    QVERIFY(importButton->isVisibleTo(m_page.get()));
    QCOMPARE(m_page->importDialog()->importKind(), 0);
    QCOMPARE(m_page->importDialog()->targetId(), 6);
    importButton->click();
    QTRY_VERIFY(m_page->importDialog()->isVisible());
    QSignalSpy finished(m_page.get(), &AIPersonManage::signalImportFinish);
    // The server answers the persons' addition late, so that the progress
    // shown while they are added is still there when it is looked for (two
    // persons are imported faster than the look comes round otherwise).
    m_fixture->sim().injectFault({"TelvarAddArchivesRequestMessage", SimFault::Delay, 1500, 1});
    m_page->importDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonImportPersons"))->click();
    // The handler answers the chooser at once, so the dialog has already closed itself when
    // click() returns.
    QVERIFY(!m_page->importDialog()->isVisible());
    QTRY_VERIFY(m_page->importProgress() != nullptr);
    // The import needs several exchanges with the simulator, one of them delayed on purpose, so it
    // gets 60 seconds and not the macro's default of five.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // Two persons read, none failed, two added, said on screen.
    const QString expectedTip = tipKey == QLatin1String("counts") ? ImportImage::completedText(2, 0, 2)
                                                                   : AppLanguageTr::translate(tipKey.toUtf8().constData());
    QTRY_COMPARE(tip(m_page.get()), expectedTip);
    QVERIFY(m_page->importProgress() == nullptr);
    // The proposal starts in the last folder used (the sheet's) with the result's name.
    QVERIFY2(proposed.startsWith(m_dir.filePath(QStringLiteral("sheet/persons_result_"))), qPrintable(proposed));
    QVERIFY2(proposed.endsWith(QLatin1String(".xlsx")), qPrintable(proposed));
    QFile saved(existing);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive and starts with "PK". In the other two rows the old file must
    // be untouched, also when the copy to another place failed.
    if (saveAs == QLatin1String("existing"))
        QVERIFY(saved.readAll().startsWith("PK")); // the result workbook replaced it
    else
        QCOMPARE(saved.readAll(), QByteArray("stale"));
    // Counted in the simulator's table, independently of the numbers in the closing message.
    int added = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        added = store.table<SimAiPerson>(simcollection::kAiPerson).select([&](const SimAiPerson &p) {
            return p.id > m_seededPersons;
        }).size();
    });
    QCOMPARE(added, 2);
}

// An empty path from the chooser means cancelled. The choice dialog then stays open for another
// try, emits no ImportFile and leaves the page without a task.
void tst_ImportDialogs::cancelledSheetChooserDoesNothing()
{
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) { return QString(); });
    select(1);
    ImportWidget *dialog = m_page->importDialog();
    QSignalSpy files(dialog, &ImportWidget::ImportFile);
    m_page->findChild<QPushButton *>(QStringLiteral("importPushButton"))->click();
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonImportPersons"))->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(files.count(), 0);
    QVERIFY(m_page->importTask() == nullptr);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtoncancel"))->click();
    QVERIFY(!dialog->isVisible());
}

void tst_ImportDialogs::pictureFolderDialog_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("platform library") << 0;
    QTest::newRow("recorder") << 1;
}

void tst_ImportDialogs::pictureFolderDialog()
{
    QFETCH(int, kind);
    const QString folder = m_dir.filePath(QStringLiteral("count-%1").arg(kind));
    // Three JPG and two PNG names in mixed case, plus the BMP below, make the 6 expected in the
    // label; the four text files must not be counted. Each kind has its own folder, so the first
    // import cannot change the count of the second.
    for (const char *name : {"a.jpg", "b.JPG", "c.jpg", "d.png", "e.PNG"})
        picture(QStringLiteral("count-%1/%2").arg(kind).arg(QLatin1String(name)), QSize(40, 40));
    picture(QStringLiteral("count-%1/f.bmp").arg(kind), QSize(40, 40), "BMP");
    for (int i = 0; i < 4; ++i) {
        QFile t(folder + QStringLiteral("/note%1.txt").arg(i));
        QVERIFY(t.open(QIODevice::WriteOnly));
    }
    ImportWidget chooser(m_page.get());
    // The target id depends on the kind: a recorder's device id for kind 1, a library id for kind
    // 0.
    chooser.setImportTarget(kind, kind == 1 ? kSimDemoRecorderId : 6);
    chooser.showZNDialog();
    // Both the waiting message at the start and the closing message arrive through errorInfo, so
    // the spy has to exist before the import is started.
    QSignalSpy errors(&chooser, &ImportWidget::errorInfo);
    chooser.findChild<QPushButton *>(QStringLiteral("pushButtonImageImport"))->click();
    ImportImage *dialog = chooser.imageImport();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->importKind(), kind);
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &, const QString &) {
        return mode == FileChooser::Folder ? folder : QString();
    });
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonFolder"))->click();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelContains"))->text(), QStringLiteral("6"));
    // A cancelled chooser keeps the folder and the count.
    FileChooser::setHandler([](FileChooser::Mode, const QString &, const QString &, const QString &) { return QString(); });
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonFolder"))->click();
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditFolder"))->text(), folder);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonImportImage"))->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!chooser.isVisible());
    QVERIFY(errors.count() >= 1);
    QCOMPARE(errors.first().at(0).toString(), AppLanguageTr::translate("TK_ImportImageWait"));
    QCOMPARE(errors.first().at(1).toInt(), 1);
    QObject *task = dialog->lastTask();
    QVERIFY(task);
    // The two task classes are told apart by cast; exactly one of these casts may succeed for each
    // kind.
    QCOMPARE(qobject_cast<ImportNVRPersonInfoTask *>(task) != nullptr, kind == 1);
    QCOMPARE(qobject_cast<ImportPersonInfoTask *>(task) != nullptr, kind == 0);
    // QPointer turns null when the task is destroyed. The raw pointer must not be used after the
    // wait below.
    QPointer<QObject> running(task);
    QTRY_VERIFY_WITH_TIMEOUT(running.isNull(), 60000); // it ends and deletes itself
    QTRY_VERIFY(errors.count() >= 2);
    // The closing message says how many were added and failed.
    QString pattern = AppLanguageTr::translate("TK_ImportCompletedCounts");
    pattern.replace(QRegularExpression(QStringLiteral("%[123]")), QStringLiteral("NUMBER"));
    pattern = QRegularExpression::escape(pattern).replace(QStringLiteral("NUMBER"), QStringLiteral("\\d+"));
    QVERIFY2(QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(errors.last().at(0).toString()).hasMatch(),
             qPrintable(errors.last().at(0).toString()));
    // Recorder persons stay out of the next case.
    m_fixture->sim().runTables([](SimTables &store) {
        // cleanup() removes platform persons only, so the recorder's table is emptied here.
        auto &nvr = store.table<SimNvrPerson>(simcollection::kNvrPerson);
        for (const SimNvrPerson &p : nvr.all())
            nvr.remove(p.id);
    });
}

// No folder was chosen, so the field is empty: the start button must answer with a tip, keep the
// dialog open and create no task.
void tst_ImportDialogs::emptyFolderFieldStartsNothing()
{
    ImportImage dialog(m_page.get());
    dialog.showZNDialog();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonImportImage"))->click();
    QCOMPARE(tip(&dialog), AppLanguageTr::translate("TK_PathEmpty"));
    QVERIFY(dialog.lastTask() == nullptr);
    QVERIFY(dialog.isVisible());
}

void tst_ImportDialogs::scalingABatch()
{
    // The sizes cover the scaling rule, which brings the shorter side down to 720. The first
    // becomes 1440x720, the second 1080x1920 becomes 720x1280, the third is already below the
    // limit and the BMP is not taken.
    picture(QStringLiteral("batch/big.jpg"), QSize(2000, 1000));
    picture(QStringLiteral("batch/tall.png"), QSize(1080, 1920), "PNG");
    picture(QStringLiteral("batch/small.jpg"), QSize(640, 480));
    picture(QStringLiteral("batch/skip.bmp"), QSize(2000, 2000), "BMP");
    ImportWidget chooser(m_page.get());
    chooser.showZNDialog();
    chooser.findChild<QPushButton *>(QStringLiteral("pushButtonImagesScale"))->click();
    ImagesScaleView *view = chooser.scaleView();
    QVERIFY(view && view->isVisible());
    auto *batch = view->findChild<QPushButton *>(QStringLiteral("pushButtonBat"));
    QVERIFY(!batch->isEnabled());
    // Several pictures chosen at once: the first previewed, all of them listed.
    FileChooser::Mode asked = FileChooser::Open;
    FileChooser::setHandler([&](FileChooser::Mode mode, const QString &, const QString &, const QString &) -> QString {
        asked = mode;
        // Several chosen files come back as one string with a line break between the paths.
        return m_dir.filePath(QStringLiteral("batch/big.jpg")) + QLatin1Char('\n')
                + m_dir.filePath(QStringLiteral("batch/small.jpg"));
    });
    view->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->click();
    FileChooser::setHandler({});
    QCOMPARE(asked, FileChooser::OpenMany);
    QCOMPARE(view->fileList(), (QStringList{m_dir.filePath(QStringLiteral("batch/big.jpg")),
                                            m_dir.filePath(QStringLiteral("batch/small.jpg"))}));
    // For the previewed 2000x1000 picture the factor is 720 / 1000, or 72 percent, and the width
    // shown is 2000 * 72 / 100 = 1440.
    QCOMPARE(view->findChild<QSpinBox *>(QStringLiteral("spinBox"))->value(), 72);
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("labelW"))->text(),
             AppLanguageTr::translate("TK_Width") + QStringLiteral(":1440"));
    QVERIFY(batch->isEnabled());
    QSignalSpy done(view, &ImagesScaleView::imageScaleFinished);
    QSignalSpy failed(view, &ImagesScaleView::imageScaleFail);
    batch->click();
    // While the batch runs no other pictures may be chosen. This is checked straight after the
    // click, before the batch can report its end.
    QVERIFY(!view->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(view->progressBar()->value(), 100);
    QVERIFY(!view->isVisible());
    // The view has hidden itself by now, so the closing tip appears on the dialog that opened it.
    QCOMPARE(tip(&chooser), AppLanguageTr::translate("TK_ImageScaleFinished"));
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/big.jpg"))).size(), QSize(1440, 720));
    // This picture was not among the chosen files. The batch works through the folder of the
    // chosen pictures, and with each picture's own factor: 720 / 1080 here, not the 72 percent of
    // the preview.
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/tall.png"))).size(), QSize(720, 1280));
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/small.jpg"))).size(), QSize(640, 480));
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/backup/big.jpg"))).size(), QSize(2000, 1000));
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/backup/tall.png"))).size(), QSize(1080, 1920));
    // The batch backs up the small picture as well, although its size does not change.
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("batch/backup/small.jpg"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("batch/backup/skip.bmp"))));
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("batch/skip.bmp"))).size(), QSize(2000, 2000));
    // Shown again: emptied, the bar at 0, the same dialog.
    chooser.findChild<QPushButton *>(QStringLiteral("pushButtonImagesScale"))->click();
    // The view is kept and reused, so whatever the previous batch left in it has to be reset when
    // it is shown.
    QCOMPARE(chooser.scaleView(), view);
    QCOMPARE(view->progressBar()->value(), 0);
    QVERIFY(view->fileList().isEmpty());
    QVERIFY(!batch->isEnabled());
}

void tst_ImportDialogs::scalingReportsAFailure()
{
    // backup/ holds another picture under the same name: that picture stays
    // as it is, the batch reports a failure.
    picture(QStringLiteral("stale/a.jpg"), QSize(1600, 1200));
    picture(QStringLiteral("stale/b.jpg"), QSize(1600, 1200));
    picture(QStringLiteral("stale/backup/a.jpg"), QSize(20, 20));
    ImagesScaleView view(m_page.get());
    view.showZNDialog();
    QSignalSpy failed(&view, &ImagesScaleView::imageScaleFail);
    // Only b.jpg is chosen, yet the batch also meets a.jpg in the same folder, and that one
    // collides with the file in backup/.
    view.choosePictures({m_dir.filePath(QStringLiteral("stale/b.jpg"))});
    view.findChild<QPushButton *>(QStringLiteral("pushButtonBat"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("stale/a.jpg"))).size(), QSize(1600, 1200));
    // One picture's failure does not stop the others: b.jpg is scaled by 720 / 1200, so 1600x1200
    // becomes 960x720.
    QCOMPARE(QImageReader(m_dir.filePath(QStringLiteral("stale/b.jpg"))).size(), QSize(960, 720));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// the class.
QTEST_MAIN(tst_ImportDialogs)
#include "tst_importdialogs.moc"
