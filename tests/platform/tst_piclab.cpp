// The snapshot card's overlays sit on the picture, not on the card's margins;
// each kind shows its own texts and controls, made only when it shows them.

#include "clientlib/widgets/piclab.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

class tst_Piclab : public QObject
{
    Q_OBJECT

private slots:
    void liveInfoOnPictureCorner();
    void kindShowsItsControls_data();
    void kindShowsItsControls();
    void textsGivenBeforeAKindShowThem();
};

namespace {
// Returns an empty string when the picture can't be saved, which callers must check. The file is
// deleted with the directory object, so that has to outlive any use of the path.
QString facePicture(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("face.png"));
    QImage face(120, 150, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    return face.save(path) ? path : QString();
}

// The named widgets of the card that show, sorted.
QStringList shownNames(const QWidget &card)
{
    // The search goes through all levels of children, and isVisibleTo also takes hidden parents
    // below the card into account. Hidden and unnamed children are left out, which is why the
    // strip kinds are also checked by a plain child count. Sorting keeps the order of creation out
    // of the comparison.
    QStringList names;
    for (const QWidget *child : card.findChildren<QWidget *>())
        if (!child->objectName().isEmpty() && child->isVisibleTo(&card))
            names << child->objectName();
    names.sort();
    return names;
}
} // namespace

void tst_Piclab::liveInfoOnPictureCorner()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A tall, narrow snapshot in a wide card: drawn centred, with bands beside it.
    const QString path = dir.filePath(QStringLiteral("tall.png"));
    // At 60 to 200, even the card's full height of 220 gives a picture only 66 wide when the
    // proportions are kept, far less than the card's 300.
    QImage tall(60, 200, QImage::Format_RGB32);
    tall.fill(Qt::darkGreen);
    QVERIFY(tall.save(path));

    Piclab card;
    card.setType(8);
    card.resize(300, 220);
    card.show();
    // Geometry is meaningful only once the window is up and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    card.setPicurl(path);
    card.setLeftTopInfo(QStringLiteral("36.5"));

    auto *picture = card.findChild<QLabel *>(QStringLiteral("labelPicture"));
    auto *info = card.findChild<QLabel *>(QStringLiteral("labelLeftTop"));
    QVERIFY(picture && info);
    QVERIFY(picture->pixmap() && !picture->pixmap()->isNull());
    const int drawnWidth = picture->pixmap()->width();
    QVERIFY(drawnWidth < picture->width());
    // The label is wider than its centred pixmap, so half the difference is the band on the left.
    // With a label 300 wide at x 0 and a pixmap 66 wide, the picture starts at 0 + (300 - 66) / 2
    // = 117, and the corner text must lie from 117 up to, but not including, 150.
    const int drawnLeft = picture->geometry().left() + (picture->width() - drawnWidth) / 2;
    // Retried while events run, since the text may be placed after the calls above have returned.
    QTRY_VERIFY(info->x() >= drawnLeft);
    QVERIFY(info->x() < drawnLeft + drawnWidth / 2);

    // The card widens: the label follows the picture.
    card.resize(500, 220);
    // The whole expression is worked out again on each try, so it follows the label and pixmap as
    // they change. With the sizes above and a label 500 wide, the left edge moves from 117 to 217.
    QTRY_VERIFY(info->x() >= picture->geometry().left() + (picture->width() - picture->pixmap()->width()) / 2);
}

// The names are the object names of the card's children, so renaming a widget breaks its rows.
// Their order within a row doesn't matter, because both sides are sorted before they are compared.
void tst_Piclab::kindShowsItsControls_data()
{
    QTest::addColumn<int>("kind");
    // What shows before the mouse enters, and the strip's bar once it has.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hovered");

    const QString picture = QStringLiteral("labelPicture");
    const QStringList texts{picture, QStringLiteral("labelSecondInfo"), QStringLiteral("labelThirdInfo")};
    const QStringList result = texts + QStringList{"labelLeftTop", "labelTag", "toolButtonAdd"};
    const QStringList none;
    QTest::newRow("snapshot") << 1 << texts << none;
    QTest::newRow("attribute result") << 2 << texts << none;
    QTest::newRow("result in check mode") << 3 << result + QStringList{"checkBoxTop"} << none;
    QTest::newRow("result") << 4 << result << none;
    QTest::newRow("face card")
            << 5 << QStringList{picture, "labelName", "checkBoxCard", "toolButtonEdit", "toolButtonDelete"} << none;
    // A non-empty third column marks the strip kinds: the test then also expects the hover signal
    // and checks that no widgets beyond the shown ones exist beforehand.
    QTest::newRow("live strip") << 6 << QStringList{picture, "labelLeftTop"}
                                << QStringList{"widgetLiveBar", "toolButtonLiveAdd", "toolButtonLiveSearch"};
    QTest::newRow("sample") << 7 << QStringList{picture, "toolButtonDeletePic"} << none;
    QTest::newRow("temperature strip")
            << 8 << QStringList{picture, "labelLeftTop"}
            << QStringList{"widgetLiveBar", "toolButtonLiveAdd", "toolButtonLiveTemperature", "toolButtonLiveSearch"};
    QTest::newRow("comparison panel") << 9 << QStringList{picture, "labelLeftTop"}
                                      << QStringList{"widgetLiveBar", "toolButtonLiveSearch"};
    QTest::newRow("stranger card") << 13
                                   << QStringList{picture, "labelName", "labelLeftTop", "checkBoxCard",
                                                  "toolButtonEnroll", "toolButtonSearch"}
                                   << none;
    QTest::newRow("picture alone") << 0 << QStringList{picture} << none;
}

// Every kind gets the same texts, tag and settings, so a difference between rows comes from the
// kind alone. Texts that a kind doesn't show must not bring up their labels.
void tst_Piclab::kindShowsItsControls()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hovered);
    QTemporaryDir dir;
    const QString path = facePicture(dir);
    QVERIFY(!path.isEmpty());

    Piclab card;
    card.setType(kind);
    card.setOperators(2 | 4);
    card.setOpenSearch(true);
    card.setTag(QStringLiteral("92%"));
    card.setTagVisible(true);
    card.setLeftTopInfo(QStringLiteral("<b>36.5</b>"));
    card.setFirstInfo(QStringLiteral("Ann"));
    card.setSecondInfo(QStringLiteral("08:15:02"));
    card.setThirdInfo(QStringLiteral("Gate"));
    card.setPicurl(path);
    card.resize(200, 240);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    shown.sort();
    QCOMPARE(shownNames(card), shown);
    // A strip card is its picture and corner text until the mouse comes:
    // nothing else is made for it.
    if (!hovered.isEmpty())
        QCOMPARE(card.findChildren<QWidget *>().size(), shown.size());

    // The enter event is sent straight to the card, so the result doesn't hang on the real
    // pointer. sendEvent returns after delivery, which lets the checks follow without waiting; the
    // spy has to exist before it.
    QEvent enter(QEvent::Enter);
    QSignalSpy holds(&card, &Piclab::signalStopRefresh);
    QCoreApplication::sendEvent(&card, &enter);
    // Entering a strip card emits signalStopRefresh exactly once; the other kinds must not emit
    // it.
    QCOMPARE(holds.size(), hovered.isEmpty() ? 0 : 1);
    QStringList whileHovered = shown + hovered;
    whileHovered.sort();
    QCOMPARE(shownNames(card), whileHovered);
    // The bar's actions are the card's own signals.
    if (auto *temperature = card.findChild<QToolButton *>(QStringLiteral("toolButtonLiveTemperature"))) {
        // Only the temperature strip has this button, so the other rows pass over the block.
        QSignalSpy asked(&card, &Piclab::signalTemperature);
        temperature->click();
        QCOMPARE(asked.size(), 1);
    }
    // Leaving must bring back exactly the first set of widgets, so the hover controls have to be
    // hidden again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    QCOMPARE(shownNames(card), shown);
}

// The card keeps texts, tooltip, alignment and check state itself, whether or not a widget for
// them exists yet. A widget made later, on a change of kind, must start from these kept values.
void tst_Piclab::textsGivenBeforeAKindShowThem()
{
    // A card filled as a strip card, then switched to the kinds that show
    // its texts: what was given shows, and goes again with the kind.
    Piclab card;
    card.setType(8);
    card.setFirstInfo(QStringLiteral("Ann Lee"));
    card.setSecondInfo(QStringLiteral("08:15:02"));
    card.setThirdInfo(QStringLiteral("Gate"));
    card.setSecondToolTip(QStringLiteral("2026-12-30 08:15:02"));
    card.setTextAlignment(Qt::AlignRight);
    card.setCheck(true);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Both getters are asked while the card is of a kind that shows neither value.
    QCOMPARE(card.secondInfo(), QStringLiteral("08:15:02"));
    QVERIFY(card.isCheck());

    card.setType(1);
    // Looked up only after the switch, since the labels are made when a kind first shows them.
    auto *second = card.findChild<QLabel *>(QStringLiteral("labelSecondInfo"));
    auto *third = card.findChild<QLabel *>(QStringLiteral("labelThirdInfo"));
    QVERIFY(second && third);
    QVERIFY(second->isVisible() && third->isVisible());
    QCOMPARE(second->text(), QStringLiteral("08:15:02"));
    QCOMPARE(second->toolTip(), QStringLiteral("2026-12-30 08:15:02"));
    QCOMPARE(third->text(), QStringLiteral("Gate"));
    QCOMPARE(third->alignment(), Qt::AlignRight);

    card.setType(5);
    auto *name = card.findChild<QLabel *>(QStringLiteral("labelName"));
    auto *check = card.findChild<QCheckBox *>(QStringLiteral("checkBoxCard"));
    QVERIFY(name && check);
    // The pointer to the second label was fetched under the former kind and is still used here, so
    // a change of kind must hide widgets rather than delete them.
    QVERIFY(name->isVisible() && !second->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    QVERIFY(check->isChecked());
    // The name sits under the picture, the bar under the name.
    auto *picture = card.findChild<QLabel *>(QStringLiteral("labelPicture"));
    // QRect::bottom() is top + height - 1: a picture at 0 with height 100 ends at 99, and a name
    // starting at 100 passes. The check is retried because the layout settles through events.
    QTRY_VERIFY(name->geometry().top() >= picture->geometry().bottom());
    // The check box's own geometry is relative to its parent, so the parent's position is compared
    // instead.
    QVERIFY(check->parentWidget()->geometry().top() >= name->geometry().bottom());
    // A click has to flow back into the card's state, which was set to checked before the box
    // existed.
    check->click();
    QVERIFY(!card.isCheck());

    card.setType(8);
    QVERIFY(!name->isVisible() && !check->isVisible() && !second->isVisible());
    // Clearing the picture also empties all three texts, so a reused card doesn't keep the words
    // of its last picture.
    card.clearPicurl();
    QVERIFY(card.secondInfo().isEmpty() && card.thirdInfo().isEmpty() && card.firstInfo().isEmpty());
}

QTEST_MAIN(tst_Piclab)
#include "tst_piclab.moc"
