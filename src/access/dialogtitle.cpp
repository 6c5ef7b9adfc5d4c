#include "access/dialogtitle.h"

#include "common/titlerow.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QHBoxLayout *access::dialogTitleRow(QWidget *owner, QLabel *&title, QPushButton *&close)
{
    const TitleRow parts = makeTitleRow(owner, "label_6", "labelTitle");
    parts.icon->setPixmap(QPixmap(QStringLiteral(":/images/home/main/pop/nav_state.png")));
    parts.close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(parts.close, &QPushButton::clicked, owner, &QWidget::close);
    title = parts.title;
    close = parts.close;
    return parts.row;
}
