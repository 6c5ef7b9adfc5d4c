#pragma once

// The intelligent analysis tab of a camera channel ("intelligentAnalysisWidget"
// of the channel tab host): the nine rule types in a list, the channel's
// live video with the chosen type's areas or lines drawn over it, and the
// type's rule form. Choosing a type or a channel reads the type's ability,
// then its rules; Apply merges the form and the drawing into the first rule
// and writes the type's rules back.
//
// Requests go through ClientRequest, so the page never waits on the
// network; the order stays (the rules are read only after the ability
// answered) and an answer for a channel or type no longer shown is dropped.
// Until the rules of the type shown were read, Apply sends nothing: a rule
// of another channel or type is never written.

#include "devconfig/analysis/intelligentanalysisform.h"
#include "devconfig/analysis/intelligentanalysisrecords.h"

#include "shell/pageapi/devconfigtabs.h"

#include "clientlib/core/clientrequest.h"

#include <QtCore/QMap>

#include <string>

class FormIntelligentWidget;
class ScheduleTimeWidget;
class SensorVideoWin;

class IntelligentAnalysis : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit IntelligentAnalysis(QWidget *parent = nullptr);
    ~IntelligentAnalysis() override;

    void initForm() override;
    void retranslateUi() override;
    void retranslateRuleTypes();

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void applyChange();
    void stopVideo() override;
    void moveTransparentRect() override;

    // What the tab holds for the type shown (tests and the host's prompts).
    int ruleType() const { return m_ruleType; }
    bool rulesRead() const { return m_rulesRead; }
    const IntelligentAnalysisAbility &ability() const { return m_ability; }
    const IntelligentAnalysisParamSet &paramSet() const { return m_paramSet; }
    const ScheduleTimeParam &scheduleParam() const { return m_scheduleParam; }
    int lineIndex() const { return m_lineIndex; }
    SensorVideoWin *videoWindow() const { return m_ui.video; }
    FormIntelligentWidget *form(int ruleType) const { return m_formMap.value(ruleType); }

Q_SIGNALS:
    // A load of the type shown ended: ok when its rules were read.
    void loaded(bool ok);
    // An apply ended: ok when the device took the rules.
    void applied(bool ok);

public Q_SLOTS:
    void setConfigParm(TelvarChannel *pChannel);
    void setIpcId(int id);
    void slotItemsChange();
    void slot_SaveTime(ScheduleTimeParam time);
    void slot_deployed();
    void slot_bidirection(int index);
    void slot_clearRegion();
    void slot_selectLine(int p_nLineIndex);

private Q_SLOTS:
    void videoStretchingSlot();

private:
    FormIntelligentWidget *createRuleForm(int type);
    void loadRuleType(int type);
    void getParam(int type);
    void readAnswer(int type, IntelligentAnalysisParamSet set);
    void drawRule(int type, const IntelligentAnalysisParam &rule);
    void readFailed(const char *what, int code);
    bool updateParam(IntelligentAnalysisParam &p_param, QString &p_strError);
    void setParam(IntelligentAnalysisParam &p_param);
    void writeDone(int code);
    void fillRuleForm(const IntelligentAnalysisAbility &ability, const QVector<IntelligentAnalysisParam> &rules);
    void updateDirectionItems();
    // The addressing of every request of the channel shown.
    template<class Request>
    void fillTarget(Request &request) const;
    template<class Response, class Request>
    void sendRead(const Request &request, int type, std::function<void(Response &)> answered,
                  std::function<void(int)> failed);

    IntelligentAnalysisForm m_ui;
    ScheduleTimeWidget *m_scheduleWidget = nullptr;
    ScheduleTimeParam m_scheduleParam;
    std::string m_channelUid;
    std::string m_cmuId;
    // No channel until the host hands one over: nothing is sent before.
    int m_deviceId = -99999;
    int m_channelId = -99999;
    int m_ruleType = 0;
    int m_lineIndex = 0;
    QMap<int, FormIntelligentWidget *> m_formMap;
    IntelligentAnalysisAbility m_ability;
    IntelligentAnalysisParamSet m_paramSet;
    // The ability and the rules of the type shown were read for this channel.
    bool m_rulesRead = false;
    ClientRequest::Ticket m_readTicket = 0;
    ClientRequest::Ticket m_writeTicket = 0;
    // Bumped by every reload: an answer of an older one is dropped.
    quint64 m_generation = 0;
};

// The analysis tab of the channel tab host, for a channel with one of its
// intelligence libraries enabled (asked of the device when the channel opens).
void registerAnalysisTab(DevConfigTabs &tabs);
