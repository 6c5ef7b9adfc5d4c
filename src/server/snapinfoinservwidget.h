#pragma once

#include "server/serveronlinelist.h"

// The channels an analysis server takes snapshots from, with their counts.
class SnapInfoInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit SnapInfoInServWidget(QWidget *parent = nullptr);

protected:
    QVector<ZNTableColumn> columns() const override;
    bool loadPage(int page, int size, QVector<ZNTableRow> &rows) override;
};
