// DevAddDialog's servers: the storage and analysis servers a device may be
// given, shown by its kind and domain, and what the save buttons allow.

#include "device/devadddialog.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "ui_devadddialog.h"

#include "clientlib/core/clientrequest.h"
#include "device/devicelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "device/codereader/codereader.h"
#include "dm/userrecords.h"
#include "message/devicemessages.h"
#include "message/deviceerrors.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

#include <climits>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Kinds that analyse other cameras' pictures (recorders, boxes) may go
// without an analysis server ("not configured").
bool analysisOptional(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::ChannelKinds | DeviceCap::Analysed);
}

} // namespace

// ---- servers ---------------------------------------------------------------

bool DevAddDialog::isAIDeviceType() const
{
    return DeviceTypes::isAIDevice(currentTypeCode()) || m_bAIDetectDevice;
}

void DevAddDialog::applyEnabledRule()
{
    const DeviceTypeFacts &kind = DeviceTypeTable::facts(currentTypeCode());
    ui->comboBoxIAU->setEnabled(isAIDeviceType() && !kind.has(DeviceCap::AlarmHost));
    ui->comboBoxMDU->setEnabled(kind.mediaServer != DeviceMediaServer::None);
}

void DevAddDialog::updateServerInfo()
{
    connectDomainBox(false);
    ui->comboBoxDomain->clear();
    ui->comboBoxMDU->clear();
    ui->comboBoxIAU->clear();
    ui->comboBoxNRU->clear();
    m_objIauServerList.clear();
    m_objMduServerList.clear();
    // A media server named by the operator has no automatic choice.
    if (DeviceTypeTable::facts(currentTypeCode()).mediaServer != DeviceMediaServer::Named)
        ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);

    // The dialog opened again replaces the question still on its way.
    ClientRequest::cancel(m_serverTicket);
    setSaveButtonsEnabled(false);
    TelvarGetDomainServerRequestMessage request;
    m_serverTicket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, this,
            [this](TelvarGetDomainServerResponseMessage &answer) {
                m_serverTicket = 0;
                setSaveButtonsEnabled(true);
                m_objDomainList = answer.get_domains();
                m_objDomainServerMap.clear();
                for (const auto &[domainId, list] : answer.get_servers())
                    m_objDomainServerMap.insert(domainId, list);
                showServerInfo();
            },
            [this](const ClientRequestError &error) {
                m_serverTicket = 0;
                setSaveButtonsEnabled(true);
                ui->comboBoxIAU->addItem(tr_(isAIDeviceType() ? "TK_NoIau" : "TK_NotSupport"), 0);
                qDebug().noquote() << "DevAddDialog::updateServerInfo getDomainServer error";
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void DevAddDialog::setSaveButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {ui->pushButtonAdd, ui->pushButtonContinue, ui->pushButtonUpdate})
        button->setEnabled(enabled);
}

void DevAddDialog::showServerInfo()
{
    const int code = currentTypeCode();
    int userDomain = 0;
    QString userDomainName;
    const bool known = CuDAXClientDeviceManager::instance()->getCurUserDomain(m_objDomainList, m_objDomainServerMap,
                                                                              userDomain, userDomainName);
    if (known)
        ui->comboBoxDomain->addItem(AppLanguageTr::translate(userDomainName), userDomain);
    for (const TelvarDomain &d : m_objDomainList) {
        if (!known || d.get_id() != userDomain)
            ui->comboBoxDomain->addItem(AppTranslationHelper::getStringAfterTranslation(d.get_node_name()), d.get_id());
    }
    ui->comboBoxDomain->setEnabled(false);
    const int domain = ui->comboBoxDomain->count() > 0 ? ui->comboBoxDomain->currentData().toInt() : 0;
    const bool modify = m_eOperatorType == TelvarOperatorModify;
    for (const TelvarServer &s : m_objDomainServerMap.value(domain)) {
        QComboBox *box = nullptr;
        if (s.get_server_type_code() == 3) {
            box = ui->comboBoxMDU;
            m_objMduServerList.push_back(s);
        } else if (s.get_server_type_code() == 5) {
            box = ui->comboBoxIAU;
            m_objIauServerList.push_back(s);
        } else {
            continue;
        }
        box->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        if (modify && m_objLoadedServerIds.contains(s.get_server_type_code())
            && m_objLoadedServerIds.value(s.get_server_type_code()) == s.get_id())
            box->setCurrentIndex(box->count() - 1);
    }
    if (!modify) {
        fillServerBoxes(ui->comboBoxDevType->currentIndex(), true);
    } else if (isAIDeviceType()) {
        if (m_objIauServerList.empty()) {
            ui->comboBoxIAU->addItem(tr_("TK_NoIau"), 0);
        } else if (analysisOptional(code)) {
            if (m_objLoadedServerIds.value(5) != 0) {
                ui->comboBoxIAU->addItem(tr_("TK_NotConfig"), 0);
            } else {
                ui->comboBoxIAU->insertItem(0, tr_("TK_NotConfig"), 0);
                ui->comboBoxIAU->setCurrentIndex(0);
            }
        }
    } else {
        ui->comboBoxIAU->clear();
        ui->comboBoxIAU->addItem(tr_("TK_NotSupport"), 0);
    }
    applyEnabledRule();
    connectDomainBox(true);
}

void DevAddDialog::fillServerBoxes(int, bool adjustProtocol)
{
    const int code = currentTypeCode();
    ui->comboBoxIAU->clear();
    if (isAIDeviceType()) {
        if (m_objIauServerList.empty()) {
            ui->comboBoxIAU->addItem(tr_("TK_NoIau"), 0);
        } else {
            if (analysisOptional(code))
                ui->comboBoxIAU->addItem(tr_("TK_NotConfig"), 0);
            for (const TelvarServer &s : m_objIauServerList)
                ui->comboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        }
    } else {
        ui->comboBoxIAU->addItem(tr_("TK_NotSupport"), 0);
    }
    ui->comboBoxMDU->clear();
    if (m_objMduServerList.empty()) {
        ui->comboBoxMDU->addItem(tr_("TK_NoMdu"), 0);
    } else {
        if (DeviceTypeTable::facts(code).mediaServer != DeviceMediaServer::Named)
            ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);
        for (const TelvarServer &s : m_objMduServerList)
            ui->comboBoxMDU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
    applyEnabledRule();
    if (adjustProtocol)
        applyTypeProtocols(true);
}

void DevAddDialog::slotDomainClicked(int)
{
    ui->comboBoxMDU->clear();
    ui->comboBoxIAU->clear();
    ui->comboBoxNRU->clear();
    ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);
    ui->comboBoxIAU->addItem(tr_("TK_NotUseIau"), 0);
    for (const TelvarServer &s : m_objDomainServerMap.value(ui->comboBoxDomain->currentData().toInt())) {
        if (s.get_server_type_code() == 3)
            ui->comboBoxMDU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        else if (s.get_server_type_code() == 5)
            ui->comboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
}

