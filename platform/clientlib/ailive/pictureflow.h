#pragma once

// A cover flow of card pictures: the centre card large, its neighbours
// smaller and dimmed on either side. The live views fill it with painted
// comparison cards; the video player that made it shows it over its windows
// while it is in full screen and holds cards.

#include <QtCore/QSize>
#include <QtCore/QVector>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class PictureFlow : public QWidget
{
    Q_OBJECT
public:
    explicit PictureFlow(QWidget *parent = nullptr);

    // 0: no reflection under the cards (the only effect drawn here).
    void setReflectionEffect(int effect);
    // Cards run from right to left: card 0 at the right end.
    void setSlideReverse(bool reverse);
    bool slideReverse() const { return m_reverse; }
    // The size of the centre card; the others are drawn smaller.
    void setSlideSize(QSize size);
    QSize slideSize() const { return m_slideSize; }

    int slideCount() const { return m_slides.size(); }
    // A null image for an index outside the cards.
    QImage slide(int index) const;
    // An index outside the cards changes nothing.
    void setSlide(int index, const QImage &image);
    void addSlide(const QImage &image);
    void setCenterIndex(int index);
    int centerIndex() const { return m_center; }
    // Turns the flow to the card (at once: the card becomes the centre).
    void showSlide(int index);
    void clear();

Q_SIGNALS:
    // The cards changed (count, or a card replaced): the owner decides
    // whether the flow shows.
    void slidesChanged(int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<QImage> m_slides;
    QSize m_slideSize{378, 483};
    int m_center = 0;
    bool m_reverse = false;
};
