#pragma once

// Page 37: the thermal snapshots of the checked channels over a time range,
// page by page as picture cells downloaded from the platform, a picture
// shown large, and the export of every page of a search into a folder tree.

#include "clientlib/widgets/basewidget.h"
#include "dm/telvarenums.h"

#include <memory>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class ST_MSGThermalSnapInfo;
class TelvarDevice;
class TelvarGetThermalSnapResponseMessage;

class FormSnapshotRetrieval : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormSnapshotRetrieval(QWidget *parent = nullptr);
    ~FormSnapshotRetrieval() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // For tests: whether a search or an export waits for its downloads, and
    // the folder of the running (or last) export.
    bool isSearching() const;
    bool isExporting() const;
    // Starts an export into folder as the Export button does after its
    // folder dialog.
    void exportTo(const QString &folder);

Q_SIGNALS:
    // An export ended: ok false when a page could not be read or a picture
    // could not be written (failures of them), with the pictures written.
    void exportFinished(bool ok, int written, int failures);

public Q_SLOTS:
    void slot_pushButtonReset_clicked();
    void slot_GoToPage(int pageNum, int pageSize);
    void slot_AddWidget(ST_MSGThermalSnapInfo *snapInfo);
    void slot_ExportImage(bool checked);
    void slot_showPicBrowser(const QString &path);
    void slot_DeviceInfoChanged(TelvarDevice device, TelvarOperatorType type);
    void slot_treeItemClicked(const Node &node);

private:
    // Shows a searched page's answer and queues its pictures.
    void showPage(const TelvarGetThermalSnapResponseMessage &response, int pageSize);
    // The page query's waiting state ends: the time and reset controls again.
    void endPaging();
    // A search asked with the search button.
    void startSearch();
    // Asks a page of the export; its answer queues the pictures.
    void askExportPage(int page);
    // One page of an export: its pictures queued into the folder tree;
    // those that cannot be queued count as failed.
    void queueExportDownloads(const std::vector<ST_MSGThermalSnapInfo> &snaps);
    void exportEnded(bool ok);
    // A picture of a search page ended; snap names it by its local file.
    void snapEnded(const ST_MSGThermalSnapInfo &snap, int search, bool ok);

    class Private;
    std::unique_ptr<Private> d;
};
