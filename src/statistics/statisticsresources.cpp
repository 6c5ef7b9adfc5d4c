#include "statistics/statisticsresources.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initStatisticsImages()
{
    Q_INIT_RESOURCE(statisticsimages);
}

void StatisticsResources::init()
{
    static const bool done = (initStatisticsImages(), true);
    Q_UNUSED(done)
}
