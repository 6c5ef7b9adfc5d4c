#pragma once

// The recorder person page (the second page of page 30): the tree of the
// online recorders with face analysis and their libraries on the left; on
// the right the persons of the chosen recorder or library, twenty at most a
// page, as a table (list mode) or as picture cards (card mode).
//
// The persons never come in the answer to the query: the answer brings the
// page figures, then the recorder pushes the page's persons in batches
// (DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage), the last batch
// holding only the end record. A batch goes to whoever asked last
// (m_nType: 0 this page, 1 the person dialog, 2 the export dialog). The
// page takes batches only between the answer of its current query and the
// end record, so the batches of a query it replaced are dropped; an 8 s
// guard from the query ends a transfer whose batches never come; pageLoaded
// says a query's transfer ended (its end record came, it had nothing to
// send, it failed or the guard gave it up).
//
// Every question goes out through ClientRequest; the page never waits on
// the server.

#include "ai/kit/nvrlibnode.h"
#include "ai/persons/personlibrarypage.h"
#include "dm/aiimportrecords.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

class AINVRAddLibWidget;
class AINVRExportPersons;
class AINVRLibTreeView;
class FormAddPersonInfo;
class NvrPersonListModel;
class Piclab;
class QTimer;
class TelvarGetArchiveRequestMessage;
class TelvarNvrArchivesDownloadNotifyMessage;
class ZNLoaddingWidget;
class ZNMessageDialog;

using ST_MSGNvrPersonIndexList = std::vector<ST_MSGNvrPersonIndex>;
using ST_MSGDelNvrPersonIndexList = std::vector<ST_MSGDelNvrPersonIndex>;

class AINVRPersonManage : public PersonLibraryPage
{
    Q_OBJECT
public:
    // Receivers of the recorder's person batches.
    enum BatchReceiver { ToPage = 0, ToPersonDialog = 1, ToExportDialog = 2 };
    static constexpr int kGuardMs = 8000;

    explicit AINVRPersonManage(QWidget *parent = nullptr);
    ~AINVRPersonManage() override;

    void initForm() override;
    void retranslateUi() override;

    // Clears the persons, rebuilds the tree and enables the page's buttons
    // when the tree lists a recorder.
    void reloadPage();

    // For tests and the benchmark.
    AINVRLibTreeView *libTree() const { return m_tree; }
    NvrPersonListModel *personModel() const { return m_model; }
    QList<Piclab *> cards() const;
    NvrLibNode currentNode() const { return m_node; }
    int receiver() const { return m_nType; }
    // From a query until its transfer ended, failed or was given up.
    bool isLoading() const;
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    AINVRAddLibWidget *libDialog() const { return m_libDlg; }
    AINVRExportPersons *exportDialog() const { return m_exportDlg; }
    FormAddPersonInfo *personDialog() const { return m_personDlg; }
    const ST_MSGDelNvrPersonIndexList &pendingDeletion() const { return m_idlist; }
    // The last person query sent (page, size, libraries).
    const TelvarGetArchiveRequestMessage &lastQuery() const;
    void setGuardInterval(int ms);
    QList<QPushButton *> commandButtons() const;

public Q_SLOTS:
    void slot_selectedLib(const NvrLibNode &node);
    void slotGoToPage(int pageNum, int pageSize) override;
    void slot_getPersonInfo(int pageNum, int pageSize);
    void slot_getPersonInfoTimeout();
    void slot_nvrArchivesDownloadNotifyMessage(const TelvarNvrArchivesDownloadNotifyMessage &notify);
    void slot_showWarningMessage(const QString &text);

    // Persons.
    void on_pushButtonEnterPerson_clicked();
    void slot_EditPerson();
    void slot_OperatorButtonClicked(ZNOperatorType type, QString personid);
    void slot_addPerson();
    void slot_modifyPerson();
    void slot_reconnectSignal();
    void on_pushButtonDeletePerson_clicked();
    void slot_DeletePerson();
    void slot_confirmToDeletePerson(const ST_MSGDelNvrPersonIndexList &entries);
    void slot_confirmToDeletePersons();
    void slot_deletePersonAndFace(const ST_MSGDelNvrPersonIndexList &entries);

    // Libraries.
    void on_pushButtonAddLib_clicked();
    void on_pushButtonEditLib_clicked();
    void on_pushButtonDeleteLib_clicked();
    void on_pushButtonAddLib_2_clicked();
    void slot_showAddLib(const NvrLibNode &node);
    void slot_showEditLib(const NvrLibNode &node);
    void slot_showDeleteLib(const NvrLibNode &node);
    void slot_finishAddLib();
    void slot_finishEditLib();
    void slot_finishDeleteLib();
    void slot_refreshTree();
    void slot_ShowAddLib();

    // Import and export.
    void on_pushButtonImport_clicked();
    void slot_ImportFile(QString file);
    // The import's result sheet, to copy where the operator says.
    void slot_ChoicePath(QString tmpPath);
    void on_pushButtonExport_clicked();
    void slot_ShowExport(bool ok);

Q_SIGNALS:
    // An import started from the page ended.
    void importFinished();

private:
    void buildForm();
    void endLoading();
    void clearPersons();
    void clearCards();
    void downloadPic(const ST_MSGNvrPersonIndex &person);
    void slot_addWidget(const ST_MSGNvrPersonIndex &person, const QString &picture);
    void openLibDialog(int mode, const NvrLibNode &node);
    void editPerson(const ST_MSGNvrPersonIndex &person);
    void confirm(const QString &key, void (AINVRPersonManage::*slot)());

    AINVRLibTreeView *m_tree;

    // Dialogs.
    ZNMessageDialog *m_confirm;
    AINVRAddLibWidget *m_libDlg = nullptr;
    FormAddPersonInfo *m_personDlg = nullptr;
    AINVRExportPersons *m_exportDlg = nullptr;
    QPointer<QObject> m_importTask;

    // State.
    NvrPersonListModel *m_model;
    ZNLoaddingWidget *m_pLoaddingWidget;
    QTimer *m_guard;
    NvrLibNode m_node;
    int m_nType = ToPage;
    ST_MSGDelNvrPersonIndexList m_idlist;
    // The cards in the order they came, with their persons.
    QList<QPair<Piclab *, ST_MSGNvrPersonIndex>> m_cards;
    // The query on the wire, and whether its batches are awaited.
    quint64 m_queryTicket = 0;
    bool m_awaitingBatches = false;
    bool m_loading = false;
    int m_firstNumber = 1;
    std::unique_ptr<TelvarGetArchiveRequestMessage> m_lastQuery;
};
