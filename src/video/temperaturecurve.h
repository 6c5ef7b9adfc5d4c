#pragma once

// The live view's temperature curve of a thermal channel: today's highest,
// average and lowest temperature over all the channel's measurement areas,
// a point a minute, from the temperature history; a new point each minute
// while it is shown. Closing it tells the live view (closeWiget).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts
class QLabel;
class QPushButton;
class QTimer;
class ZNChartView;

class TemperatureCurve : public BaseWidget
{
    Q_OBJECT
public:
    explicit TemperatureCurve(QWidget *parent = nullptr);
    ~TemperatureCurve() override;

    // The channel (platform id) whose curve is shown.
    void setChannelUid(int channelId);
    int channelId() const { return m_channelId; }
    void doAfterWidgetShow() override;
    void retranslateUi() override;

    // 0 highest, 1 average, 2 lowest.
    QtCharts::QLineSeries *series(int kind) const;

Q_SIGNALS:
    void closeWiget(int channelId);
    // Today's points are in (and after each new minute).
    void curveLoaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Point
    {
        float max = 0;
        float min = 0;
        double averageSum = 0;
        int areas = 0;
    };
    void load(const QDateTime &from, int generation, int page);
    void redraw();

    int m_channelId = -1;
    int m_generation = 0;
    QDateTime m_loadedUntil;
    QMap<qint64, Point> m_points; // minute of the day -> values
    QLabel *m_title;
    QPushButton *m_close;
    QtCharts::QChart *m_chart;
    ZNChartView *m_view;
    QtCharts::QLineSeries *m_series[3];
    QtCharts::QValueAxis *m_timeAxis;
    QtCharts::QValueAxis *m_valueAxis;
    QTimer *m_minute;
};
