#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSlider>

class QLabel;
class QxtSpanSliderPrivate;

// A slider with two handles selecting a span [lower, upper] inside the
// slider's range. Values, signals and properties are always the unscaled
// integers; the display factor only scales the numbers shown in the value tip
// and the range labels. The tip and the range labels are children of the
// slider's parent widget, so they may lie outside the slider.
class QxtSpanSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int lowerValue READ lowerValue WRITE setLowerValue STORED true DESIGNABLE true SCRIPTABLE true)
    Q_PROPERTY(int upperValue READ upperValue WRITE setUpperValue STORED true DESIGNABLE true SCRIPTABLE true)
public:
    enum SpanHandle { NoHandle, LowerHandle, UpperHandle };

    explicit QxtSpanSlider(QWidget *parent = nullptr);
    explicit QxtSpanSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QxtSpanSlider() override;

    int lowerValue() const;
    int upperValue() const;

    // Accepted factors: exactly 0.01, 0.1, 1 or 10; others change nothing.
    // decimals: digits after the point in the value tip.
    void setDisplayScale(double factor, int decimals);
    double displayFactor() const { return m_factor; }
    int displayDecimals() const { return m_decimals; }

    // minimumX is an offset from the slider's x; maximumRight is the right
    // edge in the parent's coordinates; y is an offset from the slider's y.
    // The texts are taken now and not updated when the range changes later.
    void setMinMaxLabelsVisible(bool visible, int minimumX, int maximumRight, int y);
    // The tip follows the handle under the mouse or being dragged.
    void setValueTipVisible(bool visible);

public Q_SLOTS:
    void setLowerValue(int lower);
    void setUpperValue(int upper);
    // The smaller argument becomes lower, the larger upper, both clamped into
    // the range. Signals: lowerValueChanged and upperValueChanged for the
    // values that changed, then spanChanged; none when nothing changed.
    void setSpan(int lower, int upper);

Q_SIGNALS:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class QxtSpanSliderPrivate;

    void initHandleOption(QStyleOptionSlider *option, SpanHandle handle) const;
    int pick(const QPoint &point) const;
    int pixelToValue(int pixel) const;
    void grabHandle(const QPoint &point, SpanHandle handle);
    void moveGrabbed(SpanHandle handle, int value);
    void showTipFor(SpanHandle handle);
    void hideTip();
    void makeTransparentLabel(QLabel *label) const;

    QxtSpanSliderPrivate *d;
    bool m_pressed = false;
    bool m_tipOn = false;
    QPointer<QLabel> m_valueTip;
    QPointer<QLabel> m_minLabel;
    QPointer<QLabel> m_maxLabel;
    double m_factor = 1.0;
    int m_decimals = 0;
};
