/*
 * Draws a row from two model roles, CardPixmapRole and CardLinesRole, without reaching for the
 * LiveTarget behind it. paint() lets the style draw the background first, then puts the pixmap and
 * the text over it. The height comes from a constant, so it does not depend on what the row holds.
 */
#include "plugins/intelligentpreview/targetcarddelegate.h"

#include "plugins/intelligentpreview/models/targetlistmodel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TargetCardDelegate::TargetCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize TargetCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width falls back to 300 while the option's rectangle has no width yet.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 300, kCardHeight);
}

void TargetCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The selection and hover marks only: the card draws its own text.
    const QStyleOptionViewItem &background = option;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QRect card = option.rect.adjusted(6, 6, -6, -6);
    // In a 78 high row the card is 66 high, so the 64 high picture starts 1 below the card's top.
    const QRect picture(card.left(), card.top() + (card.height() - kPictureSize) / 2, kPictureSize, kPictureSize);
    const QPixmap pixmap = index.data(TargetListModel::CardPixmapRole).value<QPixmap>();
    if (!pixmap.isNull()) {
        QSize size = pixmap.size();
        size.scale(picture.size(), Qt::KeepAspectRatio);
        // Centred in the square: a 128x64 pixmap becomes 64x32 and starts 16 down.
        painter->drawPixmap(QRect(picture.topLeft() + QPoint((picture.width() - size.width()) / 2,
                                                             (picture.height() - size.height()) / 2),
                                  size),
                            pixmap);
    }
    const QStringList lines = index.data(TargetListModel::CardLinesRole).toStringList();
    const QRect text = card.adjusted(kPictureSize + 8, 0, 0, 0);
    const int lineHeight = text.height() / 4;
    // The view paints its rows with one shared painter, so the pen and font set below must not
    // leak into the next row.
    painter->save();
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(option.font), boldMetrics(bold);
    for (int i = 0; i < lines.size() && i < 4; ++i) {
        painter->setFont(i == 0 ? bold : option.font);
        const QRect line(text.left(), text.top() + i * lineHeight, text.width(), lineHeight);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          (i == 0 ? boldMetrics : plainMetrics).elidedText(lines[i], Qt::ElideRight, line.width()));
    }
    painter->restore();
}
