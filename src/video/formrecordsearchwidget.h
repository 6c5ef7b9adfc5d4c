#pragma once

// The panel under the playback page's device tree: the month calendar with
// the days that have recordings marked, a clock row to jump to a time, and
// buttons that hide the calendar and switch the page's thumbnail grid. It
// follows the playback time into the next day.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDate>
#include <QtCore/QVector>

#include <memory>

class ZNCalendarCtrl;

namespace Ui {
class FormRecordSearchWidget;
}

class FormRecordSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormRecordSearchWidget(QWidget *parent = nullptr);
    ~FormRecordSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;

    void setRecordDays(const QVector<QDate> &days);
    QVector<QDate> recordDays() const { return m_recordDays; }
    void clearCalendarMarks();
    QDate getCurrentDate() const;
    QDate getSelectedDate() const;
    bool isMonthSwitched() const;
    // The page left or entered the thumbnail grid on its own (a cell's
    // locate button): the grid button follows.
    void setGridMode(bool grid);
    bool isGridMode() const { return m_gridMode; }
    ZNCalendarCtrl *calendar() const;

Q_SIGNALS:
    void dateChanged(QDate date);
    void monthChanged(QDate date);
    void yearChanged(QDate date);
    void selectDayChanged(QDate date);
    // A platform time value (TimeConvert).
    void locateTime(ulong time);
    void gridHandle();

public Q_SLOTS:
    // The time shown by the playback; crossing into another day moves the
    // calendar there.
    void slot_handleTime(ulong time);

private Q_SLOTS:
    void slot_locate();
    void slot_setConvertDateFlag();
    void slot_calendarShow();
    void slot_gridHandle();

private:
    std::unique_ptr<Ui::FormRecordSearchWidget> ui;
    QVector<QDate> m_recordDays;
    bool m_following = false;
    bool m_calendarShown = true;
    bool m_gridMode = false;
    unsigned long m_dayStart = 0;
    int m_dayMonth = 0;
};
