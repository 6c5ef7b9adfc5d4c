#pragma once

// Driving the calendar plug-in's range pop-up ("calendarPopup") the way the
// operator does: its two date-time fields, then its OK button.

#include <QtCore/QDateTime>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace KelvaneTest {

// The page's newest range pop-up, or null when the page made none.
inline QWidget *calendarPopupOf(const QWidget *page)
{
    QWidget *popup = nullptr;
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("calendarPopup")))
        popup = w;
    return popup;
}

// Types start and end into the pop-up and clicks OK; false when a field or
// the button is missing.
inline bool confirmCalendarRange(QWidget *popup, const QDateTime &start, const QDateTime &end)
{
    auto *from = popup->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"));
    auto *to = popup->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"));
    auto *ok = popup->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    if (!from || !to || !ok)
        return false;
    from->setDateTime(start);
    to->setDateTime(end);
    QTest::mouseClick(ok, Qt::LeftButton);
    return true;
}

} // namespace KelvaneTest
