#pragma once

// One voice-broadcast strategy of the live-view settings dialog: for which
// person groups the live view speaks, what it says (its speech text, the
// name, the time, a temperature phrase) and in which periods of the week.
// The first tab of the dialog edits the stranger strategy (setStrangerMode).
// It holds the strategy last given and builds it back from the form; it
// sends nothing itself.

#include "dm/ailiverecords.h"

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleTimeWidget;
class ZNTreeViewSimplify;

class SpeechConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxSpeechLength = 40;

    explicit SpeechConfigWidget(QWidget *parent = nullptr);

    void setStrangerMode(bool stranger);
    bool isStrangerMode() const { return m_stranger; }
    void setPersonGroupNodes(const QVector<NODE> &nodes);
    void setOtherTabGroupIds(const std::vector<int> &ids);
    // mode 1: the tab's own strategy; 0: a new tab's.
    void setStrategy(const ST_MSGVoiceBroadcastStrategy &strategy, int mode);
    // False when the speech text fails its check (out untouched).
    bool getStrategy(ST_MSGVoiceBroadcastStrategy &out);
    void keepStrategy(const ST_MSGVoiceBroadcastStrategy &strategy);
    const ST_MSGVoiceBroadcastStrategy &heldStrategy() const { return m_held; }
    // Appends the ids of the checked groups, in the tree's order.
    void collectCheckedGroupIds(std::vector<int> &ids) const;
    ScheduleTimeWidget *scheduleEditor() const;

    void initForm() override;
    void retranslateUi() override;

public Q_SLOTS:
    void on_timePushButton_clicked();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void applyGroupChecks(const std::vector<int> &groups, int mode);
    static void selectData(QComboBox *box, int value);

    bool m_stranger = false;
    std::vector<int> m_otherGroups;
    ST_MSGVoiceBroadcastStrategy m_held;
    QPointer<ScheduleTimeWidget> m_schedule;

    QLabel *m_faceLabel = nullptr;
    ZNTreeViewSimplify *m_tree = nullptr;
    QLabel *m_speechLabel = nullptr;
    QCheckBox *m_name = nullptr;
    QCheckBox *m_time = nullptr;
    QCheckBox *m_temp = nullptr;
    QComboBox *m_tempBox = nullptr;
    QLabel *m_speechLabel2 = nullptr;
    QCheckBox *m_temp2 = nullptr;
    QComboBox *m_tempBox2 = nullptr;
    QCheckBox *m_content = nullptr;
    QLineEdit *m_text = nullptr;
    QLabel *m_timeLabel = nullptr;
    QPushButton *m_timeButton = nullptr;
};
