#include "attendance/attendancepages.h"

#include "attendance/attendancemanage.h"

void registerAttendancePages(const PageRegistrar &registrar)
{
    // TODO(#100): page 40 (mode 1) joins with the data tab.
    PageDescriptor config;
    config.id = FunctionAttendanceConfig;
    config.create = [] {
        auto *page = new AttendanceManage;
        page->setShowMode(2);
        return page;
    };
    registrar(std::move(config));
}
