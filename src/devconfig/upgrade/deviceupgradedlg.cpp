/*
 * Uploads an upgrade package and has one device upgraded with it, showing the progress of both.
 * choosePackage accepts a file; slot_ConfirmUpgrade then asks whether the device is busy, and the
 * chain goes on through uploadUpgradeFile, uploadPackage and uploadEnded to startUpgrade, each
 * step begun by the answer to the one before. From there the server manager's progress notices
 * drive the lower bar. m_uploading, m_uploadCancelled and m_ended tell slot_CancelUpgrade whether
 * to drop the upload, close the dialog or ask the server to stop. setDevice must name the device
 * first, as a negative id makes both starting and cancelling do nothing.
 */
#include "devconfig/upgrade/deviceupgradedlg.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/filechooser.h"
#include "devconfig/devconfiglogkinds.h"

#include "dm/deviceparamrecords.h"
#include "dm/devicerecords.h"
#include "message/deviceparamwritemessages.h"
#include "message/deviceparamerrors.h"
#include "message/filemessages.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Sent with the request for a remote name, as the folder the package goes to.
constexpr char kPackageFolder[] = "DeviceUpgrade";

// The tip of a progress state; null for states that change no text.
const char *upgradeStateTip(int state)
{
    // States 2 and 4 move the bar without a text. A state from 100 up ends the upgrade whether it
    // is listed or not: 107 shows its tip and ends it, while 109 would end it with the earlier tip
    // still standing.
    switch (state) {
    case 0: return "TK_UpgradeSuccess";
    case 100: return "TK_NetworkAnomalies";
    case 101: return "TK_DownUpgradePkgError";
    case 102: return "TK_UpgradePkgError";
    case 103: return "TK_AuthorizationFailure";
    case 104: return "TK_UpgradeProcessFailed";
    case 105: return "TK_CmuCapabilityInsufficient";
    case 106: return "TK_ProtocolError";
    case 107: return "TK_UpgradeTimeout";
    case 108: return "TK_OtherUpgrading";
    default: return nullptr;
    }
}

QProgressBar *upgradeBar(QWidget *parent, const char *name)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QString::fromLatin1(name));
    // Upload percentages go in unchanged, and the upgrade's steps are set as 33, 66 and 100.
    b->setRange(0, 100);
    b->setValue(0);
    return b;
}

QLabel *upgradeLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *upgradeButton(QWidget *parent, const char *name, int minWidth)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(minWidth);
    return b;
}

} // namespace

DeviceUpgradeDlg::DeviceUpgradeDlg(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DeviceUpgradeDlg"));
    resize(392, 398);
    setWindowModality(Qt::ApplicationModal);
    // close() leads to deletion, so the dialog has to be created with new, and its creator must
    // not use the pointer after closing it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *icon = upgradeLabel(this, "title_2");
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/sheet_update_16.png")));
    m_title = upgradeLabel(this, "title");
    m_close = upgradeButton(this, "pushButtonClose", 0);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(icon);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_close);
    layout->addLayout(titleRow);
    m_fileTitle = upgradeLabel(this, "filePathTitle");
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("upgradePath"));
    layout->addWidget(m_fileTitle);
    layout->addWidget(m_path);
    m_uploadTitle = upgradeLabel(this, "uploadTitle");
    m_uploadBar = upgradeBar(this, "progressBarUpload");
    layout->addWidget(m_uploadTitle);
    layout->addWidget(m_uploadBar);
    m_upgradeTitle = upgradeLabel(this, "upgradeTitle");
    m_upgradeBar = upgradeBar(this, "progressBarUpgrade");
    layout->addWidget(m_upgradeTitle);
    layout->addWidget(m_upgradeBar);
    m_tip = upgradeLabel(this, "labelTip");
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setMaximumHeight(30);
    layout->addWidget(m_tip);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    m_upgrade = upgradeButton(this, "pushButtonUpgrade", 80);
    m_cancel = upgradeButton(this, "pushButtonCancel", 80);
    buttons->addStretch(1);
    buttons->addWidget(m_upgrade);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // Runs last because it styles, labels and connects the widgets made above.
    initForm();
}

DeviceUpgradeDlg::~DeviceUpgradeDlg() = default;

void DeviceUpgradeDlg::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    // Found by the object name given in the constructor; the two names have to stay the same.
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(m_upgrade, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    retranslateUi();
    m_tip->setWordWrap(true);
    // Stays off until choosePackage accepts a file.
    m_upgrade->setEnabled(false);
    // The path cannot be typed: it comes in through the file action, so the text shown is one that
    // choosePackage has checked.
    m_path->setReadOnly(true);
    QAction *choose = m_path->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                        QLineEdit::TrailingPosition);
    choose->setObjectName(QStringLiteral("actionChooseFile"));
    connect(choose, &QAction::triggered, this, &DeviceUpgradeDlg::slot_ShowFileSelectDlg);
    connect(m_close, &QPushButton::clicked, this, &DeviceUpgradeDlg::slot_CloseDlg);
    connect(m_upgrade, &QPushButton::clicked, this, &DeviceUpgradeDlg::slot_ConfirmUpgrade);
    connect(m_cancel, &QPushButton::clicked, this, &DeviceUpgradeDlg::slot_CancelUpgrade);
    // The notices come from one shared manager and may concern other devices, so the slot picks
    // out its own. Qt drops the connection when the dialog is destroyed.
    connect(DAXClientServerManager::instance(), &DAXClientServerManager::signalDeviceUpgradeProcessChanged, this,
            &DeviceUpgradeDlg::slot_DeviceUpgradeProcessChanged);
}

void DeviceUpgradeDlg::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_DeviceUpgrade"));
    m_fileTitle->setText(AppLanguageTr::translate("TK_UpgradePackage"));
    m_path->setPlaceholderText(AppLanguageTr::translate("TK_SelectUpgradeFile"));
    m_uploadTitle->setText(AppLanguageTr::translate("TK_UploadProgress"));
    m_upgradeTitle->setText(AppLanguageTr::translate("TK_UpgradeProgress"));
    m_upgrade->setText(AppLanguageTr::translate("TK_Upgrade"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // A language change also puts the tip back to this general hint, whatever it said before.
    setTip(AppLanguageTr::translate("TK_UpgradeNeedTimeNotClose"));
}

void DeviceUpgradeDlg::setDevice(const TelvarDevice &device)
{
    // The id serves the requests and the lookup of the name. The uid also picks this device out of
    // the progress notices, so both must come from the same device.
    m_deviceId = device.get_id();
    m_deviceUid = device.get_device_uid();
}

QString DeviceUpgradeDlg::tip() const
{
    return m_tip->text();
}

void DeviceUpgradeDlg::setTip(const QString &text)
{
    m_tip->setText(text);
}

std::vector<ST_MSGDeviceUID> DeviceUpgradeDlg::deviceList() const
{
    // The messages take a list of devices; this dialog fills it with exactly one.
    ST_MSGDeviceUID d;
    d.set_deviceId(m_deviceId);
    d.set_deviceUid(m_deviceUid);
    return {d};
}

QString DeviceUpgradeDlg::packageProblem(const QString &path)
{
    // Returns a translation key, or an empty string for a usable file. The name is judged first,
    // so a path ending in a slash, which has no file name, is reported as a bad name and not as a
    // missing file.
    const QFileInfo info(path);
    const QString name = info.fileName();
    bool control = false;
    // Control characters are refused anywhere in the name: a line feed (0x0a) or a tab (0x09) lies
    // below 0x20, and 0x7f is the delete character.
    for (const QChar c : name)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
    // The store splits names at either slash: a backslash in a Linux file
    // name would make it a folder there.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || control
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return QStringLiteral("TK_UpgradePackageNameInvalid");
    // A folder exists but is not a file, so it ends here too.
    if (!info.exists() || !info.isFile())
        return QStringLiteral("TK_UpgradePackageNotFile");
    if (info.size() == 0)
        return QStringLiteral("TK_UpgradePackageEmpty");
    // A file of exactly kMaxPackageBytes still passes.
    if (info.size() > kMaxPackageBytes)
        return QStringLiteral("TK_UpgradePackageTooLarge");
    return {};
}

bool DeviceUpgradeDlg::uploadNameRequest(const QString &path, TelvarFileUploadNameRequestMessage *request)
{
    // One to eight ASCII letters or digits. The \z matches at the very end, whereas $ would also
    // accept a line feed after the suffix.
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}\\z"));
    // The part after the last dot: "pack.tar.gz" gives "gz". A name without a dot gives an empty
    // suffix and is refused, with the request left untouched.
    const QString suffix = QFileInfo(path).suffix();
    if (!plainSuffix.match(suffix).hasMatch())
        return false;
    request->set_folder(kPackageFolder);
    request->set_suffix(suffix.toStdString());
    return true;
}

void DeviceUpgradeDlg::slot_ShowFileSelectDlg(bool)
{
    const QString path = FileChooser::getOpenFileName(this, AppLanguageTr::translate("TK_FileSaveSetting"), QString(),
                                                      QString());
    // An empty path means that nothing was chosen; the earlier choice then stays in force.
    if (!path.isEmpty())
        choosePackage(path);
}

void DeviceUpgradeDlg::choosePackage(const QString &path)
{
    // Shown in the platform's own form even when the file is refused, so the operator sees which
    // file the tip speaks of.
    m_path->setText(QDir::toNativeSeparators(path));
    const QString problem = packageProblem(path);
    if (!problem.isEmpty()) {
        // An empty m_localPath stands for "nothing to send". The other methods test it before they
        // turn the upgrade button on again.
        m_localPath.clear();
        m_upgrade->setEnabled(false);
        setTip(AppLanguageTr::translate(problem.toLatin1().constData()));
        return;
    }
    m_localPath = path;
    m_upgrade->setEnabled(true);
    setTip(AppLanguageTr::translate("TK_UpgradeNeedTimeNotClose"));
}

void DeviceUpgradeDlg::slot_ConfirmUpgrade(bool)
{
    m_uploadBar->setValue(0);
    m_upgradeBar->setValue(0);
    // The button being off is not enough: choosing another file turns it on again during an
    // upload. m_uploading keeps a second chain from starting beside the first.
    if (m_deviceId < 0 || m_localPath.isEmpty() || m_uploading)
        return;
    // The file may have changed since it was chosen.
    if (const QString problem = packageProblem(m_localPath); !problem.isEmpty()) {
        setTip(AppLanguageTr::translate(problem.toLatin1().constData()));
        return;
    }
    TelvarGetDeviceRequestMessage request;
    request.setCmd("get_device");
    request.setDeviceUIDList(deviceList());
    // From here Cancel no longer just closes the dialog, as it does after a failed or refused
    // upgrade.
    m_ended = false;
    m_upgrade->setEnabled(false);
    // From the busy check on, until the upload has ended, a Cancel means
    // that no start follows.
    m_uploading = true;
    m_uploadCancelled = false;
    // The steps work on this copy, so a file chosen while they run does not change the package
    // being sent.
    const QString path = m_localPath;
    ClientRequest::send<TelvarGetDeviceResponseMessage>(
            request, this,
            [this, path](TelvarGetDeviceResponseMessage &answer) {
                // An empty answer is read as a default device, since front() on an empty vector is
                // undefined.
                const TelvarDevice first = answer.getDevice().empty() ? TelvarDevice() : answer.getDevice().front();
                // Cancelled meanwhile, or already upgrading: both stop the chain here. A cancel
                // keeps the tip that slot_CancelUpgrade has set; the busy device gets its own.
                if (m_uploadCancelled || first.get_updating() == 1) {
                    m_uploading = false;
                    if (!m_uploadCancelled)
                        setTip(AppLanguageTr::translate("TK_IsUpgrading"));
                    m_upgrade->setEnabled(true);
                    return;
                }
                uploadUpgradeFile(path);
            },
            [this](const ClientRequestError &error) {
                m_uploading = false;
                if (!m_uploadCancelled)
                    setTip(AppLanguageTr::translate("TK_UpgradeFailed") + error.text());
                m_upgrade->setEnabled(true);
            });
}

void DeviceUpgradeDlg::uploadUpgradeFile(const QString &path)
{
    TelvarFileUploadNameRequestMessage request;
    if (!uploadNameRequest(path, &request)) {
        // The caller has already set the flag. Left on, it would block every later attempt and
        // make Cancel wait for an upload that does not exist.
        m_uploading = false;
        setTip(AppLanguageTr::translate("TK_UpgradeFileSuffixFormatErrorrror"));
        m_upgrade->setEnabled(true);
        return;
    }
    m_uploading = true;
    ClientRequest::send<TelvarFileUploadNameResponseMessage>(
            request, this,
            [this, path](TelvarFileUploadNameResponseMessage &answer) {
                // Off for a moment only: unless the operator cancelled, uploadPackage sets it
                // again within this same call, before another click can be handled.
                m_uploading = false;
                if (m_uploadCancelled) {
                    m_upgrade->setEnabled(true);
                    return;
                }
                uploadPackage(path, QString::fromStdString(answer.get_remote_name()));
            },
            [this](const ClientRequestError &error) {
                m_uploading = false;
                setTip(AppLanguageTr::translate("TK_UploadFailed") + error.text());
                m_upgrade->setEnabled(true);
            });
}

void DeviceUpgradeDlg::uploadPackage(const QString &path, const QString &remote)
{
    // Kept in a member because startUpgrade, which runs after the transfer, has to name the same
    // file to the server.
    m_remotePath = remote;
    FileTask task = FileTask::file(path, m_remotePath, DAXClientServerManager::instance()->getCurClientHandle());
    // Ten minutes for the transfer.
    task.timeoutSeconds = 600;
    m_uploading = true;
    // Both outcomes end in uploadEnded, so the flag and the button are put back in one place. The
    // reason for a failure is not passed on.
    FileRequest::upload(
            task, this, [this] { uploadEnded(true); }, [this](const FileRequestError &) { uploadEnded(false); },
            [this](int, int percent) { m_uploadBar->setValue(percent); });
}

void DeviceUpgradeDlg::uploadEnded(bool ok)
{
    // Cleared before startUpgrade, so that a Cancel from then on asks the server to stop and does
    // not merely mark the upload.
    m_uploading = false;
    if (!ok) {
        setTip(AppLanguageTr::translate("TK_UploadFailed"));
        m_upgrade->setEnabled(true);
        return;
    }
    // Shows the full bar whatever the last percent report was.
    m_uploadBar->setValue(100);
    // The cancel came while the file was on its way: the transfer has finished, but no start is
    // sent. The tip set by the cancel stays.
    if (m_uploadCancelled) {
        m_upgrade->setEnabled(true);
        return;
    }
    startUpgrade();
}

void DeviceUpgradeDlg::startUpgrade()
{
    if (m_deviceId < 0)
        return;
    TelvarStartDeviceUpdateRequestMessage request;
    request.setCmd("start_devices_upgrade");
    request.setUpdateFilePath(m_remotePath.toStdString());
    request.setDeviceUidList(deviceList());
    // Emitted before the request goes out, so receivers learn of the start ahead of any answer.
    Q_EMIT upgradeStartSent();
    ClientRequest::send<TelvarStartDeviceUpdateResponseMessage>(
            request, this,
            [this](TelvarStartDeviceUpdateResponseMessage &answer) {
                if (answer.get_results().empty())
                    return;
                // The field named after the device id carries the result: zero or more means
                // accepted, less than zero is an error code. So 42 is logged as a started upgrade,
                // while -19 shows the capability tip and ends it.
                const int result = answer.get_results().front().get_deviceId();
                if (result >= 0) {
                    setTip(AppLanguageTr::translate("TK_IsUpgrading"));
                    // Written once the server has accepted the start, so refused attempts leave no
                    // entry from here.
                    CuDAXClientLogManager::instance()->addLog(LogKind::UpgradeDevice, deviceName(),
                                                              QStringLiteral("TK_DeviceConfig"));
                    return;
                }
                if (result == TelvarError::DeviceNotUpgradable || result == -19)
                    setTip(AppLanguageTr::translate("TK_CmuCapabilityInsufficient"));
                else
                    setTip(AppLanguageTr::translate("TK_ParamError"));
                upgradeEnded();
            },
            [this](const ClientRequestError &error) {
                // Three codes have their own texts. The suffix text is the one uploadUpgradeFile
                // also shows when its own check refuses the name.
                switch (error.code()) {
                case TelvarError::UpgradeSuffixWrong:
                    setTip(AppLanguageTr::translate("TK_UpgradeFileSuffixFormatErrorrror"));
                    break;
                case TelvarError::UpgradePackageMissing:
                    setTip(AppLanguageTr::translate("TK_UpgradePackageNotExist"));
                    break;
                case TelvarError::Failed:
                    setTip(AppLanguageTr::translate("TK_ParamError"));
                    break;
                default:
                    // The server's own reason, translated.
                    setTip(AppLanguageTr::translate("TK_UpgradeFailed") + error.text());
                    break;
                }
                upgradeEnded();
            });
}

void DeviceUpgradeDlg::slot_DeviceUpgradeProcessChanged(const std::vector<ST_MSGDevUpdateProgress> &progress)
{
    // Only this dialog's device counts: other devices upgrade too.
    const auto own = std::find_if(progress.begin(), progress.end(), [this](const ST_MSGDevUpdateProgress &p) {
        return p.get_deviceUid() == m_deviceUid;
    });
    // An empty uid stands for no device, and without this test it would match a progress entry
    // whose uid is empty too.
    if (m_deviceUid.empty() || own == progress.end())
        return;
    const int state = own->get_state();
    switch (state) {
    case 0:
        m_upgradeBar->setValue(100);
        // After success nothing is left to start or stop; the close button in the title row
        // remains.
        m_upgrade->hide();
        m_cancel->hide();
        break;
    case 2:
        m_upgradeBar->setValue(33);
        // From this state on the upgrade cannot be cancelled. upgradeEnded turns the button on
        // again if the upgrade fails.
        m_cancel->setEnabled(false);
        break;
    case 4:
        m_upgradeBar->setValue(66);
        break;
    default:
        break;
    }
    if (const char *key = upgradeStateTip(state))
        setTip(AppLanguageTr::translate(key));
    // The tip has been set just before and stays: upgradeEnded resets the bar and the buttons, not
    // the text.
    if (state >= 100)
        upgradeEnded();
}

void DeviceUpgradeDlg::upgradeEnded()
{
    // Refused or failed: nothing runs any more. The upgrade's progress is
    // back at its start, the package may be sent again or another chosen,
    // and Cancel closes.
    m_ended = true;
    m_upgradeBar->setValue(0);
    m_upgrade->setEnabled(!m_localPath.isEmpty());
    m_cancel->setEnabled(true);
}

QString DeviceUpgradeDlg::deviceName() const
{
    // Falls back to the uid when the session does not know the device, so the log entry still
    // names something.
    const TelvarDevice *d = SessionDevices::getDevicesById(m_deviceId);
    return d ? QString::fromStdString(d->get_device_name()) : QString::fromStdString(m_deviceUid);
}

void DeviceUpgradeDlg::slot_CancelUpgrade(bool)
{
    if (m_deviceId < 0)
        return;
    // This covers the busy check, the request for the remote name and the transfer. Each of their
    // answers looks at m_uploadCancelled before going on.
    if (m_uploading) {
        // Nothing started yet: the upload ends on its own, and no start follows.
        m_uploadCancelled = true;
        setTip(AppLanguageTr::translate("TK_UpgradeCancelled"));
        return;
    }
    if (m_ended) {
        // An upgrade that failed or was refused has nothing left to stop.
        slot_CloseDlg();
        return;
    }
    // The server may be working on the upgrade, so it has to be asked. The dialog stays open
    // either way: success allows a new attempt if a file is chosen, and failure changes the tip
    // alone.
    TelvarStopDeviceUpdateRequestMessage request;
    request.setCmd("stop_devices_update");
    request.setDeviceUidList(deviceList());
    ClientRequest::send<TelvarStopDeviceUpdateResponseMessage>(
            request, this,
            [this](TelvarStopDeviceUpdateResponseMessage &) {
                setTip(AppLanguageTr::translate("TK_UpgradeCancelled"));
                m_upgrade->setEnabled(!m_localPath.isEmpty());
            },
            [this](const ClientRequestError &) { setTip(AppLanguageTr::translate("TK_UpgradeCancellationFailed")); });
}

void DeviceUpgradeDlg::slot_CloseDlg()
{
    m_path->clear();
    setTip(QString());
    m_uploadBar->setValue(0);
    m_upgradeBar->setValue(0);
    // Sent while the dialog still exists, so receivers can let go of it before close() leads to
    // its deletion. No stop request goes out here: closing does not call off an upgrade the server
    // has begun.
    Q_EMIT signalCloseDlg();
    // Deleted on close: the page keeps no pointer to it.
    close();
}

#include "moc_deviceupgradedlg.cpp"
