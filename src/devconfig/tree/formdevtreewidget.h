#pragma once

// The left pane of the device configuration page: organisations, devices
// and channels the operator may see. A click opens a node. Requests to open
// a device or channel made before the pane is first shown wait until then.
// Added or removed devices rebuild the tree at the next show; changed ones
// and organisation changes update it in place.

#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class ZNTreeView;

class FormDevTreeWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormDevTreeWidget(QWidget *parent = nullptr);
    ~FormDevTreeWidget() override;

    void selectDeviceByUid(const QString &uid, const QString &tabName);
    void selectChannelByCode(const QString &key, int channelId);
    ZNTreeView *treeView() const { return m_tree; }
    // Builds the tree now (the first show does it otherwise).
    void initTree();

public Q_SLOTS:
    void treeItemClickedSlot(Node node);
    void treeItemDoubleClickedSlot(Node node);
    void deviceInfoChangedSlot(TelvarDevice device, TelvarOperatorType operatorType);
    void orgaInfoChangedSlot(TelvarGroup orga, TelvarOperatorType operatorType);

Q_SIGNALS:
    void treeItemDoubleClickedSignal(Node node, const QString &tabName);
    void showOrHideDevConfigAreaSignal(bool show, QString text);

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

private:
    void appendDeviceNodes(const std::vector<TelvarDevice> &devices);
    QVector<NODE> deviceNodes(const std::vector<TelvarDevice> &devices);
    bool openDeviceNode(const QString &uid, const QString &tabName);
    void openChannelNode();
    void emitNodeOpened(const NODE &node, const QString &tabName);

    ZNTreeView *m_tree = nullptr;
    bool m_rebuild = false;
    QString m_pendingUid;
    QString m_pendingTab;
    QString m_pendingChannelKey;
    int m_pendingChannelId = -99999;
    QString m_pendingChannelName;
    bool m_shown = false;
};
