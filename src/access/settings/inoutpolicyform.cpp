#include "access/settings/inoutpolicyform.h"

#include "access/settings/accessrules.h"
#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "util/system.h"

#include <algorithm>

TELVAR_REGISTER_RECORDS(InOutPolicyForm)

namespace inoutpolicy {

bool usesBoxes(int deviceType)
{
    return DeviceTypeTable::has(deviceType, DeviceCap::Access);
}

bool isFaceCode(int authType)
{
    return authType >= accessrules::kFirstFacePanelAuth && authType <= accessrules::kLastFacePanelAuth
           && (authType & (authType - 1)) == 0;
}

bool faceAuthFixed(int deviceType)
{
    return DeviceTypeTable::has(deviceType, DeviceCap::FacePanel | DeviceCap::BodyTemperature);
}

int encodeBoxes(const std::vector<bool> &boxes)
{
    return System::getValueNumByBitTrueList(boxes);
}

std::vector<bool> decodeBoxes(int authType)
{
    return System::getBitTrueListByValueNum(authType, 3);
}

std::vector<bool> boxesOf(const InOutPolicyForm &form)
{
    return {form.readCard, form.password, form.cardAndPassword, form.manualInput};
}

InOutPolicyForm withBoxes(InOutPolicyForm form, const std::vector<bool> &boxes)
{
    const auto bit = [&](size_t i) { return i < boxes.size() && boxes[i]; };
    form.readCard = bit(0);
    form.password = bit(1);
    form.cardAndPassword = bit(2);
    form.manualInput = bit(3);
    return form;
}

InOutPolicyForm shown(const InOutPolicyForm &current, const ST_MSGDoorAuthStrategy &policy)
{
    InOutPolicyForm form = current;
    form.name = policy.get_name();
    form.deviceType = policy.get_deviceType();
    form.doors = policy.get_doorList();
    form.week = policy.get_timePeriods();
    form = withDeviceType(form, form.deviceType);
    if (usesBoxes(policy.get_deviceType()))
        form = withBoxes(form, decodeBoxes(policy.get_authType()));
    else if (isFaceCode(policy.get_authType()))
        form.faceAuth = policy.get_authType();
    return form;
}

InOutPolicyForm added(const InOutPolicyForm &current, const QString &name)
{
    InOutPolicyForm form = withBoxes(current, {});
    form.name = name.toStdString();
    form.doors.clear();
    form.week.clear();
    return form;
}

InOutPolicyForm withDeviceType(InOutPolicyForm form, int deviceType)
{
    form.deviceType = deviceType;
    if (faceAuthFixed(deviceType))
        form.faceAuth = accessrules::kFaceTempPanelAuth;
    return form;
}

std::set<std::string> heldDoors(const Stored &stored, int policyId)
{
    std::set<std::string> doors;
    for (const auto &entry : stored) {
        if (entry.first != policyId)
            doors.insert(entry.second.get_doorList().begin(), entry.second.get_doorList().end());
    }
    return doors;
}

Problem check(const InOutPolicyForm &form, bool pending, const Stored &stored)
{
    const std::string name = QString::fromStdString(form.name).trimmed().toStdString();
    if (name.empty())
        return Problem::NameEmpty;
    const std::vector<bool> boxes = boxesOf(form);
    if (usesBoxes(form.deviceType) && std::none_of(boxes.begin(), boxes.end(), [](bool b) { return b; }))
        return Problem::NoAuthentication;
    if (pending && std::any_of(stored.begin(), stored.end(),
                               [&](const auto &entry) { return entry.second.get_name() == name; }))
        return Problem::NameTaken;
    if (form.doors.empty())
        return Problem::NoDoor;
    return accessrules::weekProblem<Problem>(form.week);
}

const char *problemKey(Problem problem)
{
    switch (problem) {
    case Problem::None: return nullptr;
    case Problem::NameEmpty: return "TK_UserNameEmpty";
    case Problem::NoAuthentication: return "TK_SelectOneAuthTypeAtLeast";
    case Problem::NameTaken: return "TK_SamePolicyName";
    case Problem::NoDoor: return "TK_NoSelectedDevices";
    case Problem::TooManySegments: return accessrules::kCrowdedDayKey;
    case Problem::NoPeriod: return accessrules::kEmptyWeekKey;
    }
    return nullptr;
}

ST_MSGDoorAuthStrategy policyOf(const InOutPolicyForm &form, int id)
{
    ST_MSGDoorAuthStrategy policy;
    policy.strategyId = id;
    policy.name = QString::fromStdString(form.name).trimmed().toStdString();
    policy.authType = usesBoxes(form.deviceType) ? encodeBoxes(boxesOf(form)) : form.faceAuth;
    policy.deviceType = form.deviceType;
    policy.doorList = form.doors;
    policy.timePeriods = form.week;
    return policy;
}

} // namespace inoutpolicy
