#include "access/dialogtitle.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QHBoxLayout *access::dialogTitleRow(QWidget *owner, QLabel *&title, QPushButton *&close)
{
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(owner);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/main/pop/nav_state.png")));
    title = new QLabel(owner);
    title->setObjectName(QStringLiteral("labelTitle"));
    close = new QPushButton(owner);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, owner, &QWidget::close);
    return row;
}
