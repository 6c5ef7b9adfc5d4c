#pragma once

// Page 30: the face management page. A side bar on the left switches a
// stack of pages: the platform person libraries (side bar id 0, stack 0),
// the person libraries stored on recorders (id 1, stack 1), which is
// reloaded on every switch to it, the persons of face-panel terminals (id 2,
// stack 2) and, at the bar's foot below a spacer (position 3), the library
// sync strategies (id 4, stack 3).

#include "clientlib/widgets/basewidget.h"

class AINVRPersonManage;
class AIPanelPersonManage;
class AIPanelPersonSyncPolicy;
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
    AIPanelPersonManage *panelPage() const { return m_panelPage; }
    AIPanelPersonSyncPolicy *syncPolicyPage() const { return m_syncPolicyPage; }
    SidebarWidget *sideBar() const { return m_sideBar; }
    QStackedWidget *stack() const { return m_stack; }

private Q_SLOTS:
    void slot_FaceManageSwitch(int index);

private:
    SidebarWidget *m_sideBar;
    QStackedWidget *m_stack;
    AIPersonManage *m_personPage;
    AINVRPersonManage *m_recorderPage;
    AIPanelPersonManage *m_panelPage;
    AIPanelPersonSyncPolicy *m_syncPolicyPage;
};
