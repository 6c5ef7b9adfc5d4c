#pragma once

#include "server/serveronlinelist.h"

// The devices connected to a central server.
class DevInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit DevInServWidget(QWidget *parent = nullptr);

    // Runs the reload from the event loop 100 ms later (slotReqDevData).
    void refreshCurPage() override;
    void setReloadDelay(int ms) { m_reloadDelayMs = ms; }

public Q_SLOTS:
    void slotReqDevData();
private:
    int m_reloadDelayMs = 100;

protected:
    std::unique_ptr<TelvarRequestMessage> pageRequest(int page, int size) const override;
};
