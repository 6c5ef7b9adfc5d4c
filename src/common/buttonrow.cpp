#include "common/buttonrow.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

QHBoxLayout *buttonsAtRight(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}
