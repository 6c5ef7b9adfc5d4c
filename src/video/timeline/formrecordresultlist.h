#pragma once

// The record timeline under the playback video area: one row per channel
// shown in the playback layout, a time strip with ticks and a current-time
// line, and a column of check boxes for choosing the channels of a download.
// The current time sits in the middle of the width; one span (a day at
// first) fills it. The timeline follows the players' time, moves in time by
// dragging, double clicking, jumping or changing the date, and fetches each
// channel's segments for a window of three spans on its own
// CameraRecordInfoThread. Times are unsigned 32-bit seconds; the signals
// keep the unsigned long of the players' interface.
//
// While the operator drags, the rows are not repainted: their group is moved
// and their x offsets changed, and the cached pictures slide.

#include "clientlib/playback/recordqueryinfo.h"
#include "clientlib/video/playctrlparam.h"
#include "video/timeline/timelinedrag.h"
#include "video/timeline/timelineruler.h"

#include <QtCore/QPointF>
#include <QtCore/QTime>
#include <QtCore/QVector>
#include <QtWidgets/QWidget>

#include <memory>

class CameraRecordInfoThread;
class QGraphicsItemGroup;
class QGraphicsScene;
class QLabel;
class QTimer;
class RecordBar;
class RecordBarListView;
class RecordCutSelection;
class TimeScale;
class TimelineTip;
class ToolBarRect;

namespace Ui {
class FormRecordResultList;
}

class FormRecordResultList : public QWidget
{
    Q_OBJECT
public:
    explicit FormRecordResultList(QWidget *parent = nullptr);
    ~FormRecordResultList() override;

    QString getSelectedWinUid() const { return m_selectedWinUid; }
    // The time under the middle of the width.
    quint32 getCurTime() const { return m_curTime; }
    quint32 getSpanTime() const { return m_span; }
    int maxRows() const { return m_maxRows; }
    int visibleRows() const { return m_visibleRows; }
    bool isCutMode() const;
    bool isDragging() const { return m_drag.isDragging(); }
    // Whether browse is being emitted for a drag in progress.
    bool isDragPreviewRunning() const;
    // Whether the hover tip waits to be shown.
    bool isTipPending() const;

    // The rows in use, top to bottom, and the parts of the form; tests and
    // the benchmark read them.
    QVector<RecordBar *> usedBars() const { return m_usedBars; }
    CameraRecordInfoThread *queryThread() const { return m_thread; }
    ToolBarRect *checkColumn() const { return m_checkColumn; }
    RecordBarListView *view() const { return m_view; }
    TimeScale *timeScale() const { return m_timeScale; }
    QGraphicsItemGroup *barGroup() const { return m_group; }
    QLabel *tipLabel() const;
    const QVector<QWidget *> &rulerTicks() const { return m_ruler.ticks(); }

    // The limits of drags and double clicks.
    static quint32 earliestTime();
    static quint32 latestTime();

public Q_SLOTS:
    void slot_addChannel(const QVector<int> &p_vecChannel);
    void slot_deleteChannel(const QVector<int> &p_vecChannel);
    void slot_clearAllChannel();
    void slot_blankLayoutSelected(int p_nLayoutMode);
    void slot_winSelected(const QString &p_strChannelUid);
    void slot_queryRecordInfoSuccess(const RecordInfoBySegment &p_objRecordInfo);
    void slot_queryFailed(const int &p_nError, const QString &p_strChannelUid);
    void slot_handleTime(const unsigned long &p_ulTime);
    void slot_locateTime(const long &p_nTime);
    void slot_setDate(const QDate &p_Date);
    void slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem);
    void slot_setSpanTime(const unsigned long &p_ulTime);
    // Selection for download.
    void slot_cutRecord();
    void slot_selectRecordUid(const QString &p_strChannelUid, const bool &p_bSelected);
    void slot_clearSelectedRecord();
    void slot_startDownload(const int &p_nStreamId);

Q_SIGNALS:
    void browse(const unsigned long &time);
    void selectrecordtimesegment(const QString &channelUid, const unsigned long &cutStart, const unsigned long &time);
    void stopAllChannel(const PlayerType &type, const bool &all, const bool &p_bWriteLog);
    void showtime(const unsigned long &time);
    void deleteChannel(const QVector<int> &channels);
    void queryError(const QString &error, const QString &channelUid);
    void download(const QVector<RecordInfoBySegment> &request);
    void addRecordData(const unsigned long &time, const QVector<RecordList> &records);
    // (moved by the operator, time); only after a move that started no re-query.
    void updateCurTime(const bool &byOperator, const int &time);
    void showDownloadError(const QString &error);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slot_dragPreview();

private:
    void initForm();
    void showTime(quint32 time);
    int panFor(quint32 time) const;
    void resetPan();
    // True when the move to time started a re-query of every channel.
    bool requeryIfNeeded(quint32 time);
    void operatorMove(quint32 time, bool reportShowtime);
    void setQueryWindow(quint32 centre);
    int precisionOf(quint32 span) const;
    void addRow(const RecordInfoBySegment &info);
    void removeRow(const QString &channelUid);
    void restackBars();
    void endDrag();
    bool inRange(qint64 time) const;
    double secondsPerPixel() const;

    std::unique_ptr<Ui::FormRecordResultList> ui;
    quint32 m_span = 86400;
    quint32 m_curTime = 0;
    TimelineDrag m_drag;
    quint32 m_lastUserTime = 0;
    QVector<RecordBar *> m_usedBars;
    QVector<RecordBar *> m_barPool;
    int m_maxRows = 16;
    int m_visibleRows = 5;
    int m_widthAtLastShow = 0;
    quint32 m_referenceTime = 0;
    bool m_firstShowPending = true;
    TimeScale *m_timeScale = nullptr;
    QTimer *m_dragPreviewTimer = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsItemGroup *m_group = nullptr;
    RecordBarListView *m_view = nullptr;
    QPointF m_home;
    CameraRecordInfoThread *m_thread = nullptr;
    ToolBarRect *m_checkColumn = nullptr;
    QString m_selectedWinUid;
    RecordCutSelection *m_cut = nullptr;
    TimelineRuler m_ruler;
    TimelineTip *m_tip = nullptr;
};
