#pragma once

#include "server/serveronlinelist.h"

// The streams a media distribution server relays.
class DispenseVideoInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit DispenseVideoInServWidget(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TelvarRequestMessage> pageRequest(int page, int size) const override;
};
