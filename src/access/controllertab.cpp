#include "access/controllertab.h"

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
