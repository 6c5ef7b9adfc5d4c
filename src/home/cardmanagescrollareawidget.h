#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

// The content of a scroll area of cards: it remembers where the mouse was
// last pressed (its own coordinates) and lets the press go on to the page
// or dialog, which finds the tile under that point.
class CardManageScrollAreaWidget : public QWidget
{
public:
    explicit CardManageScrollAreaWidget(QWidget *parent = nullptr);
    ~CardManageScrollAreaWidget() override;

    QPoint pressPoint() const { return m_pressPoint; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPoint m_pressPoint;
};
