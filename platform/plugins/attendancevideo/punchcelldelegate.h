#pragma once

// Paints the punch list's cells: their text, plain and elided to the cell,
// on the selection's colour when selected. A new punch at the top moves
// every shown row, so each one repaints the whole list; the texts' layouts
// are kept (by text and width) instead of being shaped again for every cell
// of every repaint, which the style's item painting does.

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtGui/QFont>
#include <QtGui/QStaticText>
#include <QtWidgets/QStyledItemDelegate>

class PunchCellDelegate : public QStyledItemDelegate
{
public:
    explicit PunchCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text a cell of this width shows: the whole text, or its start and
    // an ellipsis.
    QString shownText(const QString &text, int width, const QFont &font) const;

private:
    const QStaticText &layoutOf(const QString &text, int width, const QFont &font) const;

    // By text and width; dropped whole when it grows past a bound or the font changes.
    mutable QHash<QPair<QString, int>, QStaticText> m_layouts;
    mutable QFont m_font;
};
