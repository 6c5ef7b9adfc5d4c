#pragma once

// The in/out policies tab's widgets as laid out in code: the policy list
// under its head on the left; the shown policy's title, delete button, the
// policy fields, the week and the save row on the right. The widgets are
// the host's children, named as the tab's bindings and tests find them;
// the tab gives them their connections.

#include <vector>

class NVRScheduleTime;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class ZNTreeView;

struct EnterAndOutAuthForm
{
    // Lays the tab out on host, which must have no layout yet.
    void build(QWidget *host);
    // The captions and the choices' texts in the current language.
    void retranslate();
    // The device types and face-panel codes listed again (no signal of the
    // device type list).
    void fillChoices();
    // A controller policy shows the four boxes, a face panel's its code
    // (offered only where the operator may change it).
    void showDeviceKind(bool controller, bool faceAuthFixed);
    // The policy's fields, week and save row, hidden while none is shown.
    void setEditVisible(bool visible);

    // The object name of the controller's box i (0 to 3, in bit order).
    static const char *boxName(int i);

    QLabel *listTitle = nullptr;
    QPushButton *add = nullptr;
    QListWidget *list = nullptr;
    QLabel *policyName = nullptr;
    QPushButton *remove = nullptr;
    QWidget *syncPolicy = nullptr;
    QWidget *syncState = nullptr;
    QWidget *saveRow = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    QLabel *devTypeLabel = nullptr;
    QComboBox *devType = nullptr;
    QLabel *faceAuthLabel = nullptr;
    QComboBox *faceAuth = nullptr;
    QLabel *authLabel = nullptr;
    std::vector<QCheckBox *> boxes;
    QLabel *doorLabel = nullptr;
    ZNTreeView *tree = nullptr;
    QLabel *timeLabel = nullptr;
    NVRScheduleTime *grid = nullptr;
    QPushButton *upload = nullptr;
    QPushButton *save = nullptr;
};
