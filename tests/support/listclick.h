#pragma once

// Choosing a row of a QListWidget as the operator does: the row is scrolled
// into view and clicked where the list draws it.

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

namespace KelvaneTest {

// false when the list has no such row or does not draw it.
inline bool clickListRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list ? list->item(row) : nullptr;
    if (!item)
        return false;
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    if (rect.isEmpty() || !list->viewport()->rect().contains(rect.center()))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

} // namespace KelvaneTest
