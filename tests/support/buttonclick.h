#pragma once

// Pressing a page's own button or tab as the operator does: found by its
// object name or index, clicked where it is drawn, and only when it is
// shown and can be pressed.

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace KelvaneTest {

// false when the button is not there, not shown or cannot be clicked.
inline bool clickButton(QWidget *page, const char *name)
{
    auto *button = page->findChild<QPushButton *>(QLatin1String(name));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// false when the tab is not drawn.
inline bool clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    const QRect rect = bar->tabRect(index);
    if (!bar->isVisible() || rect.isEmpty() || !bar->rect().contains(rect.center()))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
    return true;
}

} // namespace KelvaneTest
