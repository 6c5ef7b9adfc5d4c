#include "alarmhost/childdialogparts.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace childdialog {

QPushButton *addTitleRow(QWidget *dialog, QBoxLayout *column, QLabel *&icon, QLabel *&title, const char *titleName,
                         std::initializer_list<QWidget *> extras)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(3);
    row->setContentsMargins(10, 0, 0, row->contentsMargins().bottom());
    icon = new QLabel(dialog);
    icon->setObjectName(QStringLiteral("labelIcon"));
    icon->setMinimumSize(16, 16);
    title = new QLabel(dialog);
    title->setObjectName(QString::fromLatin1(titleName));
    auto *close = new QPushButton(dialog);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch(1);
    for (QWidget *w : extras)
        row->addWidget(w);
    row->addWidget(close);
    column->addLayout(row);
    return close;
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
