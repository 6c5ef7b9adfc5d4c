#include "ai/export/exportpersonsform.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

void ExportPersonsForm::build(QWidget *dialog)
{
    icon = new QLabel(dialog);
    icon->setObjectName(QStringLiteral("label_3"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    title = new QLabel(dialog);
    title->setObjectName(QStringLiteral("labeltitle"));
    close = new QPushButton(dialog);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    close->setFocusPolicy(Qt::NoFocus);
    templet = new QPushButton(dialog);
    templet->setObjectName(QStringLiteral("pushButtonExportPersonsTemplet"));
    exportButton = new QPushButton(dialog);
    exportButton->setObjectName(QStringLiteral("pushButtonExportPersons"));
    // 200 wide, or wider where a translation needs it.
    for (QPushButton *b : {templet, exportButton}) {
        b->setMinimumSize(200, 35);
        b->setFocusPolicy(Qt::NoFocus);
    }
    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("pushButtoncancel"));
    cancel->setMinimumSize(80, 28);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(icon);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(templet, 0, Qt::AlignHCenter);
    actions->addWidget(exportButton, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(titleRow);
    layout->addStretch();
    layout->addLayout(actions);
    layout->addStretch();
    layout->addWidget(line);
    layout->addLayout(buttons);
}

void ExportPersonsForm::applyStyles()
{
    AppStyleHelper::updateWidgetStyle(title, 7);
    for (QPushButton *b : {templet, exportButton, cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(line, 14);
}

void ExportPersonsForm::retranslate()
{
    title->setText(AppLanguageTr::translate("TK_ExportPersonnelInfo"));
    templet->setText(AppLanguageTr::translate("TK_ExportTemplet"));
    exportButton->setText(AppLanguageTr::translate("TK_ExportPersonnelInfo"));
    cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}
