// The page bar: pages from 0 on the widget, from 1 in its signal.

#include "clientlib/widgets/znpagetoolview.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Sets page figures on a ZNPageToolView, operates its child widgets and compares the
// signalGoToPage emissions and label texts that follow. The children are found by object name, so
// those names are part of what is tested. The bar only asks for a page: nothing here answers the
// signal, so the figures given to setPageInfo() stay in force until the test sets others.
class tst_ZNPageToolView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void buttonsAskTheRightPage_data();
    void buttonsAskTheRightPage();
    void pageSizeChangeAsksTheFirstPage();
    void figures();
};

void tst_ZNPageToolView::buttonsAskTheRightPage_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("pageNum"); // from 1, as set
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("asked");   // from 1; 0 when the button is disabled
    // On page 2 of 5, next asks 3, previous 1 and last 5. The "first" row starts from page 4,
    // because from page 2 it would ask the same page as previous and could not tell the two apart.
    QTest::newRow("next") << 5 << 2 << "pushButtonNext" << 3;
    QTest::newRow("previous") << 5 << 2 << "pushButtonPrev" << 1;
    QTest::newRow("last") << 5 << 2 << "pushButtonLast" << 5;
    QTest::newRow("first") << 5 << 4 << "pushButtonFirst" << 1;
    QTest::newRow("no next on the last page") << 5 << 5 << "pushButtonNext" << 0;
    QTest::newRow("no previous on the first page") << 5 << 1 << "pushButtonPrev" << 0;
    // No pages at all, yet the page number is still 1. The next button must be off here as well,
    // and getCurPageNum() gives 0.
    QTest::newRow("empty list") << 0 << 1 << "pushButtonNext" << 0;
}

void tst_ZNPageToolView::buttonsAskTheRightPage()
{
    QFETCH(int, pageCount);
    QFETCH(int, pageNum);
    QFETCH(QString, button);
    QFETCH(int, asked);
    ZNPageToolView bar;
    bar.setPageInfo(pageCount, pageNum, 20, pageCount * 20);
    // setPageInfo() counts from 1 and getCurPageNum() from 0, so a bar set to page 2 reports 1.
    QCOMPARE(bar.getCurPageNum(), pageNum - 1);
    QCOMPARE(bar.getCurPageSize(), 20);
    QSignalSpy goTo(&bar, &ZNPageToolView::signalGoToPage);
    auto *b = bar.findChild<QPushButton *>(button);
    // findChild() returns null if the object name has changed, and the check stops the test before
    // the pointer is used.
    QVERIFY(b);
    QCOMPARE(b->isEnabled(), asked != 0);
    // Clicked even when disabled, to prove that such a button emits nothing.
    QTest::mouseClick(b, Qt::LeftButton);
    if (asked == 0) {
        QCOMPARE(goTo.count(), 0);
        return;
    }
    QCOMPARE(goTo.count(), 1);
    QCOMPARE(goTo.at(0).at(0).toInt(), asked);
    QCOMPARE(goTo.at(0).at(1).toInt(), 20);
}

void tst_ZNPageToolView::pageSizeChangeAsksTheFirstPage()
{
    ZNPageToolView bar;
    // 25 records at 10 a page make 3 pages, and the bar stands on the last. At 50 a page they
    // would fit on one, so keeping page 3 would point past the end.
    bar.setPageInfo(3, 3, 10, 25);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy goTo(&bar, &ZNPageToolView::signalGoToPage);
    auto *sizes = bar.findChild<QComboBox *>(QStringLiteral("comboBoxPageSize"));
    const int fifty = sizes->findData(50);
    QVERIFY(fifty >= 0);
    // Fifty picked from the box's list with the keys.
    sizes->showPopup();
    QAbstractItemView *view = sizes->view();
    QTRY_VERIFY(view->isVisible());
    // The step limit ends the loop if the key stops moving the selection; the comparison after it
    // then fails instead of the test hanging.
    for (int steps = 0; view->currentIndex().row() < fifty && steps < sizes->count(); ++steps)
        QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), fifty);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(sizes->currentData().toInt(), 50);
    // One choice must give one signal, although moving through the list changed the highlighted
    // row several times.
    QCOMPARE(goTo.count(), 1);
    QCOMPARE(goTo.at(0).at(0).toInt(), 1);
    QCOMPARE(goTo.at(0).at(1).toInt(), 50);
    // The jump field asks the typed page, kept inside the list.
    bar.findChild<QLineEdit *>(QStringLiteral("lineEditJump"))->setText(QStringLiteral("99"));
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButtonJump")), Qt::LeftButton);
    // The typed 99 becomes 3, the page count last set: the change of size did not recompute it,
    // since new figures come only through setPageInfo().
    QCOMPARE(goTo.last().at(0).toInt(), 3);
}

void tst_ZNPageToolView::figures()
{
    ZNPageToolView bar;
    bar.setDevOnlineShow(true);
    bar.setPageInfo(4, 2, 13, 40);
    bar.setOtherPageInfo(31, 9);
    QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("labelPageInfo"))->text(), QStringLiteral("2 / 4"));
    QVERIFY(bar.findChild<QLabel *>(QStringLiteral("labelTotal"))->text().contains(QLatin1String("40")));
    const QString online = bar.findChild<QLabel *>(QStringLiteral("labelOnline"))->text();
    // The two numbers share no digits, so neither check can be met by the other number.
    QVERIFY2(online.contains(QLatin1String("31")) && online.contains(QLatin1String("9")), qPrintable(online));
    // A size outside the usual choices is offered as it was set.
    QCOMPARE(bar.findChild<QComboBox *>(QStringLiteral("comboBoxPageSize"))->currentData().toInt(), 13);
    // The bar is never shown in this test, so isVisible() would be false in any case. isHidden()
    // tells whether the label itself was hidden.
    QVERIFY(!bar.findChild<QLabel *>(QStringLiteral("labelOnline"))->isHidden());
}

QTEST_MAIN(tst_ZNPageToolView)
#include "tst_znpagetoolview.moc"
