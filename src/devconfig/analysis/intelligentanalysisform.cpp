#include "devconfig/analysis/intelligentanalysisform.h"

#include "devconfig/kit/configvideowin.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

IntelligentAnalysisForm buildIntelligentAnalysisForm(QWidget *tab)
{
    IntelligentAnalysisForm f;
    auto *outer = new QVBoxLayout(tab);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    f.list = new QListWidget(tab);
    f.list->setObjectName(QStringLiteral("listWidget"));
    f.list->setMinimumWidth(180);
    f.list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont font = f.list->font();
    font.setPointSize(11);
    f.list->setFont(font);
    f.list->setSpacing(0);
    for (int i = 0; i < 9; ++i)
        f.list->addItem(QString());
    f.video = new SensorVideoWin(tab);
    f.video->setObjectName(QStringLiteral("videoWidget"));
    auto *right = new QHBoxLayout;
    right->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(10);
    f.stack = new QStackedWidget(tab);
    f.stack->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(f.stack);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    right->addLayout(column, 3);
    row->addWidget(f.list);
    row->addWidget(f.video, 1);
    row->addLayout(right, 1);
    outer->addLayout(row);
    return f;
}
