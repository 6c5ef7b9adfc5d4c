#pragma once

// Applies a person's temporary schedule to every member of the person's
// attendance group: the group offered ticked, OK asked first, then one
// request for the ticked groups, which the server takes whole or refuses
// whole. Success and failure are told on the dialog's owner; it closes only
// after a success.

#include "clientlib/widgets/zndialog.h"
#include "dm/attendancerecords.h"

#include <map>

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class ZNMessageDialog;

class CopyTempScheduleToAttendanceGroupWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit CopyTempScheduleToAttendanceGroupWidget(QWidget *parent = nullptr);
    ~CopyTempScheduleToAttendanceGroupWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void setAttendanceGroupId(int groupId) { m_groupId = groupId; }
    // Keeps the schedule and offers the group, ticked.
    void setAttendanceArchiveTempSchedule(const TelvarAttendanceArchiveTempSchedule &schedule);
    QCheckBox *allBox() const { return m_all; }
    QCheckBox *groupBox(int groupId) const;
    QPushButton *sureButton() const { return m_sure; }
    ZNMessageDialog *messageDialog() const { return m_message; }

Q_SIGNALS:
    void applied();

public Q_SLOTS:
    void on_allCheckBox_toggled(bool checked);
    void slot_checkBoxChecked(bool checked);
    void on_surePushButton_clicked();
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const std::vector<int> &groups);
    void tellOwner(const QString &text, int kind);

    QCheckBox *m_all = nullptr;
    QPushButton *m_tips = nullptr;
    QPushButton *m_close = nullptr;
    QVBoxLayout *m_boxes = nullptr;
    QPushButton *m_sure = nullptr;
    ZNMessageDialog *m_message = nullptr;
    std::map<int, QCheckBox *> m_groupBoxes;
    TelvarAttendanceArchiveTempSchedule m_schedule;
    int m_groupId = telvar::kUnsetInt;
    bool m_sending = false;
};
