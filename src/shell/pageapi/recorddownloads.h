#pragma once

// How a top-level window hands download requests to the record download
// window without knowing its area: the area provides the RecordDownloader
// service (serviceregistry.h, in registerBackupPages), each window makes one
// downloader in its initForm, as its child and hidden, and forwards the
// pages' requests to it.

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class QWidget;
class RecordInfoBySegment;

class RecordDownloader
{
public:
    using Factory = std::function<RecordDownloader *(QWidget *parent)>;

    virtual ~RecordDownloader() = default;
    // One task per segment: its channel, first range and stream.
    virtual void downloadSegments(const QVector<RecordInfoBySegment> &records) = 0;
    // One task for the span.
    virtual void downloadSpan(const QString &channelUid, const QString &beginTime, const QString &endTime,
                              const int &streamId) = 0;
    // The window (owned by the parent it was made with).
    virtual QWidget *widget() = 0;
    // Raises the window.
    virtual void showWindow() = 0;
};
