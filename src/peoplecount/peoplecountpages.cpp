#include "peoplecount/peoplecountpages.h"

#include "peoplecount/peoplestatisticsareaconfig.h"

void registerPeopleCountPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionAreaPeopleConfig;
    page.create = [] { return new PeopleStatisticsAreaConfig; };
    registrar(std::move(page));
}
