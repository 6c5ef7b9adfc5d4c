#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace Ui {
class NVRScheduleTime;
}
class QLabel;
class QPushButton;
class TimeGrid;
class ZNMessageDialog;

// The week schedule editor: an hour header, a day column with a clear button
// per day (and one for the week; each asks first), and the grid of half-hour cells (rows 0 Sunday to 6 Saturday). It
// converts between the marked cells and a ScheduleTimeParam; no range of it
// crosses midnight, and two ranges of one day are never adjacent.
class NVRScheduleTime : public BaseWidget
{
    Q_OBJECT
public:
    explicit NVRScheduleTime(QWidget *parent = nullptr);
    ~NVRScheduleTime() override;

    // The marked cells as ranges, ordered by day and start; written to param
    // and kept. False when a day holds more than 8 ranges (the list is
    // written all the same; the caller decides). The int is unused.
    bool getScheduleTimeParam(ScheduleTimeParam &param, int unused = -1);
    // Keeps param and shows it, replacing what the grid showed before.
    void setScheduleTimeParam(const ScheduleTimeParam &param);
    // Unmarks every cell; the kept schedule stays.
    void clearAllSelection();

    void retranslateUi() override;
    void initForm() override;

    // The title key of the question a clear button asks first; an empty key
    // clears at once. Hosts whose schedule is not an armed schedule either
    // name their own or, where their tab asks nothing of the grid, clear at once.
    void setClearQuestionTitle(const QString &titleKey) { m_clearQuestionTitle = titleKey; }

    TimeGrid *grid() const { return m_grid; }

    static constexpr int kMaxRangesPerDay = 8;

public Q_SLOTS:
    void pClearAllButtonClicked();
    void PMonButtonClicked();
    void PTueButtonClicked();
    void pWedButtonClicked();
    void pThursButtonClicked();
    void pFriButtonClicked();
    void pSatButtonClicked();
    void pSunButtonClicked();
    // Shows the last schedule set or read again, dropping later marks.
    void clearSlot(bool checked = false);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeHours();
    void placeDays();

    Ui::NVRScheduleTime *ui;
    ZNMessageDialog *m_confirm = nullptr;
    QString m_clearQuestionTitle = QStringLiteral("TK_DefenceTime");
    QList<QLabel *> m_hourLabels; //< 0 to 24
    TimeGrid *m_grid = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_mon = nullptr;
    QPushButton *m_tue = nullptr;
    QPushButton *m_wed = nullptr;
    QPushButton *m_thu = nullptr;
    QPushButton *m_fri = nullptr;
    QPushButton *m_sat = nullptr;
    QPushButton *m_sun = nullptr;
    bool m_painted = false;
    ScheduleTimeParam m_schedule;
    QList<QLabel *> m_dayLabels; //< row 0 blank, then Sunday to Saturday
    QList<QPushButton *> m_dayButtons; //< row 0 the week's, then Sunday to Saturday
};
