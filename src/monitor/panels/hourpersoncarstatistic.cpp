/*
 * Draws two bar sets per hour in a chart that is built on the first updateStatistics and refilled
 * by later ones. Each update stores the values, then refreshChart moves them into the bar sets and
 * fits the count axis. The hour labels run on a path of their own: each change of the plot area
 * calls fitHourLabels, which thins them to what the width can hold. Until the first update the
 * chart members are null.
 */
#include "monitor/panels/hourpersoncarstatistic.h"
#include "monitor/panels/panelparts.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace QtCharts;

namespace {

// The steps the hours may be read in: each divides the day evenly.
constexpr int kLabelSteps[] = {1, 2, 3, 4, 6, 8, 12};
// A chart gives each label of an axis the plot's width shared by one more
// than the labels, less 4 px on either side, and cuts what is wider to
// "..."; the label's box is its text and 4 px of margin on either side.
constexpr qreal kLabelPadding = 4.0;
constexpr qreal kTextMargin = 4.0;

} // namespace

HourPersonCarStatistic::HourPersonCarStatistic(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HourPersonCarStatistic"));
    resize(919, 220);
    setMinimumSize(0, 220);
    setMaximumSize(QWIDGETSIZE_MAX, 220);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(4);
    root->setContentsMargins(4, 4, 4, 4);
    auto *head = panelparts::titleRow(this, m_title, 0);
    root->addLayout(head);
    panelparts::addLine(this, root);
    m_chartArea = panelparts::chartArea(this, root, "verticalLayout_2");
    retranslateUi();
}

// The bar sets exist only after the first update, hence the check; the constructor calls this
// before then.
void HourPersonCarStatistic::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_24hPersonCarStatistic"));
    if (m_chartsBuilt) {
        m_personSet->setLabel(AppLanguageTr::translate("TK_FlowPerson"));
        m_carSet->setLabel(AppLanguageTr::translate("TK_Car"));
    }
}

// A QMap hands out keys and values in ascending key order, so the two-digit keys put value i,
// label i and bar i on the same hour. One leading zero is dropped: "07" reads "7" and "00" reads
// "0".
void HourPersonCarStatistic::updateStatistics(QMap<QString, double> personsByHour, QMap<QString, double> carsByHour)
{
    m_personValues = QVector<double>::fromList(personsByHour.values());
    m_carValues = QVector<double>::fromList(carsByHour.values());
    m_hourLabels.clear();
    for (const QString &key : personsByHour.keys())
        m_hourLabels << (key.startsWith(QLatin1Char('0')) ? key.mid(1) : key);
    if (!m_chartsBuilt) {
        createChart();
        m_chartsBuilt = true;
    }
    refreshChart();
}

// Runs once, from the first update, and takes the hour categories from that update's labels. An
// axis must be added to the chart before the series can be attached to it.
void HourPersonCarStatistic::createChart()
{
    m_personSet = panelparts::barSet(this, "TK_FlowPerson");
    m_carSet = panelparts::barSet(this, "TK_Car");
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);
    m_barSeries = new QBarSeries(this);
    m_barSeries->append(m_personSet);
    m_barSeries->append(m_carSet);
    connect(m_barSeries, &QBarSeries::hovered, this, &HourPersonCarStatistic::slotBarSelected);
    m_hourChart = new QChart;
    m_hourChart->addSeries(m_barSeries);
    panelparts::styleChart(m_hourChart, Qt::AlignBottom);
    m_hourAxis = new QBarCategoryAxis(this);
    m_hourAxis->append(m_hourLabels);
    m_countAxis = new QValueAxis(this);
    m_hourChart->addAxis(m_hourAxis, Qt::AlignBottom);
    m_hourChart->addAxis(m_countAxis, Qt::AlignLeft);
    m_barSeries->attachAxis(m_hourAxis);
    m_barSeries->attachAxis(m_countAxis);
    panelparts::styleAxes(m_countAxis, m_hourAxis);
    // The bars keep to the hour axis; the hours read on the label axis, in
    // the same place, so the hidden axis takes none of the chart's height.
    m_hourAxis->setVisible(false);
    m_hourLabelAxis = new QCategoryAxis(this);
    m_hourLabelAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_hourLabelAxis->setGridLineVisible(false);
    m_hourLabelAxis->setLabelsColor(Qt::gray);
    m_hourLabelAxis->setLabelsFont(m_hourAxis->labelsFont());
    m_hourChart->addAxis(m_hourLabelAxis, Qt::AlignBottom);
    // Connected only now because fitHourLabels uses both hour axes; the direct call after it fills
    // the label axis without waiting for the plot area to change.
    connect(m_hourChart, &QChart::plotAreaChanged, this, &HourPersonCarStatistic::fitHourLabels);
    fitHourLabels();
    QFont font = m_countAxis->labelsFont();
    font.setPixelSize(12);
    m_countAxis->setLabelsFont(font);
    // Without any counts the axis shows 0 to 100, and refreshChart leaves that range alone until a
    // count arrives.
    if (panelparts::total(m_personValues) > 0 || panelparts::total(m_carValues) > 0)
        m_countAxis->applyNiceNumbers();
    else
        m_countAxis->setRange(0, 100);
    // The view takes ownership of the chart, which was created without a parent.
    m_hourChartView = new QChartView(m_hourChart, m_chartArea);
    m_hourChartView->setObjectName(QStringLiteral("hourChartView"));
    m_hourChartView->setRenderHint(QPainter::Antialiasing);
    m_hourChartView->setStyleSheet(QStringLiteral("background:transparent;"));
    m_chartArea->layout()->addWidget(m_hourChartView);
}

// The persons' maximum is the starting value for the vehicles', so most covers both sets. When it
// is 0 the axis keeps its last range.
void HourPersonCarStatistic::refreshChart()
{
    const long long most = panelparts::maximum(m_carValues, panelparts::maximum(m_personValues));
    panelparts::showValues(m_personSet, m_personValues);
    panelparts::showValues(m_carSet, m_carValues);
    if (most > 0)
        panelparts::countRange(m_countAxis, most);
}

// Takes the smallest step whose labels fit. With 24 hours, a widest label of 14 px and a plot of
// 600 px, a label needs 14 + 8 + 8 + 1 = 31 px: step 1 offers 600 / 25 = 24, step 2 offers 600 /
// 13 = 46, so every second hour is shown. If no step fits, the last one, 12, stays.
void HourPersonCarStatistic::fitHourLabels()
{
    // The hour axis's categories, which later updates leave as they are.
    const QStringList hours = m_hourAxis->categories();
    const int count = hours.size();
    if (count == 0)
        return;
    const QFontMetricsF metrics(m_hourLabelAxis->labelsFont());
    qreal widest = 0;
    for (const QString &label : hours)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const qreal needed = widest + 2 * kTextMargin + 2 * kLabelPadding + 1;
    // Before the first layout the plot has no width: every hour, until it has.
    const qreal width = m_hourChart->plotArea().width();
    int step = kLabelSteps[0];
    for (const int s : kLabelSteps) {
        step = s;
        const int shown = (count + s - 1) / s;
        if (width <= 0 || width / (shown + 1) >= needed)
            break;
    }
    // Most resizes keep the step, and then the axis is not rebuilt. m_labelStep starts at 0, which
    // is no valid step, so the first call gets past this check.
    if (step == m_labelStep && m_hourLabelAxis->count() == (count + step - 1) / step)
        return;
    m_labelStep = step;
    for (const QString &label : m_hourLabelAxis->categoriesLabels())
        m_hourLabelAxis->remove(label);
    // Set while the axis is empty, as it then gives the start of the first category. It must lie
    // below 0, the value of the first label, and the labels must follow in rising order.
    m_hourLabelAxis->setStartValue(-0.5);
    for (int i = 0; i < count; i += step)
        m_hourLabelAxis->append(hours.at(i), i);
    // The same range as the bar axis has for its categories, -0.5 to 23.5 for 24 hours, so the
    // label at value i stands under the middle of hour i's bars.
    m_hourLabelAxis->setRange(-0.5, count - 0.5);
}

void HourPersonCarStatistic::slotBarSelected(bool status, int index, QBarSet *p_barSet)
{
    panelparts::showBarTip(this, m_tipLabel, "hourChartTip", status, index, p_barSet);
}
