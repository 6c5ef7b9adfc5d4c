/*
 * Draws the preview's flow figures as two line charts and one horizontal bar chart, with legends
 * made of plain labels in place of the charts' own. Each chart widget builds its frame and legend
 * in the constructor, but makes the chart, series, axes and view on the first setChartData; later
 * calls just replace values and ranges. Within that first call the order matters: series and axes
 * join the chart before they are attached to each other, and the view comes last. The widgets
 * share the helpers for axes and lines and the hover tip label, which is a child of the view and
 * therefore needs it to exist. Texts are set again through retranslateUi, which changes the
 * legends in place.
 */
#include "peoplecount/preview/flowcharts.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "peoplecount/preview/previewlook.h"
#include "peoplecount/preview/previewrules.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace QtCharts;

namespace {

using previewlook::colour;
using previewlook::sortByX;

QChart *newChart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->hide();
    return chart;
}

// Gives the host its layout, and a widget can have just one, so this may run once per host;
// callers guard it with m_chartView. The view takes ownership of the chart.
QChartView *newView(QChart *chart, QWidget *host)
{
    auto *view = new QChartView(chart, host);
    view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return view;
}

QValueAxis *newCountAxis()
{
    auto *axis = new QValueAxis;
    axis->setLineVisible(false);
    axis->setLabelsColor(Qt::gray);
    QPen grid{QColor(colour("$border_cutline"))};
    grid.setStyle(Qt::DashLine);
    grid.setWidth(1);
    axis->setGridLinePen(grid);
    // Counts are whole persons, so the labels carry no decimals.
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(5);
    return axis;
}

QLineSeries *newLine(QChart *chart, const QString &colourText, Qt::PenStyle style)
{
    auto *series = new QLineSeries(chart);
    QPen pen{QColor(colourText)};
    pen.setWidth(2);
    pen.setStyle(style);
    series->setPen(pen);
    // A single point has no segment to draw; with visible points it still shows as a dot.
    series->setPointsVisible(true);
    // The series has to be in the chart before the callers attach axes to it; attachAxis refuses a
    // series that belongs to no chart.
    chart->addSeries(series);
    return series;
}

} // namespace

// Fits the y axis to the largest value among the points. Without points the range is 0 to emptyMax
// and the tick count stays as it was, so an empty chart still shows a scale. A null axis is
// ignored.
void applyCountAxis(QValueAxis *axis, const QList<QPointF> &points, int emptyMax)
{
    if (!axis)
        return;
    if (points.isEmpty()) {
        axis->setRange(0, emptyMax);
        return;
    }
    double largest = points.first().y();
    for (const QPointF &p : points)
        largest = std::max(largest, p.y());
    // The fraction is cut off before the range is chosen: a largest value of 1234.9 is passed on
    // as 1234.
    const previewrules::AxisRange r = previewrules::countAxisRange(int(largest));
    axis->setRange(0, r.max);
    axis->setTickCount(r.ticks);
}

// ---- LegendLabel ----

LegendLabel::LegendLabel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LegendLabel"));
}

// Builds the strip anew, one coloured square and text per item. An empty list is ignored and
// leaves the present strip standing.
void LegendLabel::setLegendItems(const QList<Item> &items, int spacing, bool colouredText)
{
    if (items.isEmpty())
        return;
    // A new layout is not accepted while the old one is set. Deleting a layout frees its nested
    // rows but not the labels, which belong to this widget, so they are deleted one by one below.
    delete layout();
    for (const auto &pair : qAsConst(m_itemLabels)) {
        delete pair.first;
        delete pair.second;
    }
    m_itemLabels.clear();
    auto *strip = new QHBoxLayout(this);
    strip->setSpacing(spacing);
    strip->setContentsMargins(0, 0, 0, 0);
    for (const Item &item : items) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->setContentsMargins(0, 0, 0, 0);
        auto *square = new QLabel(this);
        square->setFixedSize(10, 10);
        square->setStyleSheet(QStringLiteral("background-color:%1;").arg(item.second));
        auto *text = new QLabel(item.first, this);
        text->setStyleSheet(colouredText ? QStringLiteral("font-size:%1px;color:%2;").arg(m_fontSize).arg(item.second)
                                         : QStringLiteral("font-size:%1px;").arg(m_fontSize));
        row->addWidget(square);
        row->addWidget(text);
        strip->addLayout(row);
        // The pair holds the text first and the square second, the reverse of their order on
        // screen; the other methods rely on it.
        m_itemLabels.append(qMakePair(text, square));
    }
    const int n = items.size();
    // Reserves 20 pixels per item plus the gaps: three items with a spacing of 20 give 40 + 60 =
    // 100 wide and 10 high.
    setMinimumSize(spacing * (n - 1) + 20 * n, 10);
}

void LegendLabel::setFontSize(int pixels)
{
    // Kept as well as applied, so that labels built by a later setLegendItems get the same size.
    m_fontSize = pixels;
    for (const auto &pair : qAsConst(m_itemLabels))
        pair.first->setStyleSheet(QStringLiteral("font-size:%1px;").arg(pixels));
}

// Changes texts and squares in place, without touching the layout. A list of another length is
// ignored, so setLegendItems has to have built the same number of items first.
void LegendLabel::updateLegendItems(const QList<Item> &items)
{
    if (items.size() != m_itemLabels.size())
        return;
    for (int i = 0; i < items.size(); ++i) {
        m_itemLabels[i].first->setText(items[i].first);
        m_itemLabels[i].second->setStyleSheet(QStringLiteral("background-color:%1;").arg(items[i].second));
    }
}

QList<QLabel *> LegendLabel::textLabels() const
{
    QList<QLabel *> labels;
    for (const auto &pair : m_itemLabels)
        labels.append(pair.first);
    return labels;
}

// ---- FlowChartWidget ----

QList<LegendLabel::Item> FlowChartWidget::enterLeaveItems() const
{
    // Reads m_colours by position, so the subclass has to fill at least two colours before it
    // calls this: entering first, leaving second.
    return {{previewlook::text("TK_AreaEnter"), m_colours[0]}, {previewlook::text("TK_AreaLeave"), m_colours[1]}};
}

// Shared slot for the hovered signal of the line series: state is true when the mouse comes onto a
// line and false when it leaves, which hides the tip again. The label is made on first use and
// then kept.
void FlowChartWidget::showLineTip(const QPointF &point, bool state)
{
    if (!m_chartView)
        return;
    if (!m_tipLabel)
        m_tipLabel = new QLabel(m_chartView);
    if (state) {
        const QPoint at = m_chartView->mapFromGlobal(QCursor::pos());
        // The fraction is dropped and negatives are shown as zero: 12.9 becomes "12" and -3
        // becomes "0".
        m_tipLabel->setText(QStringLiteral("%1").arg(std::max(0, int(point.y()))));
        // The label has to take its new size before the move, which uses its width to end 5 pixels
        // left of the cursor.
        m_tipLabel->adjustSize();
        m_tipLabel->move(at.x() - m_tipLabel->width() - 5, at.y());
    }
    m_tipLabel->setVisible(state);
}

// ---- LineChartEnterTotalWidget ----

LineChartEnterTotalWidget::LineChartEnterTotalWidget(QWidget *parent) : FlowChartWidget(parent)
{
    setObjectName(QStringLiteral("LineChartEnterTotalWidget"));
    auto *top = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(6, 0, 0, 0);
    m_title = new LegendLabel(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    top->addLayout(titleRow);
    auto *valueRow = new QHBoxLayout;
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("labelPersonNumValue"));
    m_value->setMinimumWidth(50);
    m_value->setAlignment(Qt::AlignCenter);
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("labelPersonNum"));
    valueRow->addWidget(m_value);
    valueRow->addWidget(m_unit);
    valueRow->addStretch();
    top->addLayout(valueRow);
    auto *legendRow = new QHBoxLayout;
    m_legend = new LegendLabel(this);
    m_legend->setObjectName(QStringLiteral("widgetLegend"));
    legendRow->addStretch();
    legendRow->addWidget(m_legend);
    legendRow->addStretch();
    top->addLayout(legendRow);
    m_host = new QWidget(this);
    m_host->setObjectName(QStringLiteral("widget"));
    top->addWidget(m_host, 1);

    // The colours come before the legends, which index into them; the same positions colour the
    // three series later.
    m_colours = QStringList{colour("$legend_color_1"), colour("$legend_color_2"), colour("$legend_color_3")};
    // The items must be set once here, because retranslateUi goes through updateLegendItems, which
    // does nothing on a legend that is still empty.
    m_title->setLegendItems({{previewlook::text("TK_AreaEnterPersonTotal"), m_colours[0]}}, 6, false);
    m_legend->setLegendItems({{previewlook::text("TK_Today"), m_colours[0]}, {previewlook::text("TK_Yestoday"), m_colours[1]},
                              {previewlook::text("TK_LastWeekAgo"), m_colours[2]}},
                             20, false);
    retranslateUi();
}

void LineChartEnterTotalWidget::retranslateUi()
{
    m_title->updateLegendItems({{previewlook::text("TK_AreaEnterPersonTotal"), m_colours[0]}});
    m_legend->updateLegendItems({{previewlook::text("TK_Today"), m_colours[0]}, {previewlook::text("TK_Yestoday"), m_colours[1]},
                                 {previewlook::text("TK_LastWeekAgo"), m_colours[2]}});
    m_unit->setText(previewlook::text("TK_Person"));
}

// The lists are taken by value, so sorting them leaves the caller's data alone. The parameters run
// yesterday, last week, today, but the series run today, yesterday, last week.
void LineChartEnterTotalWidget::setChartData(const QDateTime &start, const QDateTime &end, int total,
                                             QList<QPointF> yesterday, QList<QPointF> lastWeek, QList<QPointF> today)
{
    m_value->clear();
    QFont font = m_value->font();
    font.setPixelSize(24);
    m_value->setFont(font);
    m_value->setText(QString::number(total));
    // A line series joins its points in list order, so unsorted points would make the line run
    // back and forth.
    sortByX(today);
    sortByX(yesterday);
    sortByX(lastWeek);
    if (!m_chart)
        m_chart = newChart();
    if (!m_series[0]) {
        m_series[0] = newLine(m_chart, m_colours[0], Qt::SolidLine);
        m_series[1] = newLine(m_chart, m_colours[1], Qt::DashLine);
        m_series[2] = newLine(m_chart, m_colours[2], Qt::DashLine);
        for (QLineSeries *s : m_series)
            connect(s, &QLineSeries::hovered, this, &LineChartEnterTotalWidget::showLineTip);
    }
    // The same order as the series and the colours; a swap here would put a day's figures on
    // another day's line.
    const QList<QPointF> *lists[3] = {&today, &yesterday, &lastWeek};
    for (int i = 0; i < 3; ++i)
        m_series[i]->replace(*lists[i]);
    // Runs after the series were added, since each is attached to both axes here. The x values
    // have to be milliseconds since the epoch, as QDateTimeAxis reads them.
    if (!m_timeAxis) {
        m_timeAxis = new QDateTimeAxis;
        m_timeAxis->setGridLineVisible(false);
        m_timeAxis->setLineVisible(false);
        m_timeAxis->setLabelsColor(Qt::gray);
        // Seven ticks make six steps: over a range of 24 hours the labels stand 4 hours apart.
        m_timeAxis->setTickCount(7);
        m_timeAxis->setFormat(QStringLiteral("hh:mm"));
        QFont font = m_timeAxis->labelsFont();
        font.setPixelSize(10);
        m_timeAxis->setLabelsFont(font);
        m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
        m_countAxis = newCountAxis();
        m_chart->addAxis(m_countAxis, Qt::AlignLeft);
        for (QLineSeries *s : m_series) {
            s->attachAxis(m_timeAxis);
            s->attachAxis(m_countAxis);
        }
    }
    // The three lines share one scale, so the range is taken from all their points together; a
    // separate fit would make the days impossible to compare.
    applyCountAxis(m_countAxis, today + yesterday + lastWeek, 50000);
    // Set on each call, not just at creation, because the shown period can change with the data.
    m_timeAxis->setRange(start, end);
    if (!m_chartView)
        m_chartView = newView(m_chart, m_host);
}

// ---- LineChartEnterOrLeaveWidget ----

LineChartEnterOrLeaveWidget::LineChartEnterOrLeaveWidget(QWidget *parent) : FlowChartWidget(parent)
{
    setObjectName(QStringLiteral("LineChartEnterOrLeaveWidget"));
    auto *top = new QVBoxLayout(this);
    auto *legendRow = new QHBoxLayout;
    legendRow->setContentsMargins(0, 0, 6, 0);
    m_legend = new LegendLabel(this);
    m_legend->setObjectName(QStringLiteral("widgetLegend"));
    legendRow->addStretch();
    legendRow->addWidget(m_legend);
    top->addLayout(legendRow);
    m_host = new QWidget(this);
    m_host->setObjectName(QStringLiteral("widget"));
    top->addWidget(m_host, 1);
    m_colours = QStringList{colour("$legend_color_1"), colour("$legend_color_2")};
    // Items first, then retranslateUi below, which can only update as many items as already exist.
    m_legend->setLegendItems(enterLeaveItems(), 22, false);
    retranslateUi();
}

void LineChartEnterOrLeaveWidget::retranslateUi()
{
    m_legend->updateLegendItems(enterLeaveItems());
}

// Here x is a plain hour number from 0 to 24, not a point in time as in the total chart, so the x
// axis is fixed once and only the count axis follows the data.
void LineChartEnterOrLeaveWidget::setChartData(QList<QPointF> enter, QList<QPointF> leave)
{
    sortByX(enter);
    sortByX(leave);
    if (!m_chart)
        m_chart = newChart();
    if (!m_series[0]) {
        m_series[0] = newLine(m_chart, m_colours[0], Qt::SolidLine);
        m_series[1] = newLine(m_chart, m_colours[1], Qt::SolidLine);
        for (QLineSeries *s : m_series)
            connect(s, &QLineSeries::hovered, this, &LineChartEnterOrLeaveWidget::showLineTip);
        auto *hours = new QValueAxis;
        hours->setGridLineVisible(false);
        hours->setLineVisible(false);
        hours->setLabelsColor(Qt::gray);
        // Thirteen ticks over 0 to 24 make twelve steps of 2 hours, so the labels come out as
        // whole hours.
        hours->setTickCount(13);
        hours->setLabelFormat(QStringLiteral("%d"));
        hours->setRange(0, 24);
        m_chart->addAxis(hours, Qt::AlignBottom);
        m_countAxis = newCountAxis();
        m_chart->addAxis(m_countAxis, Qt::AlignLeft);
        for (QLineSeries *s : m_series) {
            s->attachAxis(hours);
            s->attachAxis(m_countAxis);
        }
    }
    m_series[0]->replace(enter);
    m_series[1]->replace(leave);
    applyCountAxis(m_countAxis, enter + leave, 5000);
    if (!m_chartView)
        m_chartView = newView(m_chart, m_host);
}

// ---- BarChartEnterOrLeaveWidget ----

BarChartEnterOrLeaveWidget::BarChartEnterOrLeaveWidget(QWidget *parent) : FlowChartWidget(parent)
{
    setObjectName(QStringLiteral("BarChartEnterOrLeaveWidget"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 6, 0);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("labelTime"));
    m_legend = new LegendLabel(this);
    m_legend->setObjectName(QStringLiteral("widgetLegend"));
    row->addWidget(m_time);
    row->addStretch();
    row->addWidget(m_legend);
    top->addLayout(row);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("border:0px;"));
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    // The chart's host sits inside the scroll area, so it can grow taller than the widget as
    // channels are added.
    m_host = new QWidget(contents);
    m_host->setObjectName(QStringLiteral("widget"));
    contentsLayout->addWidget(m_host);
    contentsLayout->addStretch();
    scroll->setWidget(contents);
    top->addWidget(scroll, 1);
    m_colours = QStringList{colour("$legend_color_1"), colour("$legend_color_2")};
    m_legend->setLegendItems(enterLeaveItems(), 22, false);
    retranslateUi();
}

void BarChartEnterOrLeaveWidget::retranslateUi()
{
    m_legend->updateLegendItems(enterLeaveItems());
}

void BarChartEnterOrLeaveWidget::setTimeText(const QString &text)
{
    m_time->setText(text);
}

// Empty until the first setChartData. The names can carry the invisible marks added there, so
// strip them before showing or comparing a name.
QStringList BarChartEnterOrLeaveWidget::categories() const
{
    return m_categoryAxis ? m_categoryAxis->categories() : QStringList();
}

// Shows one pair of bars per channel. Bars, names and the hover index all follow the order of the
// given list, so values and names have to be appended in step.
void BarChartEnterOrLeaveWidget::setChartData(const QList<ChannelFlow> &channels)
{
    // 70 pixels per channel but at least 100: one channel gets 100, five get 350, and the scroll
    // area takes care of the rest.
    m_host->setFixedHeight(std::max(100, 70 * channels.size()));
    if (!m_chart) {
        m_chart = newChart();
        m_chart->setAnimationOptions(QChart::SeriesAnimations);
    }
    // Made once, so the hovered signal is connected once and later calls only refill the two sets.
    if (!m_series) {
        m_enter = new QBarSet(QString());
        m_enter->setColor(QColor(m_colours[0]));
        m_enter->setBorderColor(Qt::transparent);
        m_leave = new QBarSet(QString());
        m_leave->setColor(QColor(m_colours[1]));
        m_leave->setBorderColor(Qt::transparent);
        m_series = new QHorizontalBarSeries(m_chart);
        m_series->append(m_leave);
        m_series->append(m_enter);
        m_chart->addSeries(m_series);
        connect(m_series, &QHorizontalBarSeries::hovered, this, &BarChartEnterOrLeaveWidget::slotSelected,
                Qt::UniqueConnection);
        m_countAxis = newCountAxis();
        m_countAxis->setGridLineVisible(true);
        m_chart->addAxis(m_countAxis, Qt::AlignBottom);
        m_series->attachAxis(m_countAxis);
        m_categoryAxis = new QBarCategoryAxis;
        m_categoryAxis->setLabelsColor(Qt::gray);
        m_categoryAxis->setGridLineVisible(false);
        m_categoryAxis->setLineVisible(false);
        m_chart->addAxis(m_categoryAxis, Qt::AlignLeft);
        m_series->attachAxis(m_categoryAxis);
    }
    // An empty answer is an hour without anyone: no bars (not the last hour's).
    int largest = 0;
    // Both sets share the axis, so the larger of either counts. Starting from 0 gives an empty
    // list a range too, and no separate empty case is needed.
    for (const ChannelFlow &c : channels)
        largest = std::max({largest, c.entered, c.left});
    const previewrules::AxisRange r = previewrules::countAxisRange(largest);
    m_countAxis->setRange(0, r.max);
    m_countAxis->setTickCount(r.ticks);
    // The sets are kept between calls, so the old values have to go before the new ones are
    // appended; otherwise the bars would pile up behind the earlier ones.
    if (m_enter->count())
        m_enter->remove(0, m_enter->count());
    if (m_leave->count())
        m_leave->remove(0, m_leave->count());
    QStringList names;
    for (const ChannelFlow &c : channels) {
        m_enter->append(c.entered);
        m_leave->append(c.left);
        // Two channels of one name stay two bars: the category axis needs
        // distinct texts, so the later one gets an invisible mark.
        QString name = c.name;
        // The loop adds marks until the text is unique: three channels named "Gate" become "Gate",
        // "Gate" with one mark and "Gate" with two.
        while (names.contains(name))
            name += QChar(0x200B);
        names.append(name);
    }
    // The old names go first, as append adds to what is there; an empty list then leaves the axis
    // without names.
    m_categoryAxis->clear();
    if (!names.isEmpty())
        m_categoryAxis->append(names);
    if (!m_chartView)
        m_chartView = newView(m_chart, m_host);
}

// The hover tip of the bars: index is the channel's position within the set, and it serves both
// the name on the axis and the value in the set.
void BarChartEnterOrLeaveWidget::slotSelected(bool status, int index, QBarSet *set)
{
    if (!m_chartView)
        return;
    if (!m_tipLabel)
        m_tipLabel = new QLabel(m_chartView);
    if (status && set) {
        const QPoint at = m_chartView->mapFromGlobal(QCursor::pos());
        // An index past the names gives an empty name instead of a read outside the list.
        QString name = index < categories().size() ? categories().at(index) : QString();
        // The invisible marks are taken out again, so a second "Gate" with 12 persons reads
        // "Gate:12".
        m_tipLabel->setText(QStringLiteral("%1:%2").arg(name.remove(QChar(0x200B))).arg(set->at(index), 0, 'g', -1));
        m_tipLabel->adjustSize();
        // Centres the tip on the cursor with its lower edge at the cursor's height; the size has
        // to be adjusted first.
        m_tipLabel->move(at.x() - m_tipLabel->width() / 2, at.y() - m_tipLabel->height());
    }
    m_tipLabel->setVisible(status);
}
