#include "attendance/scheduleforms.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "message/attendancemessages.h"

#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

namespace scheduleforms {

void prepareDateEdit(QDateEdit *edit)
{
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QCalendarWidget *calendar = edit->calendarWidget();
    const QTextCharFormat weekday = calendar->weekdayTextFormat(Qt::Monday);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekday);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekday);
    retranslateDateEdit(edit);
}

void retranslateDateEdit(QDateEdit *edit)
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage());
    edit->setLocale(locale);
    edit->calendarWidget()->setLocale(locale);
}

std::string storedDay(const QDate &date)
{
    return QString(date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toStdString();
}

QString shownDay(const std::string &stored)
{
    return attendanceDateOf(stored).toString(QStringLiteral("yyyy-MM-dd"));
}

void showTipsTooltip(QWidget *dialog, QPushButton *button, const QString &text)
{
    const QPoint at = dialog->mapToGlobal(button->pos() + QPoint(70, button->height() - 10));
    QToolTip::showText(at, QStringLiteral("<p style=\"font-size:12px\"> %1</p>").arg(text), button);
}

} // namespace scheduleforms
