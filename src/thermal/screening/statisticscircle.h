#pragma once

// The statistics ring: the total in the middle with its caption, the
// over-temperature share as a red arc ending at twelve o'clock, and with the
// second ring the no-mask share inside it.

#include <QtWidgets/QWidget>

class StatisticsCircle : public QWidget
{
    Q_OBJECT
public:
    explicit StatisticsCircle(QWidget *parent = nullptr);

    void setValues(int total, int overTemp, int noMask);
    void setText(const QString &text) { m_text = text; }
    void setSecondRingVisible(bool visible) { m_secondRing = visible; }

    int total() const { return m_total; }
    int overTemp() const { return m_overTemp; }
    int noMask() const { return m_noMask; }
    bool secondRingVisible() const { return m_secondRing; }
    QString text() const { return m_text; }
    // The span of an arc in sixteenths of a degree (0 when the total is 0).
    static int arcSpan(int part, int total);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_total = 0;
    int m_overTemp = 0;
    int m_noMask = 0;
    bool m_secondRing = false;
    QString m_text;
};
