/*
 * Stacks the requested pages in a tool box and manages by itself which header looks open.
 * initToolBox creates the page widgets, the first show turns them into items, and from then on
 * header clicks go through slot_toolButtonClicked. The open or closed state is stored in each
 * item's icon, and headers are matched to pages by their translated title, so icons and titles
 * must stay in step with the pages.
 */
#include "video/zntoolbox.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/appstylehelper.h"
#include "video/devicewidget.h"
#include "video/layoutwidget.h"
#include "video/operatorwidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace {

// Ordered by page number: titleOf reads entry page - 1, so page 1 takes the first key and only 1
// to 4 are valid.
const char *const kTitleKeys[] = {"TK_ElectronicMap", "TK_Layout", "TK_Device", "TK_Operation"};

QString titleOf(int page)
{
    return AppLanguageTr::translate(kTitleKeys[page - 1]);
}

} // namespace

ZNToolBox::ZNToolBox(QWidget *parent) : QToolBox(parent)
{
    // The mask flag tells the open item's marker from the others'.
    m_expandedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_show.png"));
    m_expandedIcon.setIsMask(true);
    m_collapsedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_hidden.png"));
    m_collapsedIcon.setIsMask(false);
}

// Call it before the first show, because items are built just once, from the pages that exist
// then. A repeated call keeps the page widgets already created.
void ZNToolBox::initToolBox(const ToolBoxPages &pages)
{
    m_pages = pages;
    m_searchShown = false;
    // The electronic-map tree belongs to the maps; a tool box that asks for
    // it gets no map page until they exist.
    if (m_pages.layoutPage && !m_layoutPage)
        m_layoutPage = new Layoutwidget(this);
    if (m_pages.devicePage && !m_devicePage) {
        m_devicePage = new DeviceWidget(this);
        connect(m_devicePage, &DeviceWidget::clickDevConfig, this, &ZNToolBox::clickDevConfig);
    }
    if (m_pages.operationPage && !m_operationPage)
        m_operationPage = new OperatorWidget(this);
}

// Null stands for a page that was not created, so callers test the result before using it.
QWidget *ZNToolBox::pageOf(int page) const
{
    switch (page) {
    case MapPage: return m_mapPage;
    case LayoutPage: return m_layoutPage;
    case DevicePage: return m_devicePage;
    case OperationPage: return m_operationPage;
    default: return nullptr;
    }
}

void ZNToolBox::setCurrentPage(int page)
{
    if (QWidget *widget = pageOf(page)) {
        const int index = indexOf(widget);
        // Until the first show the pages are not items and indexOf gives -1, so the request is
        // dropped; m_pages.currentPage decides which page opens first.
        if (index >= 0)
            setCurrentIndex(index);
    }
}

bool ZNToolBox::isItemExpanded(int index) const
{
    return index >= 0 && index < count() && itemIcon(index).isMask();
}

void ZNToolBox::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        buildItems();
    }
    QToolBox::showEvent(event);
}

void ZNToolBox::buildItems()
{
    for (int page = MapPage; page <= OperationPage; ++page) {
        // Pages that were not created are skipped, so an item's index can differ from its page
        // number; code elsewhere goes through indexOf.
        if (QWidget *widget = pageOf(page))
            addItem(widget, m_collapsedIcon, titleOf(page));
    }
    if (QWidget *current = pageOf(m_pages.currentPage)) {
        const int index = indexOf(current);
        setCurrentIndex(index);
        setItemIcon(index, m_expandedIcon);
    }
    // QToolBox creates a header button with each item and gives it this internal object name, so
    // the search has to follow the addItem calls.
    const QList<QAbstractButton *> headers =
            findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindChildrenRecursively);
    for (QAbstractButton *header : headers) {
        // The header carries no page number, so the device page is recognised by its title in the
        // current language.
        if (header->text() == titleOf(DevicePage) && m_pages.searchButton && !m_searchButton) {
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
            connect(m_searchButton, &QPushButton::clicked, this, &ZNToolBox::slot_searchClicked);
        }
        connect(header, &QAbstractButton::clicked, this, [this, header] { slot_toolButtonClicked(header); });
    }
}

// QToolBox's own click handler was connected first and has already made the clicked item current.
// currentIndex() therefore cannot tell whether the item was open before the click, but its icon
// can.
void ZNToolBox::slot_toolButtonClicked(QAbstractButton *header)
{
    const QString text = header->text();
    int index = 0;
    for (int page : {LayoutPage, MapPage, DevicePage, OperationPage}) {
        if (text == titleOf(page)) {
            index = indexOf(pageOf(page));
            break;
        }
    }
    if (isItemExpanded(index)) {
        // The open page's header opens the page below it.
        setItemIcon(index, m_collapsedIcon);
        // With three items and item 1 open, a click on its header closes marker 1 and opens item
        // 2.
        ++index;
    } else {
        // Every marker is closed first, so that only the clicked item ends up with the open one.
        for (int page : {LayoutPage, MapPage, DevicePage, OperationPage}) {
            if (QWidget *widget = pageOf(page))
                setItemIcon(indexOf(widget), m_collapsedIcon);
        }
    }
    if (index >= 0 && index < count()) {
        setItemIcon(index, m_expandedIcon);
        setCurrentIndex(index);
    }
}

void ZNToolBox::slot_searchClicked()
{
    if (!m_devicePage)
        return;
    // The button is a toggle: the first click after initToolBox shows the search field and the
    // next one hides it.
    m_searchShown = !m_searchShown;
    m_devicePage->showSearchEdit(m_searchShown);
}

// Besides the display, this keeps header clicks working after a language change: a header left
// with its old text would match no title in slot_toolButtonClicked and be treated as item 0.
void ZNToolBox::retitle()
{
    for (int page = MapPage; page <= OperationPage; ++page) {
        if (QWidget *widget = pageOf(page)) {
            const int index = indexOf(widget);
            if (index >= 0)
                setItemText(index, titleOf(page));
        }
    }
}

void ZNToolBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retitle();
        return;
    }
    QToolBox::changeEvent(event);
}
