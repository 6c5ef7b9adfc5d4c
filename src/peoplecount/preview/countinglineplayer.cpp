/*
 * Draws people-counting lines and their entry arrows over live video. setAreaChannels asks for the
 * rules of each channel; the answer goes through linesFrom into m_lines, keyed by channel id, and
 * the windows are told to repaint. The windows come from createSubWin and look their lines up
 * through linesOf at each paint, so they hold no copy that could go stale. m_askedDirection
 * remembers which channel was asked for which direction, so a repeated call with the same channels
 * does not ask again while a request is pending or answered.
 */
#include "peoplecount/preview/countinglineplayer.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/videosubwin.h"
#include "dm/analysisrecords.h"
#include "dm/devicerecords.h"
#include "message/analysismessages.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

constexpr double kPictureWidth = 1920;
constexpr double kPictureHeight = 1080;

class CountingLineSubWin : public VideoSubWin
{
public:
    CountingLineSubWin(CountingLinePlayer *player, QWidget *parent) : VideoSubWin(parent), m_player(player) {}

protected:
    void paintOverlay(QPainter &painter, const QRectF &frameRect) override
    {
        // The base overlay goes first so that the lines lie on top of it.
        VideoSubWin::paintOverlay(painter, frameRect);
        if (frameRect.isEmpty())
            return;
        const QVector<CountingLine> lines = m_player->linesOf(currentParam().nChannelId);
        if (lines.isEmpty())
            return;
        // Scales from the picture's space to the shown frame. With a frame at (10, 20) of 960 x
        // 540, the point (960, 540) lands at (10 + 480, 20 + 270) = (490, 290).
        const auto map = [&](const QPointF &p) {
            return QPointF(frameRect.left() + p.x() / kPictureWidth * frameRect.width(),
                           frameRect.top() + p.y() / kPictureHeight * frameRect.height());
        };
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour(0x29, 0xC5, 0xC6);
        painter.setPen(QPen(colour, 2));
        for (const CountingLine &l : lines) {
            const QPointF a = map(l.line.p1());
            const QPointF b = map(l.line.p2());
            painter.drawLine(a, b);
            // The arrow from the middle, square to the line, on the entering side.
            const QPointF mid = (a + b) / 2;
            // With y growing downwards this vector points to the line's right, seen from start to
            // end: a = (0, 0), b = (100, 0) gives (0, 100), straight down on the screen.
            QPointF normal(-(b.y() - a.y()), b.x() - a.x());
            const double length = std::hypot(normal.x(), normal.y());
            // Under one pixel the direction means little and the division could be by zero, so the
            // arrow is left out; the line itself is already drawn.
            if (length < 1)
                continue;
            normal /= length;
            if (!l.entersRightward)
                normal = -normal;
            const QPointF tip = mid + normal * 28;
            // Runs along the line and spreads the head's base. For mid (50, 0) and normal (0, 1)
            // the tip is (50, 28), side is (1, 0), and the base corners are (56, 19) and (44, 19).
            const QPointF side(normal.y(), -normal.x());
            painter.drawLine(mid, tip);
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip - normal * 9 + side * 6);
            head.lineTo(tip - normal * 9 - side * 6);
            head.closeSubpath();
            painter.fillPath(head, colour);
        }
        painter.restore();
    }

private:
    CountingLinePlayer *m_player;
};

} // namespace

CountingLinePlayer::CountingLinePlayer(QWidget *parent) : FormVideoPlayer(parent)
{
    // The windows the base player made while it was being built are plain
    // ones (this class's createSubWin was not in effect yet) and would never
    // draw the lines: they go, and each is made again, as a window that
    // draws them, when it is next used.
    for (VideoSubWin *w : findChildren<VideoSubWin *>(QString(), Qt::FindDirectChildrenOnly)) {
        // A window that is already playing is kept, even a plain one, so that its video is not cut
        // off.
        if (!dynamic_cast<CountingLineSubWin *>(w) && !w->isPlaying())
            delete w;
    }
}

VideoSubWin *CountingLinePlayer::createSubWin(int wndId)
{
    auto *w = new CountingLineSubWin(this, this);
    w->setObjectName(QStringLiteral("VideoSubWin_%1").arg(wndId));
    return w;
}

QVector<CountingLine> CountingLinePlayer::linesFrom(const std::vector<float> &line, int ruleDirection, bool enabled,
                                                    int regionType, int areaDirection)
{
    QVector<CountingLine> lines;
    // The four floats are x1, y1, x2, y2; a shorter list would be read past its end, and values
    // after the fourth are ignored.
    if (!enabled || regionType != 1 || line.size() < 4)
        return lines;
    const QLineF l(line[0], line[1], line[2], line[3]);
    // A line without length has no left or right, so no entering side could be told.
    if (l.p1() == l.p2())
        return lines;
    // The rule's sense (1 from the line's left to its right) is the
    // positive one; a channel entering the area in its negative sense turns it.
    const bool positiveRightward = ruleDirection == 1;
    // Rule 1 with area 1 gives true, rule 1 with area 2 false; any other rule sense gives false
    // with area 1 and true with area 2.
    lines.append({l, areaDirection == 2 ? !positiveRightward : positiveRightward});
    return lines;
}

void CountingLinePlayer::setAreaChannels(const QHash<int, QPair<QString, int>> &channels)
{
    m_channels = channels;
    for (auto it = channels.begin(); it != channels.end(); ++it) {
        const int id = it.key();
        const int direction = it.value().second;
        if (m_askedDirection.value(id, 0) == direction)
            continue;
        // Noted before the request is sent, so a second call while the answer is pending does not
        // ask again. A changed direction does ask again, because the stored lines were turned for
        // the old one.
        m_askedDirection.insert(id, direction);
        const TelvarChannel *channel = SessionDevices::getChannelByUid(it.value().first);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        if (!device)
            continue;
        TelvarGetHumanCountConfigParamRequestMessage req;
        req.setCMUID(QString::number(device->get_cmu_id()).toStdString());
        req.setChannelUID(channel->get_channel_uid());
        req.device_id = device->get_id();
        ClientRequest::send<TelvarGetHumanCountConfigParamResponseMessage>(
            req, this,
            [this, id, direction](TelvarGetHumanCountConfigParamResponseMessage &answer) {
                QVector<CountingLine> lines;
                for (const ST_MSG1HumanCountTonfigParam &rule : answer.get_humanCountTonfigParamList())
                    lines += linesFrom(rule.get_line(), rule.get_direction(), rule.get_enable(), rule.get_regionType(),
                                       direction);
                // Replaces the channel's lines as a whole; an answer without a drawable rule
                // stores an empty list and so clears the earlier lines.
                m_lines.insert(id, lines);
                repaintWindows();
            },
            [this, id](const ClientRequestError &error) {
                // No rule to draw: the channel shows its video alone.
                qDebug() << "CountingLinePlayer: no people-counting rule of channel" << id << error.code();
                // Forgetting the direction lets the next setAreaChannels call try this channel
                // again.
                m_askedDirection.remove(id);
            });
    }
}

void CountingLinePlayer::repaintWindows()
{
    // Windows are numbered from 1, and a number may have no window at the moment, hence the null
    // check.
    for (int i = 1; i <= getWndCount(); ++i) {
        if (VideoSubWin *w = getPlayVideoSubWin(i))
            w->update();
    }
}
