// The check-tree drop-down: content installation and replacement, refusal of
// missing content, content size limits, the painted text and the popup.

#include "common/zncomboboxwithchecktree.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace {

// Runs the deferred deletions the event loop would run.
void runDeferredDeletes()
{
    // processEvents() alone leaves a deleteLater() made at this loop level pending, so the
    // deletions are sent by type first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Leftmost and rightmost columns that hold a pure-red text pixel.
QPair<int, int> redColumns(const QImage &image)
{
    // -1 means no red pixel seen yet; an image without any gives {-1, -1}.
    int left = -1, right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Bounds rather than an exact colour: (200, 60, 60) counts, while a pale glyph edge
            // such as (220, 120, 120) does not.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                if (left < 0 || x < left)
                    left = x;
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

// initFrom puts the content into a QWidgetAction, the action into a QMenu and the menu under the
// page, and the tests follow who owns and deletes what along that chain. QPointer turns null when
// its object dies, which is how they see a deletion; deferred ones need runDeferredDeletes first.
class tst_ZNComBoboxWithCheckTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusesMissingContent_data();
    void refusesMissingContent();
    void installsContent();
    void contentSize_data();
    void contentSize();
    void replacingContentReplacesMenuAndAction();
    void sameContentAgainSurvives();
    void pageDeletingContentIsSafe();
    void shownText_data();
    void shownText();
    void clickOpensAndHidePopupCloses();
};

void tst_ZNComBoboxWithCheckTree::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNComBoboxWithCheckTree::refusesMissingContent_data()
{
    QTest::addColumn<bool>("plainObject");
    QTest::addColumn<bool>("installedBefore");
    QTest::newRow("nullptr") << false << false;
    QTest::newRow("not-a-widget") << true << false;
    QTest::newRow("not-a-widget-keeps-earlier-content") << true << true;
}

void tst_ZNComBoboxWithCheckTree::refusesMissingContent()
{
    QFETCH(bool, plainObject);
    QFETCH(bool, installedBefore);
    QWidget page;
    ZNComBoboxWithCheckTree button(&page);
    // Once installed, the list belongs to the button's menu; otherwise nothing owns it and the
    // test deletes it itself.
    auto *earlier = new QListWidget;
    if (installedBefore)
        button.initFrom(earlier, &page);
    else
        delete earlier;
    QMenu *menuBefore = button.menu();
    const auto modeBefore = button.popupMode();

    QObject notAWidget;
    // What a page passes when it casts a non-widget: only its QObject part may
    // be looked at.
    QWidget *content = plainObject ? static_cast<QWidget *>(&notAWidget) : nullptr;
    // Must come before the call. It matches the exact text, and the test fails if the message does
    // not appear, so the refusal has to be reported.
    QTest::ignoreMessage(QtCriticalMsg,
                         "ZNComBoboxWithCheckTree::initFrom contentWidget is nullptr or is not inherits QWidget!");
    button.initFrom(content, &page);
    QCOMPARE(button.menu(), menuBefore);
    QCOMPARE(button.popupMode(), modeBefore);
    QCOMPARE(button.contentWidget(), installedBefore ? static_cast<QWidget *>(earlier) : nullptr);
    QCOMPARE(notAWidget.parent(), nullptr);
}

void tst_ZNComBoboxWithCheckTree::installsContent()
{
    // Declared before the button, so the button is destroyed first and the page does not delete a
    // child that lives on the stack.
    QWidget page;
    ZNComBoboxWithCheckTree button(&page);
    QVERIFY(!button.menu());
    QCOMPARE(button.getShowText(), QString());
    QCOMPARE(button.textAlignment(), int(Qt::AlignLeft));
    // Just the start is compared, including the run of 27 spaces between the two rules; the border
    // colour and what follows are left open.
    QVERIFY(button.styleSheet().startsWith(
        QStringLiteral("QToolButton::menu-indicator{image: url(:/images/home/charts/state_down.png);}") + QString(27, QLatin1Char(' '))
        + QStringLiteral("QToolButton{border: 1px solid ")));

    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("listWidgetChannels"));
    button.initFrom(list, &page);
    QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
    QMenu *menu = button.menu();
    QVERIFY(menu);
    // The menu hangs under the page and not the button, which is why the page's own findChild can
    // reach the list at the end.
    QCOMPARE(menu->parent(), &page);
    QCOMPARE(menu->styleSheet(), QStringLiteral("border: 0px;"));
    QCOMPARE(list->parent(), menu);
    QCOMPARE(menu->actions().size(), 1);
    auto *action = qobject_cast<QWidgetAction *>(menu->actions().first());
    QVERIFY(action);
    QCOMPARE(action->defaultWidget(), list);
    QCOMPARE(page.findChild<QListWidget *>(QStringLiteral("listWidgetChannels")), list);
}

void tst_ZNComBoboxWithCheckTree::contentSize_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<int>("fixedHeight");
    QTest::addColumn<int>("fixedWidth");
    QTest::addColumn<QSize>("expected");
    // Both sides are below their minimum and are raised to 100 by 250.
    QTest::newRow("small-enlarged") << QSize(50, 100) << 0 << 0 << QSize(100, 250);
    // 320 is the greatest height; the width of 200 lies in range.
    QTest::newRow("tall-limited") << QSize(200, 600) << 0 << 0 << QSize(200, 320);
    QTest::newRow("in-range-kept") << QSize(150, 300) << 0 << 0 << QSize(150, 300);
    // A fixed height sets both limits, so 500 holds although it is past 320, and the width stays
    // untouched.
    QTest::newRow("fixed-height-overrides-both") << QSize(150, 300) << 500 << 0 << QSize(150, 500);
    QTest::newRow("fixed-width-below-minimum") << QSize(150, 300) << 0 << 60 << QSize(60, 300);
}

void tst_ZNComBoboxWithCheckTree::contentSize()
{
    QFETCH(QSize, given);
    QFETCH(int, fixedHeight);
    QFETCH(int, fixedWidth);
    QFETCH(QSize, expected);
    QWidget page;
    ZNComBoboxWithCheckTree button(&page);
    // Must not be kept for later: rows without a fixed height would otherwise end at 400.
    button.setContentFixedHeight(400); // no content yet: nothing to fix
    auto *content = new QWidget;
    button.initFrom(content, &page);
    if (fixedHeight)
        button.setContentFixedHeight(fixedHeight);
    if (fixedWidth)
        button.setContentFixedWidth(fixedWidth);
    // resize() clamps to the widget's minimum and maximum size, so the size read back reveals the
    // limits in force.
    content->resize(given);
    QCOMPARE(content->size(), expected);
}

void tst_ZNComBoboxWithCheckTree::replacingContentReplacesMenuAndAction()
{
    QWidget page;
    ZNComBoboxWithCheckTree button(&page);
    QPointer<QListWidget> first = new QListWidget;
    button.initFrom(first, &page);
    QPointer<QMenu> oldMenu = button.menu();
    QPointer<QWidgetAction> oldAction = button.widgetAction();

    QPointer<QListWidget> second = new QListWidget;
    button.initFrom(second, &page);
    // The old menu is still alive here, so a new one cannot share its address and the comparison
    // tells them apart.
    QVERIFY(button.menu() != oldMenu);
    QVERIFY(button.widgetAction() != oldAction);
    QCOMPARE(button.widgetAction()->defaultWidget(), second.data());
    QCOMPARE(button.contentWidget(), second.data());
    QVERIFY(oldMenu); // only later, by the event loop
    runDeferredDeletes();
    QVERIFY(!oldMenu);
    QVERIFY(!oldAction);
    QVERIFY(!first); // the replaced content lived in the old menu
    QVERIFY(second);
    QCOMPARE(second->parent(), button.menu());
}

void tst_ZNComBoboxWithCheckTree::sameContentAgainSurvives()
{
    QWidget page;
    ZNComBoboxWithCheckTree button(&page);
    QPointer<QListWidget> list = new QListWidget;
    list->addItem(QStringLiteral("Gate 1"));
    button.initFrom(list, &page);
    QPointer<QMenu> oldMenu = button.menu();
    // The list has to leave the old menu and the old action before they go, as both a parent and a
    // QWidgetAction delete the widget they hold.
    button.initFrom(list, &page);
    runDeferredDeletes();
    QVERIFY(!oldMenu);
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->parent(), button.menu());
    QCOMPARE(button.menu()->actions().size(), 1);
    QCOMPARE(qobject_cast<QWidgetAction *>(button.menu()->actions().first())->defaultWidget(), list.data());
}

void tst_ZNComBoboxWithCheckTree::pageDeletingContentIsSafe()
{
    QWidget page;
    auto *button = new ZNComBoboxWithCheckTree(&page);
    auto *list = new QListWidget;
    button->initFrom(list, &page);
    delete list; // the page drops its tree; nothing else may delete it again
    QVERIFY(!button->contentWidget());
    // With the content gone these calls must find nothing to act on; a kept raw pointer would
    // reach into freed memory.
    button->setContentFixedHeight(100);
    button->hidePopup();
    delete button;
}

void tst_ZNComBoboxWithCheckTree::shownText_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("againstRight");
    QTest::newRow("left") << int(Qt::AlignLeft) << false;
    QTest::newRow("right") << int(Qt::AlignRight) << true;
    // The horizontal part of the flags decides; comparing the whole value with AlignRight would
    // miss this row.
    QTest::newRow("right-vertically-centred") << int(Qt::AlignRight | Qt::AlignVCenter) << true;
}

void tst_ZNComBoboxWithCheckTree::shownText()
{
    QFETCH(int, alignment);
    QFETCH(bool, againstRight);
    ZNComBoboxWithCheckTree button;
    QPalette palette = button.palette();
    // Red sets the text apart from the button's border and background in redColumns.
    palette.setColor(QPalette::ButtonText, Qt::red);
    button.setPalette(palette);
    button.resize(300, 30);
    button.setShowText(QStringLiteral("IIII 3 channels"));
    button.setTextAlignment(alignment);
    QCOMPARE(button.getShowText(), QStringLiteral("IIII 3 channels"));
    QCOMPARE(button.text(), QString()); // the button's own text stays empty

    const auto [left, right] = redColumns(button.grab().toImage());
    QVERIFY2(left >= 0, "no text painted");
    // 10 pixels in from each edge; glyphs may sit a pixel or two inside.
    if (againstRight) {
        // With a width of 300, ten pixels in from the right is 290; checking the left end as well
        // shows that the text lies on that side as a whole.
        QVERIFY2(right <= 290 && right >= 280, qPrintable(QString::number(right)));
        QVERIFY(left > 100);
    } else {
        QVERIFY2(left >= 10 && left <= 14, qPrintable(QString::number(left)));
        QVERIFY(right < 200);
    }
}

void tst_ZNComBoboxWithCheckTree::clickOpensAndHidePopupCloses()
{
    QWidget page;
    page.resize(400, 300);
    auto *button = new ZNComBoboxWithCheckTree(&page);
    button->setGeometry(10, 10, 200, 30);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Nothing to open yet.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!QApplication::activePopupWidget());

    auto *list = new QListWidget;
    button->initFrom(list, &page);
    bool seen = false;
    // The instant popup runs its own event loop; look inside it, then close.
    QTimer::singleShot(50, button, [&] {
        // Runs while the click below is still waiting, so the timers have to be set before it.
        seen = button->menu()->isVisible() && list->isVisible();
        button->hidePopup();
    });
    // The button is the timer's context object, so if the test ends sooner the timer goes with it
    // and does not touch the captured locals.
    QTimer::singleShot(3000, button, [&] { button->menu()->hide(); }); // never hang
    // Returns once the menu has closed.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!button->menu()->isVisible());
}

QTEST_MAIN(tst_ZNComBoboxWithCheckTree)
#include "tst_zncomboboxwithchecktree.moc"
