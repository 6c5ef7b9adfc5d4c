#pragma once

// Page 49: person-flow statistics of the counting areas, in two tabs: the
// guest flow (persons entering and leaving one channel, several channels
// or an area by day, week or month, as bars, lines or a table) and the
// area stay (the average and peak of the persons staying in an area, as
// lines or a table), each with its export.

#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <memory>

namespace QtCharts {
class QBarSet;
}
class QEvent;

class AreaPeopleStatistics : public BaseWidget
{
    Q_OBJECT
public:
    explicit AreaPeopleStatistics(QWidget *parent = nullptr);
    ~AreaPeopleStatistics() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void releaseResource() override;

    void loadAreaList();
    // Shows text next to a screen point (the chart's callout).
    void showCallout(const QString &text, const QPoint &globalPos);
    // Requests of the page still waiting for their answer.
    int pendingRequests() const;

Q_SIGNALS:
    // A search of a tab (0 guest flow, 1 area stay) or its export has ended.
    void searchDone(int tab, bool ok);
    void areasLoaded();

public Q_SLOTS:
    void on_pushButtonTrafficSearch_clicked();
    void on_pushButtonAreaSearch_clicked();
    void on_pushButtonTrafficExport_clicked();
    void on_pushButtonAreaExport_clicked();
    void on_pushButtonTrafficReset_clicked();
    void on_pushButtonAreaReset_clicked();

private Q_SLOTS:
    void slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *barset);
    void slotInLineSelected(QPointF point, bool state);
    void slotOutLineSelected(QPointF point, bool state);
    void slotStayLineSelected(QPointF point, bool state);
    void slotPeakLineSelected(QPointF point, bool state);

private:
    class Private;
    std::unique_ptr<Private> d;
};
