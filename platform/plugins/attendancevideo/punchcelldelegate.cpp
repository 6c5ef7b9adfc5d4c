#include "plugins/attendancevideo/punchcelldelegate.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

namespace {

// Room left of and right of a cell's text, in pixels, as the style's item painting leaves.
constexpr int kMargin = 4;
// 100 rows of six cells at a few widths, and some more.
constexpr int kMaxLayouts = 2000;

} // namespace

PunchCellDelegate::PunchCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QString PunchCellDelegate::shownText(const QString &text, int width, const QFont &font) const
{
    return layoutOf(text, width, font).text();
}

const QStaticText &PunchCellDelegate::layoutOf(const QString &text, int width, const QFont &font) const
{
    if (font != m_font || m_layouts.size() >= kMaxLayouts) {
        m_layouts.clear();
        m_font = font;
    }
    const QPair<QString, int> key(text, width);
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) {
        QStaticText layout(QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(0, width)));
        // Server text: never markup.
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        layout.prepare(QTransform(), font);
        it = m_layouts.insert(key, layout);
    }
    return it.value();
}

void PunchCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active)  ? QPalette::Normal
                                                                                : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QRect box = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    const QStaticText &layout = layoutOf(text, box.width(), option.font);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(box.left(), box.top() + (box.height() - layout.size().height()) / 2.0), layout);
    painter->restore();
}
