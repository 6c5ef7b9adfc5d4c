/*
 * Joins a table view and its paging bar, passing the bar's page requests to the loader and writing
 * an answered page back to both.
 */
#include "access/permissions/pagedtable.h"

#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtWidgets/QVBoxLayout>

PagedTable::PagedTable(QWidget *owner, QVBoxLayout *layout, const char *tableName, const char *barName, Loader loader)
    : QObject(owner), m_loader(std::move(loader))
{
    m_table = new ZNTableView(owner);
    m_table->setObjectName(QLatin1String(tableName));
    layout->addWidget(m_table, 1);
    m_bar = new ZNPageToolView(owner);
    m_bar->setObjectName(QLatin1String(barName));
    m_bar->setMinimumHeight(40);
    layout->addWidget(m_bar);
    connectBar();
}

void PagedTable::connectBar()
{
    connect(m_bar, &ZNPageToolView::signalGoToPage, this, [this](int pageNum, int pageSize) {
        if (m_loader)
            m_loader(pageNum, pageSize);
    });
}

void PagedTable::show(const QVector<ZNTableRow> &rows, int pageCount, int pageNum, int pageSize, int total)
{
    m_table->updateDatas(rows);
    // Cut before the figures are set, so a signalGoToPage sent from within setPageInfo could not
    // start another load; connectBar then restores the single connection.
    m_bar->disconnect(this);
    m_bar->setPageInfo(pageCount, pageNum, pageSize, total);
    connectBar();
}

int PagedTable::currentPage() const
{
    // The bar counts from 0, so its 0 is page 1 here.
    return m_bar->getCurPageNum() + 1;
}

int PagedTable::currentSize() const
{
    return clampSize(m_bar->getCurPageSize());
}
