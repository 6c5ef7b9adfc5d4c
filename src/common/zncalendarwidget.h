#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QPoint>

namespace Ui {
class ZNCalendarWidget;
}
class QCalendarWidget;

// Frameless pop-up in which the operator picks a time range: a start date
// and time and an end date and time, confirmed with one button. A range
// whose start is not before its end is refused with a tip and the pop-up
// stays open for correction.
//
// Selection modes: 0 both calendars and both times; 1 and 2 both calendars,
// no times (the times given to showWithTimes are confirmed); 3 the start
// calendar only, the end being that day at the current hour's 59:59.
class ZNCalendarWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZNCalendarWidget(QWidget *parent = nullptr);
    ~ZNCalendarWidget() override;

    void setSelectMode(int mode);
    int selectMode() const { return m_selectMode; }
    // Dates after the day the pop-up was built show as that day.
    void showWithTimes(const QDateTime &start, const QDateTime &end);

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;

Q_SIGNALS:
    // Once per accepted confirm, start < stopTime, right before the pop-up closes.
    void signalDataTimeChanged(QDateTime startTime, QDateTime stopTime);

private Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonConfirm_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void applyWeekendColours(QCalendarWidget *calendar);
    void applyModeVisibility();
    void applyLocale();

    Ui::ZNCalendarWidget *ui;
    int m_selectMode = 0;
    QPoint m_dragOffset; // press position relative to the frame's top-left
};
