#pragma once

// The temperature history page's form and state, shared by its files (the
// list and conditions, the curve view, the export).

#include "thermal/historytemperaturecurve.h"
#include "thermal/thermalhistorytemperaturewidget.h"

#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <string>
#include <vector>

class DevProgressDialog;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSpacerItem;
class QWidget;
class TelvarGetThermalHistoryAreaTemperatureRequestMessage;
class TelvarQueryHistAreaTemp;
class CalendarPluginPopup;
class WriteExcelThread;
class ZNCalendarWidget;
class ZNComboBoxWithTree;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;

// What a device combo's current node stands for.
struct ThermalChannelChoice
{
    int result = -1; // -1 nothing chosen, 1 every device, 2 no channel, 3 a channel
    std::string channelUid;
    int deviceId = 0;
    QString name;
};

class ThermalHistoryTemperatureWidget::Private
{
public:
    explicit Private(ThermalHistoryTemperatureWidget *q) : q(q) {}

    ThermalHistoryTemperatureWidget *q;

    // ---- form ----
    QPushButton *pushButtonList = nullptr;
    QPushButton *pushButtonCurve = nullptr;
    QButtonGroup *viewGroup = nullptr;
    QGridLayout *conditionGrid = nullptr;
    QSpacerItem *spacer = nullptr;
    QLabel *labelDeviceType = nullptr;
    QComboBox *comboBoxDeviceType = nullptr;
    QLabel *labelDevice = nullptr;
    ZNComboBoxWithTree *comboBoxDevice = nullptr;
    QLabel *labelTime = nullptr;
    QLineEdit *lineEditTime = nullptr;
    QLabel *labelArea = nullptr;
    QComboBox *comboBoxArea = nullptr;
    QLabel *labelTmpRange = nullptr;
    QLineEdit *lineEditMinTemp = nullptr;
    QLabel *label4 = nullptr;
    QLineEdit *lineEditMaxTemp = nullptr;
    QLabel *labelType = nullptr;
    QComboBox *comboBoxTempType = nullptr;
    QLabel *labelInterval = nullptr;
    QComboBox *comboBoxInterval = nullptr;
    QLabel *labelKeyword = nullptr;
    QLineEdit *lineEditKeyword = nullptr;
    QLabel *labelDevCurve = nullptr;
    ZNComboBoxWithTree *comboBoxDevCurve = nullptr;
    QLabel *labelTimeCurve = nullptr;
    QLineEdit *lineEditCurve = nullptr;
    QPushButton *pushButtonRetract = nullptr;
    QPushButton *pushButtonStretch = nullptr;
    QPushButton *pushButtonSearch = nullptr;
    QPushButton *pushButtonExport = nullptr;
    QWidget *widgetList = nullptr;
    ZNTableView *table = nullptr;
    ZNPageToolView *pageTool = nullptr;
    HistoryTemperatureCurve *curve = nullptr;
    CalendarPluginPopup *calendar = nullptr;   // lineEditTime's pop-up, from the calendar plug-in
    ZNCalendarWidget *curveCalendar = nullptr; // lineEditCurve's pop-up, mode 3
    ZNLoaddingWidget *loading = nullptr;
    DevProgressDialog *progress = nullptr;

    // ---- state ----
    int viewMode = 0;
    bool cameraMode = true;
    int searchId = -1;
    // Answers of a superseded list search or curve fetch are dropped. The
    // areas of the list's and the curve's channel count on their own: a
    // search sent right after them (a change of device kind) leaves their
    // answers current.
    int listGeneration = 0;
    int curveGeneration = 0;
    int listAreaGeneration = 0;
    int curveAreaGeneration = 0;
    QPointer<ZNTreeView> listTree;
    QPointer<ZNTreeView> curveTree;
    QList<int> curveAreaIds;
    // The areas of the fetch under way, as they were when it started.
    QList<int> fetchAreaIds;
    QElapsedTimer fetchTimer;
    ThermalAreaRecords curveRecords;

    // ---- export ----
    struct Export
    {
        bool running = false;
        QString fileName;
        int total = -1; // from the first page's answer
        int requested = 0;
        int received = 0;
        int page = 0;
        int generation = 0;
        // The workbook, titles first, grown a page at a time.
        QList<QList<QVariant>> workbook;
        TelvarQueryHistAreaTemp *query = nullptr; // the conditions of the export
    } exporting;
    WriteExcelThread *writer = nullptr;
    QString lastExportPath;
    bool lastExportWritten = false;

    // ---- list and conditions (thermalhistorytemperaturewidget.cpp) ----
    void buildForm();
    void translateTexts();
    void resetConditions();
    void fillDeviceKinds();
    void fillIntervals();
    void reloadDevices();
    ZNTreeView *buildDeviceTree(bool listTree);
    void selectDefaultDevice(ZNComboBoxWithTree *combo, ZNTreeView *tree);
    ThermalChannelChoice currentChannel(ZNComboBoxWithTree *combo, ZNTreeView *tree, bool listTree);
    void applyModeLayout();
    bool verifyConditions();
    // The list's conditions as the query; false (with the reason shown) when
    // the time field cannot be read.
    bool listQuery(TelvarQueryHistAreaTemp &query);
    void requestAreas(const ThermalChannelChoice &choice, std::function<void(int code, QMap<int, QString>)> done);
    void applyRangeLimit(QDateTime start, QDateTime end);
    void updatePageTool(int pageCount, int pageNum, int pageSize, int totalCount);
    QString deviceFallbackName() const;

    // ---- curve view (thermalhistorycurveview.cpp) ----
    void refreshCurveAreas();
    void fetchCurveData(const QDateTime &start, const QDateTime &end, int level);
    void fetchCurveArea(int generation, int index, const QDateTime &start, const QDateTime &end, int level,
                        const ThermalChannelChoice &choice);
    void fetchCurvePage(int generation, int index, int page, int pageCount, const QDateTime &start,
                        const QDateTime &end, int level, const ThermalChannelChoice &choice);
    void finishCurveFetch(int level);
    void setCurveControlsEnabled(bool enabled);
    QDate curveDate() const;

    // ---- export (thermalhistoryexport.cpp) ----
    void startListExport();
    void fetchExportPage();
    void finishExport(bool written, const QString &message, int kind);
    void startExcelWriter(const QList<QList<QVariant>> &rows);
    bool exportPdf(QString *path);
    void drawReport(QPainter &painter);
};

// The request of one page of a query.
void thermalHistoryRequest(TelvarGetThermalHistoryAreaTemperatureRequestMessage &request,
                           const TelvarQueryHistAreaTemp &query, int pageNum, int pageSize);
