/*
 * Draws values over time as a filled line chart and builds two panels around it, one for a number
 * of people and one for a speed with its comparisons to yesterday and last week. A panel's
 * setChartData sorts the points by time, shows the y of the last one as its figure and passes them
 * to AreaChart::update. The first update builds the chart and its view inside the panel's host
 * widget; later ones refill the same line and move the axes. A change of language renews captions
 * and legends but leaves the figures alone.
 */
#include "peoplecount/preview/areacharts.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "peoplecount/preview/flowcharts.h"
#include "peoplecount/preview/previewlook.h"
#include "peoplecount/preview/previewrules.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace QtCharts;

namespace {

using previewlook::colour;
using previewlook::label;
using previewlook::sortByX;

// Returns rich text for a label: an up or down arrow followed by the ratio in the theme's colour.
// All three values go into one arg() call, which replaces them in a single pass, so a percent sign
// inside an inserted text is not taken for a placeholder.
QString ratioHtml(float ratio)
{
    const QString picture = previewrules::ratioUp(ratio) ? QStringLiteral(":images/home/charts/state_up.png")
                                                         : QStringLiteral(":images/home/charts/state_down.png");
    return QStringLiteral("<html><img src=%1/><font color=\"%2\" size= \"3\">&nbsp;%3</font></html>")
            .arg(picture, colour("$word_color_4"), previewrules::ratioText(ratio));
}

} // namespace

// Only stores the settings; the chart itself is built by the first update. The y tick count and
// emptyMax apply while there are no points to derive a scale from.
AreaChart::AreaChart(int xTicks, int yTicks, int emptyMax, bool speedRule)
    : m_xTicks(xTicks), m_yTicks(yTicks), m_emptyMax(emptyMax), m_speedRule(speedRule)
{
}

// Expects the points in order of x, because the line joins them in the order given. The host
// matters on the first call only, when the view is placed in it.
void AreaChart::update(QWidget *host, const QDateTime &start, const QDateTime &end, const QList<QPointF> &points)
{
    // Remembered here because m_chart is set just below, while the series and axes further down
    // still need to know that this is the first call.
    const bool first = !m_chart;
    if (first) {
        m_chart = new QChart;
        m_chart->setBackgroundVisible(false);
        m_chart->layout()->setContentsMargins(0, 0, 0, 0);
        m_chart->setMargins(QMargins(0, 0, 0, 0));
        m_chart->legend()->hide();
    }
    // The series is emptied and filled again, not replaced: the area series draws from this same
    // object, and its axes stay attached.
    if (m_line) {
        m_line->clear();
    } else {
        m_line = new QLineSeries(m_chart);
        QPen pen{QColor(colour("$area_border_color"))};
        pen.setWidth(2);
        m_line->setPen(pen);
    }
    m_line->append(points);
    if (first) {
        auto *area = new QAreaSeries(m_line);
        area->setColor(QColor(colour("$area_color")));
        // The area's own border is hidden because m_line draws the upper edge itself.
        area->setBorderColor(Qt::transparent);
        // The fill is added before the line, so that the line lies on top of it.
        m_chart->addSeries(area);
        m_chart->addSeries(m_line);
        m_xAxis = new QDateTimeAxis;
        m_xAxis->setGridLineVisible(false);
        m_xAxis->setLineVisible(false);
        m_xAxis->setLabelsColor(Qt::gray);
        m_xAxis->setTickCount(m_xTicks);
        m_xAxis->setFormat(QStringLiteral("hh:mm"));
        // Seven times fit a side column only in a smaller font.
        QFont font = m_xAxis->labelsFont();
        font.setPixelSize(10);
        m_xAxis->setLabelsFont(font);
        m_chart->addAxis(m_xAxis, Qt::AlignBottom);
        m_yAxis = new QValueAxis;
        m_yAxis->setLabelsVisible(false);
        m_yAxis->setGridLineVisible(false);
        m_yAxis->setLineVisible(false);
        m_yAxis->setLabelFormat(QStringLiteral("%d"));
        m_yAxis->setTickCount(m_yTicks);
        m_chart->addAxis(m_yAxis, Qt::AlignLeft);
        // A series can be attached only to an axis that the chart already has, so this follows
        // both addSeries and addAxis. The chart owns the axes from addAxis on.
        area->attachAxis(m_xAxis);
        area->attachAxis(m_yAxis);
        m_line->attachAxis(m_xAxis);
        m_line->attachAxis(m_yAxis);
    }
    if (points.isEmpty()) {
        // Without points there is no largest value, so a fixed range keeps the scale usable: 0 to
        // 5000 in the left panel, 0 to 3000 in the right one.
        m_yAxis->setRange(0, m_emptyMax);
    } else {
        // Starts from a real point, which is why the empty case is dealt with first.
        double largest = points.first().y();
        for (const QPointF &p : points)
            largest = std::max(largest, p.y());
        // Counts and speeds have separate scaling rules. Each returns the top of the axis together
        // with its number of ticks, and the two are applied as a pair.
        const previewrules::AxisRange r =
                m_speedRule ? previewrules::speedAxisRange(int(largest)) : previewrules::countAxisRange(int(largest));
        m_yAxis->setRange(0, r.max);
        m_yAxis->setTickCount(r.ticks);
    }
    // Set on every call, with or without points, so the axis shows the period asked for and not
    // merely the stretch that has data.
    m_xAxis->setRange(start, end);
    // Runs once, since a widget can hold only one layout. The view takes ownership of the chart
    // and is itself a child of the host, so both go when the host is destroyed.
    if (!m_view) {
        m_view = new QChartView(m_chart, host);
        m_view->setRenderHint(QPainter::Antialiasing);
        auto *layout = new QHBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        m_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
}

// ---- AreaChartLeftWidget ----

AreaChartLeftWidget::AreaChartLeftWidget(QWidget *parent) : BaseWidget(parent), m_chart(2, 5, 5000, false)
{
    // The chart was set up with 2 time ticks, which label just the start and end of the period,
    // and with the count rule for its y axis.
    setObjectName(QStringLiteral("AreaChartLeftWidget"));
    resize(400, 300);
    m_top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(80);
    m_legend = new LegendLabel(this);
    m_legend->setObjectName(QStringLiteral("widgetLegend"));
    m_leftCaption = label(this, "labelAreaLeftPersonNum");
    m_value = label(this, "labelAreaPersonNumValue");
    m_leftValue = label(this, "labelAreaLeftPersonNumValue");
    grid->addWidget(m_legend, 0, 0);
    grid->addWidget(m_leftCaption, 0, 1);
    grid->addWidget(m_value, 1, 0, Qt::AlignCenter);
    grid->addWidget(m_leftValue, 1, 1, Qt::AlignCenter);
    // Equal stretches on both sides keep the figures in the middle of the panel.
    row->addStretch();
    row->addLayout(grid);
    row->addStretch();
    m_top->addLayout(row);
    m_host = new QWidget(this);
    m_host->setObjectName(QStringLiteral("widget"));
    // Stretch factor 1 gives the chart the height that the figures above do not need.
    m_top->addWidget(m_host, 1);

    m_legend->setFontSize(14);
    m_leftCaption->setStyleSheet(QStringLiteral("font-size:14px;"));
    // Sets up the legend's item with its layout; retranslateUi, called next, goes through
    // updateLegendItems and only renews text and colour.
    m_legend->setLegendItems({{previewlook::text("TK_AreaPersonNum"), colour("$legend_color_1")}}, 6, true);
    retranslateUi();
}

AreaChartLeftWidget::~AreaChartLeftWidget() = default;

void AreaChartLeftWidget::retranslateUi()
{
    m_legend->updateLegendItems({{previewlook::text("TK_AreaPersonNum"), colour("$legend_color_1")}});
    m_leftCaption->setText(previewlook::text("TK_AreaLeftPersonNum"));
}

// Mode 1 is the compact form: the second caption and figure are hidden, the spacing is 20 instead
// of 40 and the font 24 pixels instead of 32. Any other value gives the full form.
void AreaChartLeftWidget::setDisplayMode(int mode)
{
    const bool compact = mode == 1;
    m_leftCaption->setVisible(!compact);
    m_leftValue->setVisible(!compact);
    m_top->setSpacing(compact ? 20 : 40);
    if (compact) {
        // A new style sheet replaces the old one entirely, so compact mode also drops the legend
        // colour that the full form gives this figure.
        m_value->setStyleSheet(QStringLiteral("font-size:%1px;").arg(24));
        m_leftValue->setStyleSheet(QStringLiteral("font-size:%1px;").arg(24));
    } else {
        m_value->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;").arg(colour("$legend_color_1")).arg(32));
        m_leftValue->setStyleSheet(QStringLiteral("font-size:%1px;").arg(32));
    }
}

void AreaChartLeftWidget::setLeftPersonNum(const QString &text)
{
    m_leftValue->setText(text);
}

// The points are taken by value, so sorting them does not disturb the caller's list.
void AreaChartLeftWidget::setChartData(const QDateTime &start, const QDateTime &end, QList<QPointF> points)
{
    sortByX(points);
    // Needs the sorted list, where the last point is the latest: with 10 at 09:00 and 14 at 10:00
    // it shows 14. An empty list clears the figure.
    m_value->setText(points.isEmpty() ? QString() : QString::number(points.last().y(), 'g', 6));
    m_chart.update(m_host, start, end, points);
}

// ---- AreaChartRightWidget ----

AreaChartRightWidget::AreaChartRightWidget(QWidget *parent) : BaseWidget(parent), m_chart(7, 3, 3000, true)
{
    // Here the chart has 7 time ticks, which cut the period into six equal parts: 09:00 to 12:00
    // is labelled every 30 minutes. Its y axis follows the speed rule.
    setObjectName(QStringLiteral("AreaChartRightWidget"));
    resize(400, 240);
    auto *top = new QVBoxLayout(this);
    auto *head = new QVBoxLayout;
    auto *legendRow = new QHBoxLayout;
    legendRow->setContentsMargins(6, 0, 0, 0);
    m_legend = new LegendLabel(this);
    m_legend->setObjectName(QStringLiteral("widgetLegend"));
    m_tip = new QPushButton(this);
    m_tip->setObjectName(QStringLiteral("pushButtonTip"));
    m_tip->setIcon(QIcon(QStringLiteral(":/images/home/main/pop/nav_state.png")));
    legendRow->addWidget(m_legend);
    legendRow->addStretch();
    legendRow->addWidget(m_tip);
    head->addLayout(legendRow);
    auto *speedRow = new QHBoxLayout;
    m_speed = label(this, "labelPersonSpeedValue");
    m_speed->setMinimumWidth(50);
    m_speed->setAlignment(Qt::AlignCenter);
    m_speedUnit = label(this, "labelPersonSpeed");
    speedRow->addWidget(m_speed);
    speedRow->addWidget(m_speedUnit);
    speedRow->addStretch();
    head->addLayout(speedRow);
    top->addLayout(head);
    auto *body = new QVBoxLayout;
    auto *compare = new QHBoxLayout;
    auto *yesterday = new QHBoxLayout;
    yesterday->setContentsMargins(6, 0, 0, 0);
    m_yesterdayCaption = label(this, "labelYesterdayCompare");
    m_yesterday = label(this, "labelYesterdayCompareValue");
    yesterday->addWidget(m_yesterdayCaption);
    yesterday->addWidget(m_yesterday);
    auto *lastWeek = new QHBoxLayout;
    lastWeek->setContentsMargins(0, 0, 6, 0);
    m_lastWeekCaption = label(this, "labelLastWeekCompare");
    m_lastWeek = label(this, "labelLastWeekCompareValue");
    lastWeek->addWidget(m_lastWeekCaption);
    lastWeek->addWidget(m_lastWeek);
    compare->addLayout(yesterday);
    compare->addStretch();
    compare->addLayout(lastWeek);
    body->addLayout(compare);
    m_host = new QWidget(this);
    m_host->setObjectName(QStringLiteral("widget"));
    // Keeps room for the chart when the panel is made low.
    m_host->setMinimumHeight(130);
    body->addWidget(m_host, 1);
    top->addLayout(body, 1);

    m_legend->setLegendItems({{previewlook::text("TK_AreaPersonSpeed"), colour("$legend_color_1")}}, 6, false);
    AppStyleHelper::updateWidgetStyle(m_tip, 4);
    retranslateUi();
}

AreaChartRightWidget::~AreaChartRightWidget() = default;

void AreaChartRightWidget::retranslateUi()
{
    m_legend->updateLegendItems({{previewlook::text("TK_AreaPersonSpeed"), colour("$legend_color_1")}});
    // The line breaks work because Qt shows a tooltip containing such tags as rich text.
    m_tip->setToolTip(QStringList{previewlook::text("TK_AreaPersonSpeedStaticTip1"), previewlook::text("TK_AreaPersonSpeedStaticTip2"),
                                  previewlook::text("TK_AreaPersonSpeedStaticTip3")}
                              .join(QStringLiteral("<br>")));
    m_speedUnit->setText(previewlook::text("TK_Person"));
    m_yesterdayCaption->setText(previewlook::text("TK_YestodayCompare"));
    m_lastWeekCaption->setText(previewlook::text("TK_LastWeekCompare"));
}

void AreaChartRightWidget::setChartData(float yesterday, float lastWeek, const QDateTime &start, const QDateTime &end,
                                        QList<QPointF> points)
{
    // Cleared first because the speed is written again only if there are points; otherwise the
    // figure of the previous data would remain.
    m_speed->clear();
    m_yesterday->clear();
    m_lastWeek->clear();
    sortByX(points);
    if (!points.isEmpty()) {
        QFont font = m_speed->font();
        font.setPixelSize(24);
        m_speed->setFont(font);
        // The conversion to int cuts off the fraction, so a last value of 12.9 is shown as 12. The
        // left panel keeps its decimals.
        m_speed->setText(QString::number(int(points.last().y())));
    }
    // Both comparisons come from the caller and not from the points, so they are shown even when
    // the list is empty.
    m_yesterday->setText(ratioHtml(yesterday));
    m_lastWeek->setText(ratioHtml(lastWeek));
    m_chart.update(m_host, start, end, points);
}
