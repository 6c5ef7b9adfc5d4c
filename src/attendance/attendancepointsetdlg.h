#pragma once

// The dialog that makes a camera channel an attendance point or changes
// one: in add mode a channel that is not yet a point (the first channel of
// a face camera, access or attendance terminal or face panel, or such a
// channel of another analysed device), in edit mode the point's channel
// alone; the switch and the groups it serves. It saves itself and tells the
// points page by its two signals; a refusal keeps it open.

#include "clientlib/widgets/zndialog.h"
#include "message/attendancemessages.h"

#include <QtCore/QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class ZNSwitchControl;
class ZNTreeViewSimplify;

class AttendancePointSetDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit AttendancePointSetDlg(QWidget *parent = nullptr);
    ~AttendancePointSetDlg() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;

    void setAttendancePoint(const ST_MSGAttendanceMapDeviceStrategy &point);
    void setUsedChannelUids(const QStringList &uids);
    // 0 add, 1 edit.
    void showDialog(int mode);
    const ST_MSGAttendanceMapDeviceStrategy &point() const { return m_point; }

Q_SIGNALS:
    void signal_newAttendancePointSuccess();
    void signal_modifyAttendancePointSuccess();

public Q_SLOTS:
    void slot_save();
    void slot_ConfirmedSave();

private:
    void initCameraList();
    void initAttendanceGroupTree();

    QLabel *labelIcon = nullptr;
    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelVideoCamera = nullptr;
    QComboBox *comboBox = nullptr;
    QLabel *labelClockInType = nullptr;
    QComboBox *comboBoxClockInType = nullptr;
    QLabel *labelIsEnabledStr = nullptr;
    ZNSwitchControl *widgetSwitchControl = nullptr;
    QLabel *labelAttendanceStr = nullptr;
    ZNTreeViewSimplify *treeView = nullptr;
    QPushButton *pushButtonSave = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    int m_mode = 0;
    bool m_saving = false;
    QStringList m_used;
    ST_MSGAttendanceMapDeviceStrategy m_point;
};
