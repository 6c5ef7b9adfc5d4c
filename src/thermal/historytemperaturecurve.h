#pragma once

// The temperature history curve: one line per measurement area through its
// maximum, average or minimum temperatures against the time of one day or
// one hour. The page hands it the records (area id -> records); a zoom
// (double click or wheel into an hour, back out to the day, a drag to the
// next or previous hour) only tells the page the hour wanted through
// signal_timeCoefficient, and the page hands over the new records.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include "thermal/choiceshowlinewidget.h"

#include <vector>

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts
class QLabel;
class QMouseEvent;
class QPushButton;
class QWheelEvent;
class ST_MsgGetThermalHistAreaTemp;
class ZNChartView;

using ThermalAreaRecords = QMap<int, std::vector<ST_MsgGetThermalHistAreaTemp>>;

class HistoryTemperatureCurve : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAreaButtons = 8;
    // The band left of the plot that holds the temperature axis (px).
    static constexpr int kAxisBand = 50;

    explicit HistoryTemperatureCurve(QWidget *parent = nullptr);
    ~HistoryTemperatureCurve() override;

    // Mouse zoom and the buttons act only while interactive.
    void setInteractive(bool on);
    bool isInteractive() const { return m_interactive; }
    // 0 one whole day, 1 one hour; nothing is redrawn.
    void setTimeLevel(int level) { m_timeLevel = level; }
    int getTimeLevel() const { return m_timeLevel; }
    int hour() const { return m_hour; }
    // The next load gives the area buttons to the first eight areas again
    // (unless the operator's last choice was none).
    void clearShownLines() { m_shownLines.clear(); }
    void setAreasChanged(bool changed) { m_areasChanged = changed; }
    void setHistoryData(const ThermalAreaRecords &records);

    // What the curve shows, for tests and the page.
    QtCharts::QLineSeries *series(int areaId) const { return m_series.value(areaId); }
    QList<int> seriesAreas() const { return m_series.keys(); }
    QList<QPushButton *> areaButtons() const { return m_areaButtons; }
    QMap<int, QPushButton *> shownLines() const { return m_shownLines; }
    QString timeAxisTitle() const;
    double valueMinimum() const { return m_valueMin; }
    double valueMaximum() const { return m_valueMax; }
    ChoiceShowLineWidget *chooser() const { return m_chooser; }
    ZNChartView *chartView() const { return m_view; }
    // The line colour of a position among the shown lines.
    static QColor lineColor(int position);
    // The hour (0 to 23) under x of the chart view, whose width is width.
    static int hourAt(int x, int width);

Q_SIGNALS:
    // The hour now wanted in the hour view; 0 on the way back to the day.
    void signal_timeCoefficient(int coefficient);
    void signal_Temp();

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void slot_switchTempType();
    void slot_switchShowLineNum();
    void slot_lineSelected(QPointF point, bool state);
    void slot_hideLine();
    void slot_mouseWheel(QWheelEvent *event);
    void slot_mousePress(QMouseEvent *event);
    void slot_mouseRelease(QMouseEvent *event);
    void slot_refreshCurve(QList<int> areaIdList);
    void slot_closeChoiceWidget();
    void slot_mouseDoubleClick(QMouseEvent *event);

private:
    void loadValues();
    void buildChart();
    void clearChart();
    void styleKindButtons();
    void zoomAt(int x);

    QWidget *m_line;
    QPushButton *m_high;
    QPushButton *m_mid;
    QPushButton *m_low;
    QPushButton *m_more;
    QList<QPushButton *> m_areaButtons;

    ThermalAreaRecords m_records;
    QMap<int, QVector<float>> m_values;
    QMap<int, QString> m_areaNames;
    QMap<int, QPushButton *> m_shownLines;
    QMap<int, QtCharts::QLineSeries *> m_series;
    int m_valueKind = 0;
    double m_valueMax = 60;
    double m_valueMin = 0;
    int m_timeLevel = 0;
    int m_hour = 0;
    int m_pressX = 0;
    QtCharts::QChart *m_chart = nullptr;
    ZNChartView *m_view = nullptr;
    QtCharts::QValueAxis *m_timeAxis = nullptr;
    QtCharts::QValueAxis *m_valueAxis = nullptr;
    QLabel *m_callout = nullptr;
    QPointer<ChoiceShowLineWidget> m_chooser;
    bool m_interactive = false;
    bool m_noLineChosen = false;
    bool m_areasChanged = false;
};
