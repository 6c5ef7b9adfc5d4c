#pragma once

// The collapsible side column of the video pages: a QToolBox with up to four
// pages in a fixed order (electronic-map tree, saved layouts, device tree,
// operation panel). The owning page picks the pages and the first current
// one; each header shows an expanded or collapsed marker, the device header
// carries a button that shows the tree's search line, and the device tree's
// request to configure a device is relayed.

#include "clientlib/widgets/clientrecords.h"

#include <QtGui/QIcon>
#include <QtWidgets/QToolBox>

class DeviceWidget;
class Layoutwidget;
class OperatorWidget;
class QAbstractButton;
class QPushButton;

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

class ZNToolBox : public QToolBox
{
    Q_OBJECT
public:
    enum Page { MapPage = 1, LayoutPage = 2, DevicePage = 3, OperationPage = 4 };

    explicit ZNToolBox(QWidget *parent = nullptr);

    // Once, before the first show: makes the wanted pages. The map page comes
    // with the electronic maps; until then no map page is made.
    void initToolBox(const ToolBoxPages &pages);
    // Makes that page current when it exists; the header markers stay.
    void setCurrentPage(int page);

    QWidget *getMapTreeView() const { return m_mapPage; }
    Layoutwidget *getLayoutWidget() const { return m_layoutPage; }
    DeviceWidget *getDeviceWidget() const { return m_devicePage; }
    OperatorWidget *getOperatorWidget() const { return m_operationPage; }
    QPushButton *searchButton() const { return m_searchButton; }
    bool isSearchShown() const { return m_searchShown; }

    // The marker of an item: true when it shows the expanded icon.
    bool isItemExpanded(int index) const;

Q_SIGNALS:
    void clickDevConfig(const int &id, ParamMap params);

private Q_SLOTS:
    void slot_toolButtonClicked(QAbstractButton *header);
    void slot_searchClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *pageOf(int page) const;
    void buildItems();
    void retitle();

    QIcon m_expandedIcon;
    QIcon m_collapsedIcon;
    ToolBoxPages m_pages;
    bool m_searchShown = false;
    bool m_firstShow = true;
    QWidget *m_mapPage = nullptr;
    Layoutwidget *m_layoutPage = nullptr;
    DeviceWidget *m_devicePage = nullptr;
    OperatorWidget *m_operationPage = nullptr;
    QPushButton *m_searchButton = nullptr;
};
