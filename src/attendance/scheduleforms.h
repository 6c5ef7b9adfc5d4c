#pragma once

// What the scheduling dialogs share: their date fields and the text a
// schedule's date is stored as.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <string>

class QDateEdit;
class QPushButton;
class QWidget;

namespace scheduleforms {
// A date field with its calendar pop-up in the client's date format and
// language; Saturday and Sunday look like the other days.
void prepareDateEdit(QDateEdit *edit);
// Follows the client's language.
void retranslateDateEdit(QDateEdit *edit);
// "yyyy-MM-dd 00:00:00": a date as schedules store it.
std::string storedDay(const QDate &date);
// A stored date as the client shows dates.
QString shownDay(const std::string &stored);
// The tooltip of a dialog's tips button: where it shows, and its text.
void showTipsTooltip(QWidget *dialog, QPushButton *button, const QString &text);
} // namespace scheduleforms
