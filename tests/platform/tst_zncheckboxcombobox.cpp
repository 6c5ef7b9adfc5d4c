// The combo box of check-box entries.

#include "clientlib/widgets/zncheckboxcombobox.h"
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

QTEST_MAIN(tst_ZNCheckboxComboBox)
#include "tst_zncheckboxcombobox.moc"
