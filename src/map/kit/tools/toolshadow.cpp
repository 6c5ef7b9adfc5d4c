/*
 * Paints a blurred shadow behind another widget from a picture it keeps. attach creates the shadow
 * as a sibling of the tool, and an event filter on the tool calls follow whenever the tool moves,
 * resizes, shows, hides, restacks or changes parent. Painting calls makePicture only when the size
 * differs from the one the picture was made for; otherwise it copies the kept picture.
 */
#include "map/kit/tools/toolshadow.h"

#include <QtCore/QEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

// The tool's parent owns the shadow, so the caller need not keep the result, which may be null.
ToolShadow *ToolShadow::attach(QWidget *tool, QPoint offset, const QColor &colour, int blurRadius)
{
    if (!tool || !tool->parentWidget())
        return nullptr;
    return new ToolShadow(tool, offset, colour, blurRadius);
}

ToolShadow::ToolShadow(QWidget *tool, QPoint offset, const QColor &colour, int blurRadius)
    : QWidget(tool->parentWidget())
    , m_tool(tool)
    , m_offset(offset)
    , m_colour(colour)
    , m_blur(blurRadius)
{
    setObjectName(tool->objectName() + QStringLiteral("Shadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    tool->installEventFilter(this);
    // As a sibling the shadow is not deleted with the tool, so it has to remove itself.
    connect(tool, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void ToolShadow::follow()
{
    if (!m_tool)
        return;
    if (m_tool->parentWidget() != parentWidget()) {
        // setParent hides a widget; setVisible further down brings it back. A tool that has become
        // a window of its own leaves the shadow hidden and without a parent.
        setParent(m_tool->parentWidget());
        if (!parentWidget())
            return;
    }
    // Room for the blur on each side, then the offset. With blur 8 and offset (-1, 1), a 35 by 100
    // tool at (10, 10) gets a 51 by 116 shadow at (1, 3).
    const QRect place = m_tool->geometry().adjusted(-m_blur, -m_blur, m_blur, m_blur).translated(m_offset);
    if (geometry() != place)
        setGeometry(place);
    // Asks whether the tool would show once the parent does, so the shadow is right even while the
    // parent is still hidden.
    setVisible(m_tool->isVisibleTo(parentWidget()));
    stackUnder(m_tool);
}

bool ToolShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tool) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            follow();
            break;
        case QEvent::StyleChange:
            // A new style can change the look without changing the size. The invalid size matches
            // no real one, so the next paint makes the picture anew.
            m_pictureFor = QSize();
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolShadow::makePicture()
{
    // The tool as it draws itself, its children with it, on nothing.
    QImage tool(m_tool->size(), QImage::Format_ARGB32_Premultiplied);
    tool.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the see-through parts, such as rounded corners,
    // empty.
    m_tool->render(&tool, QPoint(), QRegion(), QWidget::DrawChildren);
    // Blurred in the shadow's colour by the same effect the tool had, in a
    // scene of its own.
    QGraphicsScene scene;
    auto *item = scene.addPixmap(QPixmap::fromImage(tool));
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setOffset(m_offset);
    effect->setColor(m_colour);
    effect->setBlurRadius(m_blur);
    item->setGraphicsEffect(effect);
    // The tool's place in the shadow's own coordinates: with blur 8 and offset (-1, 1) it is (9,
    // 7), the reverse of the step in follow.
    item->setPos(m_blur - m_offset.x(), m_blur - m_offset.y());
    m_picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::transparent);
    {
        QPainter painter(&m_picture);
        scene.render(&painter, QRectF(m_picture.rect()), QRectF(m_picture.rect()));
    }
    // The effect drew the tool over its shadow; the tool paints itself over
    // this picture, so the tool is taken out again: where it is partly
    // see-through (its rounded corners) the shadow under it stays.
    const QPoint at = item->pos().toPoint();
    for (int y = 0; y < tool.height(); ++y) {
        if (y + at.y() < 0 || y + at.y() >= m_picture.height())
            continue;
        const auto *source = reinterpret_cast<const QRgb *>(tool.constScanLine(y));
        auto *drawn = reinterpret_cast<QRgb *>(m_picture.scanLine(y + at.y()));
        for (int x = 0; x < tool.width(); ++x) {
            const int px = x + at.x();
            if (px < 0 || px >= m_picture.width())
                continue;
            const QRgb s = source[x];
            const int alpha = qAlpha(s);
            if (alpha == 0)
                continue;
            // Near full opacity the division below would blow up rounding errors, and at 255 it
            // would divide by zero. Nothing of the shadow shows through there, so the pixel is
            // cleared.
            if (alpha >= 250) {
                drawn[px] = 0;
                continue;
            }
            const QRgb d = drawn[px];
            // Undoes the blend composite = over + under * (255 - alpha) / 255. With alpha 100 and
            // a composite alpha of 131, the shadow had 31 * 255 / 155 = 51.
            const auto under = [&](int over, int composite) {
                return qBound(0, (composite - over) * 255 / (255 - alpha), 255);
            };
            const int a = under(alpha, qAlpha(d));
            // In a premultiplied pixel no colour may exceed the alpha; rounding could break that
            // without the limit.
            drawn[px] = qRgba(qMin(a, under(qRed(s), qRed(d))), qMin(a, under(qGreen(s), qGreen(d))),
                              qMin(a, under(qBlue(s), qBlue(d))), a);
        }
    }
    m_pictureFor = size();
}

void ToolShadow::paintEvent(QPaintEvent *event)
{
    if (!m_tool)
        return;
    if (m_pictureFor != size() || m_picture.isNull())
        makePicture();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_picture);
}
