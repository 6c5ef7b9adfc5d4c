#pragma once

// The person library page: the face library tree on the left; on the right
// the persons of the selected library a page at a time, as a table or as
// picture cards, with a filter shown as removable chips, or the stranger
// library page when the tree's stranger node is selected. Persons are added
// and edited in FormAddPersonInfo, libraries in AddLibWidget; what the user
// may do follows their rights on the selected library, and the server checks
// the same rights again.
//
// The page never waits on the server: each of its questions goes out
// through ClientRequest and is handled when the answer comes (a newer page
// request drops the older one's answer). A page's answer fills the
// PersonListModel, which the table shows and the card view follows;
// PersonPictureLoader brings the cards' pictures into the model.

#include "ai/persons/personlibrarypage.h"
#include "clientlib/widgets/treenode.h"
#include "dm/airecords.h"
#include "message/aimessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <map>
#include <string>
#include <vector>

class AddLibWidget;
class PersonCardView;
class PersonListModel;
class PersonPictureLoader;
class FaceUpdateManagerDlg;
class FilterTipsLab;
class SearchFilterChips;
class FormAddPersonInfo;
class FormLibSet;
class ExportPersons;
class ImportPersonInfoTask;
class LibTreeView;
class Piclab;
class PersonSearchDlg;
class QCheckBox;
class QPushButton;
class QTimer;
class TempLibMainWidget;
class ZNLoaddingWidget;
class ZNMessageDialog;

using TelvarPersonGroupIDList = std::vector<int>;
using TelvarIDList = std::vector<int>;

// What travels with a card's picture download.
struct TelvarPersonFaceInfo
{
    int personId = -99999;
    int groupId = -99999;
    std::string picPath;
    std::string second;
};

class AIPersonManage : public PersonLibraryPage
{
    Q_OBJECT
public:
    explicit AIPersonManage(QWidget *parent = nullptr);
    ~AIPersonManage() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

    // The page and size a load uses: page 1 for a page below 1, and size 50
    // then or for a size below 10.
    static QPair<int, int> normalisedPage(int pageNum, int pageSize);
    // Row buttons a privilege value allows: 2 edit, 4 delete.
    static int operatorMaskOf(int privilege);
    static QString genderText(int gender);
    static QString birthdayText(const std::string &birthday);
    static QString validityText(const std::string &begin, const std::string &end, const QDateTime &now);

    // For tests and the benchmark.
    LibTreeView *libTree() const { return m_tree; }
    const std::vector<TelvarArchive> &pagePersons() const;
    PersonListModel *personModel() const { return m_model; }
    // A question of the page or its tree waits for its answer.
    bool isLoading() const;
    int operatorMask() const { return m_operatorMask; }
    int queryLibId() const { return m_queryLibId; }
    const TelvarGetArchiveRequestMessage &queryRequest() const { return m_request; }
    QList<FilterTipsLab *> chips() const;
    QList<Piclab *> cards() const;
    PersonSearchDlg *filterDialog() const { return m_filterDlg; }
    FormLibSet *libSetDialog() const { return m_libSet; }
    FormAddPersonInfo *personDialog() const { return m_personDlg; }
    AddLibWidget *libDialog() const { return m_libDlg; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    ImportPersonInfoTask *importTask() const;
    ExportPersons *exportDialog() const { return m_exportDlg; }
    // Library id -> path of names counted from libId, for libId and every library below it.
    QHash<int, QString> exportGroupMap(int libId) const;
    FaceUpdateManagerDlg *faceUpdateDialog() const { return m_faceUpdateDlg; }
    std::vector<NODE> librarySnapshot() const { return m_snapshot; }
    // Shows the buttons and row operations a privilege value allows.
    void applyPrivilege(int privilege);

public Q_SLOTS:
    void slotTreeSelect(int libId);
    void slotNoGroup();
    void slotGoToPage(int pageNum, int pageSize) override;
    void slotGetPerson(TelvarPersonGroupIDList &ids, int pageNum = 1, int pageSize = 10);
    void slotRefreshTable();
    void slotRefreshList() override;
    void slotAddWidget(TelvarPersonFaceInfo *FaceInfo);
    void slotCheckBoxShowSubOrgChanged(int state);
    void updateUI();
    void slot_errorInfo(const QString &p_strError, const int &p_nMessageType);

    // Operations on persons and libraries.
    void on_enterPushButton_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, QString personid);
    void slotEditPerson(int personId);
    void slotDeletePerson(int personId);
    void on_deletePushButton_clicked();
    void slotConfirmToDeletePerson(TelvarIDList Idlist);
    void slotConfirmToDeletePersons();
    void slotDeletePersonAndFace(TelvarIDList &ids);
    void slotAddPerson();
    void slotModifyPerson();
    void slotAddLib(int LibId, int parentID, QString code) override;
    void on_pushButtonEditLib_clicked();
    void slotEditLib(int LibId, int parentID, QString code, TelvarPersonGroup *group);
    void createPersonWidget();

    // Filter and refresh settings.
    void on_pushButtonSearch_clicked();
    void slotStartFilterSearch(TelvarGetArchiveRequestMessage req);
    void FilterTipsclose(QString strcontent);
    void on_pushButtonSetLib_clicked();
    // Face photo update tasks.
    void on_pushButtonManualUpdate_clicked();
    // Imports.
    void on_importPushButton_clicked();
    void slotImportFile(QString file);
    void slotUpdatetransResult(int totalTocal, int failtCount, int successCount);
    void slotChoicePath(QString tmpPath);
    // Export.
    void on_exportPushButton_clicked();
    void slotShowExport(const bool &p_bSuccess);

Q_SIGNALS:
    // An import task started from the page ended.
    void signalImportFinish();

private:
    void buildForm();
    void clearFlowLayout();
    void modeChanging(int mode) override;
    void showPage(const TelvarGetArchiveResponseMessage &answer, int pageNum, int pageSize);
    void showPageTool(int pageCount, int pageNum, int pageSize, int total);
    void loadTypeNames();
    void openPersonEditor(const TelvarArchive &person);
    void extendStrategiesTo(std::vector<TelvarArchiveCompareParam> params, const std::vector<NODE> &libraries);
    // The library side (ArchiveLibraryPage).
    NODE selectedLibrary() const override { return m_selected; }
    bool showsRecords() const override;
    void sendLibraryDelete(int libId, const QString &name) override;
    // Extends the strategies that compared with every library.
    void libraryAdded() override;

    // Form (the frame is the base's).
    LibTreeView *m_tree;
    TempLibMainWidget *m_tempLib;
    QPushButton *m_manualUpdate;
    QPushButton *m_setLib;
    QPushButton *m_search;
    QCheckBox *m_showSub;
    PersonCardView *m_cards;

    // State.
    FormAddPersonInfo *m_personDlg = nullptr;
    AddLibWidget *m_libDlg = nullptr;
    ZNMessageDialog *m_confirm;
    PersonSearchDlg *m_filterDlg = nullptr;
    FormLibSet *m_libSet = nullptr;
    ExportPersons *m_exportDlg = nullptr;
    int m_importCounts[3] = {0, 0, 0}; // the import's last report: read, failed, added
    QObject *m_importTaskObject = nullptr;
    FaceUpdateManagerDlg *m_faceUpdateDlg = nullptr;
    SearchFilterChips *m_filterChips = nullptr;
    QString m_lastRowPersonId;
    PersonListModel *m_model;
    PersonPictureLoader *m_pictures;
    ZNLoaddingWidget *m_loading;
    QTimer *m_loadingDelay;
    // The page's question on the wire; a newer one replaces it.
    quint64 m_pageTicket = 0;
    // The filter's "finished" note waits for the filtered page.
    bool m_announceFilter = false;
    int m_queryLibId = 1;
    NODE m_selected;
    TelvarGetArchiveRequestMessage m_request;
    int m_operatorMask = 6;
    std::vector<NODE> m_snapshot;
    bool m_includeSub = false;
    bool m_customer = false;
    TelvarIDList m_idlist;
};
