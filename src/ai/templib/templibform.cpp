#include "ai/templib/templibform.h"
#include "common/sunkenline.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace templibform {

void addTitleRow(QWidget *dialog, QBoxLayout *layout, const char *iconPath, QLabel **title, QPushButton **close)
{
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(dialog);
    icon->setObjectName(QStringLiteral("label"));
    icon->setPixmap(QPixmap(QLatin1String(iconPath)));
    *title = new QLabel(dialog);
    (*title)->setObjectName(QStringLiteral("labelTitle"));
    *close = new QPushButton(dialog);
    (*close)->setObjectName(QStringLiteral("pushButtonClose"));
    (*close)->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    (*close)->setFlat(true);
    row->addWidget(icon);
    row->addWidget(*title);
    row->addStretch();
    row->addWidget(*close);
    layout->addLayout(row);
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
