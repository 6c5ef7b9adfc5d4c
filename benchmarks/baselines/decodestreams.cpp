// kelvane-decode-baseline [--shown WxH] URL...: decodes each RTSP address with
// the players' own chain (clientlib/video/streampipeline.h), network source
// and clock included, the frames scaled as the players scale them to the size
// given just before the address (none: the stream's own), into a sink that
// drops the frames, until it is terminated. The players' benchmark measures
// its CPU beside the client's on the same streams: what the players add over
// their pipeline is the difference.

#include "clientlib/video/streampipeline.h"

#include <glib-unix.h>
#include <gst/gst.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {
GMainLoop *loop = nullptr;

gboolean quitLoop(gpointer)
{
    g_main_loop_quit(loop);
    return G_SOURCE_REMOVE;
}
} // namespace

int main(int argc, char **argv)
{
    gst_init(&argc, &argv);
    loop = g_main_loop_new(nullptr, FALSE);
    std::vector<GstElement *> pipelines;
    int width = 0, height = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string url = argv[i];
        if (url == "--shown" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2)
                return 2;
            continue;
        }
        if (url.find_first_of("\" !") != std::string::npos)
            return 2;
        // The frames the players' surface takes (RGB32) at the size shown,
        // synchronised to the clock as the players' sink does.
        const std::string launch = "rtspsrc location=\"" + url + "\" latency="
                + std::to_string(streampipeline::kLatencyMs) + " ! " + streampipeline::decodeChain() + " ! "
                + streampipeline::shownChain(width, height) + " ! fakesink sync=true";
        width = height = 0; // the size is the next address's only
        GError *error = nullptr;
        GstElement *pipeline = gst_parse_launch(launch.c_str(), &error);
        if (!pipeline) {
            std::fprintf(stderr, "kelvane-decode-baseline: %s\n", error ? error->message : "no pipeline");
            return 2;
        }
        g_clear_error(&error);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        pipelines.push_back(pipeline);
    }
    g_unix_signal_add(SIGTERM, quitLoop, nullptr);
    g_main_loop_run(loop);
    for (GstElement *p : pipelines) {
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
    }
    return 0;
}
