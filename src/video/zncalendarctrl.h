#pragma once

// The month calendar of the record search panel: six weeks of day cells
// from Sunday on, previous and next month, a month menu and a year that can
// be typed. It keeps the current date (the month shown) and the selected
// date (the framed day), marks the days with recordings, and holds years to
// 1999 to 2035.

#include <QtCore/QDate>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>

#include <memory>

class QAction;
class QMenu;
class ZNDayButton;

namespace Ui {
class ZNCalendarCtrl;
}

class ZNCalendarCtrl : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kFirstYear = 1999;
    static constexpr int kLastYear = 2035;
    static constexpr int kCellCount = 42;

    explicit ZNCalendarCtrl(QWidget *parent = nullptr);
    ~ZNCalendarCtrl() override;

    void initCalendar();
    void setCurrentDate(const QDate &date);
    void selectDate(const QDate &date);
    void markRecordDays(const QVector<QDate> &days);
    void clearRecordDayMarks();
    QDate getCurrentDate() const { return m_currentDate; }
    QDate getSelectedDate() const { return m_selectedDate; }
    bool isMonthSwitched() const { return m_monthSwitched; }

    // For tests and the panel: the cells in grid order, and the cell of a date.
    const QVector<ZNDayButton *> &dayButtons() const { return m_days; }
    ZNDayButton *findDayButton(const QDate &date) const;
    QMenu *monthMenu() const { return m_monthMenu; }

Q_SIGNALS:
    void yearChanged(QDate date);
    void monthChanged(QDate date);
    void dayChanged(QDate date);
    void selectDayChanged(QDate date);

private Q_SLOTS:
    void selectDayClicked(QDate p_objDate);
    void minusMonthClicked();
    void addMonthClicked();
    void initYMCtrl();
    void createDayButtons();
    bool initForm();
    void on_pushButtonYear_clicked();
    void on_spinBoxYear_editingFinished();
    void onMonthActionTriggered(QAction *p_pAction);
    void enableMouse();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshYearMonth();
    bool refreshDays();
    void changeMonth(const QDate &date);
    void initMonthMenu();
    void retranslate();
    // The date of year/month with day, the day lowered towards the 28th
    // until it exists; invalid when even the 28th does not.
    static QDate dayInMonth(int year, int month, int day);

    std::unique_ptr<Ui::ZNCalendarCtrl> ui;
    QDate m_currentDate;
    QDate m_selectedDate;
    QColor m_monthColor; // unset: the cells draw in the palette's colour
    QColor m_newCellColor;
    QVector<ZNDayButton *> m_days;
    QMenu *m_monthMenu = nullptr;
    bool m_monthSwitched = false;
    bool m_ready = false;
};
