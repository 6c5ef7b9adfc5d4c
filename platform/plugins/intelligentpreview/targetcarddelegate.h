#pragma once

// Paints one target card of the list: its picture on the left, then four
// lines (TargetListModel::CardLinesRole: kind, attribute values, camera,
// time), each cut to the card's width. Every card has the same size, so the
// list lays out a new card without measuring the others.

#include <QtWidgets/QStyledItemDelegate>

class TargetCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kCardHeight = 78;
    static constexpr int kPictureSize = 64;

    explicit TargetCardDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
