#include "attendance/calendartablewidget.h"

#include "attendance/attendancecolors.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"
#include "util/wallclock.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QStaticText>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Labels of one line of plain text that keep the text's layout between
// paints. A month change repaints about a hundred of them with texts seen
// before (day numbers, the rules' times), and laying each text out anew was
// the largest part of that repaint. The layouts are shared by every label of
// the calendar, keyed by font and text; the text is placed as QLabel places
// it, so the pixels are the same.
class LaidOutLabel : public QLabel
{
public:
    explicit LaidOutLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = text();
        if (shown.isEmpty() || wordWrap() || frameShape() != QFrame::NoFrame || margin() != 0 || indent() > 0
            || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('&'))) {
            QLabel::paintEvent(event);
            return;
        }
        // Looked up again only when the text or the font changed.
        if (!m_hasLayout || shown != m_laidText || font() != m_laidFont) {
            m_laidText = shown;
            m_laidFont = font();
            m_laidOut = layoutOf(m_laidFont, shown);
            m_hasLayout = true;
        }
        // The line's height is that of the fonts it uses (a fallback font
        // for Chinese is taller), its width the text's advance, as QLabel
        // places it.
        const qreal width = m_laidOut.width;
        const qreal height = m_laidOut.text.size().height();
        const QRect r = contentsRect();
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        qreal x = r.x();
        if (align & Qt::AlignRight)
            x = r.x() + r.width() - width;
        else if (align & Qt::AlignHCenter)
            x = r.x() + (r.width() - width) / 2;
        qreal y = r.y();
        if (align & Qt::AlignBottom)
            y = r.y() + r.height() - height;
        else if (align & Qt::AlignVCenter)
            y = r.y() + (r.height() - height) / 2;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawStaticText(QPointF(x, y), m_laidOut.text);
    }

private:
    struct LaidOut
    {
        QStaticText text;
        qreal width = 0;
    };

    // A label keeps its own copy (the layout is shared, not copied).
    static LaidOut layoutOf(const QFont &font, const QString &text)
    {
        // Days, times and a few fonts: a few hundred at most.
        static QHash<QString, LaidOut> kept;
        if (kept.size() > 1024)
            kept.clear();
        const QString key = font.key() + QLatin1Char('\x1f') + text;
        auto it = kept.find(key);
        if (it != kept.end())
            return *it;
        LaidOut laidOut;
        laidOut.text = QStaticText(text);
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.prepare(QTransform(), font);
        laidOut.width = QFontMetricsF(font).horizontalAdvance(text);
        kept.insert(key, laidOut);
        return laidOut;
    }

    QString m_laidText;
    QFont m_laidFont;
    LaidOut m_laidOut;
    bool m_hasLayout = false;
};

// The cell's sunken separator, drawn as the two rows of pixels the style's
// shaded line gives it, without the line drawing behind it (84 shaded lines
// were a fifth of a month change). A style sheet draws its own.
class SeparatorLine : public QFrame
{
public:
    explicit SeparatorLine(QWidget *parent) : QFrame(parent)
    {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (style()->inherits("QStyleSheetStyle") || lineWidth() != 1 || midLineWidth() != 0
            || frameShape() != QFrame::HLine || frameShadow() != QFrame::Sunken) {
            QFrame::paintEvent(event);
            return;
        }
        QStyleOption option;
        option.initFrom(this);
        const QRect r = frameRect();
        const int top = r.y() + r.height() / 2 - 1;
        QPainter painter(this);
        painter.fillRect(QRect(r.x(), top, r.width(), 1), option.palette.color(QPalette::Dark));
        painter.fillRect(QRect(r.x(), top + 1, r.width() - 1, 1), option.palette.light().color());
    }
};

} // namespace

QFrame *ScheduleItemWidget::makeSeparator(QWidget *parent)
{
    return new SeparatorLine(parent);
}

QLabel *ScheduleItemWidget::makeLabel(QWidget *parent)
{
    return new LaidOutLabel(parent);
}

// ---- TimeLineCellWidget ------------------------------------------------------

TimeLineCellWidget::TimeLineCellWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TimeLineCellWidget"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_colorLabel = new QLabel(this);
    m_colorLabel->setObjectName(QStringLiteral("colorLabel"));
    m_colorLabel->setFixedWidth(4);
    m_timeLabel = ScheduleItemWidget::makeLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    row->addWidget(m_colorLabel, 1);
    row->addWidget(m_timeLabel, 3);
    setFixedHeight(10);
    m_colorLabel->installEventFilter(this);
}

TimeLineCellWidget::~TimeLineCellWidget() = default;

void TimeLineCellWidget::setTimeText(const QString &text)
{
    m_timeLabel->setText(text);
}

QString TimeLineCellWidget::timeText() const
{
    return m_timeLabel->text();
}

void TimeLineCellWidget::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    m_colorLabel->update();
}

bool TimeLineCellWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_colorLabel && event->type() == QEvent::Paint) {
        QPainter painter(m_colorLabel);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRect(0, 0, width(), height());
    }
    return BaseWidget::eventFilter(watched, event);
}

// ---- ScheduleItemWidget ------------------------------------------------------

ScheduleItemWidget::ScheduleItemWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleItemWidget"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(3, 2, 3, 3);
    QFrame *line = makeSeparator(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(2);
    AppStyleHelper::updateWidgetStyle(line, 14);
    column->addWidget(line);
    auto *numberRow = new QHBoxLayout;
    numberRow->setContentsMargins(0, 0, 1, 0);
    numberRow->addStretch();
    m_dayLabel = makeLabel(this);
    m_dayLabel->setObjectName(QStringLiteral("dayLabel"));
    m_dayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberRow->addWidget(m_dayLabel);
    column->addLayout(numberRow);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(50);
    scroll->setMaximumHeight(60);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    auto *outer = new QVBoxLayout(contents);
    outer->setContentsMargins(0, 0, 0, 0);
    m_lines = new QVBoxLayout;
    m_lines->setContentsMargins(2, 0, 0, 0);
    m_lines->setSpacing(5);
    outer->addLayout(m_lines);
    outer->addStretch();
    scroll->setWidget(contents);
    // The cell paints the day's background (its style sheet's panel); the
    // scrolling column over it fills nothing, so a month change paints each
    // cell's area once instead of three times.
    scroll->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
    column->addWidget(scroll);
}

ScheduleItemWidget::~ScheduleItemWidget() = default;

void ScheduleItemWidget::setDate(const QDate &date, const QDate &today, bool applyFilter)
{
    m_date = date;
    m_dayLabel->setText(QString::number(date.day()));
    // A new style sheet re-polishes the label: only when its colour changes.
    const QString style = QStringLiteral("color:%1;").arg(calendarrules::dayColor(date, m_month, today));
    if (m_dayLabel->styleSheet() != style)
        m_dayLabel->setStyleSheet(style);
    if (applyFilter)
        setScheduleFilter(m_filter);
}

QString ScheduleItemWidget::dayText() const
{
    return m_dayLabel->text();
}

QString ScheduleItemWidget::dayStyle() const
{
    return m_dayLabel->styleSheet();
}

void ScheduleItemWidget::setScheduleFilter(int filter)
{
    m_filter = filter;
    for (const auto &line : m_timeLines) {
        const CalendarScheduleInfo &piece = line.second;
        const bool inRange = piece.start_date <= m_date && m_date <= piece.end_date;
        line.first->setVisible((filter == 1 || filter == piece.schedule_type) && inRange);
    }
}

void ScheduleItemWidget::addSchedule(const CalendarScheduleInfo &piece, const calendarrules::Holidays &holidays)
{
    if (!calendarrules::showsOn(piece, m_date, holidays))
        return;
    for (auto &line : m_timeLines) {
        if (calendarrules::samePiece(line.second, piece)) {
            line.first->setTimeText(calendarrules::timeText(piece));
            line.first->setColor(getAttendanceShowColor(piece.show_color));
            line.second = piece;
            return;
        }
    }
    TimeLineCellWidget *line = takeLine();
    line->setTimeText(calendarrules::timeText(piece));
    line->setColor(getAttendanceShowColor(piece.show_color));
    // Shown now, whatever the filter, until the next refresh or filter.
    line->show();
    m_timeLines.emplace_back(line, piece);
}

TimeLineCellWidget *ScheduleItemWidget::takeLine()
{
    // A month change empties and refills every cell: the lines are kept
    // for the next refill rather than made anew.
    if (!m_spare.empty()) {
        TimeLineCellWidget *line = m_spare.front();
        m_spare.erase(m_spare.begin());
        return line;
    }
    auto *line = new TimeLineCellWidget(this);
    m_lines->addWidget(line, 1);
    return line;
}

void ScheduleItemWidget::setSchedules(const std::vector<const CalendarScheduleInfo *> &pieces,
                                      const calendarrules::Holidays &holidays)
{
    // The lines in place take the day's pieces in order; a month change
    // then shows, hides and lays out only the lines whose number changes.
    size_t used = 0;
    for (const CalendarScheduleInfo *piece : pieces) {
        if (!calendarrules::showsOn(*piece, m_date, holidays))
            continue;
        if (used == m_timeLines.size()) {
            m_timeLines.emplace_back(takeLine(), *piece);
        }
        auto &slot = m_timeLines[used++];
        slot.second = *piece;
        slot.first->setTimeText(calendarrules::timeText(*piece));
        slot.first->setColor(getAttendanceShowColor(piece->show_color));
    }
    // Spare lines stay in the layout after the shown ones, in their order.
    while (m_timeLines.size() > used) {
        m_timeLines.back().first->hide();
        m_spare.insert(m_spare.begin(), m_timeLines.back().first);
        m_timeLines.pop_back();
    }
    setScheduleFilter(m_filter);
}

void ScheduleItemWidget::removeSchedule(const CalendarScheduleInfo &piece)
{
    const auto found = std::find_if(m_timeLines.begin(), m_timeLines.end(),
                                    [&](const auto &line) { return calendarrules::samePiece(line.second, piece); });
    if (found == m_timeLines.end())
        return;
    m_lines->removeWidget(found->first);
    delete found->first;
    m_timeLines.erase(found);
}

void ScheduleItemWidget::clearSchedules()
{
    for (const auto &line : m_timeLines) {
        line.first->hide();
        m_spare.push_back(line.first);
    }
    m_timeLines.clear();
}

std::vector<TimeLineCellWidget *> ScheduleItemWidget::shownTimeLines() const
{
    std::vector<TimeLineCellWidget *> shown;
    for (const auto &line : m_timeLines) {
        if (!line.first->isHidden())
            shown.push_back(line.first);
    }
    return shown;
}

void ScheduleItemWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---- CalendarTableWidget -----------------------------------------------------

CalendarTableWidget::CalendarTableWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("CalendarTableWidget"));
    m_date = WallClock::currentDate();
    initForm();
}

CalendarTableWidget::~CalendarTableWidget() = default;

void CalendarTableWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(1);
    outer->setContentsMargins(9, 0, 9, 9);
    auto *headerRow = new QGridLayout;
    headerRow->setHorizontalSpacing(6);
    headerRow->setVerticalSpacing(0);
    for (int column = 0; column < 7; ++column) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        headerRow->addWidget(label, 0, column);
        m_headers.push_back(label);
    }
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < calendarrules::kCells; ++k) {
        auto *cell = new ScheduleItemWidget(this);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        grid->addWidget(cell, k / 7, k % 7);
        m_cells.push_back(cell);
    }
    outer->addLayout(headerRow, 1);
    outer->addLayout(grid, 15);
    updateCellDates();
    retranslateUi();
}

void CalendarTableWidget::retranslateUi()
{
    static const char *const keys[] = {"TK_WeekOne",  "TK_WeekTwo", "TK_WeekThree", "TK_WeekFour",
                                       "TK_WeekFive", "TK_WeekSix", "TK_WeekSeven"};
    for (int column = 0; column < 7; ++column)
        m_headers[size_t(column)]->setText(AppLanguageTr::translate(keys[column]));
}

void CalendarTableWidget::setDate(const QDate &date)
{
    m_date = date;
    QTimer::singleShot(10, this, &CalendarTableWidget::slot_updateCalendarTable);
}

void CalendarTableWidget::slot_updateCalendarTable()
{
    // The pieces' refresh filters every line again: dating the cells alone
    // would hide the lines of the old dates only to show them once more.
    if (updateCellDates(false))
        updateCellSchedules();
}

bool CalendarTableWidget::updateCellDates(bool applyFilter)
{
    if (!m_date.isValid() || m_cells.empty())
        return false;
    const QDate month(m_date.year(), m_date.month(), 1);
    const QDate first = calendarrules::firstCellDate(m_date);
    const QDate today = WallClock::currentDate();
    for (int k = 0; k < calendarrules::kCells; ++k) {
        m_cells[size_t(k)]->setMonthDate(month);
        m_cells[size_t(k)]->setDate(first.addDays(k), today, applyFilter);
    }
    return true;
}

calendarrules::Holidays CalendarTableWidget::holidays() const
{
    calendarrules::Holidays out;
    for (const TelvarAttendanceHoliday &h : DAXClientAttendanceManager::instance()->getAttendanceHolidaysList())
        out.emplace_back(attendanceDateOf(h.get_start_time()), attendanceDateOf(h.get_end_time()));
    return out;
}

void CalendarTableWidget::updateCellSchedules()
{
    const calendarrules::Holidays days = holidays();
    std::vector<const CalendarScheduleInfo *> pieces;
    for (ScheduleItemWidget *cell : m_cells) {
        pieces.clear();
        for (const CalendarScheduleInfo &piece : m_pieces) {
            if (piece.start_date <= cell->getDate() && cell->getDate() <= piece.end_date)
                pieces.push_back(&piece);
        }
        cell->setSchedules(pieces, days);
    }
}

void CalendarTableWidget::setScheduleFilter(int filter)
{
    for (ScheduleItemWidget *cell : m_cells)
        cell->setScheduleFilter(filter);
}

void CalendarTableWidget::clearSchedules()
{
    m_pieces.clear();
    for (ScheduleItemWidget *cell : m_cells)
        cell->clearSchedules();
}

void CalendarTableWidget::addSchedule(const CalendarScheduleInfo &piece)
{
    const auto found = std::find_if(m_pieces.begin(), m_pieces.end(),
                                    [&](const CalendarScheduleInfo &p) { return calendarrules::samePiece(p, piece); });
    if (found != m_pieces.end())
        *found = piece;
    else
        m_pieces.push_back(piece);
    const calendarrules::Holidays days = holidays();
    for (ScheduleItemWidget *cell : m_cells) {
        if (piece.start_date <= cell->getDate() && cell->getDate() <= piece.end_date)
            cell->addSchedule(piece, days);
    }
}

void CalendarTableWidget::removeSchedule(const CalendarScheduleInfo &piece)
{
    const auto found = std::find_if(m_pieces.begin(), m_pieces.end(),
                                    [&](const CalendarScheduleInfo &p) { return calendarrules::samePiece(p, piece); });
    if (found == m_pieces.end())
        return;
    m_pieces.erase(found);
    for (ScheduleItemWidget *cell : m_cells)
        cell->removeSchedule(piece);
}
