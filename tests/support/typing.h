#pragma once

// Typing into a field as the operator does: the field takes the focus, its
// text is selected, the keys are typed and Return ends the edit.

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace KelvaneTest {

inline void typeIntoField(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace KelvaneTest
