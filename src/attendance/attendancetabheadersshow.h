#pragma once

// The pop-up of the attendance report's columns: a select-all box, a line,
// then a box per column of the statistics table (1 to 15, in its order).
// Number and name (1, 2) are always shown. The chooser holds the ticks
// only; its owner rebuilds its table on either signal, reading the boxes.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>

class QCheckBox;

class AttendanceTabHeadersShow : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceTabHeadersShow(QWidget *parent = nullptr);
    ~AttendanceTabHeadersShow() override;

    // Box 0 is select-all, 1 to 15 the columns; valid while the chooser lives.
    QMap<int, QCheckBox *> getCheckBoxMap() const { return checkBoxes; }

    void retranslateUi() override;
    void initForm() override;

Q_SIGNALS:
    // After a click on select-all; the column boxes already show it.
    void signal_SelectAll(bool p_bSelectAll);
    // After a click on a column box; select-all already shows the result.
    void signal_HeadShow(bool p_bShow);

public Q_SLOTS:
    void slot_SelectAll(bool p_bSelectAll);
    void slot_HeadShow(bool p_bShow);

private:
    void createCheckBoxes();
    void initCheckState();

    QMap<int, QCheckBox *> checkBoxes;
};
