#pragma once

// The form of the thermal tab's "TK_Temperature" section: a thermal
// channel's base parameters (thermometry, unit, temperatures, how they show
// on the video, measure mode, alarm display and interval, measuring range)
// and, in a collapsible advanced panel, dimming, three colour highlights,
// the raw data upload interval and the mix stream mode. The page hands it
// the camera's ability and parameters, asks it to check its fields and
// takes the record to write from it; it never talks to the server.
//
// Temperatures show in the unit the form's unit box names; switching the
// unit converts what the form shows (x * 1.8 + 32 and back), and the
// ability's ranges, which come in the unit of the received record.

#include "clientlib/widgets/basewidget.h"
#include "dm/thermalrecords.h"

#include <QtCore/QVector>

class FieldBinding;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TelvarGetThermalBaseParamResponseMessage;
struct ThermalParameterForm;

class ThermalParameterWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalParameterWidget(QWidget *parent = nullptr);
    ~ThermalParameterWidget() override;

    void initForm() override;
    void retranslateUi() override;

    void setPresetSupported(bool supported);
    void setThermalAbility(const TelvarThermalAbility &ability);
    void setThermalBaseParam(const TelvarGetThermalBaseParamResponseMessage &answer);
    // The form into out, which the caller presets unset: the fields the form
    // does not show stay so, and so does a combo without a current item.
    void getThermalBaseParam(TelvarThermalBaseParam &out) const;
    // Every field checked; false at a refusal, whose message shows under
    // its field and in its tool tip.
    bool checkParam();
    // Why the last check refused the form: its first refused field's reason.
    const QString &refusal() const { return m_refusal; }

    const TelvarThermalBaseParam &receivedParam() const { return m_received; }
    // The nine colours of the colour boxes, in their order.
    static const QVector<QColor> &colours();
    static double toUnit(double value, int fromUnit, int toUnit);

public Q_SLOTS:
    void slot_SwitchemperatureUint(int index);
    void slot_changeComboBoxStyle(int index);
    void slot_switchCustomWord(bool on);
    void slot_switchGreaterProminent(bool on);
    void slot_switchSectionProminent(bool on);
    void slot_switchLessProminent(bool on);
    void slot_showAdvanceSetting(bool checked);
    void slot_switchDimmingModeBox(int index);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void initCombos();
    void fillRangeCombo(int unit);
    void showRangeText();
    int chosenUnit() const;
    static void selectColour(QComboBox *box, const TelvarThermalColor &colour);
    static TelvarThermalColor colourOf(const QComboBox *box);
    // The ability's range of the current range item, in the unit chosen.
    bool currentRange(float &min, float &max) const;
    bool checkNumber(QLineEdit *edit, float &value, QString &errorText) const;

    ThermalParameterForm *f = nullptr;
    FieldBinding *m_binding = nullptr;
    TelvarThermalAbility m_ability;
    TelvarThermalBaseParam m_received;
    QString m_refusal;
};
