#pragma once

// Page 30: the face management page. A side bar on the left switches a
// stack of pages: the platform person libraries (side bar id 0, stack 0)
// and the person libraries stored on recorders (id 1, stack 1), which is
// reloaded on every switch to it. The face-panel and library-sync entries
// join when their pages stand.

#include "clientlib/widgets/basewidget.h"

class AINVRPersonManage;
class AIPersonManage;
class QStackedWidget;
class SidebarWidget;

class FaceManagement : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceManagement(QWidget *parent = nullptr);

    void initForm() override;

    AIPersonManage *personPage() const { return m_personPage; }
    AINVRPersonManage *recorderPage() const { return m_recorderPage; }
    SidebarWidget *sideBar() const { return m_sideBar; }
    QStackedWidget *stack() const { return m_stack; }

private Q_SLOTS:
    void slot_FaceManageSwitch(int index);

private:
    SidebarWidget *m_sideBar;
    QStackedWidget *m_stack;
    AIPersonManage *m_personPage;
    AINVRPersonManage *m_recorderPage;
};
