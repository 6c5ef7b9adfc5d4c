#pragma once

// One time rule on a 36-hour axis (00:00 to 12:00 of the next day): the
// working period on the upper bar, the clock-in and clock-out windows with
// their tolerated parts and the break on the lower bar, and ten markers
// below them that the operator drags sideways. A drag step or a rule
// handed in that needs a correction (a break outside the working span)
// emits sig_ScheduleTimeRule once; the receiver hands the rule back through
// setTimeRuleInfo. Painting only paints: it changes and emits nothing, and
// the timeline repaints only when what it shows changed.

#include "attendance/timerulerules.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class DragLabel;
class QFrame;
class QPixmap;

namespace Ui {
class WorkHoursTable;
}

class WorkHoursTable : public BaseWidget
{
    Q_OBJECT
public:
    explicit WorkHoursTable(QWidget *parent = nullptr);
    ~WorkHoursTable() override;

    void initForm() override;

    void setTimeRuleInfo(const ScheduleTimeRule &rule);
    // The rule as the axis reads it (a clock-out at or before clock-in on
    // the next day).
    ScheduleTimeRule getTimeRuleInfo() const { return m_rule; }
    void setBreakTimeEnable(bool enable);
    void setDetailVisible(bool visible);

    // columns x rows tiles, column by column.
    static QList<QPixmap> splitPixmap(const QPixmap &pixmap, int columns, int rows);

    // One drag step of marker index from oldX to newX pixels on a bar
    // barWidth wide.
    void moveMarker(int index, int barWidth, int newX, int oldX);

    // For tests and the benchmark: the marker's label, the bars, how often
    // the bars were painted.
    DragLabel *marker(int index) const { return m_markers.at(size_t(index)).label; }
    QFrame *bar(int index) const { return m_bars.at(size_t(index)); }
    int paintCount() const { return m_paints; }

Q_SIGNALS:
    void sig_ScheduleTimeRule(ScheduleTimeRule rule);

public Q_SLOTS:
    void on_horizontalScrollBar_valueChanged(int value);
    void on_pushButtonMoreLeft_pressed();
    void on_pushButtonMoreRight_pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Marker
    {
        DragLabel *label = nullptr;
        QString text;
        QPoint pos;
        int barWidth = 0;
    };

    void createTimeAxis();
    void createMarkers();
    void updateMoreButtons();
    // Markers, texts and visibility from the rule; repaints when the rule
    // shown changed (or always, with force).
    void placeMarkers();
    void showRule(const ScheduleTimeRule &rule);
    // With a break, the corrections of the last received rule, emitted once.
    void correctBreak();
    void paintBar(int index);
    int xOf(int minutes) const;
    int markerIndex(const QObject *object) const;

    std::unique_ptr<Ui::WorkHoursTable> ui;
    ScheduleTimeRule m_input;    // the rule last handed in
    ScheduleTimeRule m_received; // the rule as handed in, its times changed
    ScheduleTimeRule m_rule;     // the rule on the axis
    bool m_breakEnabled = false;
    bool m_detailVisible = true;
    bool m_firstRule = true;
    bool m_correcting = false;
    int m_offset = 0; // pixels the axis is scrolled by, 0 or negative
    int m_paints = 0;
    std::array<QFrame *, 2> m_bars{};
    std::array<Marker, timerules::kMarkerCount> m_markers{};
    DragLabel *m_timeLabel = nullptr;
    QFrame *m_guideLine = nullptr;
};
