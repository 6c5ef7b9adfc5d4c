/*
 * Describes the three video pages to the shell and provides the alarm clip player as a service.
 * Each descriptor joins an id with a function that creates the page, so no page is made here. Live
 * view and playback also carry a link function, which connects the page with the shell's
 * PageLinks; the layout page has none.
 */
#include "video/videopages.h"

#include "shell/pageapi/pagelinks.h"
#include "shell/pageapi/serviceregistry.h"
#include "video/kit/formalarmvideowidget.h"
#include "video/layoutmanage.h"
#include "video/liveviewwidget.h"
#include "video/playbackwidget.h"


void registerVideoPages(const PageRegistrar &registrar)
{
    // The clip player of the alarm pages.
    ServiceRegistry::instance().provide<AlarmClipPlayer>(
            [](QWidget *parent) -> AlarmClipPlayer * { return new FormAlarmVideoWidget(parent); });

    PageDescriptor live;
    live.id = FunctionLiveView;
    live.create = [] { return new LiveViewWidget; };
    // The shell hands the preview layout over itself (setPreviewConfigParam).
    live.link = [](BaseWidget *page, PageLinks *links) {
        // The cast is unchecked: it relies on link getting a page made by this same descriptor's
        // create.
        auto *view = static_cast<LiveViewWidget *>(page);
        QObject::connect(links, &PageLinks::fullScreen, view, &LiveViewWidget::slot_fullScreen);
        QObject::connect(links, &PageLinks::snapshoot, view, &LiveViewWidget::slot_snapshoot);
        QObject::connect(links, &PageLinks::ctrlRecord, view, &LiveViewWidget::slot_ctrlRecord);
        QObject::connect(links, &PageLinks::windowMoved, view, &LiveViewWidget::moveNavigatiomWidget);
        // From here on the page is the sender; the connections above carry the shell's commands to
        // the page.
        QObject::connect(view, &LiveViewWidget::lockscreen, links, &PageLinks::lockscreen);
        QObject::connect(view, &LiveViewWidget::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    // The descriptor is moved from here and must not be used afterwards.
    registrar(std::move(live));

    PageDescriptor layouts;
    layouts.id = FunctionLayoutManage;
    layouts.create = [] { return new LayoutManage; };
    registrar(std::move(layouts));

    PageDescriptor playback;
    playback.id = FunctionPlayback;
    playback.create = [] { return new PlaybackWidget; };
    playback.link = [](BaseWidget *page, PageLinks *links) {
        // Unchecked as for live view, so create and this cast must name the same class.
        auto *playbackPage = static_cast<PlaybackWidget *>(page);
        QObject::connect(playbackPage, &PlaybackWidget::download, links, &PageLinks::downloadSegments);
        QObject::connect(playbackPage, &PlaybackWidget::lockscreen, links, &PageLinks::lockscreen);
        QObject::connect(links, &PageLinks::fullScreen, playbackPage, &PlaybackWidget::slot_fullScreen);
    };
    registrar(std::move(playback));
}
