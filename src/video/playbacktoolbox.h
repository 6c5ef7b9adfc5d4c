#pragma once

// The side column of the playback page: the checkable device tree and the
// operation panel (PTZ and lens of the selected window), with the device
// header's button showing the tree's search line.

#include "video/kit/sidetoolbox.h"

class FormDeviceWidget;
class OperatorWidget;

class PlaybackToolBox : public SideToolBox
{
    Q_OBJECT
public:
    enum Page { DevicePage = 1, OperationPage = 2 };
    struct Pages
    {
        bool devicePage = true;
        bool operationPage = false;
        bool searchButton = true;
        int currentPage = DevicePage;
    };

    explicit PlaybackToolBox(QWidget *parent = nullptr);

    // Once, before the first show: makes the wanted pages.
    void initToolBox(const Pages &pages);
    FormDeviceWidget *getDeviceWidget() const { return m_devicePage; }
    OperatorWidget *getOperatorWidget() const { return m_operationPage; }

protected:
    void showSearch(bool shown) override;

private:
    FormDeviceWidget *m_devicePage = nullptr;
    OperatorWidget *m_operationPage = nullptr;
};
