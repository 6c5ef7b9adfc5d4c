#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

class QLayoutItem;

// Tiles laid out left to right and wrapped into rows (home cards).
class ZNFlowView : public QWidget
{
    Q_OBJECT
public:
    // margin -1 uses the margins; spacings in pixels between tiles.
    ZNFlowView(QWidget *parent, const QMargins &margins, int margin = -1, int hSpacing = 20, int vSpacing = 20);
    ~ZNFlowView() override;

    void addWidget(QWidget *tile);
    // The tile under a position given in the coordinates of the view's parent; null when none.
    QWidget *itemAt(const QPoint &pos) const;
    // Index of the tile under a position in the parent's coordinates; negative when none.
    int indexAt(const QPoint &pos) const;
    int getcount() const;
    QWidget *widgetAt(int index) const;
    // Moves the tile at from to to; false when either index is out of range.
    bool switchWidgetAt(int from, int to);
    void removeAll();
    // 0 default tiles, 1 compact cards of a section (a style-sheet property).
    void setCardType(int type);
    int cardType() const { return m_cardType; }
    // Lays the tiles out again for the current width and fits the height.
    void resizeWnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A tile whose size changed (new texts or font after a language change,
    // a new style) asks for a layout: the tiles are placed again.
    bool event(QEvent *event) override;

private:
    int heightForWidthOfTiles(int width, bool apply);

    QList<QWidget *> m_tiles;
    QMargins m_margins;
    int m_hSpacing;
    int m_vSpacing;
    int m_cardType = 0;
};
