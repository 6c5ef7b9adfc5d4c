#include "devconfig/facepanel/httpsubscribe.h"

#include "devconfig/facepanel/facepanelupload.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/filechooser.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QIcon>
#include <QtGui/QColor>
#include <QtGui/QIntValidator>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QAction>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr qint64 kMaxCertificateBytes = 64 * 1024;
const QString kTerminalFolder = QStringLiteral("/factory/mqtt/");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

FieldMap intText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toLongLong())); },
                    [](const QVariant &v) { return QVariant(v.toString().toInt()); });
}

} // namespace

HttpSubscribe::HttpSubscribe(QWidget *parent) : FacePanelTab(parent)
{
    setObjectName(QStringLiteral("HttpSubscribe"));
    buildForm();
    initForm();
}

HttpSubscribe::~HttpSubscribe() = default;

QString HttpSubscribe::certificateName(const QString &localPath)
{
    return FacePanelUpload::plainName(localPath);
}

const char *HttpSubscribe::certificateRefusal(const QString &localPath)
{
    const QFileInfo info(localPath);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return "TK_CertificateNotAFile";
    if (info.size() <= 0 || info.size() >= kMaxCertificateBytes)
        return "TK_CertificateTooLarge";
    if (certificateName(localPath).isEmpty())
        return "TK_CertificateNotAFile";
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return "TK_CertificateNotAFile";
    const QByteArray text = file.read(kMaxCertificateBytes);
    if (!text.contains("-----BEGIN ") || !text.contains("-----END "))
        return "TK_CertificateNotPem";
    return nullptr;
}

void HttpSubscribe::buildForm()
{
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(15);
    auto combo = [this](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(280);
        return c;
    };
    auto edit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumWidth(280);
        return e;
    };
    auto check = [](QWidget *parent, const char *name) {
        auto *c = new QCheckBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    int row = 0;
    grid->addWidget(heading(this, "labelHttpUploadServiceSettings", "TK_HttpUploadServiceSettings"), row++, 0, 1, 2);
    addRow(grid, row++, "labelServerAddress", "TK_ServerAddress", edit(this, "lineEditServerAddress"));
    addRow(grid, row++, "labelServerPort", "TK_ServerPort", edit(this, "lineEditServerPort"));
    auto httpRow = [&](const char *label, const char *key, QWidget *field) {
        m_httpRows.push_back(addRow(grid, row++, label, key, field));
        m_httpRows.push_back(field);
    };
    m_verify = combo(this, "comboBoxCertifiedSubscription");
    httpRow("labelCertifiedSubscription", "TK_CertifiedSubscription", m_verify);
    httpRow("labelAuthenticationURL", "TK_AuthenticationURL", edit(this, "lineEditAuthenticationURL"));
    m_stranger = combo(this, "comboBoxStrangerSnapshotSubscription");
    httpRow("labelStrangerSnapshotSubscription", "TK_StrangerSnapshotSubscription", m_stranger);
    addRow(grid, row++, "labelSnapshotURL", "TK_SnapshotURL", edit(this, "lineEditSnapshotURL"));
    m_qrcode = combo(this, "comboBoxQRCodeSubscription");
    httpRow("labelQRCodeSubscription", "TK_QRCodeSubscription", m_qrcode);
    httpRow("labelQRCodeUrl", "TK_QRCodeUrl", edit(this, "lineEditQRCodeUrl"));
    m_idcard = combo(this, "comboBoxIDCardSubscription");
    httpRow("labelIDCardSubscription", "TK_IDCardSubscription", m_idcard);
    httpRow("labelIDCardUrl", "TK_IDCardUrl", edit(this, "lineEditIDCardUrl"));
    httpRow("labelHeartbeatURL", "TK_HeartbeatURL", edit(this, "lineEditHeartbeatURL"));
    httpRow("labelHeartbeatInterval", "TK_HeartbeatInterval", edit(this, "lineEditHeartbeatInterval"));
    QCheckBox *timed = check(this, "checkBoxTimedPush");
    QLabel *timedLabel = addRow(grid, row++, "labelTimedPush", "TK_TimedPush", timed);
    QLineEdit *interval = edit(this, "lineEditPushInterval");
    QLabel *intervalLabel = addRow(grid, row++, "labelPushInterval", "TK_PushInterval", interval);
    // Never shown: what the terminal holds goes back as loaded.
    for (QWidget *w : std::initializer_list<QWidget *>{timed, timedLabel, interval, intervalLabel})
        w->hide();
    m_resumable = combo(this, "comboBoxResumableUpload");
    httpRow("labelResumableUpload", "TK_ResumableUpload", m_resumable);
    m_start = new QDateTimeEdit(this);
    m_start->setObjectName(QStringLiteral("dateTimeEditRetransmissionStartTime"));
    addRow(grid, row++, "labelRetransmissionStartTime", "TK_RetransmissionStartTime", m_start);

    auto *section = new QWidget(this);
    section->setObjectName(QStringLiteral("widget"));
    auto *mqttGrid = new QGridLayout(section);
    mqttGrid->setContentsMargins(0, 0, 0, 0);
    mqttGrid->setVerticalSpacing(15);
    int mrow = 0;
    mqttGrid->addWidget(heading(section, "labelMqttUploadServiceSettings", "TK_MqttUploadServiceSettings"), mrow++, 0, 1, 2);
    addRow(mqttGrid, mrow++, "labelMqttAddress", "TK_MqttAddress", edit(section, "lineEditMqttAddress"));
    addRow(mqttGrid, mrow++, "labelMqttTheme", "TK_MqttTheme", edit(section, "lineEditMqttTheme"));
    auto *certificate = new QWidget(section);
    auto *certificateRow = new QHBoxLayout(certificate);
    certificateRow->setContentsMargins(0, 0, 0, 0);
    m_certificate = edit(certificate, "lineEditMqttCRT");
    m_progress = new QProgressBar(certificate);
    m_progress->setObjectName(QStringLiteral("progressBarCertificate"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(120);
    m_progress->hide();
    m_uploadState = new QLabel(certificate);
    m_uploadState->setObjectName(QStringLiteral("labelCertificateState"));
    m_uploadState->setTextFormat(Qt::PlainText);
    certificateRow->addWidget(m_certificate);
    certificateRow->addWidget(m_progress);
    certificateRow->addWidget(m_uploadState, 1);
    addRow(mqttGrid, mrow++, "labelMqttCRT", "TK_MqttCRT", certificate);
    addRow(mqttGrid, mrow++, "labelMqttCustomerId", "TK_MqttCustomerId", edit(section, "lineEditMqttCustomerId"));
    addRow(mqttGrid, mrow++, "labelMqttUserName", "TK_MqttUserName", edit(section, "lineEditMqttUserName"));
    QLineEdit *password = edit(section, "lineEditMqttPassword");
    password->setEchoMode(QLineEdit::Password);
    addRow(mqttGrid, mrow++, "labelMqttPassword", "TK_MqttPassword", password);
    mqttGrid->addWidget(heading(section, "labelUpImageSettings", "TK_UpImageSettings"), mrow++, 0, 1, 2);
    addRow(mqttGrid, mrow++, "labelImageResolution", "TK_ImageResolution", combo(section, "comboBoxImageResolution"));
    auto *uploads = new QWidget(section);
    auto *uploadRow = new QHBoxLayout(uploads);
    uploadRow->setContentsMargins(0, 0, 0, 0);
    for (const char *name : {"checkBoxBackgroundImageUpload", "checkBoxRGBImageUpload", "checkBoxInfraredImageUpload",
                             "checkBoxRegisteredFaceUpload"})
        uploadRow->addWidget(check(uploads, name));
    uploadRow->addStretch(1);
    mqttGrid->addWidget(uploads, mrow++, 0, 1, 2);
    mqttGrid->setColumnStretch(2, 1);
    grid->addWidget(section, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
}

void HttpSubscribe::initForm()
{
    m_start->setDisplayFormat(kTimeFormat);
    m_start->setCalendarPopup(true);
    // The weekend reads like the other days, in a lighter grey.
    QCalendarWidget *calendar = m_start->calendarWidget();
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
    weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    m_start->setDateTime(QDateTime::currentDateTime());
    m_start->setMaximumDateTime(QDateTime::currentDateTime().addDays(1));
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this,
            [this] { m_start->setMaximumDateTime(QDateTime::currentDateTime().addDays(1)); });
    findChild<QLineEdit *>(QStringLiteral("lineEditServerAddress"))->setPlaceholderText(QStringLiteral("192.168.1.100"));
    findChild<QLineEdit *>(QStringLiteral("lineEditServerPort"))->setPlaceholderText(QStringLiteral("20087"));
    findChild<QLineEdit *>(QStringLiteral("lineEditServerPort"))->setValidator(new QIntValidator(0, 65535, this));
    findChild<QLineEdit *>(QStringLiteral("lineEditAuthenticationURL"))->setPlaceholderText(QStringLiteral("/Subscribe/Verify"));
    findChild<QLineEdit *>(QStringLiteral("lineEditSnapshotURL"))->setPlaceholderText(QStringLiteral("/Subscribe/Snap"));
    findChild<QLineEdit *>(QStringLiteral("lineEditHeartbeatInterval"))->setPlaceholderText(QStringLiteral("30"));
    auto *intervals = new QIntValidator(1, 1000, this);
    findChild<QLineEdit *>(QStringLiteral("lineEditHeartbeatInterval"))->setValidator(intervals);
    findChild<QLineEdit *>(QStringLiteral("lineEditPushInterval"))->setValidator(intervals);
    for (int i = 0; i < 5; ++i)
        m_verify->addItem(QString());
    for (QComboBox *box : {m_stranger, m_qrcode, m_idcard, m_resumable})
        box->addItems({QString(), QString()});
    findChild<QComboBox *>(QStringLiteral("comboBoxImageResolution"))->addItem(QStringLiteral("720P(1280x720)"));
    m_certificate->setReadOnly(true);
    QAction *choose = m_certificate->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                               QLineEdit::TrailingPosition);
    choose->setObjectName(QStringLiteral("actionChooseCertificate"));
    connect(choose, &QAction::triggered, this, &HttpSubscribe::slotLineEditMqttCRTClicked);
    m_binding = new FieldBinding(this, {
            FieldRow("lineEditServerAddress", "server_address", FieldKind::LineEdit),
            FieldRow("lineEditServerPort", "server_port", FieldKind::LineEdit, intText()),
            FieldRow("lineEditHeartbeatURL", "heartbeat_url", FieldKind::LineEdit),
            FieldRow("lineEditHeartbeatInterval", "heartbeat_interval", FieldKind::LineEdit, intText()),
    });
    m_mqtt = new FieldBinding(this, {
            FieldRow("lineEditMqttAddress", "address", FieldKind::LineEdit),
            FieldRow("lineEditMqttTheme", "topic", FieldKind::LineEdit),
            FieldRow("lineEditMqttCustomerId", "client_id", FieldKind::LineEdit),
            FieldRow("lineEditMqttUserName", "user_name", FieldKind::LineEdit),
            FieldRow("lineEditMqttPassword", "password", FieldKind::LineEdit),
    }, this);
    retranslateUi();
    m_verify->setCurrentIndex(3);
    m_stranger->setCurrentIndex(1);
    connect(m_verify, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HttpSubscribe::slotShowOrHideAuthenticationURL);
    connect(m_stranger, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HttpSubscribe::slotShowOrHideSnapshotURL);
    connect(m_qrcode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HttpSubscribe::slotShowOrHideQRCodeURL);
    connect(m_idcard, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HttpSubscribe::slotShowOrHideIDCardURL);
    connect(m_resumable, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HttpSubscribe::slotShowOrHideResumableTime);
    slotShowOrHideQRCodeURL(0);
    slotShowOrHideIDCardURL(0);
    slotShowOrHideResumableTime(0);
}

void HttpSubscribe::retranslateUi()
{
    retranslateLabels();
    const auto t = [](const char *key) { return facePanelText(key); };
    const QString subscription = t("TK_SubscriptionCertification");
    const auto with = [&](const char *key) -> QString { return subscription + QStringLiteral("(") + t(key) + QStringLiteral(")"); };
    relabel(m_verify, {t("TK_NotSubscribe"), with("TK_WithSnapshots"), with("TK_WithRegisteredPicture"),
                       with("TK_WithSnapshotsAndRegisteredPicture"), with("TK_WithoutPicture")});
    relabel(m_stranger, {t("TK_NotSubscribe"), t("TK_SubscribeToStrangerSnapshots")});
    relabel(m_qrcode, {t("TK_NotSubscribe"), t("TK_SubscribeQRCode")});
    relabel(m_idcard, {t("TK_NotSubscribe"), t("TK_SubscriptionID")});
    relabel(m_resumable, {t("TK_NotEnabled"), t("TK_Enable")});
    static const std::pair<const char *, const char *> checks[] = {
            {"checkBoxTimedPush", "TK_TimedPush"},
            {"checkBoxBackgroundImageUpload", "TK_BackgroundImageUpload"},
            {"checkBoxRGBImageUpload", "TK_RGBImageUpload"},
            {"checkBoxInfraredImageUpload", "TK_InfraredImageUpload"},
            {"checkBoxRegisteredFaceUpload", "TK_RegisteredFaceUpload"},
    };
    for (const auto &c : checks)
        findChild<QCheckBox *>(QString::fromLatin1(c.first))->setText(t(c.second));
    findChild<QLineEdit *>(QStringLiteral("lineEditMqttPassword"))->setPlaceholderText(t("TK_MqttPasswordKept"));
    // Month and day names in the language the program speaks.
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage());
    m_start->setLocale(locale);
    m_start->calendarWidget()->setLocale(locale);
    if (m_upload == Upload::Running)
        m_uploadState->setText(t("TK_CertificateUploading"));
    else if (m_upload == Upload::Failed)
        m_uploadState->setText(t("TK_CertificateUploadFailed") + m_uploadError);
}

int HttpSubscribe::subscriptionsOn() const
{
    return (m_verify->currentIndex() > 0 ? 1 : 0) + std::max(0, m_stranger->currentIndex())
            + std::max(0, m_qrcode->currentIndex()) + std::max(0, m_idcard->currentIndex());
}

bool HttpSubscribe::keepLimit(QComboBox *box, int index)
{
    if (index <= 0 || subscriptionsOn() <= 3)
        return true;
    showMessage(facePanelText("TK_NumberSubscriptions"), 2);
    box->setCurrentIndex(0);
    return false;
}

void HttpSubscribe::showUrlRow(const char *label, const char *edit, bool shown)
{
    findChild<QWidget *>(QString::fromLatin1(label))->setVisible(shown);
    findChild<QWidget *>(QString::fromLatin1(edit))->setVisible(shown);
}

void HttpSubscribe::slotShowOrHideAuthenticationURL(int index)
{
    if (keepLimit(m_verify, index))
        showUrlRow("labelAuthenticationURL", "lineEditAuthenticationURL", index > 0 && m_protocol != 13);
}

void HttpSubscribe::slotShowOrHideSnapshotURL(int index)
{
    if (keepLimit(m_stranger, index))
        showUrlRow("labelSnapshotURL", "lineEditSnapshotURL", index == 1);
}

void HttpSubscribe::slotShowOrHideQRCodeURL(int index)
{
    if (keepLimit(m_qrcode, index))
        showUrlRow("labelQRCodeUrl", "lineEditQRCodeUrl", index == 1 && m_protocol != 13);
}

void HttpSubscribe::slotShowOrHideIDCardURL(int index)
{
    if (keepLimit(m_idcard, index))
        showUrlRow("labelIDCardUrl", "lineEditIDCardUrl", index == 1 && m_protocol != 13);
}

void HttpSubscribe::slotShowOrHideResumableTime(int index)
{
    showUrlRow("labelRetransmissionStartTime", "dateTimeEditRetransmissionStartTime", index == 1);
}

void HttpSubscribe::slotLineEditMqttCRTClicked(bool)
{
    const QString path = FileChooser::getOpenFileName(this, facePanelText("TK_SelectFile"), QString(),
                                                      QStringLiteral("PEM (*.pem *.PEM)"));
    if (path.isEmpty())
        return;
    if (const char *refusal = certificateRefusal(path)) {
        showMessage(facePanelText(refusal), 2);
        return;
    }
    uploadCertificate(path, certificateName(path));
}

void HttpSubscribe::uploadCertificate(const QString &path, const QString &name)
{
    if (!m_uploader) {
        m_uploader = new FacePanelUpload(this);
        connect(m_uploader, &FacePanelUpload::progress, m_progress, &QProgressBar::setValue);
        connect(m_uploader, &FacePanelUpload::finished, this, &HttpSubscribe::uploadEnded);
    }
    m_upload = Upload::Running;
    m_uploadError.clear();
    m_certificate->setText(kTerminalFolder + name);
    m_progress->setValue(0);
    m_progress->show();
    m_uploadState->setText(facePanelText("TK_CertificateUploading"));
    m_uploader->start({path});
}

void HttpSubscribe::uploadEnded(bool ok, const QString &error, const QStringList &remoteNames)
{
    m_progress->hide();
    if (ok) {
        m_upload = Upload::Done;
        m_uploadState->clear();
        // The terminal fetches it by the name the platform gave it.
        m_certificate->setText(kTerminalFolder + remoteNames.value(0).section(QLatin1Char('/'), -1));
    } else {
        m_upload = Upload::Failed;
        m_uploadError = error;
        m_uploadState->setText(facePanelText("TK_CertificateUploadFailed") + m_uploadError);
    }
    Q_EMIT certificateUploaded(ok);
}

void HttpSubscribe::updateConfigParm(TelvarChannel *channel)
{
    if (!channel) {
        readFailed(facePanelText("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    m_protocol = device ? device->get_access_protocol() : 0;
    if (m_protocol == 13 || m_protocol == 12) {
        for (QWidget *w : m_httpRows)
            w->setVisible(m_protocol == 12);
        findChild<QComboBox *>(QStringLiteral("comboBoxImageResolution"))->setEnabled(m_protocol == 12);
        findChild<QWidget *>(QStringLiteral("widget"))->setVisible(m_protocol == 13);
    }
    TelvarGetFacePanelHttpSubscribeRequestMessage request;
    request.device_id = deviceId;
    read<TelvarGetFacePanelHttpSubscribeResponseMessage>(
            request, deviceId, [this](TelvarGetFacePanelHttpSubscribeResponseMessage &answer) {
                const TelvarFacePanelSubscribeParam &s = answer.get_subscribe_param();
                m_binding->load(s);
                // Every list back to off first, so the limit counts only what loads.
                for (QComboBox *box : {m_verify, m_stranger, m_qrcode, m_idcard}) {
                    const QSignalBlocker block(box);
                    box->setCurrentIndex(0);
                }
                m_verify->setCurrentIndex(s.get_verify_subscription());
                slotShowOrHideAuthenticationURL(m_verify->currentIndex());
                findChild<QLineEdit *>(QStringLiteral("lineEditAuthenticationURL"))
                        ->setText(QString::fromStdString(s.get_verify_url()));
                const auto loadSwitch = [this](QComboBox *box, bool on, const char *edit, const std::string &url) {
                    box->setCurrentIndex(on ? 1 : 0);
                    if (on)
                        findChild<QLineEdit *>(QString::fromLatin1(edit))->setText(QString::fromStdString(url));
                };
                loadSwitch(m_stranger, s.get_stranger_subscription(), "lineEditSnapshotURL", s.get_snapshot_url());
                loadSwitch(m_qrcode, s.get_qrcode_subscription(), "lineEditQRCodeUrl", s.get_qrcode_url());
                loadSwitch(m_idcard, s.get_idcard_subscription(), "lineEditIDCardUrl", s.get_idcard_url());
                m_resumable->setCurrentIndex(s.get_resumable_upload() ? 1 : 0);
                if (s.get_resumable_upload()) {
                    const QString time = QString::fromStdString(s.get_retransmission_start_time())
                                                 .replace(QLatin1Char('T'), QLatin1Char(' '));
                    m_start->setDateTime(QDateTime::fromString(time, kTimeFormat));
                }
                // The rows follow the loaded lists (a list left as it was fires nothing).
                slotShowOrHideQRCodeURL(m_qrcode->currentIndex());
                slotShowOrHideIDCardURL(m_idcard->currentIndex());
                slotShowOrHideSnapshotURL(m_stranger->currentIndex());
                slotShowOrHideResumableTime(m_resumable->currentIndex());
                m_timedPush = s.get_timed_push();
                m_pushInterval = s.get_push_interval();
                const TelvarMQTTServerConfig &mqtt = answer.get_mqtt_config();
                m_mqtt->load(mqtt);
                // The stored password is never shown; empty keeps it.
                findChild<QLineEdit *>(QStringLiteral("lineEditMqttPassword"))->clear();
                m_certificate->setText(QString::fromStdString(mqtt.get_certificate()));
                // A certificate of another terminal is not this one's.
                if (m_uploader)
                    m_uploader->cancel();
                m_upload = Upload::None;
                m_uploadState->clear();
                m_progress->hide();
                findChild<QCheckBox *>(QStringLiteral("checkBoxBackgroundImageUpload"))
                        ->setChecked(answer.get_background_image_upload());
                findChild<QCheckBox *>(QStringLiteral("checkBoxRGBImageUpload"))->setChecked(answer.get_rgb_image_upload());
                findChild<QCheckBox *>(QStringLiteral("checkBoxInfraredImageUpload"))
                        ->setChecked(answer.get_infrared_image_upload());
                findChild<QCheckBox *>(QStringLiteral("checkBoxRegisteredFaceUpload"))
                        ->setChecked(answer.get_registered_face_upload());
            });
}

void HttpSubscribe::formRecords(TelvarFacePanelSubscribeParam &s, TelvarMQTTServerConfig &mqtt) const
{
    s = TelvarFacePanelSubscribeParam();
    m_binding->store(s);
    s.verify_subscription = std::max(0, m_verify->currentIndex());
    if (s.verify_subscription != 0)
        s.verify_url = findChild<QLineEdit *>(QStringLiteral("lineEditAuthenticationURL"))->text().toStdString();
    s.stranger_subscription = m_stranger->currentIndex() == 1;
    if (s.stranger_subscription)
        s.snapshot_url = findChild<QLineEdit *>(QStringLiteral("lineEditSnapshotURL"))->text().toStdString();
    s.qrcode_subscription = m_qrcode->currentIndex() == 1;
    if (s.qrcode_subscription)
        s.qrcode_url = findChild<QLineEdit *>(QStringLiteral("lineEditQRCodeUrl"))->text().toStdString();
    s.idcard_subscription = m_idcard->currentIndex() == 1;
    if (s.idcard_subscription)
        s.idcard_url = findChild<QLineEdit *>(QStringLiteral("lineEditIDCardUrl"))->text().toStdString();
    s.timed_push = m_timedPush;
    s.push_interval = m_pushInterval;
    s.resumable_upload = m_resumable->currentIndex() == 1;
    if (s.resumable_upload)
        s.retransmission_start_time = m_start->dateTime().toString(kTimeFormat).toStdString();
    mqtt = TelvarMQTTServerConfig();
    m_mqtt->store(mqtt);
    mqtt.flag = true;
    mqtt.certificate = m_certificate->text().toStdString();
    // The operator's own path never leaves this computer.
    mqtt.certificate_local_path.clear();
}

void HttpSubscribe::applyChange(int, int targetId)
{
    if (refuseWithoutDevice())
        return;
    if (m_upload == Upload::Running) {
        refuse(facePanelText("TK_CertificateUploading"));
        return;
    }
    if (m_upload == Upload::Failed) {
        refuse(facePanelText("TK_CertificateUploadFailed") + m_uploadError);
        return;
    }
    if (subscriptionsOn() == 0 && findChild<QLineEdit *>(QStringLiteral("lineEditHeartbeatURL"))->text().isEmpty()) {
        refuse(facePanelText("TK_PSURLFirst"));
        return;
    }
    const int heartbeat = findChild<QLineEdit *>(QStringLiteral("lineEditHeartbeatInterval"))->text().toInt();
    if (m_protocol != 13 && (heartbeat < 1 || heartbeat > 1000)) {
        refuse(facePanelText("TK_HeartbeatIntervalOverRange"));
        return;
    }
    const int target = targetOf(targetId);
    TelvarSetFacePanelHttpSubscribeRequestMessage request;
    request.device_id = target;
    formRecords(request.subscribe_param, request.mqtt_config);
    request.background_image_upload = findChild<QCheckBox *>(QStringLiteral("checkBoxBackgroundImageUpload"))->isChecked();
    request.rgb_image_upload = findChild<QCheckBox *>(QStringLiteral("checkBoxRGBImageUpload"))->isChecked();
    request.infrared_image_upload = findChild<QCheckBox *>(QStringLiteral("checkBoxInfraredImageUpload"))->isChecked();
    request.registered_face_upload = findChild<QCheckBox *>(QStringLiteral("checkBoxRegisteredFaceUpload"))->isChecked();
    write<TelvarSetFacePanelHttpSubscribeResponseMessage>(request, target, LogKind::SetHttpSubscribe);
}
