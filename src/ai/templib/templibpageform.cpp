#include "ai/templib/templibpageform.h"

#include "ai/airowbuttons.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntableview.h"
#include "common/sunkenline.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace templibpageform {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace templibpageform

void TempLibPageForm::build(QWidget *page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(888, 481);
    auto *outer = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    title = new QLabel(page);
    title->setObjectName(QStringLiteral("labelTitle"));
    enableLabel = new QLabel(page);
    enableLabel->setObjectName(QStringLiteral("labelEnableAutoAdd"));
    enableSwitch = new ZNSwitchControl(page);
    enableSwitch->setObjectName(QStringLiteral("widgetSwitchAutoAdd"));
    enableSwitch->setMaximumSize(45, 25);
    enableSwitch->setMinimumWidth(45);
    top->addWidget(title);
    top->addStretch();
    top->addWidget(enableLabel);
    top->addWidget(enableSwitch);
    outer->addLayout(top);
    auto *line = flatLine(page, "line");
    AppStyleHelper::updateWidgetStyle(line, 14);
    outer->addWidget(line);
    auto *commands = new QHBoxLayout;
    const auto command = [page](const char *name, const char *icon) {
        auto *b = new QPushButton(page);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 30);
        if (icon) {
            b->setIcon(QIcon(QLatin1String(icon)));
            b->setIconSize(QSize(20, 20));
        }
        return b;
    };
    batch = command("pushButtonBatchEnroll", ":/images/home/common/common_16/export_16.png");
    settings = command("pushButtonTempLibSet", ":/images/home/common/common_16/set_16.png");
    remove = command("pushButtonDelete", ":/images/home/common/common_16/delete_16.png");
    filter = command("pushButtonFilter", ":/images/home/common/sheet/sheet_filter.png");
    manual = command("pushButtonManualUpdate", ":/images/home/common/common_16/syn_16.png");
    for (QPushButton *b : {batch, settings, remove, filter})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(manual);
    autoRefresh = new QCheckBox(page);
    autoRefresh->setObjectName(QStringLiteral("checkBoxAutoRefresh"));
    countDown = new QLabel(page);
    countDown->setObjectName(QStringLiteral("labelCountDown"));
    countDown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    countDown->setMinimumWidth(40);
    commands->addWidget(autoRefresh);
    commands->addWidget(countDown);
    listButton = new QPushButton(QStringLiteral("\u2630"), page);
    listButton->setObjectName(QStringLiteral("listPushButton"));
    cardButton = new QPushButton(QStringLiteral("\u25a6"), page);
    cardButton->setObjectName(QStringLiteral("marginPushButton"));
    for (QPushButton *b : {listButton, cardButton}) {
        b->setMinimumSize(30, 30);
        commands->addWidget(b);
    }
    outer->addLayout(commands);
    stack = new QStackedWidget(page);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    table = new ZNTableView(stack);
    table->setObjectName(QStringLiteral("widgetTable"));
    cardScroll = new QScrollArea(stack);
    cardScroll->setObjectName(QStringLiteral("scrollAreaPicMode"));
    cardScroll->setWidgetResizable(true);
    cardScroll->setFrameShape(QFrame::NoFrame);
    cards = new ZNFlowView(cardScroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    cards->setObjectName(QStringLiteral("widgetPicMode"));
    cardScroll->setWidget(cards);
    stack->addWidget(table);
    stack->addWidget(cardScroll);
    outer->addWidget(stack, 1);
    pager = new ZNPageToolView(page);
    pager->setObjectName(QStringLiteral("widgetPageTool"));
    outer->addWidget(pager);
    loading = new ZNLoaddingWidget(page);
}

void TempLibPageForm::retranslate()
{
    using templibpageform::tk;
    const QVector<ZNTableColumn> columns{{tk("TK_Id"), 0, ZNCompareNumber},
                                         {tk("TK_Name"), 0.25, ZNCompareText},
                                         {tk("TK_Device"), 0.25, ZNCompareText},
                                         {tk("TK_Occurs"), 0.25, ZNCompareNumber},
                                         {tk("TK_LastOccurTime"), 0.25, ZNCompareText},
                                         {tk("TK_Operation"), 0.25, ZNCompareText}};
    table->initTableView(columns, true, ZNOperatorEnroll, true);
    title->setText(tk("TK_TempLib"));
    batch->setText(tk("TK_BatchEnroll"));
    settings->setText(tk("TK_Set"));
    remove->setText(tk("TK_Delete"));
    filter->setText(tk("TK_Filter"));
    manual->setText(tk("TK_ManualRefresh"));
    autoRefresh->setText(tk("TK_AutoRefresh"));
    listButton->setToolTip(tk("TK_ListMode"));
    cardButton->setToolTip(tk("TK_CardMode"));
    enableLabel->setText(tk(enableSwitch->isToggled() ? "TK_Use" : "TK_NoUse"));
}
