#pragma once

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/widgets/basewidget.h"
#include "home/functioncardinfo.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QVector>

class CardCatalogue;
class CardCategoryHighlight;
class CardManageScrollAreaWidget;
class CardMmanagementWidget;
class FunctionCardWidget;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class ZNFlowView;

// The home page (page 0, and every id without a page of its own): the
// function cards the signed-in user's menu privileges allow, in two views.
// The cards, their order and their saving live in a CardCatalogue the page
// makes and shares with its card management; the page only shows them.
// The common view shows the chosen cards in the user's order, which the
// operator changes by dragging (saved on the server at the drop), and a last
// tile that opens the card management. The all-features view shows every
// offered card in sections by category, with a category list that jumps to
// a section and follows the scrolling. A click on a card asks for its page.
class CardWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CardWidget(QWidget *parent = nullptr);
    ~CardWidget() override;

    // The page's cards, shared with its card management.
    CardCatalogue *catalogue() const { return m_catalogue; }
    // The card picture of a page id and, in category, its card category
    // (0 to 8; 999 for ids without a card).
    static QString getCardImagePath(int id, int &category);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetHide() override;

Q_SIGNALS:
    // A card asks for the page of the id (never 999).
    void clickedItem(const int &id);

public Q_SLOTS:
    void CommonFunctionsClicked(bool checked = true);
    void AllFeaturesClicked(bool checked = true);
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int value);
    void slot_moveTimeout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Sizes the two view buttons to their texts and places them.
    void placeViewButtons();
    void buildAllFeaturesView();
    void buildCommonView();
    void addCommonCards();
    // Rebuilds the common view from the catalogue (read again, or put back
    // after a refused save).
    void rebuildCommonView();
    void buildCategoryList();
    void addFunctionCard(const FunctionCardInfo &card, ZNFlowView *view, QMap<int, FunctionCardWidget *> &tiles);
    void loadBorders(int height);
    QWidget *cardAt(const QPoint &pos) const;
    ZNFlowView *sectionViewAt(const QPoint &pos) const;
    void dragMoveTo(const QPoint &pos);
    void finishDrag();
    void closeDragImage();

    CardCatalogue *m_catalogue = nullptr;
    QMap<int, QVector<FunctionCardInfo>> m_categoryMap;
    QStringList m_categoryTitles;
    QMap<int, FunctionCardWidget *> m_commonTiles;
    QMap<int, FunctionCardWidget *> m_allTiles;
    QList<ZNFlowView *> m_sectionViews;
    QList<QLabel *> m_sectionTitles;
    QList<QFrame *> m_sectionLines;

    int m_viewMode = 1; // 0 common functions, 1 all features
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPointer<FunctionCardWidget> m_pressedTile;
    int m_dragIndex = -1;
    int m_targetIndex = -1;
    bool m_categoryScroll = false;
    AppConfigOEM m_oem;

    QVBoxLayout *m_centre = nullptr;
    QLabel *m_leftBorder = nullptr;
    QLabel *m_rightBorder = nullptr;
    // Null when the privileges could not be read: there are no sections then.
    QScrollArea *m_scrollArea = nullptr;
    CardManageScrollAreaWidget *m_scrollContent = nullptr;
    ZNFlowView *m_commonView = nullptr;
    QListWidget *m_categoryList = nullptr;
    QPushButton *m_commonButton = nullptr;
    QPushButton *m_allButton = nullptr;
    QButtonGroup *m_buttons = nullptr;
    CardCategoryHighlight *m_highlight = nullptr;
    CardMmanagementWidget *m_management = nullptr;
    QTimer *m_moveTimer = nullptr;
    QLabel *m_dragImage = nullptr; // a tool window of its own while a card is dragged
};
