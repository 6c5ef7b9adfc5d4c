/*
 * Places its tiles by hand, without a QLayout. Adding, moving or removing tiles, a new width and a
 * LayoutRequest all end in resizeWnd(), which sets the tiles in rows and makes the height they
 * need the view's minimum height.
 */
#include "clientlib/widgets/znflowview.h"

#include <QtGui/QResizeEvent>

ZNFlowView::ZNFlowView(QWidget *parent, const QMargins &margins, int margin, int hSpacing, int vSpacing)
    : QWidget(parent),
      m_margins(margin >= 0 ? QMargins(margin, margin, margin, margin) : margins),
      m_hSpacing(qMax(0, hSpacing)),
      m_vSpacing(qMax(0, vSpacing))
{
    setObjectName(QStringLiteral("ZNFlowView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

ZNFlowView::~ZNFlowView() = default;

void ZNFlowView::addWidget(QWidget *tile)
{
    if (!tile)
        return;
    // The view takes the tile over, and removeAll() deletes it. setParent() hides a widget, hence
    // the show().
    tile->setParent(this);
    tile->show();
    m_tiles.append(tile);
    resizeWnd();
}

QWidget *ZNFlowView::itemAt(const QPoint &pos) const
{
    const int index = indexAt(pos);
    return index >= 0 ? m_tiles.at(index) : nullptr;
}

int ZNFlowView::indexAt(const QPoint &pos) const
{
    const QPoint local = parentWidget() ? mapFrom(parentWidget(), pos) : pos;
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i)->geometry().contains(local))
            return i;
    }
    return -1;
}

int ZNFlowView::getcount() const
{
    return m_tiles.size();
}

QWidget *ZNFlowView::widgetAt(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles.at(index) : nullptr;
}

bool ZNFlowView::switchWidgetAt(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_tiles.size() || to >= m_tiles.size())
        return false;
    if (from != to) {
        // The tiles between shift by one rather than two tiles trading places: A B C D with 0 to 2
        // becomes B C A D.
        m_tiles.move(from, to);
        resizeWnd();
    }
    return true;
}

void ZNFlowView::removeAll()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    resizeWnd();
}

void ZNFlowView::setCardType(int type)
{
    m_cardType = type;
    setProperty("cardType", type);
}

void ZNFlowView::resizeWnd()
{
    setMinimumHeight(heightForWidthOfTiles(width(), true));
}

bool ZNFlowView::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        resizeWnd();
    return QWidget::event(event);
}

void ZNFlowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Height does not affect the rows, and resizeWnd() can itself change the height, so only a new
    // width counts.
    if (event->size().width() != event->oldSize().width())
        resizeWnd();
}

int ZNFlowView::heightForWidthOfTiles(int width, bool apply)
{
    const int right = width - m_margins.right();
    int x = m_margins.left();
    int y = m_margins.top();
    int rowHeight = 0;
    for (QWidget *tile : qAsConst(m_tiles)) {
        const QSize size = tile->sizeHint().expandedTo(tile->minimumSize());
        // With width 500, margins 10, spacing 20 and tiles of 150 x 80, tiles start at x 10 and
        // 180; the third would end at 500, past 490, so it wraps to x 10, y 110. The second
        // condition keeps a tile wider than the row from leaving an empty row above it.
        if (x + size.width() > right && x > m_margins.left()) {
            x = m_margins.left();
            y += rowHeight + m_vSpacing;
            rowHeight = 0;
        }
        if (apply)
            tile->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_hSpacing;
        rowHeight = qMax(rowHeight, size.height());
    }
    return y + rowHeight + m_margins.bottom();
}
