#include "video/playbacktoolbox.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/appstylehelper.h"
#include "video/formdevicewidget.h"
#include "video/operatorwidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace {

QString titleOf(int page)
{
    return AppLanguageTr::translate(page == PlaybackToolBox::DevicePage ? "TK_Device" : "TK_Operation");
}

} // namespace

PlaybackToolBox::PlaybackToolBox(QWidget *parent) : QToolBox(parent)
{
    m_expandedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_show.png"));
    m_expandedIcon.setIsMask(true);
    m_collapsedIcon = QIcon(QStringLiteral(":/images/home/common/tree/tree_hidden.png"));
    m_collapsedIcon.setIsMask(false);
}

void PlaybackToolBox::initToolBox(const Pages &pages)
{
    m_pages = pages;
    m_searchShown = false;
    if (m_pages.devicePage && !m_devicePage) {
        m_devicePage = new FormDeviceWidget(this);
        m_devicePage->setObjectName(QStringLiteral("FormDeviceWidget"));
    }
    if (m_pages.operationPage && !m_operationPage) {
        m_operationPage = new OperatorWidget(this);
        m_operationPage->setObjectName(QStringLiteral("OperatorWidget"));
    }
}

QWidget *PlaybackToolBox::pageOf(int page) const
{
    if (page == DevicePage)
        return m_devicePage;
    if (page == OperationPage)
        return m_operationPage;
    return nullptr;
}

bool PlaybackToolBox::isItemExpanded(int index) const
{
    return index >= 0 && index < count() && itemIcon(index).isMask();
}

void PlaybackToolBox::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        buildItems();
    }
    QToolBox::showEvent(event);
}

void PlaybackToolBox::buildItems()
{
    for (int page : {DevicePage, OperationPage}) {
        if (QWidget *widget = pageOf(page))
            addItem(widget, m_collapsedIcon, titleOf(page));
    }
    if (QWidget *current = pageOf(m_pages.currentPage)) {
        const int index = indexOf(current);
        setCurrentIndex(index);
        setItemIcon(index, m_expandedIcon);
    }
    const QList<QAbstractButton *> headers =
            findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindChildrenRecursively);
    for (QAbstractButton *header : headers) {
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
            connect(m_searchButton, &QPushButton::clicked, this, &PlaybackToolBox::slot_searchClicked);
        }
        connect(header, &QAbstractButton::clicked, this, [this, header] { slot_toolButtonClicked(header); });
    }
}

void PlaybackToolBox::slot_toolButtonClicked(QAbstractButton *header)
{
    int index = 0;
    for (int page : {DevicePage, OperationPage}) {
        if (header->text() == titleOf(page) && pageOf(page)) {
            index = indexOf(pageOf(page));
            break;
        }
    }
    if (isItemExpanded(index)) {
        // The open page's header opens the page below it.
        setItemIcon(index, m_collapsedIcon);
        ++index;
    } else {
        for (int i = 0; i < count(); ++i)
            setItemIcon(i, m_collapsedIcon);
    }
    if (index >= 0 && index < count()) {
        setItemIcon(index, m_expandedIcon);
        setCurrentIndex(index);
    }
}

void PlaybackToolBox::slot_searchClicked()
{
    if (!m_devicePage)
        return;
    m_searchShown = !m_searchShown;
    m_devicePage->setSearchVisible(m_searchShown);
}

void PlaybackToolBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (int page : {DevicePage, OperationPage}) {
            if (QWidget *widget = pageOf(page)) {
                const int index = indexOf(widget);
                if (index >= 0)
                    setItemText(index, titleOf(page));
            }
        }
        return;
    }
    QToolBox::changeEvent(event);
}
