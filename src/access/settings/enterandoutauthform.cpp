/*
 * Builds the editor for door access policies: the policy list on the left, and on the right the
 * name, device type, authentication choices, door tree and time grid. It creates and labels
 * widgets and switches their visibility, but loads and saves no policy itself. build must run once
 * before any other method, and fillChoices then gives the two combo boxes their items. Texts are
 * later replaced by position, so the tables at the top must keep the same order as the widgets
 * made from them.
 */
#include "access/settings/enterandoutauthform.h"

#include "access/accessforms.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/nvrscheduletime.h"
#include "common/sunkenline.h"

#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>

using accessform::tr_;

namespace enterandoutauthform {

// One combo box row: the code becomes the item data, the key is translated into the text.
struct Named
{
    int code;
    const char *key;
};

const Named kDeviceTypes[] = {
        {124, "TK_AccessControllerDevice"}, {122, "TK_FacePanel"}, {123, "TK_FaceTempPanel"}};

// Each code is a single bit, double the one before, from 1024 up to 8388608. They are a different
// set from the door settings' host modes, where the face entry has code 1 and not 1024, so the two
// must not be exchanged.
const Named kFacePanelAuth[] = {
        {1024, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACE"},
        {2048, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERPRINTS"},
        {4096, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERPRINTS"},
        {8192, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
        {16384, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWD"},
        {32768, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERORPWD"},
        {65536, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWD"},
        {131072, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
        {262144, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORCARD"},
        {524288, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORCARD"},
        {1048576, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"},
        {2097152, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWDORCARD"},
        {4194304, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWDORCARD"},
        {8388608, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEANDCARD"},
};

// Object name first, text key second. build creates the check boxes in this order and retranslate
// labels them by the same index, so both columns of a row must move together.
const char *const kBoxes[][2] = {{"checkBoxReadCard", "TK_ReadCard"},
                                 {"checkBoxPassword", "TK_Password"},
                                 {"checkBoxCardAndPassword", "TK_CardAndPassword"},
                                 {"checkBoxManualInput", "TK_ManualInputCardAndPassword"}};

} // namespace enterandoutauthform

using namespace enterandoutauthform;

// Creates the widgets and stores those needed later in members; the rest live on through their Qt
// parents. A second call would append four more entries to boxes, and retranslate would then read
// past the end of kBoxes.
void EnterAndOutAuthForm::build(QWidget *host)
{
    auto *outer = new QHBoxLayout(host);
    auto *left = new QVBoxLayout;
    auto *head = new QWidget(host);
    head->setObjectName(QStringLiteral("widgetMenuHead"));
    auto *headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(8, 0, 8, 0);
    listTitle = new QLabel(head);
    listTitle->setObjectName(QStringLiteral("labelEnterAndOutAuthPolciy"));
    listTitle->setFixedHeight(36);
    headLayout->addWidget(listTitle, 1);
    add = new QPushButton(head);
    add->setObjectName(QStringLiteral("pushButtonAddPolicy"));
    add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    add->setMinimumWidth(40);
    headLayout->addWidget(add);
    left->addWidget(head);
    list = new QListWidget(host);
    list->setObjectName(QStringLiteral("listWidget"));
    list->setMinimumWidth(220);
    left->addWidget(list, 1);
    outer->addLayout(left);

    auto *right = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    policyName = new QLabel(host);
    policyName->setObjectName(QStringLiteral("labelPolicyName"));
    titleRow->addWidget(policyName, 1);
    remove = new QPushButton(host);
    remove->setObjectName(QStringLiteral("pushButtonDelete"));
    remove->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    remove->setMinimumSize(80, 30);
    titleRow->addWidget(remove);
    right->addLayout(titleRow);
    right->addWidget(sunkenLine(host, "line"));
    auto *scroll = new QScrollArea(host);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // Lets the policy page grow with the scroll area instead of staying at its own preferred size.
    scroll->setWidgetResizable(true);
    auto *policy = new QWidget(scroll);
    policy->setObjectName(QStringLiteral("widgetPolicy"));
    auto *policyLayout = new QVBoxLayout(policy);
    syncPolicy = new QWidget(policy);
    syncPolicy->setObjectName(QStringLiteral("widgetSyncPolicy"));
    auto *fields = new QGridLayout(syncPolicy);
    fields->setHorizontalSpacing(30);
    fields->setVerticalSpacing(20);
    // Takes the member pointer by reference so that it can create the label and store it in one
    // go. Top alignment keeps a caption level with the start of a tall field such as the door
    // tree.
    const auto label = [&](QLabel *&l, const char *name, int row) {
        l = new QLabel(syncPolicy);
        l->setObjectName(QLatin1String(name));
        fields->addWidget(l, row, 0, Qt::AlignLeft | Qt::AlignTop);
    };
    label(nameLabel, "labelName", 0);
    name = new QLineEdit(syncPolicy);
    name->setObjectName(QStringLiteral("lineEditName"));
    name->setMaximumWidth(250);
    fields->addWidget(name, 0, 1);
    label(devTypeLabel, "labelDevType", 1);
    devType = new QComboBox(syncPolicy);
    devType->setObjectName(QStringLiteral("comboBoxDevType"));
    devType->setMaximumWidth(250);
    devType->setMinimumWidth(200);
    fields->addWidget(devType, 1, 1);
    label(faceAuthLabel, "labelFacePanelAuthType", 2);
    faceAuth = new QComboBox(syncPolicy);
    faceAuth->setObjectName(QStringLiteral("comboBoxFacePanelAuthType"));
    faceAuth->setMaximumWidth(250);
    faceAuth->setMinimumWidth(200);
    fields->addWidget(faceAuth, 2, 1);
    label(authLabel, "labelType", 3);
    // The four boxes take grid rows 3 to 6, the first of them beside authLabel in row 3. The door
    // tree follows in row 7, so a fifth box would need that row moved down as well as a new line
    // in kBoxes.
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(syncPolicy);
        box->setObjectName(QLatin1String(kBoxes[i][0]));
        fields->addWidget(box, 3 + i, 1);
        boxes.push_back(box);
    }
    label(doorLabel, "labelDevice", 7);
    auto *frame = new QFrame(syncPolicy);
    frame->setObjectName(QStringLiteral("frameDevice"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(400);
    frame->setMinimumHeight(220);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    tree = new ZNTreeView(frame);
    tree->setObjectName(QStringLiteral("treeViewDevice"));
    frameLayout->addWidget(tree);
    fields->addWidget(frame, 7, 1);
    // Column 2 holds no widget; it takes up the spare width so the captions and fields stay
    // together on the left.
    fields->setColumnStretch(2, 1);
    policyLayout->addWidget(syncPolicy);
    syncState = new QWidget(policy);
    syncState->setObjectName(QStringLiteral("widgetSyncState"));
    auto *state = new QVBoxLayout(syncState);
    timeLabel = new QLabel(syncState);
    timeLabel->setObjectName(QStringLiteral("labelTime"));
    state->addWidget(timeLabel);
    grid = new NVRScheduleTime(syncState);
    grid->setObjectName(QStringLiteral("widgetScheduleTime"));
    // The grid keeps this size whatever the window does; a narrower pane scrolls instead.
    grid->setFixedSize(844, 225);
    state->addWidget(grid);
    policyLayout->addWidget(syncState);
    saveRow = new QWidget(policy);
    saveRow->setObjectName(QStringLiteral("widgetSave"));
    auto *saveLayout = new QHBoxLayout(saveRow);
    saveLayout->addStretch(1);
    upload = new QPushButton(saveRow);
    upload->setObjectName(QStringLiteral("pushButtonSaveAndUpload"));
    upload->setMinimumSize(80, 28);
    saveLayout->addWidget(upload);
    save = new QPushButton(saveRow);
    save->setObjectName(QStringLiteral("pushButtonSave"));
    save->setMinimumSize(80, 28);
    saveLayout->addWidget(save);
    policyLayout->addWidget(saveRow);
    // Spare height goes below the buttons, which keeps the blocks together at the top, also when
    // setEditVisible has hidden them.
    policyLayout->addStretch(1);
    // The page gets its layout before it is handed over, as QScrollArea expects. From here on the
    // scroll area owns it.
    scroll->setWidget(policy);
    right->addWidget(scroll, 1);
    outer->addLayout(right, 1);
    tree->showToolTip(true);
    tree->setCheckable(true);
    AppStyleHelper::updateWidgetStyle(add, 4);
    AppStyleHelper::updateWidgetStyle(remove, 4);
    AppStyleHelper::updateWidgetStyle(save, 1);
    AppStyleHelper::updateWidgetStyle(upload, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{listTitle, policyName, nameLabel, authLabel, doorLabel,
                                                        timeLabel})
        AppStyleHelper::updateWidgetStyle(w, 9);
}

// Gives the object name of check box i so that callers can find it. The index must be from 0 to 3,
// as it is not checked.
const char *EnterAndOutAuthForm::boxName(int i)
{
    return kBoxes[i][0];
}

// Sets the fixed texts in the current language. policyName is left out because it has no fixed
// caption, and the add button because it shows just an icon.
void EnterAndOutAuthForm::retranslate()
{
    listTitle->setText(tr_("TK_EnterAndOutAuthPolciy"));
    remove->setText(tr_("TK_Delete"));
    nameLabel->setText(tr_("TK_StrategyName"));
    devTypeLabel->setText(tr_("TK_DevType"));
    faceAuthLabel->setText(tr_("TK_AuthType"));
    authLabel->setText(tr_("TK_AuthType"));
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(tr_(kBoxes[i][1]));
    doorLabel->setText(tr_("TK_Door"));
    timeLabel->setText(tr_("TK_Time"));
    upload->setText(tr_("TK_UploadToAccessControl"));
    save->setText(tr_("TK_Save"));
    // Row i takes its text from table entry i, which holds as long as fillChoices alone fills the
    // boxes. Codes and selections are kept, and before the first fill the count is 0, so nothing
    // happens.
    for (int i = 0; i < devType->count(); ++i)
        devType->setItemText(i, tr_(kDeviceTypes[i].key));
    for (int i = 0; i < faceAuth->count(); ++i)
        faceAuth->setItemText(i, tr_(kFacePanelAuth[i].key));
}

// Empties and refills both boxes, which puts the selection back on the first row. A caller that
// wants to keep a choice has to select it again afterwards; for a change of language retranslate
// is enough.
void EnterAndOutAuthForm::fillChoices()
{
    {
        // Clearing and refilling move the current index, and listeners would take that for a
        // change of device type. The inner braces end the blocking before faceAuth is filled.
        const QSignalBlocker block(devType);
        devType->clear();
        for (const Named &t : kDeviceTypes)
            devType->addItem(tr_(t.key), t.code);
    }
    faceAuth->clear();
    for (const Named &a : kFacePanelAuth)
        faceAuth->addItem(tr_(a.key), a.code);
}

// The two ways to choose authentication exclude each other: a controller shows the four check
// boxes, any other device the combo box. faceAuthFixed leaves the combo box readable but locked,
// and has no visible effect for a controller, where that box is hidden.
void EnterAndOutAuthForm::showDeviceKind(bool controller, bool faceAuthFixed)
{
    authLabel->setVisible(controller);
    for (QCheckBox *b : boxes)
        b->setVisible(controller);
    faceAuthLabel->setVisible(!controller);
    faceAuth->setVisible(!controller);
    faceAuth->setEnabled(!faceAuthFixed);
}

// Shows or hides the three editing blocks together, while the list and the title row stay. Hiding
// a parent does not alter its children's own hidden state, so the choice made by showDeviceKind
// still holds when the blocks return.
void EnterAndOutAuthForm::setEditVisible(bool visible)
{
    syncPolicy->setVisible(visible);
    syncState->setVisible(visible);
    saveRow->setVisible(visible);
}
