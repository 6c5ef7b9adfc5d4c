// The table: its model's contract, sorting by compare kind, check marks,
// cell updates, the row buttons clicked with the mouse, and a model handed in.

#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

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
    void checkedRowsGiveTheirKeys();
    void cellUpdatesKeepTheRowKey();
    void rowButtonsFollowTheMask_data();
    void rowButtonsFollowTheMask();
    void showsAModelOfItsOwner();

private:
    static QVector<ZNTableRow> rows(const QStringList &texts, int column);
    ZNTableView *m_view = nullptr;
};

namespace {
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
    QAbstractItemModelTester tester(m_view->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_view->updateDatas(rows({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}, 1));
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
    QVector<ZNTableRow> data = rows(texts, column == 0 ? 1 : column);
    if (column == 0) {
        for (int i = 0; i < data.size(); ++i)
            data[i][0].text = texts.at(i);
    }
    m_view->updateDatas(data);
    m_view->sortByColumn(column, Qt::AscendingOrder);
    QStringList shown;
    for (int r = 0; r < texts.size(); ++r)
        shown << m_view->getTableData(r, column).text;
    QCOMPARE(shown, ascending);
    // Keys follow their rows.
    for (int r = 0; r < texts.size(); ++r)
        QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("k%1").arg(texts.indexOf(shown.at(r)))), r);
}

void tst_ZNTableView::checkedRowsGiveTheirKeys()
{
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1));
    QVERIFY(m_view->getIdsSelected().isEmpty());
    ZNTableModel *model = m_view->tableModel();
    QVERIFY(model->flags(model->index(2, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_view->getIdsSelected(), (QStringList{QStringLiteral("k0"), QStringLiteral("k2")}));
    // A new page drops the marks.
    m_view->updateDatas(rows({QStringLiteral("d")}, 1));
    QVERIFY(m_view->getIdsSelected().isEmpty());
}

void tst_ZNTableView::cellUpdatesKeepTheRowKey()
{
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    m_view->updateHtmlCellData(1, 2, QStringLiteral("<html>on</html>"));
    QCOMPARE(m_view->getTableData(1, 2).richText, QStringLiteral("<html>on</html>"));
    QCOMPARE(m_view->tableModel()->data(m_view->tableModel()->index(1, 2), ZNTableModel::RichTextRole).toString(),
             QStringLiteral("<html>on</html>"));
    m_view->updateCellData(1, 0, QStringLiteral("changed"));
    QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("k1")), 1);
    QCOMPARE(m_view->getTableData(1, 0).key, QStringLiteral("k1"));
    QCOMPARE(m_view->getRowIndexByUUID(QStringLiteral("nope")), -1);
    QCOMPARE(m_view->getTableData(9, 9).text, QString());
}

void tst_ZNTableView::rowButtonsFollowTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("buttons");
    QTest::newRow("edit, delete, configure") << 14 << 3;
    QTest::newRow("edit and delete") << 6 << 2;
    QTest::newRow("none") << 0 << 0;
}

void tst_ZNTableView::rowButtonsFollowTheMask()
{
    QFETCH(int, mask);
    QFETCH(int, buttons);
    m_view->initTableView(columns(), true, mask, false);
    m_view->updateDatas(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QCOMPARE(m_view->operatorButtons().size(), buttons);
    QCOMPARE(m_view->operatorButtonRect(1, ZNOperatorConfig).isEmpty(), !(mask & ZNOperatorConfig));
    QSignalSpy clicked(m_view, &ZNTableView::signalOperatorButtonClicked);
    for (ZNOperatorType type : m_view->operatorButtons()) {
        const QRect r = m_view->operatorButtonRect(1, type);
        QVERIFY(!r.isEmpty());
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(clicked.last().at(0).value<ZNOperatorType>(), type);
        QCOMPARE(clicked.last().at(1).toString(), QStringLiteral("k1"));
    }
    QCOMPARE(clicked.count(), buttons);
}

void tst_ZNTableView::showsAModelOfItsOwner()
{
    ZNTableView view;
    QPointer<ZNTableModel> plain = view.tableModel();
    auto *own = new ZNTableModel(&view);
    view.setTableModel(own);
    view.initTableView(columns(), true, ZNOperatorEdit, true);
    QVERIFY(plain.isNull()); // the view's own model went
    QCOMPARE(view.tableModel(), own);
    QCOMPARE(view.model(), own);
    QSignalSpy ticked(&view, &ZNTableView::signalItemSelectStateChanged);
    own->setRows(rows({QStringLiteral("a"), QStringLiteral("b")}, 1));
    QCOMPARE(ticked.count(), 1); // the reset
    QVERIFY(own->setData(own->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(ticked.count(), 2);
    QCOMPARE(view.getIdsSelected(), QStringList{QStringLiteral("k1")});
    QCOMPARE(view.getRowIndexByUUID(QStringLiteral("k0")), 0);
}

QTEST_MAIN(tst_ZNTableView)
#include "tst_zntableview.moc"
