#include "dm/attendancerecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarAttendanceTime, TelvarAttendanceClass, TelvarAttendanceGroup,
                        TelvarAttendanceGroupSchedule, TelvarAttendanceArchiveTempSchedule, TelvarAttendanceHoliday)
