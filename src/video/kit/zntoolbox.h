#pragma once

// The collapsible side column of the video pages: a QToolBox with up to four
// pages in a fixed order (electronic-map tree, saved layouts, device tree,
// operation panel). The owning page picks the pages and the first current
// one; each header shows whether its page is the open one, the device header
// carries a button that shows the tree's search line, and the device tree's
// request to configure a device is relayed.

#include "clientlib/widgets/pagerequest.h"

#include "video/kit/sidetoolbox.h"

class DeviceWidget;
class Layoutwidget;
class OperatorWidget;

// Which pages a tool box has; current page 1 map, 2 layout, 3 device, 4 operation.
struct ToolBoxPages
{
    bool mapPage = false;
    bool layoutPage = false;
    bool devicePage = true;
    bool operationPage = false;
    bool searchButton = true;
    int currentPage = 3;
};

class ZNToolBox : public SideToolBox
{
    Q_OBJECT
public:
    enum Page { MapPage = 1, LayoutPage = 2, DevicePage = 3, OperationPage = 4 };

    explicit ZNToolBox(QWidget *parent = nullptr);

    // Once, before the first show: makes the wanted pages. The map page is
    // the one the electronic maps provide (MapTreePage), none without them.
    void initToolBox(const ToolBoxPages &pages);
    // Makes that page current when it exists (before the first show: the
    // page the column opens with); the header markers follow it.
    void setCurrentPage(int page);
    // The map page (the maps' GisMapTreeView), or null.
    QWidget *getMapTreeView() const { return m_mapPage; }
    Layoutwidget *getLayoutWidget() const { return m_layoutPage; }
    DeviceWidget *getDeviceWidget() const { return m_devicePage; }
    OperatorWidget *getOperatorWidget() const { return m_operationPage; }

Q_SIGNALS:
    // The device tree's request for a device's configuration page; the tree
    // offers it only while someone takes this signal.
    void clickDevConfig(const int &id, ParamMap params);

protected:
    void showSearch(bool shown) override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    QWidget *pageOf(int page) const;
    void relayDevConfig(bool on);

    ToolBoxPages m_pages;
    QWidget *m_mapPage = nullptr;
    Layoutwidget *m_layoutPage = nullptr;
    DeviceWidget *m_devicePage = nullptr;
    OperatorWidget *m_operationPage = nullptr;
};
