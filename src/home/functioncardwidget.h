#pragma once

#include "clientlib/widgets/basewidget.h"
#include "home/functioncardinfo.h"

namespace Ui {
class FunctionCardWidget;
}

// One tile of the home page and of the card management: picture, name and
// note, and in the card management a mark that shows whether the card is
// chosen. It takes no clicks: the page holding it finds the tile under the
// pointer and reads its card.
class FunctionCardWidget : public BaseWidget
{
    Q_OBJECT
public:
    // The chosen mark shows only when the parent is the card management
    // (object name "CardMmanagementWidget") at construction.
    explicit FunctionCardWidget(QWidget *parent = nullptr);
    ~FunctionCardWidget() override;

    void setCardInfo(const FunctionCardInfo &card);
    FunctionCardInfo getCardInfo() const { return m_card; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    // Thai notes get a blank every 26 characters so that they can wrap.
    void setRemark(const QString &note);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::FunctionCardWidget *ui;
    FunctionCardInfo m_card;
    int m_id = 0;
    bool m_chosen = false;
    bool m_hover = false;
};
