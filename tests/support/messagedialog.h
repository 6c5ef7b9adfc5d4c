#pragma once

// Answering a page's question (ZNMessageDialog) the way the operator does:
// the dialog must be on screen, and its own button is clicked.

#include "clientlib/widgets/znmessagedialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace KelvaneTest {

// Clicks one of a shown question's buttons; false when the dialog is not
// shown, the button cannot be clicked, or the dialog is still shown after.
inline bool answerDialog(ZNMessageDialog *dialog, const char *buttonName)
{
    if (!dialog || !dialog->isVisible())
        return false;
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(buttonName));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return !dialog->isVisible();
}

// Clicks OK on a shown question.
inline bool confirmDialog(ZNMessageDialog *dialog)
{
    return answerDialog(dialog, "pushButtonConfirm");
}

// Clicks Cancel on a shown question.
inline bool cancelDialog(ZNMessageDialog *dialog)
{
    return answerDialog(dialog, "pushButtonCancel");
}

} // namespace KelvaneTest
