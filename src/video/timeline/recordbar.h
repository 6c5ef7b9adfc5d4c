#pragma once

// One channel row of the record timeline: paints the channel's segments for
// a window three spans wide around the current time (in the colour of their
// record type), the parts selected for download, and the selection being
// made. The owner keeps bars item-coordinate cached and pans them by moving
// their group and x offsets, so the cached picture slides while dragging;
// that is why a bar paints three spans. Times are unsigned 32-bit seconds.

#include "clientlib/playback/recordqueryinfo.h"

#include <QtWidgets/QGraphicsRectItem>

class QGraphicsScene;
class RecordBarTextItem;

class RecordBar : public QGraphicsRectItem
{
public:
    // The channel name label is added to scene as an item of its own, so
    // that it stays put while the bars pan and is drawn over them.
    explicit RecordBar(QGraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~RecordBar() override;

    void setCurTime(quint32 time) { m_curTime = time; }
    quint32 curTime() const { return m_curTime; }
    void setSpanTime(quint32 seconds) { m_span = seconds; }
    quint32 spanTime() const { return m_span; }
    void setOffsetX(int offset) { m_offsetX = offset; }
    int offsetX() const { return m_offsetX; }
    void setBarRect(qreal x, qreal y, qreal width, qreal height);

    // The label from the channel's device and name.
    void setChannelInfo(const RecordInfoBySegment &info);
    void setRecordInfo(const RecordInfoBySegment &info);
    const RecordInfoBySegment &recordInfo() const { return m_recordInfo; }
    QString channelUid() const { return m_recordInfo.getChannelUID(); }
    bool hasRecords() const { return !m_segments.isEmpty(); }
    void refreshRecord();

    // true starts a selection at the current time; false ends it there.
    void setCutMode(bool on);
    bool isCutMode() const { return m_cutMode; }
    // The selection so far; an open end becomes the current time.
    void getCutRange(quint32 &start, quint32 &end);
    quint32 getCutStart() const { return m_cutStart; }
    void setCutStart(quint32 time) { m_cutStart = time; }
    QVector<RecordList> cutRanges() const { return m_cutRanges; }
    QVector<RecordList> selectedSegments() const { return m_selected; }

    // Appends the info's ranges to the download ranges; true when it had any.
    bool addDownloadRecord(const RecordInfoBySegment &info);
    QVector<RecordList> downloadRecordList() const { return m_downloadRanges; }
    void clearSelectedRecord();

    void setLabelText(const QString &text);
    QString labelText() const;
    void setLabelColor(const QColor &color);
    RecordBarTextItem *label() const { return m_label; }

    // x in item coordinates of a time.
    virtual int timeToX(quint32 time) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    static QColor recordTypeColor(int recordType);
    static QColor highlightColor();

private:
    friend class RecordBarTextItem;
    struct Range
    {
        quint32 begin;
        quint32 end;
        int recordType;
    };
    static QVector<Range> parse(const QVector<RecordList> &list);
    void rebuildSelected();
    void paintRanges(QPainter *painter, const QVector<Range> &ranges, bool highlight) const;
    void labelDestroyed() { m_label = nullptr; }

    quint32 m_curTime = 0;
    quint32 m_span = 3600;
    int m_offsetX = 0;
    RecordInfoBySegment m_recordInfo;
    QVector<RecordList> m_cutRanges;
    QVector<RecordList> m_selected;
    QVector<RecordList> m_downloadRanges;
    quint32 m_cutStart = 0;
    quint32 m_cutEnd = 0;
    bool m_cutMode = false;
    RecordBarTextItem *m_label = nullptr;
    // Parsed once per change: painting reads them on every refresh.
    QVector<Range> m_segments;
    QVector<Range> m_selectedRanges;
};
