/*
 * Draws a time rule as two bars on a 36-hour axis and lets ten markers be dragged to change it. A
 * rule enters through setTimeRuleInfo, is shifted onto the axis by timerules::nextDay and kept in
 * m_rule, from which painting and marker placement take their positions. A drag runs from
 * eventFilter to moveMarker, which shows the new rule and then emits it. Break corrections go out
 * by the same signal, and the receiver is expected to hand the rule back. m_input keeps the rule
 * as last handed in, and m_received the one that corrections are applied to.
 */
#include "attendance/workhourstable.h"

#include "attendance/attendancecolors.h"
#include "attendance/draglabel.h"

#include "ui_workhourstable.h"

#include <QtCore/QTime>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMarkerWidth = 15;
constexpr int kMarkerHeight = 8;
// The two rows are the lower edges of the bars laid out in createTimeAxis: 18 margin + 18 bar =
// 36, and another 18 gap + 18 bar = 72. Change them together.
constexpr int kUpperRow = 36;
constexpr int kLowerRow = 72;
const QColor kBreakColor(240, 200, 0);

// QTime wraps at midnight, so minutes on the second day show as a time of day: 1500 gives 01:00.
QString timeText(int minutes)
{
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
}

QPixmap markerPixmap(bool pressed)
{
    return QPixmap(pressed ? QStringLiteral(":/images/home/charts/nonius_pressed.png")
                           : QStringLiteral(":/images/home/charts/nonius.png"));
}

} // namespace

WorkHoursTable::WorkHoursTable(QWidget *parent) : BaseWidget(parent), ui(new Ui::WorkHoursTable)
{
    // Registered by name so that the signal's argument can also travel through queued connections.
    qRegisterMetaType<ScheduleTimeRule>("ScheduleTimeRule");
    ui->setupUi(this);
    ui->widgetTimeLine->installEventFilter(this);
    initForm();
    // A wider or narrower view changes how far the axis scrolls.
    connect(ui->scrollArea->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { on_horizontalScrollBar_valueChanged(ui->horizontalScrollBar->value()); });
}

WorkHoursTable::~WorkHoursTable() = default;

// Bars and markers must both exist before the first layout, because a resize of the first bar
// makes placeMarkers use all ten labels.
void WorkHoursTable::initForm()
{
    createTimeAxis();
    // With auto-repeat on, a button held down emits pressed again and again, so the view keeps
    // scrolling in steps of 5.
    ui->pushButtonMoreLeft->setAutoRepeat(true);
    ui->pushButtonMoreLeft->setAutoRepeatDelay(100);
    ui->pushButtonMoreRight->setAutoRepeat(true);
    ui->pushButtonMoreRight->setAutoRepeatDelay(100);
    // Hidden by its height but still in use: it holds the scroll position that the two buttons
    // change and from which the offset is computed.
    ui->horizontalScrollBar->setFixedHeight(0);
    ui->horizontalScrollBar->setStyleSheet(QStringLiteral("QScrollBar::page, QScrollBar::handle{ background: transparent; }"));
    createMarkers();
    updateMoreButtons();
}

void WorkHoursTable::createTimeAxis()
{
    ui->widgetHours->setStyleSheet(QStringLiteral("border: none"));
    auto *grid = new QGridLayout(ui->widgetHours);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Eighteen cells of two hours make up the 2160 minutes of the axis. Labels start again after
    // 24: column 12 shows 24, column 13 shows 2 and column 18 shows 12. The last one only marks
    // the end, so it gets no more width than its text.
    for (int column = 0; column <= 18; ++column) {
        const int hour = column <= 12 ? 2 * column : 2 * (column - 12);
        auto *label = new QLabel(QString::number(hour), ui->widgetHours);
        label->setFixedHeight(18);
        if (column == 18)
            label->setFixedWidth(label->fontMetrics().horizontalAdvance(label->text()));
        grid->addWidget(label, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignVCenter);
    }
    auto *bars = new QVBoxLayout(ui->widgetTimeLine);
    bars->setSpacing(18);
    bars->setContentsMargins(0, 18, 0, 0);
    // A reference to the pointer, so that the loop fills m_bars itself.
    for (QFrame *&bar : m_bars) {
        bar = new QFrame(ui->widgetTimeLine);
        bar->setFixedHeight(18);
        bar->setStyleSheet(QStringLiteral("QFrame{background-color: rgb(45, 48, 51);border-radius:0px; }"));
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
        bars->addWidget(bar);
    }
    bars->addStretch();
}

void WorkHoursTable::createMarkers()
{
    // Created after the bars on the same parent, which stacks the markers above them.
    for (Marker &m : m_markers) {
        m.label = new DragLabel(ui->widgetTimeLine);
        m.label->resize(kMarkerWidth, kMarkerHeight);
        m.label->setPixmap(markerPixmap(false));
        m.label->setStyleSheet(QStringLiteral("background-color: transparent;"));
        m.label->installEventFilter(this);
    }
    m_timeLabel = new DragLabel(this);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->resize(40, 16);
    m_timeLabel->setStyleSheet(QStringLiteral("color: #30ceae; background-color: #1e2027;"));
    m_timeLabel->hide();
    m_guideLine = new QFrame(ui->widgetTimeLine);
    m_guideLine->setFrameShape(QFrame::VLine);
    m_guideLine->setFrameShadow(QFrame::Plain);
    m_guideLine->setFixedWidth(1);
    m_guideLine->setMinimumHeight(72);
    m_guideLine->setStyleSheet(QStringLiteral("border: 1 solid #30ceae;"));
    m_guideLine->hide();
}

// Tiles come out column by column, so tile (i, j) has index i * rows + j. Pixels left over by the
// integer division are dropped: a width of 42 in 4 columns gives tiles of 10. Counts of 0 or less
// give an empty list.
QList<QPixmap> WorkHoursTable::splitPixmap(const QPixmap &pixmap, int columns, int rows)
{
    QList<QPixmap> tiles;
    if (columns <= 0 || rows <= 0)
        return tiles;
    const int w = pixmap.width() / columns;
    const int h = pixmap.height() / rows;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j)
            tiles << pixmap.copy(i * w, j * h, w, h);
    }
    return tiles;
}

// Both bars use the first one's width, so a minute has the same x on each. At 1080 pixels, minute
// 540 lies at 270.
int WorkHoursTable::xOf(int minutes) const
{
    const float ppm = float(m_bars[0]->width()) / float(timerules::kAxisMinutes);
    return int(float(minutes) * ppm);
}

void WorkHoursTable::setTimeRuleInfo(const ScheduleTimeRule &rule)
{
    m_input = rule;
    // A change of colour alone leaves m_received as it is, including a break corrected earlier.
    if (!rule.sameTimes(m_received))
        m_received = rule;
    // Scrolls to the part of the day where work begins, once only: rules that come back during a
    // drag must not move the view under the mouse. Clock-in at 540 is hour 9 and takes the middle
    // position.
    if (m_firstRule) {
        m_firstRule = false;
        const int hour = QTime(0, 0).addSecs(rule.clock_in_time * 60).hour();
        QScrollBar *bar = ui->horizontalScrollBar;
        bar->setValue(hour < 8 ? bar->minimum() : hour <= 18 ? (bar->maximum() - bar->minimum()) / 2 : bar->maximum());
        updateMoreButtons();
    }
    showRule(timerules::nextDay(rule, m_breakEnabled));
    // Has to follow showRule, because the break is tested against the axis reading in m_rule.
    correctBreak();
}

void WorkHoursTable::setBreakTimeEnable(bool enable)
{
    if (m_breakEnabled == enable)
        return;
    m_breakEnabled = enable;
    // Starts again from m_input because nextDay shifts the break only when it is enabled.
    // placeMarkers is called as well since showRule returns early for an equal rule, and the break
    // markers would then keep their old visibility.
    showRule(timerules::nextDay(m_input, m_breakEnabled));
    placeMarkers();
    update();
    correctBreak();
}

void WorkHoursTable::setDetailVisible(bool visible)
{
    if (m_detailVisible == visible)
        return;
    m_detailVisible = visible;
    placeMarkers();
    update();
}

void WorkHoursTable::showRule(const ScheduleTimeRule &rule)
{
    if (rule == m_rule)
        return;
    m_rule = rule;
    placeMarkers();
    m_bars[0]->update();
    m_bars[1]->update();
}

// Leaves m_rule alone: a corrected break appears once the receiver passes it to setTimeRuleInfo.
// That call may arrive inside the emit, so m_received is set beforehand and m_correcting stops a
// second round.
void WorkHoursTable::correctBreak()
{
    if (!m_breakEnabled || m_correcting)
        return;
    ScheduleTimeRule corrected = m_received;
    if (!timerules::correctBreak(m_rule, corrected))
        return;
    m_received = corrected;
    // The receiver hands the corrected rule back, which needs no more.
    m_correcting = true;
    Q_EMIT sig_ScheduleTimeRule(corrected);
    m_correcting = false;
}

// Shows the rule before emitting it, so an equal rule handed straight back finds nothing to
// redraw. What goes out is the axis reading, where a clock-out at 06:00 on the next day is 1800. A
// refused step emits too, with the rule unchanged.
void WorkHoursTable::moveMarker(int index, int barWidth, int newX, int oldX)
{
    const int d = timerules::draggedMinutes(newX, oldX, barWidth);
    showRule(timerules::moveMarker(m_rule, m_breakEnabled, index, d));
    Q_EMIT sig_ScheduleTimeRule(m_rule);
}

// Besides moving the labels, stores each position and the bar width, which the next drag step
// measures from. Clock-in and clock-out get no text here because the upper bar prints their times.
// They stay visible, while markers 2 to 7 need the detail view and 8 and 9 need a break as well.
void WorkHoursTable::placeMarkers()
{
    const int barWidth = m_bars[0]->width();
    for (int i = 0; i < timerules::kMarkerCount; ++i) {
        Marker &m = m_markers[size_t(i)];
        const int minute = timerules::markerMinute(m_rule, i);
        m.text = i < 2 ? QString() : timeText(minute);
        m.pos = QPoint(xOf(minute) - kMarkerWidth / 2, i < 2 ? kUpperRow : kLowerRow);
        m.barWidth = barWidth;
        m.label->move(m.pos);
        const bool shown = i < 2 || (m_detailVisible && (i < 8 || m_breakEnabled));
        m.label->setVisible(shown);
    }
    m_bars[1]->setVisible(m_detailVisible);
}

// Gives -1 for an object that is no marker, by which the mouse cases of eventFilter ignore the
// bars and their parent.
int WorkHoursTable::markerIndex(const QObject *object) const
{
    for (int i = 0; i < timerules::kMarkerCount; ++i) {
        if (m_markers[size_t(i)].label == object)
            return i;
    }
    return -1;
}

void WorkHoursTable::paintBar(int index)
{
    ++m_paints;
    QFrame *bar = m_bars[size_t(index)];
    QPainter painter(bar);
    // The bar's own background: the filter paints the whole bar.
    painter.fillRect(bar->rect(), QColor(45, 48, 51));
    const ScheduleTimeRule &r = m_rule;
    const int h = bar->height();
    if (index == 0) {
        const int x0 = xOf(r.clock_in_time);
        const int x1 = xOf(r.clock_out_time);
        // Nothing to fill unless clock-out lies to the right of clock-in, so the bar keeps its
        // bare background.
        if (x1 - x0 <= 0)
            return;
        painter.fillRect(QRect(x0, 0, x1 - x0, h), getAttendanceShowColor(r.show_color));
        painter.setPen(QPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QString in = timeText(r.clock_in_time);
        const QString out = timeText(r.clock_out_time);
        const QFontMetrics metrics = bar->fontMetrics();
        const int inWidth = metrics.horizontalAdvance(in);
        const int outWidth = metrics.horizontalAdvance(out);
        // The 10 is the 5 pixels kept free at either end: two texts of 30 pixels need a span of
        // 70. In a shorter span neither is drawn, so they cannot overlap.
        if (x1 - x0 >= inWidth + outWidth + 10) {
            painter.drawText(QRect(x0 + 5, 0, inWidth, h - 1), Qt::AlignLeft | Qt::AlignVCenter, in);
            painter.drawText(QRect(x1 - 5 - outWidth, 0, outWidth, h - 1), Qt::AlignRight | Qt::AlignVCenter, out);
        }
        return;
    }
    // Loaded at the first paint of the lower bar and kept for all instances. With one row, the
    // tile index is the column.
    static const QList<QPixmap> tiles = splitPixmap(QPixmap(QStringLiteral(":/images/home/charts/timelineInfo.png")), 4, 1);
    const auto span = [&](int from, int to) { return QRect(xOf(from), 0, xOf(to) - xOf(from), h); };
    const QBrush hatch(QColor(255, 255, 255, 0x99), Qt::BDiagPattern);
    painter.fillRect(span(r.clock_in_time - r.clock_in_time_min, r.clock_in_time + r.clock_in_time_max),
                     QBrush(tiles.value(0)));
    painter.setBrush(hatch);
    // The hatch covers the part of the window after the tolerance, where a clock-in counts as
    // late. It is half transparent and so must follow the fill. An outline reaches one pixel past
    // its rectangle, hence the height less 1.
    painter.drawRect(span(r.clock_in_time + r.clock_in_time_delay, r.clock_in_time + r.clock_in_time_max).adjusted(0, 0, 0, -1));
    painter.fillRect(span(r.clock_out_time - r.clock_out_time_min, r.clock_out_time + r.clock_out_time_max),
                     QBrush(tiles.value(2)));
    // Here the hatch runs from the window's start up to the tolerance, the part where leaving
    // counts as early.
    painter.drawRect(span(r.clock_out_time - r.clock_out_time_min, r.clock_out_time - r.clock_out_time_early)
                             .adjusted(0, 0, 0, -1));
    // Painted last, so the break lies on top of whatever it overlaps.
    if (m_breakEnabled && xOf(r.break_time_end) - xOf(r.break_time_start) > 0)
        painter.fillRect(span(r.break_time_start, r.break_time_end), kBreakColor);
}

bool WorkHoursTable::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // The bars are painted here, whole; the markers paint themselves.
        if (watched == m_bars[0] || watched == m_bars[1]) {
            paintBar(watched == m_bars[0] ? 0 : 1);
            // Ends the event here; otherwise the frame would paint its style sheet background over
            // the drawing.
            return true;
        }
        break;
    case QEvent::Resize:
        // Marker positions are pixels derived from the bar width, so a new width makes all of them
        // stale.
        if (watched == m_bars[0])
            placeMarkers();
        break;
    case QEvent::MouseButtonPress: {
        const int i = markerIndex(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (i < 0 || mouse->button() != Qt::LeftButton)
            break;
        Marker &m = m_markers[size_t(i)];
        // The 7 is half the marker's width and centres the line on it. The 72 is the line's
        // minimum height, so it ends at the marker: from 0 for the lower row, from -36 for the
        // upper, where the part above the parent is cut off.
        m_guideLine->move(m.pos.x() + 7, m.pos.y() - 72);
        m_guideLine->show();
        if (i >= 2) {
            m_timeLabel->setText(m.text);
            m_timeLabel->move(m.pos.x(), m.pos.y() + 9);
            m_timeLabel->show();
        }
        m.label->setPixmap(markerPixmap(true));
        m.label->setDragMode(2, m.pos.y());
        break;
    }
    case QEvent::MouseMove: {
        const int i = markerIndex(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move event reports no single button, so the set of held buttons is tested instead.
        if (i < 0 || !(mouse->buttons() & Qt::LeftButton))
            break;
        Marker &m = m_markers[size_t(i)];
        const int x = m.label->dragX();
        const int y = m.label->dragY();
        m_guideLine->move(x + 7, y - 72);
        if (i >= 2) {
            m_timeLabel->setText(m.text);
            m_timeLabel->move(x + 7, y + 9);
        }
        // Each step is measured from the position last placed, which moves along when the rule
        // changes. A movement too small for a whole minute leaves it in place, so the pixels add
        // up until they make one.
        moveMarker(i, m.barWidth, x, m.pos.x());
        break;
    }
    case QEvent::MouseButtonRelease: {
        const int i = markerIndex(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (i < 0 || mouse->button() != Qt::LeftButton)
            break;
        m_timeLabel->hide();
        m_guideLine->hide();
        m_markers[size_t(i)].label->setPixmap(markerPixmap(false));
        // The marker followed the mouse; it stands where the rule puts it.
        placeMarkers();
        break;
    }
    default:
        break;
    }
    return BaseWidget::eventFilter(watched, event);
}

void WorkHoursTable::on_horizontalScrollBar_valueChanged(int value)
{
    const int maximum = ui->horizontalScrollBar->maximum();
    // A fifth of the axis, or further where the view is narrower than the
    // rest of it: the end of the axis, its last hours and label, must come
    // into view at the scroll's end in an editor of any width.
    const int reach = std::max(ui->widgetHours->width() / 5,
                               ui->scrollArea->widget()->width() - ui->scrollArea->viewport()->width());
    // With a reach of 600, value 50 of 100 gives an offset of -300, and both areas scroll to 300.
    // A maximum of 0 would divide by zero, so it counts as no offset.
    m_offset = maximum > 0 ? int(-reach * (double(value) / maximum)) : 0;
    // The hours and the bars scroll together; the markers live on the bars'
    // widget, so their positions stay the rule's.
    ui->scrollArea->horizontalScrollBar()->setValue(-m_offset);
    ui->scrollArea_2->horizontalScrollBar()->setValue(-m_offset);
}

void WorkHoursTable::on_pushButtonMoreLeft_pressed()
{
    updateMoreButtons();
    // QScrollBar clamps the value to its range, so a press at the end of the scroll does no harm.
    ui->horizontalScrollBar->setValue(ui->horizontalScrollBar->value() - 5);
}

void WorkHoursTable::on_pushButtonMoreRight_pressed()
{
    updateMoreButtons();
    ui->horizontalScrollBar->setValue(ui->horizontalScrollBar->value() + 5);
}

// Reads the position at the moment of the call, so code that moves the scroll bar and wants
// matching buttons must call it afterwards, as setTimeRuleInfo does.
void WorkHoursTable::updateMoreButtons()
{
    QScrollBar *bar = ui->horizontalScrollBar;
    if (bar->value() == bar->maximum()) {
        ui->pushButtonMoreRight->setEnabled(false);
        ui->pushButtonMoreLeft->setEnabled(true);
    } else {
        ui->pushButtonMoreLeft->setEnabled(bar->value() != bar->minimum());
        ui->pushButtonMoreRight->setEnabled(true);
    }
}
