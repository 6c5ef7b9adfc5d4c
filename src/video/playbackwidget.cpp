#include "video/playbackwidget.h"

#include "clientlib/video/liveviewoperatorwinwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "clientlib/video/formplayer.h"
#include "message/playbackmessages.h"
#include "video/kit/formdevicewidget.h"
#include "video/formplaybackvideowidget.h"
#include "video/formrecordsearchwidget.h"
#include "video/grid/formgridwidget.h"
#include "video/kit/operatorwidget.h"
#include "video/playbacktoolbox.h"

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
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PlaybackWidget"));
    resize(594, 296);
    setWindowTitle(QStringLiteral("Form"));
    buildForm();
    m_deferredChannels.clear();
    m_video->setPlayerMode(2);
    PlaybackToolBox::Pages pages;
    pages.devicePage = true;
    pages.operationPage = true;
    pages.searchButton = true;
    pages.currentPage = PlaybackToolBox::DevicePage;
    m_toolBox->initToolBox(pages);
    retranslateUi();
}

void PlaybackWidget::buildForm()
{
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    row->setContentsMargins(0, 5, 0, 5);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, column->contentsMargins().bottom());
    m_toolBox = new PlaybackToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("widgetTool"));
    m_search = new FormRecordSearchWidget(this);
    m_search->setObjectName(QStringLiteral("pageCalendar"));
    m_search->setMinimumHeight(360);
    column->addWidget(m_toolBox, 1);
    column->addWidget(m_search, 0);
    // The calendar's 7 x 30-pixel days and the tree need this much.
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("widgetSide"));
    side->setLayout(column);
    side->setMinimumWidth(260);
    side->setMaximumWidth(320);
    row->addWidget(side, 1);
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("stackedWidget"));
    m_video = new FormPlaybackVideoWidget;
    m_video->setObjectName(QStringLiteral("playbackVideoWidget"));
    m_grid = new FormGridWidget;
    m_grid->setObjectName(QStringLiteral("gridWidget"));
    m_views->addWidget(m_video);
    m_views->addWidget(m_grid);
    row->addWidget(m_views, 5);
}

FormDeviceWidget *PlaybackWidget::deviceWidget() const
{
    return m_toolBox->getDeviceWidget();
}

bool PlaybackWidget::isGridShown() const
{
    return m_views->currentWidget() == m_grid;
}

int PlaybackWidget::layoutModeFor(int channelCount)
{
    if (channelCount <= 1)
        return 0;
    if (channelCount <= 4)
        return 1;
    if (channelCount <= 9)
        return 5;
    return 6;
}

void PlaybackWidget::doAfterWidgetShow()
{
    // The connections, the tree and the first view are made once: the
    // tree's ticks and the view shown (normal playback or the grid) stay as
    // the operator left them when the tab comes back.
    if (!m_shownOnce)
        initForm();
    setFocus();
    m_shownOnce = true;
    if (!m_deferredChannels.isEmpty()) {
        const ParamMap params = m_deferredChannels;
        m_deferredChannels.clear();
        openChannels(params);
    }
}

void PlaybackWidget::initForm()
{
    m_views->setCurrentIndex(0);
    connectParts();
    if (OperatorWidget *panel = m_toolBox->getOperatorWidget()) {
        panel->initForm();
        panel->setCurrentDisplayMode(2);
    }
    if (FormDeviceWidget *tree = deviceWidget())
        tree->setTreeCheckable(true);
    // The tree marks the channels with recordings on the calendar's day.
    slot_queryVideoDevices();
    // One window to start with, as many as the tree lets the operator tick.
    m_video->setLayoutMode(0);
}

void PlaybackWidget::connectParts()
{
    if (m_connected)
        return;
    m_connected = true;
    FormDeviceWidget *tree = deviceWidget();
    connect(this, &PlaybackWidget::recordChannelList, tree, &FormDeviceWidget::slot_recordChannelList);
    // A new window layout keeps what the first windows play: the tree keeps
    // the ticks of the channels that still have a window (the player has
    // already stopped the windows that left the layout).
    connect(m_video, &FormPlaybackVideoWidget::selectedLayoutMode, tree, [this, tree](int mode) {
        FormPlayer *player = m_video->player();
        QVector<int> windowChannels;
        for (int wnd = 1; wnd <= player->getWndCount(); ++wnd) {
            if (const int channel = player->channelOfWnd(wnd))
                windowChannels.append(channel);
        }
        tree->keepChannelsForLayout(mode, windowChannels);
    });
    connect(tree, &FormDeviceWidget::addChannel, m_video, &FormPlaybackVideoWidget::addChannel);
    connect(tree, &FormDeviceWidget::addChannel, this, &PlaybackWidget::slot_addChannel);
    connect(tree, &FormDeviceWidget::deleteChannel, m_video, &FormPlaybackVideoWidget::deleteChannel);
    connect(tree, &FormDeviceWidget::deleteChannel, this, &PlaybackWidget::slot_refreshRecordDays);
    connect(tree, &FormDeviceWidget::clearAllChannel, this, &PlaybackWidget::slot_clearAllChannel);
    connect(tree, &FormDeviceWidget::clearAllChannel, m_video, &FormPlaybackVideoWidget::clearAllChannel);
    connect(tree, &FormDeviceWidget::checkedCountIsFull, this, &PlaybackWidget::slot_checkedCountIsFull);
    connect(m_video, &FormPlaybackVideoWidget::stop, tree, &FormDeviceWidget::slot_resetNodesChecked);
    connect(m_video, &FormPlaybackVideoWidget::close, tree, &FormDeviceWidget::slot_cancelCheckedByChannelId);
    connect(m_video, &FormPlaybackVideoWidget::winSelected, tree, &FormDeviceWidget::slot_winSelected);
    connect(this, &PlaybackWidget::treeEnabled, tree, &FormDeviceWidget::slot_treeEnabled);
    connect(this, &PlaybackWidget::pause, m_video, &FormPlaybackVideoWidget::pause);
    connect(tree, &FormDeviceWidget::sigUpdateBackPlayState, m_video, &FormPlaybackVideoWidget::sigUpdateBackPlayState);

    if (OperatorWidget *panel = m_toolBox->getOperatorWidget()) {
        connect(panel, &OperatorWidget::sendFishEyeMountMode, m_video, &FormPlaybackVideoWidget::sendFishEyeMountMode);
        connect(panel, &OperatorWidget::sendFishEyeDisplayMode, m_video,
                &FormPlaybackVideoWidget::sendFishEyeDisplayMode);
        connect(panel, &OperatorWidget::sendFourEyeMode, m_video, &FormPlaybackVideoWidget::sendFourEyeMode);
        connect(panel, &OperatorWidget::sendFourEyeAutoCurise, m_video, &FormPlaybackVideoWidget::sendFourEyeAutoCurise);
        connect(panel, &OperatorWidget::controlDirection, m_video, &FormPlaybackVideoWidget::controlDirection);
        connect(panel, &OperatorWidget::setCruiseSpeedRank, m_video, &FormPlaybackVideoWidget::setCruiseSpeedRank);
        connect(panel, &OperatorWidget::setPTZSpeedRank, m_video, &FormPlaybackVideoWidget::setPTZSpeedRank);
        connect(panel, &OperatorWidget::amplifier, m_video, &FormPlaybackVideoWidget::amplifier);
        connect(panel, &OperatorWidget::shrink, m_video, &FormPlaybackVideoWidget::shrink);
        connect(m_video, &FormPlaybackVideoWidget::setPZTEnabled, panel, &OperatorWidget::setPZTEnabled);
        connect(m_video, &FormPlaybackVideoWidget::setFishEyeShow, panel, &OperatorWidget::setFishEyeShow);
        connect(m_video, &FormPlaybackVideoWidget::setCurrentFishEyeMountMode, panel,
                &OperatorWidget::setCurrentFishEyeMountMode);
        connect(m_video, &FormPlaybackVideoWidget::setCurrentFishEyeDisplayMode, panel,
                &OperatorWidget::setCurrentFishEyeDisplayMode);
        connect(m_video, &FormPlaybackVideoWidget::setPanoramaShow, panel, &OperatorWidget::setPanoramaShow);
        connect(m_video, &FormPlaybackVideoWidget::setCurrentFourEyeMode, panel, &OperatorWidget::setCurrentFourEyeMode);
        connect(m_video, &FormPlaybackVideoWidget::setAutoCurise, panel, &OperatorWidget::setAutoCurise);
        // The panel's PTZ requests go to the player's selected window.
        connect(panel, &OperatorWidget::sendServer, m_video, &FormPlaybackVideoWidget::sendServer);
        connect(m_video, &FormPlaybackVideoWidget::winSelected, panel, &OperatorWidget::slot_winSelected);
    }

    connect(m_search, &FormRecordSearchWidget::yearChanged, this, &PlaybackWidget::slot_queryRecordDays);
    connect(m_search, &FormRecordSearchWidget::monthChanged, this, &PlaybackWidget::slot_queryRecordDays);
    connect(m_search, &FormRecordSearchWidget::dateChanged, this, &PlaybackWidget::slot_queryVideoDevices);
    connect(m_search, &FormRecordSearchWidget::selectDayChanged, this, &PlaybackWidget::slot_queryVideoDevices);
    // The calendar's day and the panel's locate go to the timeline; the
    // timeline's time moves the calendar to the playing day.
    connect(m_search, &FormRecordSearchWidget::dateChanged, m_video, &FormPlaybackVideoWidget::dateChanged);
    connect(m_search, &FormRecordSearchWidget::locateTime, m_video,
            [this](ulong time) { Q_EMIT m_video->locateTime(time); });
    connect(this, &PlaybackWidget::locateTime, m_video, &FormPlaybackVideoWidget::locateTime);
    followPlaybackTime(true);
    connect(m_search, &FormRecordSearchWidget::gridHandle, this, &PlaybackWidget::slot_gridHandle);
    connect(m_video, &FormPlaybackVideoWidget::browse, m_search,
            [this](const unsigned long &time) { m_search->slot_handleTime(time); });
    connect(m_video, &FormPlaybackVideoWidget::queryError, this, &PlaybackWidget::slot_queryError);
    connect(m_video, &FormPlaybackVideoWidget::download, this, &PlaybackWidget::download);
    connect(m_video, &FormPlaybackVideoWidget::lockscreen, this, &PlaybackWidget::lockscreen);
    connect(this, &PlaybackWidget::fullScreen, m_video, &FormPlaybackVideoWidget::slot_fullScreen);

    // The grid: its time drives the search panel; the panel's day and
    // locate move the grid's axis.
    connect(m_grid, &FormGridWidget::showtime, m_search,
            [this](const unsigned long &time) { m_search->slot_handleTime(time); });
    connect(m_grid, &FormGridWidget::queryError, this, &PlaybackWidget::slot_queryError);
    connect(m_grid, &FormGridWidget::locate, this, &PlaybackWidget::slot_backToPlayback);
    connect(m_search, &FormRecordSearchWidget::dateChanged, m_grid, &FormGridWidget::dateChanged);
    connect(m_search, &FormRecordSearchWidget::locateTime, m_grid,
            [this](ulong time) { Q_EMIT m_grid->locateTime(time); });
}

void PlaybackWidget::followPlaybackTime(bool follow)
{
    if (!follow) {
        disconnect(m_followTime);
        m_followTime = {};
        return;
    }
    if (!m_followTime)
        m_followTime = connect(m_video, &FormPlaybackVideoWidget::showtime, m_search,
                               [this](const unsigned long &time) { m_search->slot_handleTime(time); });
}

void PlaybackWidget::processSpecialParam(const ParamMap &params)
{
    if (m_shownOnce)
        openChannels(params);
    else
        m_deferredChannels = params;
}

void PlaybackWidget::openChannels(const ParamMap &params)
{
    if (params.isEmpty())
        return;
    // The channels asked for replace whatever was ticked.
    if (FormDeviceWidget *tree = deviceWidget())
        tree->slot_resetNodesChecked();
    m_video->setLayoutMode(layoutModeFor(params.size()));
    QVector<NODE> nodes;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        const TelvarChannel *channel = ok ? SessionDevices::getChannelById(id) : nullptr;
        if (!channel)
            continue;
        NODE node;
        node.id = id;
        node.uid = it.value();
        node.name = QString::fromStdString(channel->get_channel_name());
        node.type = NodeTypeChannel;
        node.checked = true;
        nodes.append(node);
    }
    if (FormDeviceWidget *tree = deviceWidget())
        tree->setCheckedNodes(nodes);
}

void PlaybackWidget::slot_checkedCountIsFull()
{
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_CheckedCountIsFull"), this, 2);
}

void PlaybackWidget::slot_fullScreen()
{
    if (isVisible() && window()->isActiveWindow())
        Q_EMIT fullScreen();
}

void PlaybackWidget::slot_gridHandle()
{
    if (isGridShown()) {
        slot_backToPlayback(1);
        return;
    }
    followPlaybackTime(false);
    Q_EMIT treeEnabled(false);
    Q_EMIT pause(false);
    m_views->setCurrentIndex(1);
    m_search->setGridMode(true);
    m_grid->enterGrid(m_video->getTimelineTime(), m_video->getSelectedChannelUid());
}

void PlaybackWidget::slot_backToPlayback(int p_nWinId)
{
    m_grid->slot_stop();
    followPlaybackTime(true);
    Q_EMIT treeEnabled(true);
    const unsigned long time = m_grid->cellStartTime(p_nWinId);
    if (time != 0)
        Q_EMIT locateTime(time);
    m_views->setCurrentIndex(0);
    m_search->setGridMode(false);
}

void PlaybackWidget::releaseResource()
{
    m_grid->slot_stop();
    m_video->releaseResource();
}

void PlaybackWidget::slot_queryError(const QString &error, const QString &channelUid)
{
    // Nothing to tell: no empty box, nor one with the channel's name alone.
    if (error.isEmpty())
        return;
    QString name = channelUid;
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid))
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
        const TelvarChannel *channel = SessionDevices::getChannelById(id);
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
        TelvarQueryRecordDateRequestMessage request;
        if (!manager->recordDateRequest(query, request)) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_GetRecordDateFail"), this, 3);
            countAnswer();
            continue;
        }
        ClientRequest::sendRaw(request, this, [this](int code, TelvarResponseMessage *response) {
            recordDaysAnswered(code, response);
        });
    }
}

void PlaybackWidget::slot_queryVideoDevices()
{
    const QDate day = m_search->getSelectedDate();
    if (!day.isValid())
        return;
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // The day's answer is on its way already (a day change signals twice).
    if (date == m_channelDate && m_channelTicket)
        return;
    // An answer for the day asked before would mark the wrong channels.
    ClientRequest::cancel(m_channelTicket);
    m_channelDate = date;
    TelvarQueryRecordChannelByDateRequestMessage request;
    request.set_date(date.toStdString());
    request.set_stream_id(kPlaybackStream);
    request.set_list_record_type({0});
    m_channelTicket = ClientRequest::send<TelvarQueryRecordChannelByDateResponseMessage>(
            request, this,
            [this](TelvarQueryRecordChannelByDateResponseMessage &answer) {
                m_channelTicket = 0;
                if (QString::fromStdString(answer.get_date()) != m_channelDate)
                    return;
                QVector<QString> uids;
                uids.reserve(int(answer.get_channel_uids().size()));
                for (const std::string &uid : answer.get_channel_uids())
                    uids.append(QString::fromStdString(uid));
                Q_EMIT recordChannelList(uids);
            },
            [this](const ClientRequestError &error) {
                m_channelTicket = 0;
                qDebug() << "TelvarQueryRecordChannelByDateResponseMessage::event fail, ResultCode = " << error.code();
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_GetRecordChannelFail") + QLatin1Char('(')
                                                                + QString::number(error.code()) + QLatin1Char(')'),
                                                        this, 3);
            });
}

void PlaybackWidget::countAnswer()
{
    if (--m_outstanding <= 0)
        Q_EMIT treeEnabled(true);
}

void PlaybackWidget::recordDaysAnswered(int code, const TelvarResponseMessage *response)
{
    if (!response) {
        qDebug() << "TelvarResponseMessage return NULL";
        ZNMessageBoxFlowDownWidget::showMessage(
                tr_("TK_QueryFail") + QLatin1Char('(') + QString::number(code) + QLatin1Char(')'), this, 3);
        countAnswer();
        return;
    }
    const auto *days = dynamic_cast<const TelvarQueryRecordDateResponseMessage *>(response);
    if (!days || code != 0) {
        qDebug() << "TelvarQueryRecordDateResponseMessage::event fail, ResultCode = " << code;
        ZNMessageBoxFlowDownWidget::showMessage(
                tr_("TK_GetRecordDateFail") + QLatin1Char('(') + QString::number(code) + QLatin1Char(')'), this, 3);
    } else if (!days->get_dates().empty()) {
        QStringList list;
        for (const std::string &d : days->get_dates())
            list << QString::fromStdString(d);
        storeChannelDays(QString::fromStdString(days->get_channel_uid()), list);
    }
    countAnswer();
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
        if (const TelvarChannel *channel = SessionDevices::getChannelById(id))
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
