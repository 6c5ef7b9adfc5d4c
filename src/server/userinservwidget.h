#pragma once

#include "server/serveronlinelist.h"

// The users signed in to a central server.
class UserInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit UserInServWidget(QWidget *parent = nullptr);

protected:
    QVector<ZNTableColumn> columns() const override;
    bool loadPage(int page, int size, QVector<ZNTableRow> &rows) override;
};
