#include "peoplecount/statistics/areapeoplestatistics.h"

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

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString dayFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
}

QString monthFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM"));
}

QString minuteFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QColor themeColor(const char *key, const QColor &fallback)
{
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(key));
    return c.isValid() ? c : fallback;
}

QPushButton *viewButton(const char *name, const char *icon)
{
    auto *b = new QPushButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setFixedSize(30, 30);
    return b;
}

QWidget *chartContainer(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The value axis of every chart of the page: dashed grid, no axis line.
QValueAxis *valueAxis()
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

QChart *newChart(bool lineMargins)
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

QLineSeries *newLine(const QColor &colour)
{
    auto *line = new QLineSeries;
    QPen pen(colour);
    pen.setWidth(2);
    line->setPen(pen);
    return line;
}

QVector<ZNTableRow> tableRows(const QList<QStringList> &rows)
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
QVector<NODE> countingNodes(const QVector<NODE> &nodes)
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
const TelvarChannel *channelOfNode(const NODE &n)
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

} // namespace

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
    void buildLineChart(const LineChart &c, const std::pair<const char *, const char *> &names, QWidget *container,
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

// ---- building ----

QWidget *AreaPeopleStatistics::Private::buildTrafficTab()
{
    tabTraffic = new QWidget;
    tabTraffic->setObjectName(QStringLiteral("tabTraffic"));
    auto *row = new QHBoxLayout(tabTraffic);
    auto *conditions = new QWidget;
    conditions->setObjectName(QStringLiteral("widgetTrafficCondition"));
    auto *c = new QVBoxLayout(conditions);
    c->setSpacing(12);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    labelTrafficStatisticalMethods = static_cast<QLabel *>(named(new QLabel, "labelTrafficStatisticalMethods"));
    comboBoxTrafficStatisticalMethods = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficStatisticalMethods"));
    labelTrafficDateTime = static_cast<QLabel *>(named(new QLabel, "labelTrafficDateTime"));
    dateEditTraffic = static_cast<QDateEdit *>(named(new QDateEdit, "dateEditTraffic"));
    labelTrafficStatisticalType = static_cast<QLabel *>(named(new QLabel, "labelTrafficStatisticalType"));
    comboBoxTrafficStatisticalType = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficStatisticalType"));
    labelTrafficDev = static_cast<QLabel *>(named(new QLabel, "labelTrafficDev"));
    comboBoxTrafficDev = static_cast<ZNComboBoxWithTree *>(named(new ZNComboBoxWithTree, "comboBoxTrafficDev"));
    treeViewTrafficDevs = static_cast<ZNTreeView *>(named(new ZNTreeView, "treeViewTrafficDevs"));
    comboBoxTrafficArea = static_cast<QComboBox *>(named(new QComboBox, "comboBoxTrafficArea"));
    pushButtonTrafficReset = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficReset"));
    pushButtonTrafficSearch = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficSearch"));
    dateEditTraffic->setMinimumHeight(30);
    dateEditTraffic->setCalendarPopup(true);
    dateEditTraffic->setCurrentSection(QDateTimeEdit::YearSection);
    comboBoxTrafficDev->hide();
    treeViewTrafficDevs->hide();
    treeViewTrafficDevs->setMinimumHeight(200);
    for (QWidget *w : std::initializer_list<QWidget *>{labelTrafficStatisticalMethods, comboBoxTrafficStatisticalMethods,
                                                       labelTrafficDateTime, dateEditTraffic, labelTrafficStatisticalType,
                                                       comboBoxTrafficStatisticalType, labelTrafficDev, comboBoxTrafficDev,
                                                       treeViewTrafficDevs, comboBoxTrafficArea})
        c->addWidget(w);
    c->addStretch(1);
    c->addWidget(pushButtonTrafficReset);
    c->addWidget(pushButtonTrafficSearch);
    line = static_cast<QFrame *>(named(new QFrame, "line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(1);

    auto *result = new QWidget;
    auto *r = new QVBoxLayout(result);
    auto *buttons = new QHBoxLayout;
    pushButtonTrafficExport = static_cast<QPushButton *>(named(new QPushButton, "pushButtonTrafficExport"));
    QIcon exportIcon(QStringLiteral(":/images/home/common/common_16/export_16.png"));
    pushButtonTrafficExport->setIcon(exportIcon);
    pushButtonTrafficBar = viewButton("pushButtonTrafficBar", ":/images/home/charts/view_bar.png");
    pushButtonTrafficLine = viewButton("pushButtonTrafficLine", ":/images/home/charts/view_line.png");
    pushButtonTrafficTable = viewButton("pushButtonTrafficTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonTrafficExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonTrafficBar);
    buttons->addWidget(pushButtonTrafficLine);
    buttons->addWidget(pushButtonTrafficTable);
    stackedWidgetTraffic = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetTraffic"));
    widgetTrafficBar = chartContainer("widgetTrafficBar");
    widgetTrafficLine = chartContainer("widgetTrafficLine");
    widgetTrafficTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetTrafficTable"));
    stackedWidgetTraffic->addWidget(widgetTrafficBar);
    stackedWidgetTraffic->addWidget(widgetTrafficLine);
    stackedWidgetTraffic->addWidget(widgetTrafficTable);
    r->addLayout(buttons);
    r->addWidget(stackedWidgetTraffic, 1);

    row->addWidget(conditions, 1);
    row->addWidget(line);
    row->addWidget(result, 6);
    return tabTraffic;
}

QWidget *AreaPeopleStatistics::Private::buildAreaTab()
{
    tabArea = new QWidget;
    tabArea->setObjectName(QStringLiteral("tabArea"));
    auto *row = new QHBoxLayout(tabArea);
    auto *conditions = new QWidget;
    conditions->setObjectName(QStringLiteral("widgetAreaCondition"));
    auto *c = new QVBoxLayout(conditions);
    c->setSpacing(12);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    labelAreaStatisticalContent = static_cast<QLabel *>(named(new QLabel, "labelAreaStatisticalContent"));
    comboBoxAreaStatisticalContent = static_cast<QComboBox *>(named(new QComboBox, "comboBoxAreaStatisticalContent"));
    labelAreaStatisticalMethods = static_cast<QLabel *>(named(new QLabel, "labelAreaStatisticalMethods"));
    comboBoxAreaStatisticalMethods = static_cast<QComboBox *>(named(new QComboBox, "comboBoxAreaStatisticalMethods"));
    labelAreaDateTime = static_cast<QLabel *>(named(new QLabel, "labelAreaDateTime"));
    dateEditArea = static_cast<QDateEdit *>(named(new QDateEdit, "dateEditArea"));
    labelAreaTimeQuantum = static_cast<QLabel *>(named(new QLabel, "labelAreaTimeQuantum"));
    timeEditTimeQuantumStart = static_cast<QTimeEdit *>(named(new QTimeEdit, "timeEditTimeQuantumStart"));
    label = static_cast<QLabel *>(named(new QLabel(QStringLiteral("~")), "label"));
    timeEditTimeQuantumEnd = static_cast<QTimeEdit *>(named(new QTimeEdit, "timeEditTimeQuantumEnd"));
    labelArea = static_cast<QLabel *>(named(new QLabel, "labelArea"));
    comboBoxArea = static_cast<QComboBox *>(named(new QComboBox, "comboBoxArea"));
    pushButtonAreaReset = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaReset"));
    pushButtonAreaSearch = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaSearch"));
    dateEditArea->setMinimumHeight(30);
    dateEditArea->setCalendarPopup(true);
    dateEditArea->setCurrentSection(QDateTimeEdit::YearSection);
    label->setAlignment(Qt::AlignCenter);
    for (QTimeEdit *t : {timeEditTimeQuantumStart, timeEditTimeQuantumEnd}) {
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setCurrentSection(QDateTimeEdit::HourSection);
    }
    timeEditTimeQuantumStart->setTime(QTime(0, 0));
    timeEditTimeQuantumEnd->setTime(QTime(12, 0));
    auto *quantum = new QHBoxLayout;
    quantum->addWidget(timeEditTimeQuantumStart, 1);
    quantum->addWidget(label);
    quantum->addWidget(timeEditTimeQuantumEnd, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{labelAreaStatisticalContent, comboBoxAreaStatisticalContent,
                                                       labelAreaStatisticalMethods, comboBoxAreaStatisticalMethods,
                                                       labelAreaDateTime, dateEditArea, labelAreaTimeQuantum})
        c->addWidget(w);
    c->addLayout(quantum);
    c->addWidget(labelArea);
    c->addWidget(comboBoxArea);
    c->addStretch(1);
    c->addWidget(pushButtonAreaReset);
    c->addWidget(pushButtonAreaSearch);
    for (QWidget *w : std::initializer_list<QWidget *>{labelAreaTimeQuantum, timeEditTimeQuantumStart, label, timeEditTimeQuantumEnd})
        w->hide();
    line_2 = static_cast<QFrame *>(named(new QFrame, "line_2"));
    line_2->setFrameShape(QFrame::VLine);
    line_2->setFrameShadow(QFrame::Sunken);
    line_2->setFixedWidth(1);

    auto *result = new QWidget;
    auto *r = new QVBoxLayout(result);
    auto *buttons = new QHBoxLayout;
    pushButtonAreaExport = static_cast<QPushButton *>(named(new QPushButton, "pushButtonAreaExport"));
    QIcon exportIcon(QStringLiteral(":/images/home/common/common_16/export_16.png"));
    pushButtonAreaExport->setIcon(exportIcon);
    pushButtonAreaLine = viewButton("pushButtonAreaLine", ":/images/home/charts/view_line.png");
    pushButtonAreaTable = viewButton("pushButtonAreaTable", ":/images/home/charts/view_table.png");
    buttons->addWidget(pushButtonAreaExport);
    buttons->addStretch(1);
    buttons->addWidget(pushButtonAreaLine);
    buttons->addWidget(pushButtonAreaTable);
    stackedWidgetArea = static_cast<QStackedWidget *>(named(new QStackedWidget, "stackedWidgetArea"));
    widgetAreaLine = chartContainer("widgetAreaLine");
    widgetAreaTable = static_cast<ZNTableView *>(named(new ZNTableView, "widgetAreaTable"));
    stackedWidgetArea->addWidget(widgetAreaLine);
    stackedWidgetArea->addWidget(widgetAreaTable);
    r->addLayout(buttons);
    r->addWidget(stackedWidgetArea, 1);

    row->addWidget(conditions, 1);
    row->addWidget(line_2);
    row->addWidget(result, 6);
    return tabArea;
}

void AreaPeopleStatistics::Private::build()
{
    q->resize(1015, 521);
    auto *l = new QVBoxLayout(q);
    l->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(q);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->addTab(buildTrafficTab(), QString());
    tabWidget->addTab(buildAreaTab(), QString());
    tabWidget->setCurrentIndex(0);
    l->addWidget(tabWidget);
    loading = new ZNLoaddingWidget(q, true);

    connect(comboBoxTrafficStatisticalType, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { typeChanged(); });
    connect(comboBoxTrafficStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(0); });
    connect(comboBoxAreaStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(1); });
    connect(pushButtonTrafficSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked);
    connect(pushButtonAreaSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaSearch_clicked);
    connect(pushButtonTrafficExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficExport_clicked);
    connect(pushButtonAreaExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaExport_clicked);
    connect(pushButtonTrafficReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficReset_clicked);
    connect(pushButtonAreaReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaReset_clicked);
    connect(pushButtonTrafficBar, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(0); });
    connect(pushButtonTrafficLine, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(1); });
    connect(pushButtonTrafficTable, &QPushButton::clicked, q, [this] { stackedWidgetTraffic->setCurrentIndex(2); });
    connect(pushButtonAreaLine, &QPushButton::clicked, q, [this] { stackedWidgetArea->setCurrentIndex(0); });
    connect(pushButtonAreaTable, &QPushButton::clicked, q, [this] { stackedWidgetArea->setCurrentIndex(1); });
    connect(timeEditTimeQuantumStart, &QTimeEdit::editingFinished, q, [this] {
        timeEditTimeQuantumStart->setTime(rules::roundQuantumStart(timeEditTimeQuantumStart->time()));
        if (timeEditTimeQuantumEnd->time() < timeEditTimeQuantumStart->time())
            timeEditTimeQuantumEnd->setTime(timeEditTimeQuantumStart->time());
    });
    connect(timeEditTimeQuantumEnd, &QTimeEdit::editingFinished, q, [this] {
        timeEditTimeQuantumEnd->setTime(rules::roundQuantumEnd(timeEditTimeQuantumEnd->time()));
        if (timeEditTimeQuantumStart->time() > timeEditTimeQuantumEnd->time())
            timeEditTimeQuantumStart->setTime(timeEditTimeQuantumEnd->time());
    });
}

// ---- conditions ----

void AreaPeopleStatistics::Private::unpin(QDateEdit *edit)
{
    edit->setSpecialValueText(QString());
    edit->clearMinimumDate();
    edit->clearMaximumDate();
}

void AreaPeopleStatistics::Private::setWeek(QDateEdit *edit, const QDate &date)
{
    // A range of one date shows the special text: the week.
    edit->setDateRange(date, date);
    edit->setDate(date);
    edit->setSpecialValueText(rules::weekText(date, dayFormat()));
}

void AreaPeopleStatistics::Private::methodChanged(int tab)
{
    QDateEdit *edit = tab == 0 ? dateEditTraffic : dateEditArea;
    const int method = tab == 0 ? trafficMethod() : areaMethod();
    unpin(edit);
    if (tab == 1)
        initAreaTableHeader();
    const bool month = method == rules::Month;
    if (tab == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{labelAreaTimeQuantum, timeEditTimeQuantumStart, label, timeEditTimeQuantumEnd})
            w->setVisible(month);
    }
    switch (method) {
    case rules::Month:
        edit->setDisplayFormat(monthFormat());
        edit->setDate(WallClock::currentDate());
        break;
    case rules::Day:
        edit->setDisplayFormat(dayFormat());
        edit->setDate(WallClock::currentDate());
        break;
    case rules::Week:
        setWeek(edit, WallClock::currentDate());
        break;
    default:
        break;
    }
}

void AreaPeopleStatistics::Private::typeChanged()
{
    const int type = comboBoxTrafficStatisticalType->currentData().toInt();
    treeViewTrafficDevs->setVisible(type == rules::SeveralChannels);
    comboBoxTrafficArea->setVisible(type == rules::OneArea);
    comboBoxTrafficDev->setVisible(type != rules::SeveralChannels && type != rules::OneArea);
}

void AreaPeopleStatistics::Private::initDevComboBox()
{
    comboBoxTrafficDev->clear();
    delete devDropTree;
    devDropTree = new ZNTreeView(comboBoxTrafficDev);
    devDropTree->setObjectName(QStringLiteral("treeViewTrafficDevDrop"));
    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    QVector<NODE> nodes(orgas.begin(), orgas.end());
    devDropTree->clearItemData();
    devDropTree->addNode(nodes);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 0, false, 0);
    devDropTree->addNode(countingNodes(devices));
    devDropTree->expandAll();
    devDropTree->setDropFlag(true);
    devDropTree->setSelectedRowsFlag(false);
    comboBoxTrafficDev->setTreeView(devDropTree);
    comboBoxTrafficDev->setEditable(false);
    comboBoxTrafficDev->setMaxVisibleItems(25);
    devDropTree->expandAll();
    setPlaceholder();
    connect(comboBoxTrafficDev, qOverload<int>(&QComboBox::activated), q, [this] { devChosen(); });
}

void AreaPeopleStatistics::Private::setPlaceholder()
{
    const QString text = tr_("TK_PleaseSelectChannel");
    int row = comboBoxTrafficDev->findData(rules::kUnset, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        comboBoxTrafficDev->addItem(text, rules::kUnset);
        row = comboBoxTrafficDev->count() - 1;
    }
    if (devDropTree)
        devDropTree->setRowHidden(row, devDropTree->rootIndex(), true);
    comboBoxTrafficDev->setCurrentIndex(row);
}

void AreaPeopleStatistics::Private::devChosen()
{
    NODE node;
    if (!devDropTree || !devDropTree->getCurrentItemData(node))
        return;
    const bool countable = IODeviceChoice::accepts(node, devDropTree);
    if (!countable)
        setPlaceholder();
}

void AreaPeopleStatistics::Private::initDevTreeView()
{
    treeViewTrafficDevs->showToolTip(true);
    treeViewTrafficDevs->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(treeViewTrafficDevs);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = countingNodes(devices);
    if (!kept.isEmpty())
        treeViewTrafficDevs->appendItemData(kept, true);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    treeViewTrafficDevs->expandTreeNodes(codes);
    treeViewTrafficDevs->setDropFlag(false);
    treeViewTrafficDevs->setSelectedRowsFlag(false);
}

void AreaPeopleStatistics::Private::initTrafficTableHeader()
{
    widgetTrafficTable->initTableView({{tr_("TK_Time"), 0.2, 4}, {tr_("TK_EnterPerson"), 0.4, 4}, {tr_("TK_LeavePerson"), 0.4, 4}},
                                      false, 0, true);
}

void AreaPeopleStatistics::Private::initAreaTableHeader()
{
    QVector<ZNTableColumn> columns{{tr_("TK_Time"), 0.2, 4}, {tr_("TK_AverageRegionalStay"), 0.4, 4}};
    if (areaMethod() == rules::Week || areaMethod() == rules::Month)
        columns.append({tr_("TK_Spike"), 0.4, 4});
    widgetAreaTable->initTableView(columns, false, 0, true);
}

// Filled once; a language change relabels the entries and keeps the one
// chosen, which the table and charts shown were searched with.
void AreaPeopleStatistics::Private::fillMethods(QComboBox *box)
{
    const char *const keys[] = {"TK_CountingDay", "TK_Weeks", "TK_Month"};
    const int methods[] = {int(rules::Day), int(rules::Week), int(rules::Month)};
    if (box->count() == 3) {
        for (int i = 0; i < 3; ++i)
            box->setItemText(i, tr_(keys[i]));
        return;
    }
    box->clear();
    for (int i = 0; i < 3; ++i)
        box->addItem(tr_(keys[i]), methods[i]);
    box->setCurrentIndex(0);
}

void AreaPeopleStatistics::Private::relabelCharts()
{
    if (barSetTrafficEnter)
        barSetTrafficEnter->setLabel(tr_("TK_AreaEnter"));
    if (barSetTrafficLeave)
        barSetTrafficLeave->setLabel(tr_("TK_AreaLeave"));
    if (lineSeriesTrafficEnter)
        lineSeriesTrafficEnter->setName(tr_("TK_AreaEnter"));
    if (lineSeriesTrafficLeave)
        lineSeriesTrafficLeave->setName(tr_("TK_AreaLeave"));
    if (lineSeriesAreaStay)
        lineSeriesAreaStay->setName(tr_("TK_AverageRegionalStay"));
    if (lineSeriesAreaPeak)
        lineSeriesAreaPeak->setName(tr_("TK_Spike"));
    const QString trafficTitle = dateEditTraffic->text() + QLatin1Char(' ') + tr_("TK_GuestFlowStatistics");
    if (chartTrafficBar)
        chartTrafficBar->setTitle(trafficTitle);
    if (chartTrafficLine)
        chartTrafficLine->setTitle(trafficTitle);
    if (chartAreaLine)
        chartAreaLine->setTitle(dateEditArea->text() + comboBoxAreaStatisticalContent->currentText());
}

void AreaPeopleStatistics::Private::setCalendarLocale()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::AnyCountry);
    for (QDateEdit *edit : {dateEditTraffic, dateEditArea}) {
        if (QCalendarWidget *cal = edit->calendarWidget()) {
            cal->setLocale(locale);
            QTextCharFormat weekend = cal->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(0xCC, 0xCC, 0xCC));
            cal->setWeekdayTextFormat(Qt::Saturday, weekend);
            cal->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
}

std::vector<RegionFlowTarget> AreaPeopleStatistics::Private::trafficTargets() const
{
    std::vector<RegionFlowTarget> targets;
    switch (comboBoxTrafficStatisticalType->currentData().toInt()) {
    case rules::SeveralChannels:
        for (const NODE &n : treeViewTrafficDevs->getItemDataChecked()) {
            if (const TelvarChannel *c = channelOfNode(n))
                targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        }
        break;
    case rules::OneArea:
        if (comboBoxTrafficArea->currentIndex() >= 0)
            targets.push_back(rules::areaTarget(comboBoxTrafficArea->currentData().toInt()));
        break;
    default: {
        NODE node;
        if (comboBoxTrafficDev->currentData().toInt() == rules::kUnset || !devDropTree || !devDropTree->getCurrentItemData(node))
            break;
        if (const TelvarChannel *c = channelOfNode(node)) {
            targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        } else if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
            // A recorder or a device of several channels: each of its
            // counting channels, summed by the server as one slot each.
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(node.id, channels);
            for (const TelvarChannel &c : channels) {
                if (System::isHaveTheSpecificScencedetectType(c.get_capability_code(), 0))
                    targets.push_back(rules::channelTarget(QString::fromStdString(c.get_channel_uid())));
            }
        }
        break;
    }
    }
    return targets;
}

QString AreaPeopleStatistics::Private::exportName(const char *pattern) const
{
    return QString::fromLatin1(pattern).arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void AreaPeopleStatistics::Private::busy(bool on)
{
    running += on ? 1 : -1;
    if (on)
        loading->start(0);
    else if (running <= 0)
        loading->stop();
}

// ---- searches ----

void AreaPeopleStatistics::Private::searchFailed(int tab, const char *key, int code)
{
    busy(false);
    ZNMessageBoxFlowDownWidget::showMessage(tr_(key) + QString::number(code), q, 2);
    emit q->searchDone(tab, false);
}

void AreaPeopleStatistics::Private::writeWorkbook(int tab, const QString &path, const QList<QList<QVariant>> &rows)
{
    ExcelHelper *excel = ExcelHelper::instance();
    if (excel->setExcel(path, rows)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_Exportcompleted"), q, 1);
        emit q->searchDone(tab, true);
        return;
    }
    qWarning().noquote() << "AreaPeopleStatistics: the workbook could not be written:" << excel->lastError();
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ExportFailed"), q, 2);
    emit q->searchDone(tab, false);
}

void AreaPeopleStatistics::Private::searchTraffic(const QString &workbook)
{
    const int method = trafficMethod();
    int type = comboBoxTrafficStatisticalType->currentData().toInt();
    const QDate date = dateEditTraffic->date();
    const std::vector<RegionFlowTarget> targets = trafficTargets();
    // A recorder chosen as the one device: its channels, summed.
    if (type == rules::OneChannel && targets.size() > 1)
        type = rules::SeveralChannels;
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(rules::flowQuery(ClientSession::getCurUserId(), method, type, date, targets));
    busy(true);
    ClientRequest::send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(
            req, q,
            [this, method, date, workbook](TelvarGetRegionPeopleFlowStatisticsResponseMessage &answer) {
                trafficAnswered(answer.get_flows(), method, date, workbook);
            },
            [this](const ClientRequestError &error) {
                searchFailed(0, "TK_GetRegionPeopleFlowStatisticsFail", error.code());
            });
}

void AreaPeopleStatistics::Private::trafficAnswered(const std::vector<RegionFlowRecord> &rows, int method,
                                                    const QDate &date, const QString &workbook)
{
    busy(false);
    const QMap<QString, RegionFlowRecord> map = rules::rowMap(rows);
    if (!workbook.isEmpty()) {
        writeWorkbook(0, workbook,
                      rules::flowWorkbook(method, map, {tr_("TK_Time"), tr_("TK_EnterPerson"), tr_("TK_LeavePerson")},
                                          dayFormat(), minuteFormat()));
        return;
    }
    trafficDrawnMethod = method;
    trafficDrawnDate = date;
    updateTrafficBarChart(map, method, date);
    updateTrafficLineChart(map, method, date);
    widgetTrafficTable->updateDatas(tableRows(rules::flowTable(method, map, dayFormat(), minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SearchFinished"), q, 1);
    widgetTrafficBar->show();
    widgetTrafficLine->show();
    emit q->searchDone(0, true);
}

void AreaPeopleStatistics::Private::searchArea(const QString &workbook)
{
    const int method = areaMethod();
    const QDate date = dateEditArea->date();
    const ST_MSGRegionPeopleStayStatisticsReq query =
            rules::stayQuery(ClientSession::getCurUserId(), method, date, timeEditTimeQuantumStart->time(),
                             timeEditTimeQuantumEnd->time(),
                             comboBoxArea->currentIndex() >= 0 ? comboBoxArea->currentData().toInt() : rules::kUnset);
    const auto failed = [this](const ClientRequestError &error) {
        searchFailed(1, "TK_GetRegionPeopleStayDetailFail", error.code());
    };
    busy(true);
    if (method == rules::Month) {
        TelvarGetRegionPeopleStayStatisticsRequestMessage req;
        req.setQueryInfo(query);
        ClientRequest::send<TelvarGetRegionPeopleStayStatisticsResponseMessage>(
                req, q,
                [this, method, date, workbook](TelvarGetRegionPeopleStayStatisticsResponseMessage &answer) {
                    areaAnswered(answer.get_stays(), method, date, workbook);
                },
                failed);
        return;
    }
    TelvarGetRegionPeopleStayDetailRequestMessage req;
    req.setQueryInfo(query);
    ClientRequest::send<TelvarGetRegionPeopleStayDetailResponseMessage>(
            req, q,
            [this, method, date, workbook](TelvarGetRegionPeopleStayDetailResponseMessage &answer) {
                areaAnswered(answer.get_stays(), method, date, workbook);
            },
            failed);
}

void AreaPeopleStatistics::Private::areaAnswered(const std::vector<RegionStayRecord> &rows, int method,
                                                 const QDate &date, const QString &workbook)
{
    busy(false);
    const QMap<QString, RegionStayRecord> map = rules::rowMap(rows);
    if (!workbook.isEmpty()) {
        QStringList header{tr_("TK_Time"), tr_("TK_AverageRegionalStay")};
        if (method != rules::Day)
            header.append(tr_("TK_Spike"));
        writeWorkbook(1, workbook, rules::stayWorkbook(method, map, header, dayFormat(), minuteFormat()));
        return;
    }
    areaDrawnMethod = method;
    areaDrawnDate = date;
    updateAreaLineChart(map, method, date);
    widgetAreaTable->updateDatas(tableRows(rules::stayTable(method, map, dayFormat(), minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SearchFinished"), q, 1);
    widgetAreaLine->show();
    emit q->searchDone(1, true);
}

// ---- charts ----

void AreaPeopleStatistics::Private::updateTrafficBarChart(const QMap<QString, RegionFlowRecord> &rows, int method,
                                                          const QDate &date)
{
    const QColor enterColour = themeColor("$legend_color_1", QColor(0x3b, 0x8c, 0xff));
    const QColor leaveColour = themeColor("$legend_color_2", QColor(0x2e, 0xd1, 0xa3));
    if (!barSetTrafficEnter) {
        barSetTrafficEnter = new QBarSet(tr_("TK_AreaEnter"));
        barSetTrafficLeave = new QBarSet(tr_("TK_AreaLeave"));
        barSeriesTraffic = new QBarSeries;
        barSeriesTraffic->append(barSetTrafficEnter);
        barSeriesTraffic->append(barSetTrafficLeave);
        connect(barSeriesTraffic, &QBarSeries::hovered, q, &AreaPeopleStatistics::slotBarSelected);
        chartTrafficBar = newChart(false);
        chartTrafficBar->addSeries(barSeriesTraffic);
        axisXTrafficBar = new QBarCategoryAxis;
        axisXTrafficBar->setGridLineVisible(false);
        axisXTrafficBar->setLabelsColor(Qt::gray);
        chartTrafficBar->addAxis(axisXTrafficBar, Qt::AlignBottom);
        barSeriesTraffic->attachAxis(axisXTrafficBar);
        axisYTrafficBar = valueAxis();
        chartTrafficBar->addAxis(axisYTrafficBar, Qt::AlignLeft);
        barSeriesTraffic->attachAxis(axisYTrafficBar);
        chartViewTrafficBar = new ZNChartView(chartTrafficBar, widgetTrafficBar);
        chartViewTrafficBar->setObjectName(QStringLiteral("chartViewTrafficBar"));
        chartViewTrafficBar->setRenderHint(QPainter::Antialiasing);
        connect(chartViewTrafficBar, &ZNChartView::mouseMoved, q, [this](QPoint p) { callout.follow(p); });
        widgetTrafficBar->layout()->addWidget(chartViewTrafficBar);
    }
    // The page's own colours, set on its charts rather than on the window.
    barSetTrafficEnter->setColor(enterColour);
    barSetTrafficEnter->setBorderColor(Qt::transparent);
    barSetTrafficLeave->setColor(leaveColour);
    barSetTrafficLeave->setBorderColor(Qt::transparent);
    const QStringList labels = rules::flowLabels(method, date);
    QVector<int> enter(labels.size(), 0);
    QVector<int> leave(labels.size(), 0);
    for (const RegionFlowRecord &r : rows) {
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        if (slot >= 0 && slot < labels.size()) {
            enter[slot] = r.get_enterCount();
            leave[slot] = r.get_leaveCount();
        }
    }
    int largest = 0;
    QList<qreal> enterValues;
    QList<qreal> leaveValues;
    for (int i = 0; i < labels.size(); ++i) {
        enterValues.append(enter[i]);
        leaveValues.append(leave[i]);
        largest = std::max({largest, enter[i], leave[i]});
    }
    if (barSetTrafficEnter->count() > 0)
        barSetTrafficEnter->remove(0, barSetTrafficEnter->count());
    if (barSetTrafficLeave->count() > 0)
        barSetTrafficLeave->remove(0, barSetTrafficLeave->count());
    barSetTrafficEnter->append(enterValues);
    barSetTrafficLeave->append(leaveValues);
    chartTrafficBar->setTitle(dateEditTraffic->text() + QLatin1Char(' ') + tr_("TK_GuestFlowStatistics"));
    axisXTrafficBar->setCategories(labels);
    axisYTrafficBar->setRange(0, rules::axisTop(largest));
}

void AreaPeopleStatistics::Private::buildLineChart(const LineChart &c, const std::pair<const char *, const char *> &names,
                                                  QWidget *container, const char *viewName)
{
    *c.first = newLine(themeColor("$legend_color_1", QColor(0x3b, 0x8c, 0xff)));
    (*c.first)->setName(tr_(names.first));
    *c.second = newLine(themeColor("$legend_color_2", QColor(0x2e, 0xd1, 0xa3)));
    (*c.second)->setName(tr_(names.second));
    *c.chart = newChart(true);
    (*c.chart)->addSeries(*c.first);
    (*c.chart)->addSeries(*c.second);
    *c.axisX = new QCategoryAxis;
    (*c.axisX)->setGridLineVisible(false);
    (*c.axisX)->setLabelsColor(Qt::gray);
    (*c.axisX)->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    (*c.chart)->addAxis(*c.axisX, Qt::AlignBottom);
    *c.axisY = valueAxis();
    (*c.chart)->addAxis(*c.axisY, Qt::AlignLeft);
    for (QLineSeries *s : {*c.first, *c.second}) {
        s->attachAxis(*c.axisX);
        s->attachAxis(*c.axisY);
    }
    *c.view = new ZNChartView(*c.chart, container);
    (*c.view)->setObjectName(QLatin1String(viewName));
    (*c.view)->setRenderHint(QPainter::Antialiasing);
    connect(*c.view, &ZNChartView::mouseMoved, q, [this](QPoint p) { callout.follow(p); });
    container->layout()->addWidget(*c.view);
}

void AreaPeopleStatistics::Private::updateTrafficLineChart(const QMap<QString, RegionFlowRecord> &rows, int method,
                                                           const QDate &date)
{
    if (!lineSeriesTrafficEnter) {
        buildLineChart(LineChart{&lineSeriesTrafficEnter, &lineSeriesTrafficLeave, &axisXTrafficLine, &axisYTrafficLine,
                                 &chartTrafficLine, &chartViewTrafficLine},
                       {"TK_AreaEnter", "TK_AreaLeave"}, widgetTrafficLine, "chartViewTrafficLine");
        connect(lineSeriesTrafficEnter, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotInLineSelected);
        connect(lineSeriesTrafficLeave, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotOutLineSelected);
    }
    const QStringList labels = rules::flowLabels(method, date);
    QVector<QPointF> enter;
    QVector<QPointF> leave;
    int largest = 0;
    for (const RegionFlowRecord &r : rows) {
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        if (slot < 0 || slot >= labels.size())
            continue;
        enter.append(QPointF(slot, r.get_enterCount()));
        leave.append(QPointF(slot, r.get_leaveCount()));
        largest = std::max({largest, r.get_enterCount(), r.get_leaveCount()});
    }
    lineSeriesTrafficEnter->replace(enter);
    lineSeriesTrafficLeave->replace(leave);
    if (!enter.isEmpty()) {
        lineSeriesTrafficEnter->setPointsVisible(true);
        lineSeriesTrafficLeave->setPointsVisible(true);
    }
    chartTrafficLine->setTitle(dateEditTraffic->text() + QLatin1Char(' ') + tr_("TK_GuestFlowStatistics"));
    for (const QString &l : axisXTrafficLine->categoriesLabels())
        axisXTrafficLine->remove(l);
    for (int i = 0; i < labels.size(); ++i)
        axisXTrafficLine->append(labels[i], i);
    axisXTrafficLine->setRange(0, std::max(0, int(labels.size()) - 1));
    axisYTrafficLine->setRange(0, rules::axisTop(largest));
}

void AreaPeopleStatistics::Private::updateAreaLineChart(const QMap<QString, RegionStayRecord> &rows, int method,
                                                        const QDate &date)
{
    if (!lineSeriesAreaStay) {
        buildLineChart(LineChart{&lineSeriesAreaStay, &lineSeriesAreaPeak, &axisXAreaLine, &axisYAreaLine, &chartAreaLine,
                                 &chartViewAreaLine},
                       {"TK_AverageRegionalStay", "TK_Spike"}, widgetAreaLine, "chartViewAreaLine");
        connect(lineSeriesAreaStay, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotStayLineSelected);
        connect(lineSeriesAreaPeak, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotPeakLineSelected);
    }
    lineSeriesAreaPeak->setVisible(method != rules::Day);
    QVector<QPointF> stay;
    QVector<QPointF> peak;
    int largest = 0;
    for (const RegionStayRecord &r : rows) {
        const int x = rules::staySlotOf(method, date, rules::rowTime(r.get_time()));
        largest = std::max({largest, r.get_averageStay(), r.get_peak()});
        if (x < 0)
            continue;
        stay.append(QPointF(x, r.get_averageStay()));
        peak.append(QPointF(x, r.get_peak()));
    }
    lineSeriesAreaStay->replace(stay);
    lineSeriesAreaPeak->replace(peak);
    const bool markers = peak.size() == 1;
    lineSeriesAreaStay->setPointsVisible(markers);
    lineSeriesAreaPeak->setPointsVisible(markers);
    chartAreaLine->setTitle(dateEditArea->text() + comboBoxAreaStatisticalContent->currentText());
    for (const QString &l : axisXAreaLine->categoriesLabels())
        axisXAreaLine->remove(l);
    for (const auto &label : rules::stayAxisLabels(method, date))
        axisXAreaLine->append(label.second, label.first);
    axisXAreaLine->setRange(0, rules::stayAxisEnd(method, date));
    axisYAreaLine->setRange(0, rules::axisTop(largest));
}

void AreaPeopleStatistics::Private::exportChart(QWidget *chart, const char *pattern)
{
    const QString path = FileChooser::getSaveFileName(q, tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.jpg"));
    if (path.isEmpty())
        return;
    // Written whole or not at all: a picture that cannot be saved leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(file)) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SeleteFileOpenFaile"), q, 2);
        return;
    }
    const QPixmap picture = chart->grab();
    if (!picture.save(&file, "jpg") || !file.commit()) {
        file.cancelWriting();
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ExportFailed"), q, 2);
        return;
    }
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_Exportcompleted"), q, 1);
}

QString AreaPeopleStatistics::Private::flowSlotText(int index) const
{
    const QList<QDateTime> starts = rules::flowSlotStarts(trafficDrawnMethod, trafficDrawnDate);
    if (index < 0 || index >= starts.size())
        return QString();
    const QDateTime t = starts[index];
    return trafficDrawnMethod == rules::Day ? t.toString(minuteFormat()) : t.toString(dayFormat());
}

void AreaPeopleStatistics::Private::lineHovered(QLineSeries *other, int tab, const char *name, const QPointF &point,
                                               bool state)
{
    // The other line fades while one is pointed at.
    other->setOpacity(state ? 0.1 : 1);
    if (!state) {
        callout.hide();
        return;
    }
    const int x = qRound(point.x());
    QString when;
    if (tab == 0) {
        when = flowSlotText(x);
    } else {
        const QDateTime t = rules::staySlotTime(areaDrawnMethod, areaDrawnDate, x);
        when = t.toString(areaDrawnMethod == rules::Month ? dayFormat() : minuteFormat());
    }
    // Halves round upwards.
    const int value = int(std::floor(point.y() + 0.5));
    q->showCallout(when + QLatin1Char('\n') + tr_(name) + QStringLiteral("    ") + QString::number(value), QCursor::pos());
}

void AreaPeopleStatistics::Private::exportTable(int tab, const char *pattern)
{
    const QString path = FileChooser::getSaveFileName(q, tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    exportFilePath = path;
    // Asks the server again and writes the workbook instead of drawing.
    if (tab == 0)
        q->on_pushButtonTrafficSearch_clicked();
    else
        q->on_pushButtonAreaSearch_clicked();
}

// ---- the page ----

AreaPeopleStatistics::AreaPeopleStatistics(QWidget *parent) : BaseWidget(parent), d(std::make_unique<Private>(this))
{
    d->build();
    initForm();
    retranslateUi();
    for (QPushButton *b : {d->pushButtonTrafficReset, d->pushButtonTrafficSearch, d->pushButtonAreaReset, d->pushButtonAreaSearch})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QPushButton *b : {d->pushButtonTrafficExport, d->pushButtonAreaExport, d->pushButtonTrafficBar, d->pushButtonTrafficLine,
                           d->pushButtonTrafficTable, d->pushButtonAreaLine, d->pushButtonAreaTable})
        AppStyleHelper::updateWidgetStyle(b, 2);
    AppStyleHelper::updateWidgetStyle(d->line, 14);
    AppStyleHelper::updateWidgetStyle(d->line_2, 14);
}

AreaPeopleStatistics::~AreaPeopleStatistics() = default;

void AreaPeopleStatistics::initForm()
{
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AreaPeopleStatistics::slotDeviceInfoChanged);
    connect(DAXClientMultipleTarget::instance(), &DAXClientMultipleTarget::sig_RegionChanged, this, [this] { loadAreaList(); });
    loadAreaList();
    d->initDevComboBox();
    for (QDateEdit *edit : {d->dateEditTraffic, d->dateEditArea}) {
        edit->setDisplayFormat(dayFormat());
        edit->setDate(WallClock::currentDate());
        if (QCalendarWidget *cal = edit->calendarWidget())
            cal->installEventFilter(this);
    }
    d->setCalendarLocale();
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
}

void AreaPeopleStatistics::retranslateUi()
{
    d->tabWidget->setTabText(0, tr_("TK_GuestFlowStatistics"));
    d->tabWidget->setTabText(1, tr_("TK_RangeStatistics"));
    d->labelTrafficStatisticalMethods->setText(tr_("TK_StatisticalMethods"));
    d->labelTrafficDateTime->setText(tr_("TK_DateSelection"));
    d->labelTrafficStatisticalType->setText(tr_("TK_StatisticalType"));
    d->labelTrafficDev->setText(tr_("TK_Device"));
    d->labelAreaStatisticalContent->setText(tr_("TK_StatisticalContent"));
    d->labelAreaStatisticalMethods->setText(tr_("TK_StatisticalMethods"));
    d->labelAreaDateTime->setText(tr_("TK_DateSelection"));
    d->labelAreaTimeQuantum->setText(tr_("TK_StatisticalTimeQuantum"));
    d->labelArea->setText(tr_("TK_Area"));
    for (QPushButton *b : {d->pushButtonTrafficReset, d->pushButtonAreaReset})
        b->setText(tr_("TK_Reset"));
    for (QPushButton *b : {d->pushButtonTrafficSearch, d->pushButtonAreaSearch})
        b->setText(tr_("TK_Search"));
    for (QPushButton *b : {d->pushButtonTrafficExport, d->pushButtonAreaExport})
        b->setText(tr_("TK_Export"));
    const int placeholder = d->comboBoxTrafficDev->findData(AreaStatisticsRules::kUnset);
    if (placeholder >= 0)
        d->comboBoxTrafficDev->setItemText(placeholder, tr_("TK_PleaseSelectChannel"));

    d->fillMethods(d->comboBoxTrafficStatisticalMethods);
    const char *const typeKeys[] = {"TK_StatisticalByDev", "TK_StatisticalByDevs", "TK_StatisticalByArea"};
    const int types[] = {int(AreaStatisticsRules::OneChannel), int(AreaStatisticsRules::SeveralChannels),
                         int(AreaStatisticsRules::OneArea)};
    if (d->comboBoxTrafficStatisticalType->count() == 3) {
        for (int i = 0; i < 3; ++i)
            d->comboBoxTrafficStatisticalType->setItemText(i, tr_(typeKeys[i]));
    } else {
        d->comboBoxTrafficStatisticalType->clear();
        for (int i = 0; i < 3; ++i)
            d->comboBoxTrafficStatisticalType->addItem(tr_(typeKeys[i]), types[i]);
        d->comboBoxTrafficStatisticalType->setCurrentIndex(2);
    }
    d->fillMethods(d->comboBoxAreaStatisticalMethods);
    if (d->comboBoxAreaStatisticalContent->count() == 1)
        d->comboBoxAreaStatisticalContent->setItemText(0, tr_("TK_RegionPeopleStayStatistics"));
    else
        d->comboBoxAreaStatisticalContent->addItem(tr_("TK_RegionPeopleStayStatistics"));
    d->comboBoxAreaStatisticalContent->setCurrentIndex(0);
    d->comboBoxAreaStatisticalContent->setEnabled(false);
    // The tree's names follow the language; its ticks stay.
    const QVector<NODE> ticked = d->treeViewTrafficDevs->getItemDataChecked();
    d->treeViewTrafficDevs->clearItemData();
    d->initDevTreeView();
    if (!ticked.isEmpty())
        d->treeViewTrafficDevs->setChecked(ticked);
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
    d->relabelCharts();
    d->setCalendarLocale();
}

void AreaPeopleStatistics::doAfterWidgetShow()
{
    loadAreaList();
}

void AreaPeopleStatistics::releaseResource()
{
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &AreaPeopleStatistics::slotDeviceInfoChanged);
}

int AreaPeopleStatistics::pendingRequests() const
{
    return ClientRequest::pendingCount(this);
}

void AreaPeopleStatistics::loadAreaList()
{
    TelvarGetRegionRequestMessage req;
    req.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetRegionResponseMessage>(
            req, this,
            [this](TelvarGetRegionResponseMessage &answer) {
                d->comboBoxTrafficArea->clear();
                d->comboBoxArea->clear();
                for (const TelvarRegion &r : answer.get_regions()) {
                    // Area names are the operator's; only a name that is a key reads translated.
                    QString name = QString::fromStdString(r.get_region_name());
                    if (name.startsWith(QLatin1String("TK_")))
                        name = AppLanguageTr::translate(name);
                    d->comboBoxTrafficArea->addItem(name, r.get_id());
                    d->comboBoxArea->addItem(name, r.get_id());
                }
                d->comboBoxTrafficArea->setCurrentIndex(d->comboBoxTrafficArea->count() > 0 ? 0 : -1);
                d->comboBoxArea->setCurrentIndex(d->comboBoxArea->count() > 0 ? 0 : -1);
                emit areasLoaded();
            },
            [this](const ClientRequestError &error) {
                d->comboBoxTrafficArea->clear();
                d->comboBoxArea->clear();
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_GetRegionFail") + QString::number(error.code()), this, 2);
                emit areasLoaded();
            });
}

bool AreaPeopleStatistics::eventFilter(QObject *watched, QEvent *event)
{
    const bool traffic = watched == d->dateEditTraffic->calendarWidget();
    const bool area = watched == d->dateEditArea->calendarWidget();
    if ((traffic || area) && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        QDateEdit *edit = traffic ? d->dateEditTraffic : d->dateEditArea;
        const int method = traffic ? d->trafficMethod() : d->areaMethod();
        if (event->type() == QEvent::Show) {
            // Any date can be chosen, even in week mode.
            edit->clearMinimumDate();
            edit->clearMaximumDate();
        } else if (method == AreaStatisticsRules::Month) {
            edit->setDisplayFormat(monthFormat());
        } else if (method == AreaStatisticsRules::Day) {
            edit->setDisplayFormat(dayFormat());
        } else if (method == AreaStatisticsRules::Week) {
            d->setWeek(edit, edit->date());
            if (area)
                edit->setDisplayFormat(monthFormat());
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void AreaPeopleStatistics::showCallout(const QString &text, const QPoint &globalPos)
{
    d->callout.showAt(text, globalPos);
}

void AreaPeopleStatistics::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    qDebug() << "AreaPeopleStatistics::slotDeviceInfoChanged ";
    TelvarDevice *known = SessionDevices::getDevicesById(device.get_id());
    if (!known) {
        qCritical().noquote() << "AreaPeopleStatistics::slotDeviceInfoChanged slotDeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name()).left(64);
        return;
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, {*known}, SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = countingNodes(nodes);
    if (kept.isEmpty())
        return;
    switch (int(operatorType)) {
    case 0:
        d->treeViewTrafficDevs->appendItemData(kept, true);
        break;
    case 1:
        d->treeViewTrafficDevs->removeNode(kept);
        break;
    case 3:
        d->treeViewTrafficDevs->updateNode(kept);
        break;
    default:
        break;
    }
}

void AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked()
{
    d->searchTraffic(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonAreaSearch_clicked()
{
    d->searchArea(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonTrafficExport_clicked()
{
    d->isExporting = true;
    d->exportFilePath.clear();
    switch (d->stackedWidgetTraffic->currentIndex()) {
    case 0:
        d->exportChart(d->widgetTrafficBar, "GuestFlowStatisticsBarExport_%1.jpg");
        break;
    case 1:
        d->exportChart(d->widgetTrafficLine, "GuestFlowStatisticsLineExport_%1.jpg");
        break;
    case 2:
        d->exportTable(0, "GuestFlowStatisticsTableExport_%1.xlsx");
        break;
    default:
        break;
    }
    d->isExporting = false;
}

void AreaPeopleStatistics::on_pushButtonAreaExport_clicked()
{
    d->isExporting = true;
    d->exportFilePath.clear();
    switch (d->stackedWidgetArea->currentIndex()) {
    case 0:
        d->exportChart(d->widgetAreaLine, "AreaStatisticsLineExport_%1.jpg");
        break;
    case 1:
        d->exportTable(1, "AreaStatisticsTableExport_%1.xlsx");
        break;
    default:
        break;
    }
    d->isExporting = false;
}

void AreaPeopleStatistics::on_pushButtonTrafficReset_clicked()
{
    d->comboBoxTrafficArea->setCurrentIndex(d->comboBoxTrafficArea->count() > 0 ? 0 : -1);
    d->dateEditTraffic->setDate(WallClock::currentDate());
    d->comboBoxTrafficStatisticalMethods->setCurrentIndex(0);
    d->comboBoxTrafficStatisticalType->setCurrentIndex(2);
    QVector<NODE> all;
    d->treeViewTrafficDevs->getAllItemData(all);
    for (NODE &n : all)
        n.checked = true;
    d->treeViewTrafficDevs->setChecked(all);
    d->setPlaceholder();
    d->widgetTrafficBar->hide();
    d->widgetTrafficLine->hide();
}

void AreaPeopleStatistics::on_pushButtonAreaReset_clicked()
{
    d->comboBoxAreaStatisticalMethods->setCurrentIndex(0);
    d->comboBoxArea->setCurrentIndex(d->comboBoxArea->count() > 0 ? 0 : -1);
    d->dateEditArea->setDate(WallClock::currentDate());
    d->widgetAreaLine->hide();
}

void AreaPeopleStatistics::slotBarSelected(bool status, int index, QBarSet *barset)
{
    if (!barset)
        return;
    if (!status) {
        d->callout.hide();
        return;
    }
    const QString name = barset == d->barSetTrafficEnter ? tr_("TK_AreaEnter") : tr_("TK_AreaLeave");
    showCallout(d->flowSlotText(index) + QLatin1Char('\n') + name + QStringLiteral("    ")
                        + QString::number(barset->at(index), 'g', 6),
                QCursor::pos());
}

void AreaPeopleStatistics::slotInLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesTrafficLeave, 0, "TK_AreaEnter", point, state);
}

void AreaPeopleStatistics::slotOutLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesTrafficEnter, 0, "TK_AreaLeave", point, state);
}

void AreaPeopleStatistics::slotStayLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesAreaPeak, 1, "TK_AverageRegionalStay", point, state);
}

void AreaPeopleStatistics::slotPeakLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesAreaStay, 1, "TK_Spike", point, state);
}
