/*
 * Records the press before ignoring it, so pressPoint() is already up to date when Qt passes the
 * event on to the parent.
 */
#include "home/cardmanagescrollareawidget.h"

#include <QtGui/QMouseEvent>

CardManageScrollAreaWidget::CardManageScrollAreaWidget(QWidget *parent) : QWidget(parent) {}

CardManageScrollAreaWidget::~CardManageScrollAreaWidget() = default;

void CardManageScrollAreaWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->pos();
    event->ignore();
}

void CardManageScrollAreaWidget::showEvent(QShowEvent *event)
{
    setFocusPolicy(Qt::NoFocus);
    QWidget::showEvent(event);
}
