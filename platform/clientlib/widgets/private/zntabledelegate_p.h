#pragma once

// The item delegate of ZNTableView: paints rich-text and picture cells and
// the row buttons, lays the buttons out in their cell and shows their texts
// as tool tips when they show as icons. For the table view alone.

#include <QtCore/QVector>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class ZNTableView;
// clientlib/widgets/zntabledata.h
enum ZNOperatorType : int;
struct ZNTableButtonInfo;

namespace zntable {
constexpr int kButtonSpacing = 6;
// A row button drawn as its icon, when the texts do not fit the cell.
constexpr int kIconButton = 22;
// The declared button of a bit; null for a bit no part declares.
const ZNTableButtonInfo *buttonInfo(ZNOperatorType type);
} // namespace zntable

// Paints rich-text cells and the row buttons.
class ZNTableDelegate : public QStyledItemDelegate
{
public:
    // buttonKey: the text key of a button; imageWidth: the width of picture cells.
    ZNTableDelegate(ZNTableView *view, std::function<QString(ZNOperatorType)> buttonKey,
                    std::function<int()> imageWidth);

    int operatorColumn = -1;

    QString buttonKey(ZNOperatorType type) const { return m_buttonKey(type); }
    // The width every button of the row needs with its text.
    int textButtonsWidth(int row) const;
    // The buttons of a row do not fit the cell with their texts: they show
    // as icons, their texts as tool tips.
    bool compact(const QRect &cell, int row) const { return textButtonsWidth(row) > cell.width(); }
    // Button rectangles inside a cell rectangle, in operatorButtons() order.
    QVector<QRect> buttonRects(const QRect &cell, int row) const;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ZNTableView *m_view;
    std::function<QString(ZNOperatorType)> m_buttonKey;
    std::function<int()> m_imageWidth;
};
