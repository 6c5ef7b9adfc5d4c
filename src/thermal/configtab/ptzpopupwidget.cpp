/*
 * Turns button presses, speed changes and preset choices into PTZ commands for one camera channel.
 * The constructor builds and wires the widgets; setChannel then asks for the channel's PTZ
 * ability, and getPTZAbilityData uses the answer to set the speed range, enable the controls and
 * ask for the presets. m_control is the shared state: a slot writes its action, speed or preset
 * there, and sendControl builds a request from what it holds at that moment. A button press also
 * leaves its stop code in m_pendingStop, which the release sends. Answers come back in callbacks,
 * so no slot waits for the camera.
 */
#include "thermal/configtab/ptzpopupwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/widgets/formptzballwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "message/linkagemessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIntValidator>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// The six buttons: object name, tool tip, text, action on press, stop on release.
struct PtzButton
{
    const char *name;
    const char *tip;
    const char *glyph;
    int action;
    int stop;
};

// The order matters: buildForm appends the buttons to m_buttons in this order, retranslateUi finds
// a button's tool tip by the same index, and the slot array in initForm must list its handlers in
// step with it. A button added or moved here has to be added or moved there too, or a press runs
// the wrong command.
const PtzButton kButtons[] = {
        {"pushButtonAmplifier", "TK_Amplifier", "+", PtzZoomIn, PtzZoomInStop},
        {"pushButtonShrink", "TK_Shrink", "\u2212", PtzZoomOut, PtzZoomOutStop},
        {"pushButtonPerifocus", "TK_Perifocus", "\u25C0", PtzFocusNear, PtzFocusNearStop},
        {"pushButtonAfocal", "TK_Afocal", "\u25B6", PtzFocusFar, PtzFocusFarStop},
        {"pushButtonNorth", "TK_North", "N", PtzNorth, -1},
        {"pushButtonFocus", "TK_Focus", "AF", PtzAutoFocus, PtzAutoFocusStop},
};

} // namespace

PTZPopupWidget::PTZPopupWidget(QWidget *owner) : ZNDialog(owner), m_owner(owner)
{
    // A child of the video window: placed in its coordinates, which every
    // windowing system keeps (a top-level pop-up's global place may be ignored).
    setWindowFlags(Qt::Widget);
    // Lets the style sheet's background be painted on a plain widget. The rule selects by object
    // name, so it holds only while buildForm gives the widget the name PTZPopupWidget.
    setAttribute(Qt::WA_StyledBackground);
    // Opaque over the video it floats on.
    setStyleSheet(QssFormatHelper::getInstance()->formatQss(
            QStringLiteral("#PTZPopupWidget { background-color: $background_color_1; border: 1px solid $border_color_4; }")));
    // The widgets must exist first, because initForm hides the preset row, sets texts and connects
    // signals through the member pointers.
    buildForm();
    initForm();
}

PTZPopupWidget::~PTZPopupWidget() = default;

void PTZPopupWidget::buildForm()
{
    setObjectName(QStringLiteral("PTZPopupWidget"));
    resize(238, 354);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, outer->contentsMargins().bottom());
    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_10"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);

    auto *ballRow = new QHBoxLayout;
    m_ball = new FormPTZBallWidget(true, this);
    m_ball->setObjectName(QStringLiteral("ptzBallWidget"));
    m_ball->setMinimumHeight(150);
    m_ball->setMinimumWidth(150);
    ballRow->addStretch();
    ballRow->addWidget(m_ball);
    ballRow->addStretch();
    outer->addLayout(ballRow);

    auto *speedRow = new QHBoxLayout;
    speedRow->setContentsMargins(0, 0, 10, 0);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_speedEdit = new QLineEdit(this);
    m_speedEdit->setObjectName(QStringLiteral("lineEdit"));
    m_speedEdit->setMaximumWidth(35);
    speedRow->addWidget(m_slider);
    speedRow->addWidget(m_speedEdit);
    outer->addLayout(speedRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    for (const PtzButton &b : kButtons) {
        auto *button = new QPushButton(QString::fromUtf8(b.glyph), this);
        button->setObjectName(QLatin1String(b.name));
        button->setFixedSize(32, 32);
        button->setFocusPolicy(Qt::NoFocus);
        buttonRow->addWidget(button);
        m_buttons << button;
    }
    outer->addLayout(buttonRow);

    // The label, box and button of the presets share one parent widget, so a single setVisible
    // shows or hides them together.
    m_presetRow = new QWidget(this);
    m_presetRow->setObjectName(QStringLiteral("widgetPreset"));
    auto *presetLayout = new QHBoxLayout(m_presetRow);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    m_presetLabel = new QLabel(m_presetRow);
    m_presetLabel->setObjectName(QStringLiteral("labelPreset"));
    m_presetBox = new QComboBox(m_presetRow);
    m_presetBox->setObjectName(QStringLiteral("comboBoxPreset"));
    m_reply = new QPushButton(m_presetRow);
    m_reply->setObjectName(QStringLiteral("pushButtonReply"));
    m_reply->setFixedSize(24, 24);
    m_reply->setIcon(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_reply_start_16.png")));
    presetLayout->addWidget(m_presetLabel);
    presetLayout->addWidget(m_presetBox, 1);
    presetLayout->addWidget(m_reply);
    outer->addWidget(m_presetRow);
    outer->addStretch();
    // Connects on_pushButtonClose_clicked to the child named pushButtonClose. It has to run after
    // the children are created and named, and renaming either the slot or the button silently cuts
    // the close button off.
    QMetaObject::connectSlotsByName(this);
}

// Runs once, from the constructor. The connections are not made unique, so a second call would
// send every command twice.
void PTZPopupWidget::initForm()
{
    // Stays hidden until the ability answer reports presets and the page is in preset mode,
    // whichever comes last.
    m_presetRow->hide();
    retranslateUi();
    m_control.setSenderObject(this);
    connect(m_ball, &FormPTZBallWidget::controlDirection, this, &PTZPopupWidget::slot_controlDirection);
    // One handler for each entry of kButtons, by index. All buttons share the release handler,
    // which knows from m_pendingStop what to stop.
    void (PTZPopupWidget::*pressed[])() = {&PTZPopupWidget::slot_amplifier, &PTZPopupWidget::slot_shrink,
                                         &PTZPopupWidget::slot_perifocus, &PTZPopupWidget::slot_afocal,
                                         &PTZPopupWidget::slot_north,     &PTZPopupWidget::slot_focus};
    for (int i = 0; i < m_buttons.size(); ++i) {
        connect(m_buttons[i], &QPushButton::pressed, this, pressed[i]);
        connect(m_buttons[i], &QPushButton::released, this, &PTZPopupWidget::slot_allEndCommand);
    }
    connect(m_slider, &QSlider::valueChanged, this, &PTZPopupWidget::slot_changeSlider);
    connect(m_speedEdit, &QLineEdit::editingFinished, this, &PTZPopupWidget::slot_changeLineEdit);
    connect(m_reply, &QPushButton::clicked, this, &PTZPopupWidget::slot_reply);
}

void PTZPopupWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_PTZControll"));
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setToolTip(AppLanguageTr::translate(kButtons[i].tip));
    m_presetLabel->setText(AppLanguageTr::translate("TK_Preset") + QLatin1Char(':'));
    m_reply->setToolTip(AppLanguageTr::translate("TK_Apply"));
    // m_presets and the box hold the same presets at the same index. Only names made by the
    // program are translated again; names given by the camera stay. The stored text and the shown
    // text must change together, because slot_reply finds the preset by comparing them.
    for (int i = 0; i < m_presets.size(); ++i) {
        if (!m_unnamed.contains(m_presets[i].first))
            continue;
        m_presets[i].second = AppLanguageTr::translate("TK_Preset") + QString::number(m_presets[i].first);
        if (i < m_presetBox->count())
            m_presetBox->setItemText(i, m_presets[i].second);
    }
}

void PTZPopupWidget::on_pushButtonClose_clicked()
{
    close();
}

void PTZPopupWidget::shortcutClose()
{
    close();
}

// Copies the ids of the cached channel into m_control. When the channel is no longer in the cache,
// m_control keeps what it had, so callers that need fresh ids check the cache first.
void PTZPopupWidget::fillChannel()
{
    const TelvarChannel *channel = SessionDevices::getChannelById(m_channelId);
    if (!channel)
        return;
    m_control.setChannelUId(channel->get_channel_uid());
    m_control.setDmid(channel->get_device_id());
    m_control.setChannelId(channel->get_id());
}

// Points the panel at another channel; a null channel only clears the kept id. The controls follow
// later, when the ability answer reaches getPTZAbilityData, or are switched off when the read
// fails.
void PTZPopupWidget::setChannel(TelvarChannel *channel)
{
    // The cache's channel may be replaced by a refresh: keep its id.
    m_channelId = channel ? channel->get_id() : 0;
    if (!channel)
        return;
    fillChannel();
    // The ability of the channel set last; its answer turns the controls on.
    ClientRequest::cancel(m_abilityTicket);
    TelvarPTZAbilityRequestMessage request;
    DAXClientDeviceParamManager::fillPTZAbilityRequest(m_control, request);
    m_abilityTicket = ClientRequest::send<TelvarPTZAbilityResponseMessage>(
            request, this,
            [this](TelvarPTZAbilityResponseMessage &response) {
                // The request is over, so the ticket goes back to 0 before anything else; the next
                // setChannel then has no finished request to cancel.
                m_abilityTicket = 0;
                const TelvarPTZAbility &a = response.get_ability();
                getPTZAbilityData(a.get_direction_control(), a.get_preset(), a.get_speed_min(), a.get_speed_max());
            },
            [this](const ClientRequestError &error) {
                m_abilityTicket = 0;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                setControlsEnabled(false);
            });
}

void PTZPopupWidget::setPresetMode(bool presetMode)
{
    // The presets are offered while the areas being drawn belong to one
    // (preset mode), once the camera said it keeps presets.
    m_presetMode = presetMode;
    // Both conditions are needed, and getPTZAbilityData applies the same test, so the row comes
    // out right whether the mode or the ability arrives first.
    m_presetRow->setVisible(m_presetMode && m_presetFlag == 1);
}

// For an owner of 640 by 480 and a panel of 238 by 354 the corner is at 402, 126. An owner smaller
// than the panel gives 0 instead of a negative place, which keeps the title row with its close
// button in view. raise() puts the panel above its sibling widgets.
void PTZPopupWidget::placeInOwner()
{
    if (!m_owner)
        return;
    move(qMax(0, m_owner->width() - width()), qMax(0, m_owner->height() - height()));
    raise();
}

bool PTZPopupWidget::controlsEnabled() const
{
    // The ball can speak for all the controls because setControlsEnabled switches them together.
    return m_ball->isEnabled();
}

// Leaves the preset row alone: its visibility depends on the preset mode and the ability, not on
// this switch.
void PTZPopupWidget::setControlsEnabled(bool enabled)
{
    m_ball->setEnabled(enabled);
    for (QPushButton *b : qAsConst(m_buttons))
        b->setEnabled(enabled);
    m_slider->setEnabled(enabled);
    m_speedEdit->setEnabled(enabled);
}

// Sends the start command and remembers the code that ends it. A stopCode of -1 means the action
// needs no stop, and it also clears a code left by an earlier press.
void PTZPopupWidget::send(int action, int stopCode)
{
    m_control.setAction(action);
    sendControl();
    m_pendingStop = stopCode;
}

// Passes the ball's action straight on. m_pendingStop is not touched, so a release of one of the
// buttons never stops a ball movement.
void PTZPopupWidget::slot_controlDirection(const int &action)
{
    m_control.setAction(action);
    sendControl();
}

void PTZPopupWidget::slot_amplifier()
{
    send(PtzZoomIn, PtzZoomInStop);
}

void PTZPopupWidget::slot_shrink()
{
    send(PtzZoomOut, PtzZoomOutStop);
}

void PTZPopupWidget::slot_perifocus()
{
    send(PtzFocusNear, PtzFocusNearStop);
}

void PTZPopupWidget::slot_afocal()
{
    send(PtzFocusFar, PtzFocusFarStop);
}

void PTZPopupWidget::slot_focus()
{
    send(PtzAutoFocus, PtzAutoFocusStop);
}

// A single command with nothing to end: with -1 stored, the release that follows sends nothing.
void PTZPopupWidget::slot_north()
{
    send(PtzNorth, -1);
}

void PTZPopupWidget::slot_ringPlus()
{
    send(PtzIrisOpen, PtzIrisOpenStop);
}

void PTZPopupWidget::slot_ringReduce()
{
    send(PtzIrisClose, PtzIrisCloseStop);
}

// Reached on the release of each button. The code is taken and cleared before sending, so one
// press gives at most one stop. After zoom in, for example, the first release sends PtzZoomInStop
// and a further one returns at the test above.
void PTZPopupWidget::slot_allEndCommand()
{
    if (m_pendingStop < 0)
        return;
    const int stop = m_pendingStop;
    m_pendingStop = -1;
    m_control.setAction(stop);
    sendControl();
}

// Repeats whatever action m_control holds, so a camera that is still moving takes the new speed
// without a new press. After a button's release that action is the stop code.
void PTZPopupWidget::resendWithSpeed()
{
    // Before the first command there is no action to repeat at the new speed.
    if (m_control.action() != telvar::kUnsetInt)
        sendControl();
}

// setText does not raise editingFinished, so writing the number into the field does not call
// slot_changeLineEdit and the two cannot loop.
void PTZPopupWidget::slot_changeSlider(int value)
{
    m_speedEdit->setText(QString::number(value));
    m_control.setSpeed(value);
    resendWithSpeed();
}

// The slider has the last word: it clamps the typed value to its range, and the field is then
// rewritten from it. A text that is not a number therefore falls back to the current speed.
void PTZPopupWidget::slot_changeLineEdit()
{
    bool ok = false;
    const int typed = m_speedEdit->text().toInt(&ok);
    if (ok)
        m_slider->setValue(typed);
    m_speedEdit->setText(QString::number(m_slider->value()));
    m_control.setSpeed(m_slider->value());
    resendWithSpeed();
}

// Sends the camera to the chosen preset. The ids are copied again first, since the cached channel
// may have been replaced since setChannel; without a cached channel nothing is sent.
void PTZPopupWidget::slot_reply()
{
    if (!SessionDevices::getChannelById(m_channelId))
        return;
    fillChannel();
    int preset = -1;
    // The box holds only texts, so the preset id is found through the name shown.
    for (const auto &p : qAsConst(m_presets)) {
        if (p.second == m_presetBox->currentText())
            preset = p.first;
    }
    m_control.setAction(PtzGoToPreset);
    m_control.setPresetID(preset);
    sendControl();
}

// Applies the ability answer: row, controls, speed range and validator first, then the presets,
// which need a channel that is still cached.
void PTZPopupWidget::getPTZAbilityData(int directionControl, int preset, int speedMin, int speedMax)
{
    m_directionControl = directionControl;
    m_presetFlag = preset;
    m_speedMin = speedMin;
    m_speedMax = speedMax;
    m_presetRow->setVisible(m_presetMode && m_presetFlag == 1);
    // The camera must report direction control, with the unset marker not counting as a yes, and
    // the user must hold the PTZ privilege for this channel. The zoom and focus buttons depend on
    // the same test.
    setControlsEnabled(directionControl > 0 && directionControl != telvar::kUnsetInt
                       && ChannelPrivileges::hasChannelPrivilege(m_channelId, kTelvarPtzChannelPrivilege));
    // A camera reporting 1 to 64 gets a slider from 2 to 64 that starts at 32. setValue clamps, so
    // with a maximum of 20 it would start at 20. A minimum of 0 or an unset one takes the other
    // branch: 1 to 64, starting at 50.
    if (speedMin > 0 && speedMax > 0 && speedMin != telvar::kUnsetInt) {
        m_slider->setRange(speedMin + 1, speedMax);
        m_slider->setValue(32);
    } else {
        m_slider->setRange(1, 64);
        m_slider->setValue(50);
    }
    m_slider->setSingleStep(8);
    // setValidator does not delete the validator it replaces, and the old one is a child of the
    // field, so without this one more would pile up with each channel set. On the first call there
    // is none, and deleting null does nothing.
    delete m_speedEdit->validator();
    m_speedEdit->setValidator(new QIntValidator(speedMin + 1, speedMax, m_speedEdit));
    // Set by hand because the slider signals only a change: if it already stood at this value,
    // slot_changeSlider did not run and the field and m_control would miss the speed.
    m_speedEdit->setText(QString::number(m_slider->value()));
    m_control.setSpeed(m_slider->value());
    if (SessionDevices::getChannelById(m_channelId)) {
        fillChannel();
        if (preset == 1)
            askPresets();
    }
}

// The missing answer is tested before the code, so a timeout gets its own message rather than
// failKey's. The request name goes only to the debug log.
bool PTZPopupWidget::answered(int code, const TelvarResponseMessage *response, const char *request,
                              const char *failKey)
{
    if (!response) {
        qDebug() << "PTZPopupWidget::event response is missing";
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SDKTimeout"), this, 1, 0);
        return false;
    }
    if (code != 0) {
        qDebug() << request << "::event fail, ResultCode = " << code;
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(failKey), this, 1, 0);
        return false;
    }
    return true;
}

// Callers set the action, and the speed or preset where it matters, before this call. The answer
// serves only to show a failure.
void PTZPopupWidget::sendControl()
{
    TelvarPTZCtrlRequestMessage request;
    DAXClientDeviceParamManager::fillPTZCtrlRequest(m_control, request);
    ClientRequest::sendRaw(request, this, [this](int code, TelvarResponseMessage *response) {
        answered(code, response, "TelvarPTZCtrlResponseMessage", "TK_CtrlDirectionFail");
    });
}

void PTZPopupWidget::askPresets()
{
    TelvarGetPTZPresetRequestMessage request;
    DAXClientDeviceParamManager::fillPTZPresetRequest(m_control, request);
    ClientRequest::sendRaw(request, this, [this](int code, TelvarResponseMessage *response) {
        if (!answered(code, response, "TelvarGetPTZPresetResponseMessage", "TK_getPTZFail"))
            return;
        // An answer of another type leaves the present list as it is. The list, the unnamed ids
        // and the box are cleared only after this test, and together, because they describe the
        // same presets.
        const auto *answer = dynamic_cast<const TelvarGetPTZPresetResponseMessage *>(response);
        if (!answer)
            return;
        m_presets.clear();
        m_unnamed.clear();
        m_presetBox->clear();
        for (const TelvarPTZPreset &p : answer->get_presets()) {
            QString shown = QString::fromStdString(p.get_preset_name());
            // An unnamed preset 3 is shown as the translated word for preset followed by 3. Its id
            // is kept so that retranslateUi can rebuild the text in another language.
            if (shown.isEmpty()) {
                shown = AppLanguageTr::translate("TK_Preset") + QString::number(p.get_preset_id());
                m_unnamed.append(p.get_preset_id());
            }
            m_presets.append({p.get_preset_id(), shown});
            m_presetBox->addItem(shown);
        }
    });
}

void PTZPopupWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The grabbed point, in the panel's own coordinates. mouseMoveEvent keeps it under the
        // pointer.
        m_dragOffset = event->pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PTZPopupWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The test for no button ends the effect of a drag whose release never arrived here; otherwise
    // the panel would follow the bare pointer.
    if (!m_dragging || event->buttons() == Qt::NoButton || isFullScreen() || !m_owner)
        return QWidget::mouseMoveEvent(event);
    // Inside the owner: never left of or above it, never past its far edges.
    const QPoint wanted = mapToParent(event->pos()) - m_dragOffset;
    // The far limits are never below 0, as qBound needs its lower bound not above its upper one.
    // For a panel at 100, 100 grabbed at 20, 10, a pointer now at 50, 30 in it asks for 130, 120,
    // which is then held inside these limits.
    const int maxX = qMax(0, m_owner->width() - width());
    const int maxY = qMax(0, m_owner->height() - height());
    move(qBound(0, wanted.x(), maxX), qBound(0, wanted.y(), maxY));
    event->accept();
}

void PTZPopupWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
