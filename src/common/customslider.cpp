#include "common/customslider.h"

#include "common/pickerwidgetresources.h"

#include <QtGui/QMouseEvent>

namespace {
// A click past the right end must report the maximum, never more; this is the
// float rounding allowed before clamping.
constexpr float kOverMaximum = 1e-5f;
}

CustomSlider::CustomSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    PickerWidgetResources::init();
}

QString CustomSlider::hoverStyleSheet()
{
    return QStringLiteral(" QSlider::groove:horizontal {height: 5px;} QSlider::handle:horizontal "
                          "{image: url(:/images/home/charts/dot.png); border: 0px;}");
}

QString CustomSlider::thinStyleSheet()
{
    return QStringLiteral(" QSlider::groove:horizontal {height: 2px;} QSlider::handle:horizontal {image: none;}");
}

void CustomSlider::setSliderEnabled(bool enabled)
{
    if (enabled == m_sliderEnabled)
        return;
    QWidget::setEnabled(enabled);
    m_sliderEnabled = enabled;
    if (!enabled)
        setStyleSheet(thinStyleSheet());
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_sliderEnabled) {
        event->ignore();
        return;
    }
    QSlider::mousePressEvent(event);
}

void CustomSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_sliderEnabled) {
        event->ignore();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void CustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_sliderEnabled) {
        event->ignore();
        return;
    }
    QSlider::mouseReleaseEvent(event);

    // Compared after raising negative coordinates to 0, so that a second
    // release at the same point left of or above the slider is a repeat too.
    const QPoint pos(qMax(0, event->pos().x()), qMax(0, event->pos().y()));
    if (pos == m_lastClickPos)
        return;
    m_lastClickPos = pos;

    const float minimumValue = static_cast<float>(minimum());
    const float maximumValue = static_cast<float>(maximum());
    // A slider not laid out yet has no width to divide by: report the minimum.
    float value = minimumValue;
    if (width() > 0)
        value = static_cast<float>(pos.x()) / static_cast<float>(width()) * (maximumValue - minimumValue) + minimumValue;
    if (value - maximumValue >= kOverMaximum)
        value = maximumValue;
    emit sliderClicked(value);
}

void CustomSlider::enterEvent(QEvent *event)
{
    if (m_sliderEnabled && m_hoverStyleEnabled)
        setStyleSheet(hoverStyleSheet());
    QSlider::enterEvent(event);
}

void CustomSlider::leaveEvent(QEvent *event)
{
    if (m_sliderEnabled && m_hoverStyleEnabled)
        setStyleSheet(thinStyleSheet());
    QSlider::leaveEvent(event);
}
