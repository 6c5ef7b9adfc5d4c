/*
 * Keeps the operator's remark within its length and appends a signed extra line to it. Changes to
 * the text box, whether typed, pasted or set by code, run through limit(), which cuts and warns,
 * so showAlarmNote() and takePlusLine() set their text without checking its length. The extra
 * line's enabled state does not follow text changes: it is computed when updatePlusEnabled() is
 * called.
 */
#include "alarm/process/alarmnotefield.h"

#include "alarm/process/overtemperatureprocess_p.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

AlarmNoteField::AlarmNoteField(QTextEdit *note, QLabel *plusLabel, QLineEdit *plus, QWidget *dialog)
    : QObject(dialog), m_note(note), m_plusLabel(plusLabel), m_plus(plus), m_dialog(dialog)
{
    connect(m_note, &QTextEdit::textChanged, this, &AlarmNoteField::limit);
}

void AlarmNoteField::retranslate()
{
    m_plusLabel->setText(AppLanguageTr::translate("TK_NotePlus"));
}

QString AlarmNoteField::text() const
{
    return m_note->toPlainText();
}

void AlarmNoteField::showAlarmNote(const TelvarAlarmMessage &alarm)
{
    m_note->setPlainText(AppLanguageTr::translate(QString::fromStdString(alarm.get_alarm_note())));
    updatePlusEnabled();
}

void AlarmNoteField::setPlusShown(bool shown)
{
    m_plusLabel->setVisible(shown);
    m_plus->setVisible(shown);
}

void AlarmNoteField::updatePlusEnabled()
{
    // Lines are newlines plus one, so an empty remark counts as 1 and a wrapped line counts once.
    const int lines = 1 + m_note->toPlainText().count(QLatin1Char('\n'));
    m_plus->setEnabled(lines <= overtempprocess::kMaxNoteLines);
}

void AlarmNoteField::takePlusLine()
{
    const QString plus = m_plus->text();
    if (!m_plus->isVisible() || plus.isEmpty())
        return;
    const QString current = m_note->toPlainText();
    const QString line = plus + QLatin1Char('(') + overtempprocess::currentUserName() + QLatin1Char(')');
    // limit() keeps the remark within 90 characters.
    m_note->setPlainText(current.isEmpty() ? line : current + QStringLiteral(";\n") + line);
    m_plus->clear();
}

void AlarmNoteField::limit()
{
    QString text = m_note->toPlainText();
    if (text.size() > overtempprocess::kMaxNoteChars) {
        const int excess = text.size() - overtempprocess::kMaxNoteChars;
        QTextCursor cursor = m_note->textCursor();
        const int position = cursor.position();
        // The characters just before the cursor count as the last entered: with a limit of 90, a
        // text of 92 and the cursor at 50 loses positions 48 and 49, and the cursor lands on 48.
        int from = position - excess;
        // setPlainText() leaves the cursor at 0, so a text set by code comes here and loses its
        // end instead.
        if (from < 0) {
            text = text.left(overtempprocess::kMaxNoteChars);
            from = text.size();
        } else {
            text.remove(from, excess);
        }
        // Unblocked, the replacement would run limit() again and show the tip twice.
        QSignalBlocker block(m_note);
        m_note->setPlainText(text);
        cursor = m_note->textCursor();
        cursor.setPosition(qMin(from, text.size()));
        m_note->setTextCursor(cursor);
    }
    // A remark that reaches the limit exactly gets the tip too, with nothing cut.
    if (m_note->toPlainText().size() >= overtempprocess::kMaxNoteChars)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_BeyondMaxNum"), m_dialog, 1);
}
