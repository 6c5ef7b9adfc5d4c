#pragma once

// What the files of the area people-counting statistics page share: small
// helpers of its charts and tables, and the page's Private class.

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/charts/znchartcallout.h"
#include "clientlib/charts/znchartview.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/userrecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/io/iodevicechoice.h"
#include "peoplecount/statistics/areastatisticsrules.h"
#include "util/atomicfile.h"
#include "util/system.h"
#include "util/wallclock.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDebug>
#include <QtWidgets/QGraphicsLayout>
#include <QtCore/QEvent>
#include <QtCore/QSaveFile>
#include <QtGui/QCursor>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>


using namespace QtCharts;
namespace rules = AreaStatisticsRules;

namespace areastats {

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

inline QString dayFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
}

inline QString monthFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM"));
}

inline QString minuteFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm"));
}

inline QColor themeColor(const char *key, const QColor &fallback)
{
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(key));
    return c.isValid() ? c : fallback;
}

inline QPushButton *viewButton(const char *name, const char *icon)
{
    auto *b = new QPushButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setFixedSize(30, 30);
    return b;
}

inline QWidget *chartContainer(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The value axis of every chart of the page: dashed grid, no axis line.
inline QValueAxis *valueAxis()
{
    auto *axis = new QValueAxis;
    QPen grid(QColor(63, 65, 71), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    axis->setGridLinePen(grid);
    axis->setGridLineVisible(true);
    axis->setLineVisible(false);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsColor(Qt::gray);
    return axis;
}

inline QChart *newChart(bool lineMargins)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->layout()->setContentsMargins(0, 0, lineMargins ? 10 : 0, 0);
    chart->setMargins(QMargins(0, 0, lineMargins ? 10 : 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundVisible(false);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(Qt::lightGray);
    QFont font = chart->titleFont();
    font.setPixelSize(14);
    chart->setTitleFont(font);
    chart->setTitleBrush(themeColor("$word_color_2", Qt::white));
    return chart;
}

inline QLineSeries *newLine(const QColor &colour)
{
    auto *line = new QLineSeries;
    QPen pen(colour);
    pen.setWidth(2);
    line->setPen(pen);
    return line;
}

inline QVector<ZNTableRow> tableRows(const QList<QStringList> &rows)
{
    QVector<ZNTableRow> out;
    out.reserve(rows.size());
    for (const QStringList &row : rows) {
        ZNTableRow cells;
        for (const QString &text : row) {
            ZNTableData cell;
            cell.text = text;
            cells.append(cell);
        }
        if (!cells.isEmpty()) {
            cells.first().isKey = true;
            cells.first().key = row.first();
        }
        out.append(cells);
    }
    return out;
}

// The node filter of the device trees: organisation nodes stay, devices and
// channels only when they count people.
inline QVector<NODE> countingNodes(const QVector<NODE> &nodes)
{
    QVector<NODE> kept;
    for (const NODE &n : nodes) {
        const bool channel = n.type == NodeTypeCamera || n.type == NodeTypeChannel;
        const bool device = n.type == NodeTypeDevice || n.type == NodeTypeRecorder;
        if (channel) {
            const TelvarChannel *c = SessionDevices::getChannelById(n.id);
            if (!c || !System::isHaveTheSpecificScencedetectType(c->get_capability_code(), 0))
                continue;
        } else if (device) {
            const TelvarDevice *dev = SessionDevices::getDevicesById(n.id);
            if (!dev || !System::isHaveTheSpecificScencedetectType(dev->get_capability_code(), 0))
                continue;
        }
        kept.append(n);
    }
    return kept;
}

// The channel a node of a device tree stands for (a camera or a channel).
inline const TelvarChannel *channelOfNode(const NODE &n)
{
    if (n.type != NodeTypeCamera && n.type != NodeTypeChannel)
        return nullptr;
    return SessionDevices::getChannelById(n.id);
}

// The members of one two-line chart, made together on first use.
struct LineChart
{
    QLineSeries **first;
    QLineSeries **second;
    QCategoryAxis **axisX;
    QValueAxis **axisY;
    QChart **chart;
    ZNChartView **view;
};

} // namespace areastats

class AreaPeopleStatistics::Private
{
public:
    explicit Private(AreaPeopleStatistics *q) : q(q), callout(q, false) {}

    void build();
    QWidget *buildTrafficTab();
    QWidget *buildAreaTab();
    void setWeek(QDateEdit *edit, const QDate &date);
    void unpin(QDateEdit *edit);
    void methodChanged(int tab);
    void typeChanged();
    void initDevComboBox();
    void initDevTreeView();
    void initTrafficTableHeader();
    void initAreaTableHeader();
    void setPlaceholder();
    void devChosen();
    void fillMethods(QComboBox *box);
    void relabelCharts();
    void setCalendarLocale();
    QString exportName(const char *pattern) const;

    int trafficMethod() const { return comboBoxTrafficStatisticalMethods->currentData().toInt(); }
    int areaMethod() const { return comboBoxAreaStatisticalMethods->currentData().toInt(); }
    std::vector<RegionFlowTarget> trafficTargets() const;

    // Searches; a non-empty path writes the workbook there instead of drawing.
    void searchTraffic(const QString &workbook);
    void searchArea(const QString &workbook);
    void trafficAnswered(const std::vector<RegionFlowRecord> &rows, int method, const QDate &date, const QString &workbook);
    void areaAnswered(const std::vector<RegionStayRecord> &rows, int method, const QDate &date, const QString &workbook);
    void searchFailed(int tab, const char *key, int code);
    void writeWorkbook(int tab, const QString &path, const QList<QList<QVariant>> &rows);
    void updateTrafficBarChart(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date);
    void updateTrafficLineChart(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date);
    void updateAreaLineChart(const QMap<QString, RegionStayRecord> &rows, int method, const QDate &date);
    void exportChart(QWidget *chart, const char *pattern);
    void lineHovered(QLineSeries *other, int tab, const char *name, const QPointF &point, bool state);
    void exportTable(int tab, const char *pattern);
    void buildLineChart(const areastats::LineChart &c, const std::pair<const char *, const char *> &names, QWidget *container,
                        const char *viewName);
    void busy(bool on);
    QString flowSlotText(int index) const;

    AreaPeopleStatistics *q;
    ZNChartCallout callout;
    ZNLoaddingWidget *loading = nullptr;
    int running = 0;

    QTabWidget *tabWidget = nullptr;
    QWidget *tabTraffic = nullptr;
    QWidget *tabArea = nullptr;
    QLabel *labelTrafficStatisticalMethods = nullptr;
    QComboBox *comboBoxTrafficStatisticalMethods = nullptr;
    QLabel *labelTrafficDateTime = nullptr;
    QDateEdit *dateEditTraffic = nullptr;
    QLabel *labelTrafficStatisticalType = nullptr;
    QComboBox *comboBoxTrafficStatisticalType = nullptr;
    QLabel *labelTrafficDev = nullptr;
    ZNComboBoxWithTree *comboBoxTrafficDev = nullptr;
    ZNTreeView *devDropTree = nullptr;
    ZNTreeView *treeViewTrafficDevs = nullptr;
    QComboBox *comboBoxTrafficArea = nullptr;
    QPushButton *pushButtonTrafficReset = nullptr;
    QPushButton *pushButtonTrafficSearch = nullptr;
    QPushButton *pushButtonTrafficExport = nullptr;
    QPushButton *pushButtonTrafficBar = nullptr;
    QPushButton *pushButtonTrafficLine = nullptr;
    QPushButton *pushButtonTrafficTable = nullptr;
    QStackedWidget *stackedWidgetTraffic = nullptr;
    QWidget *widgetTrafficBar = nullptr;
    QWidget *widgetTrafficLine = nullptr;
    ZNTableView *widgetTrafficTable = nullptr;
    QFrame *line = nullptr;

    QLabel *labelAreaStatisticalContent = nullptr;
    QComboBox *comboBoxAreaStatisticalContent = nullptr;
    QLabel *labelAreaStatisticalMethods = nullptr;
    QComboBox *comboBoxAreaStatisticalMethods = nullptr;
    QLabel *labelAreaDateTime = nullptr;
    QDateEdit *dateEditArea = nullptr;
    QLabel *labelAreaTimeQuantum = nullptr;
    QTimeEdit *timeEditTimeQuantumStart = nullptr;
    QLabel *label = nullptr;
    QTimeEdit *timeEditTimeQuantumEnd = nullptr;
    QLabel *labelArea = nullptr;
    QComboBox *comboBoxArea = nullptr;
    QPushButton *pushButtonAreaReset = nullptr;
    QPushButton *pushButtonAreaSearch = nullptr;
    QPushButton *pushButtonAreaExport = nullptr;
    QPushButton *pushButtonAreaLine = nullptr;
    QPushButton *pushButtonAreaTable = nullptr;
    QStackedWidget *stackedWidgetArea = nullptr;
    QWidget *widgetAreaLine = nullptr;
    ZNTableView *widgetAreaTable = nullptr;
    QFrame *line_2 = nullptr;

    QBarSet *barSetTrafficEnter = nullptr;
    QBarSet *barSetTrafficLeave = nullptr;
    QBarSeries *barSeriesTraffic = nullptr;
    QChart *chartTrafficBar = nullptr;
    QBarCategoryAxis *axisXTrafficBar = nullptr;
    QValueAxis *axisYTrafficBar = nullptr;
    ZNChartView *chartViewTrafficBar = nullptr;
    QLineSeries *lineSeriesTrafficEnter = nullptr;
    QLineSeries *lineSeriesTrafficLeave = nullptr;
    QCategoryAxis *axisXTrafficLine = nullptr;
    QValueAxis *axisYTrafficLine = nullptr;
    QChart *chartTrafficLine = nullptr;
    ZNChartView *chartViewTrafficLine = nullptr;
    QLineSeries *lineSeriesAreaStay = nullptr;
    QLineSeries *lineSeriesAreaPeak = nullptr;
    QCategoryAxis *axisXAreaLine = nullptr;
    QValueAxis *axisYAreaLine = nullptr;
    QChart *chartAreaLine = nullptr;
    ZNChartView *chartViewAreaLine = nullptr;

    bool isExporting = false;
    QString exportFilePath;
    // What the charts show: the method and date of the last drawn search.
    int trafficDrawnMethod = rules::Day;
    QDate trafficDrawnDate;
    int areaDrawnMethod = rules::Day;
    QDate areaDrawnDate;
};

