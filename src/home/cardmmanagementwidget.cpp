/*
 * Fills a dialog with a titled section of card tiles per category and edits the choice held by the
 * catalogue it was given. A click takes two steps: the press is noted by the scroll content and
 * then by the dialog, and the release toggles the tile under the noted point. Toggles go into the
 * catalogue at once, so cancelling has to reset them there. OK starts a save whose outcome comes
 * as the return value or later through choiceSaved(). List rows, section views, labels and lines
 * share one index and must be built and cleared together.
 */
#include "home/cardmmanagementwidget.h"
#include "ui_cardmmanagementwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "home/cardcatalogue.h"
#include "home/cardcategoryhighlight.h"
#include "home/cardcategorylist.h"
#include "home/cardmanagescrollareawidget.h"
#include "home/cardsectiontitle.h"
#include "home/functioncardwidget.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {
QString colour(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}
} // namespace

CardMmanagementWidget::CardMmanagementWidget(CardCatalogue *catalogue, QWidget *parent)
    : ZNDialog(parent), ui(new Ui::CardMmanagementWidget), m_catalogue(catalogue)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    initForm();
    // Takes the outcome of a save that saveChoice() reported as Pending. OK was disabled for that
    // time, so it is enabled again first, whatever the result.
    connect(m_catalogue, &CardCatalogue::choiceSaved, this, [this](CardCatalogue::ChoiceResult result) {
        ui->pushButtonOk->setEnabled(true);
        if (result == CardCatalogue::ChoiceResult::Saved) {
            close();
        } else if (result == CardCatalogue::ChoiceResult::Refused) {
            // Shown over the parent, because this dialog closes on the next line.
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SaveFailed"), parentWidget(), 2, 0);
            on_pushButtonCancel_clicked();
        } else if (result == CardCatalogue::ChoiceResult::ListUnavailable) {
            showListUnavailable();
        }
    });
}

CardMmanagementWidget::~CardMmanagementWidget()
{
    // Frees just the form structure; the widgets in it are children of the dialog and go with it.
    // The catalogue came from outside and is not deleted here.
    delete ui;
}

void CardMmanagementWidget::initForm()
{
    // A rebuild starts from an empty card area.
    delete m_scrollArea;
    m_scrollArea = nullptr;
    // A widget holds one layout at a time: with the old one still installed, the QVBoxLayout made
    // in initCardArea() would be refused. On the first build both deletes may meet a null pointer,
    // which does nothing.
    delete ui->labelRoot->layout();
    // initCardArea() appends to the lists below, so leftovers would shift the indexes: the new
    // first section would no longer be entry 0, and list rows would lead to deleted views.
    m_cardTiles.clear();
    m_categoryCards.clear();
    m_flowViews.clear();
    m_categoryLabels.clear();
    m_categoryLines.clear();
    initCustomStyle();
    // The order matters: the category list is filled from the cards and names read here, and
    // retranslateUi() needs both the tiles and the list rows.
    initCardArea();
    initCategoryList();
    retranslateUi();
}

void CardMmanagementWidget::initCustomStyle()
{
    AppStyleHelper::updateWidgetStyle(ui->labelIcon, 8);
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonClose, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOk, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    ui->labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/home/main/menu/set.png")));
    ui->pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
}

void CardMmanagementWidget::initCardArea()
{
    // A loaded list is not read again; just the choice is reset, so the tiles made below start
    // from it and not from toggles left in the catalogue.
    if (m_catalogue->isLoaded()) {
        m_catalogue->resetChoice();
    } else if (!m_catalogue->refresh()) {
        // The home page already told the operator; OK asks again before it saves.
        qWarning("Card management: the menu privileges could not be read: %s", qPrintable(m_catalogue->lastError()));
    }
    m_categoryCards = m_catalogue->categories();
    m_categoryNames = CardCatalogue::categoryTitles();
    if (m_catalogue->isEverythingChosen())
        ui->checkBoxSelectAll->setChecked(true);

    auto *rootLayout = new QVBoxLayout(ui->labelRoot);
    m_scrollArea = new QScrollArea(ui->labelRoot);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    rootLayout->addWidget(m_scrollArea);
    m_scrollContent = new CardManageScrollAreaWidget(m_scrollArea);
    m_contentLayout = new QVBoxLayout(m_scrollContent);
    // The 20 pixels on the left are room for the highlight's dot, which goes 20 to the left of the
    // title. The titles are made with a left space of 0, so they start at 20 and the dot at 0;
    // without the margin it would be cut off.
    m_contentLayout->setContentsMargins(20, 0, 0, 0);
    ui->labelRoot->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // QMap runs in ascending key order, as does keys() in initCategoryList(), and this keeps the
    // indexes equal. With categories 1, 3 and 7, category 3 is list row 1 and also entry 1 of the
    // views, labels and lines.
    for (auto it = m_categoryCards.cbegin(); it != m_categoryCards.cend(); ++it) {
        const CardSectionTitle title =
                CardSectionTitle::make(m_scrollContent, m_categoryNames.value(it.key()), 0, 0);
        m_contentLayout->addLayout(title.row);
        m_categoryLabels.append(title.label);
        m_categoryLines.append(title.line);

        auto *view = new ZNFlowView(m_scrollContent, QMargins(10, 0, 10, 20), -1, 20, 20);
        view->setObjectName(QStringLiteral("sectionView"));
        view->setCardType(1);
        m_contentLayout->addWidget(view);
        m_flowViews.append(view);
        for (const FunctionCardInfo &card : it.value())
            addFunctionCard(card, view);
    }
    // Set after the content has its layout, as QScrollArea requires. The scroll area owns the
    // content from here on, so deleting the area in initForm() deletes the content too.
    m_scrollArea->setWidget(m_scrollContent);
    m_highlight = new CardCategoryHighlight(m_scrollContent, this);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CardMmanagementWidget::slot_valueChanged);
}

void CardMmanagementWidget::addFunctionCard(const FunctionCardInfo &card, ZNFlowView *view)
{
    // Created with the dialog as parent so that the tile shows its chosen mark.
    auto *tile = new FunctionCardWidget(this);
    tile->setStyleSheet(QStringLiteral("FunctionCardWidget{background-color: %1;border: 1px solid %2;}")
                                .arg(colour("$background_functioncard"), colour("$border_functioncard")));
    tile->setCardInfo(card);
    tile->setChosen(m_catalogue->isChosen(card.id));
    // One tile per id: retranslateUi(), "select all" and the reset after a cancel reach the tiles
    // through this map, so a later card with the same id would take the earlier tile's place.
    m_cardTiles[card.id] = tile;
    view->addWidget(tile);
}

void CardMmanagementWidget::initCategoryList()
{
    ui->listWidget->setStyleSheet(
            QStringLiteral("CardMmanagementWidget QListWidget::item:hover{background-color: transparent;}"));
    ui->listWidget->setFocusPolicy(Qt::NoFocus);
    ui->listWidget->setMovement(QListView::Static);
    ui->listWidget->setSpacing(0);
    CardCategoryList::fill(ui->listWidget, m_categoryCards.keys(), m_categoryNames);
    // initForm() can run again on the same list widget. Without the disconnect a rebuild would add
    // a second connection, and one click would run the slot twice.
    disconnect(ui->listWidget, &QListWidget::itemClicked, this, &CardMmanagementWidget::slot_itemClicked);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &CardMmanagementWidget::slot_itemClicked);
}

QVector<int> CardMmanagementWidget::chosenIds() const
{
    return m_catalogue->chosenIds();
}

// Finds the section by height alone, from the point of the last press; the views are placed in the
// same content coordinates. Both edges are excluded: a view at y 100 with height 200 answers for
// 101 to 299. A press on a title or between sections gives null.
ZNFlowView *CardMmanagementWidget::sectionViewAt() const
{
    const int y = m_scrollContent ? m_scrollContent->pressPoint().y() : -1;
    for (ZNFlowView *view : m_flowViews) {
        if (y - view->y() > 0 && y - view->y() < view->height())
            return view;
    }
    return nullptr;
}

void CardMmanagementWidget::mousePressEvent(QMouseEvent *event)
{
    // Only a press that went through the card area (the content saw it first) counts.
    if (!m_pressed && event->button() == Qt::LeftButton && m_scrollContent
        && m_scrollContent->rect().contains(m_scrollContent->mapFrom(this, event->pos())))
        m_pressed = true;
    ZNDialog::mousePressEvent(event);
}

void CardMmanagementWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        // The press point counts, not the place of the release, so a pointer that slipped a little
        // still toggles the tile it went down on.
        ZNFlowView *view = sectionViewAt();
        if (auto *tile = view ? qobject_cast<FunctionCardWidget *>(view->itemAt(m_scrollContent->pressPoint()))
                              : nullptr) {
            // The catalogue is changed first and its answer drives the mark. The select-all box
            // follows: one card taken out clears it, and the last missing card ticks it.
            // setChecked() does not emit clicked(), so this does not run
            // on_checkBoxSelectAll_clicked() and change the other cards.
            const bool chosen = m_catalogue->toggleChosen(tile->getCardInfo().id);
            tile->setChosen(chosen);
            if (!chosen)
                ui->checkBoxSelectAll->setChecked(false);
            else if (m_catalogue->isEverythingChosen())
                ui->checkBoxSelectAll->setChecked(true);
        }
        m_pressed = false;
    }
    setCursor(Qt::ArrowCursor);
    unsetCursor();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    ZNDialog::mouseReleaseEvent(event);
}

void CardMmanagementWidget::on_checkBoxSelectAll_clicked(bool checked)
{
    // Catalogue and tiles are set to the same value here without asking back, so the marks rely on
    // setAllChosen() reaching the cards that have a tile.
    m_catalogue->setAllChosen(checked);
    for (FunctionCardWidget *tile : qAsConst(m_cardTiles))
        tile->setChosen(checked);
}

// Brings the choice, the select-all box and the marks back in step. The catalogue has to be reset
// first, since the box and the tiles are then read from it.
void CardMmanagementWidget::resetChoiceFromPrivileges()
{
    m_catalogue->resetChoice();
    ui->checkBoxSelectAll->setChecked(m_catalogue->isEverythingChosen());
    for (auto it = m_cardTiles.cbegin(); it != m_cardTiles.cend(); ++it)
        it.value()->setChosen(m_catalogue->isChosen(it.key()));
}

void CardMmanagementWidget::on_pushButtonCancel_clicked()
{
    // Also runs after a refused save, so the tiles do not keep marks that were not stored.
    close();
    resetChoiceFromPrivileges();
}

void CardMmanagementWidget::on_pushButtonClose_clicked()
{
    on_pushButtonCancel_clicked();
}

void CardMmanagementWidget::shortcutEnter()
{
    on_pushButtonOk_clicked();
}

void CardMmanagementWidget::shortcutClose()
{
    on_pushButtonCancel_clicked();
}

void CardMmanagementWidget::on_pushButtonOk_clicked()
{
    // Enter as well as the button: one save at a time.
    if (m_catalogue->isSaving())
        return;
    // A result other than Pending is final and handled on the spot. Pending leaves the dialog open
    // with OK disabled until the handler connected in the constructor gets the outcome.
    switch (m_catalogue->saveChoice()) {
    case CardCatalogue::ChoiceResult::Pending:
        // choiceSaved() closes the dialog or says the save failed.
        ui->pushButtonOk->setEnabled(false);
        return;
    case CardCatalogue::ChoiceResult::Saved:
        close();
        return;
    case CardCatalogue::ChoiceResult::ListUnavailable:
        showListUnavailable();
        return;
    case CardCatalogue::ChoiceResult::Refused:
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SaveFailed"), parentWidget(), 2, 0);
        on_pushButtonCancel_clicked();
        return;
    }
}

void CardMmanagementWidget::showListUnavailable()
{
    // Nothing was sent; the dialog stays open for another try.
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_GetMenuPrivilegeFail") + QLatin1Char(',')
                                                    + m_catalogue->lastError(),
                                            this, 2, 0);
}

void CardMmanagementWidget::slot_itemClicked(QListWidgetItem *item)
{
    // Must be set before the scroll bar moves: valueChanged() arrives inside setValue(), and
    // slot_valueChanged() would otherwise select a row of its own.
    m_categoryClicked = true;
    ui->listWidget->clearSelection();
    const int row = ui->listWidget->row(item);
    if (row < 0 || row >= m_flowViews.size() || !m_flowViews.at(row))
        return;
    // The view lies below its title, so stopping 30 pixels above the view keeps the title in
    // sight: a view at 430 scrolls to 400. The bar limits the value to its range, so a late
    // section may end up lower on the screen.
    m_scrollArea->verticalScrollBar()->setValue(m_flowViews.at(row)->y() - 30);
    // Selected after the move, because slot_valueChanged() clears the selection even for a click.
    item->setSelected(true);
    if (row < m_categoryLabels.size() && row < m_categoryLines.size())
        m_highlight->show(m_categoryLabels.at(row), m_categoryLines.at(row));
}

void CardMmanagementWidget::slot_valueChanged(int value)
{
    ui->listWidget->clearSelection();
    if (!m_categoryClicked && !m_flowViews.isEmpty()) {
        const QScrollBar *bar = m_scrollArea->verticalScrollBar();
        int row = -1;
        // The ends are decided by the bar and not by what is visible: at the bottom a short last
        // section gets its row, and at the top the first row is chosen even if several sections
        // are in view.
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = m_flowViews.size() - 1;
        } else {
            // Searched from the end, so the lowest section in view wins: with sections 0 and 1
            // visible, row 1 is selected. If none is visible, row stays -1, item() returns null
            // and nothing is selected.
            for (int i = m_flowViews.size() - 1; i >= 0; --i) {
                if (!m_flowViews.at(i)->visibleRegion().isEmpty()) {
                    row = i;
                    break;
                }
            }
        }
        if (QListWidgetItem *item = ui->listWidget->item(row))
            item->setSelected(true);
    }
    m_categoryClicked = false;
}

// Changes the texts of the existing widgets, so tiles, marks and scroll position survive a
// language change. It is also the last step of initForm().
void CardMmanagementWidget::retranslateUi()
{
    ui->labelTitle->setText(AppLanguageTr::translate("TK_CardMmanagement"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_OK"));
    ui->checkBoxSelectAll->setText(AppLanguageTr::translate("TK_SelectAll"));
    for (const TelvarMenuPrivilege &p : m_catalogue->privileges()) {
        // value() gives null for a privilege that has no tile here, and such a privilege is
        // skipped.
        if (FunctionCardWidget *tile = m_cardTiles.value(p.get_menu_privilege_id()))
            tile->setCardInfo(CardCatalogue::cardOf(p));
    }
    for (ZNFlowView *view : qAsConst(m_flowViews)) {
        if (!view->isVisible())
            view->resizeWnd();
    }
    m_categoryNames = CardCatalogue::categoryTitles();
    int i = 0;
    // Walks the map in the order the rows and labels were built in, so i addresses the same
    // category in both.
    for (auto it = m_categoryCards.cbegin(); it != m_categoryCards.cend(); ++it, ++i) {
        if (QListWidgetItem *item = ui->listWidget->item(i))
            item->setText(m_categoryNames.value(it.key()));
        if (i < m_categoryLabels.size())
            m_categoryLabels.at(i)->setText(m_categoryNames.value(it.key()));
    }
}
