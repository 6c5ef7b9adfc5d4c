#include "clientlib/ailive/pictureflow.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

PictureFlow::PictureFlow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureFlow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureFlow::setReflectionEffect(int) {}

void PictureFlow::setSlideReverse(bool reverse)
{
    m_reverse = reverse;
    update();
}

void PictureFlow::setSlideSize(QSize size)
{
    if (size.isValid())
        m_slideSize = size;
    update();
}

QImage PictureFlow::slide(int index) const
{
    return index >= 0 && index < m_slides.size() ? m_slides.at(index) : QImage();
}

void PictureFlow::setSlide(int index, const QImage &image)
{
    if (index < 0 || index >= m_slides.size())
        return;
    m_slides[index] = image;
    update();
    Q_EMIT slidesChanged(m_slides.size());
}

void PictureFlow::addSlide(const QImage &image)
{
    m_slides.append(image);
    update();
    Q_EMIT slidesChanged(m_slides.size());
}

void PictureFlow::setCenterIndex(int index)
{
    m_center = std::clamp(index, 0, std::max(0, int(m_slides.size()) - 1));
    update();
}

void PictureFlow::showSlide(int index)
{
    setCenterIndex(index);
}

void PictureFlow::clear()
{
    m_slides.clear();
    m_center = 0;
    update();
    Q_EMIT slidesChanged(0);
}

void PictureFlow::paintEvent(QPaintEvent *)
{
    if (m_slides.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint mid = rect().center();
    const int step = m_slideSize.width() * 2 / 3;
    // Farthest first, so that nearer cards cover them.
    QVector<int> order;
    for (int i = 0; i < m_slides.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return std::abs(a - m_center) > std::abs(b - m_center); });
    for (const int i : order) {
        const int offset = (i - m_center) * (m_reverse ? -1 : 1);
        const double scale = offset == 0 ? 1.0 : std::max(0.4, 0.8 - 0.1 * (std::abs(offset) - 1));
        const QSize size = (QSizeF(m_slideSize) * scale).toSize();
        QRect target(QPoint(0, 0), size);
        target.moveCenter(QPoint(mid.x() + offset * step, mid.y()));
        p.setOpacity(offset == 0 ? 1.0 : 0.6);
        p.drawImage(target, m_slides.at(i));
    }
}
