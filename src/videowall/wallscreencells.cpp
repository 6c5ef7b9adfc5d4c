#include "videowall/wallscreencells.h"

#include "clientlib/look/qssformathelper.h"
#include "videowall/screengridlayout.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTextOption>

#include <algorithm>

namespace videowall {

void paintScreenCells(QPainter &painter, const QHash<int, WallScreenCell> &cells, const ScreenGridLayout &grid,
                      const QRect &exposed)
{
    QFont font;
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$gradient_button_start")));
    const QFontMetrics metrics(font);
    // Read once a paint, and only when a screen goes without an outlet.
    QPixmap noOutput;
    bool noOutputRead = false;
    for (const WallScreenCell &cell : cells) {
        const ScreenGridCell *g = grid.cell(cell.screenNo);
        if (!g || !g->rect.intersects(exposed))
            continue;
        if (!cell.label.isEmpty()) {
            QString shown;
            const QRect r = grid.textRect(*g, 2, cell.label, metrics, &shown);
            // One line: the rect is the text's own width, which a wrapping
            // option would break at its last word.
            QTextOption oneLine;
            oneLine.setWrapMode(QTextOption::NoWrap);
            painter.drawText(QRectF(r), shown, oneLine);
        }
        if (!cell.outletUid.isEmpty())
            continue;
        if (!noOutputRead) {
            noOutput.load(QStringLiteral(":/images/home/video/noOutput.png"));
            noOutputRead = true;
        }
        if (noOutput.isNull())
            continue;
        // A picture too large for the screen is drawn at a fifth of its width.
        if (cell.rect.width() / noOutput.width() < 5)
            noOutput = noOutput.scaledToWidth(std::max(1, cell.rect.width() / 5), Qt::FastTransformation);
        painter.drawPixmap(cell.rect.x() + (cell.rect.width() - noOutput.width()) / 2,
                           cell.rect.y() + (cell.rect.height() - noOutput.height()) / 2, noOutput);
    }
}

} // namespace videowall
