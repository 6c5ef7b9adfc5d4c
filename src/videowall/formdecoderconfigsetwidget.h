#pragma once

// A decoder's page of the device configuration (configuration kind 3): its
// system maintenance, restart and restore of the default settings. A
// double-click in the device tree names the decoder; until then both
// actions are off. Each action is one request, answered later: the page
// shows the device's own result, success or failure, over itself.

#include "dm/deviceparamrecords.h"
#include "clientlib/widgets/treenode.h"
#include "shell/pageapi/devconfigtabs.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TelvarDeviceOpResult;

class FormDecoderConfigSetWidget : public DevConfigKindHost
{
    Q_OBJECT
public:
    explicit FormDecoderConfigSetWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    // The decoder the actions apply to; device id kUnsetInt until one was chosen.
    const ST_MsgChannelUidInfo &decoder() const { return m_decoder; }

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    void on_pushButtonRestart_clicked();
    void on_pushButtonRestore_clicked();

private:
    void showResult(const std::vector<TelvarDeviceOpResult> &results, const char *successKey);
    void updateButtons();

    QTabWidget *m_tabWidget = nullptr;
    QPushButton *m_restart = nullptr;
    QPushButton *m_restore = nullptr;
    QLabel *m_restartLabel = nullptr;
    QLabel *m_restoreLabel = nullptr;
    ST_MsgChannelUidInfo m_decoder;
    // A request of this page not answered yet: the actions wait for it.
    bool m_busy = false;
};
