#pragma once

// The system parameters tab of face-panel terminals of sub-type 12
// ("SystemParameterSettingTab"): language, ID-card reader, liveness with its
// period, white light, screen timeout and web time delay. The terminal's
// temperature mode, calibration, thresholds and smallest face are carried in
// rows never shown: they go back exactly as this terminal's loaded record
// holds them. The language goes as -1 while the loaded one is chosen; only
// the operator's change of it shows the language tip, never a load.

#include "devconfig/facepanel/facepaneltab.h"

#include <memory>

class FieldBinding;
class QComboBox;
class TelvarChannel;
class TelvarFacePanelSystemParam;

class SystemParameterSetting : public FacePanelTab
{
    Q_OBJECT
public:
    explicit SystemParameterSetting(QWidget *parent = nullptr);
    ~SystemParameterSetting() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void retranslateUi() override;

    // The record Apply would send, or null with the refusal's key when the
    // form's web time or screen-off seconds are out of range.
    std::unique_ptr<TelvarFacePanelSystemParam> formRecord(const char **refusal) const;
    // Temperature units: x * 1.8 + 32 and (x - 32) / 1.8.
    static float convertToFahrenheit(float celsius);
    static float convertToCelsius(float fahrenheit);

public Q_SLOTS:
    void slotShowOrHideLiveTime(int index);
    void slotShowOrHideWhiteTime(int index);
    void slotShowOrHideScreen(int index);
    void slotShowTips(int index);

protected:
    void initForm() override;

private:
    void buildForm();

    FieldBinding *m_binding = nullptr;
    QComboBox *m_language = nullptr;
    // The record of the last successful load: what the hidden rows send back.
    std::unique_ptr<TelvarFacePanelSystemParam> m_loaded;
};
