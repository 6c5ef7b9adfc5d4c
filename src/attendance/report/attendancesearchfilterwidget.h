#pragma once

// The filter of the loaded details: persons ticked in a tree of the
// platform's person groups, and the statuses to keep. It shows its last
// confirmed choice when it opens again (everything ticked until the first
// confirmation); OK sends the choice, Cancel drops what was changed.

#include "attendance/report/attendancesearch.h"
#include "clientlib/widgets/zndialog.h"

class PlatformPersonTree;
class QCheckBox;
class QLabel;
class QPushButton;

class AttendanceSearchFilterWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AttendanceSearchFilterWidget(QWidget *parent = nullptr);

    void retranslateUi() override;
    void doAfterWidgetShow() override;

    PlatformPersonTree *personTree() const { return m_tree; }
    const AttendanceSearchFilter &saved() const { return m_saved; }

Q_SIGNALS:
    void sendAttendanceSearchFilter(AttendanceSearchFilter filter);

public Q_SLOTS:
    void on_defaultPushButton_clicked();
    void on_surePushButton_clicked();
    void on_cancelPushButton_clicked();

private:
    void applySavedTicks();

    PlatformPersonTree *m_tree = nullptr;
    QLabel *m_libraryLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QCheckBox *m_late = nullptr;
    QCheckBox *m_leaveEarly = nullptr;
    QCheckBox *m_absent = nullptr;
    QCheckBox *m_withoutIn = nullptr;
    QCheckBox *m_withoutOut = nullptr;
    QCheckBox *m_normal = nullptr;
    QPushButton *m_default = nullptr;
    QPushButton *m_sure = nullptr;
    QPushButton *m_cancel = nullptr;
    AttendanceSearchFilter m_saved;
    // The next build shows the defaults (Default pressed) rather than the
    // saved choice.
    bool m_showDefaults = false;
};
