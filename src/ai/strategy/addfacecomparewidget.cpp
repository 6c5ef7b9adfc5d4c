#include "ai/strategy/addfacecomparewidget.h"

#include "ai/strategy/facecompareinfodlg.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "ai/ailogkinds.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>

namespace {

const CompareStrategyEditor::Kind kFace{1,
                                        "TK_StrangerStrategy",
                                        "labelIsEnable",
                                        "TK_IsEnable",
                                        "TK_StrangerPolicyNoDeleted",
                                        "TK_NoPersonGroupSelect",
                                        "TK_Face",
                                        "TK_PersonalFaceStrategyConfig",
                                        LogKind::AddFaceStrategy,
                                        LogKind::ModifyFaceStrategy,
                                        661};

} // namespace

AddFaceCompareWidget::AddFaceCompareWidget(QWidget *parent, int mode)
    : CompareStrategyEditor(kFace, parent, mode)
{
    setObjectName(QStringLiteral("AddFaceCompareWidget"));
    initForm();
}

CompareStrategyTab *AddFaceCompareWidget::newTab()
{
    return new FaceCompareInfoDlg(this);
}

std::vector<StrategyCamera> AddFaceCompareWidget::cameras()
{
    return StrategyCameras::faceCameras();
}

void AddFaceCompareWidget::applyCameraType(const QString &uid)
{
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    // A box's or recorder's channels say what they are; other devices by their type.
    const int code = DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::ChannelKinds)
            ? channel->get_channel_type_id()
            : device->get_device_type_id();
    const DeviceTypeFacts &t = DeviceTypeTable::facts(code);
    const bool temperature = t.has(DeviceCap::BodyTemperature);
    const bool mask = t.has(DeviceCap::Mask);
    const bool ioHidden = t.has(DeviceCap::FacePanel);
    for (CompareStrategyTab *tab : strategyTabs()) {
        tab->setTemperatureEnabled(temperature);
        tab->setMaskEnabled(mask);
        tab->setIOOutputHidden(ioHidden);
    }
}

void AddFaceCompareWidget::readLibraries()
{
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(answer.person_groups);
                takeLibraries(QVector<NODE>(nodes.begin(), nodes.end()));
            },
            [](const ClientRequestError &error) {
                qWarning() << "AddFaceCompareWidget: person groups not read" << error.code();
            });
}
