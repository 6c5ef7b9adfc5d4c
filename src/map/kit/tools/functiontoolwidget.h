#pragma once

// The small tool bar over the map canvas: area selection, resources filter,
// map search and full screen. It only reports which button was pressed; the
// owning page acts on it.

#include "clientlib/widgets/basewidget.h"

class QPushButton;

class FunctionToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    enum ClickStatus { DeviceSelect = 1, FullScreen = 2, ResourcesFilter = 3, MapNodeSelect = 4 };
    Q_ENUM(ClickStatus)

    explicit FunctionToolWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void setMapTreeEnabled(bool enabled);
    void setFullScreenButtonVisible(bool visible);
    // The filter's button stays hidden until the filter panel exists.
    void setResourcesButtonVisible(bool visible);

Q_SIGNALS:
    void menuClicked(FunctionToolWidget::ClickStatus status);

private:
    QPushButton *m_select = nullptr;
    QPushButton *m_resources = nullptr;
    QPushButton *m_mapTree = nullptr;
    QPushButton *m_screen = nullptr;
};
