#pragma once

// The configuration area of recorders (kind 1, "widget_nvr"): three tabs,
// DDNS (ddnsWidget), record configuration (a side list switching between
// the record policy view and the disk view) and system maintenance. Only
// the current tab is read, when it becomes current or another recorder is
// opened; Apply writes the current tab. A recorder of sub type 9999 shows
// the maintenance tab alone.
//
// The DDNS tab loads in a chain of two asynchronous requests (providers,
// then the record) sent with devconfig::sendTracked and filed with the
// request tracker; only the answer to the latest request counts, and a
// stale one leaves the tracker at once. Saves and tests, and the record and disk
// views, go through ClientRequest. The DDNS reference values change only
// when the recorder accepted a write, so leaving the tab after a refused
// or unchecked save asks again.
//
// DDNS belongs to the whole recorder (no channel UID); the record and disk
// requests name the login server as CMU id.

#include "shell/pageapi/devconfigtabs.h"

#include <memory>
#include <string>

class ddnsWidget;
namespace devconfig {
struct AsyncAnswer;
}

class NewNvrRecordConfigWidget;
class NewNvrStorageConfigWidget;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class SystemMaintenance;
class TelvarRequestMessage;
class ZNMessageDialog;

class FormNvrAndDvrConfigSetWidget : public DevConfigKindHost
{
    Q_OBJECT
public:
    explicit FormNvrAndDvrConfigSetWidget(QWidget *parent = nullptr);
    ~FormNvrAndDvrConfigSetWidget() override;

    void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param) override;

    QTabWidget *tabWidget() const { return m_tabs; }
    ddnsWidget *ddnsPage() const { return m_ddns; }
    NewNvrRecordConfigWidget *recordView() const { return m_record; }
    NewNvrStorageConfigWidget *storageView() const { return m_storage; }
    QListWidget *sideList() const { return m_side; }
    SystemMaintenance *maintenance() const { return m_maintenance; }
    ZNMessageDialog *messageDialog() const { return m_dialog; }
    // The recorder opened last; -1 when its node had none in the cache.
    int deviceId() const { return m_deviceId; }
    // The ticket of the latest request (0 before the first).
    quint64 pendingHandle() const { return m_pendingHandle; }

    void retranslateUi() override;

Q_SIGNALS:
    // A DDNS answer was taken (the chain's last, or a failure).
    void ddnsLoaded(bool ok);
    // A DDNS save or test ended.
    void ddnsSaved(bool ok);
    void ddnsTested(bool ok);

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    void applyChangeSlot(bool checked) override;
    void tabChangeSlot(int index);
    void slot_TabChanged(int index);
    void listWidgetClicked(QListWidgetItem *item);
    void slot_TestDDNS();
    void slot_DDNSParamSave();
    void slot_DDNSCancel();

protected:
    void initForm() override;


private:
    void buildForm();
    void fillSideList();
    void updateTabsForDevice();
    void queryCurrentTab();
    void queryDDNSProvider();
    void queryDDNSParam();
    void sendAsync(const TelvarRequestMessage &request);
    void handleAsyncResponse(int askingTab, const devconfig::AsyncAnswer &answer);
    void refreshSideView();
    void applyDDNSParam();
    void applyRecordConfig();
    void askSaveDDNS();
    void showMessage(const QString &text, int kind);
    template<class Req>
    bool fillDdnsTarget(Req &request, const char *cmd) const;
    const TelvarDevice *device() const;

    QTabWidget *m_tabs = nullptr;
    ddnsWidget *m_ddns = nullptr;
    QListWidget *m_side = nullptr;
    NewNvrRecordConfigWidget *m_record = nullptr;
    NewNvrStorageConfigWidget *m_storage = nullptr;
    SystemMaintenance *m_maintenance = nullptr;
    ZNMessageDialog *m_dialog = nullptr;

    // Ids, looked up in the client's cache when used: a refresh replaces
    // the cached lists.
    int m_deviceId = -1;
    std::string m_channelUid;
    std::unique_ptr<TelvarGetDeviceBaseParamResponseMessage> m_baseParam;
    // The latest request, and the one still waiting for its answer.
    quint64 m_pendingHandle = 0;
    quint64 m_waiting = 0;
    // The tab whose load the pending request is (an error disables it).
    int m_pendingTab = -1;
    // Counts DDNS loads: a save answered after a reload leaves the new
    // reference values alone.
    int m_ddnsLoads = 0;
    quint64 m_ddnsWriteTicket = 0;
    quint64 m_ddnsTestTicket = 0;
};
