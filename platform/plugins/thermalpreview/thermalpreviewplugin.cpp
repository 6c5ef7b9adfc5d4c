/*
 * Makes a new preview page under the given parent on init(), and finds pages again by number
 * through the m_pages list.
 */
#include "plugins/thermalpreview/thermalpreviewplugin.h"

#include "plugins/thermalpreview/thermalpreviewwidget.h"

ThermalPreviewPlugin::ThermalPreviewPlugin(QObject *parent) : QObject(parent) {}

ThermalPreviewPlugin::~ThermalPreviewPlugin() = default;

int ThermalPreviewPlugin::init(QWidget *parent)
{
    return m_pages.add(new ThermalPreviewWidget(parent));
}

BaseWidget *ThermalPreviewPlugin::getWidget(const int &pageNumber)
{
    return m_pages.page(pageNumber);
}
