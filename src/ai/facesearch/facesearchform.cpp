#include "ai/facesearch/facesearchform.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/widgets/piclab.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>

void setUpFaceSearchTimeEdits(QDateTimeEdit *start, QDateTimeEdit *end)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *e : {start, end}) {
        e->setDisplayFormat(BaseHelper::dateTimeFormatConversion(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        e->setCalendarPopup(true);
        e->setMaximumDateTime(now.addDays(1));
        if (QCalendarWidget *calendar = e->calendarWidget()) {
            QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
            calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
            calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
    start->setDateTime(now.addDays(-1));
    end->setDateTime(now);
}

void setUpFaceSearchSample(Piclab *sample, QObject *filter)
{
    sample->setType(7);
    sample->setMinimumHeight(200);
    sample->setMaximumHeight(260);
    sample->setCursor(Qt::PointingHandCursor);
    sample->installEventFilter(filter);
}
