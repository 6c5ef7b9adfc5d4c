#pragma once

// The drop shadow of a tool laid over the map, painted behind the tool by a
// see-through sibling from a picture made once per size of the tool: the
// tool's own drawing, blurred, in the shadow's colour, with the tool's
// place left clear. A graphics effect on the tool instead rendered the tool
// off screen and blurred it again at every paint that reached it (each
// blink or video frame beside it). The shadow follows the tool's place,
// size, visibility and stacking; it takes no mouse.

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class ToolShadow : public QWidget
{
    Q_OBJECT
public:
    // On the tool's parent; a tool without one gets no shadow.
    static ToolShadow *attach(QWidget *tool, QPoint offset, const QColor &colour, int blurRadius);

    // The picture painted, for tests (null until the first paint).
    const QImage &picture() const { return m_picture; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ToolShadow(QWidget *tool, QPoint offset, const QColor &colour, int blurRadius);
    void follow();
    void makePicture();

    QPointer<QWidget> m_tool;
    QPoint m_offset;
    QColor m_colour;
    int m_blur;
    QImage m_picture;
    QSize m_pictureFor;
};
