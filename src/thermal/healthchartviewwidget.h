#pragma once

// A person's body-temperature trend: the highest reading of each of seven
// days, or of each hour of one of them (a click on a day, the wheel, a press
// switch between the two). A left-button drag is reported as a direction;
// saveChartPicture writes the widget as a picture for a report.

#include "clientlib/widgets/basewidget.h"
#include "thermal/models/healthrows.h"

#include <memory>
#include <vector>

class QLabel;
class PersonTempRecord;
class ZNChartView;
namespace QtCharts {
class QChart;
}

class HealthChartViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthChartViewWidget(QWidget *parent = nullptr);
    ~HealthChartViewWidget() override;

    // Reads the normal range, then the person's readings of the seven days
    // ending at the curve end time, and shows the day view.
    void queryPersonTemperature(int personId);
    // "yyyy-MM-dd hh:mm:ss"; nothing is redrawn.
    void setCurveEndTime(const QString &text);
    QString curveEndTime() const;
    // Seven empty days; the records are forgotten, the day view shown.
    void clearChart();
    // Writes the widget into "healthTrend.png" of the configuration folder;
    // the path, or empty when it could not be written.
    QString saveChartPicture();

    bool isDayView() const;
    const QVector<health::TrendPoint> &points() const;
    const std::vector<PersonTempRecord> &records() const;
    float normalUpperBound() const;
    // The day view's day index (0 the oldest) or the day view again.
    void showHours(int dayIndex);
    void showDays();
    QtCharts::QChart *chart() const;

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    // 1: dragged left more than 15 pixels (a week later), 2: right.
    void sig_mouseMove(int direction);
    // A query ended (the chart redrawn when ok).
    void temperatureQueried(bool ok);

public Q_SLOTS:
    void slotPointHoverd(const QPointF &point, bool state);
    void slotPointClicked(const QPointF &point);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateChart(const QVector<health::TrendPoint> &points);
    bool fahrenheit() const;
    bool dragPaging() const;

    struct Private;
    std::unique_ptr<Private> d;
};
