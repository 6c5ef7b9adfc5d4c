#pragma once

// The spans of the record timeline's rows chosen for a download: the cut
// started on every row with recordings and ticked in the check column, one
// start the rows share (the first that has one), and the download of the
// ticked rows' spans, each at least five seconds long. The rows stay the
// timeline's; this only marks them.

#include "clientlib/playback/recordqueryinfo.h"

#include <QtCore/QObject>
#include <QtCore/QVector>

class RecordBar;
class ToolBarRect;

class RecordCutSelection : public QObject
{
    Q_OBJECT
public:
    // bars: the timeline's rows in use, read at each call.
    RecordCutSelection(const QVector<RecordBar *> &bars, ToolBarRect *checkColumn, QObject *parent);

    bool isCutMode() const { return m_cutMode; }
    // The cut started on every row with recordings, each ticked.
    void cut();
    // A row ticked (its cut started) or unticked (its selection cleared).
    void select(const QString &channelUid, bool selected);
    // Every row's selection and tick cleared, the column hidden.
    void clear();
    // The ticked rows' spans asked as one download of stream.
    void startDownload(int stream);
    // The time moved to time: each row being cut reports its span so far.
    void follow(quint32 time);
    // A row left: the shared start is the first remaining row's.
    void rowsChanged();
    // Every row gone.
    void reset();

Q_SIGNALS:
    void download(const QVector<RecordInfoBySegment> &request);
    // Nothing ticked, or every span too short.
    void refused(const QString &error);
    void spanShown(const QString &channelUid, const unsigned long &start, const unsigned long &time);

private:
    void startOn(const QString &channelUid);
    void endOn(const QString &channelUid);

    const QVector<RecordBar *> &m_bars;
    ToolBarRect *m_checks;
    quint32 m_sharedStart = 0;
    bool m_cutMode = false;
};
