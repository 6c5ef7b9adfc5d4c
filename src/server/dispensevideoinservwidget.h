#pragma once

#include "server/serveronlinelist.h"

// The streams a media distribution server relays.
class DispenseVideoInServWidget : public ServerOnlineList
{
    Q_OBJECT
public:
    explicit DispenseVideoInServWidget(QWidget *parent = nullptr);

protected:
    QVector<ZNTableColumn> columns() const override;
    bool loadPage(int page, int size, QVector<ZNTableRow> &rows) override;
};
