#pragma once

// The thermal snapshot policy page (page 36): for the thermal channel
// clicked in the tree, whether snapshots are taken on a temperature alarm,
// how many and how far apart, and in which defence time; applied, copied to
// other thermal channels, or the alarm configured on the device's thermal
// tab.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletime.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <memory>

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class ST_MSGThermalStrategyParamsInfo;
class FormStrategyCopyWidget;

class FormThermalSnapPolicy : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormThermalSnapPolicy(QWidget *parent = nullptr);
    ~FormThermalSnapPolicy() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    FormStrategyCopyWidget *copyDialog() const;
    // The defence time being edited.
    const ScheduleTimeParam &scheduleTime() const;
    QString currentChannelUid() const;

Q_SIGNALS:
    // A clicked channel's policies were read (ok) or could not be.
    void policyShown(bool ok);
    // An apply ended: written or refused.
    void policyApplied(bool ok);

public Q_SLOTS:
    void slot_DeviceInfoChanged(TelvarDevice device, TelvarOperatorType operation);
    void slot_SaveTime(ScheduleTimeParam param);
    void slot_treeItemClicked(const Node &node);
    void slot_deployed();
    void slot_apply();
    void slot_alarmConfig();
    void slot_copyPolicyTo();

private:
    void initChannelTree();
    void showPolicy(const ST_MSGThermalStrategyParamsInfo &policy);
    // The form into policy; false (nothing sent) when a field fails its check.
    bool getPolicyFromForm(ST_MSGThermalStrategyParamsInfo &policy);

    struct Private;
    std::unique_ptr<Private> d;
};
