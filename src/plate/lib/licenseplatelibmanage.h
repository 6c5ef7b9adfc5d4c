#pragma once

// The plate library page: a side bar that switches between the platform's
// plate libraries (index 0) and the plate lists of the cameras (index 1).

#include "clientlib/widgets/basewidget.h"

class IPCLicensePlateLib;
class LicensePlateLib;
class QStackedWidget;
class SidebarWidget;

class LicensePlateLibManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateLibManage(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override {}

    LicensePlateLib *platformPage() const { return m_platform; }
    IPCLicensePlateLib *cameraPage() const { return m_camera; }
    SidebarWidget *sideBar() const { return m_sideBar; }
    int currentIndex() const;

public Q_SLOTS:
    void slot_LicensePlateLibSwitch(int index);

private:
    SidebarWidget *m_sideBar;
    QStackedWidget *m_stack;
    LicensePlateLib *m_platform;
    IPCLicensePlateLib *m_camera;
};
