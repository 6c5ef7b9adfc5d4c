/*
 * Lays out a map page's head as one row, the path label first, then a stretch and the stacked
 * widget, and hands the three parts out through getters for the page to fill and switch.
 */
#include "map/kit/page/mappagehead.h"

#include "clientlib/look/appstylehelper.h"
#include "map/kit/page/mapeditbuttons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

MapPageHead::MapPageHead(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("widget"));
    setMinimumHeight(30);
    setMaximumHeight(50);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_6"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("labelMapName"));
    // Map names are the users' text, never markup.
    m_path->setTextFormat(Qt::PlainText);
    AppStyleHelper::updateWidgetStyle(m_path, 8);
    layout->addWidget(m_path);
    layout->addStretch();
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedHeadWidget"));
    m_buttons = new MapEditButtons(m_stack);
    // Added first to get index 0, the page MapGisAreaEditor::close() returns to.
    m_stack->addWidget(m_buttons);
    layout->addWidget(m_stack);
}
