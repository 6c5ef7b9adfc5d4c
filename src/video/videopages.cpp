#include "video/videopages.h"

#include "video/layoutmanage.h"
#include "video/playbackwidget.h"

#include "shell/pageapi/pagelinks.h"

void registerVideoPages(const PageRegistrar &registrar)
{
    PageDescriptor layouts;
    layouts.id = FunctionLayoutManage;
    layouts.create = [] { return new LayoutManage; };
    registrar(std::move(layouts));

    PageDescriptor playback;
    playback.id = FunctionPlayback;
    playback.create = [] { return new PlaybackWidget; };
    playback.link = [](BaseWidget *page, PageLinks *links) {
        auto *playbackPage = static_cast<PlaybackWidget *>(page);
        QObject::connect(playbackPage, &PlaybackWidget::download, links, &PageLinks::downloadSegments);
        QObject::connect(playbackPage, &PlaybackWidget::lockscreen, links, &PageLinks::lockscreen);
    };
    registrar(std::move(playback));
}
