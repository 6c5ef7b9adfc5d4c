#include "attendance/scheduleforms.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "message/attendancemessages.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

namespace {

// A click in a date field selects the part under it (the year, the month,
// the day), so that digits typed then replace it: typed into a part with
// the cursor inside it, a year such as 2028 made no valid date at its first
// digit and was refused, leaving the arrows as the only way to change it.
class SectionOnClick : public QObject
{
public:
    explicit SectionOnClick(QDateEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            auto *text = static_cast<QLineEdit *>(watched);
            // A dragged selection stays the operator's.
            if (!text->hasSelectedText())
                m_edit->setSelectedSection(m_edit->currentSection());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit *m_edit;
};

} // namespace

namespace scheduleforms {

void prepareDateEdit(QDateEdit *edit)
{
    if (auto *text = edit->findChild<QLineEdit *>())
        text->installEventFilter(new SectionOnClick(edit));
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
