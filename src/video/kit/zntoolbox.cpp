/*
 * Makes the pages the owner asked for and hands them to the base class, which builds the items at
 * the first show; a page that was not made goes in as null. The device tree's configuration
 * request is joined to this class's own signal while that signal has a receiver: connectNotify and
 * disconnectNotify watch the receivers, and relayDevConfig makes or cuts the link.
 */
#include "video/kit/zntoolbox.h"

#include "clientlib/device/devicewidget.h"
#include "shell/pageapi/maptreepage.h"
#include "shell/pageapi/serviceregistry.h"
#include "video/kit/layoutwidget.h"
#include "video/kit/operatorwidget.h"

#include <QtCore/QMetaMethod>

ZNToolBox::ZNToolBox(QWidget *parent) : SideToolBox(parent) {}

void ZNToolBox::initToolBox(const ToolBoxPages &pages)
{
    m_pages = pages;
    resetSearchShown();
    // The electronic-map tree belongs to the maps, which provide it; without
    // them a tool box that asks for it has no map page.
    if (m_pages.mapPage && !m_mapPage)
        m_mapPage = ServiceRegistry::instance().make<MapTreePage>(this);
    if (m_pages.layoutPage && !m_layoutPage)
        m_layoutPage = new Layoutwidget(this);
    if (m_pages.devicePage && !m_devicePage) {
        m_devicePage = new DeviceWidget(this);
        // A receiver may have connected before the device page existed; connectNotify could link
        // nothing then, so the link is made now.
        if (isSignalConnected(QMetaMethod::fromSignal(&ZNToolBox::clickDevConfig)))
            relayDevConfig(true);
    }
    if (m_pages.operationPage && !m_operationPage)
        m_operationPage = new OperatorWidget(this);
    // The order of this table is the order of the headers. A search page of 0 matches no entry, so
    // no header gets the button.
    setPages({{MapPage, m_mapPage, "TK_ElectronicMap"},
              {LayoutPage, m_layoutPage, "TK_Layout"},
              {DevicePage, m_devicePage, "TK_Device"},
              {OperationPage, m_operationPage, "TK_Operation"}},
             m_pages.currentPage, m_pages.searchButton ? DevicePage : 0);
}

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
    if (pageOf(page))
        showPage(page);
}

void ZNToolBox::relayDevConfig(bool on)
{
    if (!m_devicePage)
        return;
    // connectNotify runs for each new receiver; without the unique connection, a second receiver
    // would make every request arrive twice.
    if (on)
        connect(m_devicePage, &DeviceWidget::clickDevConfig, this, &ZNToolBox::clickDevConfig, Qt::UniqueConnection);
    else
        disconnect(m_devicePage, &DeviceWidget::clickDevConfig, this, &ZNToolBox::clickDevConfig);
}

void ZNToolBox::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&ZNToolBox::clickDevConfig))
        relayDevConfig(true);
    SideToolBox::connectNotify(signal);
}

void ZNToolBox::disconnectNotify(const QMetaMethod &signal)
{
    // Other receivers may remain after one disconnects, so the link is cut only when none is left.
    if (signal == QMetaMethod::fromSignal(&ZNToolBox::clickDevConfig)
        && !isSignalConnected(QMetaMethod::fromSignal(&ZNToolBox::clickDevConfig)))
        relayDevConfig(false);
    SideToolBox::disconnectNotify(signal);
}

void ZNToolBox::showSearch(bool shown)
{
    if (m_devicePage)
        m_devicePage->showSearchEdit(shown);
}
