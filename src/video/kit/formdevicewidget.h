#pragma once

// The device tree of the playback page: the user's organisations, devices
// and channels with check boxes. Every change of the ticked channels comes
// out as added, removed or cleared channels; the tick limit follows the
// window layout, and a new layout keeps the ticks of the channels that still
// have a window; the devices of the ticked channels are asked one after
// another for their base parameters, which tell whether the whole set can
// be played back (sigUpdateBackPlayState). The channels with recordings on
// the calendar's day are marked (slot_recordChannelList).

#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtWidgets/QWidget>

#include <memory>

class TelvarResponseMessage;
class ZNTreeView;

namespace Ui {
class FormDeviceWidget;
}

class FormDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FormDeviceWidget(QWidget *parent = nullptr);
    ~FormDeviceWidget() override;

    void setCheckedNodes(const QVector<NODE> &nodes);
    void setSearchVisible(bool visible);

    ZNTreeView *treeView() const;
    QVector<int> currentChannels() const { return m_currentChannels; }
    QVector<int> pendingQueue() const { return m_queue; }
    // The ticket of the latest request (0 before the first).
    quint64 requestHandle() const { return m_requestHandle; }
    static bool backPlayState() { return s_backPlay; }

    // Item data of a channel's row: true while it has recordings on the day
    // the page asked about; such rows are drawn in the accent colour, bold.
    static constexpr int RecordedRole = Qt::UserRole + 40;
    QSet<QString> recordChannels() const { return m_recordChannels; }

    // Tick limits by layout mode (0 one, 1 four, 5 nine, 6 sixteen, 12 two; others one).
    static int tickLimit(int layoutMode);
    // A new window layout: the tick limit of the mode, and the ticked
    // channels outside keep (those left without a window) unticked and
    // reported deleted; at most the limit stays ticked.
    void keepChannelsForLayout(int layoutMode, const QVector<int> &keep);

Q_SIGNALS:
    void addChannel(QVector<int> channelIds);
    void deleteChannel(QVector<int> channelIds);
    void clearAllChannel();
    void checkedCountIsFull();
    void sigUpdateBackPlayState(bool state);

public Q_SLOTS:
    void setTreeCheckable(bool Checkable);
    void slot_selectedItems(QVector<Node> nodes);
    void slot_selectedLayoutMode(int p_nLayoutMode);
    void slot_treeEnabled(bool p_bEnabled);
    void slot_resetNodesChecked();
    void slot_cancelCheckedByChannelId(int p_nChannelId);
    void slot_winSelected(QString p_strChannelUID);
    void slot_DeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slotSearchTextChanged(QString text);
    void slot_recordChannelList(QVector<QString> p_vecChannelUIDList);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QVector<NODE> nodeSet(const std::vector<TelvarDevice> &devices);
    static bool isPlayable(const NODE &node);
    void getDevBaseInfo();
    void baseInfoAnswered(int code, const TelvarResponseMessage *response);
    // Brings every channel row's mark in line with m_recordChannels.
    void markRecordChannels();

    std::unique_ptr<Ui::FormDeviceWidget> ui;
    QVector<int> m_currentChannels;
    bool m_firstShow = true;
    quint64 m_requestHandle = 0;
    // The request whose answer has not come yet; 0 for none.
    quint64 m_waiting = 0;
    QVector<int> m_queue;
    QSet<QString> m_recordChannels; // channel uids with recordings on the day
    // Shared by every tree: false once an answered device of a pass cannot
    // play back on its own.
    static bool s_backPlay;
};
