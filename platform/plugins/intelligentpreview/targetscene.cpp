/*
 * Keeps one image and one box in image pixels, and works out their place on screen from the
 * widget's present size at each paint. Nothing scaled is stored, so a resize needs no extra step.
 */
#include "plugins/intelligentpreview/targetscene.h"

#include <QtGui/QPainter>

TargetScene::TargetScene(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 120);
}

void TargetScene::setScene(const QImage &scene, const QRect &target)
{
    m_scene = scene;
    m_target = target;
    update();
}

QRect TargetScene::pictureRect() const
{
    if (m_scene.isNull())
        return QRect();
    QSize size = m_scene.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRect TargetScene::shownTarget() const
{
    const QRect picture = pictureRect();
    // Returning here for a null scene also keeps its zero width and height out of the divisions
    // below.
    if (picture.isEmpty() || !m_target.isValid())
        return QRect();
    const double sx = double(picture.width()) / m_scene.width();
    const double sy = double(picture.height()) / m_scene.height();
    // A 1920x1080 scene in a 960x600 pane is drawn 960x540 from y 30, so a 200x100 target at (480,
    // 270) is boxed 100x50 at (240, 165).
    return QRect(picture.left() + qRound(m_target.x() * sx), picture.top() + qRound(m_target.y() * sy),
                 qRound(m_target.width() * sx), qRound(m_target.height() * sy))
            .intersected(picture);
}

void TargetScene::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 22, 26));
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(picture, m_scene);
    const QRect box = shownTarget();
    if (!box.isEmpty()) {
        p.setPen(QPen(QColor(255, 60, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
}
