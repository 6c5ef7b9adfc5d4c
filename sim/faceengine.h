#pragma once

// The simulator's face engine, shared by the seeds that draw faces and the
// snapshot searches that compare them. A face is drawn from an identity, a
// vector of kFeatures numbers; the vector, normalised, is the face's
// features, written into its JPEG as a comment so that byte copies carry it.
// A picture without such a comment holds no face.

#include <QtCore/QByteArray>

#include <array>
#include <optional>
#include <vector>

namespace simface {

constexpr int kFeatures = 16;
using Features = std::array<double, kFeatures>;

// count identities drawn from seed, normalised, with a pairwise cosine
// below 0.5: no two look alike.
std::vector<Features> identities(int count, unsigned seed);

// The identity as one snapshot of it saw it: a small change seeded by the
// snapshot, scoring above 90 with the identity. Normalised.
Features jittered(const Features &identity, unsigned seed);

// 100 * max(0, cosine), to one decimal.
double similarity(const Features &a, const Features &b);

// A face picture (JPEG, 160 x 200) drawn from the features, carrying them;
// masked: wearing a mask over nose and mouth.
QByteArray drawFace(const Features &features, bool masked = false);

// A scene (JPEG) with each face drawn into its box, carrying no features of
// its own (a scene is not a sample).
struct SceneFace
{
    Features features;
    int x, y, width, height;
    bool masked = false;
};
QByteArray drawScene(const std::vector<SceneFace> &faces, int width = 640, int height = 360);

// The features a JPEG carries; none for anything else.
std::optional<Features> readFeatures(const QByteArray &picture);

// The JPEG with the features written into it as a comment after its start.
QByteArray withFeatures(const QByteArray &jpeg, const Features &features);

} // namespace simface
