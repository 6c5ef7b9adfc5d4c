#include "ai/persons/personpageform.h"

#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace PersonPageForm {

QVBoxLayout *addLeftColumn(QWidget *page, QHBoxLayout *row)
{
    auto *left = new QWidget(page);
    left->setObjectName(QStringLiteral("widget"));
    left->setMinimumWidth(260);
    left->setMaximumWidth(320);
    auto *layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left);
    return layout;
}

PersonPage addPersonPage(QWidget *page, QHBoxLayout *row)
{
    PersonPage p;
    p.libraryStack = new QStackedWidget(page);
    p.libraryStack->setObjectName(QStringLiteral("stackedWidgetLib"));
    p.page = new QWidget;
    p.page->setObjectName(QStringLiteral("pagePersonLib"));
    p.libraryStack->addWidget(p.page);
    row->addWidget(p.libraryStack, 1);
    p.layout = new QVBoxLayout(p.page);
    p.libraryName = new QLabel(p.page);
    p.libraryName->setObjectName(QStringLiteral("libName"));
    p.libraryName->setMinimumSize(100, 35);
    p.libraryName->setIndent(20);
    p.libraryName->setTextFormat(Qt::PlainText);
    return p;
}

PersonViews addPersonViews(const PersonPage &page)
{
    PersonViews v;
    v.stack = new QStackedWidget(page.page);
    v.stack->setObjectName(QStringLiteral("stackedWidget"));
    auto *scroll = new QScrollArea(v.stack);
    scroll->setObjectName(QStringLiteral("scrollAreaCards"));
    scroll->setWidgetResizable(true);
    v.cards = new ZNFlowView(scroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    v.cards->setObjectName(QStringLiteral("marginWidget"));
    scroll->setWidget(v.cards);
    v.list = new ZNTableView(v.stack);
    v.list->setObjectName(QStringLiteral("listWidgetMode"));
    v.list->setStyleSheet(QStringLiteral("border:none;"));
    v.stack->addWidget(scroll);
    v.stack->addWidget(v.list);
    page.layout->addWidget(v.stack, 1);
    v.pageTool = new ZNPageToolView(page.page);
    v.pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    page.layout->addWidget(v.pageTool);
    return v;
}

} // namespace PersonPageForm
