#pragma once

// The configuration area: the device panel (title, rename, upgrade, the
// link to the device's web page, base parameters), one host page per
// configuration kind, and the buttons below. A node handed over by the page
// loads the device's base parameters; the answer fills the panel and goes
// to the host of the kind shown. The request tracker's asyncHandleDone()
// goes out as loadUIParamDone(), which ends the page's loading cover.
//
// The current device and channel are kept by id and looked up in the
// client's cache when used: a refresh or a pushed change reloads it.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "devconfig/devconfigareaform.h"
#include "message/deviceparammessages.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

class DevConfigKindHost;
class DeviceWebLink;
class FormConfigSetWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class TelvarChannel;
class TelvarDevice;

class FormDevConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormDevConfigWidget(QWidget *parent = nullptr);
    ~FormDevConfigWidget() override;

    // Which host page and buttons show (0 to 5), and where the buttons and
    // the tree's node go; replaces the connections of the kind before.
    void showConfigKind(int kind);
    int configKind() const { return m_kind; }
    FormConfigSetWidget *channelHost() const { return m_ui.channelHost; }
    DevConfigKindHost *kindHost(int kind) const;
    // The ticket of the latest request (0 before the first).
    quint64 requestHandle() const { return m_handle; }
    const TelvarGetDeviceBaseParamResponseMessage &baseParam() const { return m_baseParam; }
    bool isCopyAllowed() const;

public Q_SLOTS:
    void treeItemDoubleClickedSlot(Node node, QString tabName = QString());
    void refreshDevParamSlot();
    bool initUrlSlot();
    void hideOrShowDefaultConfigSlot(bool show);
    void restoreFactorySettingSlot();
    void deviceNameEditSlot(bool);
    void deviceNameCancelSlot(bool);
    void hideOrShowApplyButtonSlot(bool enable);

Q_SIGNALS:
    void treeItemDoubleClickedSignal(TelvarChannel *channel, Node node);
    void restoreFactorySettingSignal();
    void loadUIParamDone();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    void connectConfigKind(int kind);
    void handleAsyncResponse(int code, TelvarResponseMessage *response);
    void onDeviceBaseParamResponse(const TelvarGetDeviceBaseParamResponseMessage &response);
    void onDetectUpgradePortResponse(const TelvarDetectDeviceUpdatePortResponseMessage &response);
    void showDeviceBaseInfo(const TelvarGetDeviceBaseParamResponseMessage &response);
    void clearDeviceInfo();
    void detectUpgradePort();
    void initLinkWeb();
    void showLink(int kind, const QString &address);
    void leaveEditing();
    // Save and Cancel off while a rename is on its way.
    void setRenaming(bool renaming);
    void sendAsync(TelvarRequestMessage &request);
    // The node's "#" count: 1 a device node, 2 a channel node.
    int nodeHashes() const;
    TelvarDevice *device() const;
    TelvarChannel *channel() const;
    QLabel *label(const char *name) const;

    DevConfigAreaForm m_ui;

    int m_kind = 0;
    NODE m_node;
    int m_deviceId = -99999;
    int m_channelId = -99999;
    TelvarGetDeviceBaseParamResponseMessage m_baseParam;
    // The latest request, and the one still waiting for its answer.
    quint64 m_handle = 0;
    quint64 m_pending = 0;
    bool m_editing = false;
    bool m_renaming = false;
    QString m_savedName;
    bool m_upgradable = false;
    bool m_linkShown = false;
    QString m_pendingTab;

    // The device's web login.
    DeviceWebLink *m_webLink = nullptr;
};
