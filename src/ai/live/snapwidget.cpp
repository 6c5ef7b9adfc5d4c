/*
 * Turns each incoming face snapshot into a picture card at the head of a list and stores the
 * snapshot's records on that card as dynamic properties, so a later click needs no lookup table.
 * The cards' signals come back to slots here, which find the card through sender() and read the
 * records to open the alarm dialog, the person selector or the search. One flag decides whether
 * new snapshots are taken. A held card or an opened selector clears it, and letting go, closing
 * the selector or removing the held card sets it again. Cards of processed alarms are found by
 * alarm id.
 */
#include "ai/live/snapwidget.h"

#include "ai/kit/personopreateselector.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/piclab.h"
#include "message/alarmmessages.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kCardWidth = 100;
constexpr int kCardHeight = 110;
constexpr int kPlainCard = 6;
constexpr int kTemperatureCard = 8;
// The processing dialog's kind of temperature alarms.
constexpr int kTemperatureKind = 5;
// The code that stores the records and the code that reads them both go through these names. A
// changed spelling in just one place would make every read come back as an invalid variant.
const char kSourceProperty[] = "snapFaceSouce";
const char kArchiveProperty[] = "archiveImageInfo";

} // namespace

SnapWidget::SnapWidget(QWidget *parent) : BaseWidget(parent)
{
    alarmmetatypes::registerOnce();
    setObjectName(QStringLiteral("SnapWidget"));
    resize(458, 167);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(3);
    outer->addLayout(inner);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelSnap"));
    m_title->setMinimumHeight(30);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("infoLabel"));
    // Text set from outside through infoLabel() is shown literally, so characters such as < are
    // not taken as markup.
    m_info->setTextFormat(Qt::PlainText);
    m_stop = new QCheckBox(this);
    m_stop->setObjectName(QStringLiteral("stopRefreshCheckBox"));
    row->addWidget(m_title);
    row->addWidget(m_info);
    row->addStretch();
    row->addWidget(m_stop);
    inner->addLayout(row);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFlow(QListView::LeftToRight);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setSpacing(4);
    inner->addWidget(m_list);
    m_stop->setChecked(false);
    connect(m_stop, &QCheckBox::toggled, this, &SnapWidget::on_stopRefreshCheckBox_toggled);
    // The selector is one shared instance, so this connection is made once here and not each time
    // the selector is opened.
    connect(PersonOpreateSelector::instance(), &PersonOpreateSelector::signalOperationClosed, this,
            &SnapWidget::slotCloseAdd);
    retranslateUi();
}

void SnapWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_Snap"));
    m_stop->setText(AppLanguageTr::translate("TK_StopRefresh"));
}

// The cast also yields null when the row holds a widget that is not a card, so callers have to
// check the result.
Piclab *SnapWidget::cardAt(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<Piclab *>(m_list->itemWidget(item)) : nullptr;
}

QWidget *SnapWidget::alarmDialog() const
{
    return m_processor ? m_processor->widget() : nullptr;
}

void SnapWidget::appendPersonInfo(const QString &url, const TelvarSnapTargetSource &source,
                                  const TelvarArchiveCompareInfo &archive)
{
    // Snapshots that arrive while the strip is held are dropped, not queued; they do not appear
    // when it resumes.
    if (!m_refresh)
        return;
    // The pixmap serves only as a test, since the card is given the url further down. Testing
    // before the trim below means that a picture that fails to load costs no older card its place.
    QPixmap pixmap;
    if (!FileDataCacheHelper::tryLoadPixmapData(url, pixmap)) {
        qDebug() << " SnapWidget::appendPersonInfo pixmap is null url " << url;
        return;
    }
    // Trimming comes before the insert, so the limit is never passed: with 30 cards, row 29 goes
    // and the new card makes it 30 again.
    if (m_list->count() >= kMaxCards) {
        const int last = m_list->count() - 1;
        if (QWidget *w = m_list->itemWidget(m_list->item(last)))
            w->deleteLater();
        // takeItem hands the item over to the caller, so it must be deleted here. The widget had
        // to be fetched first, because it is looked up through the item.
        delete m_list->takeItem(last);
    }
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(kCardWidth, kCardHeight));
    m_list->insertItem(0, item);
    auto *card = new Piclab(this);
    card->setFixedSize(kCardWidth, kCardHeight);
    card->setOpenSearch(true);
    if (source.get_temperature_flag() == 1) {
        // The text goes into a rich-text span below, hence the escaping; the fixed colour steps in
        // when the style has no entry for the key.
        const QString text = TemperatureText::format(source.get_temperature(), true, true);
        const QString colour = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_overtemp"));
        card->setLeftTopInfo(QStringLiteral("<span style=\"color:%1\">%2</span>")
                                     .arg(colour.isEmpty() ? QStringLiteral("#d24a4a") : colour, text.toHtmlEscaped()));
        card->setType(kTemperatureCard);
    } else {
        card->setType(kPlainCard);
    }
    card->setPicurl(url, false);
    // Double clicks on a card are caught in this widget's eventFilter.
    card->installEventFilter(this);
    card->setProperty(kSourceProperty, QVariant::fromValue(source));
    card->setProperty(kArchiveProperty, QVariant::fromValue(archive));
    connect(card, &Piclab::signalAdd, this, &SnapWidget::slotPicLabClicked);
    connect(card, &Piclab::signalStopRefresh, this, &SnapWidget::slotStopRefresh);
    connect(card, &Piclab::signalRefresh, this, &SnapWidget::slotRefresh);
    connect(card, &Piclab::signalTemperature, this, &SnapWidget::slotOverTemp);
    connect(card, &Piclab::signalSearch, this, &SnapWidget::slotSearch);
    m_list->setItemWidget(item, card);
}

// Returns false and leaves the target untouched for a null card or one without a stored record,
// since an invalid variant has a different type id.
bool SnapWidget::sourceOf(const Piclab *card, TelvarSnapTargetSource *source)
{
    const QVariant v = card ? card->property(kSourceProperty) : QVariant();
    if (v.userType() != qMetaTypeId<TelvarSnapTargetSource>())
        return false;
    *source = v.value<TelvarSnapTargetSource>();
    return true;
}

// Each reported alarm removes at most one card. The vector is taken by value because matched
// entries are erased from it, and the loop ends early once it is empty. With cards for alarms 7, 8
// and 9 and a report of 8, row 0 is passed, row 1 is removed and alarm 9's card is not looked at.
void SnapWidget::slotOverTempAlarmProcessFinished(QVector<TelvarSnapTargetSource> snapSourceVec)
{
    qDebug() << "slotOverTempAlarmProcessFinished!!";
    int row = 0;
    while (row < m_list->count() && !snapSourceVec.isEmpty()) {
        TelvarSnapTargetSource source;
        if (!sourceOf(cardAt(row), &source)) {
            ++row;
            continue;
        }
        const auto match = std::find_if(snapSourceVec.begin(), snapSourceVec.end(), [&](const TelvarSnapTargetSource &s) {
            return s.get_alarm_id() == source.get_alarm_id();
        });
        if (match == snapSourceVec.end()) {
            ++row;
            continue;
        }
        Piclab *card = cardAt(row);
        // The card under the pointer goes without a leave: the strip
        // follows new faces again.
        if (card && card == m_holder)
            slotRefresh();
        // Row is not advanced after a removal, because the next card has moved into this place.
        card->deleteLater();
        delete m_list->takeItem(row);
        snapSourceVec.erase(match);
    }
}

// The strip is held before the selector opens, so the card stays put while the user works;
// slotCloseAdd releases it.
void SnapWidget::slotPicLabClicked()
{
    m_refresh = false;
    Q_EMIT signalStopSnapRefresh();
    openPersonSelector(qobject_cast<Piclab *>(sender()));
}

void SnapWidget::slotStopRefresh()
{
    m_holder = qobject_cast<Piclab *>(sender());
    m_refresh = false;
    Q_EMIT signalStopSnapRefresh();
}

// Does not use sender(), so the removal loop above can call it directly.
void SnapWidget::slotRefresh()
{
    m_holder = nullptr;
    m_refresh = true;
    Q_EMIT signalSnapRefresh();
}

void SnapWidget::slotCloseAdd()
{
    m_refresh = true;
    Q_EMIT signalSnapRefresh();
}

void SnapWidget::slotAddperson() {}

void SnapWidget::slotOverTemp()
{
    TelvarSnapTargetSource source;
    if (sourceOf(qobject_cast<Piclab *>(sender()), &source) && source.get_temperature_flag() == 1)
        processOverTemperature(source);
}

void SnapWidget::slotSearch()
{
    if (auto *card = qobject_cast<Piclab *>(sender()))
        Q_EMIT signalSearch(card->getPicurl());
}

// Only passes the state on; m_refresh keeps its value, so the check box and a held card work
// independently.
void SnapWidget::on_stopRefreshCheckBox_toggled(bool checked)
{
    Q_EMIT stopRefresh(checked);
}

// The double click is consumed here and does not reach the card itself.
bool SnapWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto *card = qobject_cast<Piclab *>(watched);
        cardDoubleClicked(card);
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

// Qt draws a style sheet's background for a QWidget subclass only when its paintEvent asks the
// style to do so.
void SnapWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void SnapWidget::cardDoubleClicked(Piclab *card)
{
    if (!card) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 2);
        return;
    }
    TelvarSnapTargetSource source;
    if (sourceOf(card, &source) && source.get_temperature_flag() == 1)
        processOverTemperature(source);
    else
        openPersonSelector(card);
}

void SnapWidget::openPersonSelector(Piclab *card)
{
    if (!card)
        return;
    // The ids stay at the unset value when the card carries no archive record, which tells the
    // selector that there is no matching person to start from.
    int archiveId = telvar::kUnsetInt, groupId = telvar::kUnsetInt;
    const QVariant v = card->property(kArchiveProperty);
    if (v.userType() == qMetaTypeId<TelvarArchiveCompareInfo>()) {
        const auto archive = v.value<TelvarArchiveCompareInfo>();
        archiveId = archive.get_archive_id();
        groupId = archive.get_archive_group_id();
    }
    PersonOpreateSelector::instance()->openPersonOpreateSelector(2, card->getPicurl(), groupId, archiveId,
                                                                 card->mapToGlobal(QPoint(0, 0)), this);
}

void SnapWidget::processOverTemperature(const TelvarSnapTargetSource &source)
{
    // The dialog works on an alarm, so a snapshot without an alarm id gets a tip instead.
    if (source.get_alarm_id() == telvar::kUnsetInt) {
        setTips(AppLanguageTr::translate("TK_NotSupport"), 2);
        return;
    }
    // Made on first use and kept for later alarms. If the service supplies none, the pointer stays
    // null and the next call tries again.
    if (!m_processor)
        m_processor = ServiceRegistry::instance().make<AlarmProcessor>(this);
    if (!m_processor) {
        setTips(AppLanguageTr::translate("TK_NotSupport"), 2);
        return;
    }
    TelvarCompareNotifyMessage notice;
    notice.snap_target = source;
    m_processor->addAlarm(ProcessAlarmItem(kTemperatureKind, QVariant::fromValue(notice)), true);
}
