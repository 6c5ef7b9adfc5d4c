#pragma once

// The similarity box of the face search conditions: wide enough for its
// largest value beside its arrows in the language's font and style sheet.

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace similaritybox {

// The edit field's share of a trial width tells what the frame and the
// arrows take, the line edit's own margins what it keeps from its field.
inline void fit(QSpinBox *spin, int least = 56)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = QRect(0, 0, 200, spin->height());
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
            | QStyle::SC_SpinBoxDown;
    const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
    int editMargins = 0;
    if (const auto *edit = spin->findChild<QLineEdit *>())
        editMargins = edit->width() - edit->contentsRect().marginsRemoved(edit->textMargins()).width();
    const int text = spin->fontMetrics().horizontalAdvance(QString::number(spin->maximum())) + 6;
    const int width = qMax(least, option.rect.width() - field.width() + qMax(0, editMargins) + text);
    if (width != spin->width())
        spin->setFixedWidth(width);
}

// Whether an event of the box asks for a new fit.
inline bool refits(const QEvent *event)
{
    return event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Show;
}

} // namespace similaritybox
