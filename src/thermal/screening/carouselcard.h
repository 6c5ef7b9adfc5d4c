#pragma once

// The large snapshot card of the screening page's carousel: the snapshot
// (or the private mode's placeholder, or a mosaic of it) on the state's
// background with the name, temperature, group and device lines, inside
// the state's border; and where a new card goes in a full carousel.

#include "ai/kit/snapcard.h"
#include "thermal/screening/screeningrules.h"

#include <QtGui/QImage>

class PictureFlow;

namespace screening {

// The lines a card shows, apart from the painting.
struct CarouselLines
{
    QString name;
    QString temperature;
    QString group;
    QString device;
};
CarouselLines carouselLines(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &first,
                            const QString &deviceName, const QString &groupName, const QString &parentGroupName);

// A null image when the snapshot or its background cannot be loaded.
QImage paintCarouselCard(const CompareSnapInfo &info, const TelvarAiCompareVoiceBroadcastStrategy &first,
                         const CarouselLines &lines);

// The newest card first: with five cards each moves one on (the fifth is
// dropped), else the card is added at the end.
inline void pushCarouselSlide(PictureFlow &flow, const QImage &card)
{
    snapcard::pushSlide(flow, card);
}
constexpr int kCarouselSlides = snapcard::kSlides;

} // namespace screening
