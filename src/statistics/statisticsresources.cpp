#include "statistics/statisticsresources.h"

#include "clientlib/look/appstylehelper.h"

// The pictures sit in src/statistics/images/, compiled with every area's into the
// client library's ":/images" (cmake/KelvaneTables.cmake).
void StatisticsResources::init()
{
    AppStyleHelper::initResources();
}
