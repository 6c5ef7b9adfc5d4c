/*
 * Builds an empty widget that can be found or styled by its object name.
 */
#include "timewidget.h"

TimeWidget::TimeWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TimeWidget"));
}
