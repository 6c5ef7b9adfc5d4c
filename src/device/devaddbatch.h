#pragma once

// Adding several devices without blocking: an AsyncRequestBatch of add
// requests, one device after another. A device the server adds takes its new
// id, and its operation-log entry and the set-up its type needs (face
// archives for types 14, 15, 18, 122 and 123, the plate strategy for 16 and
// 18) go out as follow-ups whose outcome does not count. The import, the
// discovery's batch add and the add report's retry all add through it.

#include "common/asyncrequestbatch.h"
#include "dm/devicerecords.h"

#include <functional>
#include <vector>

class DevAddBatch : public AsyncRequestBatch
{
    Q_OBJECT
public:
    // Called for each answer, before progress(): the device as sent (with
    // its new id when added) and the code, 0 when added.
    using OnDevice = std::function<void(int index, const TelvarDevice &device, int code)>;

    explicit DevAddBatch(std::vector<TelvarDevice> devices, QObject *parent = nullptr);
    ~DevAddBatch() override;

    void setDeviceHandler(OnDevice handler) { m_onDevice = std::move(handler); }
    const std::vector<TelvarDevice> &devices() const { return m_devices; }

private:
    std::vector<TelvarDevice> m_devices;
    OnDevice m_onDevice;
};
