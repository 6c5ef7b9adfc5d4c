#include "device/devdiscoverydialog.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "ui_devdiscoverydialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "device/devaddbatch.h"
#include "device/serverrelatedialog.h"
#include "dm/userrecords.h"
#include "message/devicemessages.h"
#include "message/deviceerrors.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>

#include <limits>
#include <memory>
#include <utility>

namespace {

constexpr int kAnyResult = -99999;
constexpr int kAlreadyAdded = TelvarError::SearchAlreadyAdded;
constexpr int kSslProtocol = 9;
const char kAdminName[] = "admin";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

bool isAnalysisType(int code)
{
    return DeviceTypeTable::facts(code).takesAnalysisServer();
}

} // namespace

DevDiscoveryDialog::DevDiscoveryDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::DevDiscoveryDialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
    hide();
    m_pServerRelateDialog = new ServerRelateDialog(this);
    connect(m_pServerRelateDialog, &ServerRelateDialog::serverChoosed, this, &DevDiscoveryDialog::slotServerChoosed);
    m_pSearchTimer = new QTimer(this);
    connect(m_pSearchTimer, &QTimer::timeout, this, &DevDiscoveryDialog::slotCheckDeviceDiscoveryedTimer);
    retranslateUi();
}

DevDiscoveryDialog::~DevDiscoveryDialog()
{
    if (m_bSearching)
        CuDAXClientDeviceManager::instance()->stopSearchDevice();
}

QVector<ZNTableColumn> DevDiscoveryDialog::getTableColumns()
{
    return {
            {tr_("TK_Id"), 0, ZNCompareNumber},
            {tr_("TK_DevName"), 0.18, ZNCompareText},
            {tr_("TK_Ip"), 0.10, ZNCompareIp},
            {tr_("TK_MAC"), 0.15, ZNCompareText},
            {tr_("TK_DevType"), 0.15, ZNCompareText},
            {tr_("TK_DevMode"), 0.17, ZNCompareText},
            {tr_("TK_ChannelNumber"), 0.08, ZNCompareNumber},
            {tr_("TK_ConnectRs"), 0.17, ZNCompareText},
    };
}

void DevDiscoveryDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonDiscovery, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAdd, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    AppStyleHelper::updateWidgetStyle(ui->labelTimeCount, 8);
    ui->lineEditUserName->setText(QString::fromLatin1(kAdminName));
    // No built-in device password: the field starts empty.
    ui->lineEditPassword->clear();
    ui->widgetDeviceTable->initTableView(getTableColumns(), true, 0, true);
    connect(ui->widgetDeviceTable, &ZNTableView::signalItemSelectStateChanged, this,
            &DevDiscoveryDialog::slotItemSelectStateChanged);
    m_bPasswordVisible = false;
    m_pViewPasswordAction =
            ui->lineEditPassword->addAction(QIcon(passwordIconPath(false)), QLineEdit::TrailingPosition);
    connect(m_pViewPasswordAction, &QAction::triggered, this, &DevDiscoveryDialog::viewPassword);
    connect(ui->comboBoxType, &ZNCheckboxComboBox::signalCheckedChanged, this,
            QOverload<>::of(&DevDiscoveryDialog::slotDevTypeChanged));
    connect(ui->comboBoxResult, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            QOverload<int>::of(&DevDiscoveryDialog::slotDevTypeChanged));
    initComboBoxData();
}

void DevDiscoveryDialog::retranslateUi()
{
    ui->pushButtonCancel->setText(tr_("TK_Cancel"));
    ui->pushButtonAdd->setText(tr_("TK_Add"));
    for (QLineEdit *e : {ui->lineEditIpEnd, ui->lineEditIpStart, ui->lineEditUserName, ui->lineEditPassword})
        e->setPlaceholderText(QString());
    ui->labelTitle->setText(tr_("TK_AutoSearch"));
    ui->label_3->setText(tr_("TK_UserName"));
    ui->label_2->setText(tr_("TK_Password"));
    ui->pushButtonDiscovery->setText(tr_(m_bSearching ? "TK_StopSearch" : "TK_StartSearch"));
    ui->label_7->setText(tr_("TK_Available"));
    ui->label_5->setText(tr_("TK_Selected"));
    ui->widgetDeviceTable->updateTableHeader(getTableColumns(), false);
    initComboBoxData();
}

void DevDiscoveryDialog::initComboBoxData()
{
    {
        const QSignalBlocker block(ui->comboBoxType);
        ui->comboBoxType->clearItems();
        std::vector<NODE> nodes;
        DeviceTreeNodes::getDeviceTypeNodeList(nodes);
        for (const NODE &n : nodes) {
            const auto *type = static_cast<const TelvarDeviceType *>(n.object);
            if (type && !DeviceTypeTable::facts(type->get_device_type_code()).listed)
                continue;
            ui->comboBoxType->addCheckItem(n.name, QVariant::fromValue(n), true);
        }
        ui->comboBoxType->setCurrentIndex(0);
        AppStyleHelper::updateWidgetStyle(ui->comboBoxType, 23);
    }
    {
        const QSignalBlocker block(ui->comboBoxResult);
        ui->comboBoxResult->clear();
        ui->comboBoxResult->addItem(tr_("TK_AllResult"), kAnyResult);
        ui->comboBoxResult->addItem(tr_("TK_ConnectSuccess"), 0);
        ui->comboBoxResult->addItem(tr_("TK_ConnectionFailed"), int(TelvarError::SearchConnectFailed));
        ui->comboBoxResult->addItem(tr_("TK_WrongPwd"), int(TelvarError::SearchWrongPassword));
        ui->comboBoxResult->addItem(tr_("TK_UserNameError"), int(TelvarError::SearchUserNameError));
        ui->comboBoxResult->addItem(tr_("TK_HaveBeenAdded"), kAlreadyAdded);
    }
    const int ssl = ui->comboBoxSSL->currentIndex();
    ui->comboBoxSSL->clear();
    ui->comboBoxSSL->addItem(tr_("TK_NoEncrypted"), 0);
    ui->comboBoxSSL->addItem(tr_("TK_SSLEncrypted"), kSslProtocol);
    ui->comboBoxSSL->setCurrentIndex(qMax(ssl, 0));
}

void DevDiscoveryDialog::openDialog(std::vector<TelvarDevice> *failedDevices)
{
    m_pFailedDevices = failedDevices;
    setInputsEnabled(true);
    for (QLineEdit *e : {ui->lineEditIpEnd, ui->lineEditIpStart, ui->lineEditUserName, ui->lineEditPassword})
        e->setPlaceholderText(QString());
    ui->comboBoxResult->setCurrentIndex(0);
    {
        const QSignalBlocker block(ui->comboBoxType);
        for (int i = 0; i < ui->comboBoxType->count(); ++i)
            ui->comboBoxType->setItemChecked(i, true);
        ui->comboBoxType->setCurrentIndex(0);
    }
    m_bPasswordVisible = true;
    viewPassword(false);
    clearResults();
    showZNDialog();
}

void DevDiscoveryDialog::doAfterWidgetShow()
{
    clearResults();
}

QString DevDiscoveryDialog::passwordIconPath(bool shown)
{
    return QStringLiteral(":/images/login/%1").arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png"));
}

void DevDiscoveryDialog::viewPassword(bool)
{
    m_bPasswordVisible = !m_bPasswordVisible;
    ui->lineEditPassword->setEchoMode(m_bPasswordVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_pViewPasswordAction->setIcon(QIcon(passwordIconPath(m_bPasswordVisible)));
}

// ---- field checks ------------------------------------------------------------

bool DevDiscoveryDialog::ipToNumber(const QString &text, quint32 &number)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 n = 0;
    for (const QString &p : parts) {
        bool ok = false;
        const uint v = p.toUInt(&ok, 10);
        if (!ok || v > 255)
            return false;
        n = n * 256 + v;
    }
    number = n;
    return true;
}

bool DevDiscoveryDialog::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    auto fail = [&](const QString &message) {
        errorText += message;
        return false;
    };
    if (edit == ui->lineEditUserName) {
        if (text.isEmpty())
            return fail(tr_("TK_UserNameEmpty"));
        QString message;
        return APPTextValidator::isStringLengthValid(text, message, 1, 23) ? true : fail(message);
    }
    if (edit == ui->lineEditPassword) {
        if (text.isEmpty())
            return fail(tr_("TK_PasswordEmpty"));
        QString message;
        if (!APPTextValidator::isStringLengthValid(text, message, 1, 20)
            || !APPTextValidator::isDevicePasswordFormat(text, message))
            return fail(message);
        return true;
    }
    const bool isStart = edit == ui->lineEditIpStart;
    if (isStart || edit == ui->lineEditIpEnd) {
        const QString other = (isStart ? ui->lineEditIpEnd : ui->lineEditIpStart)->text();
        if (text.isEmpty()) {
            if (other.isEmpty())
                return true;
            return fail(tr_(isStart ? "TK_IpStartEmpty" : "TK_IpEndEmpty"));
        }
        quint32 value = 0;
        if (!APPTextValidator::isIpAddress(text) || !ipToNumber(text, value))
            return fail(tr_("TK_IpStartInvalidate"));
        quint32 start = 0;
        if (!isStart && APPTextValidator::isIpAddress(other) && ipToNumber(other, start) && value < start)
            return fail(tr_("TK_IpEndLessThanStart"));
        return true;
    }
    return true;
}

bool DevDiscoveryDialog::verifySearchInputs()
{
    bool ok = true;
    // Every field, so that each shows its own error.
    for (QLineEdit *e : {ui->lineEditUserName, ui->lineEditPassword, ui->lineEditIpStart, ui->lineEditIpEnd})
        ok = verifyLineEditText(e) && ok;
    return ok;
}

// ---- searching ---------------------------------------------------------------

void DevDiscoveryDialog::on_pushButtonDiscovery_clicked()
{
    if (!verifySearchInputs())
        return;
    if (m_bSearching)
        stopSearch();
    else
        startSearch();
}

void DevDiscoveryDialog::setInputsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lineEditUserName, ui->lineEditPassword, ui->lineEditIpStart,
                                                        ui->lineEditIpEnd, ui->comboBoxType, ui->comboBoxResult})
        w->setEnabled(enabled);
}

void DevDiscoveryDialog::startSearch()
{
    m_nCountdown = 20;
    m_objFoundDevList.clear();
    setInputsEnabled(false);
    ZNLoaddingWidget loading(this, true);
    loading.start(0);
    m_bSearching = true;
    ui->pushButtonDiscovery->setText(tr_("TK_StopSearch"));
    ui->labelTimeCount->setText(QStringLiteral("(%1s)").arg(m_nCountdown));
    clearResults();
    ui->widgetDeviceTable->setSortingEnabled(false);
    m_pSearchTimer->start(m_pollIntervalMs);
    CuDAXClientDeviceManager::instance()->startSearchDevice(ui->lineEditUserName->text(), ui->lineEditPassword->text(),
                                                            ui->lineEditIpStart->text(), ui->lineEditIpEnd->text());
}

void DevDiscoveryDialog::stopSearch()
{
    m_pSearchTimer->stop();
    ClientRequest::cancel(m_pollTicket);
    m_pollTicket = 0;
    setInputsEnabled(true);
    ui->widgetDeviceTable->setSortingEnabled(true);
    {
        ZNLoaddingWidget loading(this, true);
        loading.start(0);
        CuDAXClientDeviceManager::instance()->stopSearchDevice();
    }
    m_bSearching = false;
    ui->pushButtonDiscovery->setText(tr_("TK_StartSearch"));
    ui->labelTimeCount->clear();
}

QString DevDiscoveryDialog::typeNameOf(const TelvarSearchDeviceInfo &info) const
{
    const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(info.get_device_type_code());
    return type ? AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name())
                : QStringLiteral("unknow");
}

ZNTableRow DevDiscoveryDialog::buildRow(int id, const TelvarSearchDeviceInfo &info) const
{
    ZNTableRow row(8);
    row[0].isKey = true;
    row[0].text = QString::number(id);
    row[0].key = row[0].text;
    row[0].selectable = info.get_connect_result() != kAlreadyAdded;
    row[1].text = QString::fromStdString(info.get_device_name());
    row[2].text = QString::fromStdString(info.get_device_ip());
    row[3].text = QString::fromStdString(info.get_device_mac());
    row[4].text = typeNameOf(info);
    row[5].text = QString::fromStdString(info.get_device_model());
    row[6].text = QString::number(info.get_input_number());
    row[7].text = info.get_connect_result() == 0 ? tr_("TK_ConnectSuccess")
                                                  : DAXErrorCodeTranslator::getErrorString(info.get_connect_result());
    return row;
}

QList<const TelvarDeviceType *> DevDiscoveryDialog::checkedTypes(bool &anyEntry) const
{
    QList<const TelvarDeviceType *> types;
    anyEntry = false;
    for (const QVariant &v : ui->comboBoxType->checkedData()) {
        anyEntry = true;
        types << static_cast<const TelvarDeviceType *>(v.value<NODE>().object);
    }
    return types;
}

int DevDiscoveryDialog::resultFilter() const
{
    const QVariant v = ui->comboBoxResult->currentData();
    return v.isValid() ? v.toInt() : kAnyResult;
}

bool DevDiscoveryDialog::matches(const TelvarDeviceType *type, int filter, const TelvarSearchDeviceInfo &info)
{
    if (!type)
        return false;
    const bool typeOk = type->get_id() == kAnyResult || type->get_device_type_code() == info.get_device_type_code();
    return typeOk && (filter == kAnyResult || filter == info.get_connect_result());
}

bool DevDiscoveryDialog::sameDevice(const TelvarSearchDeviceInfo &a, const TelvarSearchDeviceInfo &b)
{
    return a.get_device_name() == b.get_device_name() && a.get_device_mac() == b.get_device_mac()
            && a.get_device_type_code() == b.get_device_type_code() && a.get_device_ip() == b.get_device_ip()
            && a.get_device_port() == b.get_device_port();
}

void DevDiscoveryDialog::slotCheckDeviceDiscoveryedTimer()
{
    if (!m_bSearching)
        return;
    --m_nCountdown;
    if (m_nCountdown < 0) {
        // The last poll still out is waited for: it may hold the last finds.
        if (m_pollTicket)
            m_pSearchTimer->stop();
        else
            finishSearch();
        return;
    }
    ui->labelTimeCount->setText(QStringLiteral("(%1s)").arg(m_nCountdown));
    // One poll at a time: each answers everything found so far, so a tick
    // whose poll is still unanswered has nothing to add.
    const CuDAXClientDeviceManager *manager = CuDAXClientDeviceManager::instance();
    if (m_pollTicket || !manager->isSearching())
        return;
    m_pollTicket = ClientRequest::send<TelvarSearchDeviceResponseMessage>(
            manager->searchRequest(), this,
            [this](TelvarSearchDeviceResponseMessage &answer) {
                m_pollTicket = 0;
                takeFound(answer.devices);
                if (m_nCountdown < 0)
                    finishSearch();
            },
            [this](const ClientRequestError &error) {
                // The next tick asks again; the last one's failure ends the search.
                m_pollTicket = 0;
                qWarning().noquote() << "DevDiscoveryDialog: discovery poll failed:" << error.code();
                if (m_nCountdown < 0)
                    finishSearch();
            });
}

void DevDiscoveryDialog::finishSearch()
{
    stopSearch();
    // An empty table alone would not tell a search that found nothing
    // from one that did not run: the dialog keeps saying so beside the
    // button once the passing note has gone.
    const char *end = m_objFoundDevList.empty() ? "TK_SearchFoundNothing" : "TK_SearchFinished";
    if (m_objFoundDevList.empty())
        ui->labelTimeCount->setText(tr_(end));
    ZNMessageBoxFlowDownWidget::showMessage(tr_(end), this, 1, 0);
}

void DevDiscoveryDialog::takeFound(const std::vector<TelvarSearchDeviceInfo> &fetched)
{
    bool anyEntry = false;
    const QList<const TelvarDeviceType *> types = checkedTypes(anyEntry);
    const int filter = resultFilter();
    std::vector<TelvarSearchDeviceInfo> merged;
    for (const TelvarSearchDeviceInfo &r : fetched) {
        if (std::none_of(merged.begin(), merged.end(), [&](const auto &m) { return sameDevice(m, r); }))
            merged.push_back(r);
    }

    // The search answers everything found so far: a record already in the
    // found list is old news, whether the filters show it or not.
    std::vector<TelvarSearchDeviceInfo> shown;
    for (const TelvarSearchDeviceInfo &r : merged) {
        if (std::any_of(m_objFoundDevList.begin(), m_objFoundDevList.end(),
                        [&](const auto &f) { return sameDevice(f, r); }))
            continue;
        m_objFoundDevList.push_back(r);
        for (const TelvarDeviceType *type : types) {
            if (matches(type, filter, r))
                shown.push_back(r);
        }
    }
    appendResultRows(shown);
}

void DevDiscoveryDialog::slotDevTypeChanged(int)
{
    slotDevTypeChanged();
}

void DevDiscoveryDialog::slotDevTypeChanged()
{
    clearResults();
    bool anyEntry = false;
    const QList<const TelvarDeviceType *> types = checkedTypes(anyEntry);
    const int filter = resultFilter();
    std::vector<TelvarSearchDeviceInfo> collected;
    for (const TelvarSearchDeviceInfo &r : m_objFoundDevList) {
        for (const TelvarDeviceType *type : types) {
            if (matches(type, filter, r))
                collected.push_back(r);
        }
    }
    if (!collected.empty())
        appendResultRows(collected);
}

void DevDiscoveryDialog::appendResultRows(const std::vector<TelvarSearchDeviceInfo> &records)
{
    int n = ui->widgetDeviceTable->getRowCount();
    QVector<ZNTableRow> rows;
    for (const TelvarSearchDeviceInfo &r : records) {
        ++n;
        rows << buildRow(n, r);
        if (r.get_connect_result() != kAlreadyAdded)
            m_objAddableDevMap.insert(QString::number(n), r);
    }
    ui->widgetDeviceTable->appendDatas(rows);
    ui->labelDeviceValidate->setText(QString::number(m_objAddableDevMap.size()));
}

void DevDiscoveryDialog::clearResults()
{
    ui->widgetDeviceTable->cleanDatas();
    ui->labelDeviceValidate->setText(QStringLiteral("0"));
    ui->labelDeviceSelected->setText(QStringLiteral("0"));
    m_objAddableDevMap.clear();
}

void DevDiscoveryDialog::slotItemSelectStateChanged()
{
    ui->labelDeviceValidate->setText(QString::number(m_objAddableDevMap.size()));
    ui->labelDeviceSelected->setText(QString::number(ui->widgetDeviceTable->getIdsSelected().size()));
}

// ---- adding ------------------------------------------------------------------

void DevDiscoveryDialog::shortcutEnter()
{
    on_pushButtonAdd_clicked();
}

void DevDiscoveryDialog::on_pushButtonAdd_clicked()
{
    const QStringList ids = ui->widgetDeviceTable->getIdsSelected();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SelectDeviceFirst"), this, 3, 0);
        return;
    }
    bool analysis = false;
    for (const QString &id : ids) {
        auto it = m_objAddableDevMap.constFind(id);
        if (it != m_objAddableDevMap.constEnd() && isAnalysisType(it->get_device_type_code()))
            analysis = true;
    }
    m_pServerRelateDialog->chooseServers(analysis);
}

void DevDiscoveryDialog::slotServerChoosed(int nIauId, int nMduId)
{
    // The progress dialog is window-modal, so no second add starts from the
    // dialog while one runs; this guards the slot itself.
    if (m_addBatch)
        return;
    const QStringList ids = ui->widgetDeviceTable->getIdsSelected();
    if (m_bSearching)
        stopSearch();
    const int total = ids.size();
    int unknown = 0; // rows that are not sent at all
    // Devices of an unknown type fail without a request; they join the
    // failure list in the order of the rows, among the refused adds.
    auto unsent = std::make_shared<std::vector<std::pair<int, TelvarDevice>>>(); // (devices sent before it, device)
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    const bool ssl = ui->comboBoxSSL->currentData().toInt() == kSslProtocol;
    std::vector<TelvarDevice> devices;
    for (const QString &id : ids) {
        auto it = m_objAddableDevMap.constFind(id);
        if (it == m_objAddableDevMap.constEnd()) {
            qCritical().noquote() << "DevDiscoveryDialog::on_pushButtonAdd_clicked: id " << id << "mis match";
            ++unknown;
            continue;
        }
        const TelvarSearchDeviceInfo &r = *it;
        TelvarDevice device;
        device.set_device_ip(r.get_device_ip());
        device.set_device_port(r.get_device_port());
        device.set_device_authname(ui->lineEditUserName->text().toStdString());
        device.set_device_authpassword(ui->lineEditPassword->text().toStdString());
        device.set_device_name(r.get_device_name());
        device.set_device_mac(r.get_device_mac());
        device.set_device_model(r.get_device_model());
        device.set_load_balance(0);
        device.set_mdu_id(nMduId);
        device.set_iau_id(isAnalysisType(r.get_device_type_code()) ? nIauId : 0);
        device.set_nru_id(0);
        const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(r.get_device_type_code());
        if (!type) {
            ++unknown;
            device.set_device_state(-1);
            unsent->emplace_back(int(devices.size()), device);
            continue;
        }
        // Devices carry the type code (the platform's device_type_id numbering).
        device.set_device_type_id(type->get_device_type_code());
        device.set_group_id(user.get_group_id());
        device.set_device_uid(r.get_connect_result() == 0
                                      ? r.get_device_uid()
                                      : std::to_string(QRandomGenerator::global()->bounded(std::numeric_limits<int>::max())));
        device.set_input_number(r.get_input_number());
        device.set_device_state(r.get_connect_result() == 0 ? 0 : 3);
        if (ssl && r.get_access_protocol() == 0 && r.get_ssl_port() != 0) {
            device.set_access_protocol(kSslProtocol);
            device.set_device_port(r.get_ssl_port());
        } else {
            device.set_access_protocol(r.get_access_protocol());
        }
        devices.push_back(device);
    }

    auto *progress = new DevProgressDialog(this);
    progress->showAddProcessBar(0, total);
    m_addBatch = new DevAddBatch(std::move(devices), this);
    DevAddBatch *batch = m_addBatch;
    // Moves the unsent devices that came before device index sent into the failure list.
    auto flushUnsent = [this, unsent](int sent) {
        while (!unsent->empty() && unsent->front().first <= sent) {
            if (m_pFailedDevices)
                m_pFailedDevices->push_back(unsent->front().second);
            unsent->erase(unsent->begin());
        }
    };
    batch->setDeviceHandler([this, flushUnsent](int index, const TelvarDevice &device, int code) {
        flushUnsent(index);
        if (code != 0 && m_pFailedDevices) {
            TelvarDevice failed = device;
            failed.set_device_state(code);
            m_pFailedDevices->push_back(failed);
        }
    });
    connect(batch, &AsyncRequestBatch::progress, progress, [progress, total, unknown](int, int failures, int successes) {
        progress->changeProcess(total, unknown + failures, successes);
    });
    connect(batch, &AsyncRequestBatch::finished, this, [this, batch, progress, flushUnsent] {
        flushUnsent(std::numeric_limits<int>::max());
        progress->close();
        progress->deleteLater();
        m_addBatch = nullptr;
        batch->deleteLater();
        Q_EMIT signalAddDeviceFinised(!m_pFailedDevices || m_pFailedDevices->empty());
        m_objFoundDevList.clear();
        clearResults();
        close();
    });
    batch->start();
}

// ---- closing -----------------------------------------------------------------

void DevDiscoveryDialog::shortcutClose()
{
    if (m_bSearching)
        stopSearch();
    m_objFoundDevList.clear();
    clearResults();
    close();
}

void DevDiscoveryDialog::on_pushButtonClose_clicked()
{
    shortcutClose();
}

void DevDiscoveryDialog::on_pushButtonCancel_clicked()
{
    shortcutClose();
}
