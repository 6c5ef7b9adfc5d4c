#include "video/playbacktoolbox.h"

#include "video/kit/formdevicewidget.h"
#include "video/kit/operatorwidget.h"

PlaybackToolBox::PlaybackToolBox(QWidget *parent) : SideToolBox(parent) {}

void PlaybackToolBox::initToolBox(const Pages &pages)
{
    resetSearchShown();
    if (pages.devicePage && !m_devicePage) {
        m_devicePage = new FormDeviceWidget(this);
        m_devicePage->setObjectName(QStringLiteral("FormDeviceWidget"));
    }
    if (pages.operationPage && !m_operationPage) {
        m_operationPage = new OperatorWidget(this);
        m_operationPage->setObjectName(QStringLiteral("OperatorWidget"));
    }
    setPages({{DevicePage, m_devicePage, "TK_Device"}, {OperationPage, m_operationPage, "TK_Operation"}},
             pages.currentPage, pages.searchButton ? DevicePage : 0);
}

void PlaybackToolBox::showSearch(bool shown)
{
    if (m_devicePage)
        m_devicePage->setSearchVisible(shown);
}
