#pragma once

// The editor that adds one plate to a camera's black or white list, with its
// validity window. The write goes through ClientRequest to the camera the
// page has selected; a refusal keeps the input and shows the server's text.
// The plate is sent in capitals; a window already ended is refused. Save
// closes after the write, Save and new stays open for the next plate with
// the same list and window; the window chosen is kept between openings.

#include "clientlib/widgets/zndialog.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TelvarVehiclePlateInfo;

class AddIPCLicensePlateInfo : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddIPCLicensePlateInfo(QWidget *parent = nullptr);

    void setCurrentLibId(int nodeId) { m_nodeId = nodeId; }
    void setDeviceId(int deviceId) { m_deviceId = deviceId; }
    int deviceId() const { return m_deviceId; }
    // listType: "0" the black list, "1" (or "-1") the white list.
    void showDialog(const QString &listType = QStringLiteral("-1"));
    // The record the form holds; false with the text key of what is wrong.
    bool recordFromForm(TelvarVehiclePlateInfo &record, QString &problem) const;

    void retranslateUi() override;
    void shortcutEnter() override;

public Q_SLOTS:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();

Q_SIGNALS:
    void signalAddIPCLicensePlateInfo();
    void saveAnswered(bool ok);

private:
    QLabel *m_title;
    QLabel *m_plateLabel;
    QLabel *m_listLabel;
    QLabel *m_timeLabel;
    QLineEdit *m_plate;
    QComboBox *m_list;
    QDateTimeEdit *m_begin;
    QDateTimeEdit *m_end;
    void save();

    QPushButton *m_saveNew;
    QPushButton *m_save;
    QPushButton *m_cancel;
    bool m_closeAfterSave = true;
    int m_nodeId = 0;
    int m_deviceId = 0;
};
