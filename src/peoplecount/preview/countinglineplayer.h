#pragma once

// The preview's live player: each window of a channel of the area draws,
// over its video, the counting lines of the channel's people-counting rule
// with an arrow on the side whose crossings enter this area (the channel's
// direction in the area). A channel without a rule draws nothing. The rules
// are asked once per channel, without waiting.

#include "clientlib/video/formvideoplayer.h"

#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QVector>

// A counting line in the analysis picture's space (1920 x 1080) and the
// sense that enters the area: true from its left side (start to end) over
// to its right.
struct CountingLine
{
    QLineF line;
    bool entersRightward = true;
};

class CountingLinePlayer : public FormVideoPlayer
{
    Q_OBJECT
public:
    explicit CountingLinePlayer(QWidget *parent = nullptr);

    // The area's channels: id -> (uid, direction in the area: 1 positive
    // enters, 2 negative enters). Asks the rules of channels not known yet.
    void setAreaChannels(const QHash<int, QPair<QString, int>> &channels);
    QVector<CountingLine> linesOf(int channelId) const { return m_lines.value(channelId); }
    // The lines of a rule as a channel of the area draws them.
    static QVector<CountingLine> linesFrom(const std::vector<float> &line, int ruleDirection, bool enabled,
                                           int regionType, int areaDirection);

protected:
    VideoSubWin *createSubWin(int wndId) override;

private:
    void repaintWindows();

    QHash<int, QPair<QString, int>> m_channels;
    QHash<int, QVector<CountingLine>> m_lines;
    QHash<int, int> m_askedDirection; // the direction the lines were made for
};
