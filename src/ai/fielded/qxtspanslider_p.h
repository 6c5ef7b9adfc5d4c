#pragma once

#include "ai/fielded/qxtspanslider.h"

#include <QtCore/QObject>
#include <QtWidgets/QStyle>

// State of the two handles of a QxtSpanSlider, owned by the slider.
class QxtSpanSliderPrivate : public QObject
{
    Q_OBJECT
public:
    explicit QxtSpanSliderPrivate(QxtSpanSlider *slider);

    QStyle::SubControl &stateOf(QxtSpanSlider::SpanHandle handle)
    {
        return handle == QxtSpanSlider::LowerHandle ? lowerState : upperState;
    }
    // The handles trade places: the one being moved carries on as the other.
    void exchangeRoles();

    int lower = 0;
    int upper = 0;
    int grabOffset = 0; // px, along the orientation
    int grabValue = 0;
    QxtSpanSlider::SpanHandle lastGrabbed = QxtSpanSlider::NoHandle; // drawn on top
    QxtSpanSlider::SpanHandle mainHandle = QxtSpanSlider::LowerHandle; // moved by the main keys
    // Hit by the last press or hover; SC_SliderHandle means grabbed.
    QStyle::SubControl lowerState = QStyle::SC_None;
    QStyle::SubControl upperState = QStyle::SC_None;

public Q_SLOTS:
    void updateRange(int min, int max);

private:
    QxtSpanSlider *q;
};
