// Chart drawing and selection of the chart tab: the bar, line and doughnut
// charts, their titles, hover callouts, the delayed drill-down, sorting,
// the doughnut's sources and the clearing of lists and display.

#include "statistics/basicchart.h"

#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/snapdetailtypenames.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/charts/znchartcallout.h"
#include "clientlib/charts/znchartview.h"
#include "statistics/chartrules.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace QtCharts;

namespace {

QColor themeColor(const char *key)
{
    return QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(key));
}

// Recorders by device type code, or a recorder node type.
bool isRecorder(int typeCode)
{
    // The code may come from either numbering, so both checks are needed: as a device type and as
    // a tree node type.
    return DeviceTypes::isNVROrDVRDeviceType(typeCode) || DeviceTreeNodes::isNVROrDVRDevice(NodeType(typeCode));
}

// Beyond this many categories the axis shows no names.
constexpr int kMaxAxisLabels = 60;

// The category labels a grouped bar set carries, read back on hover.
const char *const kCategoryLabels = "categoryLabels";

} // namespace

// --- helpers

QString BasicChart::getTimeTypeText(int type) const
{
    // Words that qualify the title that follows ("hourly alarms"), not the
    // shared unit words, which read as "h alarms".
    switch (type) {
    // Types 2 and 3 are days and hours; any other value, including one out of range, reads as
    // monthly.
    case 2:
        return AppLanguageTr::translate("TK_Daily");
    case 3:
        return AppLanguageTr::translate("TK_Hourly");
    default:
        return AppLanguageTr::translate("TK_Monthly");
    }
}

// Keeps the list's order, so a name here and the value at the same position in getBarValues belong
// to the same entry.
QStringList BasicChart::getBarNames(const QList<NameValue> &list) const
{
    QStringList out;
    for (const NameValue &v : list)
        out << v.first;
    return out;
}

QList<int> BasicChart::getBarValues(const QList<NameValue> &list) const
{
    QList<int> out;
    for (const NameValue &v : list)
        out << v.second;
    return out;
}

int BasicChart::getMaxValue(const QList<int> &values)
{
    // An empty list has no largest element and max_element would return end(), which must not be
    // dereferenced. The 0 then goes to chartrules::axisTop as the maximum.
    if (values.isEmpty())
        return 0;
    return *std::max_element(values.begin(), values.end());
}

namespace basicchartdraw {
// The title keys of the bar, line and doughnut charts, a row per service type
// (1 to 9).
struct ChartTitleKeys
{
    const char *bar;
    const char *line;
    const char *pie;
};

// Looked up by position, service type minus 1, so type 5 reads the fifth row. Rows must stay in
// this order, and a new service type needs its row at the matching place.
const ChartTitleKeys kChartTitleKeys[] = {
    {"TK_AlarmStatisticsOfOrgas", "TK_AlarmStatisticsOfNum", "TK_AlarmStatisticsOfType"},
    {"TK_AlarmStatisticsOfDevices", "TK_AlarmStatisticsOfNum", "TK_AlarmStatisticsOfType"},
    {"TK_OnlineStatisticsOfOrgas", "TK_OnlineStatisticsOfNum", "TK_OnlineStatisticsOfType"},
    {"TK_OnlineStatisticsOfDevices", "TK_OnlineStatisticsOfNum", "TK_OnlineStatisticsOfType"},
    {"TK_TemperatureStatisticsOfNum", "TK_TemperatureStatisticsOfNum", "TK_TemperatureStatisticsOfType"},
    {"TK_TemperatureStatisticsOfPersons", "TK_TemperatureStatisticsOfNum", "TK_TemperatureStatisticsOfType"},
    {"TK_TrafficsStatisticsOfDevices", "TK_TrafficsStatisticsOfNum", "TK_TrafficsStatisticsOfType"},
    {"TK_TrafficsStatisticsOfDevices", "TK_TrafficsStatisticsOfNum", "TK_TrafficsStatisticsOfType"},
    {"TK_TemperatureStatisticsOfDevGroups", "TK_TemperatureStatisticsOfNum",
     "TK_StatisticalDistributionOfBodytemperatureSnapshot"},
};
} // namespace basicchartdraw

// Builds the rich text title for one of the three labels; a label that is neither the bar's nor
// the line's counts as the doughnut's. Bar titles carry just the chart's name, the other two also
// the time range, the selected bar and the time unit.
QString BasicChart::getChartTitle(QLabel *label)
{
    using basicchartdraw::kChartTitleKeys;
    const char *key = nullptr;
    const bool bar = label == ui->labelBarChartTitle;
    const bool line = label == ui->labelLineChartTitle;
    const int rows = int(sizeof(kChartTitleKeys) / sizeof(kChartTitleKeys[0]));
    // The bound comes from the table itself, so it grows with added rows. A service type outside
    // it leaves the key null and the title without its text.
    if (serviceType >= 1 && serviceType <= rows) {
        const basicchartdraw::ChartTitleKeys &keys = kChartTitleKeys[serviceType - 1];
        key = bar ? keys.bar : line ? keys.line : keys.pie;
        // The temperature doughnut of device groups shows the mask snapshots
        // when its source says so.
        if (serviceType == 9 && !bar && !line && comboBoxPie && comboBoxPie->count() > 0
            && comboBoxPie->currentData(Qt::UserRole).toInt() == 2)
            key = "TK_StatisticalDistributionOfMaskSnapshot";
    }
    const QString text = key ? AppLanguageTr::translate(key) : QString();
    if (bar)
        return QStringLiteral("<html><head><style>font{font-size:15px;}                           </style></head>"
                              "<body><font> %1</font></body></html>")
                .arg(text.toHtmlEscaped());
    // The bar title has returned by now, so this concerns the traffic doughnut, which is not
    // titled after a bar. It clears the member, not a copy: the line title and the line series
    // need that name and must be made before the doughnut, as reloadLineAndPieChart does.
    if (!line && (serviceType == 7 || serviceType == 8))
        selectedBarName.clear();
    // Names come from the server: escaped before they go into rich text.
    return QStringLiteral("<html><head><style>font{font-size:15px;} #f{color: ")
            + QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_5"))
            + QStringLiteral(";}</style></head><body><font id=\"f\"> %1 %2</font><font> %3 %4</font></body></html>")
                      .arg(ui->lineEdit->text().toHtmlEscaped(), selectedBarName.toHtmlEscaped(),
                           getTimeTypeText(queryType).toHtmlEscaped(), text.toHtmlEscaped());
}

// Sets the margins and gives all series of the chart one shared pair of axes. The series must be
// in the chart before this call: with none, it returns after the margins and creates no axes.
void BasicChart::decorateAxes(QChart *chart, const QStringList &categories, int axisTop)
{
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    const QList<QAbstractSeries *> series = chart->series();
    if (series.isEmpty())
        return;
    auto *axisX = new QBarCategoryAxis(chart);
    axisX->append(categories);
    axisX->setGridLineVisible(false);
    // Hundreds of names under the bars are unreadable and costly to lay out;
    // the callout names the bar under the mouse.
    axisX->setLabelsVisible(categories.size() <= kMaxAxisLabels);
    QPen axisPen(QColor(63, 65, 71));
    axisPen.setWidthF(1.5);
    axisX->setLinePen(axisPen);
    axisX->setLabelsBrush(QBrush(Qt::gray));
    auto *axisY = new QValueAxis(chart);
    axisY->setRange(0, axisTop);
    // Six ticks make five equal steps from 0 to axisTop: a top of 50 gives 0, 10, 20, 30, 40 and
    // 50. The labels are printed as whole numbers, so a top divisible by 5 matches them exactly.
    axisY->setTickCount(6);
    axisY->setLabelFormat(QStringLiteral("%d"));
    axisY->setLabelsBrush(QBrush(Qt::gray));
    QPen gridPen(QColor(63, 65, 71));
    gridPen.setWidth(1);
    gridPen.setStyle(Qt::DashLine);
    axisY->setGridLinePen(gridPen);
    axisY->setGridLineVisible(true);
    axisY->setLineVisible(false);
    // The axes have to belong to the chart before a series can be attached to them; addAxis also
    // hands their ownership to the chart.
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries *s : series) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
}

// --- bar charts

QChart *BasicChart::createBarChart()
{
    // Draws barDataList as one bar per entry. Device bars, service types 2 and 4, are split by
    // colour into cameras and recorders, other types use one set and no legend. The caller
    // receives a chart without a view and has to hand it on.
    ui->labelBarChartTitle->setText(getChartTitle(ui->labelBarChartTitle));
    auto *chart = new QChart;
    auto *series = new QStackedBarSeries(chart);
    const QColor first = themeColor("$word_tabbar2_select");
    // The split uses two stacked sets with one value each per bar, the other being 0. A recorder
    // counted 7 adds 0 to the first set and 7 to the second, so the column is 7 high, in the
    // recorder colour, and both sets keep the same length.
    if (serviceType == 2 || serviceType == 4) {
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignTop);
        chart->legend()->setLabelColor(themeColor("$word_color_2"));
        auto *ipc = new QBarSet(AppLanguageTr::translate("TK_IPC"));
        ipc->setColor(first);
        ipc->setBorderColor(first);
        auto *recorders = new QBarSet(AppLanguageTr::translate("TK_NVRAndDVR"));
        recorders->setColor(QColor(QStringLiteral("#2CACCE")));
        recorders->setBorderColor(QColor(QStringLiteral("#2CACCE")));
        for (int i = 0; i < barDataList.size(); ++i) {
            // The type list pairs with the bars by position: equal labels stay apart.
            const NameValue *type = nullptr;
            if (i < barDevTypeList.size() && barDevTypeList.at(i).first == barDataList.at(i).first) {
                type = &barDevTypeList.at(i);
            } else {
                // If the positions do not agree, the first type entry with the bar's label is
                // used.
                for (const NameValue &t : qAsConst(barDevTypeList))
                    if (!type && t.first == barDataList.at(i).first)
                        type = &t;
            }
            if (!type)
                continue;
            const int value = barDataList.at(i).second;
            // Type code 1 goes to the camera set without asking isRecorder, which would also
            // compare the number with the tree node types.
            if (type->second != 1 && isRecorder(type->second)) {
                *ipc << 0;
                *recorders << value;
            } else {
                *ipc << value;
                *recorders << 0;
            }
        }
        series->append(ipc);
        series->append(recorders);
    } else {
        chart->legend()->hide();
        auto *set = new QBarSet(AppLanguageTr::translate("TK_Organization"));
        set->setColor(first);
        set->setBorderColor(first);
        for (const NameValue &v : qAsConst(barDataList))
            *set << v.second;
        series->append(set);
    }
    if (series->count() == 0) {
        delete series;
        decorateAxes(chart, {}, 0);
        return chart;
    }
    // The width is a share of the category's slot. A lone bar has the whole plot as its slot, so
    // it gets half the usual share to avoid a broad block.
    series->setBarWidth(barDataList.size() < 2 ? 0.075 : 0.15);
    chart->addSeries(series);
    connect(series, &QAbstractBarSeries::hovered, this, &BasicChart::slotBarSelected);
    // The top of the axis is taken over both bar lists, so it never lies below a value of the
    // second list because only the first was looked at.
    QList<int> values = getBarValues(barDataList) + getBarValues(barDataList2);
    decorateAxes(chart, getBarNames(barDataList), chartrules::axisTop(serviceType, getMaxValue(values)));
    return chart;
}

// Draws two bars side by side per category, from barDataList and barDataList2. The names come from
// the first list alone, so both lists must hold the same categories in the same order.
QChart *BasicChart::createGroupedBarChart()
{
    ui->labelBarChartTitle->setText(getChartTitle(ui->labelBarChartTitle));
    auto *chart = new QChart;
    auto *series = new QBarSeries(chart);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(themeColor("$word_color_2"));
    // Service type 9 compares accepted with unaccepted alarms; the other types drawn this way
    // compare vehicles with pedestrians.
    const bool alarms = serviceType == 9;
    auto *set1 = new QBarSet(AppLanguageTr::translate(alarms ? "TK_AlarmAccepted" : "TK_Vehicle"));
    auto *set2 = new QBarSet(AppLanguageTr::translate(alarms ? "TK_AlarmUnAccepted" : "TK_Pedestrian"));
    set1->setColor(themeColor("$word_tabbar2_select"));
    set1->setBorderColor(themeColor("$word_tabbar2_select"));
    set2->setColor(QColor(QStringLiteral("#2CACCE")));
    set2->setBorderColor(QColor(QStringLiteral("#2CACCE")));
    for (const NameValue &v : qAsConst(barDataList))
        *set1 << v.second;
    for (const NameValue &v : qAsConst(barDataList2))
        *set2 << v.second;
    const QStringList labels = getBarNames(barDataList);
    // On hover only the bar set and an index arrive, and the set's own label names the series, not
    // the category. Storing the names on both sets lets slotBarSelected find the category
    // whichever bar was hit.
    set1->setProperty(kCategoryLabels, labels);
    set2->setProperty(kCategoryLabels, labels);
    series->append(set1);
    series->append(set2);
    if (series->count() == 0) {
        delete series;
        decorateAxes(chart, {}, 0);
        return chart;
    }
    // The width covers the whole group, so it grows with the number of sets: two sets give 0.15,
    // and each bar keeps 0.075.
    series->setBarWidth(series->count() * 0.075);
    chart->addSeries(series);
    connect(series, &QAbstractBarSeries::hovered, this, &BasicChart::slotBarSelected);
    decorateAxes(chart, labels,
                 chartrules::axisTop(serviceType, getMaxValue(getBarValues(barDataList) + getBarValues(barDataList2))));
    return chart;
}

// --- line charts

namespace {

// Shortens hourly labels to the two digits of the hour: 2024-03-05 14:00:00 becomes 14. The length
// test makes sure that characters 11 and 12 exist; shorter labels and those of the other time
// units stay whole.
QStringList lineCategories(const QStringList &labels, int queryType)
{
    QStringList out;
    for (const QString &l : labels)
        out << (queryType == 3 && l.size() > 12 ? l.mid(11, 2) : l);
    return out;
}

// Uses the list position as x and the count as y. That puts each point at the centre of its
// category, and slotLineSelected depends on it to get from a point back to its list entry. The
// series has no parent until a chart takes it.
QLineSeries *makeLine(const QList<BasicChart::NameValue> &points, const QString &name, const QColor &pen,
                      const QColor &labels)
{
    auto *series = new QLineSeries;
    series->setName(name);
    for (int i = 0; i < points.size(); ++i)
        series->append(i, points.at(i).second);
    QPen p(pen);
    p.setWidth(3);
    p.setStyle(Qt::SolidLine);
    series->setPen(p);
    QFont font;
    font.setPixelSize(20);
    series->setPointLabelsFont(font);
    series->setPointLabelsColor(labels);
    series->setPointsVisible(true);
    return series;
}

} // namespace

QChart *BasicChart::createLineChart()
{
    // One line, named after the selected bar. The name has to be set before this call, since the
    // legend and the title both read it while the chart is built.
    QLineSeries *series = makeLine(lineDataList, selectedBarName, themeColor("$word_color_4"), QColor(157, 172, 253));
    connect(series, &QLineSeries::hovered, this, &BasicChart::slotLineSelected);
    return lineChartOf({series}, getBarValues(lineDataList));
}

// Builds the two lines of service types 7 to 9. The object names Line1 and Line2 are not for
// display: the hover handler uses them to pick lineDataList or lineDataList2. A missing curve name
// gives an empty legend text, as value() tolerates an index past the end.
QChart *BasicChart::createDoubleLineChart()
{
    QLineSeries *line1 = makeLine(lineDataList, m_curves.names.value(0), themeColor("$word_color_4"), QColor(157, 172, 253));
    line1->setObjectName(QStringLiteral("Line1"));
    QLineSeries *line2 = makeLine(lineDataList2, m_curves.names.value(1), QColor(QStringLiteral("#2CACCE")),
                                  QColor(QStringLiteral("#2CACCE")));
    line2->setObjectName(QStringLiteral("Line2"));
    for (QLineSeries *s : {line1, line2}) {
        // QLineSeries::hovered passes the point and the state but not the series, so the lambda
        // captures it and records its name before slotLineSelected reads the property.
        connect(s, &QLineSeries::hovered, this, [this, s](const QPointF &point, bool state) {
            // The sender decides which list the hover reads.
            setProperty("hoveredLine", s->objectName());
            slotLineSelected(point, state);
        });
    }
    return lineChartOf({line1, line2}, getBarValues(lineDataList) + getBarValues(lineDataList2));
}

// The line chart's title, axes over the first list's labels (the highest of
// values sets the top) and legend; the chart takes the lines.
QChart *BasicChart::lineChartOf(const QList<QLineSeries *> &lines, const QList<int> &values)
{
    ui->labelLineChartTitle->setText(getChartTitle(ui->labelLineChartTitle));
    auto *chart = new QChart;
    // The series go in first because decorateAxes attaches its axes to whatever the chart already
    // holds. Both lines share the first list's labels, so equal positions must mean equal times.
    for (QLineSeries *s : lines)
        chart->addSeries(s);
    decorateAxes(chart, lineCategories(getBarNames(lineDataList), queryType),
                 chartrules::axisTop(serviceType, getMaxValue(values)));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setLabelColor(themeColor("$word_color_2"));
    chart->legend()->setVisible(true);
    return chart;
}

// --- doughnut

QChart *BasicChart::createPieChart()
{
    // Draws pieDataList as a ring with its own legend beside it. The trimmed list is written back
    // to pieDataList, so drawing changes the stored slices.
    ui->labelPieChartTitle->setText(getChartTitle(ui->labelPieChartTitle));
    auto *chart = new QChart;
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    auto *series = new QPieSeries(chart);
    series->setPieSize(0.86);
    series->setHoleSize(0.618);
    // Read before the list is trimmed, so the sum that the shares are divided by does not depend
    // on what the trimming does.
    const long long total = m_pie.total();
    const QString other = AppLanguageTr::translate("TK_Other");
    pieDataList = chartrules::trimDoughnut(pieDataList, other);
    // The first entry is an unused place, because the colour of slice 0 comes from the theme when
    // the slice is made. Slices from the seventh on get no colour here and keep the one the chart
    // gives them.
    static const QColor palette[] = {QColor(), QColor(225, 79, 113), QColor(67, 178, 249), QColor(249, 206, 79),
                                     QColor(159, 80, 255), QColor(182, 182, 182)};
    // For service type 9 the colour follows the meaning of a slice, not its position, so normal
    // temperature looks the same whichever slices are present. The match is on translated text:
    // the slice names must be translations of these keys in the current language.
    const struct { const char *key; const char *color; } byLabel[] = {
            {"TK_NormalTemperature", "$word_normaltemp"}, {"TK_OvertemperatureOfHighTemperature", "$word_overtemp"},
            {"TK_LowTemp", "$word_lowtemp"},               {"TK_AbnormalTemperature", "$word_anormaltemp"},
            {"TK_MaskWeared", "$word_weared"},             {"TK_MaskUncovered", "$word_uncovered"},
            {"TK_MaskUndetected", "$word_undetected"}};
    for (int i = 0; i < pieDataList.size(); ++i) {
        const NameValue &v = pieDataList.at(i);
        // The arg calls apply to the literal and not to the slice's name, so a percent sign in the
        // name stays as it is. With a share text of 25 and a value of 5, a slice named Fire reads:
        // Fire | 25% 5.
        auto *slice = series->append(v.first + QStringLiteral(" | %1% %2").arg(chartrules::shareText(v.second, total)).arg(v.second),
                                     v.second);
        slice->setBorderColor(Qt::transparent);
        if (serviceType == 9) {
            for (const auto &entry : byLabel)
                if (AppLanguageTr::translate(entry.key) == v.first)
                    slice->setColor(themeColor(entry.color));
        } else if (i < 6) {
            slice->setColor(i == 0 ? themeColor("$background_chart_color_1") : palette[i]);
        }
    }
    chart->addSeries(series);
    connect(series, &QPieSeries::hovered, this, &BasicChart::slotPieSelected);
    // The plot area changes with the layout and the window size, and placePieTotal has to follow
    // it each time.
    connect(chart, &QChart::plotAreaChanged, this, &BasicChart::placePieTotal);
    chart->legend()->hide();
    // Called after the loop because the legend copies each slice's colour and finished label; it
    // does not follow later changes to them.
    fillPieLegend(series);
    return chart;
}

void BasicChart::fillPieLegend(const QPieSeries *series)
{
    // The legend widget is created once, as a child of the doughnut's widget, and refilled for
    // each new chart.
    if (!pieLegend) {
        pieLegend = new QWidget(ui->widgetPieChart);
        pieLegend->setObjectName(QStringLiteral("pieLegend"));
        auto *rows = new QVBoxLayout(pieLegend);
        rows->setContentsMargins(8, 0, 8, 0);
        rows->setSpacing(6);
    }
    // The cast relies on the layout set at creation; another layout type there would need a change
    // here too.
    auto *rows = static_cast<QVBoxLayout *>(pieLegend->layout());
    // takeAt removes the item from the layout but deletes nothing, so the label and the item are
    // both freed here. For the two stretches widget() is null and the first delete does nothing.
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rows->addStretch(1);
    const QString word = themeColor("$word_color_2").name();
    const QList<QPieSlice *> slices = series->slices();
    // The widest entry decides the legend's minimum width, with 24 pixels added and a limit of
    // 300: a widest text of 200 gives 224, one of 290 gives 300 and may wrap.
    int widest = 0;
    for (QPieSlice *slice : slices) {
        auto *row = new QLabel(pieLegend);
        row->setObjectName(QStringLiteral("pieLegendEntry"));
        row->setTextFormat(Qt::RichText);
        // Narrow windows wrap an entry rather than squeeze the doughnut away.
        row->setWordWrap(true);
        row->setText(QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;<span style=\"color:%2\">%3</span>")
                             .arg(slice->color().name(), word, slice->label().toHtmlEscaped()));
        row->setAccessibleName(slice->label());
        rows->addWidget(row);
        // Polishing applies the style sheet's font now instead of at first show; without it the
        // next line could measure with the default font. It measures the plain bullet, space and
        // label, since the row's own text contains markup.
        row->ensurePolished();
        widest = qMax(widest, row->fontMetrics().horizontalAdvance(QStringLiteral("\u25cf\u00a0") + slice->label()));
    }
    rows->addStretch(1);
    // Each entry on one line where the tab has the room; a long one wraps
    // rather than take the doughnut's place.
    pieLegend->setMinimumWidth(qMin(widest + 24, 300));
}

// Redraws what depends on the selected bar and leaves the bar chart as it is. The line is built
// before the doughnut, whose title can clear selectedBarName. Both branches end in restyleCharts,
// once for all the charts replaced.
void BasicChart::reloadLineAndPieChart()
{
    if (lineChartView)
        replaceChart(lineChartView, serviceType >= 7 && serviceType <= 9 ? createDoubleLineChart() : createLineChart());
    // The online statistics keep the doughnut they have.
    if (serviceType != 3 && serviceType != 4)
        reloadPieChart();
    else
        restyleCharts();
}

// Also used alone when only the doughnut's source changes. A new chart has none of the view's
// styling, so restyleCharts must follow the replacement.
void BasicChart::reloadPieChart()
{
    if (pieChartView)
        replaceChart(pieChartView, createPieChart());
    restyleCharts();
}

void BasicChart::restyleCharts()
{
    setChartViewStyle(true);
    applyChartPalette();
    updateChartOverlays();
}

// setChart gives the new chart to the view and releases the old one to the caller, who must free
// it. The deletion is deferred because the call may come, directly or not, from a signal of the
// old chart or its series. The view must already have a chart.
void BasicChart::replaceChart(ZNChartView *view, QChart *chart)
{
    QChart *old = view->chart();
    view->setChart(chart);
    old->deleteLater();
}

// --- callouts and hover

void BasicChart::showCallout(const QString &text, const QPoint &globalPos)
{
    // Keeps what showAt returns, so that the hover handlers can hide the callout when the mouse
    // leaves.
    labelCallout = callout->showAt(text, globalPos);
}

void BasicChart::slotRecvMouseMove(QPoint point)
{
    callout->follow(point);
}

// Shows the callout at once but delays the drill-down through hoverTimer, as each one costs server
// requests.
void BasicChart::slotBarSelected(bool state, int index, QBarSet *barset)
{
    if (!barset)
        return;
    // Leaving a bar just hides the callout. The selected bar remains, so the line and the doughnut
    // go on showing it.
    if (!state || index < 0 || index >= barDataList.size()) {
        if (labelCallout && labelCallout->isVisible())
            labelCallout->hide();
        return;
    }
    QString label;
    double value = 0;
    // In grouped charts each category has two values, so the value is read from the hovered set
    // and the callout names that set; the category's name goes into the selection.
    if (serviceType >= 7 && serviceType <= 9) {
        label = barset->property(kCategoryLabels).toStringList().value(index);
        value = barset->at(index);
        showCallout(calloutFormat.arg(ui->lineEdit->text().toHtmlEscaped(), barset->label().toHtmlEscaped(),
                                      QString::number(value, 'g', 6)),
                    QCursor::pos());
    } else {
        label = barDataList.at(index).first;
        value = barDataList.at(index).second;
        showCallout(calloutFormat.arg(ui->lineEdit->text().toHtmlEscaped(), label.toHtmlEscaped(), QString::number(value, 'g', 6)),
                    QCursor::pos());
    }
    // Comparing the index as well as the label tells apart neighbouring bars with equal names.
    // Coming back to the selected bar starts nothing. Starting a running timer begins its wait
    // anew, so sweeping across ten bars leads to a request for the last one, not for ten.
    if (label != selectedBarName || index != selectedBarIndex) {
        selectedBarName = label;
        selectedBarIndex = index;
        hoverTimer->start(hoverDelayMs);
    }
}

void BasicChart::slotBarSetChanged(QString &barId)
{
    // The hovered position first, so bars with equal labels keep their own keys.
    const int entry = m_bars.entryOf(barId, selectedBarIndex);
    // No entry belongs to the bar any more, for instance because the lists have changed during the
    // delay.
    if (entry < 0)
        return;
    // The redraw is passed on as a callback, to run when the new data is in; drawing right after
    // the call could show the previous lists.
    getChartDataByBarId(devDataList.at(entry).second, [this] { reloadLineAndPieChart(); });
}

void BasicChart::slotLineSelected(QPointF point, bool state)
{
    if (!state) {
        if (labelCallout && labelCallout->isVisible())
            labelCallout->hide();
        return;
    }
    // Reverses makeLine, where x is the list position: a hover reported at 2.9 belongs to entry 3.
    // The range check below catches positions beyond either end.
    const int i = qRound(point.x());
    const QList<NameValue> *list = &lineDataList;
    QString name = selectedBarName;
    if (serviceType >= 7 && serviceType <= 9) {
        const bool second = property("hoveredLine").toString() == QLatin1String("Line2");
        list = second ? &lineDataList2 : &lineDataList;
        name = m_curves.names.value(second ? 1 : 0);
    }
    if (i < 0 || i >= list->size())
        return;
    // Labels are parsed with the raw pattern of the time unit and then written in the chosen
    // display format. Other units are read as plain days, and a label that does not parse gives an
    // empty time.
    const QString pattern = queryType >= 1 && queryType <= 3 ? chartrules::rawPattern(queryType) : QStringLiteral("yyyy-MM-dd");
    const QString time = QDateTime::fromString(list->at(i).first, pattern)
                                 .toString(DateTimeFormat::chosen(pattern));
    showCallout(calloutFormat.arg(time.toHtmlEscaped(), name.toHtmlEscaped(), QString::number(list->at(i).second)),
                QCursor::pos());
}

void BasicChart::slotPieSelected(QPieSlice *slice, bool state)
{
    if (!slice)
        return;
    // The hovered slice moves out by a tenth of the radius and returns on leave. Its label already
    // holds the share and the count, so the callout's third place stays empty.
    slice->setExplodeDistanceFactor(0.1);
    slice->setExploded(state);
    if (state)
        showCallout(calloutFormat.arg(ui->lineEdit->text().toHtmlEscaped(), slice->label().toHtmlEscaped(), QString()),
                    QCursor::pos());
    else if (labelCallout && labelCallout->isVisible())
        labelCallout->hide();
}

// --- sorting

// Re-orders every bar list together: the second set, the keys and the type
// codes stay with their bars.
void BasicChart::applySort(bool descending)
{
    // A new order usually puts another bar first, so the line and the doughnut must move to that
    // bar. When sort returns false, nothing is selected or drawn again.
    if (m_bars.sort(descending))
        selectFirstBar();
}

// Sorts the loaded bars, then shows the choice on the two buttons and records it in sortDesc. The
// buttons exclude each other only because both handlers set both highlights.
void BasicChart::on_pushButtonAsc_clicked()
{
    applySort(false);
    setButtonHighlight(ui->pushButtonAsc, true);
    setButtonHighlight(ui->pushButtonDesc, false);
    sortDesc = false;
}

void BasicChart::on_pushButtonDesc_clicked()
{
    applySort(true);
    setButtonHighlight(ui->pushButtonAsc, false);
    setButtonHighlight(ui->pushButtonDesc, true);
    sortDesc = true;
}

// Unlike a hover, this redraws all the charts through loadChart, since the bars themselves have
// changed their order.
void BasicChart::selectFirstBar()
{
    if (devDataList.isEmpty() || barDataList.isEmpty())
        return;
    // The keys follow the bars, so the first key is the first bar's; the
    // charts are drawn again once its drill-down is in.
    getChartDataByBarId(devDataList.first().second, [this] { loadChart(); });
}

// --- doughnut sources

// The traffic details the doughnut shows: 4 vehicles, 2 pedestrians.
int BasicChart::detailTarget() const
{
    return ui->carRadio->isChecked() ? 4 : 2;
}

// Switches the doughnut to another view of data already fetched, without a new request. What the
// item's number means depends on the service type: a major type of the traffic details for 7 and
// 8, one of two sources for 5 and 9.
void BasicChart::slot_switchPieType(int index)
{
    if (!comboBoxPie)
        return;
    const int kind = comboBoxPie->itemData(index, Qt::UserRole).toInt();
    if (serviceType == 7 || serviceType == 8) {
        // If there are no details for the chosen target, m_pie stays as it is and the same slices
        // are drawn again.
        if (!m_pieSources.details.isEmpty()) {
            const int target = detailTarget();
            if (m_pieSources.details.contains(target))
                m_pie = ChartDoughnut::byMajorType(m_pieSources.details.value(target), kind);
        }
    } else if (serviceType == 5) {
        // Only the doughnut changes: the bars and the line stay.
        if (kind == 2)
            m_pie = ChartDoughnut::byReason(m_pieSources.second);
        else if (kind == 1)
            m_pie = ChartDoughnut::byNumber(m_pieSources.first);
    } else if (serviceType == 9) {
        // As for type 5, any kind other than 1 and 2 keeps the current slices; an index of -1 ends
        // up there too, because an invalid item's number is 0.
        if (kind == 1)
            m_pie = ChartDoughnut::byTemperature(m_pieSources.first);
        else if (kind == 2)
            m_pie = ChartDoughnut::byMask(m_pieSources.second);
    } else {
        // The other service types have a single doughnut source, so there is nothing to switch or
        // redraw.
        return;
    }
    reloadPieChart();
}

// Reacts to the choice between vehicles and pedestrians: picks the details of the new target,
// shows their first major type and offers the target's major types in the combo box.
void BasicChart::slot_switchPieChart(QAbstractButton *p_Button)
{
    Q_UNUSED(p_Button)
    clearPieChartData();
    const int target = detailTarget();
    const bool has = m_pieSources.hasDetails(target);
    if (has)
        m_pie = ChartDoughnut::byMajorType(m_pieSources.details.value(target), m_pieSources.firstMajorType(target));
    if (comboBoxPie) {
        // The old entries belong to the other target and have to go even if the new one has none.
        // The box then stays empty and the doughnut is drawn without slices.
        comboBoxPie->clear();
        if (has)
            for (int major : m_pieSources.majorTypes(target))
                comboBoxPie->addItem(QIcon(), SnapDetailTypeNames::getSnapDetailMajorTypeName(major), major);
        if (comboBoxPie->count() > 0)
            comboBoxPie->setCurrentIndex(0);
        reloadPieChart();
    }
}

// --- clearing

void BasicChart::clearBarChartData()
{
    m_bars.clear();
}

void BasicChart::clearPieAndLineChartData()
{
    // Empties both curves and the doughnut's slices but not m_pieSources, so this alone does not
    // take away the data behind the doughnut's combo box.
    m_curves.clear();
    m_pie.slices.clear();
}

void BasicChart::clearPieChartData()
{
    m_pie.slices.clear();
}

// Empties the tab between two queries. The charts are hidden inside their views, not deleted, so a
// view still has a chart that replaceChart can exchange.
void BasicChart::clearChartDisplay()
{
    ui->labelLineChartTitle->clear();
    ui->labelBarChartTitle->clear();
    ui->labelPieChartTitle->clear();
    // The paging buttons, the total and the combo box can be null, so each pointer is tested
    // before it is hidden.
    for (QWidget *w : {static_cast<QWidget *>(pushButtonPrevious), static_cast<QWidget *>(pushButtonNext),
                       static_cast<QWidget *>(labelPiecount), static_cast<QWidget *>(comboBoxPie)})
        if (w)
            w->hide();
    for (QChartView *view : qAsConst(chartViewList))
        view->chart()->hide();
    m_answer.reset();
    // The sources must go along with the slices; otherwise switching the combo box would bring the
    // previous query's doughnut back.
    m_pieSources.clear();
    clearPieChartData();
}

void BasicChart::clearAllSeries()
{
    for (QChartView *view : qAsConst(chartViewList)) {
        QChart *chart = view->chart();
        // The series go before the axes they are attached to. Only horizontal axes are removed,
        // and axes() returns a separate list, so removing from the chart does not disturb the
        // loop.
        chart->removeAllSeries();
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
            chart->removeAxis(axis);
    }
}
