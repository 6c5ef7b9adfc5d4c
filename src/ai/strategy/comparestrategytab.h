#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletime.h"
#include "dm/airecords.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <initializer_list>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class CellWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class ScheduleTimeWidget;
class ST_MSGMailStrategy;
class ZNTreeViewSimplify;

// What the face and plate strategy forms share: the checkable tree of the
// libraries a strategy compares with, the mail strategy, sixteen output
// port cells with a duration (ms) per port, and the defence time. A form
// holds one strategy of one camera; the editor around it (CompareStrategyEditor)
// feeds it the camera's output count, the mail strategies and the libraries,
// which it reads from the server once for all its tabs, and reads the form
// back on OK. The form sends nothing.
class CompareStrategyTab : public BaseWidget
{
    Q_OBJECT
public:
    // The object names of the shared controls, which the two forms spell
    // differently.
    struct Names
    {
        const char *tree;
        const char *libraryLabel;
        const char *mailBox;
        const char *mailCombo;
        const char *ioBox;
        const char *cellPrefix; // "cellWidget" + 1..16
    };

    CompareStrategyTab(const Names &names, QWidget *parent);
    ~CompareStrategyTab() override;

    // The editor's side of a tab, whatever its kind.
    virtual bool readStrategy(bool &isNew, TelvarArchiveCompareParam &param) = 0;
    virtual void loadStrategy(const TelvarArchiveCompareParam &param) = 0;
    virtual void setStranger(bool stranger) = 0;
    // The camera's capabilities (face cameras only; plate tabs ignore them).
    virtual void setTemperatureEnabled(bool) {}
    virtual void setMaskEnabled(bool) {}
    virtual void setIOOutputHidden(bool) {}

    bool isStranger() const { return m_stranger; }
    bool isNewStrategy() const { return m_new; }
    int strategyId() const { return m_id; }
    // After the tab's strategy was added: it holds the stored one of that id
    // from now on, so a further OK changes it instead of adding it again.
    void markStored(int id);

    // The libraries every tab offers (read once by the editor); the tree is
    // built again from them by the tab's rules.
    void setLibraries(const QVector<NODE> &nodes);
    // The camera's output count: n cells shown (0 hides the ports), the
    // duration table filled with 5000 ms per port while it is empty, and a
    // shown port it lacks added with 5000 ms; above 16 nothing changes.
    void setIoPortCount(int count);
    int ioPortCount() const { return m_ioCount; }
    void setMailStrategies(const std::vector<ST_MSGMailStrategy> &strategies);

    void getCheckedLibIds(std::vector<int> &ids);
    void getUncheckedLibIds(QVector<int> &ids);
    void getAllLibNodes(QVector<NODE> &nodes);
    // Stranger form: the nodes in used become checked and fixed, all others
    // free; other forms: the nodes in selectable become free, or, with no
    // selectable list, the nodes in used unchecked and fixed.
    void updateLibStates(QVector<NODE> nodes, QVector<int> used, QVector<int> selectable);
    // Whether the duration field is on screen (only the current tab's can be).
    bool isDurationEditVisible() const;

    // For tests and the editor's checks.
    const QMap<int, QString> &portDurations() const { return m_durations; }
    CellWidget *cell(int port) const { return m_cells.value(port - 1); }
    ScheduleTimeWidget *scheduleWidget() const { return m_scheduleWidget; }
    const ScheduleTimeParam &schedule() const { return m_schedule; }

public Q_SLOTS:
    void on_pushButtonDefenceTime_clicked();
    void slot_SaveTime(ScheduleTimeParam param);
    void slot_ioDurationComboxChanged(const QString &port);
    void slot_ioDurationLineEditFinished();

protected:
    // Builds the shared controls and the form's layout up to the libraries
    // and their tip; the form adds its own rows, then finishLayout.
    QVBoxLayout *startLayout(int width, int height);
    // The output box, the two rows of cells and the duration row from row
    // on, indented under the labels.
    void addPortRows(QGridLayout *grid, int row);
    // The defence time row; the slots named after their objects connect.
    void finishLayout(QVBoxLayout *top);
    void buildShared();
    // The shared texts, and the library tree's caption (libraryKey); the
    // captions' column is as wide as the widest of them, 130 at least.
    void retranslateShared(const char *libraryKey);
    // Gives a column of captions one width: the widest text's, least at the least.
    static void fitCaptions(std::initializer_list<QLabel *> captions, int least);
    void rebuildTree(bool expandAll);
    // False when the duration field is not hidden and holds no number of 1
    // to 999999.
    bool durationAcceptable() const;
    // io_output_list, io_port (shown cells only), trigger_io_alarm, the mail
    // fields and schedule_list from the form.
    void writeShared(TelvarArchiveCompareParam &param) const;
    // The form's show and alarm switches where the strategy keeps them: the
    // stranger strategy's own fields, else the shown comparison and the
    // library alarm the form raises (libraryAlarm).
    void writeOutcome(TelvarAiCompareStrategy &strategy, bool show, bool alarm,
                      int TelvarAiCompareStrategy::*libraryAlarm) const;
    // A strategy read from the form into param with its id (when stored
    // already) and the shared fields; isNew tells whether it is stored.
    bool finishRead(const TelvarAiCompareStrategy &strategy, TelvarArchiveCompareParam &param, bool &isNew) const;
    // The same into the form; the tree is rebuilt by the caller.
    void loadShared(const TelvarArchiveCompareParam &param);
    void applyPortMask();
    // Ports 1 to the output count that the duration table lacks get the
    // default time, in port order in the duration list.
    void addMissingPorts();

    Names m_names;
    bool m_new = true;
    int m_id = 0;
    bool m_stranger = false;
    TelvarAiCompareStrategy m_strategy;
    std::vector<int> m_libraryIds;
    QVector<NODE> m_libraries;
    QMap<int, QString> m_durations;
    ScheduleTimeParam m_schedule;
    int m_ioCount = 0;
    bool m_expandAll = false;
    // The camera has no output section (face panels): the duration row stays hidden.
    bool m_ioHidden = false;

    ZNTreeViewSimplify *m_tree = nullptr;
    QLabel *m_libraryLabel = nullptr;
    QLabel *m_labelTip = nullptr;
    QCheckBox *m_mailBox = nullptr;
    QComboBox *m_mailCombo = nullptr;
    QCheckBox *m_ioBox = nullptr;
    QWidget *m_cellRow1 = nullptr;
    QWidget *m_cellRow2 = nullptr;
    QSpacerItem *m_rowSpacer = nullptr;
    QVector<CellWidget *> m_cells;
    QLabel *m_labelDuration = nullptr;
    QComboBox *m_durationCombo = nullptr;
    QLineEdit *m_durationEdit = nullptr;
    QLabel *m_labelMillisecond = nullptr;
    QLabel *m_labelDefenceTime = nullptr;
    QPushButton *m_defenceButton = nullptr;
    ScheduleTimeWidget *m_scheduleWidget = nullptr;
};
