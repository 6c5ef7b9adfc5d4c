// The removable filter chip.

#include "common/filtertipslab.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Every test finds the chip's inner label and button by object name, so renaming labelFilterTip or
// pushButtonDelTip in the widget breaks these lookups and not the build.
class tst_FilterTipsLab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void closeButtonInsideRightEnd_data();
    void closeButtonInsideRightEnd();
    void closeTellsTextThenType_data();
    void closeTellsTextThenType();
    void hoverHighlightsBorder();
};

void tst_FilterTipsLab::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FilterTipsLab::closeButtonInsideRightEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short text") << QStringLiteral("Age:3");
    QTest::newRow("long text") << QStringLiteral("Similarity:80%-100%, library: visitors of the north gate building");
    QTest::newRow("empty text") << QString();
}

void tst_FilterTipsLab::closeButtonInsideRightEnd()
{
    QFETCH(QString, text);
    QWidget row;
    auto *chip = new FilterTipsLab(text, &row);
    row.show();
    auto *label = chip->findChild<QLabel *>(QStringLiteral("labelFilterTip"));
    auto *button = chip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip"));
    QVERIFY(label && button);
    QCOMPARE(button->parentWidget(), label);
    QCOMPARE(label->height(), 24);
    QCOMPARE(button->size(), QSize(13, 13));
    // QRect::right() is x + width - 1, the last column inside the button. The label's own last
    // column is width - 1, so this leaves four free columns after the button.
    QCOMPARE(button->geometry().right(), label->width() - 1 - 4);
    // A 13 high button in a 24 high label leaves 11 rows over: 6 above and 5 below.
    QCOMPARE(button->y(), 6);
    // The 17 beyond the text's advance equals the button's 13 columns plus the 4 after it, so a
    // long text does not run under the button.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text) + 17);
    QCOMPARE(chip->size(), label->size());
    QCOMPARE(chip->sizeHint(), label->size());
    QVERIFY(!button->icon().isNull());
    QVERIFY(button->text().isEmpty());
}

void tst_FilterTipsLab::closeTellsTextThenType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("typeSet");
    QTest::newRow("type set") << QStringLiteral("similarity") << true;
    QTest::newRow("type never set") << QString() << false;
}

void tst_FilterTipsLab::closeTellsTextThenType()
{
    QFETCH(QString, type);
    QFETCH(bool, typeSet);
    FilterTipsLab chip(QStringLiteral("Similarity:80"));
    // The second row skips setTipType, so the signal then carries whatever type the chip starts
    // with.
    if (typeSet)
        chip.setTipType(type);
    chip.show();
    // Both lambdas append to this one list, so a single comparison checks the values, the number
    // of signals and their order.
    QStringList order;
    connect(&chip, &FilterTipsLab::delbuttonclicked, &chip, [&](const QString &text) { order << "text:" + text; });
    connect(&chip, &FilterTipsLab::sig_delTip, &chip, [&](const QString &t) { order << "type:" + t; });

    QTest::mouseClick(chip.findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    QCOMPARE(order, QStringList({QStringLiteral("text:Similarity:80"), "type:" + type}));
    QVERIFY(chip.isVisible()); // the page removes it, not the chip
}

void tst_FilterTipsLab::hoverHighlightsBorder()
{
    FilterTipsLab chip(QStringLiteral("Gender:male"));
    auto *label = chip.findChild<QLabel *>(QStringLiteral("labelFilterTip"));
    const QString normal = QStringLiteral(
        "color: #bababa; border-radius: 1px; font-size:12px; border:1px solid #2761a2; background-color:#121b28;");
    QCOMPARE(label->styleSheet(), normal);
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once and does not take ownership, so a stack event works and the style
    // can be read on the next line without moving a real pointer.
    QCoreApplication::sendEvent(&chip, &enter);
    QCOMPARE(label->styleSheet(), QStringLiteral("color: #bababa; border-radius: 1px; font-size:12px; "
                                                 "border:1px solid #3296fa; background-color:#121b28;"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chip, &leave);
    QCOMPARE(label->styleSheet(), normal);
}

QTEST_MAIN(tst_FilterTipsLab)
#include "tst_filtertipslab.moc"
