#include "clientlib/attendance/daxclientattendancemanager.h"

DAXClientAttendanceManager *DAXClientAttendanceManager::instance()
{
    static DAXClientAttendanceManager *manager = new DAXClientAttendanceManager;
    return manager;
}
