#pragma once

// The comparison record search (page 19): the analysis servers' or a face
// recorder's comparison records by library or cameras, time range, person
// type, temperature condition and ID number, one page at a time in the
// comparison grid. The query goes out through ClientRequest (a recorder's
// through ResendingRequest, which sends again while the recorder answers
// "not yet", 30 s at most); the pictures come afterwards: one transfer task
// per platform result (snapshot and library face, through FileRequest), and
// for a recorder after it announces each result's pictures. Every task's
// result is a copy the page keeps by task key; a new search cancels the
// tasks of the one before, so none of them fills a cell; a
// search whose pictures do not all come ends at a time-out with the
// controls enabled. The export (CompareExportJob) reuses the conditions.

#include "ai/compare/comparerecords.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

class CompareExportJob;
class CompareTableWidget;
class CalendarPluginPopup;
class AICompareSearchExport;
class DevProgressDialog;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class ResendingRequest;
class SnapCompareResult;
class TelvarGetSnapCompareResultResponseMessage;
class TelvarDevice;
class TelvarPersonGroup;
class ST_MSGNvrMulitObectDataIndex;
class ZNCheckboxComboBox;
class ZNComboBoxWithTree;
class SearchPageShell;
class ZNPageToolView;
class ZNTreeView;

class AICompareSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AICompareSearchWidget(QWidget *parent = nullptr);
    ~AICompareSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    void processSpecialParam(const ParamMap &params) override;

    // The conditions the controls hold now (what a search or export sends).
    CompareConditions conditions() const;
    int searchMode() const { return m_nSearchMode; }
    CompareTableWidget *grid() const { return m_grid; }
    // A query or its pictures are still on their way.
    bool isSearching() const { return m_searching; }
    // The results of the page shown.
    const std::vector<SnapCompareResult> &results() const { return m_vecResults; }
    CompareExportJob *exportJob() const { return m_exportJob; }
    AICompareSearchExport *exportDialog() const;
    // The last tip shown (tests).
    QString lastTip() const { return m_lastTip; }
    // How long a page's pictures may take before the page gives up on the
    // rest; 30 s unless set.
    static void setPictureTimeout(int ms);
    // The folder the export's save dialog starts in (the last one used).
    static QString lastExportFolder();

Q_SIGNALS:
    // A search ended: its pictures are in, or it failed or timed out.
    void searchEnded(bool ok);

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void showZNCalendarWidget(bool state);
    void slotCalendarChanged(QDateTime startTime, QDateTime stopTime);
    void on_pushButtonSearch_clicked();
    void getPersonType();
    void slotSearchSuccess();
    void slotSearchFailed(const QString &text);
    void slotSearchTypeChanged(int index);
    void on_pushButtonExport_clicked();
    void slotExportParamConfirmed(QString exportRsFileName, int type);
    void on_pushButtonPlatform_clicked();
    void on_pushButtonAiNvr_clicked();
    void slotNvrDeviceSelectChanged(int index);
    void slot_nvrMulitObectDataDownloadNotifyMessage(std::vector<ST_MSGNvrMulitObectDataIndex> infolist);
    void slotRefreshDevTree();
    void slotDeviceInfoChanged(const TelvarDevice &device);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A picture task of the page shown: its result, its index on the page
    // and its pictures.
    struct PictureTask
    {
        std::shared_ptr<SnapCompareResult> result;
        int index = 0;
        bool recorder = false;
        bool stranger = false;
        QString snapPath;
        QString libPath;
    };

    void buildForm();
    void updateModeWidgets();
    void initSearchConditions();
    void refreshPlatformChannels();
    void refreshNvrDevices();
    void loadNvrPersonTypes(int deviceId);
    void loadLibraries();
    void setControlsEnabled(bool enabled);
    void tip(const QString &text, int kind);
    // Shows the answer's page figures and keeps its results; false (the
    // search ended, "TK_DataError") for an empty page.
    bool takePage(TelvarGetSnapCompareResultResponseMessage &answer);
    void showPlatformPage(TelvarGetSnapCompareResultResponseMessage &answer);
    void showNvrPage(TelvarGetSnapCompareResultResponseMessage &answer);
    void startDownloadPic(int index);
    void startNvrDownloadPic(const ST_MSGNvrMulitObectDataIndex &record, int index);
    void queueTask(PictureTask task, long handle, const QList<QPair<QString, QString>> &files);
    void fillCell(const PictureTask &task);
    // The task's files ended; code is the first failure's, 0 when all came.
    void picturesEnded(quint64 key, int code);
    void checkFinished();
    void endSearch(bool ok);
    void cancelSearch();

    CompareTableWidget *m_grid = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    // The page bar's figures and the pages it asks.
    SearchPageShell *m_shell = nullptr;
    QPushButton *m_platform = nullptr;
    QPushButton *m_nvr = nullptr;
    QLabel *m_searchTypeLabel = nullptr;
    QComboBox *m_searchType = nullptr;
    QLabel *m_nvrLabel = nullptr;
    QComboBox *m_nvrDevices = nullptr;
    ZNCheckboxComboBox *m_nvrChannels = nullptr;
    ZNCheckboxComboBox *m_channels = nullptr;
    ZNComboBoxWithTree *m_org = nullptr;
    QLineEdit *m_time = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_temperature = nullptr;
    QLineEdit *m_id = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_export = nullptr;
    QButtonGroup *m_modeGroup = nullptr;

    int m_nSearchMode = 0;
    std::vector<SnapCompareResult> m_vecResults;
    QMap<QString, int> m_mapKeyIndex;
    // Notices that came before their page's answer.
    std::vector<ST_MSGNvrMulitObectDataIndex> m_earlyNotices;
    int m_nNvrSearchId = 0;
    QHash<quint64, PictureTask> m_tasks;
    quint64 m_nextTask = 0;
    int m_cellsLeft = 0;
    bool m_searching = false;
    bool m_awaitingAnswer = false;
    quint64 m_requestTicket = 0;
    QPointer<ResendingRequest> m_resend;
    QTimer *m_pictureTimer = nullptr;
    QTimer *m_pRefreshTimer = nullptr;
    std::vector<TelvarPersonGroup> m_vecPersonGroups;
    ZNTreeView *m_pPersonGroupTree = nullptr;
    CalendarPluginPopup *m_calendar = nullptr;
    QPointer<AICompareSearchExport> m_pExportDialog;
    CompareExportJob *m_exportJob = nullptr;
    QString m_lastTip;
};
