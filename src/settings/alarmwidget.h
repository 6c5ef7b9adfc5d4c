#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <array>

class AlarmTypeWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
struct ConfigAlarm;
namespace Ui {
class Alarmwidget;
}

// The alarm notification schemes of the local settings: the default scheme
// (type 10000, for every alarm type without one of its own) and up to ten
// schemes of single alarm types, one row each. A row says whether the alarm
// video window flickers, is maximised and closes with a delay, whether the
// alarm is queued into the processing dialog, how the title bar's message
// line shows it and which sound plays.
//
// The schemes live in AppConfigHelper, where the title bar reads them. Edits
// stay in the widgets until saveAlarmScheme(); only restoreDefaultScheme()
// writes at once. reloadAlarmScheme() drops unsaved edits and removals.
//
// The form has ten scheme slots and no more: stored schemes beyond the tenth
// get no row, and saving leaves them as they are stored.
class Alarmwidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kRowHeight = 38;

    explicit Alarmwidget(QWidget *parent = nullptr);
    ~Alarmwidget() override;

    void initForm() override;
    void retranslateUi() override;
    // A left press on a value label opens that cell's combo box.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Rebuilds every row from storage; unsaved edits and removals are dropped.
    void reloadAlarmScheme();
    // Deletes the schemes removed since the last save, then writes every row
    // in ascending type code.
    void saveAlarmScheme();
    // Deletes every stored scheme and stores the default one.
    void restoreDefaultScheme();
    // The alarm-sound hot key: switches the sound of the latest alarm's type
    // (and of the default row) between speech and none, following what is
    // stored; the choice is stored by the next save.
    void switchCurAlarmSound();
    // Closes every open combo box that has no focus and shows its value again.
    void closeValueEditors();

Q_SIGNALS:
    // +kRowHeight for each added row, -kRowHeight for each removed one.
    void setAddHigth(int height);

private Q_SLOTS:
    void slot_OpenAlarmType();
    void slot_AddScheme(int alarmTypeCode);
    void slot_SubScheme(int slot);
    void slot_setAddHigth(int height);

private:
    enum CheckColumn { Flicker, Maximise, Delay, OpenDialog, CheckColumnCount };
    enum ValueColumn { Message, Sound, ValueColumnCount };

    void fillWidgetLists();
    // Hides every slot (reset, as a freed one) and the default row's values.
    void hideSchemeRows();
    void resetSlot(int slot);
    // Shows the next free slot for the code; -1 when all ten are in use.
    int addSchemeRow(int alarmTypeCode);
    void showRow(int row, const ConfigAlarm &scheme);
    ConfigAlarm rowScheme(int row, int alarmTypeCode) const;
    // Row 0 is the default row, row k scheme slot k.
    int rowOf(int alarmTypeCode) const;
    bool rowInUse(int row) const;
    void setAreaHeight(int height);

    Ui::Alarmwidget *ui;
    QList<QLabel *> m_typeLabels;                                // slots 1..10 at 0..9
    std::array<QList<QCheckBox *>, CheckColumnCount> m_checkColumns; // rows 0..10
    std::array<QList<QLabel *>, ValueColumnCount> m_valueLabelColumns;
    std::array<QList<QComboBox *>, ValueColumnCount> m_comboColumns;
    QList<QList<QFrame *>> m_rowLines;                           // the lines above slots 1..10
    QList<QPushButton *> m_removeButtons;                        // slots 1..10 at 0..9
    int m_schemeCount = 0;
    AlarmTypeWidget *m_alarmTypeWidget = nullptr;
    // The schemes the table shows: 10000 to the add button, every other code
    // to the remove button of its slot.
    QMap<int, QPushButton *> m_typeButtonMap;
    QList<int> m_deletedTypes;
    int m_initHeight = 0;
};
