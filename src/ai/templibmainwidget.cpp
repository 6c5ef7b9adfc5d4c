#include "ai/templibmainwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TempLibMainWidget::TempLibMainWidget(QWidget *parent)
    : BaseWidget(parent), m_title(new QLabel(this)), m_table(new ZNTableView(this)),
      m_pageTool(new ZNPageToolView(this))
{
    setObjectName(QStringLiteral("TempLibMainWidget"));
    m_title->setObjectName(QStringLiteral("labelTempLib"));
    m_table->setObjectName(QStringLiteral("tableViewStranger"));
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_pageTool);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &TempLibMainWidget::slotGoToPage);
    initForm();
}

void TempLibMainWidget::initForm()
{
    retranslateUi();
}

void TempLibMainWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_TempLib"));
    const QVector<ZNTableColumn> columns{{AppLanguageTr::translate("TK_Id"), 0.2, ZNCompareNumber},
                                         {AppLanguageTr::translate("TK_SnapTime"), 0.4, ZNCompareText},
                                         {AppLanguageTr::translate("TK_ChannelName"), 0.4, ZNCompareText}};
    m_table->initTableView(columns, true, 0, false);
    m_pageTool->translatePageTool();
}

void TempLibMainWidget::refresh()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void TempLibMainWidget::slotGoToPage(int pageNum, int pageSize)
{
    Q_UNUSED(pageNum)
    ++m_refreshes;
    m_table->cleanDatas();
    m_pageTool->setPageInfo(0, 1, pageSize, 0);
}
