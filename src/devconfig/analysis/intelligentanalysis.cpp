#include "devconfig/analysis/intelligentanalysis.h"

#include "devconfig/analysis/analysisdrawing.h"
#include "devconfig/analysis/intelligentanalysisform.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/analysis/formintelligentkinds.h"
#include "devconfig/kit/configvideowin.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/deviceparamrecords.h"
#include "dm/devicerecords.h"
#include "message/analysismessages.h"
#include "message/deviceparammessages.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>

namespace {

// Cameras give analysis coordinates in a picture of this size whatever the
// stream shown (the live pane plays a smaller one).
constexpr int kAnalysisPictureWidth = 1920;
constexpr int kAnalysisPictureHeight = 1080;

const char *const kRuleTypeKeys[] = {"TK_Intrusion", "TK_Cordon", "TK_DualCordon", "TK_Wandering", "TK_PeoplesLinger",
                                     "TK_Legacy", "TK_Removal", "TK_SignalAbnormality", "TK_HumanCNT"};

QString clearTextOf(int type)
{
    return AppLanguageTr::translate(type == AnalysisCordon || type == AnalysisDualCordon ? "TK_Delete" : "TK_Clear");
}
} // namespace

IntelligentAnalysis::IntelligentAnalysis(QWidget *parent) : DevConfigTabPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IntelligentAnalysis"));
    resize(1011, 549);
    setWindowTitle(QStringLiteral("Form"));
    m_ui = buildIntelligentAnalysisForm(this);
    initForm();
    connect(m_ui.list, &QListWidget::currentRowChanged, this, &IntelligentAnalysis::slotItemsChange);
    // No channel yet: the row is chosen, nothing is read.
    m_ui.list->setCurrentRow(0);
}

IntelligentAnalysis::~IntelligentAnalysis()
{
    ClientRequest::cancel(m_readTicket);
    ClientRequest::cancel(m_writeTicket);
}

FormIntelligentWidget *IntelligentAnalysis::createRuleForm(int type)
{
    FormIntelligentWidget *form = nullptr;
    switch (type) {
    case AnalysisIntrusion:
    case AnalysisCordon: form = new FormInvadeWidget(this); break;
    case AnalysisDualCordon: form = new FormMultiTripWireWidget(this); break;
    case AnalysisWandering: form = new FormLotierWidget(this); break;
    case AnalysisLingering: form = new FormMultiLoiterWidget(this); break;
    case AnalysisLeftObject: form = new FormLegacyWidget(this); break;
    case AnalysisRemovedObject: form = new FormRemovalWidget(this); break;
    case AnalysisSignalAbnormal: form = new FormSignalAbnormalityWidget(this); break;
    default: form = new FormHumanCNTParamWidget(this); break;
    }
    form->initForm();
    m_ui.stack->addWidget(form);
    connect(form, &FormIntelligentWidget::currentIndexChanged, this, &IntelligentAnalysis::slot_bidirection);
    connect(form, &FormIntelligentWidget::clearRegion, this, &IntelligentAnalysis::slot_clearRegion);
    connect(form, &FormIntelligentWidget::deployed, this, &IntelligentAnalysis::slot_deployed);
    m_formMap.insert(type, form);
    return form;
}

void IntelligentAnalysis::initForm()
{
    if (!m_formMap.isEmpty())
        return;
    for (int type = 0; type <= AnalysisPeopleCounting; ++type)
        createRuleForm(type);
    AppStyleHelper::updateWidgetStyle(m_ui.list, 18);
    connect(m_ui.video, &ConfigVideoWin::selectLine, this, &IntelligentAnalysis::slot_selectLine);
    retranslateRuleTypes();
}

void IntelligentAnalysis::retranslateRuleTypes()
{
    for (int i = 0; i < m_ui.list->count() && i < 9; ++i)
        m_ui.list->item(i)->setText(AppLanguageTr::translate(kRuleTypeKeys[i]));
}

void IntelligentAnalysis::retranslateUi()
{
    if (FormIntelligentWidget *form = m_formMap.value(m_ruleType))
        form->setClearRegionText(clearTextOf(m_ruleType));
    retranslateRuleTypes();
}

// ---- channel and video ----

void IntelligentAnalysis::updateConfigParm(TelvarChannel *channel)
{
    setConfigParm(channel);
}

void IntelligentAnalysis::setConfigParm(TelvarChannel *pChannel)
{
    if (!pChannel)
        return;
    m_channelUid = pChannel->get_channel_uid();
    m_channelId = pChannel->get_id();
    m_deviceId = pChannel->get_device_id();
    // The CMU id is this channel's device's or none: a request never goes
    // out with another device's.
    const TelvarDevice *device = SessionDevices::getDevicesById(m_deviceId);
    m_cmuId = device ? QString::number(device->get_cmu_id()).toStdString() : std::string();
    setIpcId(m_channelId);
    m_ruleType = qMax(0, m_ui.list->currentRow());
    m_lineIndex = 0;
    loadRuleType(m_ruleType);
}

void IntelligentAnalysis::setIpcId(int id)
{
    qDebug() << " IntelligentAnalysis::setIpcId " << id;
    m_ui.video->stopPlay();
    m_ui.video->setChannelId(id);
    m_ui.video->startPlay(1);
    QTimer::singleShot(500, this, &IntelligentAnalysis::videoStretchingSlot);
}

void IntelligentAnalysis::videoStretchingSlot()
{
    m_ui.video->videoStretch(1, 4);
}

void IntelligentAnalysis::stopVideo()
{
    m_ui.video->stopPlay();
}

void IntelligentAnalysis::moveTransparentRect()
{
    if (m_ui.video->isVisible())
        m_ui.video->moveTransparentRect();
}

// ---- reading ----

template<class Request>
void IntelligentAnalysis::fillTarget(Request &request) const
{
    request.setCMUID(m_cmuId);
    request.setChannelUID(m_channelUid);
    request.device_id = m_deviceId;
}

template<class Response, class Request>
void IntelligentAnalysis::sendRead(const Request &request, int type, std::function<void(Response &)> answered,
                                   std::function<void(int)> failed)
{
    // An answer for a channel or type no longer shown is dropped.
    const quint64 generation = m_generation;
    auto current = [this, generation, type] { return generation == m_generation && type == m_ruleType; };
    ClientRequest::cancel(m_readTicket);
    m_readTicket = ClientRequest::send<Response>(
            request, this,
            [this, current, answered](Response &answer) {
                if (!current())
                    return;
                m_readTicket = 0;
                answered(answer);
            },
            [this, current, failed](const ClientRequestError &error) {
                if (!current())
                    return;
                m_readTicket = 0;
                failed(error.code());
            });
}

void IntelligentAnalysis::slotItemsChange()
{
    m_ruleType = qMax(0, m_ui.list->currentRow());
    m_lineIndex = 0;
    loadRuleType(m_ruleType);
}

void IntelligentAnalysis::loadRuleType(int type)
{
    ++m_generation;
    ClientRequest::cancel(m_readTicket);
    m_readTicket = 0;
    m_ui.stack->setCurrentIndex(type);
    // Nothing of the type or channel shown before stays to be written.
    m_ability = IntelligentAnalysisAbility();
    m_paramSet = IntelligentAnalysisParamSet();
    m_rulesRead = false;
    m_ui.video->clearDraw(true);
    if (type < 0 || type > AnalysisPeopleCounting || m_deviceId == -99999)
        return;
    if (m_cmuId.empty()) {
        // The channel's device is not in the cache: nothing to address.
        Q_EMIT showMessageInfo(AppLanguageTr::translate("TK_AnalysisRulesNotRead"), -1);
        Q_EMIT loaded(false);
        return;
    }

    auto ask = [this, type](auto request, auto *tag) {
        using Response = std::remove_pointer_t<decltype(tag)>;
        fillTarget(request);
        sendRead<Response>(
                request, type,
                [this, type](Response &answer) {
                    m_ability = analysisrecords::abilityFrom(AnalysisRuleType(type), answer.get_ability());
                    getParam(type);
                },
                [this, type](int code) {
                    if (type == AnalysisPeopleCounting) {
                        m_ability.enable = false;
                        m_ability.humanCount = false;
                        fillRuleForm(m_ability, {});
                    }
                    qInfo() << "get ability failed";
                    readFailed("ability", code);
                });
    };
    switch (type) {
    case AnalysisIntrusion:
        ask(TelvarGetInvadeAbilityRequestMessage(), static_cast<TelvarGetInvadeAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisCordon:
        ask(TelvarGetTripwireAbilityRequestMessage(), static_cast<TelvarGetTripwireAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisDualCordon:
        ask(TelvarGetMultiTripwireAbilityRequestMessage(),
            static_cast<TelvarGetMultiTripwireAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisWandering:
        ask(TelvarGetLoiterAbilityRequestMessage(), static_cast<TelvarGetLoiterAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisLingering:
        ask(TelvarGetMultiLoiterAbilityRequestMessage(), static_cast<TelvarGetMultiLoiterAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisLeftObject:
        ask(TelvarGetObjLeftAbilityRequestMessage(), static_cast<TelvarGetObjLeftAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisRemovedObject:
        ask(TelvarGetObjMovedAbilityRequestMessage(), static_cast<TelvarGetObjMovedAbilityResponseMessage *>(nullptr));
        break;
    case AnalysisSignalAbnormal:
        ask(TelvarGetSignalBadAbilityRequestMessage(), static_cast<TelvarGetSignalBadAbilityResponseMessage *>(nullptr));
        break;
    default:
        ask(TelvarGetHumanCountAbilityRequestMessage(), static_cast<TelvarGetHumanCountAbilityResponseMessage *>(nullptr));
        break;
    }
}

void IntelligentAnalysis::getParam(int type)
{
    m_ui.video->createDetectionTransparent(1);
    m_ui.video->setCoordinateExtent(QSizeF(kAnalysisPictureWidth, kAnalysisPictureHeight));
    m_ui.video->clearDraw(true);
    updateDirectionItems();
    if (FormIntelligentWidget *form = m_formMap.value(type)) {
        form->setClearRegionVisible(true);
        form->setClearRegionText(clearTextOf(type));
        form->setRegionControlsVisible(type != AnalysisSignalAbnormal);
    }

    auto ask = [this, type](auto request, auto *tag, auto read) {
        using Response = std::remove_pointer_t<decltype(tag)>;
        fillTarget(request);
        sendRead<Response>(
                request, type,
                [this, type, read](Response &answer) {
                    ScheduleTimeParam lastRules;
                    readAnswer(type, read(answer, lastRules));
                },
                [this, type](int code) {
                    if (type == AnalysisSignalAbnormal)
                        m_ui.video->setDrawType(DrawType_None);
                    readFailed("rules", code);
                });
    };
    using namespace analysisrecords;
    switch (type) {
    case AnalysisIntrusion:
        ask(TelvarGetPerimeterParamRequestMessage(), static_cast<TelvarGetPerimeterParamResponseMessage *>(nullptr),
            [](TelvarGetPerimeterParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_perimeterParamInfo(), s); });
        break;
    case AnalysisCordon:
        ask(TelvarGetTripWireParamRequestMessage(), static_cast<TelvarGetTripWireParamResponseMessage *>(nullptr),
            [](TelvarGetTripWireParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_tripWireParamInfo(), s); });
        break;
    case AnalysisDualCordon:
        ask(TelvarGetMultiTripWireParamRequestMessage(), static_cast<TelvarGetMultiTripWireParamResponseMessage *>(nullptr),
            [](TelvarGetMultiTripWireParamResponseMessage &a, ScheduleTimeParam &s) {
                return paramsFrom(a.get_tripWireParamInfo(), s);
            });
        break;
    case AnalysisWandering:
        ask(TelvarGetLoiterParamRequestMessage(), static_cast<TelvarGetLoiterParamResponseMessage *>(nullptr),
            [](TelvarGetLoiterParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_loiterParamInfo(), s); });
        break;
    case AnalysisLingering:
        ask(TelvarGetMultiLoiterParamRequestMessage(), static_cast<TelvarGetMultiLoiterParamResponseMessage *>(nullptr),
            [](TelvarGetMultiLoiterParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_loiterParamInfo(), s); });
        break;
    case AnalysisLeftObject:
        ask(TelvarGetObjLeftParamRequestMessage(), static_cast<TelvarGetObjLeftParamResponseMessage *>(nullptr),
            [](TelvarGetObjLeftParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_objLeftParamInfo(), s); });
        break;
    case AnalysisRemovedObject:
        ask(TelvarGetObjMovedParamRequestMessage(), static_cast<TelvarGetObjMovedParamResponseMessage *>(nullptr),
            [](TelvarGetObjMovedParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_objMovedParamInfo(), s); });
        break;
    case AnalysisSignalAbnormal:
        ask(TelvarGetSignalBadParamRequestMessage(), static_cast<TelvarGetSignalBadParamResponseMessage *>(nullptr),
            [](TelvarGetSignalBadParamResponseMessage &a, ScheduleTimeParam &s) { return paramsFrom(a.get_signalBadParamInfo(), s); });
        break;
    default:
        ask(TelvarGetHumanCountConfigParamRequestMessage(),
            static_cast<TelvarGetHumanCountConfigParamResponseMessage *>(nullptr),
            [](TelvarGetHumanCountConfigParamResponseMessage &a, ScheduleTimeParam &s) {
                return paramsFrom(a.get_humanCountTonfigParamList(), s);
            });
        break;
    }
}

void IntelligentAnalysis::readAnswer(int type, IntelligentAnalysisParamSet set)
{
    m_paramSet = std::move(set);
    m_rulesRead = true;
    // The form edits the first rule: its schedule is the one shown and
    // written, and its shapes are the ones drawn (the overlay holds one
    // set, and what it holds is merged into the first rule on Apply).
    m_scheduleParam = m_paramSet.params.isEmpty() ? ScheduleTimeParam() : analysisdrawing::scheduleOf(m_paramSet.params.first());
    drawRule(type, m_paramSet.params.isEmpty() ? IntelligentAnalysisParam() : m_paramSet.params.first());
    fillRuleForm(m_ability, m_paramSet.params);
    Q_EMIT loaded(true);
}

void IntelligentAnalysis::drawRule(int type, const IntelligentAnalysisParam &rule)
{
    analysisdrawing::Shapes shapes = analysisdrawing::shapesOf(type, rule);
    if (shapes.kind == DrawType_None) {
        m_ui.video->setDrawType(DrawType_None);
        return;
    }
    // One counting line; as many areas or lines as the ability allows.
    m_ui.video->setMaxAreasNum(shapes.kind == DrawType_CountLine ? 1 : m_ability.areaNum.max);
    m_ui.video->setDrawType(shapes.kind);
    if (shapes.kind == DrawType_Polygon)
        m_ui.video->setTargetArea(shapes.areas);
    else if (shapes.kind == DrawType_DoubleWire)
        m_ui.video->setTargetArea(shapes.pairs);
    else
        m_ui.video->setTargetArea(shapes.lines);
    if (m_ui.video->isVisible())
        m_ui.video->moveTransparentRect();
}

void IntelligentAnalysis::readFailed(const char *what, int code)
{
    qDebug() << "IntelligentAnalysis: the" << what << "of rule type" << m_ruleType << "not read:" << code;
    Q_EMIT showMessageInfo(DAXErrorCodeTranslator::getErrorString(code), code);
    Q_EMIT loaded(false);
}

void IntelligentAnalysis::fillRuleForm(const IntelligentAnalysisAbility &ability,
                                       const QVector<IntelligentAnalysisParam> &rules)
{
    if (FormIntelligentWidget *form = m_formMap.value(m_ruleType))
        form->setFormParam(ability, rules);
}

void IntelligentAnalysis::updateDirectionItems()
{
    if (FormIntelligentWidget *form = m_formMap.value(m_ruleType))
        form->initDirectionItems(m_ability.direction, m_ability.bidirection);
}

void registerAnalysisTab(DevConfigTabs &tabs)
{
    const auto ask = [](QObject *context, const DevConfigTabContext &tab, std::function<void(bool)> done) -> quint64 {
        if (!tab.channel)
            return 0;
        TelvarGetIntelligenceLibInfoRequestMessage request;
        const TelvarDevice *owner = SessionDevices::getDevicesById(tab.channel->get_device_id());
        request.setCMUID(owner ? std::to_string(owner->get_cmu_id()) : std::string());
        request.setChannelUID(tab.channel->get_channel_uid());
        request.device_id = tab.channel->get_device_id();
        return ClientRequest::send<TelvarGetIntelligenceLibInfoResponseMessage>(
                request, context,
                [done](TelvarGetIntelligenceLibInfoResponseMessage &response) {
                    const auto &libs = response.get_libs();
                    done(std::any_of(libs.begin(), libs.end(), [](const TelvarIntelligenceLib &l) { return l.get_enabled(); }));
                },
                [done](const ClientRequestError &error) {
                    qDebug() << "analysis tab: intelligence libraries not read" << error.code();
                    done(false);
                });
    };
    DevConfigTab tab{9, QStringLiteral("IntelligentAnalysisTab"), QStringLiteral("intelligentAnalysisWidget"), "TK_Analysis",
                     false, [](QWidget *parent) { return new IntelligentAnalysis(parent); }, nullptr, ask};
    tabs.add(std::move(tab));
}
