#pragma once

#include "server/serveronlinelist.h"

// The channels an analysis server takes snapshots from, with their counts.
class SnapInfoInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit SnapInfoInServWidget(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TelvarRequestMessage> pageRequest(int page, int size) const override;
};
