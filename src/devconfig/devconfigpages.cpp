#include "devconfig/devconfigpages.h"

#include "devconfig/devconfigwidget.h"
#include "shell/pageapi/pagelinks.h"

void registerDevconfigPages(const PageRegistrar &registrar)
{
    PageDescriptor config;
    config.id = FunctionDeviceConfig;
    config.create = [] { return new DevConfigWidget; };
    config.link = [](BaseWidget *page, PageLinks *links) {
        auto *widget = static_cast<DevConfigWidget *>(page);
        QObject::connect(links, &PageLinks::windowMoved, widget, &DevConfigWidget::moveTransparentRect);
    };
    registrar(std::move(config));
}
