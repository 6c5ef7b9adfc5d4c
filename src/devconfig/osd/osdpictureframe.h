#pragma once

// Where the camera's picture lies in the OSD tab's video widget: its size,
// and its corner's offset from the widget's (the letterbox band when the
// picture keeps its proportion). The labels' percent places are of this
// rectangle, never of the bands. The frame watches the video widget and its
// picture windows, and says when the picture may have moved: a resize of
// either, or a frame arrived (another proportion).

#include <QtCore/QObject>
#include <QtCore/QRect>

class QWidget;

class OsdPictureFrame : public QObject
{
    Q_OBJECT
public:
    // page stands for the picture while no video widget is set.
    explicit OsdPictureFrame(QWidget *page);

    void setVideoWidget(QWidget *video);
    // Watches the video widget's picture windows, the ones made since too.
    void watchWindows();
    // The picture in the video widget.
    QRect picture() const;
    // The same rectangle in the labels' parent, where a label may be dragged.
    QRect labelBounds() const;
    // A label's place for its percent position in picture.
    static QPoint place(int xPercent, int yPercent, const QRect &picture);

Q_SIGNALS:
    void mayHaveMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_page;
    QWidget *m_video = nullptr;
};
