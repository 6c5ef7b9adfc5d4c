#pragma once

// Adds a child device to an alarm host by hand, or renames one (mode 1:
// only the name can change). The fields are checked before anything is
// sent; a refused save keeps the dialog open with what the operator typed.

#include "clientlib/widgets/zndialog.h"
#include "dm/alarmhostrecords.h"
#include "dm/deviceparamrecords.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddAlarmChildDeviceWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddAlarmChildDeviceWidget(QWidget *parent = nullptr);
    ~AddAlarmChildDeviceWidget() override;

    void retranslateUi() override;
    void initForm() override;

    void setDeviceInfo(const ST_MsgChannelUidInfo &identity) { m_deviceInfo = identity; }
    // mode 0 add, 1 rename.
    void showDeviceDialog(int mode, const ST_MSGFSIoTDevice &device);
    int mode() const { return m_mode; }
    bool isSaving() const { return m_saving; }

public Q_SLOTS:
    void slot_changeCommunicateType(int index);
    void on_pushButtonSave_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

Q_SIGNALS:
    // The host took an add or a rename.
    void signalModifySuccess();
    // A save ended (true: the host took it).
    void saveFinished(bool ok);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    int m_mode = 0;
    ST_MsgChannelUidInfo m_deviceInfo;
    // The types of the entry being renamed: a rename names the child as the
    // host lists it.
    int m_commType = 0;
    int m_devType = 0;
    bool m_saving = false;

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QComboBox *m_commTypes = nullptr;
    QComboBox *m_devTypes = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_id = nullptr;
    QLabel *m_idLabel = nullptr;
    QPushButton *m_save = nullptr;
};
