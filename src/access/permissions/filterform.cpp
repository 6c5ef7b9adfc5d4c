/*
 * Lays out the filter form around a grid that the caller fills: begin puts the vertical layout on
 * the owner and returns the empty grid, and finish, called later with that same layout, appends
 * what belongs beneath it.
 */
#include "access/permissions/filterform.h"
#include "common/sunkenline.h"

#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace filterform {

QGridLayout *begin(QWidget *owner, QVBoxLayout *&layout, int margins, int spacing)
{
    layout = new QVBoxLayout(owner);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(margins, margins, margins, margins);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(spacing);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    // The stretch of 1 gives spare height to the grid, so the line and the buttons added by finish
    // keep to the bottom.
    layout->addLayout(grid, 1);
    return grid;
}

FilterButtons finish(QWidget *owner, QVBoxLayout *layout)
{
    layout->addWidget(sunkenLine(owner, "line"));
    const FilterButtons buttons = filterButtons(owner, ButtonWidth::AtLeast, Qt::NoFocus);
    buttons.row->setObjectName(QStringLiteral("horizontalLayout"));
    for (QPushButton *button : {buttons.reset, buttons.ok, buttons.cancel})
        AppStyleHelper::updateWidgetStyle(button, 1);
    layout->addLayout(buttons.row);
    return buttons;
}

} // namespace filterform
