#pragma once

// The dashboard's organisation and its device counters: a large label that
// opens a drop-down organisation tree (the choice is the whole dashboard's),
// devices online and offline, and, where the map area is high enough (or in
// full screen), today's snapshots and warnings. The tree floats over the
// map view, the panel's parent.

#include "clientlib/widgets/basewidget.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class LivePageState;
class OptionalLabel;
class QLabel;
class ST_MSGCenterDetectionDevAndSnapStatistics;
class ZNTreeView;

class RangeStatisticsWidget : public BaseWidget
{
    Q_OBJECT
public:
    // The map container below this height leaves out the lower rows.
    static constexpr int kLowerRowsHeight = 685;

    // Without a state the panel keeps one of its own (LivePageState::standalone).
    explicit RangeStatisticsWidget(QWidget *parent, LivePageState *state = nullptr);

    TelvarGroup getCurrentOrga() const { return m_currentOrga; }
    // Makes orga current and shows it, without reporting a choice (a kept
    // view restored).
    void setCurrentOrga(const TelvarGroup &orga);
    void setStatisticsData(const ST_MSGCenterDetectionDevAndSnapStatistics &statistics);
    ZNTreeView *orgaTree() const { return m_orgaTree; }
    bool lowerRowsShown() const;

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void sigCurChoosedOrgaChanged(TelvarGroup orga);

public Q_SLOTS:
    void slotOrgaTreeItemClicked(const Node node);
    void slotOrgaInfoChanged(const TelvarGroup &orga, TelvarOperatorType operation);
    void slotOrgaLabelClicked(bool open);
    void slotFullScreenStateChange(bool full);
    void slotwidgetDayStatisticsHide(bool hidden);
    void slotResizeWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initOrgaTree();
    void setRootOrgaAsCurrent();
    void showOrga();
    void setLowerRows(bool shown);
    int containerHeight() const;

    OptionalLabel *m_orgaLabel = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_online = nullptr;
    QLabel *m_offline = nullptr;
    QLabel *m_snap = nullptr;
    QLabel *m_warning = nullptr;
    QLabel *m_onlineValue = nullptr;
    QLabel *m_offlineValue = nullptr;
    QLabel *m_snapValue = nullptr;
    QLabel *m_warningValue = nullptr;
    ZNTreeView *m_orgaTree = nullptr;
    LivePageState *m_state = nullptr;
    TelvarGroup m_currentOrga;
    bool m_fullScreen = false;
    bool m_dayChartHidden = false;
};
