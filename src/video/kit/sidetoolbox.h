#pragma once

// The collapsible side column of the video pages: a QToolBox whose pages
// come in a fixed order, each header with an expanded or collapsed marker
// (the mask flag of its icon tells them apart) and one header carrying a
// button that shows or hides a search line. The live view's and the
// playback page's columns differ only in their pages.
//
// The marker is never state of its own: the open page's header shows the
// expanded marker and every other header the collapsed one, whatever made
// the page current (a click, the owning page, a restored tab).

#include <QtCore/QVector>
#include <QtGui/QIcon>
#include <QtWidgets/QToolBox>

class QAbstractButton;
class QPushButton;

class SideToolBox : public QToolBox
{
    Q_OBJECT
public:
    explicit SideToolBox(QWidget *parent = nullptr);

    QPushButton *searchButton() const { return m_searchButton; }
    bool isSearchShown() const { return m_searchShown; }
    // The marker of an item: true when it shows the expanded icon.
    bool isItemExpanded(int index) const;
    // Makes the page of that number the open one; before the first show it
    // becomes the page the column opens with.
    void showPage(int number);

protected:
    // A page of the column: its number, its widget (null: not made) and
    // the key of its title.
    struct Page
    {
        int number;
        QWidget *widget;
        const char *titleKey;
    };

    // Before the first show: the pages in order, the one made current, the
    // one whose header carries the search button (0: none).
    void setPages(const QVector<Page> &pages, int currentPage, int searchPage);
    void resetSearchShown() { m_searchShown = false; }
    // The search button asks for the search line to be shown or hidden.
    virtual void showSearch(bool shown) = 0;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void slot_toolButtonClicked(QAbstractButton *header);
    void slot_searchClicked();

private:
    void buildItems();
    QWidget *pageWidget(int number) const;
    int indexOfHeader(const QAbstractButton *header) const;
    // Puts the expanded marker on the open page's header only.
    void syncMarkers();

    QIcon m_expandedIcon;
    QIcon m_collapsedIcon;
    QVector<Page> m_pages;
    int m_currentPage = 0;
    int m_searchPage = 0;
    bool m_searchShown = false;
    bool m_firstShow = true;
    // The clicked header's page was already open when the press began (the
    // tool box itself opens a clicked page before the click reaches us).
    bool m_pressedOpenHeader = false;
    QPushButton *m_searchButton = nullptr;
};
