#pragma once

// Pictures whose header names more pixels than anyone should decode, small
// on disk: what a hostile user uploads, or a server serves, to make a
// client allocate gigabytes.

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <zlib.h>

namespace KelvaneTest {

inline QByteArray pngChunk(const char *type, const QByteArray &body)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    const QByteArray typed = QByteArray(type) + body;
    out += typed;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(::crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))),
                          crc.data());
    return out + crc;
}

// A PNG of width x height pixels of one palette colour, 8 bits a pixel: a
// whole, valid picture whose file is about a thousandth of its pixels
// (rows count 0 to rows - 1 are written, the rest missing when rows is
// smaller than height: the header alone then tells its size).
inline QByteArray palettePng(int width, int height, int rows = -1)
{
    if (rows < 0)
        rows = height;
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bits
    header[9] = 3; // palette
    // Every row: filter byte 0 then zeros, streamed through deflate so that
    // no raw picture is ever held.
    z_stream z = {};
    deflateInit(&z, 9);
    QByteArray packed;
    const QByteArray row(width + 1, '\0');
    QByteArray out(64 * 1024, Qt::Uninitialized);
    for (int r = 0; r <= rows; ++r) {
        const bool last = r == rows;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out.constData(), out.size() - int(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", header);
    png += pngChunk("PLTE", QByteArray("\x40\x80\xc0", 3));
    png += pngChunk("IDAT", packed);
    png += pngChunk("IEND", QByteArray());
    return png;
}

// The first bytes of a JPEG whose frame header names width x height (a
// baseline frame of three components), with no picture data after it.
inline QByteArray jpegHeader(int width, int height)
{
    QByteArray jpeg("\xFF\xD8", 2);
    // An APP0 segment first, as cameras write, so that the frame header is
    // found by walking segments, not at a fixed place.
    jpeg += QByteArray("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    QByteArray sof("\xFF\xC0\x00\x11\x08", 5);
    QByteArray size(4, Qt::Uninitialized);
    qToBigEndian<quint16>(quint16(height), size.data());
    qToBigEndian<quint16>(quint16(width), size.data() + 2);
    sof += size;
    sof += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return jpeg + sof + QByteArray("\xFF\xD9", 2);
}

} // namespace KelvaneTest
