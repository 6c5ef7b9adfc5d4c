/*
 * Loads one page at a time and keeps the table and paging bar in step with the answer. Page
 * changes and refreshCurPage both go through slotGoToPage, which sends the subclass's request;
 * showAnswer passes the answer to the model, and applyPageFigures copies the model's figures to
 * the bar. Setting the server uid asks for nothing, so it has to come before the load meant for
 * that server.
 */
#include "server/serveronlinelist.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/telvarmessage.h"

#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

ServerOnlineList::ServerOnlineList(const Behaviour &behaviour, QWidget *parent)
    : BaseWidget(parent), m_behaviour(behaviour)
{
    resize(400, 300);
    setWindowTitle(QLatin1String(behaviour.windowTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_model = new ServerOnlineModel(behaviour.kind, this);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QLatin1String(behaviour.tableName));
    m_table->setTableModel(m_model);
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_table);
    layout->addWidget(m_pageTool);
    m_loading = new ZNLoaddingWidget(this, false);
}

ServerOnlineList::~ServerOnlineList() = default;

void ServerOnlineList::initForm()
{
    m_table->initTableView(m_model->kindColumns(), false, 0, true);
}

void ServerOnlineList::retranslateUi()
{
    m_table->updateTableHeader(m_model->kindColumns(), false);
    m_pageTool->translatePageTool();
}

void ServerOnlineList::slotServerUIDChanged(QString strUID)
{
    m_strServerUID = strUID;
}

void ServerOnlineList::refreshCurPage()
{
    // slotGoToPage counts from one, so a bar standing at 0 reloads page 1.
    slotGoToPage(m_pageTool->getCurPageNum() + 1, m_pageTool->getCurPageSize());
}

QString ServerOnlineList::displayTime(const std::string &serverTime)
{
    return ServerOnlineModel::displayTime(serverTime);
}

void ServerOnlineList::slotGoToPage(int pageNum, int pageSize)
{
    // Low figures are raised, not refused: page 0 with size 5 asks for page 1 with size 10.
    const int page = qMax(1, pageNum);
    const int size = qMax(10, pageSize);
    if (m_behaviour.logs)
        qDebug() << "slotGoToPage req: pageNum " << page << " pageSize " << size;
    ClientRequest::cancel(m_ticket);
    const std::unique_ptr<TelvarRequestMessage> request = pageRequest(page, size);
    m_loading->start(300);
    m_ticket = ClientRequest::sendRaw(*request, this, [this, page, size](int code, TelvarResponseMessage *answer) {
        // Cleared so that the next load does not cancel a request already answered.
        m_ticket = 0;
        m_loading->stop();
        showAnswer(code, answer, page, size);
    });
}

void ServerOnlineList::showAnswer(int code, TelvarResponseMessage *answer, int page, int size)
{
    // With code 0, an absent answer or one the model refuses still counts as a failure.
    if (code == 0 && !(answer && m_model->setAnswer(*answer, page, size)))
        code = ClientRequest::kWrongAnswer;
    if (code != 0) {
        ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 3, 0);
        // Without clearsOnFailure the earlier rows and figures stay. Otherwise the bar is updated
        // from the emptied model, and pageLoaded still reports false.
        if (!m_behaviour.clearsOnFailure) {
            Q_EMIT pageLoaded(false);
            return;
        }
        m_model->clearPage(size);
    }
    applyPageFigures();
    Q_EMIT pageLoaded(code == 0);
}

void ServerOnlineList::applyPageFigures()
{
    const ServerOnlineModel::PageFigures &f = m_model->figures();
    if (m_behaviour.logs)
        qDebug() << "slotGoToPage resp: pageNum " << f.page << " pageSize " << f.pageSize << " pageCount "
                 << f.pageCount;
    // Setting the figures must not ask for a page.
    disconnect(m_pageTool, &ZNPageToolView::signalGoToPage, nullptr, nullptr);
    m_pageTool->setPageInfo(f.pageCount, f.page, f.pageSize, f.totalCount);
    // Also the bar's first connection, as the constructor makes none. Without the disconnect
    // above, repeated calls would stack connections and one click would load several times.
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &ServerOnlineList::slotGoToPage);
}
