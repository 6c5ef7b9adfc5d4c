#include "attendance/attendancepages.h"

#include "attendance/attendancemanage.h"

void registerAttendancePages(const PageRegistrar &registrar)
{
    // One page class shows the figures (mode 1) and the configuration (2).
    const auto add = [&registrar](FunctionWidget id, int mode) {
        PageDescriptor page;
        page.id = id;
        page.create = [mode] {
            auto *manage = new AttendanceManage;
            manage->setShowMode(mode);
            return manage;
        };
        registrar(std::move(page));
    };
    add(FunctionAttendanceStatistics, 1);
    add(FunctionAttendanceConfig, 2);
}
