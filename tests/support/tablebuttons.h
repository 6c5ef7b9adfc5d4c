#pragma once

// Clicking a row's operation button of a ZNTableView where the table draws
// it, as the operator does.

#include "clientlib/widgets/zntableview.h"

#include <QtCore/QAbstractItemModel>
#include <QtTest/QTest>

namespace KelvaneTest {

// false when the row shows no such button.
inline bool clickRowButton(ZNTableView *view, int row, ZNOperatorType type)
{
    if (!view || row < 0)
        return false;
    view->scrollTo(view->model()->index(row, 0));
    const QRect button = view->operatorButtonRect(row, type);
    if (button.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
    return true;
}

} // namespace KelvaneTest
