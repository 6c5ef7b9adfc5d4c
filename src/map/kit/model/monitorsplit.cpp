#include "map/kit/model/monitorsplit.h"

#include <QtCore/QString>

namespace MonitorSplit {

namespace {

// Column or row i of n over a length: the last one takes what is left.
int cut(int start, int length, int n, int i)
{
    return start + length * i / n;
}

QRect cell(const QRect &rect, int n, int column, int row, int columns = 1, int rows = 1)
{
    const int x0 = cut(rect.x(), rect.width(), n, column);
    const int x1 = cut(rect.x(), rect.width(), n, column + columns);
    const int y0 = cut(rect.y(), rect.height(), n, row);
    const int y1 = cut(rect.y(), rect.height(), n, row + rows);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

QMap<int, QRect> splitForm(int mode, const QRect &rect)
{
    QMap<int, QRect> cells;
    if (mode == kFour) {
        // The map over two columns of three, the windows down the third.
        cells.insert(1, cell(rect, 3, 0, 0, 2, 3));
        for (int window = 2; window <= 4; ++window)
            cells.insert(window, cell(rect, 3, 2, window - 2));
    } else if (mode == kSix) {
        cells.insert(1, cell(rect, 3, 0, 0, 2, 2));
        cells.insert(2, cell(rect, 3, 2, 0));
        cells.insert(3, cell(rect, 3, 2, 1));
        cells.insert(4, cell(rect, 3, 0, 2));
        cells.insert(5, cell(rect, 3, 1, 2));
        cells.insert(6, cell(rect, 3, 2, 2));
    }
    return cells;
}

QPoint windowAnchor(int mode, int window, const QRect &r)
{
    if (mode == kFour)
        return QPoint(r.x(), r.y() + r.height() / 2);
    if (mode == kSix && (window == 2 || window == 3))
        return QPoint(r.x(), r.y() + r.height() / 2);
    if (mode == kSix && (window == 4 || window == 5))
        return QPoint(r.x() + r.width() / 2, r.y());
    return r.topLeft();
}

int modeOfText(const QString &text)
{
    bool ok = false;
    const int mode = text.toInt(&ok);
    if (!ok || mode < 0)
        return -1;
    return mode == kMapOnly || mode == kFour ? mode : kSix;
}

} // namespace MonitorSplit
