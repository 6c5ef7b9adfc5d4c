#include "access/permissions/filterform.h"
#include "common/sunkenline.h"

#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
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
    layout->addLayout(grid, 1);
    return grid;
}

Buttons finish(QWidget *owner, QVBoxLayout *layout)
{
    layout->addWidget(sunkenLine(owner, "line"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addStretch(1);
    Buttons b;
    const auto make = [&](QPushButton *&button, const char *name) {
        button = new QPushButton(owner);
        button->setObjectName(QLatin1String(name));
        button->setMinimumWidth(80);
        button->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(button, 1);
        row->addWidget(button);
    };
    make(b.reset, "pushButtonReset");
    make(b.ok, "pushButtonOk");
    make(b.cancel, "pushButtonCancel");
    layout->addLayout(row);
    return b;
}

} // namespace filterform
