#pragma once

// The performance tab of the server page: processor and memory load of the
// selected server's host as two doughnut charts, each with the total in its
// hole and a legend that splits it into the server's share, the rest of the
// host and the free part. A load also hands on the server's P2P state and
// the running environment of its analysis service. Loads never wait: the
// payload is asked through ClientRequest and drawn when it comes.

#include "clientlib/widgets/basewidget.h"

#include <functional>

namespace QtCharts {
class QChartView;
class QPieSeries;
class QPieSlice;
} // namespace QtCharts
class QLabel;
class TelvarGetServerPayloadResponseMessage;
class UsePercentLabel;

class PerformanceInServWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PerformanceInServWidget(QWidget *parent = nullptr);
    ~PerformanceInServWidget() override;

    void initForm() override;
    void retranslateUi() override;
    // First load, or a reload once the charts are built.
    void doAfterWidgetShow() override;
    // Reloads the server last announced; does nothing before the first load.
    void updatePerformance();

    bool isBuilt() const { return m_cpuView != nullptr; }
    QtCharts::QPieSeries *cpuSeries() const { return m_cpuSeries; }
    QtCharts::QPieSeries *memorySeries() const { return m_memorySeries; }
    QLabel *cpuCentreLabel() const { return m_cpuCentre; }
    QLabel *memoryCentreLabel() const { return m_memoryCentre; }

Q_SIGNALS:
    void iauRunEnvUpdate(int value);
    void P2PState(int state);

public Q_SLOTS:
    void slotServerUIDChanged(QString strServName, QString strUID);
    void slotPieSelected(QtCharts::QPieSlice *pieSlice, bool state);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void request(const char *where, std::function<void(TelvarGetServerPayloadResponseMessage &)> then);
    void build(const TelvarGetServerPayloadResponseMessage &reply);
    void refill(const TelvarGetServerPayloadResponseMessage &reply);
    void fillCpu(const TelvarGetServerPayloadResponseMessage &reply);
    void fillMemory(const TelvarGetServerPayloadResponseMessage &reply);
    QtCharts::QChartView *makeView(QWidget *host, QtCharts::QPieSeries *series, QLabel **centre, bool vertical);
    void setTitleText();
    static QString percentLabelText(int size, int percent);

    QString m_strServerUID;
    QString m_strServName;
    QLabel *m_cpuTitle = nullptr;
    QLabel *m_memoryTitle = nullptr;
    QWidget *m_cpuHost = nullptr;
    QWidget *m_memoryHost = nullptr;
    UsePercentLabel *m_leftInfo = nullptr;
    UsePercentLabel *m_rightInfo = nullptr;
    QtCharts::QPieSeries *m_cpuSeries = nullptr;
    QtCharts::QPieSeries *m_memorySeries = nullptr;
    QtCharts::QChartView *m_cpuView = nullptr;
    QtCharts::QChartView *m_memoryView = nullptr;
    QLabel *m_cpuCentre = nullptr;
    QLabel *m_memoryCentre = nullptr;
    // The payload request still waiting; 0 when none.
    quint64 m_ticket = 0;
};
