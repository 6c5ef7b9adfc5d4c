/*
 * Draws the page's three charts, namely flow as bars, flow as lines and stay as lines, and shows a
 * callout for the point under the mouse. Each chart is built on its first use and kept; later
 * searches only exchange its values, title and axes. The rules namespace turns a record's time
 * into a slot, and the slot is the x position on the chart. Hovering goes the other way, from x
 * back to a time, using the method and date remembered from the last call of showFlow or showStay.
 * Those two must therefore stay in step with what is drawn.
 */
#include "peoplecount/statistics/areastatisticscharts.h"

#include "clientlib/charts/znchartview.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "peoplecount/statistics/areastatisticsrules.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <cmath>

using namespace QtCharts;
namespace rules = AreaStatisticsRules;

namespace areacharts {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString dayFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"));
}

QString minuteFormat()
{
    return DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Looks the colour up by its key in the theme and uses the fallback if the lookup gives an invalid
// colour.
QColor themeColor(const char *key, const QColor &fallback)
{
    const QColor c = QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(key));
    return c.isValid() ? c : fallback;
}

// Colours the first series of every chart, the people entering or the average stay. secondColour()
// serves the other one, the people leaving or the peak.
QColor firstColour()
{
    return themeColor("$legend_color_1", QColor(0x3b, 0x8c, 0xff));
}

QColor secondColour()
{
    return themeColor("$legend_color_2", QColor(0x2e, 0xd1, 0xa3));
}

// The value axis of every chart of the page: dashed grid, no axis line.
QValueAxis *valueAxis()
{
    auto *axis = new QValueAxis;
    QPen grid(QColor(63, 65, 71), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    axis->setGridLinePen(grid);
    axis->setGridLineVisible(true);
    axis->setLineVisible(false);
    // Shows the axis labels as whole numbers, fitting the integer counts and stays that are drawn.
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsColor(Qt::gray);
    return axis;
}

// The line charts get 10 pixels on the right, because their last slot lies exactly on the end of
// the axis and its label is centred there. Bars stand inside their category and need no such room.
QChart *newChart(bool lineMargins)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->layout()->setContentsMargins(0, 0, lineMargins ? 10 : 0, 0);
    chart->setMargins(QMargins(0, 0, lineMargins ? 10 : 0, 0));
    chart->setBackgroundRoundness(0);
    // Without a background of its own the chart shows the widget behind it.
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

} // namespace areacharts

using areacharts::tr_;

// Builds no chart yet; the first showFlow() or showStay() does that and needs the containers to
// have layouts. The host also serves as the context of the signal connections, so they end when it
// is destroyed.
AreaStatisticsCharts::AreaStatisticsCharts(QWidget *host, QWidget *flowBars, QWidget *flowLines, QWidget *stayLines)
    : m_host(host), m_flowBars(flowBars), m_flowLines(flowLines), m_stayLines(stayLines), m_callout(host, false),
      m_flowMethod(rules::Day), m_stayMethod(rules::Day)
{
}

// Remembers the method and date for flowSlotText(), then fills both flow charts from the same
// rows, so that switching between the views needs no new search.
void AreaStatisticsCharts::showFlow(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date,
                                    const QString &title)
{
    m_flowMethod = method;
    m_flowDate = date;
    showFlowBars(rows, method, date, title);
    showFlowLines(rows, method, date, title);
}

void AreaStatisticsCharts::showFlowBars(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date,
                                        const QString &title)
{
    // Looked up on every call, so a changed theme reaches the bars with the next search. The line
    // charts take their colours once, when they are built.
    const QColor enterColour = areacharts::firstColour();
    const QColor leaveColour = areacharts::secondColour();
    // The bar chart's objects are created together, so this one pointer stands for all of them.
    if (!m_enterBars) {
        m_enterBars = new QBarSet(tr_("TK_AreaEnter"));
        m_leaveBars = new QBarSet(tr_("TK_AreaLeave"));
        m_barSeries = new QBarSeries;
        m_barSeries->append(m_enterBars);
        m_barSeries->append(m_leaveBars);
        QObject::connect(m_barSeries, &QBarSeries::hovered, m_host,
                         [this](bool on, int index, QBarSet *set) { barHovered(on, index, set); });
        m_barChart = areacharts::newChart(false);
        // The order matters in Qt Charts: a series can be attached to an axis only after both have
        // been added to the same chart.
        m_barChart->addSeries(m_barSeries);
        m_barAxisX = new QBarCategoryAxis;
        m_barAxisX->setGridLineVisible(false);
        m_barAxisX->setLabelsColor(Qt::gray);
        m_barChart->addAxis(m_barAxisX, Qt::AlignBottom);
        m_barSeries->attachAxis(m_barAxisX);
        m_barAxisY = areacharts::valueAxis();
        m_barChart->addAxis(m_barAxisY, Qt::AlignLeft);
        m_barSeries->attachAxis(m_barAxisY);
        m_barView = new ZNChartView(m_barChart, m_flowBars);
        m_barView->setObjectName(QStringLiteral("chartViewTrafficBar"));
        m_barView->setRenderHint(QPainter::Antialiasing);
        QObject::connect(m_barView, &ZNChartView::mouseMoved, m_host, [this](QPoint p) { m_callout.follow(p); });
        m_flowBars->layout()->addWidget(m_barView);
    }
    // The page's own colours, set on its charts rather than on the window.
    m_enterBars->setColor(enterColour);
    m_enterBars->setBorderColor(Qt::transparent);
    m_leaveBars->setColor(leaveColour);
    m_leaveBars->setBorderColor(Qt::transparent);
    // There is one label for each slot of the period, and the counts start at 0. A slot without a
    // record thus keeps an empty bar, and the values stay lined up with the categories.
    const QStringList labels = rules::flowLabels(method, date);
    QVector<int> enter(labels.size(), 0);
    QVector<int> leave(labels.size(), 0);
    for (const RegionFlowRecord &r : rows) {
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        // Records outside the period are left out. The counts are assigned, not added, so if two
        // records fall into one slot the later one in key order stands.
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
        // The axis is scaled to the highest bar of either set. Entering 3, 0, 7 and leaving 2, 9,
        // 1 give 9; without records it stays 0.
        largest = std::max({largest, enter[i], leave[i]});
    }
    // append() adds behind the existing values, so those of the previous search have to go first.
    if (m_enterBars->count() > 0)
        m_enterBars->remove(0, m_enterBars->count());
    if (m_leaveBars->count() > 0)
        m_leaveBars->remove(0, m_leaveBars->count());
    m_enterBars->append(enterValues);
    m_leaveBars->append(leaveValues);
    m_barChart->setTitle(title);
    m_barAxisX->setCategories(labels);
    m_barAxisY->setRange(0, rules::axisTop(largest));
}

// The LineChart argument holds the addresses of the caller's member pointers, so each object
// created here is stored straight into the class. The callers run it once per chart, when the
// first line is still null.
void AreaStatisticsCharts::buildLineChart(const LineChart &c, const std::pair<const char *, const char *> &names,
                                          QWidget *container, const char *viewName, Line firstLine)
{
    *c.first = areacharts::newLine(areacharts::firstColour());
    (*c.first)->setName(tr_(names.first));
    *c.second = areacharts::newLine(areacharts::secondColour());
    (*c.second)->setName(tr_(names.second));
    *c.chart = areacharts::newChart(true);
    (*c.chart)->addSeries(*c.first);
    (*c.chart)->addSeries(*c.second);
    *c.axisX = new QCategoryAxis;
    (*c.axisX)->setGridLineVisible(false);
    (*c.axisX)->setLabelsColor(Qt::gray);
    (*c.axisX)->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    (*c.chart)->addAxis(*c.axisX, Qt::AlignBottom);
    *c.axisY = areacharts::valueAxis();
    (*c.chart)->addAxis(*c.axisY, Qt::AlignLeft);
    // Done last because the lines and both axes must already belong to the chart.
    for (QLineSeries *s : {*c.first, *c.second}) {
        s->attachAxis(*c.axisX);
        s->attachAxis(*c.axisY);
    }
    *c.view = new ZNChartView(*c.chart, container);
    (*c.view)->setObjectName(QLatin1String(viewName));
    (*c.view)->setRenderHint(QPainter::Antialiasing);
    QObject::connect(*c.view, &ZNChartView::mouseMoved, m_host, [this](QPoint p) { m_callout.follow(p); });
    container->layout()->addWidget(*c.view);
    QObject::connect(*c.first, &QLineSeries::hovered, m_host,
                     [this, firstLine](const QPointF &point, bool on) { lineHovered(firstLine, point, on); });
    // The second line's number is the first one's plus 1. The pairs must therefore be neighbours
    // in Line, in the order of the arrays in lineHovered().
    QObject::connect(*c.second, &QLineSeries::hovered, m_host, [this, firstLine](const QPointF &point, bool on) {
        lineHovered(Line(firstLine + 1), point, on);
    });
}

void AreaStatisticsCharts::showFlowLines(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date,
                                         const QString &title)
{
    if (!m_enterLine) {
        buildLineChart(LineChart{&m_enterLine, &m_leaveLine, &m_flowAxisX, &m_flowAxisY,
                                 &m_flowChart, &m_flowView},
                       {"TK_AreaEnter", "TK_AreaLeave"}, m_flowLines, "chartViewTrafficLine", FlowEnter);
    }
    const QStringList labels = rules::flowLabels(method, date);
    QVector<QPointF> enter;
    QVector<QPointF> leave;
    int largest = 0;
    for (const RegionFlowRecord &r : rows) {
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        if (slot < 0 || slot >= labels.size())
            continue;
        // Unlike the bars, the lines get no zeros for missing slots. With records only in slots 2
        // and 5, the line runs straight from one to the other.
        enter.append(QPointF(slot, r.get_enterCount()));
        leave.append(QPointF(slot, r.get_leaveCount()));
        largest = std::max({largest, r.get_enterCount(), r.get_leaveCount()});
    }
    m_enterLine->replace(enter);
    m_leaveLine->replace(leave);
    if (!enter.isEmpty()) {
        m_enterLine->setPointsVisible(true);
        m_leaveLine->setPointsVisible(true);
    }
    m_flowChart->setTitle(title);
    // The axis ignores a label it already has and accepts only rising values, so the old
    // categories are removed first. The loop runs over a copy of the list, which makes removing
    // inside it possible.
    for (const QString &l : m_flowAxisX->categoriesLabels())
        m_flowAxisX->remove(l);
    // Each category ends at i, and the labels are placed on that value, so label i stands exactly
    // under the points of slot i.
    for (int i = 0; i < labels.size(); ++i)
        m_flowAxisX->append(labels[i], i);
    // 24 labels give the range 0 to 23. With no labels, max() keeps the end at 0 instead of -1.
    m_flowAxisX->setRange(0, std::max(0, int(labels.size()) - 1));
    m_flowAxisY->setRange(0, rules::axisTop(largest));
}

// Fills the stay chart, building it on the first call. The method and date are stored first
// because lineHovered() needs them to name the time of a point.
void AreaStatisticsCharts::showStay(const QMap<QString, RegionStayRecord> &rows, int method, const QDate &date,
                                    const QString &title)
{
    m_stayMethod = method;
    m_stayDate = date;
    if (!m_stayLine) {
        buildLineChart(LineChart{&m_stayLine, &m_peakLine, &m_stayAxisX, &m_stayAxisY, &m_stayChart,
                                 &m_stayView},
                       {"TK_AverageRegionalStay", "TK_Spike"}, m_stayLines, "chartViewAreaLine", Stay);
    }
    // Set on every call, since the same chart may show a day now and a month next.
    m_peakLine->setVisible(method != rules::Day);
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
    m_stayLine->replace(stay);
    m_peakLine->replace(peak);
    // A line through a single point has no length and would not be seen, so a lone record is drawn
    // with a marker. With two or more the markers are switched off again.
    const bool markers = peak.size() == 1;
    m_stayLine->setPointsVisible(markers);
    m_peakLine->setPointsVisible(markers);
    m_stayChart->setTitle(title);
    for (const QString &l : m_stayAxisX->categoriesLabels())
        m_stayAxisX->remove(l);
    // These labels come as pairs of position and text, so they need not stand at every slot as the
    // flow labels do. append() takes the text first.
    for (const auto &label : rules::stayAxisLabels(method, date))
        m_stayAxisX->append(label.second, label.first);
    m_stayAxisX->setRange(0, rules::stayAxisEnd(method, date));
    m_stayAxisY->setRange(0, rules::axisTop(largest));
}

// Gives the start time of a slot for the callout, with hours and minutes for a day and the date
// alone for longer periods. An index outside the period gives an empty text.
QString AreaStatisticsCharts::flowSlotText(int index) const
{
    const QList<QDateTime> starts = rules::flowSlotStarts(m_flowMethod, m_flowDate);
    if (index < 0 || index >= starts.size())
        return QString();
    const QDateTime t = starts[index];
    return m_flowMethod == rules::Day ? t.toString(areacharts::minuteFormat()) : t.toString(areacharts::dayFormat());
}

void AreaStatisticsCharts::lineHovered(Line line, const QPointF &point, bool on)
{
    // Both arrays are indexed by Line and must keep its order. The second one holds each line's
    // partner: pointing at the entering line gives the leaving line, and the other way round.
    static const char *const names[] = {"TK_AreaEnter", "TK_AreaLeave", "TK_AverageRegionalStay", "TK_Spike"};
    QLineSeries *const other[] = {m_leaveLine, m_enterLine, m_peakLine, m_stayLine};
    // The other line fades while one is pointed at.
    if (other[line])
        other[line]->setOpacity(on ? 0.1 : 1);
    if (!on) {
        m_callout.hide();
        return;
    }
    // The pointed position can lie between two slots, so the nearest one is taken: 4.4 gives slot
    // 4 and 4.6 gives slot 5.
    const int x = qRound(point.x());
    QString when;
    if (line == FlowEnter || line == FlowLeave) {
        when = flowSlotText(x);
    } else {
        // For the stay chart only a month uses the date alone; a week is shown with hours and
        // minutes, unlike in flowSlotText().
        const QDateTime t = rules::staySlotTime(m_stayMethod, m_stayDate, x);
        when = t.toString(m_stayMethod == rules::Month ? areacharts::dayFormat() : areacharts::minuteFormat());
    }
    // Halves round upwards.
    const int value = int(std::floor(point.y() + 0.5));
    // Builds two lines of text: the time, then the name of the line and its value.
    showCallout(when + QLatin1Char('\n') + tr_(names[line]) + QStringLiteral("    ") + QString::number(value),
                QCursor::pos());
}

void AreaStatisticsCharts::barHovered(bool on, int index, QBarSet *set)
{
    // The set is needed for the name and the value, so without it there is nothing to show.
    if (!set)
        return;
    if (!on) {
        m_callout.hide();
        return;
    }
    // The chart has just two sets, so one that is not the entering set is the leaving one.
    const QString name = set == m_enterBars ? tr_("TK_AreaEnter") : tr_("TK_AreaLeave");
    showCallout(flowSlotText(index) + QLatin1Char('\n') + name + QStringLiteral("    ")
                        + QString::number(set->at(index), 'g', 6),
                QCursor::pos());
}

// Common end of both hover handlers; the position is in screen coordinates, as QCursor::pos()
// gives it.
void AreaStatisticsCharts::showCallout(const QString &text, const QPoint &globalPos)
{
    m_callout.showAt(text, globalPos);
}

// Puts the names and titles in the current language without a new search. Each pointer is tested
// because a chart does not exist before its first search; what is built later takes its texts at
// that time. Both flow charts share one title.
void AreaStatisticsCharts::relabel(const QString &flowTitle, const QString &stayTitle)
{
    if (m_enterBars)
        m_enterBars->setLabel(tr_("TK_AreaEnter"));
    if (m_leaveBars)
        m_leaveBars->setLabel(tr_("TK_AreaLeave"));
    if (m_enterLine)
        m_enterLine->setName(tr_("TK_AreaEnter"));
    if (m_leaveLine)
        m_leaveLine->setName(tr_("TK_AreaLeave"));
    if (m_stayLine)
        m_stayLine->setName(tr_("TK_AverageRegionalStay"));
    if (m_peakLine)
        m_peakLine->setName(tr_("TK_Spike"));
    if (m_barChart)
        m_barChart->setTitle(flowTitle);
    if (m_flowChart)
        m_flowChart->setTitle(flowTitle);
    if (m_stayChart)
        m_stayChart->setTitle(stayTitle);
}
