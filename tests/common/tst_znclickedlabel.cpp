// The clickable label: each press toggles the state it reports, whatever
// the button; a double click is a second press; the type is kept.

#include "common/znclickedlabel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

class tst_ZNClickedLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pressesToggle();
    void doubleClickIsTwoPresses();
};

void tst_ZNClickedLabel::pressesToggle()
{
    ZNClickedLabel label(nullptr);
    QCOMPARE(label.labelType(), 0);
    label.setLabelType(1);
    QCOMPARE(label.labelType(), 1);
    QSignalSpy clicks(&label, &ZNClickedLabel::sig_LabelClicked);
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mousePress(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::MiddleButton);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(0).at(0).toBool(), true);
    QCOMPARE(clicks.at(1).at(0).toBool(), false);
    QCOMPARE(clicks.at(2).at(0).toBool(), true);
}

void tst_ZNClickedLabel::doubleClickIsTwoPresses()
{
    ZNClickedLabel label(nullptr);
    QSignalSpy clicks(&label, &ZNClickedLabel::sig_LabelClicked);
    // The window system sends a press, then the double click, whose default
    // handling is a press again.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).toBool(), false);
}

QTEST_MAIN(tst_ZNClickedLabel)
#include "tst_znclickedlabel.moc"
