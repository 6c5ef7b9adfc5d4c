/*
 * Builds button rows for forms made in code; filterButtons() creates its three buttons and lets
 * buttonsAtRight() line them up. Connecting the buttons is left to the caller.
 */
#include "common/buttonrow.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

QHBoxLayout *buttonsAtRight(std::initializer_list<QWidget *> buttons)
{
    // Created without a parent; the layout it is added to takes it over.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

FilterButtons filterButtons(QWidget *owner, ButtonWidth width, Qt::FocusPolicy focus)
{
    constexpr int kWidth = 80;
    FilterButtons b;
    // Takes the pointer by reference, so each call fills a field of b before the row is built from
    // them.
    const auto make = [&](QPushButton *&button, const char *name) {
        button = new QPushButton(owner);
        button->setObjectName(QLatin1String(name));
        if (width == ButtonWidth::Fixed)
            button->setFixedWidth(kWidth);
        else
            button->setMinimumWidth(kWidth);
        button->setFocusPolicy(focus);
    };
    make(b.reset, "pushButtonReset");
    make(b.ok, "pushButtonOk");
    make(b.cancel, "pushButtonCancel");
    b.row = buttonsAtRight({b.reset, b.ok, b.cancel});
    return b;
}
