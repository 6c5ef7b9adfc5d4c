#pragma once

#include <QtCore/QString>

class QCheckBox;

// Small helpers shared by the pages and dialogs.
class BaseHelper
{
public:
    // Gives the check box its text. When the box has a maximum width that the
    // text does not fit, the text is elided at the end and the whole text
    // becomes the tool tip, so long translations stay readable; otherwise the
    // tool tip is cleared.
    static void adjustShowCheckboxText(QCheckBox *checkBox, const QString &text);
};
