#pragma once

class TelvarDevicePageResponseMessage;

// The paging figures of a device list answer (pages from 1) and the online
// and offline counts the page bar shows beside them.
struct DevicePageInfo
{
    int pageNum = 1;
    int pageCount = 0;
    int pageSize = 10;
    int totalCount = 0;
    int onlineCount = 0;
    int offlineCount = 0;

    static DevicePageInfo of(const TelvarDevicePageResponseMessage &answer);
};
