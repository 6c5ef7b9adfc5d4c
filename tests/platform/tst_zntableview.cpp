// The table: its model's contract, sorting by compare kind, check marks,
// cell updates, the row buttons clicked with the mouse, a model handed in, and
// the grid the view fills itself, pixel for pixel QTableView's.

#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

// Feeds small sets of rows to a ZNTableView and checks what its ZNTableModel, row buttons, signals
// and painting make of them. init() gives each test a fresh four-column view, and rows() builds
// data whose keys record the original order, so a test can follow a row through sorting or
// ticking. Tests that click, hover or measure show the view and wait for its exposure first. The
// grid test builds its own pairs of views and compares their images.
class tst_ZNTableView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void modelKeepsItsContract();
    void sortsByCompareKind_data();
    void sortsByCompareKind();
    void validitiesSortByTheirTimes();
    void checkedRowsGiveTheirKeys();
    void cellUpdatesKeepTheRowKey();
    void rowButtonsFollowTheMask_data();
    void rowButtonsFollowTheMask();
    void rowButtonsComeInTheirPlaces();
    void buttonsColumnFollowsTheRowsOfALiveList();
    void showsAModelOfItsOwner();
    void clicksAndHoverNameTheRow_data();
    void clicksAndHoverNameTheRow();
    void gridMatchesQTableViews_data();
    void gridMatchesQTableViews();

private:
    static QVector<ZNTableRow> rows(const QStringList &texts, int column);
    // Owned by the test class: created in init() and deleted in cleanup(), which QtTest runs
    // around each test function and each of its data rows, so no state carries over.
    ZNTableView *m_view = nullptr;
};

namespace {
// The last column is the one whose width follows the row buttons. rows() creates four cells per
// row to match this list, so a column added here needs a cell there.
QVector<ZNTableColumn> columns()
{
    return {{QStringLiteral("Id"), 0, ZNCompareNumber},
            {QStringLiteral("Name"), 0.3, ZNCompareText},
            {QStringLiteral("Address"), 0.3, ZNCompareIp},
            {QStringLiteral("Operation"), 0.3, ZNCompareText}};
}
} // namespace

void tst_ZNTableView::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNTableView::init()
{
    m_view = new ZNTableView;
    m_view->resize(800, 400);
    m_view->initTableView(columns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
}

void tst_ZNTableView::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

// One row per text, put into the given column; keys "k0", "k1", ...
QVector<ZNTableRow> tst_ZNTableView::rows(const QStringList &texts, int column)
{
    QVector<ZNTableRow> out;
    for (int i = 0; i < texts.size(); ++i) {
        // The first cell carries the row's key, and in one test also its own set of buttons. Its
        // text counts from 1 while the key counts from 0: the first row shows "1" and has the key
        // "k0".
        ZNTableRow row(4);
        row[0].isKey = true;
        row[0].key = QStringLiteral("k%1").arg(i);
        row[0].text = QString::number(i + 1);
        row[column].text = texts.at(i);
        out << row;
    }
    return out;
}

void tst_ZNTableView::modelKeepsItsContract()
{
    // The tester listens to the model's signals and checks its consistency at each change, so it
    // is attached before the first rows arrive. In QtTest mode a violation counts as a failure of
    // this test.
    QAbstractItemModelTester tester(m_view->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_view->updateDatas(rows({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}, 1));
    // The steps run through the different kinds of change: new rows, a reordering, a single cell,
    // the check marks, an empty list and new headers. The empty list must survive the header
    // update, hence the final count of 0.
    m_view->tableModel()->sort(1, Qt::DescendingOrder);
    m_view->updateHtmlCellData(1, 2, QStringLiteral("<b>x</b>"));
    m_view->tableModel()->setAllChecked(true);
    m_view->updateDatas({});
    m_view->updateTableHeader(columns(), true);
    QCOMPARE(m_view->tableModel()->rowCount(), 0);
}

void tst_ZNTableView::sortsByCompareKind_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");
    // Compared as text these would come out as 10, 100, 9.
    QTest::newRow("numbers by value") << 0 << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
    QTest::newRow("addresses by value, names last")
            << 2 << QStringList{"10.0.0.20", "cam.example", "10.0.0.3"}
            << QStringList{"10.0.0.3", "10.0.0.20", "cam.example"};
    QTest::newRow("text") << 1 << QStringList{"Yard", "Gate", "Lobby"} << QStringList{"Gate", "Lobby", "Yard"};
}

void tst_ZNTableView::sortsByCompareKind()
{
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    // For column 0 the texts go to column 1 first and then replace the running numbers in the loop
    // below, where the number sort will find them.
    QVector<ZNTableRow> data = rows(texts, column == 0 ? 1 : column);
    if (column == 0) {
        for (int i = 0; i < data.size(); ++i)
            data[i][0].text = texts.at(i);
    }
    m_view->updateDatas(data);
    m_view->sortByColumn(column, Qt::AscendingOrder);
    // getTableData() addresses rows as they now stand, so this reads the column in its sorted
    // order.
    QStringList shown;
    for (int r = 0; r < texts.size(); ++r)
        shown << m_view->getTableData(r, column).text;
    // The key check that follows finds each text's original position and from it the key. With 10,
    // 9, 100 the text 9 was second, so "k1" must now be at row 0. This needs the texts of a case
    // to be distinct.
    QCOMPARE(shown, ascending);
    // Keys follow their rows.
    for (int r = 0; r < texts.size(); ++r)
        QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("k%1").arg(texts.indexOf(shown.at(r)))), r);
}

// A validity column orders by the begin, then the end, as times, and puts
// the cells that hold no validity (a permanent one) after every dated one.
void tst_ZNTableView::validitiesSortByTheirTimes()
{
    QVector<ZNTableColumn> cols = columns();
    cols[1].compareKind = ZNCompareValidity;
    m_view->updateTableHeader(cols, true);
    // The fourth text begins earliest although it ends last, so the begin must decide first. The
    // first and third begin together, and the end on 2 May puts the third ahead of the one ending
    // on 1 June.
    const QStringList texts{QStringLiteral("2026-05-01 00:00:00-2026-06-01 00:00:00"), QString(),
                            QStringLiteral("2026-05-01 00:00:00-2026-05-02 08:00:00"),
                            QStringLiteral("2025-12-31 23:59:59-2027-01-01 00:00:00")};
    m_view->updateDatas(rows(texts, 1));
    m_view->sortByColumn(1, Qt::AscendingOrder);
    QStringList shown;
    for (int r = 0; r < texts.size(); ++r)
        shown << m_view->getTableData(r, 1).text;
    QCOMPARE(shown, (QStringList{texts.at(3), texts.at(2), texts.at(0), QString()}));
    // Descending turns the whole order round, the empty cell included: it leads here, and the
    // earliest begin comes last.
    m_view->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(m_view->getTableData(0, 1).text, QString());
    QCOMPARE(m_view->getTableData(3, 1).text, texts.at(3));
}

void tst_ZNTableView::checkedRowsGiveTheirKeys()
{
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1));
    QVERIFY(m_view->getIdsSelected().isEmpty());
    ZNTableModel *model = m_view->tableModel();
    QVERIFY(model->flags(model->index(2, 0)) & Qt::ItemIsUserCheckable);
    // Row 2 is ticked before row 0, yet the keys are expected as k0, k2: the result follows the
    // rows, not the order of ticking.
    QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_view->getIdsSelected(), (QStringList{QStringLiteral("k0"), QStringLiteral("k2")}));
    // A new page drops the marks.
    m_view->updateDatas(rows({QStringLiteral("d")}, 1));
    // The new row has the key "k0" again, which was ticked before. An empty result shows that
    // marks are not carried over by key either.
    QVERIFY(m_view->getIdsSelected().isEmpty());
}

void tst_ZNTableView::cellUpdatesKeepTheRowKey()
{
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    m_view->updateHtmlCellData(1, 2, QStringLiteral("<html>on</html>"));
    QCOMPARE(m_view->getTableData(1, 2).richText, QStringLiteral("<html>on</html>"));
    // The same rich text must be reachable through the model's role, not just through the view's
    // accessor.
    QCOMPARE(m_view->tableModel()->data(m_view->tableModel()->index(1, 2), ZNTableModel::RichTextRole).toString(),
             QStringLiteral("<html>on</html>"));
    // Cell 0 holds the row's key as well as its text. Writing the text must leave the key alone,
    // or the row could no longer be found by "k1".
    m_view->updateCellData(1, 0, QStringLiteral("changed"));
    QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("k1")), 1);
    QCOMPARE(m_view->getTableData(1, 0).key, QStringLiteral("k1"));
    // An unknown key gives -1, and a cell outside the table gives an empty one instead of failing.
    QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("nope")), -1);
    QCOMPARE(m_view->getTableData(9, 9).text, QString());
}

void tst_ZNTableView::rowButtonsFollowTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("buttons");
    // The buttons column is the number of buttons expected. 14 is 6 with the bit of value 8 added,
    // which brings the third button; 0 must give an empty list.
    QTest::newRow("edit, delete, configure") << 14 << 3;
    QTest::newRow("edit and delete") << 6 << 2;
    QTest::newRow("none") << 0 << 0;
}

void tst_ZNTableView::rowButtonsFollowTheMask()
{
    QFETCH(int, mask);
    QFETCH(int, buttons);
    // Sets the view up a second time, replacing the mask given in init().
    m_view->initTableView(columns(), true, mask, false);
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QCOMPARE(m_view->operatorButtons().size(), buttons);
    // The rectangle of a button outside the mask must be empty. With 14 the configure button has
    // an area, with 6 and 0 it has none.
    QCOMPARE(m_view->operatorButtonRect(1, ZNOperatorConfig).isEmpty(), !(mask & ZNOperatorConfig));
    QSignalSpy clicked(m_view, &ZNTableView::signalOperatorButtonClicked);
    for (ZNOperatorType type : m_view->operatorButtons()) {
        // The rectangle is in viewport coordinates, so its centre can be clicked directly. Row 1
        // is used so that the key "k1" in the signal proves that the row was worked out from the
        // position.
        const QRect r = m_view->operatorButtonRect(1, type);
        QVERIFY(!r.isEmpty());
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(clicked.last().at(0).value<ZNOperatorType>(), type);
        QCOMPARE(clicked.last().at(1).toString(), QStringLiteral("k1"));
    }
    // One signal per click. With the mask 0 the loop does not run and the count has to be 0.
    QCOMPARE(clicked.count(), buttons);
}

// The buttons are painted in their places' order, whatever their bits, the
// areas' buttons (the gathered table's, named here by their bits) among the
// shared ones; a bit no part declares shows nothing.
void tst_ZNTableView::rowButtonsComeInTheirPlaces()
{
    const auto view = ZNOperatorType(1);   // the access pages'
    const auto enroll = ZNOperatorType(2048); // the stranger library's
    const int undeclared = 64;
    const int mask = enroll | ZNOperatorDownload | ZNOperatorLive | ZNOperatorPlayback | ZNOperatorThermalSnap
                     | ZNOperatorConfig | ZNOperatorDelete | ZNOperatorEdit | view | undeclared;
    // Wider than init() makes it, to give room for the nine buttons side by side.
    m_view->resize(1600, 400);
    m_view->initTableView(columns(), true, mask, false);
    m_view->updateDatas(rows({QStringLiteral("a")}, 1));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    // Not the order of the bits alone: the mask is built in a different sequence, and what comes
    // out has to follow the declared places.
    const QVector<ZNOperatorType> expected{view, ZNOperatorEdit, ZNOperatorDelete, ZNOperatorConfig,
                                           ZNOperatorThermalSnap, ZNOperatorPlayback, ZNOperatorLive,
                                           ZNOperatorDownload, enroll};
    QCOMPARE(m_view->operatorButtons(), expected);
    // The row sets no buttons of its own, so asking for row 0 must give the same list as asking
    // for the table.
    QCOMPARE(m_view->operatorButtons(0), expected);
    QVERIFY(m_view->operatorButtonRect(0, ZNOperatorType(undeclared)).isEmpty());
    // Starting from -1 requires the first button to begin inside the viewport. QRect::right() is
    // the last pixel column inside the rectangle, so left() > right means the next button may
    // touch the previous one but not overlap it.
    int right = -1;
    for (ZNOperatorType type : expected) {
        const QRect r = m_view->operatorButtonRect(0, type);
        QVERIFY2(!r.isEmpty() && r.left() > right, qPrintable(QString::number(type)));
        right = r.right();
    }
}

// A live list takes its newest row on top and drops its oldest: the buttons'
// column widens when a row with more buttons comes, and narrows again once
// the last such row has gone, not before.
void tst_ZNTableView::buttonsColumnFollowsTheRowsOfALiveList()
{
    // A short title, so that the buttons decide the column's width.
    QVector<ZNTableColumn> shortTitle = columns();
    shortTitle.last().title = QStringLiteral("Op");
    m_view->initTableView(shortTitle, true, ZNOperatorEdit | ZNOperatorDelete, true);
    m_view->resize(1200, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    const auto editOnly = [](int n) {
        QStringList texts;
        for (int i = 0; i < n; ++i)
            texts << QStringLiteral("edit only");
        QVector<ZNTableRow> out = rows(texts, 1);
        // The set in the first cell narrows the buttons for that row. Rows from withDelete leave
        // it unset and so show both buttons of the table's mask.
        for (ZNTableRow &row : out)
            row[0].operators = ZNOperatorEdit;
        return out;
    };
    const auto withDelete = [] { return rows({QStringLiteral("edit and delete")}, 1); };
    const int last = columns().size() - 1;
    // With no rows to measure, the column is as wide as the full mask needs. Rows that show only
    // the edit button must then make it narrower.
    const int everyButton = m_view->columnWidth(last); // no rows yet
    m_view->updateDatas(editOnly(3));
    // The width may be adjusted from the event loop, so it is awaited rather than read at once.
    QTRY_VERIFY(m_view->columnWidth(last) < everyButton);
    const int narrow = m_view->columnWidth(last);

    ZNTableModel *model = m_view->tableModel();
    // The second argument is the most rows kept. Writing D for a row with both buttons and E for
    // edit only, E E E becomes D E E here, and the oldest row falls off the end.
    model->prependRows(withDelete(), 3);
    QTRY_VERIFY(m_view->columnWidth(last) > narrow);
    const int wide = m_view->columnWidth(last);
    // The next three calls give D D E, then E D D, then E E D. One wide row is left at the bottom,
    // so the column must not shrink yet.
    model->prependRows(withDelete(), 3);
    model->prependRows(editOnly(1), 3);
    model->prependRows(editOnly(1), 3);
    // Gives a pending width change the chance to happen. Without it the comparison could pass
    // simply because nothing had been processed.
    QCoreApplication::processEvents();
    QCOMPARE(m_view->columnWidth(last), wide); // one row with both buttons is still shown
    // The last D falls off and E E E remains, which brings back the width measured at the
    // beginning.
    model->prependRows(editOnly(1), 3);
    QTRY_COMPARE(m_view->columnWidth(last), narrow);
    QCOMPARE(model->rowCount(), 3);
}

void tst_ZNTableView::clicksAndHoverNameTheRow_data()
{
    QTest::addColumn<bool>("hoverSelects");
    QTest::newRow("hover selects") << true;
    QTest::newRow("hover leaves the selection") << false;
}

// A click on a row's text hands its key out (a click on a row button does
// not); hovering selects the row only when the page asked for it.
void tst_ZNTableView::clicksAndHoverNameTheRow()
{
    QFETCH(bool, hoverSelects);
    m_view->setHoverEventSelectRowEnable(hoverSelects);
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QSignalSpy clicked(m_view, &ZNTableView::signalItemClicked);
    // The click both reports "k2" and selects row 2, which is the starting point for the hover
    // checks below.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(m_view->model()->index(2, 1)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).toString(), QStringLiteral("k2"));
    // The pointer moves to another row than the clicked one. With hover selection on, the
    // selection goes from row 2 to row 0; with it off, row 2 keeps it. The two checks are
    // therefore exact opposites.
    QTest::mouseMove(m_view->viewport(), m_view->visualRect(m_view->model()->index(0, 1)).center());
    QCOMPARE(m_view->selectionModel()->isRowSelected(0, QModelIndex()), hoverSelects);
    QCOMPARE(m_view->selectionModel()->isRowSelected(2, QModelIndex()), !hoverSelects);
}

void tst_ZNTableView::showsAModelOfItsOwner()
{
    ZNTableView view;
    // A QPointer becomes null when its object is deleted, so the test can ask about the old model
    // without touching freed memory.
    QPointer<ZNTableModel> plain = view.tableModel();
    // The view is the parent of the model, so the model is destroyed together with it at the end
    // of the test.
    auto *own = new ZNTableModel(&view);
    // Handed in before initTableView(), which must then set up this model and not put another in
    // its place.
    view.setTableModel(own);
    view.initTableView(columns(), true, ZNOperatorEdit, true);
    QVERIFY(plain.isNull()); // the view's own model went
    QCOMPARE(view.tableModel(), own);
    QCOMPARE(view.model(), own);
    // Attached after the setup, so that signals from initTableView() do not enter the counts.
    // Replacing the rows resets the marks and is announced once; the tick adds the second signal.
    QSignalSpy ticked(&view, &ZNTableView::signalItemSelectStateChanged);
    own->setRows(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    QCOMPARE(ticked.count(), 1); // the reset
    QVERIFY(own->setData(own->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(ticked.count(), 2);
    QCOMPARE(view.getIdsSelected(), QStringList{QStringLiteral("k1")});
    QCOMPARE(view.getRowIndexByUUID(QStringLiteral("k0")), 0);
}

void tst_ZNTableView::gridMatchesQTableViews_data()
{
    QTest::addColumn<QString>("state");
    // The names serve as switches too: the paint lambda compares state with the same strings. A
    // name changed here but not there would quietly be tested as the plain view.
    for (const char *state : {"plain", "scrolled down", "scrolled right", "a column hidden", "a row hidden",
                              "a row selected", "header hidden", "right to left", "translucent grid by style sheet",
                              "per pixel, scrolled", "a partial repaint"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

// The same rows in the same state, the grid filled by the view and stroked
// by QTableView (a solid grid style hands it back): the same pixels.
void tst_ZNTableView::gridMatchesQTableViews()
{
    QFETCH(QString, state);
    QStringList texts;
    // Forty rows are meant to exceed the height of 360, so that the vertical scrolling cases have
    // somewhere to go.
    for (int i = 0; i < 40; ++i)
        texts << QStringLiteral("Camera %1").arg(i);
    // Builds, shows and grabs one view. Both calls take the same path and differ only in
    // qtStrokes, so a difference between the images comes from the way the grid is drawn.
    const auto paint = [&](bool qtStrokes) {
        ZNTableView view;
        view.initTableView(columns(), false, ZNOperatorEdit, false);
        // Solid is already QTableView's default style; it is the explicit call that makes the view
        // leave the grid to the base class.
        if (qtStrokes)
            view.setGridStyle(Qt::SolidLine);
        view.resize(state == QLatin1String("scrolled right") ? 300 : 640, 360);
        // Fixed sections keep the header from resizing the columns, so that the widths set after
        // showing remain as given.
        if (state == QLatin1String("scrolled right"))
            view.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        if (state == QLatin1String("right to left"))
            view.setLayoutDirection(Qt::RightToLeft);
        if (state == QLatin1String("translucent grid by style sheet"))
            view.setStyleSheet(QStringLiteral("QTableView { gridline-color: rgba(200, 40, 40, 120); }"));
        if (state == QLatin1String("per pixel, scrolled"))
            view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.updateDatas(rows(texts, 1));
        view.show();
        // A window that never appears gives a null image. The caller's null check and size
        // comparison turn that into a failure.
        if (!QTest::qWaitForWindowExposed(&view))
            return QImage();
        // Set after showing, once the scroll bars have their ranges. The value counts rows in the
        // one case and pixels in the other, so 50 can leave the top row cut off partway.
        if (state == QLatin1String("scrolled down") || state == QLatin1String("per pixel, scrolled"))
            view.verticalScrollBar()->setValue(state == QLatin1String("scrolled down") ? 3 : 50);
        if (state == QLatin1String("scrolled right")) {
            // Four columns of 150 make 600 in a view 300 wide. Half of the scroll range then
            // leaves columns outside the viewport on both sides.
            for (int c = 0; c < 4; ++c)
                view.setColumnWidth(c, 150);
            view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
        }
        if (state == QLatin1String("a column hidden"))
            view.setColumnHidden(1, true);
        if (state == QLatin1String("a row hidden"))
            view.setRowHidden(2, true);
        if (state == QLatin1String("a row selected"))
            view.selectRow(1);
        if (state == QLatin1String("header hidden"))
            view.horizontalHeader()->hide();
        QImage image = view.viewport()->grab().toImage();
        if (state == QLatin1String("a partial repaint")) {
            // Two separate rectangles of a repaint over a picture of the whole.
            QPainter painter(&image);
            // render() places the top left corner of the region's bounding rectangle at the given
            // offset. That corner is 30,40 here, so the repainted parts land exactly on their own
            // place in the picture.
            view.viewport()->render(&painter, QPoint(30, 40), QRegion(30, 40, 200, 50) + QRegion(300, 200, 90, 90));
        }
        return image;
    };
    const QImage filled = paint(false);
    const QImage stroked = paint(true);
    QVERIFY(!filled.isNull());
    // Compared before the pixels, because the loops use the size of the first image to read from
    // both.
    QCOMPARE(filled.size(), stroked.size());
    for (int y = 0; y < filled.height(); ++y) {
        for (int x = 0; x < filled.width(); ++x) {
            // Stops at the first difference and names its position and both colours as eight
            // hexadecimal digits, which shows whether a line is missing, shifted or blended
            // differently.
            if (filled.pixel(x, y) != stroked.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the pixel at %1,%2 differs: %3 filled, %4 stroked")
                                         .arg(x)
                                         .arg(y)
                                         .arg(filled.pixel(x, y), 8, 16)
                                         .arg(stroked.pixel(x, y), 8, 16)));
        }
    }
}

QTEST_MAIN(tst_ZNTableView)
#include "tst_zntableview.moc"
