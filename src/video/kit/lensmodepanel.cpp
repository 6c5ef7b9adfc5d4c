/*
 * Builds the fish-eye and four-sensor controls once, in the constructor; afterwards only their
 * texts, checks and enabled states change. What the user does leaves as signals hung on activated,
 * idClicked and clicked, which Qt does not emit for changes made by code, so the setters can write
 * a mode back without sending a new request. Two flags, set by setFishEyeShow and setPanoramaShow,
 * feed updateEnabled, which decides what can be pressed. A button's id in its group is the mode
 * number itself, so a mode finds its button without a table.
 */
#include "video/kit/lensmodepanel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// One mode button. The id is both its number in the group and the value sent when it is clicked; a
// null key makes the button show that id as its text.
struct Mode
{
    int id;
    const char *objectName;
    const char *key; // the button's text
};

// The order is the order on screen, two to a row.
const Mode kDisplays[] = {
        {FishEyeDewarp::Original, "pushButtonFishEyeOriginal", "TK_FishEyeOriginal"},
        {FishEyeDewarp::Panorama180, "pushButtonFishEyePanorama180", "TK_Panorama180"},
        {FishEyeDewarp::Panorama360, "pushButtonFishEyePanorama360", "TK_Panorama360"},
        {FishEyeDewarp::FourPtz, "pushButtonFishEyeFourPtz", "TK_FourPtzViews"},
};

// The constructor picks entries by position: 0 and 5 are the wide buttons, and 1 to 4 must stay at
// the index equal to their id, because the loop there uses i for both.
const Mode kFourEyeModes[] = {
        {VideoSubWin::FourEyeAll, "pushButtonFourEyeAll", "TK_FourEyeAll"},
        {1, "pushButtonFourEyeSensor1", nullptr},
        {2, "pushButtonFourEyeSensor2", nullptr},
        {3, "pushButtonFourEyeSensor3", nullptr},
        {4, "pushButtonFourEyeSensor4", nullptr},
        {VideoSubWin::FourEyeRow, "pushButtonFourEyeRow", "TK_FourEyeRow"},
};

// The position is stored as the item's data and sent as the mount number, so TK_FishEyeWall goes
// out as 1; reordering the texts would change the requests.
const char *const kMounts[] = {"TK_FishEyeCeiling", "TK_FishEyeWall", "TK_FishEyeDesk"};

} // namespace

LensModePanel::LensModePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetLensModes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_fishEyeLabel = new QLabel(this);
    m_fishEyeLabel->setObjectName(QStringLiteral("labelFishEye"));
    layout->addWidget(m_fishEyeLabel);
    m_mount = new QComboBox(this);
    m_mount->setObjectName(QStringLiteral("comboBoxFishEyeMount"));
    // The items start without text; retranslateUi at the end of the constructor fills them by
    // index.
    for (int i = 0; i < int(std::size(kMounts)); ++i)
        m_mount->addItem(QString(), i);
    connect(m_mount, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Q_EMIT sendFishEyeMountMode(m_mount->itemData(index).toInt()); });
    layout->addWidget(m_mount);
    auto *displays = new QGridLayout;
    displays->setSpacing(4);
    m_display = new QButtonGroup(this);
    int n = 0;
    // The row is n / 2 and the column n % 2: the third button has n = 2 and lands in row 1, column
    // 0. The comma operator raises n only after the button is placed.
    for (const Mode &m : kDisplays)
        displays->addWidget(addModeButton(m_display, m.id, QLatin1String(m.objectName)), n / 2, n % 2), ++n;
    // A display is requested together with the mount now shown in the box, since which displays
    // are offered depends on the mount.
    connect(m_display, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT sendFishEyeDisplayMode(m_mount->currentData().toInt(), id); });
    layout->addLayout(displays);

    m_fourEyeLabel = new QLabel(this);
    m_fourEyeLabel->setObjectName(QStringLiteral("labelFourEye"));
    layout->addWidget(m_fourEyeLabel);
    auto *modes = new QGridLayout;
    modes->setSpacing(4);
    m_fourEyeModes = new QButtonGroup(this);
    // The grid has four columns: the two wide buttons span two each in row 0, above the four
    // sensor buttons in row 1.
    modes->addWidget(addModeButton(m_fourEyeModes, kFourEyeModes[0].id, QLatin1String(kFourEyeModes[0].objectName)),
                     0, 0, 1, 2);
    modes->addWidget(addModeButton(m_fourEyeModes, kFourEyeModes[5].id, QLatin1String(kFourEyeModes[5].objectName)),
                     0, 2, 1, 2);
    for (int i = 1; i <= 4; ++i)
        modes->addWidget(addModeButton(m_fourEyeModes, i, QLatin1String(kFourEyeModes[i].objectName)), 1, i - 1);
    connect(m_fourEyeModes, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT sendFourEyeMode(id); });
    layout->addLayout(modes);
    m_cruise = new QCheckBox(this);
    m_cruise->setObjectName(QStringLiteral("checkBoxAutoCruise"));
    connect(m_cruise, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT sendFourEyeAutoCurise(on); });
    layout->addWidget(m_cruise);

    setCurrentFishEyeDisplayMode(FishEyeDewarp::Ceiling, FishEyeDewarp::Original);
    setCurrentFourEyeMode(VideoSubWin::FourEyeAll);
    retranslateUi();
    updateEnabled();
}

// The button belongs to the panel, not to the group, and the caller still has to put it in a
// layout. A QButtonGroup is exclusive by default, so checking one button releases the one checked
// before.
QAbstractButton *LensModePanel::addModeButton(QButtonGroup *group, int id, const QString &objectName)
{
    auto *button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(26);
    group->addButton(button, id);
    return button;
}

void LensModePanel::retranslateUi()
{
    m_fishEyeLabel->setText(AppLanguageTr::translate("TK_FishEye"));
    for (int i = 0; i < m_mount->count(); ++i)
        m_mount->setItemText(i, AppLanguageTr::translate(kMounts[i]));
    for (const Mode &m : kDisplays)
        m_display->button(m.id)->setText(AppLanguageTr::translate(m.key));
    m_fourEyeLabel->setText(AppLanguageTr::translate("TK_FourEye"));
    for (const Mode &m : kFourEyeModes)
        m_fourEyeModes->button(m.id)->setText(m.key ? AppLanguageTr::translate(m.key) : QString::number(m.id));
    m_cruise->setText(AppLanguageTr::translate("TK_AutoCruise"));
}

// Must run after a change of either flag or of the mount: a display button needs a fish-eye and a
// mount for which FishEyeDewarp::offers accepts it.
void LensModePanel::updateEnabled()
{
    m_mount->setEnabled(m_fishEye);
    for (const Mode &m : kDisplays)
        m_display->button(m.id)->setEnabled(m_fishEye && FishEyeDewarp::offers(m_mount->currentData().toInt(), m.id));
    for (QAbstractButton *b : m_fourEyeModes->buttons())
        b->setEnabled(m_fourEye);
    m_cruise->setEnabled(m_fourEye);
}

void LensModePanel::setFishEyeShow(bool show)
{
    m_fishEye = show;
    updateEnabled();
}

void LensModePanel::setCurrentFishEyeMountMode(int mode)
{
    // findData gives -1 for an unknown mount, and the box then keeps its present one.
    const int index = m_mount->findData(mode);
    if (index >= 0)
        m_mount->setCurrentIndex(index);
    updateEnabled();
}

void LensModePanel::setCurrentFishEyeDisplayMode(int mount, int display)
{
    // The mount goes first, so that the display buttons are enabled for the new mount. An unknown
    // display has no button and leaves the checked one as it is.
    setCurrentFishEyeMountMode(mount);
    if (QAbstractButton *b = m_display->button(display))
        b->setChecked(true);
}

void LensModePanel::setPanoramaShow(bool show)
{
    m_fourEye = show;
    updateEnabled();
}

void LensModePanel::setCurrentFourEyeMode(int mode)
{
    if (QAbstractButton *b = m_fourEyeModes->button(mode))
        b->setChecked(true);
}

void LensModePanel::setAutoCurise(bool on)
{
    const QSignalBlocker quiet(m_cruise);
    m_cruise->setChecked(on);
}
