#pragma once

class CalendarTableWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// The person schedule dialog's form, built in code: the group and temporary
// schedule lists on the left, the person, the temporary schedule's editors,
// the legend row and the month calendar on the right. The widgets are the
// host's children, named as the dialog's tests find them.
struct PersonScheduleForm
{
    // Lays the form out on host once, the calendar's year and month on
    // today.
    void build(QWidget *host);
    // The fixed captions in the language now in use (the shift caption
    // changes with the row shown, so its owner sets it).
    void retranslate();

    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QPushButton *addTemp = nullptr;
    QLabel *daysText = nullptr;
    QListWidget *normal = nullptr;
    QLabel *tempText = nullptr;
    QListWidget *temp = nullptr;

    QLabel *personText = nullptr;
    QLabel *personName = nullptr;
    QLabel *libText = nullptr;
    QLabel *libName = nullptr;
    QLabel *shiftText = nullptr;
    QComboBox *shift = nullptr;
    QLabel *effectText = nullptr;
    QDateEdit *start = nullptr;
    QDateEdit *end = nullptr;
    QCheckBox *freeIn = nullptr;
    QCheckBox *freeOut = nullptr;
    QCheckBox *holiday = nullptr;
    QPushButton *copy = nullptr;
    QPushButton *apply = nullptr;

    // The colour legend's swatches go into this row, before its drop-down.
    QHBoxLayout *swatches = nullptr;
    QPushButton *colorDrop = nullptr;
    // The kinds shown (all, the group's, the temporary), year and month.
    QComboBox *filter = nullptr;
    QComboBox *year = nullptr;
    QComboBox *month = nullptr;
    CalendarTableWidget *calendar = nullptr;
};
