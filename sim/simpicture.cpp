#include "sim/simpicture.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <functional>

#include <unistd.h>

namespace {

// Past this the walk stops: a face or a map whose frame header lies further
// in is no picture the server keeps.
constexpr qint64 kMaxHeaderWalk = 4 * 1024 * 1024;
constexpr int kMaxSegments = 4096;

using ReadAt = std::function<qint64(qint64 at, unsigned char *into, qint64 count)>;

int be16(const unsigned char *p)
{
    return (p[0] << 8) | p[1];
}

quint32 be32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

bool isFrameMarker(unsigned char m)
{
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

SimPictureHeader jpegHeader(const ReadAt &read)
{
    SimPictureHeader header;
    header.format = SimPictureHeader::Jpeg;
    qint64 at = 2;
    for (int segment = 0; segment < kMaxSegments && at < kMaxHeaderWalk; ++segment) {
        unsigned char mark[2] = {};
        if (read(at, mark, 2) != 2 || mark[0] != 0xFF)
            return header;
        // Fill bytes before a marker.
        if (mark[1] == 0xFF) {
            ++at;
            continue;
        }
        const unsigned char m = mark[1];
        at += 2;
        // Markers without a length.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7))
            continue;
        if (m == 0xD8 || m == 0xD9 || m == 0xDA)
            return header; // a frame's data begins or the picture ends before any frame header
        unsigned char body[7] = {};
        if (read(at, body, 2) != 2)
            return header;
        const int length = be16(body);
        if (length < 2)
            return header;
        if (isFrameMarker(m)) {
            if (length < 8 || read(at, body, 7) != 7)
                return header;
            const int height = be16(body + 3);
            const int width = be16(body + 5);
            if (width > 0 && height > 0)
                header.size = QSize(width, height);
            return header;
        }
        at += length;
    }
    return header;
}

SimPictureHeader pngHeader(const ReadAt &read)
{
    SimPictureHeader header;
    header.format = SimPictureHeader::Png;
    unsigned char ihdr[16] = {};
    // Length 13, "IHDR", width, height.
    if (read(8, ihdr, 16) != 16 || be32(ihdr) != 13 || ihdr[4] != 'I' || ihdr[5] != 'H' || ihdr[6] != 'D'
        || ihdr[7] != 'R')
        return header;
    const quint32 width = be32(ihdr + 8);
    const quint32 height = be32(ihdr + 12);
    // Both at most 2^31 - 1 by the format.
    if (width > 0 && height > 0 && width <= 0x7fffffffu && height <= 0x7fffffffu)
        header.size = QSize(int(width), int(height));
    return header;
}

SimPictureHeader headerOf(const ReadAt &read)
{
    unsigned char head[8] = {};
    const qint64 got = read(0, head, 8);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return jpegHeader(read);
    if (got == 8 && std::equal(head, head + 8, kPng))
        return pngHeader(read);
    return SimPictureHeader();
}

} // namespace

SimPictureHeader simPictureHeader(int fd)
{
    return headerOf([fd](qint64 at, unsigned char *into, qint64 count) -> qint64 {
        qint64 done = 0;
        while (done < count) {
            const ssize_t n = ::pread(fd, into + done, size_t(count - done), off_t(at + done));
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    });
}

SimPictureHeader simPictureHeader(const QByteArray &bytes)
{
    return headerOf([&bytes](qint64 at, unsigned char *into, qint64 count) -> qint64 {
        if (at < 0 || at >= bytes.size())
            return 0;
        const qint64 n = qMin<qint64>(count, bytes.size() - at);
        std::copy(bytes.constData() + at, bytes.constData() + at + n, reinterpret_cast<char *>(into));
        return n;
    });
}

bool simPictureFits(const SimPictureHeader &header, const QSize &max)
{
    return header.format != SimPictureHeader::None && header.size.isValid() && header.size.width() <= max.width()
           && header.size.height() <= max.height();
}
