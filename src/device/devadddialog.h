#pragma once

// Adding one device by hand or changing one: name, type, protocol, address
// or device ID, port, account, organisation, and in the advanced section the
// connection mode and the analysis (IAU) and media (MDU) servers. Type and
// protocol are kept consistent with each other, every field is checked
// before anything is sent, and a device whose real type differs from the
// chosen one makes the dialog ask which type to keep.

#include "clientlib/widgets/zneditordialog.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QScopedPointer>

namespace Ui {
class DevAddDialog;
}
class DevServerBoxes;
class DevTypeProtocolBoxes;
class QAction;
class QLineEdit;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNTreeView;

class DevAddDialog : public ZNEditorDialog
{
    Q_OBJECT
public:
    explicit DevAddDialog(QWidget *parent = nullptr);
    ~DevAddDialog() override;

    // Mode 0 adds (no device), mode 3 changes the given device.
    void openDialog(TelvarOperatorType mode, TelvarDevice *device);

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;

    bool loadDevice(TelvarDevice *device);
    // Sends the form's device (added or changed) and returns; the answer
    // ends the save (finishSave), or opens the real-type question. False
    // when nothing could be sent.
    bool saveDevice();
    // A save, the real type's add or the connection test is on its way.
    bool isWaitingForServer() const { return m_requestTicket != 0; }
    void clearForm();
    void toggleShowMore();
    static QString passwordIconPath(bool shown);

    bool verifyInputs();
    // -99999 when no type is current.
    int currentTypeCode() const;
    void showDeviceIdRow(bool shown);

    // The servers of the user's domain are still on their way; saving waits
    // for them (the save buttons are off).
    bool isLoadingServers() const;

    // Reads a device ID from a QR code or Code 128 picture into the device-ID
    // field; what the file chooser of showQrcodeChoose hands on.
    void readDeviceIdFromPicture(const QString &path);

    ZNMessageDialog *typeConfirmDialog() const { return m_pTypeConfirmDialog; }
    TelvarOperatorType operatorType() const { return m_eOperatorType; }

Q_SIGNALS:
    // Emitted only after a successful add or change.
    void signalAddDeviceFinised(bool success, TelvarOperatorType operatorType);

public Q_SLOTS:
    void viewPassword(bool state);
    void showQrcodeChoose(bool checked);
    void slotConfirmAddTrueTypeDev();
    void slotCancelAddTrueTypeDev();

private Q_SLOTS:
    void on_pushButtonAdd_clicked();
    void on_pushButtonUpdate_clicked();
    void on_pushButtonContinue_clicked();
    void on_pushButtonCheck_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonShowMore_clicked();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    // Refused as well while the real-type question is open: its answer adds
    // the device and closes the dialog itself.
    SaveResult saveRecord(AfterSave next) override;
    void recordStored(AfterSave next) override;
    void startNextRecord() override { clearForm(); }

private:
    void runFollowUps(int typeCode, int deviceId);
    void addPendingDevice(const TelvarDevice &device);
    void setSaveButtonsEnabled(bool enabled);
    void setLoading(bool on);
    // The question when the server found another real type than the one chosen.
    void askRealType(TelvarDevice device, int chosenTypeId, const QString &chosenName);

    QScopedPointer<Ui::DevAddDialog> ui;
    TelvarOperatorType m_eOperatorType = TelvarOperatorAdd;
    int m_nDeviceId = -99999;
    // The add, change or connection test on its way; 0 when none is.
    quint64 m_requestTicket = 0;
    ZNLoaddingWidget *m_pLoading = nullptr;
    DevTypeProtocolBoxes *m_typeBoxes = nullptr;
    DevServerBoxes *m_servers = nullptr;
    QAction *m_pViewPasswordAction = nullptr;
    bool m_bPasswordVisible = false;
    ZNMessageDialog *m_pTypeConfirmDialog = nullptr;
    TelvarDevice m_objPendingDevice;
    int m_nChosenTypeId = -99999;
    ZNTreeView *m_pOrgTreeView = nullptr; // no parent: the organisation box shows it
    bool m_bShowMore = false;
};
