#pragma once

// Answering a page's question (ZNMessageDialog) the way the operator does:
// the dialog must be on screen, and its own button is clicked.

#include "clientlib/widgets/znmessagedialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace KelvaneTest {

// Clicks OK on a shown question; false when the dialog is not shown, its
// OK cannot be clicked, or it is still shown after the click.
inline bool confirmDialog(ZNMessageDialog *dialog)
{
    if (!dialog || !dialog->isVisible())
        return false;
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return !dialog->isVisible();
}

} // namespace KelvaneTest
