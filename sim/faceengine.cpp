/*
 * Makes up faces for the simulator as vectors of features, draws them and compares them by the
 * angle between their vectors. The features of a single face travel inside its JPEG as a tagged
 * comment, so reading a picture back parses that text and does not analyse pixels. A face starts
 * as one of a set of well separated identities, may be varied a little, and is then drawn alone or
 * as part of a scene; scene pictures get no comment here. Randomness comes only from the seeds
 * passed in, so equal arguments repeat the same faces.
 */
#include "sim/faceengine.h"

#include "sim/simseeddraw.h"

#include <QtCore/QList>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <random>

namespace simface {

namespace {

// The comment's tag: a comment without it is someone else's.
const QByteArray kTag = QByteArrayLiteral("kvface1:");

// Scales to length 1. A zero vector has no direction and comes back unchanged, which avoids a
// division by zero; cosine() then gives 0 for it.
Features normalised(Features v)
{
    double norm = 0;
    for (double x : v)
        norm += x * x;
    norm = std::sqrt(norm);
    if (norm > 0)
        for (double &x : v)
            x /= norm;
    return v;
}

double cosine(const Features &a, const Features &b)
{
    double dot = 0, na = 0, nb = 0;
    for (int i = 0; i < kFeatures; ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    return na > 0 && nb > 0 ? dot / std::sqrt(na * nb) : 0.0;
}

// A component as a share 0..1 of a feature's range.
double share(const Features &f, int i)
{
    // Maps -0.6 to 0, 0 to 0.5 and 0.6 to 1, and clamps what lies beyond: 0.3 gives 0.75. The
    // clamp keeps the colours built from it within the 0 to 1 that fromHsvF accepts.
    return std::clamp((f[i] + 0.6) / 1.2, 0.0, 1.0);
}

// Draws the face of features into rect: skin, hair, eyes, nose and mouth
// follow the components, so that near features give look-alike faces. A
// masked face wears a surgical mask over nose and mouth, with its loops.
void paintFace(QPainter &p, const QRectF &rect, const Features &f, bool masked)
{
    const double w = rect.width(), h = rect.height();
    const auto at = [&](double x, double y) { return QPointF(rect.left() + x * w, rect.top() + y * h); };
    const QColor skin = QColor::fromHsvF(0.05 + 0.04 * share(f, 0), 0.25 + 0.4 * share(f, 1), 0.45 + 0.5 * share(f, 2));
    const QColor hair = QColor::fromHsvF(0.02 + 0.1 * share(f, 3), 0.3 + 0.5 * share(f, 4), 0.1 + 0.6 * share(f, 5));
    // In a scene the previous face leaves its mouth or mask pen set, which would outline this one.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsvF(share(f, 6), 0.5, 0.6));
    // The shoulders reach below rect: at a height of 200 they span 170 to 250, and the picture's
    // edge cuts them off.
    p.drawEllipse(QRectF(at(0.12, 0.85), at(0.88, 1.25)));
    const double faceW = 0.5 + 0.12 * share(f, 7), faceH = 0.56 + 0.1 * share(f, 8);
    const QRectF face(at(0.5 - faceW / 2, 0.52 - faceH / 2), at(0.5 + faceW / 2, 0.52 + faceH / 2));
    // Hair goes first as a larger ellipse; the skin painted over it leaves only a rim at the top
    // and sides.
    p.setBrush(hair);
    p.drawEllipse(face.adjusted(-0.05 * w, -0.07 * h, 0.05 * w, -0.3 * faceH * h * (0.5 + share(f, 9)) / h));
    p.setBrush(skin);
    p.drawEllipse(face);
    const double eyeY = face.top() + face.height() * (0.4 + 0.1 * share(f, 10));
    const double eyeDx = face.width() * (0.17 + 0.08 * share(f, 11));
    const QColor iris = QColor::fromHsvF(0.05 + 0.55 * share(f, 12), 0.6, 0.35);
    for (int side : {-1, 1}) {
        const QPointF c(face.center().x() + side * eyeDx, eyeY);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 0.055 * w, 0.03 * h);
        p.setBrush(iris);
        p.drawEllipse(c, 0.025 * w, 0.025 * w);
    }
    // The lower limit of one pixel keeps the lines visible on small faces; 0.012 * w drops below 1
    // at widths under about 83.
    p.setPen(QPen(skin.darker(140), std::max(1.0, 0.012 * w)));
    p.drawLine(QPointF(face.center().x(), eyeY + 0.04 * h), QPointF(face.center().x() - 0.02 * w, eyeY + 0.12 * h));
    const double mouthY = face.top() + face.height() * (0.75 + 0.06 * share(f, 13));
    const double mouthW = face.width() * (0.25 + 0.2 * share(f, 14));
    p.setPen(QPen(QColor::fromHsvF(0.0, 0.5 + 0.3 * share(f, 15), 0.65), std::max(1.0, 0.018 * w)));
    p.drawLine(QPointF(face.center().x() - mouthW / 2, mouthY), QPointF(face.center().x() + mouthW / 2, mouthY));
    if (!masked)
        return;
    const QColor cloth(168, 206, 226);
    // Placed from the eyes and the chin, so it covers the mouth wherever the features put it but
    // leaves the eyes free.
    const QRectF mask(QPointF(face.left() + 0.1 * face.width(), eyeY + 0.07 * h),
                      QPointF(face.right() - 0.1 * face.width(), face.bottom() - 0.06 * face.height()));
    p.setPen(QPen(cloth.darker(125), std::max(1.0, 0.012 * w)));
    p.drawLine(mask.topLeft(), QPointF(face.left(), eyeY));
    p.drawLine(mask.topRight(), QPointF(face.right(), eyeY));
    p.setBrush(cloth);
    p.drawRoundedRect(mask, 0.2 * mask.height(), 0.2 * mask.height());
    // Its pleats.
    for (double y : {0.33, 0.66})
        p.drawLine(QPointF(mask.left() + 0.08 * mask.width(), mask.top() + y * mask.height()),
                   QPointF(mask.right() - 0.08 * mask.width(), mask.top() + y * mask.height()));
}

} // namespace

// Draws random directions and keeps one only if it is more than 60 degrees (cosine 0.5) from those
// kept before. A larger count with the same seed therefore begins with the same identities. A
// count of zero or less gives an empty list.
std::vector<Features> identities(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    std::vector<Features> drawn;
    drawn.reserve(size_t(std::max(count, 0)));
    while (int(drawn.size()) < count) {
        Features v;
        for (double &x : v)
            x = normal(random);
        v = normalised(v);
        const bool apart = std::all_of(drawn.begin(), drawn.end(), [&](const Features &o) { return cosine(v, o) < 0.5; });
        if (apart)
            drawn.push_back(v);
    }
    return drawn;
}

Features jittered(const Features &identity, unsigned seed)
{
    // The changed seed starts another random sequence than identities() uses for the same number.
    std::mt19937 random(seed ^ 0x5bd1e995u);
    std::normal_distribution<double> normal;
    Features noise;
    for (double &x : noise)
        x = normal(random);
    noise = normalised(noise);
    // A change of a fifth of the identity's length: cosine about 0.98, never
    // below 1 / sqrt(1.04) > 0.9 for a unit identity.
    const Features unit = normalised(identity);
    Features out;
    for (int i = 0; i < kFeatures; ++i)
        out[i] = unit[i] + 0.2 * noise[i];
    return normalised(out);
}

// A percentage with one decimal; opposed vectors count as 0. A cosine of 0.9806 becomes 980.6,
// then 981, then 98.1. Two variations from jittered() of one identity score about 92 or more,
// those of two identities from one list less than about 80.
double similarity(const Features &a, const Features &b)
{
    return std::round(1000.0 * std::max(0.0, cosine(a, b))) / 10.0;
}

// Inserts the comment right after the two start bytes, so readFeatures() meets it before any older
// one. Bytes that do not start like a JPEG come back unchanged.
QByteArray withFeatures(const QByteArray &jpegBytes, const Features &features)
{
    if (jpegBytes.size() < 2 || quint8(jpegBytes[0]) != 0xFF || quint8(jpegBytes[1]) != 0xD8)
        return jpegBytes;
    QByteArray text = kTag;
    for (int i = 0; i < kFeatures; ++i) {
        if (i)
            text += ',';
        text += QByteArray::number(features[i], 'f', 6);
    }
    QByteArray segment("\xFF\xFE", 2);
    // The length counts its own two bytes but not the marker, high byte first: 300 bytes of text
    // give 302, stored as 01 2E.
    const int length = text.size() + 2;
    segment += char((length >> 8) & 0xFF);
    segment += char(length & 0xFF);
    segment += text;
    return jpegBytes.left(2) + segment + jpegBytes.mid(2);
}

std::optional<Features> readFeatures(const QByteArray &picture)
{
    if (picture.size() < 4 || quint8(picture[0]) != 0xFF || quint8(picture[1]) != 0xD8)
        return std::nullopt;
    // Walks the markers before the picture's data; the comment comes first.
    int at = 2;
    while (at + 4 <= picture.size() && quint8(picture[at]) == 0xFF) {
        const quint8 marker = quint8(picture[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            break;
        const int length = (quint8(picture[at + 2]) << 8) | quint8(picture[at + 3]);
        // A length below 2 is malformed, and one past the end means a cut-off picture; checking
        // both here keeps the reads below inside the data.
        if (length < 2 || at + 2 + length > picture.size())
            break;
        if (marker == 0xFE) {
            const QByteArray text = picture.mid(at + 4, length - 2);
            if (text.startsWith(kTag)) {
                const QList<QByteArray> parts = text.mid(kTag.size()).split(',');
                // A tagged comment settles the result: a wrong count or a bad number gives
                // nothing, and no later comment is tried.
                if (parts.size() != kFeatures)
                    return std::nullopt;
                Features f;
                for (int i = 0; i < kFeatures; ++i) {
                    bool ok = false;
                    f[i] = parts[i].toDouble(&ok);
                    if (!ok || !std::isfinite(f[i]))
                        return std::nullopt;
                }
                return normalised(f);
            }
        }
        at += 2 + length;
    }
    return std::nullopt;
}

QByteArray drawFace(const Features &features, bool masked)
{
    QImage image(160, 200, QImage::Format_RGB32);
    image.fill(QColor(214, 222, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintFace(p, QRectF(0, 0, 160, 200), features, masked);
    p.end();
    return withFeatures(simJpeg(image), features);
}

QByteArray drawScene(const std::vector<SceneFace> &faces, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 130, 125));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A floor and a doorway, so that the scene reads as a place.
    p.fillRect(QRect(0, height * 2 / 3, width, height / 3), QColor(90, 95, 92));
    // The doorway stands on the floor's far edge: at a height of 720 it runs from 120 to 480,
    // where the floor begins.
    p.fillRect(QRect(width / 2 - 40, height / 6, 80, height / 2), QColor(70, 60, 50));
    // Later faces cover earlier ones where they overlap.
    for (const SceneFace &f : faces)
        paintFace(p, QRectF(f.x, f.y, f.width, f.height), f.features, f.masked);
    p.end();
    return simJpeg(image);
}

} // namespace simface
