#include "alarmhost/childdialogparts.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace childdialog {

TitleRow addTitleRow(QWidget *dialog, QBoxLayout *column, const char *titleName,
                     std::initializer_list<QWidget *> extras)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(3);
    row->setContentsMargins(10, 0, 0, row->contentsMargins().bottom());
    TitleRow parts;
    parts.icon = new QLabel(dialog);
    parts.icon->setObjectName(QStringLiteral("labelIcon"));
    parts.icon->setMinimumSize(16, 16);
    parts.title = new QLabel(dialog);
    parts.title->setObjectName(QString::fromLatin1(titleName));
    parts.close = new QPushButton(dialog);
    parts.close->setObjectName(QStringLiteral("pushButtonClose"));
    parts.close->setFocusPolicy(Qt::NoFocus);
    parts.close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    row->addWidget(parts.icon);
    row->addWidget(parts.title);
    row->addStretch(1);
    for (QWidget *w : extras)
        row->addWidget(w);
    row->addWidget(parts.close);
    column->addLayout(row);
    return parts;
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
