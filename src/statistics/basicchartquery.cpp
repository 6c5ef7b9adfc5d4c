// The chart tab's side of its queries: the filters of the form as a query
// (time range in the server's format, the selected tree item, the paging
// condition, scope and order), the search and the drill-down sent through
// the query service, and their answers taken into the lists the tab draws.

#include "statistics/basicchart.h"

#include "clientlib/widgets/treenode.h"
#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "statistics/chartrules.h"
#include "statistics/services/statisticsqueryservice.h"

#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

bool BasicChart::getStartAndEndTime(QString &start, QString &stop) const
{
    const QString pattern = chartrules::rawPattern(queryType);
    const QString display = DateTimeFormat::chosen(pattern);
    const QStringList parts = ui->lineEdit->text().split(QLatin1Char('~'));
    if (parts.size() != 2) {
        start.clear();
        stop.clear();
        return false;
    }
    start = QDateTime::fromString(parts.at(0), display).toString(pattern);
    stop = QDateTime::fromString(parts.at(1), display).toString(pattern);
    return true;
}

int BasicChart::getOrgaID()
{
    int id = 0;
    NODE node;
    if (orgaTreeView && orgaTreeView->getCurrentItemData(node))
        id = node.id;
    return id;
}

std::vector<int> BasicChart::getOrgaIDList()
{
    orgaIdList.clear();
    NODE node;
    if (orgaTreeView && orgaTreeView->getCurrentItemData(node))
        orgaIdList.push_back(node.id);
    return orgaIdList;
}

void BasicChart::compareCondition()
{
    ChartQueryCondition condition;
    condition.userId = curUser.get_id();
    QString start;
    QString stop;
    if (getStartAndEndTime(start, stop)) {
        condition.startTime = start;
        condition.stopTime = stop;
    }
    condition.orgaId = getOrgaID();
    condition.queryType = queryType;
    if (condition != lastCondition) {
        lastCondition = condition;
        totalPage = 1;
        curPage = 1;
    }
}

int BasicChart::scopeValue() const
{
    return ui->comboBoxOrgType->currentData(Qt::UserRole).toInt();
}

StatisticsQuery BasicChart::currentQuery()
{
    StatisticsQuery query;
    query.serviceType = serviceType;
    query.userId = curUser.get_id();
    getStartAndEndTime(query.start, query.stop);
    query.timeUnit = queryType;
    query.sortOrder = sortValue();
    query.scope = scopeValue();
    const std::vector<int> orgas = getOrgaIDList();
    query.orgaSelected = !orgas.empty();
    query.orgaId = orgas.empty() ? 0 : orgas.front();
    query.page = curPage;
    query.pageSize = pageSize;
    query.detailTarget = detailTarget();
    query.pieKind = comboBoxPie && comboBoxPie->count() > 0 ? comboBoxPie->currentData(Qt::UserRole).toInt() : 1;
    return query;
}

// Sends the search of the current filters. NoOrganisation comes at once
// (nothing is sent); otherwise Requested, and applySearch takes the answer.
int BasicChart::getChartData()
{
    // Paged lists start again at page 1 on a new condition.
    if (serviceType == 2 || serviceType == 4 || serviceType == 6)
        compareCondition();
    const int code = m_service->search(currentQuery(), [this](StatisticsSearch &search) { applySearch(search); });
    if (code == Requested) {
        m_loading->start(300);
    } else {
        m_loading->stop();
        clearChartDisplay();
    }
    return code;
}

void BasicChart::applySearch(StatisticsSearch &search)
{
    m_loading->stop();
    switch (search.result) {
    case RequestFailed:
        clearChartDisplay();
        showFailure(QStringLiteral("TK_GetFailed"), 3, search.code);
        break;
    case NoRecords:
        clearChartDisplay();
        setTips(AppLanguageTr::translate("TK_NoRecords"), 1);
        break;
    case DataLoaded:
        m_answer = search.answer;
        m_bars = std::move(search.bars);
        setPageInfo(m_bars.pageCount, m_bars.page);
        applyDetail(search.detail);
        // The bars come in the order of the search; a sort chosen since
        // re-orders them and drills into the new first bar.
        if (sortDesc)
            on_pushButtonDesc_clicked();
        else
            on_pushButtonAsc_clicked();
        loadChart();
        break;
    default:
        break;
    }
    Q_EMIT searchFinished(search.result);
}

void BasicChart::getChartDataByBarId(const QString &key, std::function<void()> then)
{
    m_service->detail(currentQuery(), m_answer, key, [this, then = std::move(then)](StatisticsDetail &detail) {
        applyDetail(detail);
        if (then)
            then();
        Q_EMIT detailLoaded();
    });
}

void BasicChart::applyDetail(StatisticsDetail &detail)
{
    m_curves.first = std::move(detail.curves.first);
    m_curves.second = std::move(detail.curves.second);
    // Types without names of their own keep the ones they had.
    if (!detail.curves.names.isEmpty())
        m_curves.names = detail.curves.names;
    m_pie = std::move(detail.doughnut);
    m_pieSources = std::move(detail.sources);
    for (const StatisticsTip &tip : qAsConst(detail.tips)) {
        if (tip.code != 0)
            showFailure(tip.key, tip.level, tip.code);
        else
            setTips(AppLanguageTr::translate(tip.key), tip.level);
    }
}
