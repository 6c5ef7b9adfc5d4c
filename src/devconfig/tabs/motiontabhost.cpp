#include "devconfig/tabs/motiontabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/motion/detectionparamconfig.h"
#include "message/deviceparamwritemessages.h"

#include <QtCore/QStringList>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

MotionTabHost::MotionTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent) {}

MotionTabHost::~MotionTabHost() = default;

ConfigVideoWin *MotionTabHost::video() const
{
    return m_video;
}

std::vector<ChannelTabKind::Tab> MotionTabHost::tabs()
{
    Tab motion;
    motion.name = QStringLiteral("MoveDetectionTab");
    motion.parts.build = [this](QWidget *tab, const DevConfigTab &) { build(tab); };
    motion.parts.read = [this](TelvarChannel *ch) { read(ch); };
    motion.parts.left = [this] { clearCells(); };
    motion.hooks.apply = [this] { apply(); };
    return {motion};
}

void MotionTabHost::build(QWidget *tab)
{
    auto *row = new QHBoxLayout(tab);
    auto *column = new QVBoxLayout;
    m_video = new moveDetectionWin(tab);
    m_video->setObjectName(QStringLiteral("DetectionVideoPlayWidget"));
    column->addWidget(m_video, 8);
    m_panel = new DetectionParamConfig(tab);
    m_panel->setObjectName(QStringLiteral("DetectionParameterWidget"));
    connect(m_panel, &DetectionParamConfig::signal_ClearArea, this, [this](bool) { clearCells(); });
    column->addWidget(m_panel);
    row->addLayout(column, 1);
    row->addStretch(1);
}

void MotionTabHost::stopPreviews()
{
    if (m_video)
        m_video->stopPlay();
}

void MotionTabHost::moveOverlays()
{
    if (m_video && m_video->isVisible())
        m_video->moveTransparentRect();
}

void MotionTabHost::clearCells()
{
    if (m_video)
        m_video->setCellNoList({});
}

std::string MotionTabHost::scheduleText(int seconds)
{
    return QStringLiteral("%1-%2")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .toStdString();
}

int MotionTabHost::scheduleSeconds(const std::string &text)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('-'));
    if (parts.size() != 2)
        return -1;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts.at(0).toInt(&okHour);
    const int minute = parts.at(1).toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 24 || minute < 0 || minute > 59)
        return -1;
    return hour * 3600 + minute * 60;
}

void MotionTabHost::read(TelvarChannel *ch)
{
    TelvarGetVideoMotionRequestMessage request;
    if (channeltab::fillTarget(request, ch, site().device(), "get_video_motion_param"))
        site().sendAsync(request);
}

bool MotionTabHost::answer(TelvarResponseMessage *response)
{
    if (response->getClassName() != QLatin1String("TelvarGetVideoMotionResponseMessage"))
        return false;
    m_motion = std::make_unique<TelvarGetVideoMotionResponseMessage>(
            *static_cast<TelvarGetVideoMotionResponseMessage *>(response));
    m_video->createDetectionTransparent(0);
    site().startPreview(m_video, [this] { m_video->videoStretch(1, 4); });
    m_video->setCellNoList(m_motion->get_cellNo());
    m_seconds.clear();
    for (const TelvarVideoMotionSchedule &s : m_motion->get())
        m_seconds.emplace_back(scheduleSeconds(s.get_startTime()), scheduleSeconds(s.get_endTime()));
    showParam();
    return true;
}

void MotionTabHost::showParam()
{
    if (!m_motion)
        return;
    m_panel->showMotionParam(*m_motion);
    QVector<ScheduleTime> list;
    const std::vector<TelvarVideoMotionSchedule> &entries = m_motion->get();
    for (size_t i = 0; i < entries.size() && i < m_seconds.size(); ++i)
        list << ScheduleTime(entries[i].get_weekDay(), quint32(m_seconds[i].first), quint32(m_seconds[i].second));
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList(list);
    m_panel->setMotionSchedule(schedule);
}

void MotionTabHost::apply()
{
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(site().channelUid()));
    TelvarSetVideoMotionRequestMessage request;
    if (!channeltab::fillTarget(request, ch, site().device(), "set_video_motion_param"))
        return;
    request.set_enable(m_panel->isMotionEnabled());
    request.set_sensitivity(m_panel->currentSensitivity());
    request.set_alarmInterval(m_panel->currentAlarmInterval());
    std::vector<int> cells;
    m_video->getCellNoList(cells);
    request.set_cellNo(cells);
    ScheduleTimeParam schedule;
    m_panel->getMotionSchedule(schedule);
    std::vector<TelvarVideoMotionSchedule> entries;
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        TelvarVideoMotionSchedule e;
        e.set_weekDay(t.getWeekDay());
        e.set_startTime(scheduleText(int(t.getStartTime())));
        e.set_endTime(scheduleText(int(t.getEndTime())));
        entries.push_back(e);
    }
    request.set_schedules(entries);
    const std::string uid = site().channelUid();
    site().writeSent();
    ClientRequest::send<TelvarSetVideoMotionResponseMessage>(
            request, site().siteWidget(),
            [this, uid](TelvarSetVideoMotionResponseMessage &) {
                site().writeAnswered();
                site().showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                site().logWrite(LogKind::SetMotionDetection, uid);
            },
            [this](const ClientRequestError &) {
                site().writeAnswered();
                site().showMessage(AppLanguageTr::translate("TK_Fail"), 2);
            });
}
