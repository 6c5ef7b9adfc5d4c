#pragma once

#include "clientlib/widgets/zndialog.h"
#include "home/functioncardinfo.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

namespace Ui {
class CardMmanagementWidget;
}
class CardCatalogue;
class CardCategoryHighlight;
class CardManageScrollAreaWidget;
class FunctionCardWidget;
class QFrame;
class QLabel;
class QListWidgetItem;
class QScrollArea;
class QVBoxLayout;
class ZNFlowView;

// The card management of the home page: every card the user's menu
// privileges offer, by category, with a mark on the chosen ones. The cards
// and the choice are the home page's CardCatalogue (read here only when the
// page could not read it); OK saves the choice through it, which sends the
// whole privilege list back with each card's choice as its type, and the
// page follows the catalogue's cardsChanged().
class CardMmanagementWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit CardMmanagementWidget(CardCatalogue *catalogue, QWidget *parent = nullptr);
    ~CardMmanagementWidget() override;

    void retranslateUi() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // Ids of the chosen cards, in the order they were chosen.
    QVector<int> chosenIds() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_valueChanged(int value);
    void slot_itemClicked(QListWidgetItem *item);
    void on_checkBoxSelectAll_clicked(bool checked);

private:
    void initCustomStyle();
    void initCardArea();
    void initCategoryList();
    void addFunctionCard(const FunctionCardInfo &card, ZNFlowView *view);
    void resetChoiceFromPrivileges();
    // The server's list could not be read before a save: nothing was sent.
    void showListUnavailable();
    ZNFlowView *sectionViewAt() const;

    Ui::CardMmanagementWidget *ui;
    CardCatalogue *m_catalogue;
    bool m_pressed = false;
    QMap<int, FunctionCardWidget *> m_cardTiles;
    QScrollArea *m_scrollArea = nullptr;
    CardManageScrollAreaWidget *m_scrollContent = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QMap<int, QVector<FunctionCardInfo>> m_categoryCards;
    QList<ZNFlowView *> m_flowViews;
    QStringList m_categoryNames;
    bool m_categoryClicked = false;
    QList<QLabel *> m_categoryLabels;
    QList<QFrame *> m_categoryLines;
    CardCategoryHighlight *m_highlight = nullptr;
};
