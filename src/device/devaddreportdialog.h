#pragma once

// The devices a batch add could not add, each with its error, and a retry of
// the selected ones (DevAddBatch: one add after another without blocking).
// Works on the list page's failure list, where each record's device_state
// holds its add result (0 added, else the error code).

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>

#include <vector>

namespace Ui {
class DevAddReportDialog;
}
class DevAddBatch;
class TelvarDevice;

class DevAddReportDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevAddReportDialog(QWidget *parent = nullptr);
    ~DevAddReportDialog() override;

    // The list stays the caller's; the dialog writes retry results into it.
    void openDialog(std::vector<TelvarDevice> *devices);
    static QVector<ZNTableColumn> getTableColumns();

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    // The report was closed; the list page reloads.
    void signalAddDeviceFinised();

private Q_SLOTS:
    void on_pushButtonAdd_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

private:
    QScopedPointer<Ui::DevAddReportDialog> ui;
    std::vector<TelvarDevice> *m_pFailedDevices = nullptr;
    // The retry under way, null when none runs.
    QPointer<DevAddBatch> m_retry;
};
