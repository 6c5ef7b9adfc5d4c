#include "map/kit/tools/functiontoolwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FunctionToolWidget::FunctionToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FunctionToolWidget"));
    initForm();
}

void FunctionToolWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(6, 3, 6, 3);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    outer->addLayout(row);
    auto button = [&](const char *name, const char *icon, ClickStatus status) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        AppStyleHelper::updateWidgetStyle(b, 4);
        connect(b, &QPushButton::clicked, this, [this, status] { emit menuClicked(status); });
        row->addWidget(b);
        return b;
    };
    m_select = button("pushButtonSelect", ":/images/home/common/common_16/map_select.png", DeviceSelect);
    m_resources = button("pushButtonResources", ":/images/home/common/sheet/sheet_filter.png", ResourcesFilter);
    m_mapTree = button("pushButtonMapTree", ":/images/home/charts/map/tree/tree_map.png", MapNodeSelect);
    m_screen = button("pushButtonScreen", ":/images/home/video/ptz/fullScreen.png", FullScreen);
    retranslateUi();
}

void FunctionToolWidget::retranslateUi()
{
    m_select->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_DeviceSelect")));
    m_resources->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_ResourcesFilter")));
    m_mapTree->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_MapNodeSelect")));
    m_screen->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_FullScreen")));
}

void FunctionToolWidget::setMapTreeEnabled(bool enabled)
{
    m_mapTree->setIcon(QIcon(enabled ? QStringLiteral(":/images/home/charts/map/tree/tree_map.png")
                                     : QStringLiteral(":/images/home/charts/map/tree/tree_map_disabled.png")));
    m_mapTree->setEnabled(enabled);
}

void FunctionToolWidget::setFullScreenButtonVisible(bool visible)
{
    m_screen->setVisible(visible);
}

void FunctionToolWidget::setResourcesButtonVisible(bool visible)
{
    m_resources->setVisible(visible);
}
