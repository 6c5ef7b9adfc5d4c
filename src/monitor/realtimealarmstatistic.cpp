#include "monitor/realtimealarmstatistic.h"

#include "ui_realtimealarmstatistic.h"

#include "common/pointerhold.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/qssformathelper.h"
#include "dm/devicerecords.h"
#include "monitor/widgetalarmitem.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"
#include "util/allocatortuning.h"
#include "video/kit/live/livepagestate.h"
#include "video/kit/live/livework.h"

#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSpacerItem>

using namespace RealTimeAlarmRules;

namespace {

constexpr int kLivePlay = 32;
// From a refresh to giving the memory its streams' switch freed back.
constexpr int kReleaseDelayMs = 3000;

// An alarm type's name in the user's language.
QString alarmNameOf(int code)
{
    return AppTranslationHelper::getStringAfterTranslation(AlarmTypes::getAlarmNameByCode(code));
}

QString colourOf(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}

// "yyyy-MM-dd hh:mm:ss" read digit by digit (the format parser took a
// tenth of a refresh); anything else is no time, as it was to the parser.
QDateTime alarmTimeOf(const std::string &text)
{
    static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kPattern - 1)
        return {};
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i])
            return {};
    }
    const auto number = [&](size_t at, size_t digits) {
        int n = 0;
        for (size_t i = at; i < at + digits; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// The same alarm, as a row shows it.
bool sameAlarm(const TelvarAlarmMessage &a, const TelvarAlarmMessage &b)
{
    return a.get_id() == b.get_id() && a.get_alarm_type_code() == b.get_alarm_type_code()
           && a.get_alarm_time() == b.get_alarm_time() && a.get_uid() == b.get_uid()
           && a.get_channel_name() == b.get_channel_name();
}

// Raises a window over the map unless it stands on top already: raising a
// plain child repaints its whole place and everything under it (the map,
// its overlays), which at each refresh was most of the refresh's painting.
void raiseIfCovered(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    if (!parent)
        return;
    const QObjectList &siblings = parent->children();
    const QRect place = window->geometry();
    for (int i = int(siblings.indexOf(window)) + 1; i < siblings.size(); ++i) {
        const QObject *sibling = siblings.at(i);
        if (!sibling->isWidgetType())
            continue;
        const auto *widget = static_cast<const QWidget *>(sibling);
        if (!widget->isWindow() && widget->isVisible() && widget->geometry().intersects(place)) {
            window->raise();
            return;
        }
    }
}

} // namespace

RealTimeAlarmStatistic::RealTimeAlarmStatistic(QWidget *parent, LivePageState *state)
    : BaseWidget(parent), ui(new Ui::RealTimeAlarmStatistic),
      m_state(state ? state : LivePageState::standalone(this))
{
    ui->setupUi(this);
    // The rows paint their texts in the theme's alarm colour themselves.
    m_rowColour = QColor(colourOf("$word_errorshow"));
    setStyleSheet(QStringLiteral("QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents, WidgetAlarmItem"
                                 " { background: transparent; }"));
    // The rows stand at the top of the list.
    ui->verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The refresh that waited while the pointer was over the rows comes at
    // once when it leaves.
    m_hold = std::make_unique<PointerHold>(ui->scrollArea->viewport(), [this] {
        if (m_refreshWaits)
            slotRefreshTimeOut();
    });
    initForm();
}

RealTimeAlarmStatistic::~RealTimeAlarmStatistic() = default;

void RealTimeAlarmStatistic::initForm()
{
    m_refreshTimer = new QTimer(this);
    connect(m_refreshTimer, &QTimer::timeout, this, &RealTimeAlarmStatistic::slotRefreshTimeOut);
    m_refreshTimer->start(kRefreshMs);
    m_releaseTimer = new QTimer(this);
    m_releaseTimer->setSingleShot(true);
    m_releaseTimer->setInterval(kReleaseDelayMs);
    connect(m_releaseTimer, &QTimer::timeout, this,
            [] { QThreadPool::globalInstance()->start([] { AllocatorTuning::releaseFreedMemory(); }); });
    initAlarmVideoWidgets();
    retranslateUi();
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            &RealTimeAlarmStatistic::slot_alarmNotifyReceived);
    // The page's tool panels, size and full screen.
    connect(m_state, &LivePageState::toolShownChanged, this, &RealTimeAlarmStatistic::slotToolWidgetDisplay);
    connect(m_state, &LivePageState::resized, this, &RealTimeAlarmStatistic::slotResizeWidget);
    connect(m_state, &LivePageState::fullScreenChanged, this, &RealTimeAlarmStatistic::slotFullScreenStateChange);
}

void RealTimeAlarmStatistic::initAlarmVideoWidgets()
{
    QWidget *container = m_state->area();
    if (!container)
        return;
    const QColor ground = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_IntegratedMonitoring_1"));
    const QString sheet = QStringLiteral("QWidget { background-color: #%1; }"
                                         " QLabel, QPushButton { background: transparent; }")
                                  .arg(QString::number(ground.rgba(), 16));
    static const char *const names[kWindows] = {"m_pObjAlarmVideoWidgetA", "m_pObjAlarmVideoWidgetB",
                                                "m_pObjAlarmVideoWidgetC"};
    for (int k = 0; k < kWindows; ++k) {
        if (m_videos[k])
            continue;
        AlarmClipPlayer *w = ServiceRegistry::instance().make<AlarmClipPlayer>(container);
        if (!w)
            continue;
        w->setObjectName(QLatin1String(names[k]));
        // A plain child laid over the map, not a window of its own.
        w->setWindowFlags(Qt::Widget);
        w->setWindowModality(Qt::NonModal);
        if (QLayout *layout = w->layout()) {
            layout->setSpacing(0);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        w->setFixedSize(kWindowWidth, kWindowHeight);
        w->setSmallMode();
        w->setStyleSheet(sheet);
        w->hide();
        w->installEventFilter(this);
        m_videos[k] = w;
    }
    moveWindows();
}

void RealTimeAlarmStatistic::retranslateUi()
{
    ui->labelTitle->setText(AppLanguageTr::translate(QStringLiteral("TK_RealtimeAlarm")));
    // The alarm names of the rows and the windows in the new language.
    for (int k = 0; k < kWindows; ++k) {
        if (m_videos[k] && m_titleCodes[k] != kNoTitle)
            m_videos[k]->setTitle(alarmNameOf(m_titleCodes[k]));
    }
    for (WidgetAlarmItem *row : qAsConst(m_rows))
        setRowTexts(row, row->alarmMessage());
}

void RealTimeAlarmStatistic::releaseResource()
{
    if (m_releaseTimer)
        m_releaseTimer->stop();
    if (m_refreshTimer) {
        m_refreshTimer->stop();
        disconnect(m_refreshTimer, &QTimer::timeout, this, &RealTimeAlarmStatistic::slotRefreshTimeOut);
    }
    disconnect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
               &RealTimeAlarmStatistic::slot_alarmNotifyReceived);
    disconnect(m_state, nullptr, this, nullptr);
    for (const QPointer<AlarmClipPlayer> &w : m_videos) {
        if (w)
            w->slot_close();
    }
}

AlarmClipPlayer *RealTimeAlarmStatistic::videoWindow(int window) const
{
    return window >= 0 && window < kWindows ? m_videos[window].data() : nullptr;
}

bool RealTimeAlarmStatistic::windowInUse(int window) const
{
    return window >= 0 && window < kWindows && m_inUse[window];
}

void RealTimeAlarmStatistic::slot_alarmNotifyReceived(const TelvarAlarmMessage &alarmMessage,
                                                      const QList<TelvarAlarmMessage> &alarmMsgList)
{
    LiveWork::Scope work("monitor", LiveWork::Notice);
    Q_UNUSED(alarmMsgList)
    // A hidden panel neither keeps nor counts what arrives.
    if (!isVisible())
        return;
    m_queue.push(alarmMessage);
}

void RealTimeAlarmStatistic::slotRefreshTimeOut()
{
    if (m_queue.newAlarmCount() <= 0) {
        m_queue.resetCount();
        return;
    }
    // Under the pointer the rows hold still, so that a press lands on the
    // alarm the operator aims at; what came meanwhile waits in the queue.
    if (m_hold->holding()) {
        m_refreshWaits = true;
        return;
    }
    m_refreshWaits = false;
    // What the rows show after this refresh, oldest first: the shown alarms
    // and the new ones of known channels, the newest 21.
    QList<TelvarAlarmMessage> shown;
    shown.reserve(AlarmQueue::kCapacity * 2);
    for (const WidgetAlarmItem *row : qAsConst(m_rows))
        shown.append(row->alarmMessage());
    for (const TelvarAlarmMessage &message : m_queue.take()) {
        if (SessionDevices::getChannelByUid(QString::fromStdString(message.get_uid())))
            shown.append(message);
    }
    if (shown.size() > AlarmQueue::kCapacity)
        shown.erase(shown.begin(), shown.begin() + (shown.size() - AlarmQueue::kCapacity));
    // The rows stay where they are, the newest on top; each takes the alarm
    // of its place, and only a row whose alarm changed is written again.
    while (m_rows.size() < shown.size())
        addAlarmRow();
    QHash<int, QString> names;
    for (int i = 0; i < shown.size(); ++i) {
        if (!sameAlarm(m_rows.at(i)->alarmMessage(), shown.at(i)))
            setRowTexts(m_rows.at(i), shown.at(i), &names);
    }
    // A view put into its container after the panel was made gets the
    // windows now.
    initAlarmVideoWidgets();
    refreshAlarmVideos(qMin(m_queue.newAlarmCount(), kWindows));
    m_queue.resetCount();
    // Once the windows' new streams run and the old ones are freed (both on
    // the players' workers, within a second or two), what the switch left
    // freed goes back to the system, off the GUI thread. Given back at the
    // refresh itself, the old streams' buffers stayed resident until the
    // next one.
    m_releaseTimer->start();
}

void RealTimeAlarmStatistic::setRowTexts(WidgetAlarmItem *row, const TelvarAlarmMessage &message,
                                         QHash<int, QString> *names)
{
    const QDateTime when = alarmTimeOf(message.get_alarm_time());
    const int code = message.get_alarm_type_code();
    QString name;
    if (names) {
        auto it = names->find(code);
        if (it == names->end())
            it = names->insert(code, alarmNameOf(code));
        name = it.value();
    } else {
        name = alarmNameOf(code);
    }
    row->setAlarmInfo(when.toString(DateTimeFormat::chosen(QStringLiteral("hh:mm:ss"))),
                      QString::fromStdString(message.get_channel_name()), name, message);
}

void RealTimeAlarmStatistic::addAlarmRow()
{
    // A new row goes on top, above the older ones and the bottom spacer.
    auto *row = new WidgetAlarmItem(ui->scrollAreaWidgetContents);
    row->setTextColor(m_rowColour);
    connect(row, &WidgetAlarmItem::sig_AlarmMessageClicked, this, &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
    ui->verticalLayout_2->insertWidget(0, row);
    row->show();
    m_rows.append(row);
}

void RealTimeAlarmStatistic::refreshAlarmVideos(int n)
{
    QList<TelvarAlarmMessage> newestFirst;
    for (int i = m_rows.size() - 1; i >= 0; --i)
        newestFirst.append(m_rows.at(i)->alarmMessage());
    m_videoInfos = chooseVideos(
            newestFirst, n,
            [](const QString &uid) -> const TelvarChannel * { return SessionDevices::getChannelByUid(uid); },
            alarmNameOf);
    const int count = m_videoInfos.size();
    for (int k = count; k < kWindows; ++k)
        closeWindow(k);
    const int h = containerHeight();
    for (int k = 0; k < count; ++k) {
        AlarmClipPlayer *w = m_videos[k];
        if (!w)
            continue;
        const AlarmVideoInfo &entry = m_videoInfos.at(count - 1 - k);
        if (!windowAllowed(k, h, m_toolPanelShown)) {
            w->hide();
        } else if (m_inUse[k]) {
            w->playWndVideoDefaultStream(1, entry.channelId, kLivePlay, QString(), QString(), QString());
            m_titleCodes[k] = entry.alarmTypeCode;
            w->setTitle(alarmNameOf(entry.alarmTypeCode));
            w->show();
            raiseIfCovered(w);
        } else if (w->playAlarmVideo(kLivePlay, entry.alarmUid, entry.alarmTime, entry.alarmName, true)) {
            m_titleCodes[k] = entry.alarmTypeCode;
            w->show();
            raiseIfCovered(w);
            m_inUse[k] = true;
        }
    }
}

void RealTimeAlarmStatistic::closeWindow(int window)
{
    if (m_videos[window])
        m_videos[window]->slot_close();
    m_inUse[window] = false;
}

int RealTimeAlarmStatistic::containerHeight() const
{
    return m_state->areaHeight();
}

void RealTimeAlarmStatistic::moveWindows()
{
    QWidget *container = m_state->area();
    if (!container || !container->isAncestorOf(this))
        return;
    // The panel's place as the container sees it.
    const QPoint at = mapTo(container, QPoint(0, 0));
    for (int k = 0; k < kWindows; ++k) {
        if (m_videos[k])
            m_videos[k]->move(windowPosition(k, at, height()));
    }
}

void RealTimeAlarmStatistic::applyVisibility()
{
    const int h = containerHeight();
    for (int k = kWindows - 1; k >= 0; --k) {
        AlarmClipPlayer *w = m_videos[k];
        if (!w)
            continue;
        if (!windowAllowed(k, h, m_toolPanelShown)) {
            w->hide();
        } else if (m_inUse[k]) {
            w->slot_play();
            w->show();
            raiseIfCovered(w);
        }
    }
}

void RealTimeAlarmStatistic::slotToolWidgetDisplay(bool state)
{
    m_toolPanelShown = state;
    applyVisibility();
}

void RealTimeAlarmStatistic::slotResizeWidget()
{
    initAlarmVideoWidgets();
    moveWindows();
    applyVisibility();
}

void RealTimeAlarmStatistic::slotFullScreenStateChange(bool state)
{
    Q_UNUSED(state)
}

void RealTimeAlarmStatistic::resizeEvent(QResizeEvent *event)
{
    moveWindows();
    BaseWidget::resizeEvent(event);
}

bool RealTimeAlarmStatistic::eventFilter(QObject *watched, QEvent *event)
{
    // The map under the windows must not take their mouse moves.
    if (event->type() == QEvent::MouseMove) {
        for (const QPointer<AlarmClipPlayer> &w : m_videos) {
            if (w && watched == w)
                return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}
