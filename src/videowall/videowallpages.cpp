/*
 * Hooks the video wall into the shell: a page descriptor that creates the page and links its
 * signals, and a named factory for the decoders' configuration page.
 */
#include "videowall/videowallpages.h"

#include "shell/pageapi/pagelinks.h"
#include "shell/pageapi/serviceregistry.h"
#include "videowall/formdecoderconfigsetwidget.h"
#include "videowall/videowallwidget.h"

void registerVideowallPages(const PageRegistrar &registrar)
{
    PageDescriptor wall;
    wall.id = FunctionVideoWall;
    wall.create = [] { return new VideoWallWidget; };
    wall.link = [](BaseWidget *page, PageLinks *links) {
        // The cast holds because create makes a VideoWallWidget for this same descriptor.
        QObject::connect(static_cast<VideoWallWidget *>(page), &VideoWallWidget::clickDevConfig, links,
                         &PageLinks::clickDevConfig);
    };
    registrar(std::move(wall));

    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(3), [](QWidget *parent) { return new FormDecoderConfigSetWidget(parent); });
}
