#include "ai/facemanagement.h"

#include "ai/aipersonmanage.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>

FaceManagement::FaceManagement(QWidget *parent)
    : BaseWidget(parent), m_stack(new QStackedWidget(this)), m_personPage(new AIPersonManage)
{
    setObjectName(QStringLiteral("FaceManagement"));
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(m_personPage);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    connect(m_personPage, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard);
    setWindowTitle(AppLanguageTr::translate("TK_PersonFaceLibManage"));
}
