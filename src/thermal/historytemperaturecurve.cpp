/*
 * Draws one temperature line per area for a day or for a single hour of it, with buttons to pick
 * the kind of value and toggle lines. Records enter through setHistoryData and stay in m_records;
 * loadValues turns them into converted numbers and assigns buttons, then buildChart turns those
 * into series and axes. Redrawing keeps the order clearChart, loadValues, buildChart, because each
 * step relies on the one before. Zooming and dragging only change m_timeLevel and m_hour and emit
 * signal_timeCoefficient; the redraw comes with the next records. m_shownLines, which maps an area
 * id to its button, links the buttons, the chooser and the series.
 */
#include "thermal/historytemperaturecurve.h"

#include "thermal/choiceshowlinewidget.h"
#include "thermal/models/thermalhistoryrows.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/charts/znchartview.h"
#include "message/thermalmessages.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QCursor>
#include <QtWidgets/QGraphicsLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {

// The time of a record as minutes since midnight (day view) or within its
// hour (hour view); missing parts count as 0, a negative hour as 0.
double timeOffset(const std::string &text, int level)
{
    // Expects a date and a time with one space between them; text without a space has no time part
    // and ends up at offset 0.
    const QStringList halves = QString::fromStdString(text).split(QLatin1Char(' '));
    const QStringList parts = halves.size() > 1 ? halves.at(1).split(QLatin1Char(':')) : QStringList();
    const int h = std::max(0, parts.size() > 0 ? parts.at(0).toInt() : 0);
    const int m = parts.size() > 1 ? parts.at(1).toInt() : 0;
    const int s = parts.size() > 2 ? parts.at(2).toInt() : 0;
    // The result matches the range of the time axis. For 13:30:00, level 0 gives 13 + 30/60 = 13.5
    // on the 0 to 24 axis, and level 1 gives 30 on the 0 to 60 axis.
    return level == 0 ? h + m / 60.0 + s / 3600.0 : m + s / 60.0;
}

// The kinds follow the button order high, mid, low as 0, 1, 2. Any kind other than 1 or 2 reads
// the maximum.
float valueOf(const ST_MsgGetThermalHistAreaTemp &r, int kind)
{
    switch (kind) {
    case 1:
        return r.get_average_temperature();
    case 2:
        return r.get_min_temperature();
    default:
        return r.get_max_temperature();
    }
}

} // namespace

// Builds only the fixed frame. The chart and its view are created by the first buildChart, and the
// line chooser by the first click on m_more.
HistoryTemperatureCurve::HistoryTemperatureCurve(QWidget *parent) : QWidget(parent)
{
    // The pictures of the curve and the page (src/thermal/images/), compiled
    // into the client library's pictures.
    AppStyleHelper::initResources();
    setObjectName(QStringLiteral("HistoryTemperatureCurve"));
    resize(823, 421);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *curve = new QWidget(this);
    curve->setObjectName(QStringLiteral("widgetCurve"));
    outer->addWidget(curve);
    auto *layout = new QVBoxLayout(curve);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 0, 1, layout->contentsMargins().bottom());

    auto *title = new QWidget(curve);
    title->setObjectName(QStringLiteral("widgetTitle"));
    auto *titleLayout = new QHBoxLayout(title);
    auto *dot = new QLabel(title);
    dot->setObjectName(QStringLiteral("label"));
    dot->setPixmap(QPixmap(QStringLiteral(":/images/home/charts/nav_dot.png")));
    auto *caption = new QLabel(AppLanguageTr::translate("TK_Curve"), title);
    caption->setObjectName(QStringLiteral("labelCurve"));
    titleLayout->addWidget(dot);
    titleLayout->addWidget(caption);
    titleLayout->addStretch();
    auto *kinds = new QHBoxLayout;
    kinds->setSpacing(0);
    m_high = new QPushButton(AppLanguageTr::translate("TK_HighTemp"), title);
    m_high->setObjectName(QStringLiteral("pushButtonHigh"));
    m_mid = new QPushButton(AppLanguageTr::translate("TK_AvgTemp"), title);
    m_mid->setObjectName(QStringLiteral("pushButtonMid"));
    m_low = new QPushButton(AppLanguageTr::translate("TK_LowTemp"), title);
    m_low->setObjectName(QStringLiteral("pushButtonLow"));
    // All three buttons share one slot, which tells them apart by sender().
    for (QPushButton *b : {m_high, m_mid, m_low}) {
        kinds->addWidget(b);
        connect(b, &QPushButton::clicked, this, &HistoryTemperatureCurve::slot_switchTempType);
    }
    titleLayout->addLayout(kinds);
    layout->addWidget(title);

    auto *buttons = new QWidget(curve);
    buttons->setObjectName(QStringLiteral("widgetButton"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch();
    // The area buttons are created once, hidden and without text. loadValues and slot_refreshCurve
    // later give them to areas by position, so the icon number belongs to the position and not to
    // an area.
    for (int i = 0; i < kAreaButtons; ++i) {
        auto *b = new QPushButton(buttons);
        b->setObjectName(QStringLiteral("pushButtonArea%1").arg(i + 1));
        b->setIcon(QIcon(QStringLiteral(":/images/home/charts/linecolor/linecolor_%1.png").arg(i + 1)));
        b->hide();
        connect(b, &QPushButton::clicked, this, &HistoryTemperatureCurve::slot_hideLine);
        buttonLayout->addWidget(b);
        m_areaButtons << b;
    }
    m_more = new QPushButton(AppLanguageTr::translate("TK_MoreAreas"), buttons);
    m_more->setObjectName(QStringLiteral("pushButtonMoreAreas"));
    m_more->setIcon(QIcon(QStringLiteral(":/images/home/common/drop.png")));
    // Right-to-left direction puts the icon on the right of the text.
    m_more->setLayoutDirection(Qt::RightToLeft);
    m_more->hide();
    connect(m_more, &QPushButton::clicked, this, &HistoryTemperatureCurve::slot_switchShowLineNum);
    buttonLayout->addWidget(m_more);
    layout->addWidget(buttons);

    // Empty container that takes all spare height; buildChart puts the chart view into its layout.
    m_line = new QWidget(curve);
    m_line->setObjectName(QStringLiteral("widgetLine"));
    auto *lineLayout = new QHBoxLayout(m_line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line, 1);
    // Needs the three kind buttons to exist, so it cannot move above their creation.
    styleKindButtons();
}

HistoryTemperatureCurve::~HistoryTemperatureCurve() = default;

// Positions outside 0 to 7 get the same blue as position 1, so a caller may pass any count.
QColor HistoryTemperatureCurve::lineColor(int position)
{
    static const QColor colors[] = {{190, 195, 220}, {66, 115, 246}, {255, 79, 79},  {255, 142, 80},
                                    {249, 206, 79},  {139, 195, 74}, {0, 191, 165}, {113, 185, 231}};
    return position >= 0 && position < 8 ? colors[position] : QColor(66, 115, 246);
}

// Splits the width right of the axis band into 24 equal slots. With 480 pixels there, a slot is 20
// wide, and a position 50 pixels past the band gives 50 / 20 = 2.5, hence hour 2.
int HistoryTemperatureCurve::hourAt(int x, int width)
{
    // A view no wider than the band has no slots. Returning here also avoids dividing by zero or a
    // negative step below.
    const float step = float(width - kAxisBand) / 24.0f;
    if (step <= 0)
        return 0;
    const int b = std::max(0, x - kAxisBand);
    // Every position has an hour: the band and the slot boundaries belong to
    // the slot on their right, a position past the last slot to hour 23.
    return thermalhistory::clampHour(int(std::floor(float(b) / step)));
}

// Disabling the buttons does not stop mouse input on the chart, so the double-click, wheel and
// release slots test m_interactive themselves.
void HistoryTemperatureCurve::setInteractive(bool on)
{
    m_interactive = on;
    for (QPushButton *b : {m_high, m_mid, m_low, m_more})
        b->setEnabled(on);
    for (QPushButton *b : m_areaButtons)
        b->setEnabled(on);
}

// The records are kept so that a change of value kind can redraw without asking for data again.
void HistoryTemperatureCurve::setHistoryData(const ThermalAreaRecords &records)
{
    m_records = records;
    clearChart();
    loadValues();
    buildChart();
}

// Fills m_values, m_areaNames and the value range from m_records and decides which area buttons
// show. The user's choice of lines survives a reload unless m_areasChanged is set or the records
// are empty.
void HistoryTemperatureCurve::loadValues()
{
    const int unit = thermalhistory::temperatureUnit();
    if (m_records.isEmpty()) {
        m_areaNames.clear();
        m_values.clear();
        m_shownLines.clear();
        for (QPushButton *b : m_areaButtons)
            b->hide();
        m_noLineChosen = false;
        m_more->hide();
        return;
    }
    bool keep = false;
    // The flag works once: it drops the old choice for this load, and later loads keep theirs.
    if (m_areasChanged) {
        m_areasChanged = false;
        for (QPushButton *b : m_areaButtons)
            b->hide();
        m_areaNames.clear();
        m_values.clear();
        m_shownLines.clear();
    } else {
        // An empty m_shownLines alone is ambiguous: nothing loaded yet, or all lines switched off
        // in the chooser. m_noLineChosen marks the second case, so a reload does not turn the
        // lines back on.
        keep = !m_shownLines.isEmpty() || m_noLineChosen;
    }
    m_values.clear();
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    int i = 0;
    // Runs in map order, and position i pairs an area with button i only on a fresh load. When the
    // choice is kept, i merely counts buttons.
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it, ++i) {
        const QString name = it->empty() ? QString() : QString::fromStdString(it->front().get_area_name());
        if (i < kAreaButtons) {
            QPushButton *b = m_areaButtons.at(i);
            b->show();
            if (!keep) {
                b->setText(name);
                m_shownLines.insert(it.key(), b);
            } else if (i >= m_shownLines.size()) {
                // slot_refreshCurve hands out buttons from the first one on, so a kept choice of
                // three lines uses positions 0 to 2 and the rest are hidden here.
                b->hide();
            }
        }
        // An area without records has no name to read, so it adds no entry to the names passed to
        // the chooser.
        if (!it->empty())
            m_areaNames.insert(it.key(), name);
        QVector<float> values;
        values.reserve(int(it->size()));
        for (const ST_MsgGetThermalHistAreaTemp &r : *it) {
            // The conversion to the display unit happens here, so the line points, the axis range
            // and the callout all share one unit.
            const float v = float(thermalhistory::fromCelsius(valueOf(r, m_valueKind), unit));
            values << v;
            low = std::min(low, double(v));
            high = std::max(high, double(v));
        }
        m_values.insert(it.key(), values);
    }
    // low is still above high when no area had a single record; the previous range is then left
    // alone.
    if (low <= high) {
        m_valueMin = low;
        m_valueMax = high;
    }
    if (!m_values.isEmpty())
        m_more->show();
}

void HistoryTemperatureCurve::changeEvent(QEvent *event)
{
    // The caption is not a member, so it is found by its object name. The axes are null until a
    // chart is built and again after clearChart, hence the checks.
    if (event->type() == QEvent::LanguageChange) {
        if (auto *caption = findChild<QLabel *>(QStringLiteral("labelCurve")))
            caption->setText(AppLanguageTr::translate("TK_Curve"));
        m_high->setText(AppLanguageTr::translate("TK_HighTemp"));
        m_mid->setText(AppLanguageTr::translate("TK_AvgTemp"));
        m_low->setText(AppLanguageTr::translate("TK_LowTemp"));
        m_more->setText(AppLanguageTr::translate("TK_MoreAreas"));
        if (m_timeAxis)
            m_timeAxis->setTitleText(timeAxisTitle());
        if (m_valueAxis)
            m_valueAxis->setTitleText(AppLanguageTr::translate("TK_Temperature"));
    }
    QWidget::changeEvent(event);
}

// In the hour view the span is appended: hour 13 gives (13:00~14:00), and hour 23 gives
// (23:00~24:00).
QString HistoryTemperatureCurve::timeAxisTitle() const
{
    const QString word = AppLanguageTr::translate("TK_Time");
    if (m_timeLevel == 0)
        return word;
    return word + QStringLiteral("(%1:00~%2:00)").arg(m_hour).arg(m_hour + 1);
}

// Creates chart and view on the first call, then adds new axes and series on each call. clearChart
// must have run before a repeated call, or the old axes and lines would stay beside the new ones.
void HistoryTemperatureCurve::buildChart()
{
    if (!m_chart) {
        m_chart = new QChart;
        m_chart->layout()->setContentsMargins(0, 0, 0, 0);
        m_chart->setMargins(QMargins(0, 0, 0, 0));
        m_chart->setBackgroundRoundness(0);
        m_chart->setBackgroundVisible(false);
        m_chart->setAnimationOptions(QChart::SeriesAnimations);
        m_chart->legend()->hide();
        m_view = new ZNChartView(m_chart);
        m_view->setObjectName(QStringLiteral("historyChartView"));
        m_view->setRenderHint(QPainter::Antialiasing);
        connect(m_view, &ZNChartView::mouseWheel, this, &HistoryTemperatureCurve::slot_mouseWheel);
        connect(m_view, &ZNChartView::mousePress, this, &HistoryTemperatureCurve::slot_mousePress);
        connect(m_view, &ZNChartView::mouseRelease, this, &HistoryTemperatureCurve::slot_mouseRelease);
        connect(m_view, &ZNChartView::mouseDoubleClick, this, &HistoryTemperatureCurve::slot_mouseDoubleClick);
        m_line->layout()->addWidget(m_view);
        // The palette goes to the top-level window, not just this widget, and only when the chart
        // is first created.
        QPalette palette = window()->palette();
        palette.setColor(QPalette::Window, QColor(QStringLiteral("#191A1E")));
        palette.setColor(QPalette::WindowText, QColor(QStringLiteral("#D6D6D6")));
        window()->setPalette(palette);
    }
    m_series.clear();
    const QColor lineColour(120, 121, 126);
    const QColor gridColour(35, 40, 46);
    m_timeAxis = new QValueAxis;
    m_timeAxis->setLinePenColor(lineColour);
    m_timeAxis->setGridLineColor(gridColour);
    m_timeAxis->setLabelsColor(QColor(QStringLiteral("#D6D6D6")));
    m_timeAxis->setTitleBrush(QColor(QStringLiteral("#D6D6D6")));
    if (m_timeLevel == 0) {
        m_timeAxis->setRange(0, 24);
        // 25 ticks over 24 hours give one per hour; in the hour view 31 ticks over 60 minutes give
        // one every two minutes.
        m_timeAxis->setTickCount(25);
        m_timeAxis->setLabelFormat(QStringLiteral("%.2f"));
    } else {
        m_timeAxis->setRange(0, 60);
        m_timeAxis->setTickCount(31);
        m_timeAxis->setLabelFormat(QStringLiteral("%d"));
    }
    m_timeAxis->setTitleText(timeAxisTitle());
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_valueAxis = new QValueAxis;
    m_valueAxis->setLinePenColor(lineColour);
    m_valueAxis->setGridLineColor(gridColour);
    m_valueAxis->setLabelsColor(QColor(QStringLiteral("#D6D6D6")));
    m_valueAxis->setTitleBrush(QColor(QStringLiteral("#D6D6D6")));
    const bool any = !m_values.isEmpty();
    double low = any ? m_valueMin : 0;
    double high = any ? m_valueMax : 60;
    // Keeps the axis from collapsing to zero height. A lone 36.5 gives 36.0 to 37.0, and values
    // from 36.2 to 36.8 give 35.7 to 37.3.
    if (high - low < 1.0) { // one value: a band around it
        low -= 0.5;
        high += 0.5;
    }
    m_valueAxis->setRange(low, high);
    m_valueAxis->setTickCount(10);
    m_valueAxis->setTitleText(AppLanguageTr::translate("TK_Temperature"));
    m_chart->addAxis(m_valueAxis, Qt::AlignLeft);

    int shown = 0;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        auto *series = new QLineSeries;
        connect(series, &QLineSeries::hovered, this, &HistoryTemperatureCurve::slot_lineSelected);
        // The colour follows the number of lines shown so far, not the area id, so hidden areas
        // use up no colour. slot_refreshCurve repaints the lines it turns on later.
        QPen pen(lineColor(shown), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        series->setPen(pen);
        series->setVisible(false);
        // Null for an area without a button, for instance one beyond the first kAreaButtons; its
        // series is still created, invisible, so that the chooser can show it.
        QPushButton *b = m_shownLines.value(it.key());
        const std::vector<ST_MsgGetThermalHistAreaTemp> &records = m_records.value(it.key());
        QVector<QPointF> points;
        points.reserve(it->size());
        // loadValues stored one value per record in the same order, so index k pairs a time with
        // its temperature.
        for (int k = 0; k < it->size() && k < int(records.size()); ++k)
            points << QPointF(timeOffset(records[size_t(k)].get_time(), m_timeLevel), double(it->at(k)));
        series->replace(points);
        // The object name carries the area name to the hover callout and to the button text in
        // slot_refreshCurve.
        if (!m_areaNames.isEmpty())
            series->setObjectName(m_areaNames.value(it.key()));
        m_series.insert(it.key(), series);
        m_chart->addSeries(series);
        // A series can be attached only to an axis of the same chart, so addAxis and addSeries
        // have to come first.
        series->attachAxis(m_timeAxis);
        series->attachAxis(m_valueAxis);
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while the window is not yet on screen, and the lines would stay off if data arrived
        // early.
        if (b && !b->isHidden()) {
            series->setVisible(true);
            ++shown;
        }
    }
}

// Leaves the chart and its view in place for reuse and does nothing before the first buildChart.
void HistoryTemperatureCurve::clearChart()
{
    if (!m_chart)
        return;
    // This deletes the series, so the pointers in m_series are dropped right after.
    m_chart->removeAllSeries();
    m_series.clear();
    for (QValueAxis *axis : {m_timeAxis, m_valueAxis}) {
        if (axis) {
            // removeAxis gives ownership back to the caller, which is why the axis is deleted
            // here.
            m_chart->removeAxis(axis);
            delete axis;
        }
    }
    m_timeAxis = nullptr;
    m_valueAxis = nullptr;
}

// Compares the array position with m_valueKind, so the array must keep the order high, mid, low.
void HistoryTemperatureCurve::styleKindButtons()
{
    QssFormatHelper *qss = QssFormatHelper::getInstance();
    const QString normal = QStringLiteral("background-color: transparent ;color:") + qss->findColorStrByKey("$word_color_2")
                           + QStringLiteral("; border: 1px solid ") + qss->findColorStrByKey("$border_color_1");
    const QString current = QStringLiteral("background-color: transparent ;color:")
                            + qss->findColorStrByKey("$word_color_4") + QStringLiteral("; border: 1px solid ")
                            + qss->findColorStrByKey("$border_color_3");
    const QPushButton *buttons[] = {m_high, m_mid, m_low};
    for (int i = 0; i < 3; ++i)
        const_cast<QPushButton *>(buttons[i])->setStyleSheet(i == m_valueKind ? current : normal);
}

void HistoryTemperatureCurve::slot_switchTempType()
{
    const QObject *s = sender();
    m_valueKind = s == m_mid ? 1 : s == m_low ? 2 : 0;
    styleKindButtons();
    // Directly connected receivers run before the redraw, with m_valueKind already changed.
    Q_EMIT signal_Temp();
    clearChart();
    loadValues();
    buildChart();
}

// The chooser is reused until it asks to be closed, but gets the current names and lines at each
// opening.
void HistoryTemperatureCurve::slot_switchShowLineNum()
{
    if (!m_chooser) {
        m_chooser = new ChoiceShowLineWidget(this);
        connect(m_chooser, &ChoiceShowLineWidget::signal_refreshCurve, this, &HistoryTemperatureCurve::slot_refreshCurve);
        connect(m_chooser, &ChoiceShowLineWidget::signal_closeWidget, this,
                &HistoryTemperatureCurve::slot_closeChoiceWidget);
    }
    m_chooser->setLineData(m_areaNames, m_shownLines);
    // Lines up the right edges: with the button at x 700 and 100 wide, a chooser 300 wide starts
    // at 500.
    const QPoint at(m_more->x() + m_more->width() - m_chooser->width(), m_more->y() + m_more->height() + 50);
    m_chooser->move(mapToGlobal(at));
    m_chooser->show();
}

void HistoryTemperatureCurve::slot_lineSelected(QPointF point, bool state)
{
    auto *hovered = qobject_cast<QLineSeries *>(sender());
    // Leaving a line restores all of them, since entering it had faded the others.
    if (!state) {
        for (QLineSeries *s : m_series)
            s->setOpacity(1.0);
        if (m_callout && m_callout->isVisible())
            m_callout->hide();
        return;
    }
    for (QLineSeries *s : m_series) {
        if (s != hovered)
            s->setOpacity(0.1);
    }
    // Rounds to two decimals, so 36.456 becomes 36.46. Printing with six significant digits below
    // hides the float's inexact tail.
    const float value = QString::number(point.y(), 'f', 2).toFloat();
    if (!m_callout) {
        m_callout = new QLabel(this);
        m_callout->setObjectName(QStringLiteral("HistoryLabelCallout"));
        m_callout->setMinimumSize(200, 70);
    }
    const QString name = hovered ? hovered->objectName() : QString();
    // The label shows rich text, so the area name is escaped to keep its characters from being
    // read as markup.
    m_callout->setText(QStringLiteral("<p>&nbsp; %1 <br/><br/>                                &nbsp;  <img "
                                      "src=\":/images/home/charts/nav_dot.png\" width=\"5\" height=\"5\"> %2 "
                                      "&nbsp;</p>")
                               .arg(name.toHtmlEscaped())
                               .arg(double(value), 0, 'g', 6));
    m_callout->adjustSize();
    const QPoint c = mapFromGlobal(QCursor::pos());
    const int w = m_callout->width();
    // Flips to the left near the right edge. In a widget 823 wide with a callout of 200, a cursor
    // at 600 puts it at 615, while one at 620 puts it at 405.
    if (c.x() + w + 10 < width())
        m_callout->move(c.x() + 15, c.y() - 15);
    else
        m_callout->move(c.x() - w - 15, c.y() - 15);
    m_callout->show();
    m_callout->raise();
}

// Finds the area by searching m_shownLines for the clicked button. Only the series is toggled; the
// button stays visible, so the next buildChart shows the line again.
void HistoryTemperatureCurve::slot_hideLine()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    for (auto it = m_shownLines.cbegin(); it != m_shownLines.cend(); ++it) {
        if (it.value() != b)
            continue;
        if (QLineSeries *s = m_series.value(it.key()))
            s->setVisible(!s->isVisible());
        return;
    }
}

// Switches between the two views; x matters only on the way from day to hour. The level and hour
// are set before the signal, so a receiver that calls setHistoryData at once gets the right axis.
void HistoryTemperatureCurve::zoomAt(int x)
{
    if (m_timeLevel == 1) {
        m_timeLevel = 0;
        Q_EMIT signal_timeCoefficient(0);
        return;
    }
    m_timeLevel = 1;
    m_hour = hourAt(x, m_view ? m_view->width() : width());
    Q_EMIT signal_timeCoefficient(m_hour);
}

void HistoryTemperatureCurve::slot_mouseDoubleClick(QMouseEvent *event)
{
    if (!m_interactive || !event)
        return;
    zoomAt(event->pos().x());
}

void HistoryTemperatureCurve::slot_mouseWheel(QWheelEvent *event)
{
    if (!m_interactive || !event)
        return;
    const int delta = event->angleDelta().y();
    // zoomAt toggles, so the level is tested first: scrolling up in the hour view or down in the
    // day view must do nothing.
    if (delta > 0 && m_timeLevel == 0)
        zoomAt(int(event->position().x()));
    else if (delta <= 0 && m_timeLevel == 1)
        zoomAt(0);
}

void HistoryTemperatureCurve::slot_mousePress(QMouseEvent *event)
{
    if (event && m_timeLevel == 1)
        m_pressX = event->pos().x();
}

void HistoryTemperatureCurve::slot_mouseRelease(QMouseEvent *event)
{
    if (!m_interactive || !event || m_timeLevel != 1)
        return;
    const int r = event->pos().x();
    int hour = m_hour;
    // Dragging left moves to the next hour and right to the previous one, by more than 5 pixels
    // and within 0 to 23. A press at 300 released at 280 turns hour 9 into 10.
    if (m_pressX > r + 5 && m_hour < 23)
        ++hour;
    else if (m_pressX < r - 5 && m_hour > 0)
        --hour;
    if (hour == m_hour)
        return;
    m_hour = hour;
    Q_EMIT signal_timeCoefficient(m_hour);
}

// Applies the chooser's selection to the existing series without rebuilding the chart. Chosen
// areas take buttons and colours from position 0 in map order; ids beyond kAreaButtons are left
// invisible.
void HistoryTemperatureCurve::slot_refreshCurve(QList<int> areaIdList)
{
    for (QPushButton *b : m_areaButtons)
        b->hide();
    m_shownLines.clear();
    int i = 0;
    for (auto it = m_series.cbegin(); it != m_series.cend(); ++it) {
        QLineSeries *s = it.value();
        if (areaIdList.contains(it.key()) && i < kAreaButtons) {
            s->setPen(QPen(lineColor(i), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            s->setVisible(true);
            QPushButton *b = m_areaButtons.at(i);
            b->setText(s->objectName());
            m_shownLines.insert(it.key(), b);
            b->show();
            ++i;
        } else {
            s->setVisible(false);
        }
    }
    // Remembered for loadValues, which otherwise would treat the empty map as a first load.
    m_noLineChosen = m_shownLines.isEmpty();
}

void HistoryTemperatureCurve::slot_closeChoiceWidget()
{
    // The slot is run by the chooser's own signal, so deletion waits for the event loop. Clearing
    // the pointer makes the next click on m_more create a new one.
    if (m_chooser)
        m_chooser->deleteLater();
    m_chooser = nullptr;
}
