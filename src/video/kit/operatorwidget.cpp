/*
 * Builds the PTZ pad, zoom, speed and lens controls, and turns presses into signals. Movement
 * comes in pairs: a press starts it and the release sends controlDirection(Stop), for zoom as well
 * as for directions. The PTZ controls are governed by two separate things: setCurrentDisplayMode
 * shows or hides them, and setPZTEnabled enables them, provided a channel is selected. Lens calls
 * are passed down to LensModePanel, whose requests come back up through signals of the same names.
 */
#include "video/kit/operatorwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "video/kit/lensmodepanel.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// One direction button: its object name, its arrow as UTF-8 text, the Direction it sends and its
// cell in the 3 by 3 grid.
struct Pad
{
    const char *name;
    const char *glyph;
    int direction;
    int row;
    int column;
};

// No entry has row 1, column 1, so the centre of the pad stays empty.
const Pad kPad[] = {
        {"toolButtonUpLeft", "\u2196", OperatorWidget::UpLeft, 0, 0},
        {"toolButtonUp", "\u2191", OperatorWidget::Up, 0, 1},
        {"toolButtonUpRight", "\u2197", OperatorWidget::UpRight, 0, 2},
        {"toolButtonLeft", "\u2190", OperatorWidget::Left, 1, 0},
        {"toolButtonRight", "\u2192", OperatorWidget::Right, 1, 2},
        {"toolButtonDownLeft", "\u2199", OperatorWidget::DownLeft, 2, 0},
        {"toolButtonDown", "\u2193", OperatorWidget::Down, 2, 1},
        {"toolButtonDownRight", "\u2198", OperatorWidget::DownRight, 2, 2},
};

// These limits serve both the slider's range and the clamping in setPTZAndCruiseSpeed.
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 10;

} // namespace

OperatorWidget::OperatorWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OperatorWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);

    auto *pad = new QGridLayout;
    pad->setSpacing(4);
    for (const Pad &p : kPad) {
        QAbstractButton *button = addButton(QLatin1String(p.name), QString::fromUtf8(p.glyph));
        pad->addWidget(button, p.row, p.column);
        const int direction = p.direction;
        // A direction moves while the button is held.
        connect(button, &QAbstractButton::pressed, this, [this, direction] { Q_EMIT controlDirection(direction); });
        connect(button, &QAbstractButton::released, this, [this] { Q_EMIT controlDirection(int(Stop)); });
    }
    auto *padRow = new QHBoxLayout;
    padRow->addStretch();
    padRow->addLayout(pad);
    padRow->addStretch();
    layout->addLayout(padRow);

    auto *zoomRow = new QHBoxLayout;
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("labelZoom"));
    QAbstractButton *zoomIn = addButton(QStringLiteral("toolButtonZoomIn"), QStringLiteral("+"));
    QAbstractButton *zoomOut = addButton(QStringLiteral("toolButtonZoomOut"), QStringLiteral("\u2212"));
    // The lens zooms while the button is held, like a direction.
    connect(zoomIn, &QAbstractButton::pressed, this, &OperatorWidget::amplifier);
    connect(zoomOut, &QAbstractButton::pressed, this, &OperatorWidget::shrink);
    // Both zoom directions end with the same Stop as the pad, so a receiver needs just one way to
    // halt the camera.
    for (QAbstractButton *zoom : {zoomIn, zoomOut})
        connect(zoom, &QAbstractButton::released, this, [this] { Q_EMIT controlDirection(int(Stop)); });
    zoomRow->addWidget(m_zoomLabel);
    zoomRow->addStretch();
    zoomRow->addWidget(zoomOut);
    zoomRow->addWidget(zoomIn);
    layout->addLayout(zoomRow);

    auto *speedRow = new QHBoxLayout;
    m_speedLabel = new QLabel(this);
    m_speedLabel->setObjectName(QStringLiteral("labelSpeed"));
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("sliderSpeed"));
    m_speed->setRange(kMinSpeed, kMaxSpeed);
    // Set before the connection below, so the starting value sends no setPTZSpeedRank.
    m_speed->setValue(5);
    connect(m_speed, &QSlider::valueChanged, this, [this](int rank) { Q_EMIT setPTZSpeedRank(rank); });
    speedRow->addWidget(m_speedLabel);
    speedRow->addWidget(m_speed, 1);
    layout->addLayout(speedRow);
    m_playbackNote = new QLabel(this);
    m_playbackNote->setObjectName(QStringLiteral("labelPlaybackNote"));
    m_playbackNote->setWordWrap(true);
    m_playbackNote->hide();
    layout->addWidget(m_playbackNote);
    m_lens = new LensModePanel(this);
    // The lens panel's signals are joined straight to this widget's own, so whoever uses the page
    // need not know the inner panel.
    connect(m_lens, &LensModePanel::sendFishEyeMountMode, this, &OperatorWidget::sendFishEyeMountMode);
    connect(m_lens, &LensModePanel::sendFishEyeDisplayMode, this, &OperatorWidget::sendFishEyeDisplayMode);
    connect(m_lens, &LensModePanel::sendFourEyeMode, this, &OperatorWidget::sendFourEyeMode);
    connect(m_lens, &LensModePanel::sendFourEyeAutoCurise, this, &OperatorWidget::sendFourEyeAutoCurise);
    layout->addWidget(m_lens);
    layout->addStretch();
    // Must come after the last addButton call: m_buttons now holds the eight directions and two
    // zoom buttons. With the two labels and the slider that makes 13 widgets to hide in playback;
    // the lens panel is not among them and stays visible.
    for (QAbstractButton *button : qAsConst(m_buttons))
        m_ptzWidgets.append(button);
    m_ptzWidgets << m_zoomLabel << m_speedLabel << m_speed;

    // No channel is selected yet, so the page starts with its PTZ controls disabled.
    setPZTEnabled(false);
    retranslateUi();
}

// Each button made here also joins m_buttons, which is how setPZTEnabled and the playback hiding
// reach it. Without focus, a click leaves the keyboard focus where it was.
QAbstractButton *OperatorWidget::addButton(const QString &objectName, const QString &text)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setFixedSize(36, 36);
    QFont glyph = button->font();
    glyph.setPixelSize(18);
    button->setFont(glyph);
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(button);
    return button;
}

void OperatorWidget::initForm()
{
}

// Only mode 2 counts as playback; any other value shows the PTZ controls and hides the note. The
// enabled state is untouched, so it still holds when the controls return.
void OperatorWidget::setCurrentDisplayMode(int mode)
{
    m_displayMode = mode;
    const bool playback = mode == 2;
    for (QWidget *w : qAsConst(m_ptzWidgets))
        w->setVisible(!playback);
    m_playbackNote->setVisible(playback);
}

void OperatorWidget::retranslateUi()
{
    m_zoomLabel->setText(AppLanguageTr::translate("TK_Zoom"));
    m_speedLabel->setText(AppLanguageTr::translate("TK_PTZSpeed"));
    m_playbackNote->setText(AppLanguageTr::translate("TK_PlaybackNoPtz"));
    m_lens->retranslateUi();
}

int OperatorWidget::ptzSpeed() const
{
    return m_speed->value();
}

// Call this before setPZTEnabled, which checks the channel stored here. A non-empty channel does
// not enable anything by itself.
void OperatorWidget::slot_winSelected(const QString &channelUid)
{
    m_channelUid = channelUid;
    // An empty window steers nothing; the player tells whether a camera turns.
    if (channelUid.isEmpty())
        setPZTEnabled(false);
}

void OperatorWidget::setPZTEnabled(const bool &enabled)
{
    // A request to enable without a channel is dropped, not remembered: setPZTEnabled(true)
    // followed by slot_winSelected leaves the controls disabled until setPZTEnabled(true) is
    // called again.
    m_ptzEnabled = enabled && !m_channelUid.isEmpty();
    const bool on = m_ptzEnabled;
    for (QAbstractButton *button : qAsConst(m_buttons))
        button->setEnabled(on);
    m_speed->setEnabled(on);
}

void OperatorWidget::setPTZAndCruiseSpeed(const int ptzSpeed, const int cruiseSpeed)
{
    // Keeps a speed reported from outside from going back out as setPTZSpeedRank, as it would when
    // the user moves the slider.
    const QSignalBlocker quiet(m_speed);
    // Out-of-range speeds are pulled to the nearest limit: 0 becomes 1 and 14 becomes 10.
    m_speed->setValue(qBound(kMinSpeed, ptzSpeed, kMaxSpeed));
    m_cruiseSpeed = cruiseSpeed;
}

void OperatorWidget::setFishEyeShow(bool show)
{
    m_lens->setFishEyeShow(show);
}

// The value is kept as given, even if the lens panel has no such mount and goes on showing its
// former one.
void OperatorWidget::setCurrentFishEyeMountMode(int mode)
{
    m_fishEyeMount = mode;
    m_lens->setCurrentFishEyeMountMode(mode);
}

void OperatorWidget::setCurrentFishEyeDisplayMode(int mount, int display)
{
    m_fishEyeMount = mount;
    m_fishEyeDisplay = display;
    m_lens->setCurrentFishEyeDisplayMode(mount, display);
}

void OperatorWidget::setPanoramaShow(bool show)
{
    m_lens->setPanoramaShow(show);
}

void OperatorWidget::setCurrentFourEyeMode(int mode)
{
    m_fourEyeMode = mode;
    m_lens->setCurrentFourEyeMode(mode);
}

void OperatorWidget::setAutoCurise(bool on)
{
    // The lens panel sets its check box with signals blocked, so this does not come back as
    // sendFourEyeAutoCurise.
    m_autoCruise = on;
    m_lens->setAutoCurise(on);
}
