#pragma once

// The pixel size a stored picture declares, read from its header alone: an
// upload of a picture is refused beyond what its folder shows (a face, a
// map) before anything decodes it, here or in a client.

#include <QtCore/QSize>

class QByteArray;

struct SimPictureHeader
{
    enum Format { None = 0, Jpeg = 1, Png = 2 };
    Format format = None;
    QSize size; // as the header says; invalid when it names none
};

// The largest pictures the server keeps: a face (a person's, a terminal's,
// a search sample) and a map's picture.
inline constexpr QSize kSimMaxFacePicture(4096, 4096);
inline constexpr QSize kSimMaxMapPicture(8192, 8192);

// The header of the JPEG or PNG in the open file (read from its start with
// pread, the file's offset untouched): a JPEG's frame size from its first
// frame segment, walked segment by segment over at most the first 4 MiB, a
// PNG's from its IHDR. format None for anything else.
SimPictureHeader simPictureHeader(int fd);
// The same from bytes held in memory.
SimPictureHeader simPictureHeader(const QByteArray &bytes);

// Whether the header names a JPEG or PNG whose both sides are within max.
bool simPictureFits(const SimPictureHeader &header, const QSize &max);
