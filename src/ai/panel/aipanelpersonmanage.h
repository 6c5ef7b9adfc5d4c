#pragma once

// The face-panel person page (the third page of page 30): the face-panel
// terminals the user sees on the left (AIPanelLibTreeView); on the right the
// persons of the chosen terminal, 50 at most a page, as a table (list mode)
// or as picture cards (card mode), narrowed by a name and a gender chosen in
// AiPanelPersonSearchDlg and shown as removable chips; the terminal's
// persons can be wiped after a confirmation. The page reads and wipes only.
//
// Queries go out through DAXPanelFaceLibManager and return at once: a newer
// query drops the answer of the one it replaced, and the downloads of a page
// no longer shown find no card to make.

#include "ai/panel/aipanellibtreeview.h"
#include "ai/persons/personlibrarypage.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>

#include <memory>

class AiPanelPersonSearchDlg;
class FilterTipsLab;
class SearchFilterChips;
class Piclab;
class ST_MSGFacePanelArchive;
class TelvarGetFacePanelArchivesRequestMessage;
class ZNLoaddingWidget;
class ZNMessageDialog;

class AIPanelPersonManage : public PersonLibraryPage
{
    Q_OBJECT
public:
    explicit AIPanelPersonManage(QWidget *parent = nullptr);
    ~AIPanelPersonManage() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The table row of a person with its running number.
    static ZNTableRow tableRowOf(const ST_MSGFacePanelArchive &person, int number);

    // For tests.
    AIPanelLibTreeView *libTree() const { return m_tree; }
    AiPanelPersonSearchDlg *filterDialog() const { return m_filterDlg; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    QList<FilterTipsLab *> chips() const;
    QList<Piclab *> cards() const;
    const TelvarGetFacePanelArchivesRequestMessage &currentRequest() const { return *m_request; }
    PanelLibNode currentNode() const { return m_node; }
    // From a query until its answer and, in card mode, its pictures came.
    bool isLoading() const { return m_loading; }

public Q_SLOTS:
    void slot_selectedLib(const PanelLibNode &node);
    void slot_refreshTree();
    void slot_refreshPersonTable();
    void slotGoToPage(int pageNum, int pageSize) override;
    void slot_getPersonInfo(int pageNum, int pageSize);
    void on_pushButtonClean_clicked();
    void on_pushButtonFilter_clicked();
    void slot_startFilterSearch(const TelvarGetFacePanelArchivesRequestMessage &request);
    // A chip closed: its key, "Name" or "Gender".
    void slot_filterTipsClose(const QString &key);
    void slot_cleanPersonData();

private:
    void buildForm();
    void setButtonsEnabled(bool enabled);
    void clearPersonCards();
    void downloadPic(const ST_MSGFacePanelArchive &person);
    void addPersonCard(const ST_MSGFacePanelArchive &person, const QString &picture);
    void endLoadingWhenDone();

    AIPanelLibTreeView *m_tree;
    QPushButton *m_clean;
    QPushButton *m_filter;

    AiPanelPersonSearchDlg *m_filterDlg = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    ZNLoaddingWidget *m_loadingWidget;
    SearchFilterChips *m_chips = nullptr;
    QList<QPair<Piclab *, QString>> m_cards; // card, person name

    PanelLibNode m_node;
    std::unique_ptr<TelvarGetFacePanelArchivesRequestMessage> m_request;
    int m_rowCounter = 1;
    quint64 m_ticket = 0;
    bool m_loading = false;
};
