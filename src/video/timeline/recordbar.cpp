/*
 * Paints one timeline row. Segment times are parsed from text into ranges of seconds when they
 * arrive, and timeToX places those ranges at each paint. Cuts made by the operator are intersected
 * with the segments in rebuildSelected, which has to run after either changes and before update().
 * The setters for current time, span and x offset only store their value, so a repaint has to be
 * requested separately.
 */
#include "video/timeline/recordbar.h"

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "video/timeline/recordbartextitem.h"
#include "video/timeline/recordtime.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

RecordBar::RecordBar(QGraphicsScene *scene, QGraphicsItem *parent) : QGraphicsRectItem(parent)
{
    m_label = new RecordBarTextItem;
    m_label->m_owner = this;
    if (scene)
        scene->addItem(m_label);
    m_label->setText(QString());
    setRect(0, 0, 2000, 20);
    m_label->setRow(rect());
    setPen(Qt::NoPen);
}

RecordBar::~RecordBar()
{
    // Clearing m_owner first keeps the label's destructor from calling back into this bar. If the
    // scene deleted the label earlier, labelDestroyed has already set m_label to null, so it is
    // not deleted twice.
    if (m_label) {
        m_label->m_owner = nullptr;
        delete m_label;
    }
}

void RecordBar::setBarRect(qreal x, qreal y, qreal width, qreal height)
{
    const QRectF row(x, y, width, height);
    if (m_label)
        m_label->setRow(row);
    setRect(row);
}

void RecordBar::setChannelInfo(const RecordInfoBySegment &info)
{
    m_recordInfo = info;
    const QString uid = info.getChannelUID();
    if (uid.isEmpty())
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel)
        return;
    QString name = QString::fromStdString(channel->get_channel_name());
    if (const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id())) {
        // A camera (one channel) is known by its device's name.
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
        if (channels.size() == 1)
            name = QString::fromStdString(device->get_device_name());
        setLabelText(QString::fromStdString(device->get_device_ip()) + QLatin1Char('-') + name);
    } else {
        setLabelText(name);
    }
}

QVector<RecordBar::Range> RecordBar::parse(const QVector<RecordList> &list)
{
    QVector<Range> ranges;
    ranges.reserve(list.size());
    for (const RecordList &r : list)
        ranges.append({recordtime::fromText(r.strBeginTime), recordtime::fromText(r.strEndTime), r.nRecordType});
    return ranges;
}

void RecordBar::setRecordInfo(const RecordInfoBySegment &info)
{
    m_recordInfo = info;
    m_segments = parse(info.getRecordList());
    // Cuts outlive a new query result, so their overlaps are worked out again from the segments
    // just parsed.
    if (!m_cutRanges.isEmpty())
        rebuildSelected();
    update();
}

void RecordBar::refreshRecord()
{
    if (!m_cutRanges.isEmpty())
        rebuildSelected();
    update();
}

void RecordBar::rebuildSelected()
{
    m_selected.clear();
    const QVector<Range> cuts = parse(m_cutRanges);
    // Clips each segment by each cut: 100 to 200 with a cut of 150 to 300 gives 150 to 200. Ranges
    // that only touch give nothing, and overlapping cuts are not merged.
    for (const Range &s : qAsConst(m_segments)) {
        for (const Range &c : cuts) {
            if (s.begin < c.end && c.begin < s.end) {
                RecordList entry;
                entry.strBeginTime = recordtime::toText(std::max(s.begin, c.begin));
                entry.strEndTime = recordtime::toText(std::min(s.end, c.end));
                m_selected.append(entry);
            }
        }
    }
    m_selectedRanges = parse(m_selected);
}

void RecordBar::setCutMode(bool on)
{
    if (on) {
        m_cutMode = true;
        m_cutStart = m_curTime;
        m_cutEnd = 0; // an end of an earlier selection is not this one's
        // The live range follows every time step.
        setCacheMode(QGraphicsItem::NoCache);
        update();
        return;
    }
    m_cutMode = false;
    m_cutEnd = m_curTime;
    // The time can move backwards during a selection: started at 1000 and ended at 400, it becomes
    // 400 to 1000.
    if (m_cutEnd < m_cutStart)
        std::swap(m_cutStart, m_cutEnd);
    if (m_cutEnd == m_cutStart)
        return;
    RecordList range;
    range.strBeginTime = recordtime::toText(m_cutStart);
    range.strEndTime = recordtime::toText(m_cutEnd);
    m_cutRanges.append(range);
    rebuildSelected();
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    update();
}

// An end of 0 means still open. The first call fixes it at the current time, so later calls return
// that same end until setCutMode or clearSelectedRecord sets it anew; start can be the later of
// the two.
void RecordBar::getCutRange(quint32 &start, quint32 &end)
{
    start = m_cutStart;
    if (m_cutEnd == 0)
        m_cutEnd = m_curTime;
    end = m_cutEnd;
}

bool RecordBar::addDownloadRecord(const RecordInfoBySegment &info)
{
    const QVector<RecordList> ranges = info.getRecordList();
    m_downloadRanges += ranges;
    return !ranges.isEmpty();
}

void RecordBar::clearSelectedRecord()
{
    m_cutMode = false;
    m_cutRanges.clear();
    m_selected.clear();
    m_selectedRanges.clear();
    m_downloadRanges.clear();
    m_cutStart = 0;
    m_cutEnd = 0;
    update();
}

void RecordBar::setLabelText(const QString &text)
{
    if (m_label)
        m_label->setLabelText(text, rect());
}

QString RecordBar::labelText() const
{
    return m_label ? m_label->text() : QString();
}

void RecordBar::setLabelColor(const QColor &color)
{
    if (m_label)
        m_label->setTextColor(color);
}

// The rect's width covers three spans, and x 0 lies half a span before the current time when the
// offset is 0. With a width of 2000 and a span of 3600, a pixel is 5.4 seconds and the current
// time falls at 1800 / 5.4, cut to 333.
int RecordBar::timeToX(quint32 time) const
{
    const double secondsPerPixel = double(m_span) * 3.0 / rect().width();
    const quint32 origin = m_curTime - (m_span >> 1);
    double x = std::abs(double(qint32(time - origin))) / secondsPerPixel;
    if (time < origin)
        x = -x;
    return int(x) - m_offsetX;
}

QColor RecordBar::recordTypeColor(int recordType)
{
    switch (recordType) {
    case 1: return QColor(0, 255, 0, 255);
    case 2: return QColor(240, 64, 64, 255);
    case 3: return QColor(252, 233, 20, 255);
    default: return QColor(48, 80, 248, 255);
    }
}

QColor RecordBar::highlightColor()
{
    return QColor(53, 188, 218, 255);
}

void RecordBar::paintRanges(QPainter *painter, const QVector<Range> &ranges, bool highlight) const
{
    // A cached picture has to hold three spans to slide; in cut mode caching is off and one span
    // is enough. For a span of 86400 the half is 129600 or 43200.
    const quint32 half = m_cutMode ? (m_span >> 1) : (quint32(m_span * 3u) >> 1);
    const quint32 windowBegin = m_curTime - half;
    const quint32 windowEnd = m_curTime + half;
    const int top = int(rect().top());
    const int height = int(rect().height());
    for (const Range &r : ranges) {
        if (r.end < windowBegin || r.begin > windowEnd)
            continue;
        const int x1 = timeToX(r.begin);
        const int x2 = timeToX(r.end);
        painter->fillRect(QRect(x1 - 1, top, x2 - x1, height),
                          highlight ? highlightColor() : recordTypeColor(r.recordType));
    }
}

void RecordBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintRanges(painter, m_segments, false);
    paintRanges(painter, m_selectedRanges, true);
    // Drawn last, over the segments and finished selections. A start of 0 counts as none, and min
    // and max allow for a current time before the start.
    if (m_cutMode && m_cutStart != 0) {
        const Range live{std::min(m_curTime, m_cutStart), std::max(m_curTime, m_cutStart), 0};
        paintRanges(painter, {live}, true);
    }
}
