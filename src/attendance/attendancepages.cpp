#include "attendance/attendancepages.h"

#include "attendance/attendancemanage.h"

void registerAttendancePages(const PageRegistrar &registrar)
{
    PageDescriptor data;
    data.id = FunctionAttendanceStatistics;
    data.create = [] {
        auto *page = new AttendanceManage;
        page->setShowMode(1);
        return page;
    };
    registrar(std::move(data));
    PageDescriptor config;
    config.id = FunctionAttendanceConfig;
    config.create = [] {
        auto *page = new AttendanceManage;
        page->setShowMode(2);
        return page;
    };
    registrar(std::move(config));
}
