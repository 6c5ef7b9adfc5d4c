#pragma once

// One tab of the data-statistics page: the statistics of one service type
// over a time range, as a bar chart of organisations, devices, person
// groups or persons, and a line and doughnut chart of the selected bar.
//
// The tab only draws: what it draws comes from StatisticsQueryService
// (services/), which sends the query of the tab's filters and turns the
// answers into chart series (chartseries.h). Requests never wait:
// the answer comes back later in a callback, dropped with the tab or when
// a newer search replaces it. The class is split into files by concern:
//   basicchart.cpp         form, per-type set-up, search, loading, paging, life cycle
//   basicchartrange.cpp    time granularity, range limits, calendar, organisation tree
//   basicchartquery.cpp    the query of the tab's filters, its answers, drill-downs
//   basicchartdraw.cpp     chart building, callouts, hover, sorting, doughnut switches
//   basicchartexport.cpp   PDF and workbook export
// Rules without widgets (axis tops, sorting, doughnut trimming, range
// limits) live in chartrules.h. The tab never polls.

#include "clientlib/widgets/basewidget.h"
#include "dm/userrecords.h"
#include "statistics/chartseries.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <list>
#include <memory>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

namespace Ui {
class BasicChart;
}
namespace QtCharts {
class QBarSet;
class QChart;
class QChartView;
class QLineSeries;
class QPieSeries;
class QPieSlice;
}
class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class DevProgressDialog;
class ExcelEngine;
class OverTempChannelModel;
class StatisticsQueryService;
class TempResultExportWidget;
class ZNChartCallout;
class ZNLoaddingWidget;
struct StatisticsAnswer;
struct StatisticsDetail;
struct StatisticsQuery;
struct StatisticsSearch;
class ZNCalendarWidget;
class ZNChartView;
class ZNTreeView;

// Time granularity of a query; also the calendar's select mode.
enum QueryType { QueryByMonth = 1, QueryByDay = 2, QueryByHour = 3 };

// What a paged query asks for; a change resets the paging.
struct ChartQueryCondition
{
    int userId = 0;
    QString startTime;
    QString stopTime;
    int orgaId = 0;
    int queryType = 0;

    bool operator==(const ChartQueryCondition &o) const
    {
        return userId == o.userId && startTime == o.startTime && stopTime == o.stopTime && orgaId == o.orgaId
                && queryType == o.queryType;
    }
    bool operator!=(const ChartQueryCondition &o) const { return !(*this == o); }
};

class BasicChart : public BaseWidget
{
    Q_OBJECT
public:
    using NameValue = QPair<QString, int>;
    using LabelId = QPair<QString, QString>;
    using IntPair = QPair<int, int>;

    // Result codes of getChartData and of a search's answer; Requested:
    // sent, the answer follows.
    enum ChartResult { NoOrganisation = 1, RequestFailed = 2, NoRecords = 3, DataLoaded = 4, Requested = 5 };

    explicit BasicChart(QWidget *parent = nullptr, int serviceType = 1);
    ~BasicChart() override;

    void setServiceType(int type);
    int getServiceType() const { return serviceType; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    // The drill-down waits this long after the hovered bar changes (800 ms;
    // tests shorten it).
    void setHoverDelay(int ms) { hoverDelayMs = ms; }
    // Replaces the save dialog of the export (tests, automation): gets the
    // default name and the filter, returns the path or empty to cancel.
    using PathAsker = std::function<QString(const QString &defaultName, const QString &filter)>;
    void setExportPathAsker(PathAsker asker) { exportPathAsker = std::move(asker); }

    StatisticsQueryService *queryService() const { return m_service; }

Q_SIGNALS:
    void barSetChanged(QString &barID);
    // A search's answer is drawn (or its failure shown).
    void searchFinished(int result);
    // A bar's drill-down is in the lists (drawn when it came from a hover).
    void detailLoaded();
    // A workbook export ended; result 0 is success.
    void exportFinished(int result);

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void slotPieSelected(QtCharts::QPieSlice *slice, bool state);
    void slotLineSelected(QPointF point, bool state);
    void slotBarSelected(bool state, int index, QtCharts::QBarSet *barset);
    void slotBarSetChanged(QString &barId);
    bool slotOrgaInfoLoad();
    void slotDataTimeChanged(QDateTime startTime, QDateTime stopTime, QueryType type);
    void slotSearch();
    void on_pushButtonMonth_clicked();
    void on_pushButtonDay_clicked();
    void on_pushButtonHour_clicked();
    void on_pushButtonAsc_clicked();
    void on_pushButtonDesc_clicked();
    void showZNCalendarWidget(bool state);
    void slotCalendarChanged(QDateTime startTime, QDateTime stopTime);
    void slotNext();
    void on_pushButtonExport_clicked();
    void slotPrevious();
    void slotRecvMouseMove(QPoint point);
    void slotTimerReq();
    void slot_switchPieChart(QAbstractButton *p_Button);
    void slot_switchPieType(int index);

private:
    friend class tst_BasicChart;

    // --- basicchart.cpp
    void translateTexts();
    int getChartData();
    void applySearch(StatisticsSearch &search);
    bool comboDataExists() const;
    void loadChart();
    void setPageInfo(int total, int curpage);
    void connectChartSignals();
    void setChartViewStyle(bool on);
    void applyChartPalette();
    void updateChartOverlays();
    void setButtonHighlight(QWidget *button, bool on);
    void showFailure(const QString &key, int level, int code);

    // --- basicchartrange.cpp
    bool loadOrgaTree();
    void getOrgaNodes(std::vector<NODE> &nodes);
    void refreshOrgaTree();
    QString rangeFormat() const;

    // --- basicchartquery.cpp
    bool getStartAndEndTime(QString &start, QString &stop) const;
    int getOrgaID();
    std::vector<int> getOrgaIDList();
    void compareCondition();
    int scopeValue() const;
    int sortValue() const { return sortDesc ? 1 : 2; }
    StatisticsQuery currentQuery();
    // Drills into the bar of key; then runs once the lists hold its curves
    // and doughnut.
    void getChartDataByBarId(const QString &key, std::function<void()> then = {});
    void applyDetail(StatisticsDetail &detail);

    // --- basicchartdraw.cpp
    QtCharts::QChart *createBarChart();
    QtCharts::QChart *createGroupedBarChart();
    QtCharts::QChart *createLineChart();
    QtCharts::QChart *createDoubleLineChart();
    QtCharts::QChart *lineChartOf(const QList<QtCharts::QLineSeries *> &lines, const QList<int> &values);
    QtCharts::QChart *createPieChart();
    void fillPieLegend(const QtCharts::QPieSeries *series);
    void placePieTotal();
    void reloadLineAndPieChart();
    void scheduleLineAndPie();
    void reloadPieChart();
    void restyleCharts();
    static void replaceChart(ZNChartView *view, QtCharts::QChart *chart);
    QString getChartTitle(QLabel *label);
    QString getTimeTypeText(int type) const;
    QStringList getBarNames(const QList<NameValue> &list) const;
    QList<int> getBarValues(const QList<NameValue> &list) const;
    int getMaxValue(const QList<int> &values);
    void showCallout(const QString &text, const QPoint &globalPos);
    void selectFirstBar();
    void applySort(bool descending);
    int detailTarget() const;
    void clearBarChartData();
    void clearPieAndLineChartData();
    void clearPieChartData();
    void clearChartDisplay();
    void clearAllSeries();
    void decorateAxes(QtCharts::QChart *chart, const QStringList &categories, int axisTop);
    void fillComboBoxPie();

    // --- basicchartexport.cpp
    bool exportPdf(bool *failed = nullptr);
    // Starts the workbook export; the result comes with exportFinished.
    void exportExcel();
    void writeWorkbook(std::shared_ptr<ExcelEngine> excel, int step, bool ok);
    void finishExcel(int result);
    QString askExportPath(const QString &filter, const QString &suffix);

    Ui::BasicChart *ui;

    // What the tab draws.
    ChartBars m_bars;
    ChartCurves m_curves;
    ChartDoughnut m_pie;
    ChartDoughnutSources m_pieSources;

public:
    // Chart data, read by tests and the export: the series above by their
    // long-standing names.
    QList<NameValue> &barDataList = m_bars.values;
    QList<NameValue> &barDataList2 = m_bars.values2;
    QList<NameValue> &lineDataList = m_curves.first;
    QList<NameValue> &lineDataList2 = m_curves.second;
    QList<NameValue> &pieDataList = m_pie.slices;
    QList<NameValue> &barDevTypeList = m_bars.types;
    QList<LabelId> &devDataList = m_bars.keys;

private:
    ZNChartView *barChartView = nullptr;
    ZNChartView *lineChartView = nullptr;
    ZNChartView *pieChartView = nullptr;
    ZNTreeView *orgaTreeView = nullptr;
    QString selectedBarName;
    // Position of the selected bar: bars with equal labels stay apart.
    int selectedBarIndex = -1;
    QList<QtCharts::QChartView *> chartViewList;
    TelvarUser curUser;
    QueryType queryType = QueryByHour;
    int serviceType = 1;
    ZNCalendarWidget *calendarWidget = nullptr;
    std::list<TelvarGroup> orgaList;
    std::vector<int> orgaIdList;
    ChartQueryCondition lastCondition;
    QPushButton *pushButtonPrevious = nullptr;
    QPushButton *pushButtonNext = nullptr;
    QLabel *labelPiecount = nullptr;
    // The doughnut's legend, beside the chart: rows that the layout gives
    // their whole width (a chart's own legend cuts its labels to 40 % of
    // the chart).
    QWidget *pieLegend = nullptr;
    QLabel *labelCallout = nullptr;
    std::unique_ptr<ZNChartCallout> callout;
    QComboBox *comboBoxPie = nullptr;
    int curPage = 1;
    int totalPage = 1;
    int pageSize = 10;
    QTimer *hoverTimer = nullptr;
    int hoverDelayMs = 800;
    QString calloutFormat;
    bool sortDesc = true;
    StatisticsQueryService *m_service = nullptr;
    // What drill-downs of the bars shown read from their search's answer.
    std::shared_ptr<const StatisticsAnswer> m_answer;
    // A redraw of the line and the doughnut is queued (scheduleLineAndPie).
    bool m_lineAndPieDue = false;
    // Turns while a search is under way.
    ZNLoaddingWidget *m_loading = nullptr;
    // The per-channel table of the workbook export (type 9).
    OverTempChannelModel *m_channelTable = nullptr;
    QPointer<TempResultExportWidget> exportModeDialog;
    QPointer<DevProgressDialog> exportProgressDialog;
    QString exportPath;
    PathAsker exportPathAsker;
};
