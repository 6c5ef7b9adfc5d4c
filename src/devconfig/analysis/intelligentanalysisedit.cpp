// IntelligentAnalysis's editing and writing: the lines and regions drawn
// on the picture, the arming schedule, and the rule checked and written to
// the camera.

#include "devconfig/analysis/intelligentanalysis.h"

#include "clientlib/core/clientrequest.h"
#include "devconfig/analysis/formintelligentwidget.h"
#include "devconfig/kit/configvideowin.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "dm/deviceparamrecords.h"
#include "dm/devicerecords.h"
#include "message/analysismessages.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// A device keeps at most this many ranges of one day's arming schedule.
constexpr int kMaxRangesADay = 8;

std::array<int, 4> intLineOf(const TripWireRegion &r)
{
    // Truncated towards zero, as the device takes whole pixels.
    return {int(r.start.x()), int(r.start.y()), int(r.end.x()), int(r.end.y())};
}

} // namespace

// ---- editing ----

void IntelligentAnalysis::slot_selectLine(int p_nLineIndex)
{
    if (p_nLineIndex <= 0)
        return;
    m_lineIndex = p_nLineIndex;
    FormIntelligentWidget *form = m_formMap.value(m_ruleType);
    if (!form)
        return;
    form->setDirectionEnabled(true);
    if (m_ruleType == AnalysisDualCordon) {
        std::vector<MultiTripWireRegion> pairs;
        m_video->getTargetArea(pairs);
        if (!pairs.empty())
            form->setDirectionIndex(p_nLineIndex == 1 ? pairs.front().first.direct : pairs.front().second.direct);
        return;
    }
    std::vector<TripWireRegion> lines;
    m_video->getTargetArea(lines);
    if (int(lines.size()) >= p_nLineIndex)
        form->setDirectionIndex(lines[size_t(p_nLineIndex - 1)].direct);
    if (lines.empty())
        form->setDirectionEnabled(false);
}

void IntelligentAnalysis::slot_bidirection(int index)
{
    static const Direct directs[] = {Direct_AtoB, Direct_BtoA, Direct_Both};
    if (index < 0 || index > 2)
        return;
    // The overlay numbers its lines from 0, the selection from 1; before
    // any selection the first line is meant.
    m_video->setDirect(qMax(0, m_lineIndex - 1), directs[index]);
}

void IntelligentAnalysis::slot_clearRegion()
{
    m_video->clearDraw(m_ruleType != AnalysisCordon);
}

void IntelligentAnalysis::slot_deployed()
{
    if (!m_scheduleWidget) {
        m_scheduleWidget = new ScheduleTimeWidget(this);
        connect(m_scheduleWidget, &ScheduleTimeWidget::signal_SaveTime, this, &IntelligentAnalysis::slot_SaveTime);
    }
    m_scheduleWidget->setScheduleTime(ScheduleTimeWidget::fromSundayWeek(m_scheduleParam));
    m_scheduleWidget->show();
}

void IntelligentAnalysis::slot_SaveTime(ScheduleTimeParam time)
{
    // The window's days and day ends, in the camera's.
    m_scheduleParam = ScheduleTimeWidget::toSundayWeek(time);
}

bool IntelligentAnalysis::fillScheduleList(IntelligentAnalysisParam &param) const
{
    QHash<int, int> perDay;
    for (const ScheduleTime &t : m_scheduleParam.getScheduleTimeList()) {
        if (++perDay[t.getWeekDay()] > kMaxRangesADay)
            return false;
    }
    for (const ScheduleTime &t : m_scheduleParam.getScheduleTimeList()) {
        ScheduleSegmentText s;
        s.weekDay = t.getWeekDay();
        s.startTime = ScheduleTime::timeFormatConvert(int(t.getStartTime())).toStdString();
        s.endTime = ScheduleTime::timeFormatConvert(int(t.getEndTime())).toStdString();
        param.alarm.scheduleList.append(s);
    }
    return true;
}

// ---- writing ----

void IntelligentAnalysis::applyChange(int, int)
{
    applyChange();
}

void IntelligentAnalysis::applyChange()
{
    // Rules not read for the type and channel shown: nothing to merge into,
    // and nothing may go to the device.
    if (!m_rulesRead) {
        Q_EMIT showMessageInfo(AppLanguageTr::translate("TK_AnalysisRulesNotRead"), -1);
        Q_EMIT applied(false);
        return;
    }
    FormIntelligentWidget *form = m_formMap.value(m_ruleType);
    if (!form) {
        Q_EMIT applied(false);
        return;
    }
    IntelligentAnalysisParam param;
    QString error;
    if (!form->getFormParam(param, error)) {
        if (!error.isEmpty())
            Q_EMIT showMessageInfo(error, -1);
        Q_EMIT applied(false);
        return;
    }
    if (!fillScheduleList(param)) {
        Q_EMIT showMessageInfo(AppLanguageTr::translate("TK_ScheduleTooManyRanges").arg(kMaxRangesADay), -1);
        Q_EMIT applied(false);
        return;
    }
    setParam(param);
}

bool IntelligentAnalysis::updateParam(IntelligentAnalysisParam &p_param, QString &p_strError)
{
    // Merged on a copy: a refused merge leaves the rules as read.
    IntelligentAnalysisParamSet merged = m_paramSet;
    // No rule was read: the form's rule is the rule, and the drawing goes
    // into it under the same checks.
    if (merged.params.isEmpty())
        merged.params.append(p_param);
    IntelligentAnalysisParam &stored = merged.params.first();
    stored.alarm.scheduleList = p_param.alarm.scheduleList;
    const auto fail = [&p_strError](const char *key) {
        p_strError = AppLanguageTr::translate(key);
        return false;
    };

    if (m_ruleType == AnalysisPeopleCounting) {
        if (p_param.humanCountList.isEmpty())
            return fail("TK_RegionListNull");
        HumanCountRule t = p_param.humanCountList.first();
        std::vector<TripWireRegion> lines;
        m_video->getTargetArea(lines);
        if (p_param.alarm.enable && lines.empty())
            return fail("TK_UndefineAlarmLine");
        if (!stored.humanCountList.isEmpty()) {
            // What the form does not show goes back as read.
            const HumanCountRule &read = stored.humanCountList.first();
            t.text1 = read.text1;
            t.text2 = read.text2;
            t.extraValue = read.extraValue;
            t.points = read.points;
            t.extraCoords = read.extraCoords;
        }
        stored.humanCountList.clear();
        if (lines.empty()) {
            stored.alarm.enable = false;
            t.line = {0, 0, 0, 0};
            stored.humanCountList.append(t);
        } else {
            stored.alarm.enable = p_param.alarm.enable;
            for (const TripWireRegion &l : lines) {
                t.lineFlag = l.flag;
                t.direction = analysisrecords::deviceDirection(l.direct);
                t.line = {float(l.start.x()), float(l.start.y()), float(l.end.x()), float(l.end.y())};
                stored.humanCountList.append(t);
            }
        }
    } else if (m_ruleType == AnalysisSignalAbnormal) {
        stored.alarm.enable = p_param.alarm.enable;
    } else {
        if (stored.areaList.isEmpty() || p_param.areaList.isEmpty())
            return fail("TK_RegionListNull");
        stored.uploadInfo = p_param.uploadInfo;
        IntelligentAnalysisArea r = stored.areaList.first();
        const IntelligentAnalysisArea &f = p_param.areaList.first();
        r.limitType = f.limitType;
        r.limitPeoples = f.limitPeoples;
        r.pathJudgment = f.pathJudgment;
        r.targetType = f.targetType;
        r.time = f.time;
        r.crossingTime = f.crossingTime;
        r.minPeoples = f.minPeoples;
        r.maxPeoples = f.maxPeoples;
        r.limitSize = f.limitSize;
        r.minSize = f.minSize;
        r.maxSize = f.maxSize;
        if (m_ruleType == AnalysisCordon) {
            std::vector<TripWireRegion> lines;
            m_video->getTargetArea(lines);
            if (p_param.alarm.enable && lines.empty())
                return fail("TK_UndefineAlarmLine");
            stored.areaList.clear();
            if (lines.empty()) {
                stored.alarm.enable = false;
                r.line = {0, 0, 0, 0};
                stored.areaList.append(r);
            } else {
                stored.alarm.enable = p_param.alarm.enable;
                for (const TripWireRegion &l : lines) {
                    r.lineFlag = l.flag;
                    r.direction = analysisrecords::deviceDirection(l.direct);
                    r.line = intLineOf(l);
                    stored.areaList.append(r);
                }
            }
        } else if (m_ruleType == AnalysisDualCordon) {
            std::vector<MultiTripWireRegion> pairs;
            m_video->getTargetArea(pairs);
            if (p_param.alarm.enable && pairs.empty())
                return fail("TK_UndefineAlarmLine");
            stored.areaList.clear();
            if (pairs.empty()) {
                stored.alarm.enable = false;
                r.line = {0, 0, 0, 0};
                stored.areaList.append(r);
            } else {
                stored.alarm.enable = p_param.alarm.enable;
                for (const MultiTripWireRegion &p : pairs) {
                    r.direction = analysisrecords::deviceDirection(p.first.direct);
                    r.line = intLineOf(p.first);
                    r.direction2 = analysisrecords::deviceDirection(p.second.direct);
                    r.line2 = intLineOf(p.second);
                    stored.areaList.append(r);
                }
            }
        } else {
            std::vector<QPolygonF> areas;
            m_video->getTargetArea(areas);
            if (p_param.alarm.enable && areas.empty())
                return fail("TK_UndefineAlarmRegion");
            stored.areaList.clear();
            if (areas.empty()) {
                stored.alarm.enable = false;
                r.points.clear();
                stored.areaList.append(r);
            } else {
                stored.alarm.enable = p_param.alarm.enable;
                for (const QPolygonF &polygon : areas) {
                    r.points.clear();
                    for (const QPointF &p : polygon)
                        r.points.append(AreaPoint{float(p.x()), float(p.y())});
                    stored.areaList.append(r);
                }
            }
        }
    }
    m_paramSet = std::move(merged);
    return true;
}

void IntelligentAnalysis::setParam(IntelligentAnalysisParam &p_param)
{
    QString error;
    if (!updateParam(p_param, error)) {
        Q_EMIT showMessageInfo(error, -1);
        Q_EMIT applied(false);
        return;
    }
    // The entry names the device written, whatever is shown when it answers.
    const std::string channelUid = m_channelUid;
    const quint64 generation = m_generation;
    auto write = [this, channelUid, generation](auto request, auto *tag) {
        using Response = std::remove_pointer_t<decltype(tag)>;
        fillTarget(request);
        ClientRequest::cancel(m_writeTicket);
        m_writeTicket = ClientRequest::send<Response>(
                request, this,
                [this, channelUid, generation](Response &) {
                    m_writeTicket = 0;
                    CuDAXClientLogManager::instance()->addLog(LogKind::SetIntelligentAnalysis,
                                                              SessionDevices::getDevNameByChannelID(channelUid),
                                                              QStringLiteral("TK_DeviceConfig"));
                    if (generation == m_generation)
                        writeDone(0);
                },
                [this, generation](const ClientRequestError &e) {
                    m_writeTicket = 0;
                    if (generation == m_generation)
                        writeDone(e.code());
                });
    };
    using namespace analysisrecords;
    switch (m_ruleType) {
    case AnalysisIntrusion: {
        TelvarSetPerimeterParamRequestMessage r;
        ST_MSGPerimeterParamInfo info;
        payloadOf(m_paramSet, info);
        r.setPerimeterParamInfo(info);
        write(r, static_cast<TelvarSetPerimeterParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisCordon: {
        TelvarSetTripWireParamRequestMessage r;
        ST_MSGTripWireParamInfo info;
        payloadOf(m_paramSet, info);
        r.setTripWireParamInfo(info);
        write(r, static_cast<TelvarSetTripWireParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisDualCordon: {
        TelvarSetMultiTripWireParamRequestMessage r;
        ST_MSGTripWireParamInfo info;
        payloadOf(m_paramSet, info);
        r.setTripWireParamInfo(info);
        write(r, static_cast<TelvarSetMultiTripWireParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisWandering: {
        TelvarSetLoiterParamRequestMessage r;
        ST_MSGLoiterParamInfo info;
        payloadOf(m_paramSet, info);
        r.setLoiterParamInfo(info);
        write(r, static_cast<TelvarSetLoiterParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisLingering: {
        TelvarSetMultiLoiterParamRequestMessage r;
        ST_MSGLoiterParamInfo info;
        payloadOf(m_paramSet, info);
        r.setLoiterParamInfo(info);
        write(r, static_cast<TelvarSetMultiLoiterParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisLeftObject: {
        TelvarSetObjLeftParamRequestMessage r;
        ST_MSGObjLeftParamInfo info;
        payloadOf(m_paramSet, info);
        r.setObjLeftParamInfo(info);
        write(r, static_cast<TelvarSetObjLeftParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisRemovedObject: {
        TelvarSetObjMovedParamRequestMessage r;
        ST_MSGObjMovedParamInfo info;
        payloadOf(m_paramSet, info);
        r.setObjMovedParamInfo(info);
        write(r, static_cast<TelvarSetObjMovedParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisSignalAbnormal: {
        TelvarSetSignalBadParamRequestMessage r;
        ST_MSGSignalBadParamInfo info;
        payloadOf(m_paramSet, info);
        r.setSignalBadParamInfo(info);
        write(r, static_cast<TelvarSetSignalBadParamResponseMessage *>(nullptr));
        break;
    }
    case AnalysisPeopleCounting: {
        TelvarSetHumanCountConfigParamRequestMessage r;
        std::vector<ST_MSG1HumanCountTonfigParam> items;
        payloadOf(m_paramSet, items);
        r.setHumanCountTonfigParamList(items);
        write(r, static_cast<TelvarSetHumanCountConfigParamResponseMessage *>(nullptr));
        break;
    }
    default:
        Q_EMIT applied(false);
        break;
    }
}

void IntelligentAnalysis::writeDone(int code)
{
    if (code == 0)
        Q_EMIT showMessageInfo(AppLanguageTr::translate("TK_ModifySuccess"), 0);
    else
        Q_EMIT showMessageInfo(DAXErrorCodeTranslator::getErrorString(code), code);
    Q_EMIT applied(code == 0);
}
