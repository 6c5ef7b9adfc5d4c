/*
 * Sets up the home page with its object name, page id 0 and a translated title.
 */
#include "cardwidget.h"

#include "applanguagetr.h"

CardWidget::CardWidget(QWidget *parent) : BaseWidget(parent)
{
    initForm();
}

void CardWidget::initForm()
{
    setObjectName(QStringLiteral("CardWidget"));
    setId(0);
    retranslateUi();
}

void CardWidget::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_NewPage"));
}
