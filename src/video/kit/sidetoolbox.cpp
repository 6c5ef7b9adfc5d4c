/*
 * Fills the tool box late: until the first show event it only keeps a table of pages, which
 * buildItems then turns into items, wired headers and a search button. From there on the tool
 * box's current index decides what is open, and syncMarkers copies it into the header icons after
 * a page change. A press on a header records whether its page was already open, because the click
 * handler runs after the tool box has switched pages. setPages has to be called before the first
 * show, as buildItems runs once.
 */
#include "video/kit/sidetoolbox.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "video/kit/videoresources.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

SideToolBox::SideToolBox(QWidget *parent) : QToolBox(parent)
{
    // The markers are the kit's pictures: a column made by another area's
    // page needs them registered too.
    VideoResources::init();
    m_expandedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_show.png"));
    // The two icons must differ in this flag: isItemExpanded and syncMarkers read a header's state
    // back from it.
    m_expandedIcon.setIsMask(true);
    m_collapsedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_hidden.png"));
    m_collapsedIcon.setIsMask(false);
    connect(this, &QToolBox::currentChanged, this, &SideToolBox::syncMarkers);
}

void SideToolBox::setPages(const QVector<Page> &pages, int currentPage, int searchPage)
{
    m_pages = pages;
    m_currentPage = currentPage;
    m_searchPage = searchPage;
}

QWidget *SideToolBox::pageWidget(int number) const
{
    for (const Page &page : m_pages) {
        if (page.number == number)
            return page.widget;
    }
    return nullptr;
}

bool SideToolBox::isItemExpanded(int index) const
{
    return index >= 0 && index < count() && itemIcon(index).isMask();
}

// An unknown number, or a page whose widget is null, is dropped here and does not replace the
// remembered page.
void SideToolBox::showPage(int number)
{
    QWidget *widget = pageWidget(number);
    if (!widget)
        return;
    if (m_firstShow) {
        m_currentPage = number;
        return;
    }
    const int index = indexOf(widget);
    if (index >= 0)
        setCurrentIndex(index);
}

void SideToolBox::syncMarkers()
{
    const int open = currentIndex();
    for (int i = 0; i < count(); ++i) {
        const bool expanded = i == open;
        if (itemIcon(i).isMask() != expanded)
            setItemIcon(i, expanded ? m_expandedIcon : m_collapsedIcon);
    }
}

// QToolBox offers no way from a header button to its index, so the header's text is compared with
// the item texts; this relies on page titles that differ.
int SideToolBox::indexOfHeader(const QAbstractButton *header) const
{
    for (const Page &page : qAsConst(m_pages)) {
        if (page.widget && header->text() == itemText(indexOf(page.widget)))
            return indexOf(page.widget);
    }
    return -1;
}

void SideToolBox::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        buildItems();
    }
    QToolBox::showEvent(event);
}

void SideToolBox::buildItems()
{
    // Pages without a widget get no item, so an index is not a page number: with only pages 3 and
    // 4 made, page 3 sits at index 0.
    for (const Page &page : qAsConst(m_pages)) {
        if (page.widget)
            addItem(page.widget, m_collapsedIcon, AppLanguageTr::translate(page.titleKey));
    }
    if (QWidget *current = pageWidget(m_currentPage))
        setCurrentIndex(indexOf(current));
    // setCurrentIndex emits nothing when the wanted page is already current, so the markers are
    // set here as well.
    syncMarkers();
    QString searchTitle;
    for (const Page &page : qAsConst(m_pages)) {
        if (page.number == m_searchPage && page.widget)
            searchTitle = AppLanguageTr::translate(page.titleKey);
    }
    const QList<QAbstractButton *> headers =
            findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindChildrenRecursively);
    for (QAbstractButton *header : headers) {
        if (!searchTitle.isEmpty() && header->text() == searchTitle && !m_searchButton) {
            m_searchButton = new QPushButton(header);
            m_searchButton->setObjectName(QStringLiteral("pushButtonToolBoxSearch"));
            auto *layout = new QHBoxLayout(header);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_searchButton, 0, Qt::AlignRight);
            m_searchButton->setFixedSize(30, 30);
            m_searchButton->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/search.png")));
            AppStyleHelper::updateWidgetStyle(m_searchButton, 4);
            m_searchButton->setFocusPolicy(Qt::NoFocus);
            m_searchButton->show();
            connect(m_searchButton, &QPushButton::clicked, this, &SideToolBox::slot_searchClicked);
        }
        // addItem connected the tool box's own click slot earlier, and Qt runs slots in connection
        // order, so the open page has to be noted at the press.
        connect(header, &QAbstractButton::pressed, this,
                [this, header] { m_pressedOpenHeader = indexOfHeader(header) == currentIndex(); });
        connect(header, &QAbstractButton::clicked, this, [this, header] { slot_toolButtonClicked(header); });
    }
}

void SideToolBox::slot_toolButtonClicked(QAbstractButton *header)
{
    // A closed header's page is open already (the tool box opened it); the
    // open page's header opens the page below it, the last one stays open.
    const bool wasOpen = m_pressedOpenHeader;
    m_pressedOpenHeader = false;
    const int index = indexOfHeader(header);
    // With four pages, a click on the open index 1 opens 2, while for the open index 3 the test 4
    // < 4 fails and it stays.
    if (wasOpen && index >= 0 && index + 1 < count())
        setCurrentIndex(index + 1);
    syncMarkers();
}

void SideToolBox::slot_searchClicked()
{
    if (!pageWidget(m_searchPage))
        return;
    m_searchShown = !m_searchShown;
    showSearch(m_searchShown);
}

void SideToolBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Before the first show indexOf gives -1 and nothing is set; buildItems translates the
        // titles then.
        for (const Page &page : qAsConst(m_pages)) {
            const int index = page.widget ? indexOf(page.widget) : -1;
            if (index >= 0)
                setItemText(index, AppLanguageTr::translate(page.titleKey));
        }
        return;
    }
    QToolBox::changeEvent(event);
}
