#include "access/settings/accesslisttab.h"

#include "access/settings/filterchips.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

AccessListTab::AccessListTab(QWidget *parent) : BaseWidget(parent)
{
    m_filterButton = new QPushButton(this);
    m_filterButton->setObjectName(QStringLiteral("pushButtonFilter"));
    m_filterButton->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    m_filterButton->setMinimumHeight(28);
}

void AccessListTab::addList(QVBoxLayout *layout, const QVector<ZNTableColumn> &columns)
{
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    layout->addWidget(m_table, 1);
    m_pages = new ZNPageToolView(this);
    m_pages->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pages);
    m_table->initTableView(columns, true, 0, true);
    m_filter = new FilterChips(this, m_filterButton);
    AppStyleHelper::updateWidgetStyle(m_filterButton, 4);
    m_progress = new UploadProgressDialog(this);
    m_loading = new ZNLoaddingWidget(this, true);
    connectPages();
}

void AccessListTab::connectPages()
{
    connect(m_pages, &ZNPageToolView::signalGoToPage, this, [this](int pageNum, int pageSize) {
        slotGoToPage(pageNum, pageSize);
    });
}

void AccessListTab::retranslateList(const QVector<ZNTableColumn> &columns)
{
    if (m_firstShowPending) {
        // The headers were made in the language of the tab's creation.
        m_relabelOnShow = true;
        return;
    }
    m_pages->translatePageTool();
    m_table->updateTableHeader(columns, false);
    for (const TranslatedCell &c : qAsConst(m_translated)) {
        const int row = m_table->getRowIndexByUUID(c.rowKey);
        if (row >= 0)
            m_table->updateCellData(row, c.column, AppTranslationHelper::getStringAfterTranslation(c.source));
    }
}

void AccessListTab::doAfterWidgetShow()
{
    m_firstShowPending = false;
    if (m_relabelOnShow) {
        m_relabelOnShow = false;
        retranslateUi();
    }
}

std::vector<int> AccessListTab::filterOrgIds() const
{
    return m_filter->orgIds();
}

std::string AccessListTab::filterDeviceName() const
{
    return m_filter->filter().deviceName.toStdString();
}

int AccessListTab::pageAsked()
{
    m_loading->start(0);
    return ++m_pageRequest;
}

bool AccessListTab::pageAnswered(int asked, int code)
{
    if (asked != m_pageRequest)
        return false;
    m_loading->stop();
    if (code == 0)
        return true;
    showFailure(code);
    Q_EMIT pageLoaded(code);
    return false;
}

void AccessListTab::showPage(const QVector<ZNTableRow> &rows, int pageCount, int pageNum, int pageSize, int total,
                             const QVector<TranslatedCell> &translated)
{
    m_table->updateDatas(rows);
    m_translated = translated;
    qDebug().nospace() << "slotGoToPage resp: pageNum " << pageNum << " pageSize " << pageSize << " pageCount "
                       << pageCount;
    m_pages->disconnect(this);
    m_pages->setPageInfo(pageCount, pageNum, pageSize, total);
    connectPages();
    Q_EMIT pageLoaded(0);
}

void AccessListTab::showFailure(int code)
{
    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 2, 0);
}
