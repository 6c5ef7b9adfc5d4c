#pragma once

// How the video layouts and the wall's windows split an area into windows,
// by layout code: 0 one window, 12 two side by side, 1 four, 2 six (one
// large of four cells), 3 six in two rows, 4 eight (one large of nine cells),
// 5 nine, 6 sixteen, 7 thirty-two, 8 sixty-four, 10 twenty-five, 11
// thirty-six. Windows are numbered from 1, the large one first, then row by
// row; their integer edges share the area without gaps. Another code gives
// none.

#include <QtCore/QMap>
#include <QtCore/QRect>

namespace windowsplit {
void splitForm(int model, const QRect &area, QMap<int, QRect> &rects);
} // namespace windowsplit
