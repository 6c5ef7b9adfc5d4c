/*
 * Draws the wall's sub-windows as filled cells with a centred label, then the selection's outline
 * over them. Colours come from the style sheet helper by key. paint gets each label's place and
 * shortened text from labelRect, and both use labelFont, so the measured text and the drawn text
 * agree. The cell and sub-window maps are matched by key.
 */
#include "videowall/wallwindowpaint.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/devicerecords.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace wallwindowpaint {

QFont labelFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

QColor styleColor(const char *key)
{
    return QssFormatHelper::getInstance()->findColorByKey(QLatin1String(key));
}

QRect labelRect(const QRect &r, const QString &text, QString *shown)
{
    const QFontMetrics metrics(labelFont());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    // The text is cut to leave 4 pixels free on each side; the max keeps a cell narrower than 8
    // pixels from asking for a negative width.
    if (shown)
        *shown = tw >= r.width() - 8 ? metrics.elidedText(text, Qt::ElideRight, std::max(0, r.width() - 8)) : text;
    // In a cell 100 wide, a text of 60 starts 20 pixels in, while one of 120 starts at the 4 pixel
    // margin.
    const int x = r.width() > tw + 8 ? r.x() + (r.width() - tw) / 2 : r.x() + 4;
    const int y = r.y() + (r.height() - th) / 2;
    // The width is that of the full text even when shown was shortened, so it can reach past the
    // cell.
    return QRect(x, y, tw, th);
}

void paint(QPainter &painter, const QMap<int, QRect> &cells, const QMap<int, VideoWallSubWindowData> &subWindows,
           const QRect &exposed, const QRect &selection, bool windowSelected)
{
    const QBrush fill(styleColor("$background_color_2"));
    const QPen grid(QBrush(styleColor("$border_color_1")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QColor text = styleColor("$gradient_button_start");
    painter.setFont(labelFont());
    const QFontMetrics metrics(labelFont());
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const QRect r = it.value();
        if (!r.intersects(exposed))
            continue;
        painter.setPen(grid);
        painter.setBrush(fill);
        // A one-pixel outline covers one pixel more than the width given to drawRect, so the size
        // is reduced by one to stay inside the cell.
        painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
        // A cell without an entry gets a default-constructed record instead of failing.
        const VideoWallSubWindowData d = subWindows.value(it.key());
        QString label;
        // A single source is labelled with its channel's name, several with their count. If the
        // channel is not found the label stays empty and just the cell is drawn.
        if (d.streams.size() == 1) {
            if (const TelvarChannel *c =
                        SessionDevices::getChannelByUid(QString::fromStdString(d.streams.front().get_channel_uid())))
                label = QString::fromStdString(c->get_channel_name());
        } else if (d.streams.size() > 1) {
            label = AppLanguageTr::translate("TK_BindSignalNums") + QString::number(d.streams.size());
        }
        if (label.isEmpty())
            continue;
        QString shown;
        // Only the top left corner is used below; drawing at a point places the baseline there,
        // hence the added ascent.
        const QRect where = labelRect(r, label, &shown);
        painter.setPen(text);
        // Plain text from the top left of its rectangle (a channel's name is
        // never read as markup), without a text layout: a wall of 64
        // windows has hundreds of labels to draw while one moves.
        painter.drawText(QPoint(where.x(), where.y() + metrics.ascent()), shown);
    }
    // Drawn after the cells so that their fill cannot cover it, and without a brush so that it
    // does not hide their labels.
    if (!selection.isNull()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(styleColor(windowSelected ? "$border_color_3" : "$border_color_1")), 1,
                            Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawRect(selection.x(), selection.y(), selection.width() - 1, selection.height() - 1);
    }
}

} // namespace wallwindowpaint
