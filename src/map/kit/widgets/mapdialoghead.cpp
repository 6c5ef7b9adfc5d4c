/*
 * Builds the head row the dialogs share: the widgets become children of the given dialog at once,
 * while the row layout has no parent until the caller adds it to a layout of its own.
 */
#include "map/kit/widgets/mapdialoghead.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

MapDialogHead MapDialogHead::make(QWidget *dialog, const QString &iconPath)
{
    MapDialogHead head;
    head.row = new QHBoxLayout;
    head.icon = new QLabel(dialog);
    head.icon->setObjectName(QStringLiteral("label_6"));
    head.icon->setPixmap(QPixmap(iconPath));
    head.title = new QLabel(dialog);
    head.title->setObjectName(QStringLiteral("labelTitle"));
    head.close = new QPushButton(dialog);
    head.close->setObjectName(QStringLiteral("pushButtonClose"));
    // The button never takes the keyboard focus, so it stays with the dialog's own fields.
    head.close->setFocusPolicy(Qt::NoFocus);
    head.close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head.row->addWidget(head.icon);
    head.row->addWidget(head.title);
    head.row->addStretch();
    head.row->addWidget(head.close);
    return head;
}
