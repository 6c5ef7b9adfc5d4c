#pragma once

// One OSD text drawn as a framed label over the OSD tab's live picture;
// the operator drags it inside the video window to place the text.

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;

class OsdMoveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OsdMoveWidget(QWidget *parent = nullptr);
    ~OsdMoveWidget() override;

    void setOsdText(const QString &text);
    QString osdText() const;
    // 16, 32 or 64; other sizes keep the style.
    void setOsdFontSize(int size);
    // The rectangle (in the parent) that bounds dragging: the picture, not
    // the bands around it; unset: no dragging.
    void setMoveBounds(std::function<QRect()> bounds) { m_bounds = std::move(bounds); }
    QLabel *textLabel() const { return m_label; }

    // Where a drag to p (in the parent) puts the label's corner.
    static QPoint dragTarget(const QPoint &p, const QRect &area, const QSize &label);
    // Percent of the picture to the label's corner and back; W and H are
    // the picture's size in pixels.
    static QPoint toPixels(int x, int y, int w, int h);
    static QPoint toPercent(const QPoint &corner, int w, int h);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initLabel();

    QLabel *m_label = nullptr;
    QColor m_frame{242, 8, 8, 255};
    std::function<QRect()> m_bounds;
};
