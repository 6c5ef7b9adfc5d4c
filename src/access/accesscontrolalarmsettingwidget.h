#pragma once

// The access controller's alarm tab: what it does on a fire alarm and on a
// bad-man alarm, written together.

#include "access/controllertab.h"

class QComboBox;
class QLabel;

class AccessControlAlarmSettingWidget : public ControllerTab
{
    Q_OBJECT
public:
    explicit AccessControlAlarmSettingWidget(QWidget *parent = nullptr);

    void queryParam(const TelvarDevice *device) override;
    void applyParam(int deviceId) override;
    void initForm() override;
    void retranslateUi() override;

private:
    QLabel *m_fireLabel = nullptr;
    QLabel *m_badManLabel = nullptr;
    QComboBox *m_fire = nullptr;
    QComboBox *m_badMan = nullptr;
    // The loaded modes, sent back when a list has no item for them.
    int m_loadedFire = -1;
    int m_loadedBadMan = -1;
};
