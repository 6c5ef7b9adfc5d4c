#pragma once

// The firmware upgrade dialog of one device (the device panel's upgrade
// button): choose a package, check that the device is not upgrading already,
// ask the platform for an upload name in its "DeviceUpgrade" folder, upload
// the package there, start the upgrade with it and follow the device's
// progress. Every result
// goes into the tip line. Requests go through ClientRequest and the upload
// through FileRequest, so the dialog never waits on the network; a closed
// dialog gets no answer, transfer outcome or progress.
//
// Cancel from the busy check until the upload has ended means no start is
// sent (the check's answer or the upload's end sends nothing); after the
// start it asks the server to stop, which it does only before the device
// installs (state 2). Progress of other devices is ignored.

#include "clientlib/widgets/zndialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ST_MSGDeviceUID;
class ST_MSGDevUpdateProgress;
class TelvarDevice;
class TelvarFileUploadNameRequestMessage;

class DeviceUpgradeDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit DeviceUpgradeDlg(QWidget *parent = nullptr);
    ~DeviceUpgradeDlg() override;

    void setDevice(const TelvarDevice &device);

    // The largest package the platform takes.
    static constexpr qint64 kMaxPackageBytes = 256 * 1024 * 1024;
    // The key of what is wrong with a package file (a name with separators,
    // control characters, "." or ".."; not a regular file; empty; too
    // large), empty when it may be uploaded.
    static QString packageProblem(const QString &path);
    // The name request of a package's upload: a name the server makes in
    // "DeviceUpgrade" with the package's suffix; false when the suffix is none
    // the server takes (letters and digits, 1 to 8), which no device takes.
    static bool uploadNameRequest(const QString &path, TelvarFileUploadNameRequestMessage *request);

    // What the file choice does with the chosen path: shown, checked, and
    // Upgrade enabled when the package may go.
    void choosePackage(const QString &path);
    QString tip() const;

    void retranslateUi() override;

Q_SIGNALS:
    void signalCloseDlg();
    // The start request left (after the upload ended, not cancelled).
    void upgradeStartSent();

public Q_SLOTS:
    void slot_ShowFileSelectDlg(bool checked);
    void slot_ConfirmUpgrade(bool checked);
    void slot_CancelUpgrade(bool checked);
    void slot_CloseDlg();
    void slot_DeviceUpgradeProcessChanged(const std::vector<ST_MSGDevUpdateProgress> &progress);

protected:
    void initForm() override;
    void doAfterWidgetShow() override {}

private:
    void uploadUpgradeFile(const QString &path);
    void uploadPackage(const QString &path, const QString &remote);
    void uploadEnded(bool ok);
    void startUpgrade();
    void setTip(const QString &text);
    void upgradeEnded();
    QString deviceName() const;
    std::vector<ST_MSGDeviceUID> deviceList() const;

    QLabel *m_title = nullptr;
    QLabel *m_fileTitle = nullptr;
    QLabel *m_uploadTitle = nullptr;
    QLabel *m_upgradeTitle = nullptr;
    QLabel *m_tip = nullptr;
    QLineEdit *m_path = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    QProgressBar *m_upgradeBar = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_upgrade = nullptr;
    QPushButton *m_cancel = nullptr;

    int m_deviceId = -1;
    std::string m_deviceUid;
    // The package chosen (local path as given) and the name the server
    // handed its upload.
    QString m_localPath;
    QString m_remotePath;
    bool m_uploading = false;
    bool m_uploadCancelled = false;
    // The last try failed or was refused.
    bool m_ended = false;
};
