#pragma once

// The push subscription tab of face-panel terminals ("HttpSubscribeTab"):
// the HTTP receiving server with its subscriptions and URLs (access
// protocol 12), the MQTT server and the image uploads (access protocol 13).
// At most three of the four subscriptions may be on; URLs and the
// retransmission time go only while their switch is on. timed_push and
// push_interval (no row shows them) go back as loaded.
//
// The MQTT certificate is taken only from the operator's choice on this tab:
// a regular file under 64 KiB holding PEM text, uploaded at once (under the
// name the platform hands out for it, "face-panel/Tmp/<name>", so that any
// user with the configuration page may) with its progress shown and named on the terminal
// "/factory/mqtt/<name>", the name reduced to letters, digits, '.', '_' and
// '-'. The local path is never sent. While the upload runs, or after it
// failed, Apply and copy-to send nothing and say why. The password is never
// answered; an empty one keeps the stored one. Also copied to other
// terminals.

#include "devconfig/facepanel/facepaneltab.h"

#include <memory>

class FieldBinding;
class FacePanelUpload;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class TelvarChannel;
class TelvarFacePanelSubscribeParam;
class TelvarMQTTServerConfig;

class HttpSubscribe : public FacePanelTab
{
    Q_OBJECT
public:
    explicit HttpSubscribe(QWidget *parent = nullptr);
    ~HttpSubscribe() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void retranslateUi() override;

    enum class Upload { None, Running, Failed, Done };
    Upload uploadState() const { return m_upload; }
    // The name a chosen file takes on the platform and the terminal; empty
    // for a path with no usable name.
    static QString certificateName(const QString &localPath);
    // Why a chosen file cannot be the certificate (a "TK_..." key), or null.
    static const char *certificateRefusal(const QString &localPath);
    // The records Apply would send (the subscription and the MQTT server).
    void formRecords(TelvarFacePanelSubscribeParam &subscribe, TelvarMQTTServerConfig &mqtt) const;
    // The access protocol of the loaded terminal (0 before a load).
    int accessProtocol() const { return m_protocol; }

Q_SIGNALS:
    // The certificate upload ended (ok: the platform holds it).
    void certificateUploaded(bool ok);

public Q_SLOTS:
    void slotShowOrHideAuthenticationURL(int index);
    void slotShowOrHideSnapshotURL(int index);
    void slotShowOrHideQRCodeURL(int index);
    void slotShowOrHideIDCardURL(int index);
    void slotShowOrHideResumableTime(int index);
    void slotLineEditMqttCRTClicked(bool checked);

protected:
    void initForm() override;

private:
    void buildForm();
    int subscriptionsOn() const;
    // The limit of three: false (and the list back at 0) when over it.
    bool keepLimit(QComboBox *box, int index);
    void showUrlRow(const char *label, const char *edit, bool shown);
    void uploadCertificate(const QString &path, const QString &name);
    void uploadEnded(bool ok, const QString &error, const QStringList &remoteNames);

    FieldBinding *m_binding = nullptr;
    FieldBinding *m_mqtt = nullptr;
    QComboBox *m_verify = nullptr;
    QComboBox *m_stranger = nullptr;
    QComboBox *m_qrcode = nullptr;
    QComboBox *m_idcard = nullptr;
    QComboBox *m_resumable = nullptr;
    QDateTimeEdit *m_start = nullptr;
    QLineEdit *m_certificate = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_uploadState = nullptr;
    FacePanelUpload *m_uploader = nullptr;
    std::vector<QWidget *> m_httpRows;
    int m_protocol = 0;
    // What no row shows goes back as loaded.
    bool m_timedPush = false;
    int m_pushInterval = 0;
    Upload m_upload = Upload::None;
    QString m_uploadError;
};
