/*
 * Keeps a horizontal list of snapshot cards and handles what is done on them. A new snapshot goes
 * in at row 0 and pushes out the last card when the list is full; cards leave through removeRow,
 * whether by clearing, by a finished alarm or by overflow. The strip is the event filter of
 * itself, its cards and their pictures, so double clicks, hovering and resizing meet in
 * eventFilter. A card's flag and alarm number decide whether the processing dialog or the person
 * selector opens. A timer of its own only retires the "NEW" tags.
 */
#include "thermal/screening/overtempsnapwidget.h"

#include "ai/kit/personopreateselector.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/piclab.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/serviceregistry.h"
#include "thermal/screening/overtempsnapitem.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/tempsnapitem.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

OverTempSnapWidget::OverTempSnapWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OverTempSnapWidget"));
    resize(668, 343);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout"));
    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setFixedSize(171, 30);
    m_infoLabel->setStyleSheet(QStringLiteral("color:#FFFFFF"));
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    title->addWidget(m_infoLabel);
    title->addStretch();
    column->addLayout(title);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    m_frame->setMinimumHeight(20);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    frameLayout->setSpacing(2);
    frameLayout->setContentsMargins(2, 2, 2, 5);
    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFlow(QListView::LeftToRight);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSpacing(2);
    frameLayout->addWidget(m_list);
    column->addWidget(m_frame);
    outer->addLayout(column);

    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("m_pClearPushButton"));
    m_clear->setFixedSize(50, 25);
    m_clear->hide();
    // The button clears cards of any age and then tells the page; a direct call of the slot sends
    // no signal.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        slot_clearOverTempSnapPicture(false);
        Q_EMIT signalClearOverTempSnap();
    });
    installEventFilter(this);
    m_newTimer = new QTimer(this);
    connect(m_newTimer, &QTimer::timeout, this, &OverTempSnapWidget::slot_handleOverTimeSnap);
    // The tags are checked every 5 seconds, so one can stay up to that much longer than its time.
    m_newTimer->start(5000);
    retranslateUi();
}

void OverTempSnapWidget::retranslateUi()
{
    m_infoLabel->setText(AppLanguageTr::translate("TK_OvertemperatureSnap"));
    m_clear->setToolTip(AppLanguageTr::translate("TK_Clear"));
}

int OverTempSnapWidget::count() const
{
    return m_list->count();
}

// Null for a row outside the list and for an item that has no card yet.
OverTempSnapItem *OverTempSnapWidget::card(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<OverTempSnapItem *>(m_list->itemWidget(item)) : nullptr;
}

QWidget *OverTempSnapWidget::processor() const
{
    return m_processor ? m_processor->widget() : nullptr;
}

// Every removal goes through here. The card is cut off from the strip and hidden at once but
// deleted later, so a removal that runs while one of the card's own signals is being handled does
// not free it under its caller. takeItem gives up the item's ownership, hence the delete.
void OverTempSnapWidget::removeRow(int row)
{
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return;
    if (OverTempSnapItem *c = card(row)) {
        disconnect(c, nullptr, this, nullptr);
        m_list->removeItemWidget(item);
        c->hide();
        c->deleteLater();
    }
    delete m_list->takeItem(row);
}

void OverTempSnapWidget::appendPersonInfo(const QString &url, const TelvarSnapTargetSource &source,
                                          const TelvarArchiveCompareInfo &archiveImageInfo)
{
    // Only whether the picture reads: the card reads it at its own size.
    QImage picture;
    // Checked before anything is removed: a picture that can't be read neither adds a card nor
    // costs the oldest one its place.
    if (!FileDataCacheHelper::tryLoadImageData(url, picture)) {
        qDebug().noquote() << " OverTempSnapWidget::appendPersonInfo pixmap is null url " + url;
        return;
    }
    // At 30 cards row 29 goes first, then the new one comes in at row 0, so the count stays at 30.
    if (m_list->count() >= kMaxCards)
        removeRow(m_list->count() - 1);
    auto *item = new QListWidgetItem;
    item->setSizeHint(m_cardSize);
    m_list->insertItem(0, item);
    // The strip has to be the parent here, because the card's constructor installs its parent as
    // the picture's event filter.
    auto *c = new OverTempSnapItem(this);
    c->setFixedSize(m_cardSize);
    c->installEventFilter(this);
    // The source goes in before the strategy, which draws the card from it.
    c->setSnapSource(source);
    c->setStrategy(m_strategy);
    // The double click and the person selector read these properties back from the card.
    c->setProperty("snapFaceSouce", QVariant::fromValue(source));
    c->setProperty("archiveImageInfo", QVariant::fromValue(archiveImageInfo));
    connect(c, &OverTempSnapItem::signalAdd, this, &OverTempSnapWidget::slotPicLabClicked);
    connect(c, &OverTempSnapItem::signalTemperature, this, &OverTempSnapWidget::slotOverTemp);
    connect(c, &OverTempSnapItem::signalSearch, this, &OverTempSnapWidget::slotSearch);
    // The item must already be in the list for this; the list then becomes the owner of the card.
    m_list->setItemWidget(item, c);
}

void OverTempSnapWidget::setCardSize(int mode)
{
    const QSize size = screening::overTempCardSize(mode);
    // A mode without a card size changes nothing.
    if (!size.isValid())
        return;
    m_cardSize = size;
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->item(row)->setSizeHint(size);
        if (OverTempSnapItem *c = card(row))
            c->setFixedSize(size);
    }
    // Its full height, not less: squeezed by the player above it, the
    // list's scroll bar would cover the cards' temperatures.
    const int height = 2 * m_infoLabel->height() + size.height();
    // Equal minimum and maximum fix the height: with the label's 30 and a card 170 high it is 2 *
    // 30 + 170 = 230.
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void OverTempSnapWidget::setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy)
{
    // Kept as well for the cards still to come.
    m_strategy = strategy;
    for (int row = 0; row < m_list->count(); ++row)
        if (OverTempSnapItem *c = card(row))
            c->setStrategy(strategy);
}

// Each processed snapshot takes away at most one card, as its entry is erased from the slot's own
// copy of the list once matched. With cards for alarms 7, 8 and 9 and 8 and 9 processed, row 0
// stays, 8 leaves row 1, 9 moves up into row 1 and leaves too; then the entries are used up and
// the loop ends.
void OverTempSnapWidget::slotOverTempAlarmProcessFinished(QVector<TelvarSnapTargetSource> snapSourceVec)
{
    qDebug() << "AlarmProcessFinished!!";
    int row = 0;
    while (row < m_list->count() && !snapSourceVec.isEmpty()) {
        OverTempSnapItem *c = card(row);
        const int alarmId = c ? c->snapSource().get_alarm_id() : -99999;
        const auto match = std::find_if(snapSourceVec.begin(), snapSourceVec.end(),
                                        [&](const TelvarSnapTargetSource &s) { return s.get_alarm_id() == alarmId; });
        if (c && match != snapSourceVec.end()) {
            snapSourceVec.erase(match);
            // The next card moved into this row: it is looked at next.
            removeRow(row);
            continue;
        }
        ++row;
    }
}

void OverTempSnapWidget::slot_handleOverTimeSnap()
{
    const int now = TempSnapItem::nowSeconds();
    for (int row = 0; row < m_list->count(); ++row)
        if (OverTempSnapItem *c = card(row))
            if (!screening::newTagShown(now, c->createSeconds()))
                c->hideNewTag(true);
}

// Called for the timer it removes only cards older than the strategy's interval allows, and
// nothing when the interval is 0 or less. Otherwise it removes every card.
void OverTempSnapWidget::slot_clearOverTempSnapPicture(bool p_bTimerClear)
{
    const int interval = m_strategy.get_over_temperature_clear_time();
    if (p_bTimerClear && interval <= 0)
        return;
    const int now = TempSnapItem::nowSeconds();
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        OverTempSnapItem *c = card(row);
        // Collected from the highest row down, so that removing one does not shift those still to
        // go: rows 2 and 5 are removed as 5, then 2.
        if (c && (!p_bTimerClear || screening::clearedByTimer(now, c->createSeconds(), interval)))
            rows.prepend(row);
    }
    for (const int row : rows)
        removeRow(row);
}

// Walks up the parents, since the object may be the card itself or something inside it such as its
// picture. Null if no card is found.
OverTempSnapItem *OverTempSnapWidget::cardOf(QObject *o) const
{
    for (QObject *p = o; p; p = p->parent())
        if (auto *c = qobject_cast<OverTempSnapItem *>(p))
            return c;
    return nullptr;
}

bool OverTempSnapWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (OverTempSnapItem *c = cardOf(watched)) {
            // In display mode 1 the double click is left to the picture's own handling; otherwise
            // it is used up here.
            if (m_strategy.get_image_display_mode() != 1) {
                handleCardDoubleClick(c);
                return true;
            }
        }
        break;
    case QEvent::Enter:
        // Cards send their events through this filter too; only the strip's own Enter and Leave
        // switch the button, so moving from card to card does not make it flicker.
        if (watched == this) {
            m_clear->show();
            m_clear->raise();
        }
        break;
    case QEvent::Leave:
        if (watched == this)
            m_clear->hide();
        break;
    case QEvent::Resize:
        // The button is in no layout and is put at the frame's right end by hand. A card's own
        // resize does not concern it.
        if (!qobject_cast<OverTempSnapItem *>(watched)) {
            m_clear->move(m_frame->width() - m_clear->width(), 30);
            if (watched != this)
                return true;
        }
        break;
    default:
        break;
    }
    return BaseWidget::eventFilter(watched, event);
}

void OverTempSnapWidget::handleCardDoubleClick(OverTempSnapItem *card)
{
    if (!card) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 2);
        return;
    }
    // A copy, so it stays valid if processing the alarm takes the card away.
    const TelvarSnapTargetSource source = card->property("snapFaceSouce").value<TelvarSnapTargetSource>();
    // Flag 1 goes to alarm processing, any other to the person selector.
    if (source.get_temperature_flag() == 1)
        openOverTempProcess(source);
    else
        openPersonSelector(card);
}

void OverTempSnapWidget::openOverTempProcess(const TelvarSnapTargetSource &source)
{
    // -99999 means the snapshot belongs to no alarm, so there is nothing to process.
    if (source.get_alarm_id() == -99999) {
        setTips(AppLanguageTr::translate("TK_NotSupport"), 2);
        return;
    }
    // Made at first use and kept, which also makes the connection only once. If none could be
    // made, the tip below is shown and the next call tries again.
    if (!m_processor) {
        m_processor = ServiceRegistry::instance().make<AlarmProcessor>(this);
        // The dialog's own processing takes the cards of that alarm away.
        if (m_processor)
            connect(m_processor->widget(), SIGNAL(signalProcessFinished(QVector<TelvarSnapTargetSource>)), this,
                    SLOT(slotOverTempAlarmProcessFinished(QVector<TelvarSnapTargetSource>)));
    }
    if (!m_processor || !m_processor->processTargetOnly(QVariant::fromValue(source)))
        setTips(AppLanguageTr::translate("TK_NotSupport"), 2);
}

void OverTempSnapWidget::openPersonSelector(OverTempSnapItem *card)
{
    // Both numbers stay at -99999 when the card carries no comparison result.
    int archiveId = -99999, groupId = -99999;
    const QVariant v = card->property("archiveImageInfo");
    if (v.userType() == qMetaTypeId<TelvarArchiveCompareInfo>()) {
        archiveId = v.value<TelvarArchiveCompareInfo>().get_archive_id();
        groupId = v.value<TelvarArchiveCompareInfo>().get_archive_group_id();
    }
    PersonOpreateSelector::instance()->openPersonOpreateSelector(
            2, card->picture()->getPicurl(), groupId, archiveId, card->picture()->mapToGlobal(QPoint(0, 0)), this);
}

void OverTempSnapWidget::slotPicLabClicked()
{
    // Sent before the selector opens, so the page can hold its refresh while a person is being
    // chosen.
    Q_EMIT signalStopSnapRefresh();
    if (OverTempSnapItem *c = cardOf(sender()))
        openPersonSelector(c);
}

void OverTempSnapWidget::slotOverTemp()
{
    OverTempSnapItem *c = cardOf(sender());
    // Without flag 1 the action does nothing and shows no tip.
    if (c && c->snapSource().get_temperature_flag() == 1)
        openOverTempProcess(c->snapSource());
}

void OverTempSnapWidget::slotSearch()
{
    if (OverTempSnapItem *c = cardOf(sender()))
        Q_EMIT signalSearch(c->picture()->getPicurl());
}

void OverTempSnapWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A QWidget subclass that paints itself gets its style sheet background only when it draws
    // PE_Widget.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
