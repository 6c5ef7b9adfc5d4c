// The comparison grid and the record rules without a server: columns by
// width and the reflow of the cached cells, the surplus and index bounds,
// the cell a result becomes (strangers, library levels, no temperature),
// the export's temperature columns, and Save As of a cell's picture.

#include "ai/compare/comparerecords.h"
#include "ai/compare/comparetablewidget.h"
#include "ai/compare/compareunitwidget.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "dm/airecords.h"
#include "message/snapcomparemessages.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAction>
#include <QtCore/QTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

// Drives the comparison widgets and the record functions directly with records built in memory,
// then reads back what the cells, labels and rows hold. Qt Test runs initTestCase first and then
// the private slots in declaration order, calling a test once per row of its _data partner where
// it has one. The grid tests go from initGrid through a shown window to the layout pass that fixes
// the column count, and only then place records. The text and export tests pass one result or
// value through the conversion functions and compare the strings. The two save tests share a
// temporary folder and the last-used folder that BaseHelper keeps for the whole process.
class tst_CompareGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void columnsByWidth_data();
    void columnsByWidth();
    void reflowKeepsTheOrder();
    void surplusAndBounds();
    void cellTexts_data();
    void cellTexts();
    void temperatureColumns_data();
    void temperatureColumns();
    void exportColumns_data();
    void exportColumns();
    void saveAsReplacesAndReportsFailure();
    void saveAsFromTheMenuProposesAFolder();
    void longNamesFitTheCell();

private:
    static CompareUnitInfo record(int n);
    // Shared by both save tests, so they must keep their file names apart. The names missing.png
    // and none.png must never be created in it, because the checks rely on their absence. The
    // folder is deleted with this object.
    QTemporaryDir m_dir;
};

// A failure in here makes Qt Test skip all the tests, so an unusable temporary folder shows up
// once and not as a row of save errors.
void tst_CompareGrid::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_dir.isValid());
}

// Builds a record that can be recognised in a cell: n is in the camera name, so "camera 4" on
// screen proves that the fifth record landed there. The caller sets row and column where they
// matter, and "..." is the text for no temperature.
CompareUnitInfo tst_CompareGrid::record(int n)
{
    CompareUnitInfo info;
    info.similarity = n;
    info.deviceName = QStringLiteral("camera %1").arg(n);
    info.temperatureText = QStringLiteral("...");
    return info;
}

void tst_CompareGrid::columnsByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Rows are the 50 cells divided by the columns, rounded up: 50 / 4 gives 13 and 50 / 3 gives
    // 17. The two widths differ by one pixel to pin the exact point where the fourth column
    // appears.
    QTest::newRow("1300 wide: four") << 1300 << 4 << 13;
    QTest::newRow("1299 wide: three") << 1299 << 3 << 17;
}

void tst_CompareGrid::columnsByWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, rows);
    CompareTableWidget grid;
    grid.initGrid(50, 4, 220);
    // Before the first layout pass there are no columns to place a cell in.
    int row = -1, column = -1;
    QVERIFY(!grid.getRowAndColumnByIndex(0, row, column));
    grid.resize(width, 600);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The column count comes from a layout pass after the window is shown, so it is polled for.
    // The row count can be compared directly once the columns are right.
    QTRY_COMPARE(grid.table()->columnCount(), columns);
    QCOMPARE(grid.table()->rowCount(), rows);
    // Index 49 is the last of the 50 cells. With four columns it lies at row 12, column 1, and
    // with three at row 16, column 1, so the last row is only partly filled in both cases.
    QVERIFY(grid.getRowAndColumnByIndex(49, row, column));
    QCOMPARE(row, rows - 1);
    QCOMPARE(column, 49 % columns);
}

void tst_CompareGrid::reflowKeepsTheOrder()
{
    CompareTableWidget grid;
    grid.initGrid(50, 4, 220);
    grid.resize(1400, 600);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_COMPARE(grid.columnCount(), 4);
    for (int i = 0; i < 5; ++i) {
        int row = 0, column = 0;
        // Cells are numbered along the rows: with four columns, index 4 gives row 4 / 4 = 1 and
        // column 4 % 4 = 0.
        QVERIFY(grid.getRowAndColumnByIndex(i, row, column));
        CompareUnitInfo info = record(i);
        info.row = row;
        info.column = column;
        // The record goes to two places: setUnitInfo fills the cell named by its row and column,
        // and addDataToCache keeps it for later passes. Without the cache entry the cell would be
        // gone after the next change of columns.
        grid.setUnitInfo(info);
        grid.addDataToCache(info);
    }
    QVERIFY(grid.unitAt(1, 0) && grid.unitAt(1, 0)->isVisibleTo(&grid));
    QCOMPARE(grid.unitAt(1, 0)->snapLabel()->secondText(), QStringLiteral("camera 4"));
    grid.resize(1000, 600);
    QTRY_COMPARE(grid.columnCount(), 3);
    // The fifth result moves from row 1, column 0 to row 1, column 1; the
    // first three fill row 0 as before.
    QVERIFY(grid.unitAt(1, 1));
    QCOMPARE(grid.unitAt(1, 1)->snapLabel()->secondText(), QStringLiteral("camera 4"));
    QCOMPARE(grid.unitAt(0, 2)->snapLabel()->secondText(), QStringLiteral("camera 2"));
    // Five records fill indexes 0 to 4, so index 5, at row 1 and column 2, has no cell widget.
    // unitAt returns null for such a place.
    QVERIFY(!grid.unitAt(1, 2));
    QCOMPARE(grid.cache().size(), 5);
    // A cleared cache keeps the cells on screen until the next pass.
    grid.clearDataCache();
    QVERIFY(grid.unitAt(1, 1));
    grid.resize(1400, 600);
    QTRY_COMPARE(grid.columnCount(), 4);
    // This pass rebuilds the grid from the cache, which is now empty, so even the first place has
    // no widget.
    QVERIFY(!grid.unitAt(0, 0));
}

void tst_CompareGrid::surplusAndBounds()
{
    CompareTableWidget grid;
    grid.initGrid(3, 4, 220);
    grid.resize(1000, 600);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_COMPARE(grid.columnCount(), 3);
    int row = 0, column = 0;
    QVERIFY(!grid.getRowAndColumnByIndex(-1, row, column));
    // The index is bounded by the number of cells and not by the table's places: with three cells,
    // 2 is the last valid index and 3 is refused.
    QVERIFY(!grid.getRowAndColumnByIndex(3, row, column));
    QVERIFY(grid.getRowAndColumnByIndex(2, row, column));
    QCOMPARE(column, 2);
    for (int i = 0; i < 5; ++i)
        grid.addDataToCache(record(i));
    // Two records more than cells: one line each, not shown.
    QTest::ignoreMessage(QtDebugMsg, "CompareTableWidget::updateDataFromCache no valid unit widget");
    // Each ignoreMessage call covers one message and fails the test if that message never comes.
    // The two calls therefore require exactly the lines for records 3 and 4, and must stand before
    // the update that prints them.
    QTest::ignoreMessage(QtDebugMsg, "CompareTableWidget::updateDataFromCache no valid unit widget");
    grid.updateDataFromCache();
    // These records were cached without a row or column, so the update places them by their order
    // in the cache. The surplus ones stay cached even though no cell shows them.
    QCOMPARE(grid.unitAt(0, 2)->snapLabel()->secondText(), QStringLiteral("camera 2"));
    QCOMPARE(grid.cache().size(), 5);
    // The same count again only clears the cells.
    grid.setUnitCount(3);
    QVERIFY(!grid.unitAt(0, 0));
    QCOMPARE(grid.table()->rowCount(), 1);
}

void tst_CompareGrid::cellTexts_data()
{
    QTest::addColumn<int>("personId");
    QTest::addColumn<int>("libraryId");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("personText");
    QTest::addColumn<QString>("libText");
    QTest::addColumn<QString>("temperatureText");
    QTest::addColumn<int>("similarity");
    const QString unregistered = AppLanguageTr::translate("TK_unregistered");
    // A negative person id makes a stranger: the person text is empty although the record holds a
    // name, the library reads as unregistered, and the similarity is 0 although the score is
    // 0.875.
    QTest::newRow("stranger") << -1 << -99999 << 36.5 << QString() << unregistered << QStringLiteral("36.5\u2103") << 0;
    QTest::newRow("library below the top") << 7 << 3 << 36.5 << QStringLiteral("Ann ") + AppLanguageTr::translate("TK_female")
                                           << QStringLiteral("Staff/Night shift") << QStringLiteral("36.5\u2103") << 87;
    QTest::newRow("top library") << 7 << 2 << 36.5 << QStringLiteral("Ann ") + AppLanguageTr::translate("TK_female")
                                 << QStringLiteral("Staff") << QStringLiteral("36.5\u2103") << 87;
    QTest::newRow("library not known") << 7 << 42 << 36.5 << QStringLiteral("Ann ") + AppLanguageTr::translate("TK_female")
                                       << AppLanguageTr::translate("TK_Unknown") << QStringLiteral("36.5\u2103") << 87;
    QTest::newRow("no temperature") << 7 << 3 << -1.0 << QStringLiteral("Ann ") + AppLanguageTr::translate("TK_female")
                                    << QStringLiteral("Staff/Night shift") << QStringLiteral("...") << 87;
}

void tst_CompareGrid::cellTexts()
{
    QFETCH(int, personId);
    QFETCH(int, libraryId);
    QFETCH(double, temperature);
    QFETCH(QString, personText);
    QFETCH(QString, libText);
    QFETCH(QString, temperatureText);
    QFETCH(int, similarity);
    // A group that is its own parent is a top library, shown by its name alone. Group 3 has group
    // 2 as parent and becomes "Staff/Night shift". An id found in neither group, such as 42, gives
    // the text for unknown.
    std::vector<TelvarPersonGroup> groups(2);
    groups[0].id = 2;
    groups[0].parent_id = 2;
    groups[0].group_name = "Staff";
    groups[1].id = 3;
    groups[1].parent_id = 2;
    groups[1].group_name = "Night shift";
    SnapCompareResult r;
    r.archive.personId = personId;
    r.archive.personName = "Ann";
    r.archive.gender = 2;
    r.archive.libraryId = libraryId;
    // The score becomes a whole percentage by cutting off the fraction: 87.5 gives 87, not 88. A
    // float holds 0.875 exactly, so the expected value does not hang on a rounding error.
    r.snap.similarity = 0.875f;
    r.snap.temperature = temperature;
    r.snapTime = "2026-12-18 08:30:05";
    const bool stranger = personId < 0;
    const CompareUnitInfo info = compareUnitInfo(r, false, stranger, QStringLiteral("/snap.jpg"), QStringLiteral("/lib.jpg"), groups);
    QCOMPARE(info.personText, personText);
    QCOMPARE(info.libText, libText);
    QCOMPARE(info.temperatureText, temperatureText);
    QCOMPARE(info.similarity, similarity);
    // A stranger gets the fixed no-person picture even when a library picture path is passed in.
    QCOMPARE(info.libPicPath, stranger ? QString::fromLatin1(kCompareNoPerson) : QStringLiteral("/lib.jpg"));
    QVERIFY(info.timeText.contains(QLatin1Char('\n')));
    // The cell shows "..." plain and any other temperature coloured.
    CompareUnitWidget cell;
    cell.setSnapInfo(info.snapPicPath, QStringLiteral("cam"), info.temperatureText, 1);
    QCOMPARE(cell.snapLabel()->thirdText().startsWith(QStringLiteral("<html>")), temperature >= 0);
    // Names from the server stay text, whatever they hold.
    cell.setLibInfo(QString(), QStringLiteral("<b>Ann</b>"), QStringLiteral("<i>Staff</i>"), QString());
    // The two lines guard against markup in different ways. The second label is set to plain text
    // and shows the name as it is, while the third line can carry HTML, as the coloured
    // temperature does, so its text has to be escaped.
    QCOMPARE(cell.libLabel()->findChild<QLabel *>(QStringLiteral("secondLabel"))->textFormat(), Qt::PlainText);
    QCOMPARE(cell.libLabel()->thirdText(), QStringLiteral("&lt;i&gt;Staff&lt;/i&gt;"));
}

void tst_CompareGrid::temperatureColumns_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("normal");
    const QString c = QStringLiteral("\u2103");
    // The alarm temperature is the upper end of the range raised by one step of its last decimal,
    // 37.3 to 37.4. The band depends only on the measured value, and the normal range is the given
    // one with the unit added.
    QTest::newRow("37.3 gives 37.4") << "35.5-37.3" << 36.6 << "37.4" + c << "<=37.4" + c << "35.5-37.3" + c;
    // With two decimals the step is 0.01, so 37.99 becomes 38.00 and prints as 38.0. The measured
    // 37.46 is rounded to 37.5 before its band is chosen; unrounded it would fall between "<=37.4"
    // and "37.5-38.0".
    QTest::newRow("a carry: 37.99 gives 38.00") << "35.5-37.99" << 37.46 << "38.0" + c << "37.5-38.0" + c << "35.5-38.0" + c;
    QTest::newRow("100.4 gives 100.5") << "99.5-100.4" << 39.05 << "100.5" + c << ">=39.1" + c << "99.5-100.4" + c;
    QTest::newRow("38.04 is 38.0, in 37.5 to 38") << "35.5-37.3" << 38.04 << "37.4" + c << "37.5-38.0" + c << "35.5-37.3" + c;
    // An upper end without a decimal point gives no alarm temperature, but the normal range is
    // still printed, with one decimal added to both ends.
    QTest::newRow("no decimals") << "35-37" << 38.5 << QString() << "38.1-39.0" + c << "35.0-37.0" + c;
    // A single number has no lower and upper end, so both texts taken from the range are empty
    // while the band is still found.
    QTest::newRow("no range") << "37.3" << 36.0 << QString() << "<=37.4" + c << QString();
}

void tst_CompareGrid::temperatureColumns()
{
    QFETCH(QString, range);
    QFETCH(double, celsius);
    QFETCH(QString, alarm);
    QFETCH(QString, band);
    QFETCH(QString, normal);
    QCOMPARE(compareAlarmTemperature(range), alarm);
    QCOMPARE(compareTemperatureBand(celsius, false), band);
    QCOMPARE(compareNormalRange(range), normal);
    // Fahrenheit bands meet at one decimal: 99.45 F is 99.5, in the second.
    QCOMPARE(compareTemperatureBand((99.45 - 32.0) / 1.8, true), QStringLiteral("99.5-100.4"));
    // The value is passed in Celsius even for Fahrenheit bands; the flag picks the conversion.
    // 100.44 F rounds to 100.4 and stays in the second band, and 102.26 F rounds to 102.3, which
    // opens the last one.
    QCOMPARE(compareTemperatureBand((100.44 - 32.0) / 1.8, true), QStringLiteral("99.5-100.4"));
    QCOMPARE(compareTemperatureBand((102.26 - 32.0) / 1.8, true), QStringLiteral(">=102.3"));
}

void tst_CompareGrid::exportColumns_data()
{
    QTest::addColumn<bool>("idCard");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("columns");
    // There are 14 columns to start with. The ID card adds one and either picture mode adds one,
    // so an ID card with scenes gives 14 + 1 + 1 = 16.
    QTest::newRow("no pictures") << false << 0 << 14;
    QTest::newRow("snapshots") << false << 1 << 15;
    QTest::newRow("ID card, no pictures") << true << 0 << 15;
    QTest::newRow("ID card, scenes") << true << 2 << 16;
}

void tst_CompareGrid::exportColumns()
{
    QFETCH(bool, idCard);
    QFETCH(int, mode);
    QFETCH(int, columns);
    SnapCompareResult r;
    r.archive.personId = -1;
    r.archive.libraryId = -1;
    r.snap.similarity = 0.0f;
    r.snap.temperature = 37.46;
    r.snap.temperatureState = 1;
    r.snap.maskState = 2;
    r.snap.normalTempRange = "35.5-37.3";
    const ComparePictureMode m = ComparePictureMode(mode);
    QCOMPARE(compareExportHeader(idCard, m).size(), columns);
    const QList<QVariant> row = compareExportRow(r, false, idCard, m, QStringLiteral("/pic/a.jpg"));
    // Header and row are built by separate functions, so both are checked against the same count.
    // A column added to only one of them would put values under the wrong titles.
    QCOMPARE(row.size(), columns);
    // The ID card column comes before index 3 and moves the columns checked here one to the right:
    // the temperature band is at 8 without it and at 9 with it. The picture path is the last
    // column.
    const int shift = idCard ? 1 : 0;
    QCOMPARE(row.at(3 + shift).toString(), AppLanguageTr::translate("TK_unregistered"));
    QCOMPARE(row.at(8 + shift).toString(), QStringLiteral("37.5-38.0\u2103"));
    QCOMPARE(row.at(12 + shift).toString(), AppLanguageTr::translate("TK_OverTemperature"));
    QCOMPARE(row.at(13 + shift).toString(), AppLanguageTr::translate("TK_MaskUncovered"));
    if (m != ComparePictureMode::NoPixmap)
        QCOMPARE(row.last().toString(), QStringLiteral("/pic/a.jpg"));
}

void tst_CompareGrid::saveAsReplacesAndReportsFailure()
{
    const QString source = m_dir.filePath(QStringLiteral("face.png"));
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source));
    CompareUnitPicLabel label;
    label.resize(120, 120);
    // No picture yet: nothing to save.
    QVERIFY(!label.savePictureTo(m_dir.filePath(QStringLiteral("none.png"))));
    label.setPicture(m_dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(label.picturePath().isEmpty());
    label.setPicture(source);
    QCOMPARE(label.picturePath(), source);
    // A missing file keeps the earlier picture.
    label.setPicture(m_dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(label.picturePath(), source);
    const QString target = m_dir.filePath(QStringLiteral("saved.png"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing writes the old content out and releases the file, so the save meets a finished file
    // that it has to replace.
    old.close();
    QVERIFY(label.savePictureTo(target));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The saved file equals the source byte for byte: the picture file is copied, not the image as
    // scaled for the label.
    QCOMPARE(saved.readAll(), original.readAll());
    // A successful save records its folder, with a trailing slash, as the one to propose next.
    // This outlives the test, which is why the menu test clears it first.
    QCOMPARE(BaseHelper::getInstance()->getMouseRightSavePath(), m_dir.path() + QLatin1Char('/'));
    // A folder that does not exist: reported, nothing written.
    QVERIFY(!label.savePictureTo(m_dir.filePath(QStringLiteral("no/such/folder/x.png"))));
}

void tst_CompareGrid::saveAsFromTheMenuProposesAFolder()
{
    const QString source = m_dir.filePath(QStringLiteral("scene.png"));
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(source));
    CompareUnitPicLabel label;
    label.resize(120, 120);
    label.setPicture(source);
    QAction *saveAs = nullptr;
    for (QAction *a : label.findChildren<QAction *>())
        if (a->text() == AppLanguageTr::translate("TK_SaveAs"))
            saveAs = a;
    QVERIFY(saveAs);
    QStringList proposals;
    const QString first = m_dir.filePath(QStringLiteral("copies/first.png"));
    // Saving does not create folders, so the target's folder has to exist before the menu entry is
    // used.
    QVERIFY(QDir().mkpath(QFileInfo(first).absolutePath()));
    QString answer = first;
    // The handler takes the place of the file dialog. It captures by reference, so changing answer
    // later changes what the second save is given.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &proposed, const QString &) {
        proposals << proposed;
        return answer;
    });
    // A dialog the chooser did not open would wait here: closed, it chose nothing.
    QTimer closer;
    // A modal dialog runs an event loop of its own in which this timer still fires, so a test
    // blocked inside trigger() can go on.
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(500);
    // Nothing saved to yet: a folder of the chooser's, never the current directory.
    BaseHelper::getInstance()->setMouseRightSavePath(QString());
    const QString expected = FileChooser::proposedPath(QStringLiteral("scene.png"));
    saveAs->trigger();
    QCOMPARE(proposals.size(), 1);
    QCOMPARE(proposals.first(), expected);
    QVERIFY(QFileInfo(proposals.first()).isAbsolute());
    QVERIFY(QFile::exists(first));
    // Then the folder saved to last.
    answer = m_dir.filePath(QStringLiteral("copies/second.png"));
    saveAs->trigger();
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    FileChooser::setHandler({});
    QCOMPARE(proposals.size(), 2);
    // The proposal joins the folder of the last save with the name of the picture shown, so it is
    // scene.png and not first.png.
    QCOMPARE(proposals.at(1), QFileInfo(first).absolutePath() + QStringLiteral("/scene.png"));
    QVERIFY(QFile::exists(answer));
}

void tst_CompareGrid::longNamesFitTheCell()
{
    CompareUnitWidget cell;
    cell.resize(420, 200);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    const QString name = QStringLiteral("Main Entrance North Lobby Camera With A Very Long Name 42");
    cell.setSnapInfo(QString(), name, QStringLiteral("..."), 0);
    auto *label = cell.snapLabel()->findChild<QLabel *>(QStringLiteral("secondLabel"));
    QVERIFY(label);
    // Cut to the label's width, the whole name kept and in the tooltip.
    QTRY_VERIFY(label->text().endsWith(QChar(0x2026)));
    // Measured in the label's own font, the shortened text with its ellipsis must fit inside the
    // margins, or its end would be clipped.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(cell.snapLabel()->secondText(), name);
    QCOMPARE(label->toolTip(), name);
    // The long name must not widen the label beyond the cell, which would push the grid's columns
    // out of shape.
    QVERIFY(cell.snapLabel()->width() <= cell.width());
    // A short one is shown whole, with no tooltip of its own.
    cell.setSnapInfo(QString(), QStringLiteral("Gate"), QStringLiteral("..."), 0);
    // The label found earlier is read again here, so setSnapInfo has to update the existing label
    // and not replace it. The empty tooltip shows that the one from the long name was removed.
    QCOMPARE(label->text(), QStringLiteral("Gate"));
    QVERIFY(label->toolTip().isEmpty());
}

QTEST_MAIN(tst_CompareGrid)
#include "tst_comparegrid.moc"
