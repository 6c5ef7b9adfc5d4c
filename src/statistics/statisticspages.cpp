#include "statistics/statisticspages.h"

#include "statistics/datastaticswidget.h"

void registerStatisticsPages(const PageRegistrar &registrar)
{
    // One class, three pages: the mode keeps the tabs of each.
    registerModePages(registrar, {FunctionDataStatistics, FunctionOverTemperatureStatistics, FunctionFacePlateStatistics},
                      [](int mode) {
                          auto *widget = new DataStaticsWidget;
                          widget->setShowMode(mode);
                          return widget;
                      });
}
