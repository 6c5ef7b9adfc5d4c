#include "ai/strategy/addlicenseplatecomp.h"

#include "ai/strategy/licenseplateinfodlg.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "ai/ailogkinds.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>

namespace {

const CompareStrategyEditor::Kind kPlate{3,
                                         "TK_NoPutInStorage",
                                         "labelLicensePlateComp",
                                         "TK_LicensePlateComp",
                                         "TK_UnloadedPolicyNoDeleted",
                                         "TK_NoPlateGroupSelect",
                                         "TK_LicensePlate",
                                         "TK_LicensePlateStrategyConfig",
                                         LogKind::AddPlateStrategy,
                                         LogKind::ModifyPlateStrategy,
                                         556};

} // namespace

AddLicensePlateComp::AddLicensePlateComp(QWidget *parent, int mode)
    : CompareStrategyEditor(kPlate, parent, mode)
{
    setObjectName(QStringLiteral("AddLicensePlateComp"));
    initForm();
}

CompareStrategyTab *AddLicensePlateComp::newTab()
{
    return new LicensePlateInfoDlg(this);
}

std::vector<StrategyCamera> AddLicensePlateComp::cameras()
{
    return StrategyCameras::plateCameras();
}

void AddLicensePlateComp::readLibraries()
{
    TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupResponseMessage &answer) {
                takeLibraries(DAXClientPersonLibManager::libraryNodes(answer.get_groups()));
            },
            [](const ClientRequestError &error) {
                qWarning() << "AddLicensePlateComp: plate libraries not read" << error.code();
            });
}
