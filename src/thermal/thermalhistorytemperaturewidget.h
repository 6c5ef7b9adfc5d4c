#pragma once

// The temperature history page: the stored temperatures of the measurement
// areas of thermal cameras ("TK_IPC") or of recorders' thermal channels
// ("TK_NVRAndDVR"), searched by device, area, time, temperature range and
// type, interval and keyword; a paged list, or a curve of one channel's
// areas for a day or an hour; exported as a workbook (list) or a one-page
// pdf (curve). Requests go through DAXClientThermalHistoryManager and are
// answered later on the GUI thread; the page never waits on the network.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDateTime>

#include <memory>

class HistoryTemperatureCurve;

class ThermalHistoryTemperatureWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalHistoryTemperatureWidget(QWidget *parent = nullptr);
    ~ThermalHistoryTemperatureWidget() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override {}
    void initForm() override;

    // For tests: the view (0 list, 1 curve), the device kind, the search id
    // of the last recorder answer, whether an export runs, and the curve.
    int viewMode() const;
    bool cameraMode() const;
    int searchId() const;
    bool isExporting() const;
    HistoryTemperatureCurve *curve() const;
    // The path of the last export that ended, and whether it was written.
    QString lastExportPath() const;
    bool lastExportWritten() const;

Q_SIGNALS:
    // A list search answered (ok) or failed.
    void listSearchFinished(bool ok);
    // The curve got the records of a fetch.
    void curveFetched();
    // An export ended: written to path, or not.
    void exportDone(bool written, const QString &path);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &message) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void slotCalendarChanged(QDateTime start, QDateTime end);
    void showZNCalendarWidget(bool checked);
    void on_pushButtonSearch_clicked();
    void devTreeItemClicked(int index);
    void slot_modeSwitch();
    void slot_conditionChanged();
    void slot_CurveDevChanged(int index);
    void slot_deviceSwitch(int index);
    void slot_CurveCalendarChanged(QDateTime start, QDateTime end);
    void slot_showCurveZNCalendarWidget(bool checked);
    void slot_timeCoefficientChanged(int hour);
    void slot_Export();
    void slot_ExcelFinished();
    void slot_TimeChooseFinish(QDateTime start, QDateTime end);
    void slot_IntervalIndexChanged(int index);

private:
    class Private;
    friend class Private;
    std::unique_ptr<Private> d;
};
