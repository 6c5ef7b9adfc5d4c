#pragma once

// Step 1 of the linkage page: the trigger of a strategy. A timer (time of
// day and weekdays) or an alarm type with its sources, ticked in a tree of
// the user's organisations, devices and channels. The alarm types are read
// once without waiting; the tree comes from the session's caches and is
// built again after device changes (two seconds after the last one while
// shown, one second after the next show otherwise).

#include "clientlib/widgets/basewidget.h"
#include "devconfig/linkage/linkagetargets.h"
#include "dm/alarmrecords.h"
#include "dm/linkagerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QHash>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimeEdit;
class LinkageReload;
class TelvarDevice;
class ZNTreeViewSimplify;

Q_DECLARE_METATYPE(TelvarAlarmType)

class TriggerConditionWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TriggerConditionWidget(QWidget *parent = nullptr);

    // The trigger part of the record shown (id, type, timer or alarm and its
    // sources). Sources the tree does not show (gone out of reach, or not
    // loaded yet) stay in it.
    ST_MSGAlarmLinkageStrategy getTriggerCondition();
    void setTriggerCondition(const ST_MSGAlarmLinkageStrategy &strategy);
    // The alarm types are known and the tree is built (the hosts' children
    // read, where the alarm is a child's): what the editor gives back is
    // the operator's.
    bool isReady() const { return m_typesKnown && !m_hosts.isReading(); }
    // Sources of the shown record that no tree node stands for.
    int hiddenSourceCount() const { return m_hiddenSources; }

    void retranslateUi() override;
    void initForm() override;

Q_SIGNALS:
    void sendAlarmLinkageTriggerType(int p_nTriggerType);
    void sendAlarmLinkageTriggerEvent(TelvarAlarmType p_eventType);
    void ready();

public Q_SLOTS:
    void slot_deviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slot_reloadWidget();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onTriggerTypeChanged(int index);
    void onTriggerEventChanged(int index);
    void onDayToggled(bool checked);
    void fillEvents();
    void rebuildTree(const TelvarAlarmType &type);
    // The hosts of a child-device alarm with the children it names, once
    // the hosts' children are read (asked for here when they are not).
    void appendChildNodes(int childType);
    // Ticks the nodes of the record's sources; the others are kept.
    void applySources(const ST_MSGAlarmLinkageStrategy &strategy);
    // What a node stands for as a source: (channel or device uid, child id).
    QPair<QString, QString> sourceOf(const NODE &node, int flag) const;
    void updateCounts();
    TelvarAlarmType currentEvent() const;

    QComboBox *m_type;
    QWidget *m_timer;
    QTimeEdit *m_time;
    QCheckBox *m_all;
    QCheckBox *m_days[7];
    QWidget *m_alarm;
    QComboBox *m_event;
    ZNTreeViewSimplify *m_tree;
    QLabel *m_used;
    QLabel *m_selected;
    QLabel *m_hidden;
    LinkageReload *m_reload;

    // A child node's host device uid and its own id, by node uid.
    struct ChildNode
    {
        QString hostUid;
        QString id;
    };
    QHash<QString, ChildNode> m_childNodes;
    // Whether the tree is one of hosts' children.
    bool m_childTree = false;
    LinkageHostChildren m_hosts;
    std::vector<TelvarAlarmType> m_types;
    bool m_typesKnown = false;
    int m_strategyId = -99999;
    int m_hiddenSources = 0;
    // Sources of the shown record without a node, kept in what is produced.
    std::vector<TelvarAlarmLinkageTriggerDevice> m_keptSources;
    ST_MSGAlarmLinkageStrategy m_shown;
    // The record whose sources the tree shows: ticked again once the hosts'
    // children are read.
    ST_MSGAlarmLinkageStrategy m_applied;
};
