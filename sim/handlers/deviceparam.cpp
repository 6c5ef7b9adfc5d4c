// The device-parameter area: what the server reads from devices for the
// client. So far the base parameters, answered from the stored device.

#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"

namespace {

// Answers a request for a device's base parameters from the stored record, which
// getDeviceBaseParam finds by uid and checks for the caller's scope and the online state before
// copying the values.
int getDeviceBaseParam(SimContext &ctx, const TelvarGetDeviceBaseParamRequestMessage &req,
                       TelvarGetDeviceBaseParamResponseMessage &resp)
{
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst(
            [&](const TelvarDevice &d) { return d.get_device_uid() == req.get_device_uid(); });
    if (!device)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*device))
        return TelvarError::NoRight;
    // Comes after the scope check, so a user without rights to the device does not learn whether
    // it is online.
    if (device->get_device_state() != 1)
        return TelvarError::SearchConnectFailed;
    resp.set_device_uid(device->get_device_uid());
    resp.set_device_type(device->get_device_type_id());
    resp.set_device_ip(device->get_device_ip());
    // The answer's face flag is the record's ai_detect, which the demo seed sets to 1 for kinds
    // with an analysis server.
    resp.set_face_detect(device->get_ai_detect());
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetDeviceBaseParamRequestMessage, TelvarGetDeviceBaseParamResponseMessage>(
            SimAccess::SignedIn, getDeviceBaseParam);
}

} // namespace

SimArea simArea_deviceparam()
{
    return {"deviceparam", registerHandlers, nullptr, nullptr, nullptr};
}
