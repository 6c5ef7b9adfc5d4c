// The side bar: one checked button at a time, clicks told by id, a switch
// by code told to nobody, ids without a button and null spacers ignored,
// buttons of a fixed size.

#include "common/sidebarwidget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

class tst_SidebarWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneButtonChecked();
};

void tst_SidebarWidget::oneButtonChecked()
{
    SidebarWidget bar;
    bar.addItem(0, 0, QStringLiteral("SideBarFaceManage"), QString());
    bar.addItem(1, 0, QStringLiteral("SideBarNvrFaceManage"), QString());
    bar.addItem(2, 0, QStringLiteral("SideBarPanelFaceManage"), QString());
    bar.addSpacer(3, 1, new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bar.addSpacer(4, 1, nullptr);
    bar.addItem(4, 0, QStringLiteral("SideBarPanelFaceLibSyncPolicy"), QString());
    bar.show();
    QCOMPARE(bar.currentIndex(), 0);
    QSignalSpy told(&bar, &SidebarWidget::sendItemIndex);
    auto *recorders = bar.findChild<QPushButton *>(QStringLiteral("SideBarNvrFaceManage"));
    QVERIFY(recorders);
    QCOMPARE(recorders->size(), QSize(SidebarWidget::kButtonWidth, SidebarWidget::kButtonHeight));
    QTest::mouseClick(recorders, Qt::LeftButton);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), 1);
    QCOMPARE(bar.currentIndex(), 1);
    QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("SideBarPanelFaceLibSyncPolicy")), Qt::LeftButton);
    QCOMPARE(told.last().at(0).toInt(), 4);
    bar.setCurrentIndex(3); // the spacer's position: no button
    QCOMPARE(bar.currentIndex(), 4);
    bar.setCurrentIndex(2);
    QCOMPARE(bar.currentIndex(), 2);
    QCOMPARE(told.size(), 2);
    QCOMPARE(bar.findChildren<QPushButton *>().size(), 4);
}

QTEST_MAIN(tst_SidebarWidget)
#include "tst_sidebarwidget.moc"
