#pragma once

// What a camera's picture and sound are made of in the media service's
// pipelines (RTSP and the record service alike), chosen per channel from its
// media ability (TelvarChannel::media_ability):
// - the plain test pattern;
// - a fish-eye camera: one circular picture of a half sphere, drawn from a
//   test scene all around the camera (equidistant lens: the distance from
//   the centre grows with the angle from the lens axis, the circle's edge at
//   90 degrees), slowly turning;
// - a four-sensor camera: four pictures of its own in the quarters of one;
// - an audio camera's live stream also carries a 440 Hz tone (G.711 A-law).

#include <QtCore/QSize>
#include <QtCore/QString>

typedef struct _GstElement GstElement;

enum class SimPicture { Plain = 0, FishEye = 1, FourEye = 2 };

// The picture kind of a channel's media ability bits.
SimPicture simMediaPictureOf(int mediaAbility);
QSize simMediaPictureSize(SimPicture picture, int streamId);
// The launch fragment up to the picture (before the text overlay): the
// source with its caps, and for a drawn picture an element named "lens"
// whose frames simMediaAttachPicture draws. sourceProperties go to the
// video test source (num-buffers, timestamp-offset, is-live).
QString simMediaPictureSource(SimPicture picture, int streamId, const QString &sourceProperties);
// Draws the picture into the frames of the pipeline's "lens" element.
void simMediaAttachPicture(GstElement *pipeline, SimPicture picture, int streamId);
// The branch of the camera's sound in an RTSP stream (second payloader).
QString simMediaAudioBranch();
