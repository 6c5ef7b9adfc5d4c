#pragma once

// The licence-plate snapshot search (page 28): plate snapshots of the
// checked plate cameras in a time range, optionally by plate text, 50 to a
// page in a table with the plate pictures; row buttons play the clip, show
// the scene with the plate boxed, add the plate to a library or show its
// record; the checked rows replay as a track on the maps; the whole result
// exports to a workbook with the plate pictures (platesearchexport.h).
//
// A page is a search of the page's SnapRetrievalModel (kind Plates): the
// central server's answer, then each record's plate picture from its
// analysis server; the table is filled when every picture of the page has
// come or failed. A stop or a new page ends the page's search (its
// transfers withdrawn, late ones dropped); a scene picture is a transfer of
// its own (FileRequest). The period, search button, time-out, page bar and
// the export's walk over the pages are the search shell's
// (common/search/).

#include "plate/snapsearchpage.h"
#include "plate/platerowbuttons.h"
#include "common/models/asyncsearchlistmodel.h"
#include "message/platemessages.h"
#include "plate/models/snapretrievalmodel.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AddLicensePlateInfo;
class CarBigImageWidget;
class PlateSearchForm;
class QThread;
class SearchExportWalk;
class TelvarDevice;
class TrackReplay;

class AiSearchWidget : public SnapSearchPage
{
    Q_OBJECT
public:
    explicit AiSearchWidget(QWidget *parent = nullptr);
    ~AiSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    // The request of one page of the conditions shown now.
    TelvarGetSnapInfoRequestMessage request(int page, int pageSize) const override;

    // Devices whose plates a search finds: plate cameras (16), multi-object
    // cameras (18) and analysis boxes (5) that detect vehicles or plates.
    static void filterPlateDevices(std::vector<TelvarDevice> &devices);
    // The page the paging bar asks: below page 1 it is page 1 of 1 record;
    // a negative size is 1.
    static void pageAsked(int &page, int &size);
    // The key of a displayed row: its 1-based index, the channel and the
    // plate picture, joined by "#".
    static QString rowKey(int index, const TelvarSnapRetrieval &record);
    // The row buttons of a record: see the record when it is in a library,
    // else add it; play and the scene always.
    static int rowOperators(const TelvarSnapRetrieval &record);
    // The workbook the export proposes in folder.
    static QString defaultExportName(const QString &folder, const QDateTime &now);
    // Where the export proposes to write: the folder used last, else the documents.
    static QString exportFolder();

    bool isExporting() const { return m_exporting; }
    // The running (or last) page's search: its generation and counts.
    quint64 pageTag() const { return m_model->generation(); }
    int totalCount() const { return m_total; }
    const std::vector<TelvarSnapRetrieval> &displayedRecords() const { return m_displayed; }
    CarBigImageWidget *bigImageWidget() const;
    AddLicensePlateInfo *addDialog() const;
    AddLicensePlateInfo *viewDialog() const;
    TrackReplay *trackReplay() const { return m_track; }
    QString exportPath() const { return m_exportPath; }
    int exportRecordCount() const { return int(m_exportRecords.size()); }
    int exportFailedCount() const;

    // The save dialog of the export (a file dialog by default; tests set one).
    void setExportFileChooser(std::function<QString(const QString &proposal)> chooser);

public Q_SLOTS:
    void slot_ExportLicensePlateInfo(bool);
    void on_pushButtonReset_clicked();
    void slot_GoToPage(int page, int size);
    void slot_OperatorButtonClicked(ZNOperatorType type, const QString &key);
    void slot_addToLibSuccess();
    void slot_writeFileResponse(int total, int current);
    void slot_writeFileFinished(bool ok, const QString &error);
    void slot_behaviorTrack();

Q_SIGNALS:
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();
    // A page pass ended: the rows shown (0 after an empty or failed page).
    void pageFilled(quint64 tag, int rows);
    // A search or page request was refused (the tip shown).
    void searchRefused(int code);
    // The scene picture of a row arrived and the viewer shows it.
    void bigPictureShown();
    // The export ended: written or not, and what the page said.
    void exportEnded(bool ok, const QString &message);

protected:
    QVector<NODE> checkedChannels() const override;
    bool searchStarting() override;

private:
    // Results a page holds, on the page and in the export's walk.
    static constexpr int kPageSize = 50;

    void initDeviceTree();
    void stopSearch(const char *tipKey);
    void pageAnswered();
    void pageEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code);
    void startExportBatch(const std::vector<TelvarSnapRetrieval> &batch);
    // A record's export picture ended: local its file, empty when it failed.
    void exportPictureEnded(TelvarSnapRetrieval record, const QString &local);
    void fillTable();
    // The library and validity cells of a row, in the language of the moment.
    static void libraryTexts(const TelvarSnapRetrieval &r, QString &library, QString &validity);
    void relabelRows();
    void clearResults();
    void downloadMaxPic(int index);
    void showBigPicture(const TelvarSnapRetrieval &record);
    void exportBatch(int page);
    void endExport(bool ok, const QString &message);
    void startWriteFile();
    void stopWriter();
    TelvarSnapRetrieval getDisplayedRecord(int index) const;

    std::unique_ptr<PlateSearchForm> ui;
    SearchExportWalk *m_walk;
    // The scene picture on its way; 0 for none.
    quint64 m_sceneTicket = 0;
    std::vector<TelvarSnapRetrieval> m_displayed;
    int m_currentPage = 1;
    int m_pageSize = 50;
    int m_total = 0;
    QPointer<CarBigImageWidget> m_bigImage;
    QPointer<AddLicensePlateInfo> m_addDialog;
    QPointer<AddLicensePlateInfo> m_viewDialog;
    TrackReplay *m_track;
    // The export.
    bool m_exporting = false;
    QString m_exportPath;
    QString m_exportError;
    std::vector<TelvarSnapRetrieval> m_exportRecords;
    TelvarGetSnapInfoRequestMessage m_exportRequest;
    QPointer<QThread> m_writerThread;
    std::function<QString(const QString &)> m_chooseFile;
};
