#pragma once

// The time axis under the thumbnail grid: a scale with the current time in
// the middle (it covers twice the span of the grid's level), hour or minute
// marks, the record bar of the grid's channel and the zoom buttons. It owns
// the channel's record query worker. Dragging or double-clicking moves the
// time in steps of the level (2 hours, 10 minutes, 1 minute); the move is
// applied on release and either re-queries (the time came near the edge of
// the queried window) or asks the grid to refresh at once (updateCurTime).
// Times are unsigned 32-bit seconds (recordtime).

#include "clientlib/playback/recordlist.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/playback/recordqueryinfo.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QVector>

#include <memory>

class CameraRecordInfoThread;
class GridRecordBar;
class GridTimeMarks;
class QGraphicsItemGroup;
class QGraphicsScene;
class QLabel;
class QPushButton;
class RecordBarListView;
class TimeScale;

class FormGridRecordResultList : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormGridRecordResultList(QWidget *parent = nullptr);
    ~FormGridRecordResultList() override;

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

    // 0 (2-hour cells), 1 (10 minutes) or 2 (1 minute): the number of marks
    // follows and the marks are laid out again.
    void setLevel(int level);
    int level() const { return m_level; }
    // The time in the middle of the scale (no query).
    void setCurrentTime(quint32 time);
    quint32 currentTime() const { return m_curTime; }
    quint32 span() const { return m_span; }
    // The span of the level; a changed span re-queries the channel.
    void applyLevelSpan();
    void queryChannel(const QString &channelUid);
    void clearBars();
    void setMarksVisible(bool visible);
    void setZoomInEnabled(bool enabled);
    void setZoomOutEnabled(bool enabled);

    CameraRecordInfoThread *queryThread() const { return m_thread; }
    int shownBarCount() const { return m_shown.size(); }
    GridRecordBar *shownBar(int index) const;
    // The texts of the shown marks, left to right.
    QStringList markTexts() const;
    // The step a move snaps to at the current level (seconds).
    int snapUnit() const;

Q_SIGNALS:
    // The current time and the records of a finished query.
    void addRecordData(const unsigned long &time, const QVector<RecordList> &records);
    void updateCurTime(const unsigned long &time);
    void showtime(const unsigned long &time);
    void queryError(const QString &error, const QString &channelUid);
    void updateGridType(const int &level);
    void enterStep();

public Q_SLOTS:
    void slot_queryRecordInfoSuccess(const RecordInfoBySegment &p_objRecordInfo);
    void slot_queryFailed(const int &p_nError, const QString &p_strChannelUid);
    void slot_setDate(const QDate &p_Date);
    void slot_handleTime(const unsigned long &p_ulTime);
    void slot_return();
    void slot_enter();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void layoutMarks();
    void updateMarkTexts(quint32 time);
    // Scale, mark texts and bars at time t (a preview while dragging).
    void showTime(quint32 t);
    void moveBarsTo(quint32 t);
    void returnToOrigin();
    void showBar(const RecordInfoBySegment &segment);
    void applyRequeryRule(quint32 t);
    int scaleWidth() const;
    bool withinBounds(qint64 t) const;
    static int precisionOf(quint32 span);

    int m_level = 0;
    int m_markCount = 23;
    quint32 m_span = 86400;
    quint32 m_curTime = 0;
    quint32 m_originTime = 0;
    int m_pendingMove = 0;
    bool m_dragging = false;
    int m_pressX = 0;
    qint64 m_lastMoveMs = 0;
    quint32 m_earliest = 0;
    quint32 m_latest = 0;
    bool m_firstShow = true;
    int m_lastWidth = 0;
    QElapsedTimer m_pressTimer;       // 500 ms debounce of presses
    QElapsedTimer m_doubleClickTimer; // and of double clicks
    const int m_maxBars = 1;          // the grid shows one channel

    QWidget *m_buttonColumn = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_minusButton = nullptr;
    TimeScale *m_scale = nullptr;
    QWidget *m_recordArea = nullptr;
    QGraphicsScene *m_scene = nullptr;
    RecordBarListView *m_view = nullptr;
    QGraphicsItemGroup *m_group = nullptr;
    QPointF m_origin;
    QList<GridRecordBar *> m_pool;
    QList<GridRecordBar *> m_shown;
    std::unique_ptr<GridTimeMarks> m_marks; // over the scale, made with the form
    CameraRecordInfoThread *m_thread = nullptr;
};
