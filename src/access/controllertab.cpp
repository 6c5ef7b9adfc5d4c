#include "access/controllertab.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QComboBox>

TelvarGetAccessControlConfigsRequestMessage ControllerTab::readRequest(const TelvarDevice &device,
                                                                      const std::vector<int> &groups)
{
    TelvarGetAccessControlConfigsRequestMessage r;
    r.setCMUID(ClientSession::getLoginServerUid());
    r.setDeviceId(device.get_id());
    r.setUid(device.get_device_uid());
    r.setDevAttr(accessconfig::kTerminal);
    r.setConfigsTypeList(groups);
    return r;
}

bool ControllerTab::writeRequest(int deviceId, const std::vector<int> &groups,
                                 TelvarSetAccessControlConfigsRequestMessage &request)
{
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    if (!device)
        return false;
    ST_MSGACConfigsDevice target;
    target.deviceId = deviceId;
    target.uid = device->get_device_uid();
    target.result = -1;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.setConfigsDevice({target});
    request.setConfigsTypeList(groups);
    request.setDevAttr(accessconfig::kTerminal);
    return true;
}

QString ControllerTab::failureText(int code)
{
    const QString text = code < 0 ? ClientRequestError(code).text() : QString();
    return text.isEmpty() ? AppLanguageTr::translate("TK_UnknownError") : text;
}

bool ControllerTab::stored(const TelvarSetAccessControlConfigsResponseMessage &answer)
{
    return !answer.configsDevice.empty() && answer.configsDevice.front().result == 0;
}

void ControllerTab::fillList(QComboBox *box, const std::vector<ListItem> &items)
{
    const QSignalBlocker blocker(box);
    if (box->count() != int(items.size())) {
        box->clear();
        for (const ListItem &item : items)
            box->addItem(AppLanguageTr::translate(item.key), item.code);
        return;
    }
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, AppLanguageTr::translate(items[size_t(i)].key));
}

void ControllerTab::read(const TelvarDevice *device, const std::vector<int> &groups,
                         std::function<void(const TelvarGetAccessControlConfigsResponseMessage &, int serial)> shown)
{
    const int serial = ++m_serial;
    if (!device) {
        Q_EMIT queried(false, AppLanguageTr::translate("TK_UnknownError"));
        return;
    }
    m_loaded = -1;
    DAXClientAccessControlManager::instance()->getAccessControlConfigs(
            readRequest(*device, groups), this,
            [this, serial, shown](int code, const TelvarGetAccessControlConfigsResponseMessage &a) {
                if (serial != m_serial)
                    return;
                if (code != 0) {
                    Q_EMIT queried(false, failureText(code));
                    return;
                }
                shown(a, serial);
            });
}

void ControllerTab::write(const TelvarSetAccessControlConfigsRequestMessage &request)
{
    DAXClientAccessControlManager::instance()->setAccessControlConfigs(
            request, this, [this](int code, const TelvarSetAccessControlConfigsResponseMessage &a) {
                if (code == 0 && stored(a))
                    Q_EMIT applied(true, QString());
                else
                    Q_EMIT applied(false, failureText(code != 0 ? code
                                                      : a.configsDevice.empty() ? 0
                                                                                : a.configsDevice.front().result));
            });
}
