#pragma once

#include "clientlib/widgets/basewidget.h"

namespace Ui {
class PromptWidget;
}

// Placeholder a search page shows instead of an empty result list: a
// picture and one line of grey text in the middle of the area.
class PromptWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PromptWidget(QWidget *parent = nullptr);
    ~PromptWidget() override;

    // A "TK_..." key is translated now and again on every language change;
    // any other text is shown as it is.
    void setPromptText(const QString &text);

    void initForm() override;
    void retranslateUi() override;

private:
    void showPicture();

    Ui::PromptWidget *ui;
    QString m_promptText;
};
