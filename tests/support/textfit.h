#pragma once

// Helpers for tests that check a widget's text is shown whole, in either
// language: switching the language as the window's language menu does, and
// measuring a text against the room its widget gives it.

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyleOptionButton>

namespace KelvaneTest {

// Font, translation table and item-size sheet of the language, as the
// language menu of a window sets them.
inline void useLanguage(QLocale::Language language)
{
    AppTranslationHelper *translation = AppTranslationHelper::instance();
    translation->setFontTypeByLanguage(int(language));
    translation->changeAppTranslation(language);
    const QString sheet = AppStyleHelper::itemSizeQssPath(int(language));
    if (sheet.isEmpty())
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    else
        AppStyleHelper::loadQss(sheet);
}

// Pixels of the button's text that its contents rectangle cannot show
// (0 when the whole text, with its icon, fits).
inline int buttonOverflow(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return qMax(0, needed - qMin(contents.width(), button->width()));
}

// Pixels of a one-line label's text beyond its width.
inline int labelOverflow(const QLabel *label)
{
    const QRect contents = label->contentsRect();
    const int indent = qMax(0, label->indent());
    return qMax(0, label->fontMetrics().horizontalAdvance(label->text()) + indent - contents.width());
}

// Pixels of a text (its placeholder, say) that a line edit's text room
// cannot show.
inline int lineEditOverflow(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect room =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    // The edit keeps two pixels each side of its text.
    return qMax(0, edit->fontMetrics().horizontalAdvance(text) - (room.width() - 4));
}

// A raw key or two words glued from two keys ("DevicesUID", "TK_Server").
inline bool looksLikeRawKey(const QString &text)
{
    static const QRegularExpression glued(QStringLiteral("\\p{Ll}\\p{Lu}{2,}|\\bTK_"));
    return glued.match(text).hasMatch();
}

} // namespace KelvaneTest
