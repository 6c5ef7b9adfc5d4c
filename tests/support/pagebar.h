#pragma once

// Turns a page bar to a page as the operator does: the page number typed
// into its jump field, then its jump button clicked.

#include "clientlib/widgets/znpagetoolview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace KelvaneTest {

inline bool turnToPage(ZNPageToolView *bar, int page)
{
    auto *field = bar ? bar->findChild<QLineEdit *>(QStringLiteral("lineEditJump")) : nullptr;
    auto *button = bar ? bar->findChild<QPushButton *>(QStringLiteral("pushButtonJump")) : nullptr;
    if (!field || !button || !button->isEnabled())
        return false;
    field->setText(QString::number(page));
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace KelvaneTest
