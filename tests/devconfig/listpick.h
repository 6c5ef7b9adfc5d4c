#pragma once

// Choosing an item of a drop-down list as the operator does, for the
// configuration tabs' tests.

#include "tests/support/testenvironment.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtTest/QTest>

namespace DevConfigTest {

// Chooses a list's item as the operator does: the list opens and the item
// is clicked where its drop-down draws it. False when it is not drawn.
inline bool pickListItem(QComboBox *box, int row)
{
    if (!box || row < 0 || row >= box->count())
        return false;
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!KelvaneTest::waitUntil([view] { return view->isVisible(); }, 5000))
        return false;
    const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return false;
    QTest::mouseMove(view->viewport(), rect.center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return KelvaneTest::waitUntil([view] { return !view->isVisible(); }, 5000) && box->currentIndex() == row;
}

} // namespace DevConfigTest
