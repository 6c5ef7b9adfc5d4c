#include "video/playbackwidget.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/daxclient.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "common/daxclientplaybackmanager.h"
#include "common/recordqueryinfo.h"
#include "message/playbackmessages.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "video/formdevicewidget.h"
#include "video/formplaybackvideowidget.h"
#include "video/formrecordsearchwidget.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// The stream the playback asks for.
constexpr int kPlaybackStream = 1;

} // namespace

PlaybackWidget::PlaybackWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackWidget"));
    resize(594, 296);
    initForm();
}

void PlaybackWidget::initForm()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("widgetToolBox"));
    side->setFixedWidth(300);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    m_devices = new FormDeviceWidget(side);
    m_search = new FormRecordSearchWidget(side);
    m_search->setMinimumHeight(360);
    column->addWidget(m_devices, 1);
    column->addWidget(m_search, 0);
    row->addWidget(side);
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("stackedWidget"));
    m_video = new FormPlaybackVideoWidget;
    m_video->setPlayerMode(2);
    m_views->addWidget(m_video);
    row->addWidget(m_views, 1);

    m_devices->setTreeCheckable(true);
    connect(m_devices, &FormDeviceWidget::addChannel, this, &PlaybackWidget::slot_addChannel);
    connect(m_devices, &FormDeviceWidget::deleteChannel, this, &PlaybackWidget::slot_refreshRecordDays);
    connect(m_devices, &FormDeviceWidget::clearAllChannel, this, &PlaybackWidget::slot_clearAllChannel);
    connect(this, &PlaybackWidget::treeEnabled, m_devices, &FormDeviceWidget::slot_treeEnabled);
    connect(m_search, &FormRecordSearchWidget::yearChanged, this, &PlaybackWidget::slot_queryRecordDays);
    connect(m_search, &FormRecordSearchWidget::monthChanged, this, &PlaybackWidget::slot_queryRecordDays);

    // The tree's ticks go to the players and the timeline; layout changes,
    // closed windows and the selected window come back to the tree.
    connect(m_devices, &FormDeviceWidget::addChannel, m_video, &FormPlaybackVideoWidget::addChannel);
    connect(m_devices, &FormDeviceWidget::deleteChannel, m_video, &FormPlaybackVideoWidget::deleteChannel);
    connect(m_devices, &FormDeviceWidget::clearAllChannel, m_video, &FormPlaybackVideoWidget::clearAllChannel);
    connect(m_devices, &FormDeviceWidget::sigUpdateBackPlayState, m_video,
            &FormPlaybackVideoWidget::sigUpdateBackPlayState);
    connect(m_video, &FormPlaybackVideoWidget::selectedLayoutMode, m_devices,
            &FormDeviceWidget::slot_selectedLayoutMode);
    connect(m_video, &FormPlaybackVideoWidget::stop, m_devices, &FormDeviceWidget::slot_resetNodesChecked);
    connect(m_video, &FormPlaybackVideoWidget::close, m_devices, &FormDeviceWidget::slot_cancelCheckedByChannelId);
    connect(m_video, &FormPlaybackVideoWidget::winSelected, m_devices, &FormDeviceWidget::slot_winSelected);
    // The calendar's day and the panel's locate go to the timeline; the
    // timeline's time moves the calendar to the playing day.
    connect(m_search, &FormRecordSearchWidget::dateChanged, m_video, &FormPlaybackVideoWidget::dateChanged);
    connect(m_search, &FormRecordSearchWidget::locateTime, m_video,
            [this](ulong time) { Q_EMIT m_video->locateTime(time); });
    connect(m_video, &FormPlaybackVideoWidget::showtime, m_search,
            [this](const unsigned long &time) { m_search->slot_handleTime(time); });
    connect(m_video, &FormPlaybackVideoWidget::browse, m_search,
            [this](const unsigned long &time) { m_search->slot_handleTime(time); });
    connect(m_video, &FormPlaybackVideoWidget::queryError, this, &PlaybackWidget::slot_queryError);
    connect(m_video, &FormPlaybackVideoWidget::download, this, &PlaybackWidget::download);
    connect(m_video, &FormPlaybackVideoWidget::lockscreen, this, &PlaybackWidget::lockscreen);
    // One window to start with, as many as the tree lets the operator tick.
    m_video->setLayoutMode(0);
    retranslateUi();
}

void PlaybackWidget::releaseResource()
{
    m_video->releaseResource();
}

void PlaybackWidget::slot_queryError(const QString &error, const QString &channelUid)
{
    QString name = channelUid;
    if (const TelvarChannel *channel = DaxClient::instance()->getChannelByUid(channelUid))
        name = QString::fromStdString(channel->get_channel_name());
    qDebug().noquote() << "PlaybackWidget::slot_queryError" << channelUid << error;
    ZNMessageBoxFlowDownWidget::showMessage(name + QStringLiteral(": ") + error, this, 3);
}

void PlaybackWidget::retranslateUi()
{
    setWindowTitle(tr_("TK_PlayBack"));
}

void PlaybackWidget::slot_addChannel(QVector<int> p_vecChannelId)
{
    QStringList added;
    for (int id : qAsConst(p_vecChannelId)) {
        const TelvarChannel *channel = DaxClient::instance()->getChannelById(id);
        if (!channel)
            continue;
        const QString uid = QString::fromStdString(channel->get_channel_uid());
        if (!m_tickedChannels.contains(uid)) {
            m_tickedChannels.append(uid);
            added.append(uid);
        }
    }
    queryRecordDays(added);
}

void PlaybackWidget::slot_queryRecordDays()
{
    queryRecordDays(m_tickedChannels);
}

void PlaybackWidget::queryRecordDays(const QStringList &uids)
{
    const QDate month = m_search->getCurrentDate();
    if (!month.isValid())
        return;
    m_outstanding = uids.size();
    if (uids.isEmpty())
        return;
    DAXClientPlaybackManager *manager = DAXClientPlaybackManager::instance();
    manager->syncChannelIndex();
    for (const QString &uid : uids) {
        if (uid.isEmpty())
            continue;
        RecordInfoByData query;
        query.setSenderObiect(this);
        query.setChannelUID(uid);
        query.setYear(month.year());
        query.setMonth(month.month());
        query.setStreamID(kPlaybackStream);
        query.setRecordTypeList({0});
        if (!manager->queryRecordDate(query)) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_GetRecordDateFail"), this, 3);
            countAnswer();
        }
    }
}

void PlaybackWidget::countAnswer()
{
    if (--m_outstanding <= 0)
        Q_EMIT treeEnabled(true);
}

bool PlaybackWidget::event(QEvent *event)
{
    if (event->type() != DAXAsyncMessageRecvEvent::EventType)
        return QWidget::event(event);
    auto *answer = dynamic_cast<DAXAsyncMessageRecvEvent *>(event);
    if (!answer) {
        qDebug() << "DAXAsyncMessageRecvEvent is NULL";
        countAnswer();
        return QWidget::event(event);
    }
    const TelvarResponseMessage *response = answer->getResponse();
    if (!response) {
        qDebug() << "TelvarResponseMessage return NULL";
        ZNMessageBoxFlowDownWidget::showMessage(
                tr_("TK_QueryFail") + QLatin1Char('(') + QString::number(answer->getCode()) + QLatin1Char(')'), this, 3);
        event->accept();
        countAnswer();
        return true;
    }
    if (response->getClassName() == QLatin1String("TelvarQueryRecordDateResponseMessage")) {
        const auto *days = dynamic_cast<const TelvarQueryRecordDateResponseMessage *>(response);
        if (!days || answer->getCode() != 0) {
            qDebug() << "TelvarQueryRecordDateResponseMessage::event fail, ResultCode = " << answer->getCode();
            ZNMessageBoxFlowDownWidget::showMessage(
                    tr_("TK_GetRecordDateFail") + QLatin1Char('(') + QString::number(answer->getCode()) + QLatin1Char(')'),
                    this, 3);
        } else if (!days->get_dates().empty()) {
            QStringList list;
            for (const std::string &d : days->get_dates())
                list << QString::fromStdString(d);
            storeChannelDays(QString::fromStdString(days->get_channel_uid()), list);
        }
    }
    countAnswer();
    return QWidget::event(event);
}

void PlaybackWidget::storeChannelDays(const QString &uid, const QStringList &days)
{
    if (uid.isEmpty() || !m_tickedChannels.contains(uid))
        return;
    m_channelDays.insert(uid, days);
    mergeRecordDays();
}

void PlaybackWidget::mergeRecordDays()
{
    QStringList all;
    for (const QStringList &days : qAsConst(m_channelDays)) {
        for (const QString &day : days) {
            if (!all.contains(day))
                all.append(day);
        }
    }
    showRecordDays(all);
}

void PlaybackWidget::showRecordDays(const QStringList &days)
{
    if (days.isEmpty()) {
        m_search->clearCalendarMarks();
        return;
    }
    bool same = !m_shownDays.isEmpty() && days.size() == m_shownDays.size();
    for (const QString &day : days)
        same = same && m_shownDays.contains(day);
    if (same && !m_search->isMonthSwitched())
        return;
    m_shownDays = days;
    QVector<QDate> dates;
    for (const QString &day : days)
        dates.append(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")));
    m_search->clearCalendarMarks();
    m_search->setRecordDays(dates);
}

void PlaybackWidget::slot_refreshRecordDays(QVector<int> p_vecChannelId)
{
    if (p_vecChannelId.isEmpty())
        return;
    QStringList uids;
    for (int id : qAsConst(p_vecChannelId)) {
        // The tree reports channels the client may no longer know (a deleted device).
        if (const TelvarChannel *channel = DaxClient::instance()->getChannelById(id))
            uids << QString::fromStdString(channel->get_channel_uid());
    }
    if (uids.isEmpty())
        return;
    for (const QString &uid : qAsConst(uids)) {
        m_tickedChannels.removeOne(uid);
        m_channelDays.remove(uid);
    }
    m_shownDays.clear();
    mergeRecordDays();
}

void PlaybackWidget::slot_clearAllChannel()
{
    m_outstanding = 0;
    m_shownDays.clear();
    m_tickedChannels.clear();
    m_channelDays.clear();
    mergeRecordDays();
    Q_EMIT treeEnabled(true);
}
