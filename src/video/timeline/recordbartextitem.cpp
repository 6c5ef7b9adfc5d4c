/*
 * Draws the channel name as a scene item apart from its bar, and tells the bar when the label is
 * destroyed first.
 */
#include "video/timeline/recordbartextitem.h"

#include "video/timeline/recordbar.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

namespace {

const QColor kLabelBackground(0x30, 0x30, 0x35);
constexpr int kLabelX = 15;

} // namespace

RecordBarTextItem::RecordBarTextItem(QGraphicsItem *parent) : QGraphicsSimpleTextItem(parent) {}

RecordBarTextItem::~RecordBarTextItem()
{
    // Null when the bar itself is deleting the label.
    if (m_owner)
        m_owner->labelDestroyed();
}

void RecordBarTextItem::setLabelText(const QString &text, const QRectF &row)
{
    QFont font = scene() ? scene()->font() : QFont();
    font.setPixelSize(12);
    setFont(font);
    setBrush(QBrush(Qt::white));
    setText(text);
    // Measured after font and text are set, since both change it: text 14 high in a row of 20 sits
    // 3 below the top.
    const qreal textHeight = boundingRect().height();
    setPos(kLabelX, row.top() + (row.height() - textHeight) / 2);
}

void RecordBarTextItem::setRow(const QRectF &row)
{
    setPos(kLabelX, row.top());
}

void RecordBarTextItem::setTextColor(const QColor &color)
{
    // Replaces the white that setLabelText sets, so a colour has to be set after the text.
    setBrush(QBrush(color, Qt::SolidPattern));
}

void RecordBarTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!text().isEmpty())
        painter->fillRect(boundingRect(), kLabelBackground);
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}
