#pragma once

#include "server/serveronlinelist.h"

// The users signed in to a central server.
class UserInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit UserInServWidget(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TelvarRequestMessage> pageRequest(int page, int size) const override;
};
