#include "statistics/statisticspages.h"

#include "statistics/datastaticswidget.h"

void registerStatisticsPages(const PageRegistrar &registrar)
{
    // One class, three pages: the mode keeps the tabs of each.
    const std::pair<FunctionWidget, int> pages[] = {{FunctionDataStatistics, 0},
                                                    {FunctionOverTemperatureStatistics, 1},
                                                    {FunctionFacePlateStatistics, 2}};
    for (const auto &page : pages) {
        PageDescriptor descriptor;
        descriptor.id = page.first;
        const int mode = page.second;
        descriptor.create = [mode] {
            auto *widget = new DataStaticsWidget;
            widget->setShowMode(mode);
            return widget;
        };
        registrar(std::move(descriptor));
    }
}
