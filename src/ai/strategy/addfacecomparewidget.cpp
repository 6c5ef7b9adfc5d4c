#include "ai/strategy/addfacecomparewidget.h"

#include "ai/strategy/facecompareinfodlg.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "clientlib/core/daxclient.h"
#include "ai/ailogkinds.h"
#include "dm/devicerecords.h"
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
    return StrategyCameras::faceCameras(*DaxClient::instance());
}

void AddFaceCompareWidget::applyCameraType(const QString &uid)
{
    DaxClient *client = DaxClient::instance();
    const TelvarChannel *channel = client->getChannelByUid(uid);
    const TelvarDevice *device = channel ? client->getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return;
    // A box's channels say what they are; other devices by their type.
    const int t = device->get_device_type_id() == 5 ? channel->get_channel_type_id() : device->get_device_type_id();
    const bool temperature = t == 14 || t == 122 || t == 123;
    const bool mask = t == 14 || t == 15 || t == 18 || t == 123;
    const bool ioHidden = t == 122 || t == 123;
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
                const std::vector<NODE> nodes = DAXClientAIManager::instance()->setPersonGroups(answer.person_groups);
                takeLibraries(QVector<NODE>(nodes.begin(), nodes.end()));
            },
            [](const ClientRequestError &error) {
                qWarning() << "AddFaceCompareWidget: person groups not read" << error.code();
            });
}
