#pragma once

#include "basewidget.h"

// The home page (page 0): the page a new tab opens with, and the page every
// id without a page of its own opens. For now an empty page; the function
// cards that ask for pages come later.
class CardWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CardWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    // A card asks for the page of the id.
    void clickedItem(const int &id);
};
