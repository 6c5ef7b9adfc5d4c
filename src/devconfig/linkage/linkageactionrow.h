#pragma once

// A row of the linkage page's step 2: a target box over its kind's list and
// the chosen target's second list, the presets of a camera (PTZ) or the
// outputs of a device with their seconds (IO), filled from the target
// without waiting. A target offline, unreadable or out of the list keeps
// the stored action, shown and not to be changed. The row is the context of
// its reads: gone with it, so are their answers.

#include "devconfig/linkage/linkagetargets.h"
#include "dm/linkagerecords.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QWidget;
class ZNCheckboxComboBox;

// One kind's targets as its rows' boxes share them: a row costs no copy.
struct LinkageTargetList
{
    QVector<LinkageTarget> targets;
    QHash<QString, int> lookup;
    // A placeholder, then the entry i of targets as row i + 1.
    QStandardItemModel *model = nullptr;
    // Entries (target indices) whose camera has no presets, offered by no box.
    QSet<int> dropped;
    // Timer strategies have no alarm source: its entry is offered by no box.
    bool sourceHidden = false;

    // The model again from targets, in one insertion.
    void fillModel();
};

class LinkageActionRow : public QObject
{
public:
    // Lays the row out on grid, whose cells parent's widgets fill; a fixed
    // row (the first of its kind) holds the add button and stays. owner
    // deletes the row.
    LinkageActionRow(bool ptz, bool fixed, const LinkageTargetList *list, QWidget *parent, QGridLayout *grid,
                     QObject *owner);
    ~LinkageActionRow() override;

    bool isPtz() const { return m_ptz; }
    bool isFixed() const { return m_fixed; }
    QPushButton *button() const { return m_button; }
    QComboBox *target() const { return m_target; }
    QComboBox *presets() const { return m_presets; }
    ZNCheckboxComboBox *ports() const { return m_ports; }
    QLineEdit *interval() const { return m_interval; }
    // The row's widgets go, later; the row itself is its owner's to delete.
    void discardWidgets();

    // The placeholder, the list's entries, nothing stored or chosen.
    void installTargets();
    // A stored action shown (none: the placeholder); hostsReading: the
    // hosts' children may still bring the target of a child's action.
    void showAction(const TelvarAlarmLinkageAction *action, bool hostsReading);
    // The box's current entry chosen as the operator does.
    void onTargetChosen();
    void hideDropped();
    // What the row stands for: a stored action it keeps or is filling, else
    // the operator's choice; none when it names nothing.
    std::optional<TelvarAlarmLinkageAction> action() const;

private:
    const LinkageTarget *chosen() const;
    void fillPresets(const TelvarAlarmLinkageAction &action);
    void fillPorts(const TelvarAlarmLinkageAction &action);
    void presetsUnavailable(const TelvarAlarmLinkageAction &action);
    void portsUnavailable(const TelvarAlarmLinkageAction &action);

    bool m_ptz = true;
    bool m_fixed = false;
    const LinkageTargetList *m_list;
    QPushButton *m_button = nullptr;
    QComboBox *m_target = nullptr;
    QComboBox *m_presets = nullptr;          // PTZ
    ZNCheckboxComboBox *m_ports = nullptr;   // IO
    QLineEdit *m_interval = nullptr;         // IO
    QList<QWidget *> m_widgets;
    // Answers of an earlier choice are dropped.
    int m_generation = 0;
    // The stored action of a target the lists do not offer.
    std::optional<TelvarAlarmLinkageAction> m_kept;
    // The stored action whose second list is still being read: what the
    // row stands for until the answer fills it.
    std::optional<TelvarAlarmLinkageAction> m_filling;
};
