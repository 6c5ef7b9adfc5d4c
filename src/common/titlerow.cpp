/*
 * Builds the parts in a single pass, and the order of the addWidget calls is the order in the row.
 * The stretch after the title pushes the extras and the close button to the far end. Without an
 * icon name the row starts at the title.
 */
#include "common/titlerow.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TitleRow makeTitleRow(QWidget *owner, const char *iconName, const char *titleName,
                      std::initializer_list<QWidget *> extras)
{
    TitleRow parts;
    parts.row = new QHBoxLayout;
    if (iconName) {
        parts.icon = new QLabel(owner);
        parts.icon->setObjectName(QString::fromLatin1(iconName));
        parts.row->addWidget(parts.icon);
    }
    parts.title = new QLabel(owner);
    parts.title->setObjectName(QString::fromLatin1(titleName));
    parts.close = new QPushButton(owner);
    parts.close->setObjectName(QStringLiteral("pushButtonClose"));
    parts.close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    parts.row->addWidget(parts.title);
    parts.row->addStretch(1);
    // The row has no widget yet, so an extra keeps its present parent until the caller installs
    // the row.
    for (QWidget *w : extras)
        parts.row->addWidget(w);
    parts.row->addWidget(parts.close);
    return parts;
}
