#include "device/devserverboxes.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicetypetable.h"
#include "message/devicemessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QComboBox>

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

DevServerBoxes::DevServerBoxes(const Boxes &boxes, std::function<int()> currentType, QWidget *form)
    : QObject(form)
    , m_boxes(boxes)
    , m_currentType(std::move(currentType))
    , m_form(form)
{
}

void DevServerBoxes::setLoadedServers(int iauId, int mduId)
{
    m_loadedIds.clear();
    m_loadedIds.insert(5, iauId);
    m_loadedIds.insert(3, mduId);
}

bool DevServerBoxes::isAIDeviceType() const
{
    return DeviceTypes::isAIDevice(m_currentType()) || m_aiDetect;
}

void DevServerBoxes::applyEnabledRule()
{
    const DeviceTypeFacts &kind = DeviceTypeTable::facts(m_currentType());
    m_boxes.iau->setEnabled(isAIDeviceType() && !kind.has(DeviceCap::AlarmHost));
    m_boxes.mdu->setEnabled(kind.mediaServer != DeviceMediaServer::None);
}

void DevServerBoxes::connectDomainBox(bool on)
{
    if (on)
        connect(m_boxes.domain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DevServerBoxes::domainChosen, Qt::UniqueConnection);
    else
        disconnect(m_boxes.domain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevServerBoxes::domainChosen);
}

void DevServerBoxes::request(bool changing)
{
    connectDomainBox(false);
    for (QComboBox *box : {m_boxes.domain, m_boxes.mdu, m_boxes.iau, m_boxes.nru})
        box->clear();
    m_iauServers.clear();
    m_mduServers.clear();
    // A media server named by the operator has no automatic choice.
    if (DeviceTypeTable::facts(m_currentType()).mediaServer != DeviceMediaServer::Named)
        m_boxes.mdu->addItem(tr_("TK_Auto"), 0);

    // The form opened again replaces the question still on its way.
    ClientRequest::cancel(m_ticket);
    Q_EMIT loadingChanged(true);
    TelvarGetDomainServerRequestMessage request;
    m_ticket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, m_form,
            [this, changing](TelvarGetDomainServerResponseMessage &answer) {
                m_ticket = 0;
                Q_EMIT loadingChanged(false);
                m_domains = answer.get_domains();
                m_domainServers.clear();
                for (const auto &[domainId, list] : answer.get_servers())
                    m_domainServers.insert(domainId, list);
                show(changing);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                Q_EMIT loadingChanged(false);
                m_boxes.iau->addItem(tr_(isAIDeviceType() ? "TK_NoIau" : "TK_NotSupport"), 0);
                qDebug().noquote() << "DevServerBoxes::request getDomainServer error";
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), m_form, 3, 0);
            });
}

void DevServerBoxes::show(bool changing)
{
    const int code = m_currentType();
    int userDomain = 0;
    QString userDomainName;
    const bool known = CuDAXClientDeviceManager::instance()->getCurUserDomain(m_domains, m_domainServers, userDomain,
                                                                              userDomainName);
    if (known)
        m_boxes.domain->addItem(AppLanguageTr::translate(userDomainName), userDomain);
    for (const TelvarDomain &d : m_domains) {
        if (!known || d.get_id() != userDomain)
            m_boxes.domain->addItem(AppTranslationHelper::getStringAfterTranslation(d.get_node_name()), d.get_id());
    }
    m_boxes.domain->setEnabled(false);
    const int domain = m_boxes.domain->count() > 0 ? m_boxes.domain->currentData().toInt() : 0;
    for (const TelvarServer &s : m_domainServers.value(domain)) {
        QComboBox *box = nullptr;
        if (s.get_server_type_code() == 3) {
            box = m_boxes.mdu;
            m_mduServers.push_back(s);
        } else if (s.get_server_type_code() == 5) {
            box = m_boxes.iau;
            m_iauServers.push_back(s);
        } else {
            continue;
        }
        box->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        if (changing && m_loadedIds.contains(s.get_server_type_code())
            && m_loadedIds.value(s.get_server_type_code()) == s.get_id())
            box->setCurrentIndex(box->count() - 1);
    }
    if (!changing) {
        fill(true);
    } else if (isAIDeviceType()) {
        if (m_iauServers.empty()) {
            m_boxes.iau->addItem(tr_("TK_NoIau"), 0);
        } else if (analysisOptional(code)) {
            if (m_loadedIds.value(5) != 0) {
                m_boxes.iau->addItem(tr_("TK_NotConfig"), 0);
            } else {
                m_boxes.iau->insertItem(0, tr_("TK_NotConfig"), 0);
                m_boxes.iau->setCurrentIndex(0);
            }
        }
    } else {
        m_boxes.iau->clear();
        m_boxes.iau->addItem(tr_("TK_NotSupport"), 0);
    }
    applyEnabledRule();
    connectDomainBox(true);
}

void DevServerBoxes::fill(bool adjustProtocol)
{
    const int code = m_currentType();
    m_boxes.iau->clear();
    if (isAIDeviceType()) {
        if (m_iauServers.empty()) {
            m_boxes.iau->addItem(tr_("TK_NoIau"), 0);
        } else {
            if (analysisOptional(code))
                m_boxes.iau->addItem(tr_("TK_NotConfig"), 0);
            for (const TelvarServer &s : m_iauServers)
                m_boxes.iau->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        }
    } else {
        m_boxes.iau->addItem(tr_("TK_NotSupport"), 0);
    }
    m_boxes.mdu->clear();
    if (m_mduServers.empty()) {
        m_boxes.mdu->addItem(tr_("TK_NoMdu"), 0);
    } else {
        if (DeviceTypeTable::facts(code).mediaServer != DeviceMediaServer::Named)
            m_boxes.mdu->addItem(tr_("TK_Auto"), 0);
        for (const TelvarServer &s : m_mduServers)
            m_boxes.mdu->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
    applyEnabledRule();
    if (adjustProtocol)
        Q_EMIT protocolToAdjust();
}

void DevServerBoxes::domainChosen()
{
    for (QComboBox *box : {m_boxes.mdu, m_boxes.iau, m_boxes.nru})
        box->clear();
    m_boxes.mdu->addItem(tr_("TK_Auto"), 0);
    m_boxes.iau->addItem(tr_("TK_NotUseIau"), 0);
    for (const TelvarServer &s : m_domainServers.value(m_boxes.domain->currentData().toInt())) {
        if (s.get_server_type_code() == 3)
            m_boxes.mdu->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        else if (s.get_server_type_code() == 5)
            m_boxes.iau->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
}
