#include "alarmhost/childdialogparts.h"

#include "common/titlerow.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace childdialog {

QPushButton *addTitleRow(QWidget *dialog, QBoxLayout *column, QLabel *&icon, QLabel *&title, const char *titleName,
                         std::initializer_list<QWidget *> extras)
{
    const TitleRow parts = makeTitleRow(dialog, "labelIcon", titleName, extras);
    parts.row->setObjectName(QStringLiteral("horizontalLayout"));
    parts.row->setSpacing(3);
    parts.row->setContentsMargins(10, 0, 0, parts.row->contentsMargins().bottom());
    parts.icon->setMinimumSize(16, 16);
    parts.close->setFocusPolicy(Qt::NoFocus);
    column->addLayout(parts.row);
    icon = parts.icon;
    title = parts.title;
    return parts.close;
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(80, 30);
    return b;
}

void addButtonRow(QBoxLayout *column, const char *layoutName, std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(layoutName));
    row->addStretch(1);
    for (QWidget *w : buttons)
        row->addWidget(w);
    column->addLayout(row);
}

} // namespace childdialog
