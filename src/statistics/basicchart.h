#pragma once

// One tab of the data-statistics page: the statistics of one service type
// over a time range, as a bar chart of organisations, devices, person
// groups or persons, and a line and doughnut chart of the selected bar.
//
// The class is split into files by concern:
//   basicchart.cpp         form, per-type set-up, search, loading, paging, life cycle
//   basicchartrange.cpp    time granularity, range limits, calendar, organisation tree
//   basicchartalarm.cpp    alarm and online statistics, drill-down dispatch
//   basicchartthermal.cpp  over-temperature of person groups, persons, organisations
//   basicharttraffic.cpp   snapshot traffic of organisations and channels
//   basicchartdraw.cpp     chart building, callouts, hover, sorting, doughnut sources
//   basicchartexport.cpp   PDF and workbook export
// Rules without widgets (axis tops, sorting, doughnut trimming, range
// limits) live in chartrules.h.
//
// Every request is synchronous on the GUI thread through
// DAXClientStatisticsManager; the tab never polls.

#include "clientlib/widgets/basewidget.h"
#include "dm/userrecords.h"
#include "message/statisticsmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <list>
#include <vector>

namespace Ui {
class BasicChart;
}
namespace QtCharts {
class QBarSet;
class QChart;
class QChartView;
class QPieSlice;
}
class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class DevProgressDialog;
class TempResultExportWidget;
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

    // Result codes of getChartData and the bar-data loaders.
    enum ChartResult { NoOrganisation = 1, RequestFailed = 2, NoRecords = 3, DataLoaded = 4 };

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

Q_SIGNALS:
    void barSetChanged(QString &barID);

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
    bool comboDataExists() const;
    void loadChart();
    void setPageInfo(int total, int curpage);
    void connectChartSignals();
    void setChartViewStyle(bool on);
    void applyChartPalette();
    void updateChartOverlays();
    void setButtonHighlight(QWidget *button, bool on);
    void showFailure(const QString &key, int level);

    // --- basicchartrange.cpp
    bool loadOrgaTree();
    void getOrgaNodes(std::vector<NODE> &nodes);
    void refreshOrgaTree();
    QString rangeFormat() const;

    // --- basicchartalarm.cpp
    bool getStartAndEndTime(QString &start, QString &stop) const;
    int getOrgaID();
    std::vector<int> getOrgaIDList();
    void compareCondition();
    int scopeValue() const;
    int sortValue() const { return sortDesc ? 1 : 2; }
    int getAlarmOfOrgas();
    int getAlarmOfDevices();
    int getOnlineOfOrgas();
    int getOnlineOfDevices();
    void getChartDataByBarId(const QString &key);
    void AlarmOfOrga(const QString &key);
    void getAlarmOfDevice(const QString &key);
    void getBarData(const QString &key);
    void getOnlineOfDevice(const QString &key);
    void setBarList(const std::vector<AlarmStatisticsRecord> &records, bool devices);
    void setOnlineBarList(const std::vector<OnlineStatisticsRecord> &records, bool devices);
    template<class Record>
    void setBars(const std::vector<Record> &records, bool devices);
    // The label of a device bar (uid of a device or a channel); false for an
    // unknown uid.
    bool deviceBarLabel(const std::string &uid, QString &label, int &typeCode);
    void setAlarmPieAndLineList(const std::vector<AlarmStatisticsRecord> &records);
    void setOnlinePieAndLineList(const std::vector<OnlineStatisticsRecord> &records);
    void sortLineListByLabel();
    void firstBarDrillDown(const char *emptyLog);
    static void mergeInto(QList<NameValue> &list, const QString &label, int value);

    // --- basicchartthermal.cpp
    int getTemperatureOfGroups();
    int getTemperatureOfPersons();
    int getTemperatureStatisticsOfDevGroups();
    void getTemperatureOfGroup(const QString &key);
    void getTempStatisticsDistributionOfGroups(const QString &key, int kind);
    void getTemperatureOfPerson(const QString &key);
    void getTemperatureStatisticsOfDevGroups(const QString &key, int queryType);
    void setGroupsBarList(const std::vector<TemperatureStatisticsRecord> &records);
    void setGroupsBarList(const std::vector<AlarmHandleRecord> &records);
    void setPersonsBarList(const std::vector<TemperatureStatisticsRecord> &records);
    void setGroupLineList(const std::vector<TemperatureStatisticsRecord> &records);
    void setPersonPieAndLineList(const std::vector<TemperatureStatisticsRecord> &records);
    void setDevGroupsLineList(const std::vector<AlarmHandleRecord> &records);
    void setTemperaturePieList(const QList<IntPair> &list);
    void setMaskPieList(const QList<IntPair> &list);
    StatisticsQueryOfOrga orgaQuery(int queryType, bool monthAsFirstDay);
    QString reasonLabel(int reasonId) const;

    // --- basicharttraffic.cpp
    int getTrafficsStatisticsOfOrgas();
    int getTrafficsStatisticsOfDevice();
    void getTrafficsStatisticsOfOrgas(const QString &key);
    void getTrafficsOfChannel(const QString &key);
    void loadSnapDetailSamples(const QString &key, int keyMode);
    bool getSnapDetailSamplesOfType(const QString &key, int targetType, std::vector<SnapDetailGroup> &groups, int keyMode);
    void setGroupsBarList(const std::vector<OrgaSnapSamplesRecord> &records);
    void setDeviceTrafficsBarList(const std::vector<SnapSamplesSlot> &timeSlots);
    void setOrgaTrafficsLineList(const std::vector<OrgaSnapSamplesRecord> &records);
    void setChannelTrafficsLineList(const QString &uid);

    // --- basicchartdraw.cpp
    QtCharts::QChart *createBarChart();
    QtCharts::QChart *createGroupedBarChart();
    QtCharts::QChart *createLineChart();
    QtCharts::QChart *createDoubleLineChart();
    QtCharts::QChart *createPieChart();
    void reloadLineAndPieChart();
    void reloadPieChart();
    QString getChartTitle(QLabel *label);
    QString getTimeTypeText(int type) const;
    QStringList getBarNames(const QList<NameValue> &list) const;
    QList<int> getBarValues(const QList<NameValue> &list) const;
    int getMaxValue(const QList<int> &values);
    void showCallout(const QString &text, const QPoint &globalPos);
    void selectFirstBar();
    void applySort(bool descending);
    void setPieByMajorType(const std::vector<SnapDetailGroup> &groups, int major);
    void setPieByReason(const QList<IntPair> &pairs);
    void setPieByNumber(const QList<IntPair> &pairs);
    void clearBarChartData();
    void clearPieAndLineChartData();
    void clearPieChartData();
    void clearChartDisplay();
    void clearAllSeries();
    void decorateAxes(QtCharts::QChart *chart, const QStringList &categories, int axisTop);
    void fillComboBoxPie();

    // --- basicchartexport.cpp
    bool exportPdf(bool *failed = nullptr);
    int exportExcel();
    bool getOverTempExportTable(QList<QList<QVariant>> &table);
    QString askExportPath(const QString &filter, const QString &suffix);

    Ui::BasicChart *ui;

public:
    // Chart data, read by tests and the export.
    QList<NameValue> barDataList;
    QList<NameValue> barDataList2;
    QList<NameValue> lineDataList;
    QList<NameValue> lineDataList2;
    QList<NameValue> pieDataList;
    QList<NameValue> barDevTypeList;
    QList<LabelId> devDataList;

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
    QLabel *labelCallout = nullptr;
    QComboBox *comboBoxPie = nullptr;
    int curPage = 1;
    int totalPage = 1;
    int pageSize = 10;
    QMutex dataMutex;
    QTimer *hoverTimer = nullptr;
    int hoverDelayMs = 800;
    QString calloutFormat;
    bool sortDesc = true;
    std::vector<SnapSamplesSlot> trafficRecords;
    QStringList lineNameList;
    QMap<int, std::vector<SnapDetailGroup>> trafficPieMap;
    QList<IntPair> tempDistList2;
    QList<IntPair> tempDistList1;
    std::vector<AlarmHandleRecord> devGroupStatList;
    QList<IntPair> devGroupTempList1;
    QList<IntPair> devGroupTempList2;
    QPointer<TempResultExportWidget> exportModeDialog;
    QPointer<DevProgressDialog> exportProgressDialog;
    PathAsker exportPathAsker;
};
