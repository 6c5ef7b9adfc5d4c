#pragma once

// The door-opening conditions tab of face-panel terminals of sub-type 12
// ("OpeningConditionsTab"): opening method and verification combination,
// the two comparison thresholds, the mask and temperature switches, and the
// gate control interface (Wiegand output, switching-value relay or both).
// Binding tables carry the record and its gate block; the verification list
// maps its device codes, and a code the list does not name goes back as
// loaded unless the operator picks an item. The hold time is clamped at
// 2147483647 (the device's field is signed) and never sent as 0 for a relay.

#include "devconfig/facepanel/facepaneltab.h"

class FieldBinding;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TelvarChannel;
class TelvarFacePanelOpenDoorParam;

class OpeningConditions : public FacePanelTab
{
    Q_OBJECT
public:
    explicit OpeningConditions(QWidget *parent = nullptr);
    ~OpeningConditions() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void retranslateUi() override;

    // The device's verification code of a list position and back (-1: a
    // code the list does not name).
    static int verifyCode(int index);
    static int verifyIndex(int code);
    // The record the form holds (what Apply would send).
    TelvarFacePanelOpenDoorParam formRecord() const;

public Q_SLOTS:
    void slotOpeningMethodChanged();
    void slotControlInterfaceChanged(int index);

protected:
    void initForm() override;

private:
    void buildForm();
    void fillVerifyModeList();
    void setWiegandRowsHidden(bool hidden);
    void setSwitchRowsHidden(bool hidden);
    // Clamps a typed card number or hold time to its largest value.
    void clampEdit(QLineEdit *edit, qint64 largest);

    FieldBinding *m_binding = nullptr;
    FieldBinding *m_gate = nullptr;
    QComboBox *m_method = nullptr;
    QComboBox *m_verify = nullptr;
    QComboBox *m_interface = nullptr;
    QLineEdit *m_holdTime = nullptr;
    std::vector<QWidget *> m_wiegandRows;
    std::vector<QWidget *> m_switchRows;
    // The code of the last load, and whether the operator has picked an
    // item since (an unknown code goes back as loaded until then).
    int m_loadedVerifyCode = 1;
    bool m_verifyPicked = false;
};
