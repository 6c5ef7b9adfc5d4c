#pragma once

// The remark of the processing dialog: at most 90 characters (past them
// what was typed last is cut and a tip says so), and the added line (the
// note-plus row, where the owner keeps it): enabled while the remark has at
// most 10 lines, appended on a confirmation with the operator's name.

#include <QtCore/QObject>
#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;
class TelvarAlarmMessage;

class AlarmNoteField : public QObject
{
public:
    // The tip shows over the dialog.
    AlarmNoteField(QTextEdit *note, QLabel *plusLabel, QLineEdit *plus, QWidget *dialog);

    // The added line's label in the language chosen now.
    void retranslate();
    QString text() const;
    // The alarm's remark, translated where it is a text key.
    void showAlarmNote(const TelvarAlarmMessage &alarm);
    void setPlusShown(bool shown);
    void updatePlusEnabled();
    // The added line, with the operator's name, joins the remark.
    void takePlusLine();

private:
    void limit();

    QTextEdit *m_note;
    QLabel *m_plusLabel;
    QLineEdit *m_plus;
    QWidget *m_dialog;
};
