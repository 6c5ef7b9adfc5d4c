#include "ai/facemanagement.h"

#include "ai/aipersonmanage.h"
#include "ai/panel/aipanelpersonmanage.h"
#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/recorder/ainvrpersonmanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "common/sidebarwidget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

namespace {
enum SideBarId { kPlatformLibraries = 0, kRecorderLibraries = 1, kPanelPersons = 2, kSyncPolicies = 4 };
} // namespace

FaceManagement::FaceManagement(QWidget *parent)
    : BaseWidget(parent), m_sideBar(new SidebarWidget(this)), m_stack(new QStackedWidget(this)),
      m_personPage(new AIPersonManage), m_recorderPage(new AINVRPersonManage),
      m_panelPage(new AIPanelPersonManage), m_syncPolicyPage(new AIPanelPersonSyncPolicy)
{
    setObjectName(QStringLiteral("FaceManagement"));
    resize(666, 300);
    m_sideBar->setObjectName(QStringLiteral("widgetSideBar"));
    m_sideBar->setFixedWidth(SidebarWidget::kButtonWidth);
    m_sideBar->setStyleSheet(QString());
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_personPage->setObjectName(QStringLiteral("widgetAiManage"));
    m_recorderPage->setObjectName(QStringLiteral("widgetNvrAiManage"));
    m_panelPage->setObjectName(QStringLiteral("widgetPanelAiManage"));
    m_syncPolicyPage->setObjectName(QStringLiteral("widgetAiPersonSyncPolicy"));
    m_stack->addWidget(m_personPage);
    m_stack->addWidget(m_recorderPage);
    m_stack->addWidget(m_panelPage);
    m_stack->addWidget(m_syncPolicyPage);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(m_sideBar);
    layout->addWidget(m_stack, 1);
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_PersonFaceLibManage"));
}

void FaceManagement::initForm()
{
    m_stack->setCurrentIndex(0);
    m_sideBar->addItem(kPlatformLibraries, 0, QStringLiteral("SideBarFaceManage"), QString());
    m_sideBar->addItem(kRecorderLibraries, 0, QStringLiteral("SideBarNvrFaceManage"), QString());
    m_sideBar->addItem(kPanelPersons, 0, QStringLiteral("SideBarPanelFaceManage"), QString());
    m_sideBar->addSpacer(3, 1, new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_sideBar->addItem(kSyncPolicies, 0, QStringLiteral("SideBarPanelFaceLibSyncPolicy"), QString());
    // The buttons' pictures, until the style sheet gives them their own.
    m_sideBar->setItemLook(kPlatformLibraries, QStringLiteral(":/images/home/common/tree/tree_organization.png"),
                           AppLanguageTr::translate("TK_FaceLib"));
    m_sideBar->setItemLook(kRecorderLibraries, QStringLiteral(":/images/home/common/tree/dvr.png"),
                           AppLanguageTr::translate("TK_NvrFaceLib"));
    m_sideBar->setItemLook(kPanelPersons, QStringLiteral(":/images/home/main/menu/drop_admin.png"),
                           AppLanguageTr::translate("TK_PanelFaceLib"));
    m_sideBar->setItemLook(kSyncPolicies, QStringLiteral(":/images/home/common/common_16/syn_16.png"),
                           AppLanguageTr::translate("TK_FaceLibSyncPolicy"));
    connect(m_sideBar, &SidebarWidget::sendItemIndex, this, &FaceManagement::slot_FaceManageSwitch,
            Qt::UniqueConnection);
    connect(m_personPage, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard, Qt::UniqueConnection);
}

void FaceManagement::slot_FaceManageSwitch(int index)
{
    switch (index) {
    case kPlatformLibraries:
        m_sideBar->setCurrentIndex(index);
        m_stack->setCurrentWidget(m_personPage);
        break;
    case kRecorderLibraries:
        m_sideBar->setCurrentIndex(index);
        // Reloaded before it shows, so showing it asks the recorders once.
        m_recorderPage->reloadPage();
        m_stack->setCurrentWidget(m_recorderPage);
        break;
    case kPanelPersons:
        m_sideBar->setCurrentIndex(index);
        m_stack->setCurrentWidget(m_panelPage);
        break;
    case kSyncPolicies:
        m_sideBar->setCurrentIndex(index);
        m_stack->setCurrentWidget(m_syncPolicyPage);
        break;
    default:
        break;
    }
}
