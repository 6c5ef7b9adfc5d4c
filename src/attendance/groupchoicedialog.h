#pragma once

// What the two copy dialogs share: a select-all box over a scrolling column
// of attendance group boxes (in group id order) and an OK button. Ticking
// every group ticks the select-all box; unticking one leaves it as it is.

#include "clientlib/widgets/zndialog.h"
#include "dm/attendancerecords.h"

#include <map>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class GroupChoiceDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit GroupChoiceDialog(QWidget *parent = nullptr);
    ~GroupChoiceDialog() override;

    void retranslateUi() override;

    QCheckBox *allBox() const { return m_all; }
    QCheckBox *groupBox(int groupId) const;
    QPushButton *sureButton() const { return m_sure; }

public Q_SLOTS:
    void on_allCheckBox_toggled(bool checked);
    void slot_checkBoxChecked(bool checked);
    virtual void on_surePushButton_clicked() = 0;

protected:
    // The boxes of groups, unticked, in place of the ones shown.
    void setGroups(const std::vector<TelvarAttendanceGroup> &groups);
    // The ids of the ticked groups, ascending.
    std::vector<int> checkedGroups() const;
    // The row of the select-all box, for a dialog's own buttons.
    QHBoxLayout *topRow() const { return m_top; }

private:
    QCheckBox *m_all = nullptr;
    QHBoxLayout *m_top = nullptr;
    QVBoxLayout *m_boxes = nullptr;
    QPushButton *m_sure = nullptr;
    std::map<int, QCheckBox *> m_groupBoxes;
};
