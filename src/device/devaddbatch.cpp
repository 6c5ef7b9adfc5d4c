#include "device/devaddbatch.h"

#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "message/devicemessages.h"
#include "message/usermessages.h"

namespace {
// Operation-log type of an added device.
constexpr int kAddDeviceLogType = 13;
} // namespace

DevAddBatch::DevAddBatch(std::vector<TelvarDevice> devices, QObject *parent)
    : AsyncRequestBatch(
              CuDAXClientDeviceManager::instance(), int(devices.size()),
              [this](int index) {
                  auto request = std::make_unique<TelvarAddDeviceRequestMessage>();
                  request->set_device(m_devices[size_t(index)]);
                  return std::unique_ptr<TelvarRequestMessage>(std::move(request));
              },
              parent),
      m_devices(std::move(devices))
{
    setAnswerHandler([this](int index, int code, TelvarResponseMessage *response) {
        TelvarDevice &device = m_devices[size_t(index)];
        if (code == 0) {
            if (const auto *added = dynamic_cast<const TelvarAddDeviceResponseMessage *>(response))
                device.set_id(added->get_id());
            TelvarAddLogRequestMessage log;
            log.set_log_type(kAddDeviceLogType);
            log.set_content(device.get_device_name());
            log.set_module("TK_DevManager");
            sendFollowUp(CuDAXClientLogManager::instance(), log);
            // A missing set-up is made again later, so its outcome does not count.
            for (const auto &followUp :
                 CuDAXClientDeviceManager::newDeviceFollowUps(device.get_device_type_id(), device.get_id()))
                sendFollowUp(CuDAXClientDeviceManager::instance(), *followUp);
        }
        if (m_onDevice)
            m_onDevice(index, device, code);
    });
}

DevAddBatch::~DevAddBatch() = default;
