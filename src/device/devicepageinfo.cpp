#include "device/devicepageinfo.h"

#include "message/devicemessages.h"

DevicePageInfo DevicePageInfo::of(const TelvarDevicePageResponseMessage &answer)
{
    DevicePageInfo info;
    info.pageNum = answer.get_page_no();
    info.pageCount = answer.get_page_count();
    info.pageSize = answer.get_page_size();
    info.totalCount = answer.get_total_count();
    info.onlineCount = answer.get_online_count();
    info.offlineCount = answer.get_offline_count();
    return info;
}
