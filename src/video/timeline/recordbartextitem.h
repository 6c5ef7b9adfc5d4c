#pragma once

// The channel name at the left of a timeline row, on its own "#303035"
// background so that it stays readable over the segments under it.

#include <QtWidgets/QGraphicsSimpleTextItem>

class RecordBar;

class RecordBarTextItem : public QGraphicsSimpleTextItem
{
public:
    explicit RecordBarTextItem(QGraphicsItem *parent = nullptr);
    ~RecordBarTextItem() override;

    // The scene's font at 12 px, white, centred vertically in the row.
    void setLabelText(const QString &text, const QRectF &row);
    void setRow(const QRectF &row);
    void setTextColor(const QColor &color);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    friend class RecordBar;
    // The bar that owns the label; told when the scene deletes the label first.
    RecordBar *m_owner = nullptr;
};
