#pragma once

// The attendance points of the attendance settings: the camera channels
// that record attendance, each serving groups and switched on or off. A
// table of the points the session sees (camera, groups, state), add from
// the button, edit and delete from a row, delete of the ticked rows; every
// delete asks first and deletes the channels named when it was asked. The
// points are read again each time the page is shown and after a change.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "message/attendancemessages.h"

#include <vector>

class AttendancePointSetDlg;
class QLabel;
class QPushButton;
class ZNMessageDialog;
class ZNTableView;

class AttendancePointSetting : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendancePointSetting(QWidget *parent = nullptr);
    ~AttendancePointSetting() override;

    void initForm() override;
    void retranslateUi() override;

    const std::vector<ST_MSGAttendanceMapDeviceStrategy> &points() const { return m_points; }
    AttendancePointSetDlg *dialog() const { return m_dialog; }
    // The camera cell's text of a channel: the device's name for a
    // single-channel device, else the channel's; empty when unknown.
    static QString getCameraName(const std::string &uid);
    static QString getEnableStatusText(int state);

public Q_SLOTS:
    void slot_addAttendancePiont(bool);
    void slot_OperatorButtonClicked(ZNOperatorType type, QString id);
    void slot_DeleteFaceComp(bool);
    void slot_newAttendancePointSuccess();
    void slot_modifyAttendancePointSuccess();

Q_SIGNALS:
    // A read of the points ended.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshAttendancePoints();
    void ensureDialog();
    void askDelete(const QStringList &uids);
    void deletePoints(const QStringList &uids);
    void initTableHeader();
    QStringList usedUids() const;

    QLabel *labelTitle = nullptr;
    QPushButton *attendanceAdd = nullptr;
    QPushButton *attendanceDelete = nullptr;
    ZNTableView *tableView = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    AttendancePointSetDlg *m_dialog = nullptr;
    std::vector<ST_MSGAttendanceMapDeviceStrategy> m_points;
};
