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
    void openingTicksNothing();
    void escapeKeepsWhatWasChosen_data();
    void escapeKeepsWhatWasChosen();
    void closingTheListKeepsOrUndoesItsTicks_data();
    void closingTheListKeepsOrUndoesItsTicks();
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

// A click on the box opens the list over it: the button's release lands on
// the entry under the pointer, which it must leave as it was.
void tst_ZNCheckboxComboBox::openingTicksNothing()
{
    ZNCheckboxComboBox box;
    box.addCheckItem(QStringLiteral("Office"), 2);
    box.addCheckItem(QStringLiteral("Workshop"), 3, true);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAbstractItemView *view = box.view();
    for (int round = 0; round < 2; ++round) {
        const QPoint pointer = box.rect().center();
        QTest::mousePress(&box, Qt::LeftButton, {}, pointer);
        QTRY_VERIFY(view->isVisible());
        const QPoint over = view->viewport()->mapFromGlobal(box.mapToGlobal(pointer));
        // Where the release lands: on an entry, or the list opened below.
        const QPoint release = view->indexAt(over).isValid()
                ? over
                : view->visualRect(box.model()->index(0, 0)).center();
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, release);
        QCOMPARE(box.checkedData(), (QVariantList{3}));
        QVERIFY(view->isVisible());
        // A click in the open list ticks as before.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box.model()->index(0, 0)).center());
        QCOMPARE(box.checkedData(), (QVariantList{2, 3}));
        box.hidePopup();
        box.setItemChecked(0, false);
    }
}

void tst_ZNCheckboxComboBox::escapeKeepsWhatWasChosen_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::newRow("entries with check boxes") << true;
    QTest::newRow("plain entries") << false;
}

// Keys move through the open list; Escape closes it with nothing chosen or
// ticked.
void tst_ZNCheckboxComboBox::escapeKeepsWhatWasChosen()
{
    QFETCH(bool, checkable);
    ZNCheckboxComboBox box;
    for (const char *name : {"Output 1", "Output 2", "Output 3"}) {
        if (checkable)
            box.addCheckItem(QLatin1String(name));
        else
            box.addItem(QLatin1String(name));
    }
    box.setCurrentIndex(0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy activated(&box, QOverload<int>::of(&QComboBox::activated));
    box.showPopup();
    QAbstractItemView *view = box.view();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(activated.count(), 0);
    QVERIFY(box.checkedData().isEmpty());
    QCOMPARE(box.shownText(), checkable ? QStringLiteral("None") : QStringLiteral("Output 1"));
}

void tst_ZNCheckboxComboBox::closingTheListKeepsOrUndoesItsTicks_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Escape cancels") << true << QStringLiteral("Workshop");
    QTest::newRow("a click outside keeps them") << false << QStringLiteral("Office,Gate");
}

// Entries ticked and unticked in the open list, by a click and by Space:
// Escape closes it with the ticks it opened with, a click beside it keeps
// what was ticked.
void tst_ZNCheckboxComboBox::closingTheListKeepsOrUndoesItsTicks()
{
    QFETCH(bool, escape);
    QFETCH(QString, shown);
    ZNCheckboxComboBox box;
    box.addCheckItem(QStringLiteral("Office"), 2);
    box.addCheckItem(QStringLiteral("Workshop"), 3, true);
    box.addCheckItem(QStringLiteral("Gate"), 4);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &ZNCheckboxComboBox::signalCheckedChanged);
    QTest::mouseClick(&box, Qt::LeftButton);
    QAbstractItemView *view = box.view();
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box.model()->index(0, 0)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box.model()->index(1, 0)).center());
    view->setCurrentIndex(box.model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(box.shownText(), QStringLiteral("Office,Gate"));
    if (escape)
        QTest::keyClick(view, Qt::Key_Escape);
    else
        QTest::mouseClick(view->window(), Qt::LeftButton, {}, QPoint(-20, -20));
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box.shownText(), shown);
    QCOMPARE(box.checkedTexts().join(QLatin1Char(',')), shown);
    if (escape)
        QCOMPARE(changed.count(), 6); // three ticks in the list, three undone
}

QTEST_MAIN(tst_ZNCheckboxComboBox)
#include "tst_zncheckboxcombobox.moc"
