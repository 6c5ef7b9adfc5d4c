#include "server/serveronlinelist.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

ServerOnlineList::ServerOnlineList(const Behaviour &behaviour, QWidget *parent)
    : BaseWidget(parent), m_behaviour(behaviour)
{
    resize(400, 300);
    setWindowTitle(QLatin1String(behaviour.windowTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_table = new ZNTableView(this);
    m_table->setObjectName(QLatin1String(behaviour.tableName));
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_table);
    layout->addWidget(m_pageTool);
}

ServerOnlineList::~ServerOnlineList() = default;

void ServerOnlineList::initForm()
{
    m_table->initTableView(columns(), false, 0, true);
}

void ServerOnlineList::retranslateUi()
{
    m_table->updateTableHeader(columns(), false);
    m_pageTool->translatePageTool();
}

void ServerOnlineList::slotServerUIDChanged(QString strUID)
{
    m_strServerUID = strUID;
}

void ServerOnlineList::refreshCurPage()
{
    slotGoToPage(m_pageTool->getCurPageNum() + 1, m_pageTool->getCurPageSize());
}

ZNTableData ServerOnlineList::cell(const QString &text)
{
    ZNTableData data;
    data.text = text;
    return data;
}

QString ServerOnlineList::displayTime(const std::string &serverTime)
{
    static const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime t = QDateTime::fromString(QString::fromStdString(serverTime), format);
    return t.isValid() ? t.toString(BaseHelper::dateTimeFormatConversion(format)) : QString();
}

void ServerOnlineList::slotGoToPage(int pageNum, int pageSize)
{
    const int page = qMax(1, pageNum);
    const int size = qMax(10, pageSize);
    if (m_behaviour.logs)
        qDebug() << "slotGoToPage req: pageNum " << page << " pageSize " << size;
    ZNLoaddingWidget loading(this, false);
    loading.start(0);
    QVector<ZNTableRow> rows;
    const bool ok = loadPage(page, size, rows);
    loading.stop();
    if (!ok) {
        ZNMessageBoxFlowDownWidget::showMessage(DAXClientServerManager::instance()->getLastErrorString(), this, 3, 0);
        if (!m_behaviour.clearsOnFailure)
            return;
        rows.clear();
    }
    for (int i = 0; i < rows.size(); ++i) {
        ZNTableData number = cell(QString::number((page - 1) * size + i + 1));
        number.isKey = true;
        number.key = number.text;
        rows[i].prepend(number);
    }
    m_table->updateDatas(rows);
    applyPageFigures();
}

void ServerOnlineList::applyPageFigures()
{
    DAXClientServerManager *manager = DAXClientServerManager::instance();
    if (m_behaviour.logs)
        qDebug() << "slotGoToPage resp: pageNum " << manager->getCurPageNum() << " pageSize "
                 << manager->getPageSize() << " pageCount " << manager->getPageCount();
    // Setting the figures must not ask for a page.
    disconnect(m_pageTool, &ZNPageToolView::signalGoToPage, nullptr, nullptr);
    m_pageTool->setPageInfo(manager->getPageCount(), manager->getCurPageNum(), manager->getPageSize(),
                            manager->getTotalCount());
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &ServerOnlineList::slotGoToPage);
}
