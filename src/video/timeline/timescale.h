#pragma once

// The strip above the timeline's rows that names the current time at the
// middle of a ruler of equal divisions, and the whole hours (or quarter and
// half hours when the span is short, several hours when it is long) at the
// places the rows draw those times. The ticks and the current-time line are
// separate widgets of the timeline. Mouse input passes on to the widget
// under it.

#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtWidgets/QLabel>

class TimeScale : public QLabel
{
    Q_OBJECT
public:
    explicit TimeScale(QWidget *parent = nullptr);
    ~TimeScale() override;

    void setCurTime(quint32 time);
    quint32 curTime() const { return m_curTime; }
    void setSpanTime(quint32 seconds);
    quint32 spanTime() const { return m_span; }
    // 0 text right of the middle tick, 1 centred on it, 2 left of it.
    void setAlignMode(int mode) { m_alignMode = mode; }
    // 1 date and time, anything else the time of day.
    void setShowMode(int mode) { m_showMode = mode; }
    // Kept for the owners that set it; every setCurTime repaints.
    void setForceUpdate(int force) { m_forceUpdate = force; }

    // The text and the box it is drawn in, as paintEvent places them.
    QString shownText() const;
    QRect textRect() const;
    static QFont scaleFont();

    // A time label of the ruler: its time, its text and the box it is drawn
    // in. The rows draw time t at x = width/2 + (t - curTime) * width/span;
    // a label is centred on its time's x.
    struct TimeLabel
    {
        quint32 time;
        QString text;
        QRect rect; // the box its text is drawn in
        int x; // the pixel of its time, where its mark is drawn
        int baseline; // the text's baseline, a blank row above the mark
    };
    // The labels painted now, left to right: every step of local wall-clock
    // time (the smallest of 15 min, 30 min, 1, 2, 3, 6, 12 or 24 h whose
    // labels keep a gap between them at this width and span), leaving out
    // those that would be cut at an edge or touch the current time's text.
    QVector<TimeLabel> timeLabels() const;
    // Seconds between two labels for a span over a width of pixels.
    static quint32 labelStep(quint32 span, int width);
    static QFont labelFont();
    static QColor labelColor();
    // Pixels kept free between two labels and around the current time's text.
    static constexpr int kLabelGap = 8;
    // The mark under a label, at its time, ends at the strip's bottom, as
    // tall as the timeline's division ticks; a blank row parts the label's
    // text from both, so no tick runs into a label's digits.
    static constexpr int kMarkHeight = 8;

public Q_SLOTS:
    // One second on.
    void reDraw();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    quint32 shownTime() const;

    bool m_pressed = false;
    int m_forceUpdate = 1;
    int m_divisions = 23; // one less than the number of divisions
    int m_alignMode = 0;
    int m_showMode = 0;
    quint32 m_curTime = 0;
    quint32 m_span = 3600;
    QColor m_penColor;
};
