/*
 * Shows the home page's cards in two views that share one area: the chosen cards, which can be
 * dragged into another order, and the scrolling sections of the whole catalogue. The catalogue
 * holds the cards, the choice and the order; this page builds tiles from it and rebuilds the
 * common view when it reports a change. Mouse input runs through press, move and release: a short
 * press opens a card, a longer movement becomes a drag, and a timer moves the card once the
 * pointer rests. If the privileges cannot be read, the scroll area and the sections do not exist,
 * and the code must allow for that.
 */
#include "home/cardwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "home/cardcatalogue.h"
#include "home/cardcategoryhighlight.h"
#include "home/cardcategorylist.h"
#include "home/cardmanagescrollareawidget.h"
#include "home/cardmmanagementwidget.h"
#include "home/cardsectiontitle.h"
#include "home/functioncardwidget.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

// A card rests this long over another place before it moves there (ms).
constexpr int kMoveIntervalMs = 200;
// Pointer positions above this line of the page belong to the view buttons.
constexpr int kCardAreaTop = 100;

QString colour(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}

} // namespace

// The catalogue is created before initForm() runs, because the views are built from it there.
CardWidget::CardWidget(QWidget *parent) : BaseWidget(parent), m_catalogue(new CardCatalogue(this))
{
    setObjectName(QStringLiteral("CardWidget"));
    setId(0);
    initForm();
}

CardWidget::~CardWidget()
{
    // Null unless a drag is under way, since closeDragImage() clears the pointer when it hands the
    // label to deleteLater().
    delete m_dragImage;
}

void CardWidget::initForm()
{
    auto *page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(15, 0, 15, 0);
    page->addLayout(row);
    m_leftBorder = new QLabel(this);
    m_leftBorder->setObjectName(QStringLiteral("m_leftBorderPictureLabel"));
    m_leftBorder->setStyleSheet(QStringLiteral("CardWidget QLabel#m_leftBorderPictureLabel{background-color: transparent;}"));
    m_rightBorder = new QLabel(this);
    m_rightBorder->setObjectName(QStringLiteral("m_rightBorderPictureLabel"));
    m_rightBorder->setStyleSheet(QStringLiteral("CardWidget QLabel#m_rightBorderPictureLabel{ background-color: transparent;}"));
    m_centre = new QVBoxLayout;
    m_centre->setSpacing(0);
    m_centre->setContentsMargins(0, 0, 0, 0);
    // Keeps the cards below the view buttons, which are placed by hand and not by a layout.
    // sectionViewAt() tests against the same constant, so the two must stay equal.
    m_centre->addSpacerItem(new QSpacerItem(20, kCardAreaTop, QSizePolicy::Minimum, QSizePolicy::Fixed));
    row->addWidget(m_leftBorder);
    row->addLayout(m_centre);
    row->addWidget(m_rightBorder);
    loadBorders(0);

    // Read before the views are built, because addCommonCards() asks it whether the management
    // tile is wanted.
    m_oem = AppConfigHelper::instance()->getOEMConfig();
    // This step reads the catalogue, so it comes before the common view, which takes its cards
    // from it, and before the category list, which takes the categories.
    buildAllFeaturesView();
    buildCommonView();

    m_commonButton = new QPushButton(this);
    m_commonButton->setObjectName(QStringLiteral("m_commonFunctions"));
    m_allButton = new QPushButton(this);
    m_allButton->setObjectName(QStringLiteral("m_allFeatures"));
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    for (QPushButton *button : {m_commonButton, m_allButton}) {
        button->setStyleSheet(QStringLiteral("background-color: transparent;"));
        button->setIconSize(QSize(22, 22));
        button->setCheckable(true);
        m_buttons->addButton(button);
        AppStyleHelper::updateWidgetStyle(button, 21);
    }
    m_commonButton->setText(AppLanguageTr::translate("TK_commonFunctions"));
    m_allButton->setText(AppLanguageTr::translate("TK_allFeatures"));
    m_commonButton->adjustSize();
    m_allButton->adjustSize();
    m_commonButton->move(100, 50);
    m_allButton->move(m_commonButton->width() + 130, 50);
    m_commonButton->setChecked(true);
    connect(m_commonButton, &QPushButton::clicked, this, &CardWidget::CommonFunctionsClicked);
    connect(m_allButton, &QPushButton::clicked, this, &CardWidget::AllFeaturesClicked);

    // CommonFunctionsClicked() hides this list and sets the icons of both buttons, so it can run
    // only after they have been made.
    buildCategoryList();
    CommonFunctionsClicked();
    // Measured again with the icons the views gave them, as a language change does.
    placeViewButtons();

    m_management = new CardMmanagementWidget(m_catalogue, this);
    // From here on the page follows the catalogue (the management's saves, a
    // refused reorder). Connected after the management is made: when the
    // page's own read failed, the management reads the list for itself, and
    // the page keeps showing what it could read, as it always did.
    connect(m_catalogue, &CardCatalogue::cardsChanged, this, &CardWidget::rebuildCommonView);
    // A refused save has put the order back in the catalogue, whose
    // cardsChanged() rebuilt the tiles as they were when the drag began.
    connect(m_catalogue, &CardCatalogue::reorderSaved, this, [this](CardCatalogue::SaveResult result) {
        if (result == CardCatalogue::SaveResult::Refused)
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SaveFailed") + QLatin1Char(',')
                                                            + m_catalogue->lastError(),
                                                    this, 2, 0);
    });
    m_management->hide();
    m_moveTimer = new QTimer(this);
    m_moveTimer->setObjectName(QStringLiteral("m_moveTimer"));
    m_moveTimer->setInterval(kMoveIntervalMs);
    connect(m_moveTimer, &QTimer::timeout, this, &CardWidget::slot_moveTimeout);
    // Hiding the management also takes away the way into the all-features view; addCommonCards()
    // leaves out the management tile under the same setting.
    m_allButton->setVisible(!m_oem.hideCardManagement);
    setWindowTitle(AppLanguageTr::translate("TK_NewPage"));
}

// Reads the privileges and builds the sections from them. On failure it returns before anything is
// made: m_scrollArea stays null and the section lists and the category map stay empty, which is
// why other methods test for these.
void CardWidget::buildAllFeaturesView()
{
    if (!m_catalogue->refresh()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_GetMenuPrivilegeFail") + QLatin1Char(',')
                                                        + m_catalogue->lastError(),
                                                this, 2, 0);
        return;
    }
    m_categoryMap = m_catalogue->categories();
    m_categoryTitles = CardCatalogue::categoryTitles();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("m_scrollArea"));
    m_scrollArea->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_centre->addWidget(m_scrollArea);
    m_scrollContent = new CardManageScrollAreaWidget(m_scrollArea);
    m_scrollContent->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *content = new QVBoxLayout(m_scrollContent);
    content->setContentsMargins(0, 0, 0, 40);
    m_sectionTitles.clear();
    m_sectionLines.clear();
    // Titles, lines and views are appended in ascending category order, the order in which
    // buildCategoryList() gets its keys, so list row n belongs to entry n of each.
    for (auto it = m_categoryMap.cbegin(); it != m_categoryMap.cend(); ++it) {
        const CardSectionTitle section =
                CardSectionTitle::make(m_scrollContent, m_categoryTitles.value(it.key()), 100, 260);
        content->addLayout(section.row);
        m_sectionTitles.append(section.label);
        m_sectionLines.append(section.line);

        auto *view = new ZNFlowView(m_scrollContent, QMargins(100, 0, 250, 20), -1, 20, 20);
        view->setObjectName(QStringLiteral("sectionView"));
        view->setStyleSheet(QStringLiteral("background-color: transparent;"));
        view->setCardType(1);
        content->addWidget(view);
        m_sectionViews.append(view);
        for (const FunctionCardInfo &card : it.value())
            addFunctionCard(card, view, m_allTiles);
    }
    m_scrollArea->setWidget(m_scrollContent);
    m_highlight = new CardCategoryHighlight(m_scrollContent, this);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &CardWidget::slot_valueChanged);
}

void CardWidget::buildCommonView()
{
    m_commonView = new ZNFlowView(this, QMargins(100, 0, 100, 40), -1, 20, 20);
    m_commonView->setObjectName(QStringLiteral("commonView"));
    m_commonView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // Shares the layout with the scroll area; the two button slots show one and hide the other.
    // Its parent is the page itself, so it is asked for tiles in page coordinates.
    m_centre->addWidget(m_commonView);
    addCommonCards();
}

void CardWidget::addCommonCards()
{
    for (const FunctionCardInfo &card : m_catalogue->commonCards())
        addFunctionCard(card, m_commonView, m_commonTiles);
    // Added after the chosen cards, so it has the highest index and the places before it are those
    // of commonCards(). The drag code relies on this when it passes view indexes to the catalogue.
    if (!m_oem.hideCardManagement)
        addFunctionCard(CardCatalogue::managementCard(), m_commonView, m_commonTiles);
}

// The map handed in tells which view the tile belongs to. The two maps are separate because a card
// can have a tile in both views, and retranslateUi() has to reach both under the same id.
void CardWidget::addFunctionCard(const FunctionCardInfo &card, ZNFlowView *view, QMap<int, FunctionCardWidget *> &tiles)
{
    auto *tile = new FunctionCardWidget(this);
    tile->setStyleSheet(QStringLiteral("FunctionCardWidget{background-color: %1;border: 1px solid %2;}")
                                .arg(colour("$background_functioncard"), colour("$border_functioncard")));
    tile->setCardInfo(card);
    tiles[card.id] = tile;
    view->addWidget(tile);
}

void CardWidget::buildCategoryList()
{
    m_categoryList = new QListWidget(this);
    m_categoryList->setObjectName(QStringLiteral("m_categoryList"));
    // Rows are 30 pixels high, as CardCategoryList sets them, so five categories give 150. The
    // width is a starting value: fill() widens the list if a name needs more.
    m_categoryList->resize(200, 30 * m_categoryMap.size());
    m_categoryList->setFocusPolicy(Qt::NoFocus);
    m_categoryList->setMovement(QListView::Static);
    m_categoryList->setSpacing(0);
    m_categoryList->setStyleSheet(QStringLiteral("CardWidget QListWidget{background-color:transparent; border: 0px;}"
                                                 "CardWidget QListWidget::item:hover{background-color: transparent;}"));
    CardCategoryList::fill(m_categoryList, m_categoryMap.keys(), m_categoryTitles);
    disconnect(m_categoryList, &QListWidget::itemClicked, this, &CardWidget::slot_itemClicked);
    connect(m_categoryList, &QListWidget::itemClicked, this, &CardWidget::slot_itemClicked);
}

void CardWidget::rebuildCommonView()
{
    // The first read comes before the view exists.
    if (!m_commonView)
        return;
    // The map is emptied together with the view, so it keeps no pointer to a tile taken out. The
    // sections of the all-features view are left as they are.
    m_commonView->removeAll();
    m_commonTiles.clear();
    addCommonCards();
    m_commonView->resizeWnd();
}

void CardWidget::CommonFunctionsClicked(bool)
{
    // cardAt(), mousePressEvent() and dragMoveTo() choose their behaviour by this value: 0 is the
    // common view, 1 the sections.
    m_viewMode = 0;
    m_categoryList->hide();
    // No scroll area exists when the privileges could not be read.
    if (m_scrollArea)
        m_scrollArea->hide();
    m_commonButton->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/nav_favCardS.png")));
    m_allButton->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/nav_allCard.png")));
    m_commonButton->adjustSize();
    m_allButton->adjustSize();
    m_commonView->show();
}

void CardWidget::AllFeaturesClicked(bool)
{
    m_viewMode = 1;
    m_commonView->hide();
    if (m_scrollArea)
        m_scrollArea->show();
    m_categoryList->show();
    m_commonButton->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/nav_favCard.png")));
    m_allButton->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/nav_allCardS.png")));
    m_commonButton->adjustSize();
    m_allButton->adjustSize();
    // Places the category list now that the sections are shown. The null event makes resizeEvent()
    // skip the base class, as no real resize took place.
    resizeEvent(nullptr);
}

void CardWidget::slot_itemClicked(QListWidgetItem *item)
{
    // Tells slot_valueChanged(), which setValue() calls directly, that this scroll comes from a
    // click and the row is already decided.
    m_categoryScroll = true;
    m_categoryList->clearSelection();
    const int row = m_categoryList->row(item);
    if (row < 0 || row >= m_sectionViews.size() || !m_sectionViews.at(row) || !m_scrollArea)
        return;
    // Stops 30 pixels short of the view so that its title stays visible: a view at 630 scrolls to
    // 600.
    m_scrollArea->verticalScrollBar()->setValue(m_sectionViews.at(row)->y() - 30);
    // Has to follow the scrolling, which clears the selection on its way.
    item->setSelected(true);
    if (row < m_sectionTitles.size() && row < m_sectionLines.size())
        m_highlight->show(m_sectionTitles.at(row), m_sectionLines.at(row));
}

void CardWidget::slot_valueChanged(int value)
{
    m_categoryList->clearSelection();
    if (!m_categoryScroll && !m_sectionViews.isEmpty() && m_scrollArea) {
        const QScrollBar *bar = m_scrollArea->verticalScrollBar();
        int row = -1;
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = m_sectionViews.size() - 1;
        } else {
            // Between the ends the lowest visible section decides: with sections 1 and 2 of five
            // in view, row 2 is selected.
            for (int i = m_sectionViews.size() - 1; i >= 0; --i) {
                if (m_sectionViews.at(i) && !m_sectionViews.at(i)->visibleRegion().isEmpty()) {
                    row = i;
                    break;
                }
            }
        }
        if (QListWidgetItem *item = m_categoryList->item(row))
            item->setSelected(true);
    }
    m_categoryScroll = false;
}

// Loads both pictures from disk on each call, so a resize scales the originals and not an already
// scaled copy. A height of 0 keeps the natural size; otherwise the width follows in proportion, so
// a 50 by 1000 picture at height 500 becomes 25 wide. The maximum width keeps each border as
// narrow as its picture.
void CardWidget::loadBorders(int height)
{
    QPixmap left;
    QPixmap right;
    if (left.load(BaseHelper::programFilePath(QStringLiteral("image/logo/CardpagLeftBorder.png")))
        && right.load(BaseHelper::programFilePath(QStringLiteral("image/logo/CardpageRightBorder.png")))) {
        if (height > 0) {
            left = left.scaledToHeight(height, Qt::SmoothTransformation);
            right = right.scaledToHeight(height, Qt::SmoothTransformation);
        }
        m_leftBorder->setMaximumWidth(left.width());
        m_leftBorder->setPixmap(left);
        m_rightBorder->setMaximumWidth(right.width());
        m_rightBorder->setPixmap(right);
    } else {
        // The borders come as a pair: if either picture fails to load, both labels shrink to
        // nothing and the cards get the room.
        m_leftBorder->setMaximumWidth(0);
        m_rightBorder->setMaximumWidth(0);
    }
}

void CardWidget::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    const QPixmap background(BaseHelper::programFilePath(QStringLiteral("image/logo/CardpageBackground.png")));
    if (!background.isNull()) {
        QPainter painter(this);
        // Stretches the picture to the page without keeping its proportions. With no picture the
        // page looks as the base class painted it.
        painter.drawPixmap(rect(), background);
    }
}

void CardWidget::resizeEvent(QResizeEvent *event)
{
    if (event)
        BaseWidget::resizeEvent(event);
    if (!m_sectionViews.isEmpty()) {
        // The section views live in the scroll content: place the list in page coordinates.
        const ZNFlowView *first = m_sectionViews.first();
        const QPoint topLeft = first->mapTo(this, QPoint(0, 0));
        // The list lies near the right edge of the sections, outside any layout. With the first
        // view at x 15, 1200 wide, and a list 200 wide, it goes to 15 + 1200 - 200 - 30 = 985.
        m_categoryList->move(topLeft.x() + first->width() - m_categoryList->width() - 30, topLeft.y() + 100);
    } else if (m_categoryList) {
        m_categoryList->hide();
    }
    if (m_leftBorder)
        loadBorders(height());
}

// In the common view the tile is looked up at pos. In the all-features view it is looked up at the
// last press point in content coordinates, so a release there finds the tile that was pressed,
// even after the pointer moved slightly.
QWidget *CardWidget::cardAt(const QPoint &pos) const
{
    if (m_viewMode == 0)
        return m_commonView->itemAt(pos);
    ZNFlowView *view = sectionViewAt(pos);
    return view && m_scrollContent ? view->itemAt(m_scrollContent->pressPoint()) : nullptr;
}

ZNFlowView *CardWidget::sectionViewAt(const QPoint &pos) const
{
    // A press on the buttons does not reach the scroll content, whose press point would still be
    // that of an earlier click; without this test a card could answer to it.
    if (pos.y() < kCardAreaTop || !m_scrollContent)
        return nullptr;
    const int y = m_scrollContent->pressPoint().y();
    // Compares heights in content coordinates, with both edges excluded. A point on a title row
    // belongs to no view and gives null.
    for (ZNFlowView *view : m_sectionViews) {
        if (y - view->y() > 0 && y - view->y() < view->height())
            return view;
    }
    return nullptr;
}

void CardWidget::mousePressEvent(QMouseEvent *event)
{
    // Further presses are ignored until the first one is released, so the pressed tile and the
    // start point stay those of the first button press.
    if (!m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->pos();
        m_pressedTile = qobject_cast<FunctionCardWidget *>(cardAt(event->pos()));
        // -1 means that no tile is being held; dragMoveTo() starts no move for it.
        m_dragIndex = -1;
        if (m_pressedTile) {
            if (m_viewMode == 0)
                m_dragIndex = m_commonView->indexAt(event->pos());
            else if (ZNFlowView *view = sectionViewAt(event->pos()))
                m_dragIndex = view->indexAt(m_scrollContent->pressPoint());
        }
    }
    BaseWidget::mousePressEvent(event);
}

void CardWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The 5 makes a drag begin earlier than Qt's distance: with a distance of 10, a move of 3
    // across and 2 down gives 5 + 5 = 10 and counts. From then on the release is no longer a
    // click.
    if (m_pressed && (event->pos() - m_pressPos).manhattanLength() + 5 >= QApplication::startDragDistance()) {
        m_dragging = true;
        dragMoveTo(event->pos());
    }
    BaseWidget::mouseMoveEvent(event);
}

void CardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        closeDragImage();
        if (m_dragging) {
            finishDrag();
            m_dragging = false;
            m_pressedTile = nullptr;
        } else {
            auto *tile = qobject_cast<FunctionCardWidget *>(cardAt(event->pos()));
            // A click acts on release: the management tile opens the dialog, and other cards are
            // reported by id through clickedItem(), leaving it to the receiver to open them.
            if (tile && BaseHelper::getMouseEnabled()) {
                const int id = tile->getCardInfo().id;
                if (id == CardCatalogue::kManagementCardId)
                    m_management->showZNDialog();
                else
                    Q_EMIT clickedItem(id);
            }
        }
        m_pressed = false;
    }
    setCursor(Qt::ArrowCursor);
    unsetCursor();
    BaseWidget::mouseReleaseEvent(event);
}

void CardWidget::dragMoveTo(const QPoint &pos)
{
    // Reordering exists in the common view alone, and the management tile cannot be picked up.
    if (m_viewMode != 0 || !m_pressedTile || m_pressedTile->getCardInfo().id == CardCatalogue::kManagementCardId)
        return;
    if (!m_dragImage) {
        // A window of its own over everything, so it follows the pointer out of the page.
        m_dragImage = new QLabel(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_dragImage->setObjectName(QStringLiteral("m_dragImage"));
        m_dragImage->setWindowOpacity(0.8);
        m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dragImage->setPixmap(m_pressedTile->grab());
        m_dragImage->resize(m_pressedTile->size());
        m_dragImage->show();
    }
    // This method runs for each mouse move of a drag, so beginReorder() is called again and again
    // before the one finishReorder() of the drop.
    m_catalogue->beginReorder();
    // The picture stands in for the tile while it is dragged. finishDrag() has to show the tile
    // again.
    m_pressedTile->hide();
    // The image is a window of its own, so it needs screen coordinates.
    m_dragImage->move(mapToGlobal(pos));
    const QRect tileRect(0, 0, m_pressedTile->width(), m_pressedTile->height());
    setCursor(tileRect.contains(pos) ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    if (m_dragImage->isHidden())
        m_dragImage->show();
    m_targetIndex = m_commonView->indexAt(pos);
    // start() begins the 200 ms anew with each move over another place. Dragging from place 2 to 5
    // leaves 3 and 4 alone if the pointer keeps moving, and the card moves once it rests on 5.
    // Outside any place the index is negative and a waiting move is dropped.
    if (m_targetIndex >= 0 && m_dragIndex >= 0 && m_targetIndex != m_dragIndex)
        m_moveTimer->start();
    else if (m_targetIndex < 0)
        m_moveTimer->stop();
}

void CardWidget::slot_moveTimeout()
{
    // The management tile stays last: only places of cards are targets.
    if (!m_catalogue->moveCommonCard(m_dragIndex, m_targetIndex))
        return;
    // The catalogue has accepted the move, so the view follows to keep both in the same order. The
    // dragged card now sits at the target, and the next move must start from there: after 2 to 5,
    // m_dragIndex is 5.
    if (m_commonView->switchWidgetAt(m_dragIndex, m_targetIndex))
        m_dragIndex = m_targetIndex;
}

// Ends a drag for a normal release as well as for a page that gets hidden. A drag that began on
// empty space has no tile and nothing to finish.
void CardWidget::finishDrag()
{
    if (!m_pressedTile)
        return;
    m_pressedTile->show();
    // Stopped before the order is handed over, so that no waiting timeout moves a card after the
    // drop.
    m_moveTimer->stop();
    // The order goes out without waiting; reorderSaved() tells how it went.
    m_catalogue->finishReorder();
}

void CardWidget::closeDragImage()
{
    if (m_dragImage) {
        // Does nothing when there is no image, so it can be called on any release. Clearing the
        // pointer makes the next drag create a new label with the picture of its own tile.
        m_dragImage->close();
        m_dragImage->deleteLater();
        m_dragImage = nullptr;
    }
}

void CardWidget::doAfterWidgetHide()
{
    // A drag the hiding interrupts ends as a drop, so no tile stays hidden.
    if (m_dragging)
        finishDrag();
    // The release may no longer arrive once the page is hidden, so the press is forgotten here.
    // The tile pointer is cleared after finishDrag(), which needs it to show the tile again.
    m_pressed = false;
    m_dragging = false;
    m_pressedTile = nullptr;
    closeDragImage();
}

void CardWidget::placeViewButtons()
{
    // Where a fresh page puts them: a language change must not shift them.
    m_commonButton->adjustSize();
    m_allButton->adjustSize();
    m_commonButton->move(100, 50);
    // Depends on the new width of the first button, so that one is measured before. A width of 120
    // puts its right edge at 220 and this button at 250, leaving a gap of 30 in any language.
    m_allButton->move(m_commonButton->width() + 130, 50);
}

// Updates texts in place and keeps tiles, order and the view shown. Without a common view there is
// no more than the window title to translate yet.
void CardWidget::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_NewPage"));
    if (!m_commonView)
        return;
    for (const TelvarMenuPrivilege &p : m_catalogue->privileges()) {
        const FunctionCardInfo card = CardCatalogue::cardOf(p);
        // A card that is not among the chosen ones has no tile in the common view; value() then
        // gives null and just the other map is served.
        if (FunctionCardWidget *tile = m_commonTiles.value(card.id))
            tile->setCardInfo(card);
        if (FunctionCardWidget *tile = m_allTiles.value(card.id))
            tile->setCardInfo(card);
    }
    // The management card is not taken from the privileges, so the loop above does not supply its
    // text.
    if (!m_oem.hideCardManagement) {
        if (FunctionCardWidget *tile = m_commonTiles.value(CardCatalogue::kManagementCardId))
            tile->setCardInfo(CardCatalogue::managementCard());
    }
    for (ZNFlowView *view : qAsConst(m_sectionViews))
        view->resizeWnd();
    if (!m_commonView->isVisible())
        m_commonView->resizeWnd();
    m_commonButton->setText(AppLanguageTr::translate("TK_commonFunctions"));
    m_allButton->setText(AppLanguageTr::translate("TK_allFeatures"));
    placeViewButtons();
    // A language switch goes on with a new font and style sheet after this:
    // the buttons are measured again once those are in force.
    QTimer::singleShot(0, this, &CardWidget::placeViewButtons);
    m_categoryTitles = CardCatalogue::categoryTitles();
    int i = 0;
    // The map order is the order of rows and section titles, so i fits both. After a failed read
    // the map is empty and the loop does nothing.
    for (auto it = m_categoryMap.cbegin(); it != m_categoryMap.cend(); ++it, ++i) {
        if (QListWidgetItem *item = m_categoryList->item(i))
            item->setText(m_categoryTitles.value(it.key()));
        if (i < m_sectionTitles.size())
            m_sectionTitles.at(i)->setText(m_categoryTitles.value(it.key()));
    }
}

QString CardWidget::getCardImagePath(int id, int &category)
{
    // Passes the request on to the catalogue class, which gets the address of category and can
    // write the card's category there.
    return CardCatalogue::cardImagePath(id, &category);
}
