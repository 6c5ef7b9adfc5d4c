#pragma once

// The person library page over its three sources: the platform's face
// libraries (AIPersonManage), the libraries kept on a recorder
// (AINVRPersonManage) and the persons of a face-panel terminal
// (AIPanelPersonManage). A source is a subclass with its own tree, its own
// questions and rows; this base holds what the three show and do alike,
// under the object names their tests and styles know:
//
// - the frame: the left column (the caption "faceLabel", with an add
//   button right of it where the source adds libraries, above the tree
//   "libTreeWidget"), the library stack "stackedWidgetLib" whose person page
//   "pagePersonLib" starts with the library name "libName", the source's
//   rows of buttons ("pushButtonAddLib", "pushButtonDeleteLib",
//   "pushButtonEditLib" beside the name; the person buttons under the line
//   "line_2"), the views "stackedWidget" (the cards "marginWidget" in
//   "scrollAreaCards", the list "listWidgetMode") and the page bar
//   "widgetPageTool";
// - the list and card buttons ("listPushButton", "marginPushButton"): the
//   mode, then the first page again;
// - the page bar showing an answer's figures, reconnected to slotGoToPage;
// - the texts and styles every source shows;
// - the cards' pictures of the recorder and panel pages (FaceCardDownloads);
// - the person imports of the platform and recorder pages: their dialog,
//   the progress, the copy of the result sheet and the tip, then the first
//   page again.
//
// The page never waits on the server: the sources ask through ClientRequest.

#include "ai/persons/facecarddownloads.h"
#include "ai/kit/archivelibrarypage.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QVector>

#include <functional>
#include <string>
#include <vector>

class DevProgressDialog;
class ImportWidget;
class Piclab;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ZNFlowView;
class ZNPageToolView;
class ZNTableView;

class PersonLibraryPage : public ArchiveLibraryPage
{
    Q_OBJECT
public:
    // Indexes of the views' stack.
    static constexpr int kCardMode = 0;
    static constexpr int kListMode = 1;

    ~PersonLibraryPage() override;

    ZNTableView *table() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pageTool; }
    ImportWidget *importDialog() const { return m_importDlg; }
    DevProgressDialog *importProgress() const { return m_importProgress; }

    // The columns the recorder and panel lists start with: running number,
    // name, gender, birthday, number, type, library (libraryWidth), validity.
    static QVector<ZNTableColumn> personColumns(double libraryWidth);
    static ZNTableData textCell(const QString &text);
    // The running number, keyed by key.
    static ZNTableData numberCell(int number, const QString &key);

Q_SIGNALS:
    // A page of persons was answered (or its question failed) and is shown.
    void pageLoaded();

public Q_SLOTS:
    virtual void slotGoToPage(int pageNum, int pageSize) = 0;
    void on_listPushButton_clicked();
    void on_marginPushButton_clicked();

protected:
    // The page named name, 1336 x 842; kind for a source that edits its
    // libraries through this base (the platform's).
    PersonLibraryPage(const QString &name, QWidget *parent, const LibraryKind &kind = LibraryKind());

    // ---- the frame, built in this order ----
    // The left column (named leftName, 260 to 320 wide): the caption with,
    // when addLibName is given, that add button right of it (addLibWidth
    // wide at least, when above 0), and the source's tree below.
    template<class Tree>
    Tree *buildLeftColumn(const QString &leftName, const char *addLibName = nullptr, int addLibWidth = 0)
    {
        auto *tree = new Tree(startLeftColumn(leftName, addLibName, addLibWidth));
        placeTree(tree);
        return tree;
    }
    // The library stack holding first before (a source's own page, when
    // given), then the person page with its library name (in no layout yet).
    void buildPersonPage(QWidget *before = nullptr);
    // The library name with the add, delete and edit library buttons right
    // of it (each of minimum size when valid), as the person page's first row.
    void addLibraryRow(const QSize &minimum = QSize());
    // A button of the person page named name, with its icon when given.
    QPushButton *addButton(const char *name, const char *icon = nullptr);
    // The person buttons' grid under the line, which spans span columns;
    // enter, delete, import and export are made (in the grid's first columns
    // when sized, of 80 x 30 at least) under the names given.
    QGridLayout *addPersonGrid(int span, const char *enter, const char *del, const char *import, const char *exp,
                               bool sized);
    // The line "line_2" alone.
    QFrame *addLine();
    // The list and card buttons, in no layout yet.
    void makeModeButtons();
    // The views (cards in a scroll area, then the list) and the page bar;
    // makeCards makes the source's flow view in the scroll area (a plain
    // one when not given).
    void addViews(const std::function<ZNFlowView *(QWidget *scroll)> &makeCards = {});

    // ---- the list's rows and the cards ----
    // The cards of a source's (card, person) list, in its order.
    template<class Cards>
    static QList<Piclab *> cardsOf(const Cards &cards)
    {
        QList<Piclab *> list;
        for (const auto &c : cards)
            list.append(c.first);
        return list;
    }

    // ---- behaviour ----
    // Before the views switch to mode (a button's click).
    virtual void modeChanging(int mode) { Q_UNUSED(mode) }
    // An answer's figures on the page bar, reconnected to slotGoToPage.
    void showPageInfo(int pageCount, int pageNum, int pageSize, int total);
    // The first page again, at the page bar's size.
    void reloadFirstPage();
    // The texts of the frame: the title, the caption (captionKey), the
    // buttons the source has, the mode tips, the list's header and the bar.
    void retranslateFrame(const char *captionKey, const QVector<ZNTableColumn> &columns);
    // The styles of the frame and of the buttons the source has.
    void styleFrame(int libNameStyle);

    // The cards' pictures (recorder and panel): the person's first picture
    // fetched, done with the local file (a placeholder when it failed); a
    // person without one is a tip and no card (who names the page in the log).
    void fetchCardPicture(const std::vector<std::string> &pictures, const char *who, FaceCardDownloads::Done done);
    bool cardPicturesPending() const { return m_downloads && !m_downloads->isEmpty(); }
    // Drops the pictures still coming and every card of the flow view.
    void clearFlowCards();

    // The imports (platform and recorder): the dialog, its sheet handed to
    // importFile and its new libraries to refreshTree.
    void createImportDialog(std::function<void(const QString &file)> importFile, std::function<void()> refreshTree);
    void showImportProgress(int total, int failed, int added);
    // The import's result sheet (tmpPath) copied where the operator says,
    // the first page again, and doneText, or the copy's failure, as a tip.
    void finishImport(const QString &tmpPath, const QString &doneText);

    QLabel *m_faceLabel = nullptr;
    QPushButton *m_addLibTop = nullptr;
    QStackedWidget *m_stackLib = nullptr;
    QWidget *m_personPage = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    QLabel *m_libName = nullptr;
    QPushButton *m_addLib = nullptr;
    QPushButton *m_deleteLib = nullptr;
    QPushButton *m_editLib = nullptr;
    QFrame *m_line = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_listButton = nullptr;
    QPushButton *m_cardButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    ZNFlowView *m_flow = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    ImportWidget *m_importDlg = nullptr;
    DevProgressDialog *m_importProgress = nullptr;

private:
    // The left column, its caption laid out; the tree is made in it next.
    QWidget *startLeftColumn(const QString &leftName, const char *addLibName, int addLibWidth);
    void placeTree(QWidget *tree);
    void chooseMode(int mode);

    QHBoxLayout *m_row = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    FaceCardDownloads *m_downloads = nullptr;
};
