#include "ai/templib/templibform.h"
#include "common/sunkenline.h"
#include "common/titlerow.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace templibform {

void addTitleRow(QWidget *dialog, QBoxLayout *layout, const char *iconPath, QLabel **title, QPushButton **close)
{
    const TitleRow parts = makeTitleRow(dialog, "label", "labelTitle");
    parts.icon->setPixmap(QPixmap(QLatin1String(iconPath)));
    parts.close->setFlat(true);
    layout->addLayout(parts.row);
    *title = parts.title;
    *close = parts.close;
}

void addSeparator(QWidget *dialog, QBoxLayout *layout)
{
    auto *line = sunkenLine(dialog, "line");
    layout->addWidget(line);
}

void addOkCancelRow(QWidget *dialog, QBoxLayout *layout, QBoxLayout *row, QPushButton **ok, QPushButton **cancel)
{
    *ok = new QPushButton(dialog);
    (*ok)->setObjectName(QStringLiteral("pushButtonOk"));
    *cancel = new QPushButton(dialog);
    (*cancel)->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {*ok, *cancel}) {
        b->setMinimumWidth(80);
        row->addWidget(b);
    }
    layout->addLayout(row);
}

} // namespace templibform
