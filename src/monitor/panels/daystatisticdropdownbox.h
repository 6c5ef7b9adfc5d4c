#pragma once

// A small pop-up list under a panel's selector label: two exclusive choices
// (texts set by translation key) and an auto-switch box. It keeps nothing
// of its owner: it reports the operator's choices and is driven by the
// owner's calls. Checking a choice by code reports it as a click does;
// setting the state a choice already has reports nothing.

#include "clientlib/widgets/basewidget.h"

class QCheckBox;
class QRadioButton;
class QScrollArea;

class DayStatisticDropDownBox : public BaseWidget
{
    Q_OBJECT
public:
    explicit DayStatisticDropDownBox(QWidget *parent = nullptr);

    void setItemTextKeys(const QString &alarmKey, const QString &personCarKey);
    void setAlarmChecked(bool checked);
    void setPersonCarChecked(bool checked);
    void setAutoSwitchChecked(bool checked);
    // The owner filters its events and closes the box when it loses the focus.
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // Shows the box, its right edge at right in its owner: at its own size,
    // larger where the current language's texts need it, never reaching
    // past the owner's left edge.
    void popUp(int right, int top);

    void retranslateUi() override;
    void initForm() override;

Q_SIGNALS:
    void sig_radioButtonAlarmClicked();
    void sig_radioButtonPersonCarClicked();
    void sig_checkBoxAutoSwitchClicked(bool checked);

private Q_SLOTS:
    void on_radioButtonAlarm_toggled(bool checked);
    void on_radioButtonPersonCar_toggled(bool checked);
    void on_checkBoxAutoSwitch_toggled(bool checked);

private:
    QScrollArea *m_scrollArea = nullptr;
    QRadioButton *m_alarm = nullptr;
    QRadioButton *m_personCar = nullptr;
    QCheckBox *m_autoSwitch = nullptr;
    QString m_alarmKey;
    QString m_personCarKey;
};
