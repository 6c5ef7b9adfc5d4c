#pragma once

// The configuration area's widgets as laid out in code: the device panel's
// title row (rename, cancel, upgrade, the web link), the base parameters'
// grid with the name box, the host page of each configuration kind (the
// channel tab host and the registry's four) and the buttons below. The
// area owns them (all are its children) and gives them their texts,
// styles and connections.

class DevConfigKindHost;
class FormConfigSetWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct DevConfigAreaForm
{
    QLabel *baseInfoLabel = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *upgradeButton = nullptr;
    QWidget *linkWebWidget = nullptr;
    QLabel *linkWebLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *defaultButton = nullptr;
    QPushButton *copyButton = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *refreshButton = nullptr;
    FormConfigSetWidget *channelHost = nullptr;
    DevConfigKindHost *hosts[5] = {};
    // Takes the hosts' room for a device without settings, so that the
    // information above keeps its place at the top.
    QWidget *noHost = nullptr;
};

// Lays the widgets out on area, which must have no layout yet.
DevConfigAreaForm buildDevConfigAreaForm(QWidget *area);
