#pragma once

// The rank rows of the processing dialog's form: the comparison's rank for
// a comparison alarm, the alarm's rank for the others (not for a
// temperature alarm), both from the session's ranks, read once and filled
// when they are known; and what confirming such an alarm sends.

#include <QtCore/QObject>
#include <QtCore/QString>

class QComboBox;
class QLabel;
class TelvarAlarmMessage;

class AlarmRankForm : public QObject
{
public:
    struct Widgets
    {
        QLabel *compareLabel = nullptr;
        QComboBox *compare = nullptr;
        QLabel *alarmLabel = nullptr;
        QComboBox *alarm = nullptr;
    };

    // The dialog asks for the ranks: its questions are the ones it waits for.
    AlarmRankForm(const Widgets &widgets, QObject *dialog);

    // The rows' texts in the language chosen now, and the session's ranks
    // into both rows once known; the choices stay.
    void retranslate();
    // The row of the dialog's type of alarm (1 comparison; 2, 3 and 5 the
    // alarm's).
    void showFor(int dialogType);
    void setReadOnly(bool readOnly);
    // The alarm's rank in the alarm's row (the last entry of that rank, or
    // the first).
    void showRank(const TelvarAlarmMessage &alarm, bool last);
    // A comparison alarm not processed yet has no rank: the first stays
    // proposed, so a confirm never sends none.
    void proposeComparisonRank(const TelvarAlarmMessage &alarm);
    // The alarm processed by the session's user now, with the remark and
    // the rank of the dialog type's row.
    TelvarAlarmMessage processed(const TelvarAlarmMessage &alarm, const QString &remark, int dialogType) const;

private:
    Widgets m_widgets;
    QObject *m_dialog;
};
