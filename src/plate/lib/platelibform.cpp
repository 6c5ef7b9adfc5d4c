#include "plate/lib/platelibform.h"

#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtGui/QIcon>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace platelib {

QPushButton *platePageButton(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(80, 30);
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

QLabel *libraryNameLabel(QWidget *page)
{
    auto *name = new QLabel(page);
    name->setObjectName(QStringLiteral("libName"));
    name->setMinimumSize(100, 35);
    name->setIndent(20);
    name->setTextFormat(Qt::PlainText);
    return name;
}

void addListAndPageBar(QWidget *page, QVBoxLayout *column, ZNTableView *&list, ZNPageToolView *&pageBar)
{
    list = new ZNTableView(page);
    list->setObjectName(QStringLiteral("listWidgetMode"));
    list->setStyleSheet(QStringLiteral("border:none;"));
    column->addWidget(list, 1);
    pageBar = new ZNPageToolView(page);
    pageBar->setObjectName(QStringLiteral("widgetPageTool"));
    column->addWidget(pageBar);
}

} // namespace platelib
