#pragma once

// The platform side of the plate library page: the library tree on the
// left, the plates of the selected library in a paged table on the right
// with their filter and its chips, adding, editing and deleting plates and
// libraries. Every request goes through ClientRequest; a load never nests
// (a load asked while one runs is dropped).

#include "ai/kit/archivelibrarypage.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/airecords.h"
#include "plate/lib/licenseplatesearchdlg.h"

#include <QtCore/QList>
#include <QtCore/QVector>

#include <memory>
#include <optional>
#include <vector>

class AddLicensePlateInfo;
class AddLicensePlateLib;
class ExportLicensePlateInfo;
class FilterTipsLab;
class SearchFilterChips;
class LicensePlateLibForm;
class LicensePlateLibTrreView;
class PlateLibWorkbooks;
class ZNMessageDialog;

using TelvarIDList = std::vector<int>;
using TelvarArchiveGroupIDList = std::vector<int>;

class LicensePlateLib : public ArchiveLibraryPage
{
    Q_OBJECT
public:
    explicit LicensePlateLib(QWidget *parent = nullptr);
    ~LicensePlateLib() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

    LicensePlateLibTrreView *tree() const;
    int currentLibId() const { return m_curLibId; }
    const std::vector<TelvarArchive> &plates() const { return m_plates; }
    bool isBusy() const { return m_busy; }
    LicensePlateSearchDlg *filterDialog() const { return m_filter; }
    AddLicensePlateLib *libraryDialog() const { return m_libDialog; }
    AddLicensePlateInfo *plateEditor() const { return m_editor; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    ExportLicensePlateInfo *exportDialog() const { return m_export; }
    bool isTransferring() const;
    QList<FilterTipsLab *> chips() const;
    // The columns of the plate table.
    static QVector<ZNTableColumn> columns();

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void slotGetLicensePlate(TelvarArchiveGroupIDList &Idlist, int pageNum = 1, int pageSize = 10);
    void slotRefreshTable();
    void slotRefreshList() override;
    void slotTreeSelect(int LibId);
    void slotCheckBoxShowSubOrgChanged(int state);
    void updateUI();
    void on_pushButtonSearch_clicked();
    void slotStartFilterSearch(LicensePlateLibFilterParam filterParam);
    void FilterTipsclose(QString strcontent);
    void on_enterPushButton_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, QString personid);
    void on_deletePushButton_clicked();
    void slotConfirmToDeletePerson(TelvarIDList Idlist);
    void slotConfirmToDeletePersons();
    void slotDeletePersonAndFace(TelvarIDList &Idlist);
    void createAddLicensePlateInfoWidget();
    void slotAddPerson();
    void slotModifyPerson();
    void slot_closeLicensePlateDlg();
    // Libraries.
    void on_pushButtonEditLib_clicked();
    void slotAddLib(int LibId, int parentID, QString code) override;
    void slotEditLib(int LibId, int parentID, QString code, TelvarArchiveGroup *group);
    // Workbooks.
    void on_importPushButton_clicked();
    void on_exportPushButton_clicked();
    void slotImportFileSelected(QString path);
    void slot_StartExportLicensePlate(QString filepath);
    void slotExportSuccess();

Q_SIGNALS:
    // A load of the plate list ended (ok or not).
    void platesLoaded(bool ok);
    // An export page of plates arrived (fetched so far), before the next is asked.
    void exportPageAnswered(int fetched);
    // An export ended: written, or refused with the tip shown.
    void exportFinished(bool ok);
    // An import ended: plates sent, of them added, rows refused before sending.
    void importFinished(int sent, int added, int refused);
    // The comparison parameters were rewritten after a library was added.
    void compareParamsRefreshed(int sent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The library side (ArchiveLibraryPage).
    NODE selectedLibrary() const override { return m_curNode; }
    void sendLibraryDelete(int libId, const QString &name) override;
    // The strategies that compared with every library get the new one.
    void libraryAdded() override;
    void showLibButtons(int privilege);
    void showOutcome(const QString &text, int kind);

    std::unique_ptr<LicensePlateLibForm> ui;
    AddLicensePlateInfo *m_editor = nullptr;
    AddLicensePlateLib *m_libDialog = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    QString m_operatedId;
    std::vector<TelvarArchive> m_plates;
    bool m_busy = false;
    // What an add, change or delete came to, shown when the reload it
    // started ends (the reload's own tip would cover it).
    QString m_outcomeTip;
    int m_outcomeKind = 1;
    // The page asked while a load was on its way (page number, size), read
    // when that load ends.
    std::optional<QPair<int, int>> m_nextLoad;
    int m_curLibId = 2;
    NODE m_curNode;
    TelvarIDList m_idlist;
    QVector<NODE> m_lastNodes;
    bool m_includeSub = false;
    QPoint m_searchPos;
    QString m_plateFilter;
    QString m_remarkFilter;
    SearchFilterChips *m_filterChips = nullptr;
    LicensePlateSearchDlg *m_filter = nullptr;
    ExportLicensePlateInfo *m_export = nullptr;
    PlateLibWorkbooks *m_workbooks = nullptr;
};
