#pragma once

// The attribute search's export dialog: with or without pictures, into a
// chosen workbook. It runs the page's last query again on every analysis
// server of the selected channels (each answers alone, every match, in
// batches), downloads a picture per result into "pic/" beside the workbook
// while keeping the servers' pushes in step with the downloads (stopped at
// 7000 open downloads, started again at 3000, none queued from 9999), and
// hands the rows to CategoricalPropertyWriteExecl on a thread of its own.
// A run ends when every server that accepted has sent its end batch and
// each of its results is handled, at the time-out, or when all refuse.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DevProgressDialog;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class ST_MSGQueryCategoricalPropertyFaceNotify;
class ST_MSGQueryCategoricalPropertyFaceReq;
class TelvarQueryCategoricalPropertyFaceNotifyMessage;
class ZNLoaddingWidget;

class FormExportSet : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kStopAt = 7000;
    static constexpr int kStartAt = 3000;
    static constexpr int kMaxOutstanding = 9999;
    static constexpr int kTimeoutMs = 30000;

    explicit FormExportSet(QWidget *parent = nullptr);
    ~FormExportSet() override;

    void setQueryCondition(const ST_MSGQueryCategoricalPropertyFaceReq &condition);
    void setIAUChannelMap(const QMap<int, std::vector<std::string>> &map);
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

    // Asks for the workbook's path (a save dialog unless replaced: tests).
    void setPathChooser(std::function<QString(const QString &start)> chooser) { m_chooser = std::move(chooser); }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Tests throttle small exports.
    void setThrottle(int stopAt, int startAt, int maxOutstanding)
    {
        m_stopAt = stopAt;
        m_startAt = startAt;
        m_maxOutstanding = maxOutstanding;
    }
    // The sum of the servers' totals of the last run, and its rows.
    int expectedTotal() const { return total(); }
    bool isRunning() const { return m_running; }
    int outstandingDownloads() const { return int(m_outstanding.size()); }
    // How often the servers were asked to stop and to start again.
    int noticeStops() const { return m_stops; }
    int noticeStarts() const { return m_starts; }
    // A batch of any attribute search (DaxClient's notice signal).
    void slotNotice(const TelvarQueryCategoricalPropertyFaceNotifyMessage &notice);

Q_SIGNALS:
    void setExportTipsSignal(QString context, int messageType);
    // The run ended (written: every file saved).
    void exportFinished(bool written);

public Q_SLOTS:
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonOK_clicked();
    void slotGroupButtonClicked(int id);
    void slot_writeFileResponse(int total, int currNum);
    void slot_writeFileFinished();
    void slotOutTime();
    void slotRetransmissOutTime();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    struct Pending;
    void exprotLogicProcessing(int page, int pageSize);
    void processPending();
    void handleResult(const ST_MSGQueryCategoricalPropertyFaceNotify &result);
    void downloadPic(const ST_MSGQueryCategoricalPropertyFaceNotify &result);
    void downloadEnded(quint64 key, bool ok);
    void addRow(const ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &picture);
    void addFailedRow(const ST_MSGQueryCategoricalPropertyFaceNotify &result);
    void updateDownloadProgress();
    void checkComplete();
    void startWriteFile();
    void endRun(bool written);
    // Stops the timers and drops the pictures still asked or arriving.
    void dropTransfers();
    void resetExportState();
    int total() const;

    QLabel *m_title = nullptr;
    QLabel *m_mode = nullptr;
    QRadioButton *m_noPixmap = nullptr, *m_smallPixmap = nullptr, *m_bigPixmap = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_close = nullptr;
    QButtonGroup *m_group = nullptr;
    QTimer *m_timer = nullptr;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_sliceTimer = nullptr;
    int m_picMode = 0;
    int m_timeoutMs = kTimeoutMs;
    int m_stopAt = kStopAt;
    int m_startAt = kStartAt;
    int m_maxOutstanding = kMaxOutstanding;
    std::function<QString(const QString &)> m_chooser;
    QString m_workbookPath;
    std::unique_ptr<ST_MSGQueryCategoricalPropertyFaceReq> m_condition;
    QMap<int, std::vector<std::string>> m_iauChannelMap;

    // The run.
    bool m_running = false;
    bool m_writing = false;
    bool m_accepted = false;
    QSet<QString> m_asked;    // servers sent the query
    QSet<QString> m_refused;
    QSet<QString> m_ended;    // servers whose end batch came
    QMap<QString, int> m_serverTotals;
    QList<std::pair<QString, std::vector<ST_MSGQueryCategoricalPropertyFaceNotify>>> m_pending;
    std::map<quint64, std::unique_ptr<ST_MSGQueryCategoricalPropertyFaceNotify>> m_outstanding;
    std::map<quint64, QString> m_outstandingPath;
    quint64 m_nextKey = 0;
    QVector<QStringList> m_rows;
    int m_received = 0;
    int m_downloaded = 0;
    int m_failed = 0;
    QString m_lastError;
    QHash<QString, QString> m_deviceNames;
    QPointer<DevProgressDialog> m_progress;
    QPointer<DevProgressDialog> m_writeProgress;
    QPointer<ZNLoaddingWidget> m_loading;
    bool m_savedAll = false;

    // The servers' notice state, kept from run to run.
    bool m_notifying = true;
    int m_lastControl = 1;
    int m_noticeRetries = 0;
    QStringList m_pendingServers;
    int m_noticeAnswers = 0;
    int m_stops = 0;
    int m_starts = 0;
};
