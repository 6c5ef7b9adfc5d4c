#pragma once

// The holidays of the attendance settings: a table of every holiday (its
// number, name, days, start and end date) with modify and delete on each
// row; the add button and a row's modify open AddHolidaysWidget, a delete
// asks first and names the holiday again by its id once confirmed. The list
// is read each time the page is shown and after every change.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/attendancerecords.h"

#include <vector>

class AddHolidaysWidget;
class QLabel;
class QPushButton;
class ZNMessageDialog;
class ZNTableView;

class HolidayMaintenanceWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HolidayMaintenanceWidget(QWidget *parent = nullptr);
    ~HolidayMaintenanceWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The holidays of the last successful load, in the server's order.
    const std::vector<TelvarAttendanceHoliday> &holidays() const { return m_holidays; }
    AddHolidaysWidget *dialog() const { return m_dialog; }

public Q_SLOTS:
    void slot_updateHolidaysInfo();
    void slot_operatorButtonClicked(ZNOperatorType type, QString id);

Q_SIGNALS:
    // A load ended (with success or not).
    void loaded();

private:
    void on_addPushButton_clicked();
    void loadHolidays();
    void ensureDialog();
    void confirmedDelete(int id);
    static QVector<ZNTableColumn> columns();

    QLabel *labelTitle = nullptr;
    QPushButton *addPushButton = nullptr;
    ZNTableView *tableView = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    AddHolidaysWidget *m_dialog = nullptr;
    std::vector<TelvarAttendanceHoliday> m_holidays;
};
