// The item delegate of ZNTableView (private/zntabledelegate_p.h).

#include "clientlib/widgets/private/zntabledelegate_p.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/private/zntablebuttons_p.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

namespace {
constexpr int kIconSize = 16;

// The icon of a row button in a narrow cell; null for a type without one
// (its text is then squeezed into the button).
QPixmap buttonIcon(ZNOperatorType type)
{
    const ZNTableButtonInfo *button = zntable::buttonInfo(type);
    if (!button || !*button->icon)
        return QPixmap();
    const QString path = QString::fromLatin1(button->icon);
    QPixmap pixmap;
    // The scaled icon is cached, so repainting a row does not load and scale the picture again.
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap = QPixmap(path);
        if (!pixmap.isNull() && pixmap.height() > kIconSize)
            pixmap = pixmap.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

// Pictures of image cells, scaled once per path and size.
QPixmap scaledPicture(const QString &path, const QSize &size)
{
    // The size is part of the key, so a changed image width or row height gets its own scaled copy
    // instead of a stale one.
    const QString key = QStringLiteral("zntable:%1:%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QPixmap source;
    // A failed load is not cached: the next paint tries again, and a picture that arrives later
    // still shows.
    if (!ImageFile::tryLoad(path, source))
        return QPixmap();
    // Fits the picture inside size without distortion: 400 by 200 into 100 by 30 becomes 60 by 30.
    pixmap = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
} // namespace

const ZNTableButtonInfo *zntable::buttonInfo(ZNOperatorType type)
{
    // The whole value is compared, so type has to be a single button; a mask joining two of them
    // does not find either one's entry. Callers must be ready for null.
    for (const ZNTableButtonInfo &button : kZNTableButtons)
        if (button.bit == int(type))
            return &button;
    return nullptr;
}

// The view becomes the delegate's parent and so owns it. imageWidth is a function rather than a
// number because paint asks for it anew, so a changed width needs no new delegate.
ZNTableDelegate::ZNTableDelegate(ZNTableView *view, std::function<QString(ZNOperatorType)> buttonKey,
                                 std::function<int()> imageWidth)
    : QStyledItemDelegate(view), m_view(view), m_buttonKey(std::move(buttonKey)), m_imageWidth(std::move(imageWidth))
{
}

int ZNTableDelegate::textButtonsWidth(int row) const
{
    const QFontMetrics fm(m_view->font());
    // One gap before the first button and one after each: texts 30 and 40 wide need 42 + 52 plus
    // three gaps. The 12 added to a text must match buttonRects, or the measured width and the
    // laid out buttons drift apart.
    int width = zntable::kButtonSpacing;
    for (ZNOperatorType type : m_view->operatorButtons(row))
        width += fm.horizontalAdvance(AppLanguageTr::translate(buttonKey(type))) + 12 + zntable::kButtonSpacing;
    return width;
}

// Lays the row's buttons out from left to right, in the order of operatorButtons. paint and
// helpEvent both use these rectangles and pair them with the types by position, so one rectangle
// must be returned for each type.
QVector<QRect> ZNTableDelegate::buttonRects(const QRect &cell, int row) const
{
    QVector<QRect> rects;
    const QVector<ZNOperatorType> types = m_view->operatorButtons(row);
    // Also keeps the division by n below from dividing by zero.
    if (types.isEmpty())
        return rects;
    const QFontMetrics fm(m_view->font());
    const bool narrow = compact(cell, row);
    // Narrower still than the icons: the buttons share the cell.
    const int n = types.size();
    // Shares what is left after the n + 1 gaps. With gaps of 4, three buttons in a 60 wide cell
    // get (60 - 16) / 3 = 14 each. The floor of 8 can make the row wider than a tiny cell, and
    // paint clips the excess.
    const int squeezed = qMax(8, (cell.width() - zntable::kButtonSpacing * (n + 1)) / n);
    const int iconWidth = qMin(zntable::kIconButton, squeezed);
    int x = cell.left() + zntable::kButtonSpacing;
    for (ZNOperatorType type : types) {
        const int w = narrow ? iconWidth : fm.horizontalAdvance(AppLanguageTr::translate(buttonKey(type))) + 12;
        rects << QRect(x, cell.top() + 3, w, cell.height() - 6);
        x += w + zntable::kButtonSpacing;
    }
    return rects;
}

// Shows a button's full text as its tip, which matters most where the cell has room for just an
// icon or a shortened text.
bool ZNTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid() && index.column() == operatorColumn) {
        const QVector<ZNOperatorType> types = m_view->operatorButtons(index.row());
        const QVector<QRect> rects = buttonRects(option.rect, index.row());
        for (int i = 0; i < types.size(); ++i) {
            if (rects.at(i).contains(event->pos())) {
                QToolTip::showText(event->globalPos(), AppLanguageTr::translate(buttonKey(types.at(i))), view,
                                   rects.at(i));
                return true;
            }
        }
        // Between the buttons an old tip is taken down, and returning true keeps the default cell
        // tip from appearing there.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Picks the first way that fits the cell: buttons in the operator column, then a picture, then
// HTML, then the default text painting. The first three let the style draw the item with its text
// cleared, which keeps background and selection, and put their own content on top.
void ZNTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == operatorColumn) {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, m_view);
        const QVector<ZNOperatorType> types = m_view->operatorButtons(index.row());
        const QVector<QRect> rects = buttonRects(option.rect, index.row());
        const bool narrow = compact(option.rect, index.row());
        // The view goes on painting other cells with this painter, so the clip and the pen have to
        // be restored.
        painter->save();
        painter->setClipRect(option.rect);
        for (int i = 0; i < types.size(); ++i) {
            const QString text = AppLanguageTr::translate(buttonKey(types.at(i)));
            const QPixmap icon = narrow ? buttonIcon(types.at(i)) : QPixmap();
            if (!icon.isNull()) {
                const QSize size = icon.size().boundedTo(rects.at(i).size());
                painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rects.at(i)), icon);
                continue;
            }
            painter->setPen(option.palette.color(QPalette::Link));
            // In a narrow cell a button without an icon gets its text shortened with an ellipsis
            // to its own rectangle.
            const QString shown = narrow ? painter->fontMetrics().elidedText(text, Qt::ElideRight, rects.at(i).width())
                                         : text;
            painter->drawText(rects.at(i), Qt::AlignCenter, shown);
        }
        painter->restore();
        return;
    }
    const QString image = index.data(ZNTableModel::ImagePathRole).toString();
    if (!image.isEmpty()) {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, m_view);
        // The height leaves 2 pixels above and below; qMax keeps the box from becoming empty in a
        // very low row.
        const QSize box(m_imageWidth(), qMax(1, option.rect.height() - 4));
        const QPixmap pixmap = scaledPicture(image, box);
        if (!pixmap.isNull()) {
            const QRect target(QPoint(0, 0), pixmap.size());
            painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, pixmap.size(), option.rect),
                                pixmap, target);
        }
        // A picture that could not be loaded leaves the cell blank; it does not fall back to the
        // text.
        return;
    }
    const QString html = index.data(ZNTableModel::RichTextRole).toString();
    if (html.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, m_view);
    QTextDocument doc;
    doc.setHtml(html);
    doc.setDefaultFont(option.font);
    painter->save();
    // Indents by 4 and centres vertically: a 20 high document in a 30 high row starts 5 below the
    // top.
    painter->translate(option.rect.left() + 4,
                       option.rect.top() + (option.rect.height() - doc.size().height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    // The document does not know the item's palette, so without this its uncoloured text would
    // ignore the view's text colour.
    context.palette.setColor(QPalette::Text, option.palette.color(QPalette::Text));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}
