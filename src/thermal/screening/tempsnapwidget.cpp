/*
 * Keeps the cards of recent snapshots in a QListWidget, a TempSnapItem being the widget of each
 * row. addSnap builds cards until the list holds kMaxCards and from then on reuses the one in the
 * last row; either way the card's announcement is relayed through this widget's own signal.
 * Clearing picks rows by the card's temperature state and age and takes them out through
 * removeRow. Shown cards, later cards and timed clearing all follow the strategy that setStrategy
 * stores.
 */
#include "thermal/screening/tempsnapwidget.h"

#include "thermal/screening/tempsnapitem.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

TempSnapWidget::TempSnapWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TempSnapWidget"));
    resize(274, 210);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSpacing(2);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFlow(QListView::TopToBottom);
    layout->addWidget(m_list);
}

int TempSnapWidget::count() const
{
    return m_list->count();
}

TempSnapItem *TempSnapWidget::card(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<TempSnapItem *>(m_list->itemWidget(item)) : nullptr;
}

void TempSnapWidget::removeRow(int row)
{
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return;
    // The card is found through its item, so this comes before takeItem. The disconnect keeps an
    // announcement still pending in the card from being relayed while it waits for its deferred
    // deletion, and hide() takes it off the screen until then.
    if (TempSnapItem *c = card(row)) {
        disconnect(c, &TempSnapItem::sendTempInfo, this, &TempSnapWidget::sendTempInfo);
        m_list->removeItemWidget(item);
        c->hide();
        c->deleteLater();
    }
    delete m_list->takeItem(row);
}

void TempSnapWidget::addSnap(const screening::CompareSnapInfo &info)
{
    // An operator scrolled down the list keeps reading where they are: the
    // record shown at the top stays there while new ones come in above, so
    // the next page goes on where this one ends. At the top the newest shows.
    QPersistentModelIndex shown;
    // The probe lies just past the gap above a row: with a spacing of 2 it is 3 pixels below the
    // viewport's top. The persistent index follows its record when rows move and turns invalid if
    // the record is removed; then nothing scrolls.
    if (m_list->verticalScrollBar()->value() > 0)
        shown = m_list->indexAt(QPoint(m_list->viewport()->width() / 2, m_list->spacing() + 1));
    const auto keepShown = qScopeGuard([this, &shown] {
        if (shown.isValid())
            m_list->scrollTo(shown, QAbstractItemView::PositionAtTop);
    });
    if (m_list->count() >= kMaxCards) {
        // A full list hands its oldest card to the newest snapshot and moves
        // it to the top: no card is built or laid out anew, and the others
        // only move down.
        const int last = m_list->count() - 1;
        TempSnapItem *oldest = card(last);
        // Row 29 goes to row 0 together with its widget, and the connection made when the card was
        // built still holds, so only the content is replaced. If the model refuses the move, the
        // row is removed and a new card built.
        if (oldest && m_list->model()->moveRow(QModelIndex(), last, QModelIndex(), 0)) {
            oldest->setSnap(info, m_strategy);
            return;
        }
        removeRow(last);
    }
    auto *item = new QListWidgetItem;
    item->setSizeHint(m_cardSize);
    m_list->insertItem(0, item);
    auto *c = new TempSnapItem(info, m_list, m_cardSize.width(), m_cardSize.height(), m_strategy);
    c->setFixedSize(m_cardSize);
    connect(c, &TempSnapItem::sendTempInfo, this, &TempSnapWidget::sendTempInfo);
    m_list->setItemWidget(item, c);
}

void TempSnapWidget::setCardSize(int mode)
{
    const QSize size = screening::snapCardSize(mode);
    if (!size.isValid())
        return;
    m_cardSize = size;
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->item(row)->setSizeHint(size);
        if (TempSnapItem *c = card(row))
            c->setFixedSize(size);
    }
    setMinimumWidth(size.width());
}

void TempSnapWidget::setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy)
{
    m_strategy = strategy;
    for (int row = 0; row < m_list->count(); ++row)
        if (TempSnapItem *c = card(row))
            c->setStrategy(strategy);
}

void TempSnapWidget::clearCards(bool over, bool timerClear)
{
    const int interval =
            over ? m_strategy.get_over_temperature_clear_time() : m_strategy.get_normal_temperature_clear_time();
    // An interval of zero or less turns timed clearing off for this kind; a direct clear ignores
    // the interval and takes cards of any age.
    if (timerClear && interval <= 0)
        return;
    const int now = TempSnapItem::nowSeconds();
    // Every card is looked at before any goes.
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        TempSnapItem *c = card(row);
        if (!c || c->isOverTemperature() != over)
            continue;
        // Rows are kept highest first: matches at 1, 4 and 7 are removed as 7, 4, 1, so no removal
        // shifts a row still to go.
        if (!timerClear || screening::clearedByTimer(now, int(c->createSeconds()), interval))
            rows.prepend(row);
    }
    for (const int row : rows)
        removeRow(row);
}

void TempSnapWidget::slot_clearNormalTempSnapPicture(bool p_bTimerClear)
{
    clearCards(false, p_bTimerClear);
}

void TempSnapWidget::slot_clearOverTempSnapPicture(bool p_bTimerClear)
{
    clearCards(true, p_bTimerClear);
}

void TempSnapWidget::enterEvent(QEvent *event)
{
    BaseWidget::enterEvent(event);
    Q_EMIT signalStopRefresh();
}

void TempSnapWidget::leaveEvent(QEvent *event)
{
    BaseWidget::leaveEvent(event);
    Q_EMIT signalRefresh();
}
