// IntelligentAnalysis's editing and writing: the lines chosen on the
// picture and their directions, the arming schedule's window, and the rule
// checked, merged with the drawing (analysisdrawing) and written to the
// camera.

#include "devconfig/analysis/intelligentanalysis.h"

#include "devconfig/analysis/analysisdrawing.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/analysis/formintelligentwidget.h"
#include "devconfig/kit/configvideowin.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "dm/deviceparamrecords.h"
#include "dm/devicerecords.h"
#include "message/analysismessages.h"
#include "message/deviceparammessages.h"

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
        m_ui.video->getTargetArea(pairs);
        if (!pairs.empty())
            form->setDirectionIndex(p_nLineIndex == 1 ? pairs.front().first.direct : pairs.front().second.direct);
        return;
    }
    std::vector<TripWireRegion> lines;
    m_ui.video->getTargetArea(lines);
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
    m_ui.video->setDirect(qMax(0, m_lineIndex - 1), directs[index]);
}

void IntelligentAnalysis::slot_clearRegion()
{
    m_ui.video->clearDraw(m_ruleType != AnalysisCordon);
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
    if (!analysisdrawing::appendSchedule(m_scheduleParam, param)) {
        Q_EMIT showMessageInfo(
                AppLanguageTr::translate("TK_ScheduleTooManyRanges").arg(analysisdrawing::kMaxRangesADay), -1);
        Q_EMIT applied(false);
        return;
    }
    setParam(param);
}

bool IntelligentAnalysis::updateParam(IntelligentAnalysisParam &p_param, QString &p_strError)
{
    // What is drawn for the type shown: its lines, line pairs or areas.
    analysisdrawing::Shapes drawn;
    drawn.kind = analysisdrawing::drawKindOf(m_ruleType);
    if (drawn.kind == DrawType_Polygon)
        m_ui.video->getTargetArea(drawn.areas);
    else if (drawn.kind == DrawType_DoubleWire)
        m_ui.video->getTargetArea(drawn.pairs);
    else if (drawn.kind != DrawType_None)
        m_ui.video->getTargetArea(drawn.lines);
    if (const char *refused = analysisdrawing::mergeFirstRule(m_ruleType, m_paramSet, p_param, drawn)) {
        p_strError = AppLanguageTr::translate(refused);
        return false;
    }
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
