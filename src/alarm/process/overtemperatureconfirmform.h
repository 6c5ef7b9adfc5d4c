#pragma once

// The over-temperature rows of a processing dialog's form (one alarm's or
// the ticked alarms'): the actual temperature the operator types, the result
// (misinformation or over-temperature) and, with an over-temperature, its
// reason from the session's list (kept current as reasons change; the add
// button opens the reasons pop-up). The reason rows show while reasons are
// offered and the result is an over-temperature. Reads the widgets the
// dialog's form made.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AddOverTmpReason;
class OverTemperatureAlarmRecord;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TelvarProcessOverTemperatureAlarm;

class OverTemperatureConfirmForm : public QObject
{
public:
    struct Widgets
    {
        QLabel *temperatureLabel = nullptr;
        QLineEdit *temperature = nullptr;
        QLabel *resultLabel = nullptr;
        QComboBox *result = nullptr;
        QLabel *reasonLabel = nullptr;
        QComboBox *reason = nullptr;
        QPushButton *addReason = nullptr;
    };

    // The dialog is the reasons pop-up's parent and asks for the reasons.
    OverTemperatureConfirmForm(const Widgets &widgets, QWidget *dialog);

    // The texts in the language chosen now; the result chosen stays.
    void retranslate();
    // The session's reasons again, once known; the choice stays.
    void readReasons();
    // Every row, for an over-temperature alarm shown.
    void setShown(bool shown);
    // The reason rows (label, choice, add button), shown when offered and
    // the form is.
    void setReasonsOffered(bool offered, bool shown);
    bool reasonsOffered() const { return m_reasonsOffered; }
    // The reason rows again for the result chosen now, as choosing one does.
    void followResult();
    void clear();
    // The alarm's details came: a processed over-temperature shows its reason.
    void detailsCame(const OverTemperatureAlarmRecord &details);
    // A processed alarm's processing, or the measured temperature proposed
    // as an over-temperature.
    void showDetails(const OverTemperatureAlarmRecord &details);
    // The typed temperature checked; an empty or malformed one is cleared
    // and its placeholder says why.
    bool checkTemperature();
    // What confirming sends for the alarm: the temperature in Celsius, the
    // result, the reason of an over-temperature, the remark, the session's
    // user and the time now.
    TelvarProcessOverTemperatureAlarm processing(int alarmId, const QString &remark) const;

private:
    void showReasonRows(bool shown);

    Widgets m_widgets;
    QWidget *m_dialog;
    QPointer<AddOverTmpReason> m_reasonDialog;
    bool m_reasonsOffered = true;
};
