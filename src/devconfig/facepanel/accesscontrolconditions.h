#pragma once

// The unlocking conditions and Wiegand tab of face-panel terminals of
// sub-type 13 ("AccessControlConditionsTab"): the body-temperature, mask and
// visitor access modes, and the Wiegand port off, output (bit count,
// format, number type, pulse width 0 to 10000 µs and interval 0 to
// 100000 µs) or input (bit count, format, number type). The bit counts and
// formats are those the terminal offers for the model; a stored one it
// does not offer is listed too, so it stays. Apply writes only the shown
// model's half, the other as read, and refuses a pulse out of range naming
// the field. A terminal becomes the tab's only after a good read (the
// request names its CMU id, so it must be in the client's cache). Also
// copied to other terminals.

#include "devconfig/facepanel/facepaneltab.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TelvarChannel;
class TelvarFacePanelWeigandConfig;

class AccessControlConditions : public FacePanelTab
{
    Q_OBJECT
public:
    explicit AccessControlConditions(QWidget *parent = nullptr);
    ~AccessControlConditions() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    // The Part's name of the write; the same as applyChange.
    void applyPanelMachineSettingConfig(int copyType, int targetDeviceId) { applyChange(copyType, targetDeviceId); }
    void retranslateUi() override;

    // The Wiegand settings Apply would send: the loaded record with the
    // shown model's half from the form.
    TelvarFacePanelWeigandConfig formConfig() const;
    // The offers of the last read, per model (1 output, 3 input), in the
    // terminal's order, each once.
    QList<int> offeredDigits(int model) const;
    QStringList offeredFormats(int model) const;

private Q_SLOTS:
    void on_comboBoxWiegandModel_currentIndexChanged(int index);

protected:
    void initForm() override;

private:
    void buildForm();
    void showModel();

    QCheckBox *m_bodyTemperature = nullptr;
    QCheckBox *m_mask = nullptr;
    QCheckBox *m_visitor = nullptr;
    QComboBox *m_model = nullptr;
    QComboBox *m_digits = nullptr;
    QComboBox *m_format = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_pulseWidth = nullptr;
    QLineEdit *m_pulseInterval = nullptr;
    QList<int> m_inputDigits;
    QStringList m_inputFormats;
    QList<int> m_outputDigits;
    QStringList m_outputFormats;
    std::unique_ptr<TelvarFacePanelWeigandConfig> m_loaded;
};
