#include "main/pages.h"

#include "device/devicepages.h"
#include "home/homepages.h"
#include "video/videopages.h"
#include "server/serverpages.h"
#include "users/userspages.h"
#include "statistics/statisticspages.h"
#include "alarm/alarmpages.h"
#include "devconfig/devconfigpages.h"
#include "ai/aipages.h"
#include "backup/backuppages.h"

// The one place where the program learns its pages: each area offers
// `register<Area>Pages(registrar)` in its <area>pages.h and adds its one line
// here when its first page exists.
void registerAllPages(const PageRegistrar &registrar)
{
    registerHomePages(registrar);
    registerDevicePages(registrar);
    registerVideoPages(registrar);
    registerServerPages(registrar);
    registerUsersPages(registrar);
    registerStatisticsPages(registrar);
    registerAlarmPages(registrar);
    registerDevconfigPages(registrar);
    registerAiPages(registrar);
    registerBackupPages(registrar);
}
