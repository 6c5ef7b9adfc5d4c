#pragma once

// What the live pages' snapshot carousels share: the text lines of a large
// card, its border, and where a new card goes in a full carousel. The face
// live view and the screening page each choose their own background,
// picture and colours.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtCore/QString>

class PictureFlow;
class QPainter;
class TelvarSnapTargetSource;

namespace snapcard {

constexpr int kSlides = 5;

// A card's pictures and colours by the snapshot's temperature state: the
// plain card without a temperature, else normal (0), over or under (1, 2)
// and abnormal (3); frameKey names the colour of the picture's frame where
// a page draws one.
struct Look
{
    QString background;
    QString border;
    QColor text;
    QString frameKey;
};
Look lookOf(const TelvarSnapTargetSource &source);

// The name centred under the picture, then the three lines below it (the
// temperature or time, the library, the device), in colour.
void drawLines(QPainter &painter, const QSize &card, const QColor &colour, const QString &name,
               const QString &first, const QString &group, const QString &device);

// The card inside the border picture at borderPath (the card alone when the
// border cannot be loaded), the path kept as the image's "bordeImage" text.
QImage framed(const QImage &card, const QString &borderPath);

// The newest card first: with kSlides cards each moves one on (the last is
// dropped), else the card is added at the end.
void pushSlide(PictureFlow &flow, const QImage &card);

} // namespace snapcard
