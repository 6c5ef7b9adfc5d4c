/*
 * Holds the platform and the camera plate library pages in a stack and switches between them from
 * a sidebar. Index 0 is the platform page and 1 the camera page, and the stack, the sidebar items
 * and the switching slot all rely on the same numbers.
 */
#include "plate/lib/licenseplatelibmanage.h"

#include "clientlib/i18n/applanguagetr.h"
#include "common/sidebarwidget.h"
#include "plate/lib/ipclicenseplatelib.h"
#include "plate/lib/licenseplatelib.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

// Both pages take m_stack as parent, so the class must declare m_stack before them: members are
// initialised in declaration order, not in the order written here.
LicensePlateLibManage::LicensePlateLibManage(QWidget *parent)
    : BaseWidget(parent), m_sideBar(new SidebarWidget(this)), m_stack(new QStackedWidget(this)),
      m_platform(new LicensePlateLib(m_stack)), m_camera(new IPCLicensePlateLib(m_stack))
{
    setObjectName(QStringLiteral("LicensePlateLibManage"));
    resize(666, 300);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 9, 5);
    m_sideBar->setObjectName(QStringLiteral("widgetSideBar"));
    m_sideBar->setFixedWidth(52);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_platform->setObjectName(QStringLiteral("widgetLicensePlateLib"));
    m_camera->setObjectName(QStringLiteral("widgetIPCLicensePlateLib"));
    // The order of these two calls gives the pages their indexes.
    m_stack->addWidget(m_platform);
    m_stack->addWidget(m_camera);
    layout->addWidget(m_sideBar);
    layout->addWidget(m_stack, 1);
    // Runs after the pages are in the stack, since it selects page 0.
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
}

void LicensePlateLibManage::initForm()
{
    m_stack->setCurrentIndex(0);
    m_sideBar->addItem(0, 0, QStringLiteral("SideBarLicensePlateLib"), QString());
    m_sideBar->addItem(1, 0, QStringLiteral("SideBarIPCLicensePlateLib"), QString());
    m_sideBar->addSpacer(2, 1, new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_sideBar->setCurrentIndex(0);
    // Connected after the first selection, so setting up the sidebar does not run the slot.
    connect(m_sideBar, &SidebarWidget::sendItemIndex, this, &LicensePlateLibManage::slot_LicensePlateLibSwitch);
    connect(m_platform, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard);
    // Comes last because it sets the look of items 0 and 1, which must exist by then.
    retranslateUi();
}

void LicensePlateLibManage::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
    m_sideBar->setItemLook(0, QStringLiteral(":/images/home/common/tree/tree_organization.png"),
                           AppLanguageTr::translate("TK_LicensePlateLibManage"));
    m_sideBar->setItemLook(1, QStringLiteral(":/images/home/common/tree/ip_camera.png"),
                           AppLanguageTr::translate("TK_IPCLicensePlateLib"));
}

int LicensePlateLibManage::currentIndex() const
{
    return m_stack->currentIndex();
}

void LicensePlateLibManage::slot_LicensePlateLibSwitch(int index)
{
    // Other indexes, such as the spacer's 2, have no page and are ignored.
    if (index != 0 && index != 1)
        return;
    m_sideBar->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
}
