// The person library manager's cache of person types.

#include "clientlib/ai/daxclientpersonlibmanager.h"

#include "message/aimessages.h"

#include <map>

namespace {

std::map<int, TelvarPersonType> &personTypes()
{
    static std::map<int, TelvarPersonType> types;
    return types;
}

} // namespace

bool DAXClientPersonLibManager::refreshPersonTypes()
{
    TelvarGetPersonTypeRequestMessage request;
    request.set_user_id(getCurUserId());
    TelvarGetPersonTypeResponseMessage response;
    if (!getPersonType(request, response))
        return false;
    personTypes().clear();
    for (const TelvarPersonType &t : response.get_types())
        personTypes()[t.get_type_code()] = t;
    Q_EMIT signalPersonTypeChanged();
    return true;
}

const TelvarPersonType *DAXClientPersonLibManager::getPersonTypeById(int typeCode)
{
    if (personTypes().empty())
        refreshPersonTypes();
    const auto it = personTypes().find(typeCode);
    return it == personTypes().end() ? nullptr : &it->second;
}
