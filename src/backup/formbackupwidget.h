#pragma once

// The record download window: running tasks and finished tasks in two tabs,
// and whether a new download raises the window. Download requests become
// tasks here (one per requested range); the workers' progress and failure
// events arrive here and go to the tables, and a task at 100 % moves to the
// finished tab. Closing only hides it: the downloads go on.
//
// Files land in the download directory, in one folder per device name (made
// one safe path component), named after the range:
// <dir>/<device>/yyyyMMddhhmmss_yyyyMMddhhmmss.ts

#include "clientlib/widgets/zndialog.h"
#include "shell/pageapi/recorddownloads.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QVector>

class FormBackupedWidget;
class FormBackupingWidget;
class ReadWriteBackupXML;
class RecordInfoBySegment;
struct BackupTaskInfo;

namespace Ui { class FormBackupWidget; }

class FormBackupWidget : public ZNDialog, public RecordDownloader
{
    Q_OBJECT
public:
    explicit FormBackupWidget(QWidget *parent = nullptr);
    // Stops every download first, so what they reported last is kept.
    ~FormBackupWidget() override;

    // A device name as one folder name: no separators, control characters
    // or characters other systems refuse, never "." or "..", at most 100
    // characters; "_" when nothing is left.
    static QString safeFolderName(const QString &name);

    // RecordDownloader
    void downloadSegments(const QVector<RecordInfoBySegment> &records) override { slot_download(records); }
    void downloadSpan(const QString &channelUid, const QString &beginTime, const QString &endTime,
                      const int &streamId) override
    {
        slot_download(channelUid, beginTime, endTime, streamId);
    }
    QWidget *widget() override { return this; }
    void showWindow() override;

    FormBackupingWidget *runningTable() const;
    FormBackupedWidget *finishedTable() const;
    ReadWriteBackupXML *taskFile() const { return m_xml.data(); }

public Q_SLOTS:
    void slot_download(const QVector<RecordInfoBySegment> &records);
    void slot_download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                       const int &streamId);
    void slot_close();
    void slot_isPopupBackupWnd(bool noPopup);

protected:
    bool event(QEvent *event) override;
    void retranslateUi() override;
    void initForm() override;

private:
    // The task of one range, or false (logged) for an invalid request.
    bool buildTask(const QString &channelUid, const QString &beginTime, const QString &endTime, int streamId,
                   BackupTaskInfo &task) const;
    void handleProgress(QEvent *event);
    void handleFailure(QEvent *event);

    QScopedPointer<Ui::FormBackupWidget> ui;
    QScopedPointer<ReadWriteBackupXML> m_xml;
};
