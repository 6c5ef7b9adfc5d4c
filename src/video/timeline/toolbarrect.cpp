/*
 * Keeps a pool of check boxes for a column of rows and passes on the clicks on them.
 * createCheckBoxes fills the pool, addRow shows the first box not in use, and removeRow and
 * clearRows reset boxes and drop them from the shown list, which makes them free again. The order
 * of the shown list is the order on screen. A click toggles a box and goes out as selectRecordUid,
 * while checks set by code emit nothing.
 */
#include "video/timeline/toolbarrect.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

namespace {

constexpr int kBoxSide = 11;
const QColor kBoxBorder(0x77, 0x78, 0x7a);
const QColor kBoxChecked(53, 188, 218);
const QColor kBoxBackground(0x30, 0x30, 0x35); // as the row labels: readable over the segments

} // namespace

RecordCheckBoxItem::RecordCheckBoxItem(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void RecordCheckBoxItem::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
}

void RecordCheckBoxItem::setRowHeight(int height)
{
    // Must come before the height changes, because boundingRect depends on it and the scene has to
    // know the old area.
    prepareGeometryChange();
    m_height = height;
}

void RecordCheckBoxItem::setBoxEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

QRectF RecordCheckBoxItem::boundingRect() const
{
    return QRectF(0, 0, 14, m_height);
}

void RecordCheckBoxItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The half pixels put the one-pixel pen on whole pixels: at height 13 the outline runs from
    // 1.5 to 11.5 both ways and covers 11 pixels.
    const QRectF box(1.5, (m_height - kBoxSide) / 2.0 + 0.5, kBoxSide - 1, kBoxSide - 1);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(boundingRect(), kBoxBackground);
    painter->setPen(QPen(m_enabled ? kBoxBorder : kBoxBorder.darker(160), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    if (m_checked) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(kBoxChecked, 2));
        const QPointF a(box.left() + 2, box.center().y());
        const QPointF b(box.left() + box.width() * 0.42, box.bottom() - 2);
        const QPointF c(box.right() - 2, box.top() + 2);
        painter->drawPolyline(QVector<QPointF>{a, b, c}.constData(), 3);
    }
}

void RecordCheckBoxItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        // An ignored press goes on to whatever lies under the box.
        event->ignore();
        return;
    }
    // Toggled before the signal, so a receiver that asks for checkedUids already sees the new
    // choice.
    setChecked(!m_checked);
    event->accept();
    Q_EMIT selectRecordUid(m_uid, m_checked);
}

ToolBarRect::ToolBarRect(QGraphicsItem *parent) : QGraphicsRectItem(parent)
{
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
}

void ToolBarRect::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void ToolBarRect::createCheckBoxes(int maxRows)
{
    for (int i = 0; i < maxRows; ++i) {
        auto *box = new RecordCheckBoxItem(this);
        box->setObjectName(QStringLiteral("recordCheckBox%1").arg(i));
        box->hide();
        connect(box, &RecordCheckBoxItem::selectRecordUid, this, &ToolBarRect::selectRecordUid);
        m_boxes.append(box);
    }
}

void ToolBarRect::resetBox(RecordCheckBoxItem *box)
{
    // Without this the next channel given the box would start with the last one's check.
    box->setChecked(false);
    box->setBoxEnabled(false);
    box->setUid(QString());
}

void ToolBarRect::addRow(const QString &channelUid, bool enabled, int maxRows, int rowHeight)
{
    if (m_shown.size() >= maxRows)
        return;
    for (RecordCheckBoxItem *box : qAsConst(m_boxes)) {
        if (m_shown.contains(box))
            continue;
        // Kept for restack, which has no height of its own to go by.
        m_rowHeight = rowHeight;
        box->setRowHeight(rowHeight);
        box->setBoxEnabled(enabled);
        // The size before the append is the new row's index; with rows 13 high, the third box goes
        // to y = 2 * 14 = 28.
        box->setPos(0, m_shown.size() * (rowHeight + 1));
        box->setUid(channelUid);
        box->show();
        m_shown.append(box);
        return;
    }
}

void ToolBarRect::restack()
{
    for (int i = 0; i < m_shown.size(); ++i)
        m_shown.at(i)->setPos(0, i * (m_rowHeight + 1));
}

void ToolBarRect::removeRow(const QString &channelUid)
{
    for (int i = 0; i < m_shown.size(); ++i) {
        RecordCheckBoxItem *box = m_shown.at(i);
        if (box->uid() != channelUid)
            continue;
        resetBox(box);
        box->hide();
        m_shown.remove(i);
        // Closes the gap the removed row left, so that the next addRow, which places by count,
        // does not land on a shown box.
        restack();
        return;
    }
}

void ToolBarRect::clearRows()
{
    for (RecordCheckBoxItem *box : qAsConst(m_shown)) {
        resetBox(box);
        box->hide();
    }
    m_shown.clear();
}

void ToolBarRect::clearChecks()
{
    // The rows stay shown with their channels; they take no clicks until setRowsEnabled enables
    // them again.
    for (RecordCheckBoxItem *box : qAsConst(m_shown)) {
        box->setChecked(false);
        box->setBoxEnabled(false);
    }
}

void ToolBarRect::checkRow(const QString &channelUid)
{
    for (RecordCheckBoxItem *box : qAsConst(m_shown)) {
        if (box->uid() == channelUid) {
            box->setChecked(true);
            return;
        }
    }
}

void ToolBarRect::setRowsEnabled(int enabled)
{
    for (RecordCheckBoxItem *box : qAsConst(m_shown))
        box->setBoxEnabled(enabled != 0);
}

QVector<QString> ToolBarRect::checkedUids() const
{
    QVector<QString> uids;
    for (RecordCheckBoxItem *box : m_shown) {
        if (box->isChecked())
            uids.append(box->uid());
    }
    return uids;
}
