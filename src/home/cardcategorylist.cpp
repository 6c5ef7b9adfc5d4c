#include "home/cardcategorylist.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

namespace {

// The list runs right to left (the dots of the category line on the right),
// which would put the ellipsis of a cut left-to-right name on its left
// ("...and mainte"). Such a name is drawn left to right beside the dots, cut
// at its end.
class CategoryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->direction == Qt::RightToLeft && !option->text.isRightToLeft()) {
            option->direction = Qt::LeftToRight;
            option->decorationPosition = QStyleOptionViewItem::Right;
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
};

} // namespace

void CardCategoryList::fill(QListWidget *list, const QList<int> &categories, const QStringList &titles)
{
    list->clear();
    const QString base = QStringLiteral(":/images/home/main/navCard_30/");
    for (int i = 0; i < categories.size(); ++i) {
        auto *item = new QListWidgetItem(titles.value(categories.at(i)), list);
        item->setToolTip(item->text()); // the whole name where the list cuts it
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(30, 30));
        QString normal = QStringLiteral("nav_card_dot_line.png");
        QString selected = QStringLiteral("nav_card_dot_middle.png");
        if (i == categories.size() - 1) {
            normal = QStringLiteral("nav_card_dot_bottom_line.png");
            selected = QStringLiteral("nav_card_dot_bottom.png");
        } else if (i == 0) {
            normal = QStringLiteral("nav_card_dot_top_line.png");
            selected = QStringLiteral("nav_card_dot_top.png");
        }
        QIcon icon;
        icon.addPixmap(QPixmap(base + normal), QIcon::Normal);
        icon.addPixmap(QPixmap(base + selected), QIcon::Selected);
        item->setIcon(icon);
    }
    list->setIconSize(QSize(30, 30));
    if (!dynamic_cast<CategoryDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new CategoryDelegate(list));
    list->setTextElideMode(Qt::ElideRight);
    // Wide enough for the longest name in the language shown, icon and frame
    // included; the ellipsis stays for a window too narrow even for that.
    list->ensurePolished();
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    const int needed = widest + list->iconSize().width() + 2 * list->frameWidth() + 16;
    list->setMinimumWidth(needed);
    if (list->width() < needed)
        list->resize(needed, list->height());
    list->clearSelection();
    if (list->count() > 0)
        list->item(0)->setSelected(true);
}
