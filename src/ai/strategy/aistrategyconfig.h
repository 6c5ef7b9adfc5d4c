#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QString>

class FaceStrategyList;
class FieldBinding;
class FormEmailStrategy;
class LicensePlateComparison;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ZNMessageDialog;
class ZNSwitchControl;

// Pages 32, 33, 42 and 43: one tab of four each (setShowMode 0 to 3): the
// face comparison strategies per camera, the plate ones, the temperature
// screening thresholds and the mail strategies. Each tab reads what it
// shows when it is shown; the temperature tab's form is bound to the
// threshold messages by a FieldBinding (Celsius on the wire, the local unit
// in the fields).
class AiStrategyConfig : public BaseWidget
{
    Q_OBJECT
public:
    explicit AiStrategyConfig(QWidget *parent = nullptr);
    ~AiStrategyConfig() override;

    void setShowMode(int mode);
    int showMode() const { return m_mode; }

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    QTabWidget *tabs() const { return m_tabs; }
    FaceStrategyList *faceStrategies() const { return m_face; }
    LicensePlateComparison *plateStrategies() const { return m_plate; }
    FormEmailStrategy *mailStrategies() const { return m_mail; }
    ZNMessageDialog *rangeDialog() const { return m_rangeDialog; }
    int temperatureParamId() const { return m_paramId; }

    // Reads the thresholds into the temperature tab.
    void loadTemperature();
    // Whether the four temperature fields are in order.
    bool checkTemperatureRange() const;

Q_SIGNALS:
    // A threshold read or save has been answered (ok: it succeeded).
    void temperatureLoaded(bool ok);
    void temperatureSaved(bool ok);

public Q_SLOTS:
    void on_pushButtonSave_clicked();

private:
    QWidget *buildTemperatureTab();
    bool fahrenheit() const;
    void keepLastGood();
    void restoreLastGood();

    int m_mode = -1;
    int m_paramId = -1;
    QString m_lastGood[4];
    QTabWidget *m_tabs = nullptr;
    FaceStrategyList *m_face = nullptr;
    LicensePlateComparison *m_plate = nullptr;
    FormEmailStrategy *m_mail = nullptr;
    QWidget *m_temperatureTab = nullptr;
    FieldBinding *m_binding = nullptr;
    ZNMessageDialog *m_rangeDialog = nullptr;
    ZNSwitchControl *m_switch = nullptr;
    QPushButton *m_tips = nullptr;
    QPushButton *m_save = nullptr;
    QLineEdit *m_fields[4] = {}; // lower, over, normal minimum, normal maximum
    QLineEdit *m_interval = nullptr;
    QLabel *m_unitLabels[4] = {};
    QLabel *m_timeUnit = nullptr;
};
