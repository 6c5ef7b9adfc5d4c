/*
 * Paints the separator lines of a borrowed grid over the canvas. The constructor makes a
 * see-through child of the canvas's size, and each paint reads the lines afresh, so the grid must
 * outlive the cover.
 */
#include "videowall/screengridcover.h"

#include "clientlib/look/qssformathelper.h"
#include "videowall/screengridlayout.h"

#include <QtGui/QPainter>

ScreenGridCover::ScreenGridCover(const ScreenGridLayout *grid, QWidget *canvas) : QWidget(canvas), m_grid(grid)
{
    setObjectName(QStringLiteral("widgetScreenGrid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(canvas->rect());
}

void ScreenGridCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(QBrush(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$border_color_4"))), 1.0,
             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Dash lengths count in pen widths, here 1 pixel: 10 drawn, 5 left out.
    pen.setDashPattern({10, 5, 10, 5});
    painter.setPen(pen);
    for (const QLine &line : m_grid->rowLines())
        painter.drawLine(line);
    for (const QLine &line : m_grid->colLines())
        painter.drawLine(line);
}
