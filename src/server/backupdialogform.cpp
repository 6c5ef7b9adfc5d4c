#include "server/backupdialogform.h"

#include "clientlib/look/appstylehelper.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace BackupDialogForm {

Frame begin(QWidget *dialog, const char *titleName, const QString &icon)
{
    Frame frame;
    frame.body = new QVBoxLayout(dialog);
    frame.body->setSpacing(10);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->setContentsMargins(6, 0, 0, 0);
    auto *iconLabel = new QLabel(dialog);
    iconLabel->setObjectName(QStringLiteral("label"));
    iconLabel->setPixmap(QIcon(icon).pixmap(16, 16));
    frame.title = new QLabel(dialog);
    frame.title->setObjectName(QLatin1String(titleName));
    AppStyleHelper::updateWidgetStyle(frame.title, 7);
    frame.close = new QPushButton(dialog);
    frame.close->setObjectName(QStringLiteral("pushButtonClose"));
    frame.close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    frame.close->setFlat(true);
    titleRow->addWidget(iconLabel);
    titleRow->addWidget(frame.title);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(frame.close);
    frame.body->addLayout(titleRow);
    return frame;
}

void addSection(Frame &frame, QWidget *label, QWidget *field)
{
    frame.body->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *section = new QVBoxLayout;
    section->setSpacing(12);
    section->setContentsMargins(40, 0, 40, 0);
    section->addWidget(label);
    section->addWidget(field);
    frame.body->addLayout(section);
}

QLabel *finish(Frame &frame, QPushButton *first, QPushButton *second)
{
    QWidget *dialog = frame.title->parentWidget();
    frame.body->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *tipRow = new QHBoxLayout;
    tipRow->setSpacing(12);
    tipRow->setContentsMargins(6, 0, 6, 0);
    auto *tip = new QLabel(dialog);
    tip->setObjectName(QStringLiteral("labelTip"));
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignCenter);
    tipRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tipRow->addWidget(tip);
    tipRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frame.body->addLayout(tipRow);
    auto *line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    frame.body->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 6, 0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QPushButton *b : {first, second}) {
        b->setMinimumSize(80, 28);
        AppStyleHelper::updateWidgetStyle(b, 1);
        buttons->addWidget(b);
    }
    frame.body->addLayout(buttons);
    return tip;
}

} // namespace BackupDialogForm
