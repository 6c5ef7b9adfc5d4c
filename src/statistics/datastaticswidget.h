#pragma once

// The data-statistics page (pages 12, 34 and 35): a tab per statistics
// service type, of which the page's mode keeps some. The page holds no data;
// each chart tab queries, draws and exports on its own.

#include "clientlib/widgets/basewidget.h"

namespace Ui {
class DataStaticsWidget;
}

class DataStaticsWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DataStaticsWidget(QWidget *parent = nullptr);
    ~DataStaticsWidget() override;

    // 0 alarm and online tabs, 1 over-temperature tabs, 2 traffic tabs; any
    // other value keeps all nine. Called once, before the page is shown.
    void setShowMode(int mode);

    void retranslateUi() override;
    void initForm() override;

private:
    Ui::DataStaticsWidget *ui;
};
