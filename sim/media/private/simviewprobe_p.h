#pragma once

// How a channel's view reaches its live stream (a decoder outlet's screen, a
// turning camera's window): a probe on a pad of an element the pipeline's
// launch names, handed what it follows, which goes with the probe.

#include <gst/gst.h>

#include <memory>

// What a probe follows: the views, one channel and the stream's size.
template<class Views>
struct SimViewFollower
{
    std::shared_ptr<Views> views;
    int channelId = 0;
    int width = 0;
    int height = 0;
};

// Calls probe for every buffer through the pad of the element named in bin,
// with follower, deleted with the probe (or at once when bin holds no such
// element).
template<class Follower>
void simProbeElement(void *bin, const char *element, const char *pad, GstPadProbeCallback probe, Follower *follower)
{
    GstElement *found = gst_bin_get_by_name(GST_BIN(bin), element);
    if (!found) {
        delete follower;
        return;
    }
    GstPad *probed = gst_element_get_static_pad(found, pad);
    gst_pad_add_probe(probed, GST_PAD_PROBE_TYPE_BUFFER, probe, follower,
                      [](gpointer data) { delete static_cast<Follower *>(data); });
    gst_object_unref(probed);
    gst_object_unref(found);
}
