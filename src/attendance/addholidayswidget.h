#pragma once

// The dialog that adds a holiday or changes one: a name and a start and an
// end date. A holiday runs from midnight of its first day to midnight of its
// last; equal dates make one day. The held id decides between add (-99999)
// and change; the dialog saves itself, logs the change, tells the list by
// updateHolidays() and closes; a refusal keeps it open with the input.

#include "clientlib/widgets/zndialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TelvarAttendanceHoliday;

class AddHolidaysWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddHolidaysWidget(QWidget *parent = nullptr);
    ~AddHolidaysWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void setHoliday(const TelvarAttendanceHoliday &holiday);
    // 0 add (clears the name and the id), any other value modify.
    void showWithMode(int mode);
    int holidayId() const { return m_id; }
    // Whether a save is on its way to the server.
    bool isSaving() const { return m_saving; }

Q_SIGNALS:
    void updateHolidays();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void on_surePushButton_clicked();

    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *holidaysNameLabel = nullptr;
    QLabel *startDateLabel = nullptr;
    QLabel *endDateLabel = nullptr;
    QLineEdit *holidaysNameLineEdit = nullptr;
    QDateEdit *startDateEdit = nullptr;
    QDateEdit *endDateEdit = nullptr;
    QPushButton *surePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    int m_mode = 0;
    int m_id = -99999;
    bool m_saving = false;
};
