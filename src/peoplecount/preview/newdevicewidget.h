#pragma once

// The preview's device tree: the devices and channels of the chosen area
// (tree mode 1, filled by the page) or all the user's (mode 0, filled by
// itself), turning the operator's actions into the player's requests:
// double click plays a channel, a camera's menu picks its stream, a
// recorder's plays or closes all its cameras, and with the device
// configuration page's right a device's configuration opens. It follows
// the player: the channel of the window selected is selected here.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QVector>

#include <map>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QTimer;
class ZNTreeView;

class NewDeviceWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NewDeviceWidget(QWidget *parent = nullptr);
    ~NewDeviceWidget() override;

    void setTreeMode(int mode) { m_treeMode = mode; }
    int treeMode() const { return m_treeMode; }
    void clearTree();
    // Devices of the area (each once) and their channels by device id.
    void showAreaDevices(const std::vector<TelvarDevice> &devices,
                         const std::map<int, std::vector<TelvarChannel>> &channels);
    ZNTreeView *tree() const { return m_tree; }

    // The menu the panel would show for the node at a point of the tree;
    // null where no node is, or nothing is offered.
    QMenu *menuAt(const QPoint &treePoint);
    // The device configuration request of the last menu's node.
    ParamMap devConfigParams() const;

    void doAfterWidgetShow() override;
    void retranslateUi() override;

Q_SIGNALS:
    void changeStream(const int &streamId, const int &channelId);
    void startPlay(const QVector<int> &channelIds);
    void stopPlay(const QVector<int> &channelIds);
    void doubleClickedPlay(const int &channelId);
    void signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType type);
    // Open the device configuration page with these parameters.
    void devConfigRequested(const int &pageId, ParamMap params);

public Q_SLOTS:
    void slot_winSelected(const QString &channelUid);
    void slotTreeItemDoubleClicked(const NODE &node);
    void slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType type);
    void slotSearchTextChanged(const QString &text);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void makeActions();
    void streamChosen(int stream);

    ZNTreeView *m_tree = nullptr;
    QLineEdit *m_search = nullptr;
    QAction *m_mainStream = nullptr;
    QAction *m_subStream1 = nullptr;
    QAction *m_subStream2 = nullptr;
    QAction *m_playAll = nullptr;
    QAction *m_closeAll = nullptr;
    QAction *m_devConfig = nullptr;
    QMenu *m_menu = nullptr;
    int m_menuChannelId = 0;
    QVector<int> m_recorderChannelIds;
    NODE m_menuNode;
    int m_treeMode = 1;
    bool m_connected = false;
};
