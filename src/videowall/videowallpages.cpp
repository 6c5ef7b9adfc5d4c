#include "videowall/videowallpages.h"

#include "shell/pageapi/serviceregistry.h"
#include "videowall/formdecoderconfigsetwidget.h"

void registerVideowallPages(const PageRegistrar &)
{
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(3), [](QWidget *parent) { return new FormDecoderConfigSetWidget(parent); });
}
