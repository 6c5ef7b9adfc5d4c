#pragma once

// Registers the device management pages with the page factory. The factory
// is handed in, so this library does not depend on the shell:
//   registerDevicePages([](int id, auto f) { PageRegistry::instance().registerPage(id, f); });

#include <functional>

class QWidget;

using DevicePageFactory = std::function<QWidget *()>;
using DevicePageRegistrar = std::function<void(int pageId, DevicePageFactory factory)>;

// Page id of the device list page.
constexpr int kDeviceManagePageId = 3;

void registerDevicePages(const DevicePageRegistrar &registerPage);
