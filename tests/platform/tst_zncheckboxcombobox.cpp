// The combo box of check-box entries.

#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/treenode.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>

class tst_ZNCheckboxComboBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void joinsTheTickedTexts();
    void clickTicksWithoutClosing();
    void shownText_data();
    void shownText();
    void plainEntriesAreNotTicked();
    void appendItemsAddsTickedEntriesAfterTheOthers();
};

void tst_ZNCheckboxComboBox::joinsTheTickedTexts()
{
    ZNCheckboxComboBox box;
    box.addCheckItem(QStringLiteral("Motion"), 201);
    box.addCheckItem(QStringLiteral("Loss"), 202, true);
    box.addCheckItem(QStringLiteral("Tamper"), 203);
    QSignalSpy changed(&box, &ZNCheckboxComboBox::signalCheckedChanged);
    box.setItemChecked(0, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.checkedTexts(), (QStringList{QStringLiteral("Motion"), QStringLiteral("Loss")}));
    QCOMPARE(box.checkedData(), (QVariantList{201, 202}));
    box.setItemChecked(1, false);
    QVERIFY(!box.isItemChecked(1));
    box.clearItems();
    QVERIFY(box.checkedTexts().isEmpty());
}

void tst_ZNCheckboxComboBox::appendItemsAddsTickedEntriesAfterTheOthers()
{
    ZNCheckboxComboBox box;
    box.addCheckItem(QStringLiteral("1"), 1);
    QVector<NODE> ports;
    for (int n = 2; n <= 4; ++n) {
        NODE port;
        port.id = n;
        port.name = QStringLiteral("Output %1").arg(n);
        port.checked = n != 3;
        ports.append(port);
    }
    QSignalSpy inserted(box.model(), &QAbstractItemModel::rowsInserted);
    box.appendItems(ports);
    QCOMPARE(inserted.count(), 1); // one insertion for the whole list
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.itemText(3), QStringLiteral("Output 4"));
    QCOMPARE(box.checkedData(), (QVariantList{2, 4}));
    box.appendItems({});
    QCOMPARE(box.count(), 4);
}

void tst_ZNCheckboxComboBox::clickTicksWithoutClosing()
{
    ZNCheckboxComboBox box;
    box.addCheckItem(QStringLiteral("Motion"), 201);
    box.addCheckItem(QStringLiteral("Loss"), 202);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QAbstractItemView *view = box.view();
    QTRY_VERIFY(view->isVisible());
    const QRect second = view->visualRect(box.model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(box.isItemChecked(1));
    QVERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(!box.isItemChecked(1));
}

void tst_ZNCheckboxComboBox::shownText_data()
{
    // ticks: one character per entry, 'x' ticked, '-' not, 'p' an entry
    // without a check box.
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("some ticked") << "x-x" << QString() << "A,C";
    QTest::newRow("every entry ticked") << "xxx" << QString() << "All";
    QTest::newRow("the only entry ticked") << "x" << QString() << "A";
    QTest::newRow("none ticked") << "---" << QString() << "None";
    QTest::newRow("none ticked, own empty text") << "---" << "Any type" << "Any type";
    QTest::newRow("entries without check boxes: the current one") << "ppp" << QString() << "A";
    QTest::newRow("no entries") << "" << QString() << "";
}

void tst_ZNCheckboxComboBox::shownText()
{
    QFETCH(QString, ticks);
    QFETCH(QString, emptyText);
    QFETCH(QString, shown);
    ZNCheckboxComboBox box;
    for (int i = 0; i < ticks.size(); ++i) {
        const QString text(QChar('A' + i));
        if (ticks.at(i) == QLatin1Char('p'))
            box.addItem(text, i);
        else
            box.addCheckItem(text, i, ticks.at(i) == QLatin1Char('x'));
    }
    if (!emptyText.isEmpty())
        box.setEmptyText(emptyText);
    box.setCurrentIndex(0);
    QCOMPARE(box.shownText(), shown);
}

void tst_ZNCheckboxComboBox::plainEntriesAreNotTicked()
{
    // A box of plain entries (a choice of one): a click in the drop-down is
    // left to the combo box rather than ticking the entry.
    ZNCheckboxComboBox box;
    box.addItem(QStringLiteral("All"), 2);
    box.addItem(QStringLiteral("Stranger"), 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QAbstractItemView *view = box.view();
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box.model()->index(1, 0)).center());
    QVERIFY(!box.isItemChecked(1));
    QVERIFY(!box.model()->index(1, 0).data(Qt::CheckStateRole).isValid());
    box.hidePopup();
    box.setCurrentIndex(1);
    QCOMPARE(box.shownText(), QStringLiteral("Stranger"));
}

QTEST_MAIN(tst_ZNCheckboxComboBox)
#include "tst_zncheckboxcombobox.moc"
