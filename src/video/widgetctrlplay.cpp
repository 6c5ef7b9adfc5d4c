/*
 * Builds the playback control bar and turns its clicks into signals; the playing itself is left to
 * the receivers. The speed index and the play state decide together what the speed buttons show
 * and allow, so code that changes either one ends in showSpeed. Play states come in through
 * slot_refreshCtrlState, which chooses between play and pause and enables the controls. The play
 * direction is not kept per bar but in one flag of this file, changed only by setReverse.
 */
#include "video/widgetctrlplay.h"

#include "clientlib/i18n/applanguagetr.h"
#include "video/windowcountbuttons.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// speedPlay sends the index into this table, not the factor, so the order is part of what
// receivers rely on.
const char *const kSpeedTexts[] = {"1/8x", "1/4x", "1/2x", "1x", "2x", "4x", "8x"};
// The index of "1x" above; it has to move along if speeds are added before it.
constexpr int kNormalSpeed = 3;
constexpr int kJumpSeconds = 30;

// The direction of every playback bar's play (the timeline reads it).
bool s_normalPlay = true;

struct SpanChoice
{
    const char *key;
    unsigned long seconds;
};
// The combo box takes its items in this order and retranslateUi finds their texts by the same
// index. The last entry is the one selected at the start.
const SpanChoice kSpans[] = {{"TK_Span1Hour", 3600}, {"TK_Span6Hours", 6 * 3600}, {"TK_Span12Hours", 12 * 3600},
                             {"TK_Span24Hours", 24 * 3600}};

} // namespace

widgetCtrlPlay::widgetCtrlPlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetCtrlPlay"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);

    m_stop = addButton(QStringLiteral("pushButtonStop"), QString(QChar(0x25A0)));
    m_play = addButton(QStringLiteral("pushButtonPlay"), QString(QChar(0x25B6)));
    m_pause = addButton(QStringLiteral("pushButtonPause"), QStringLiteral("\u275A\u275A"));
    m_speedDown = addButton(QStringLiteral("pushButtonSpeedDown"), QStringLiteral("\u25C0\u25C0"));
    m_speedNormal = addButton(QStringLiteral("pushButtonSpeedNormal"), QStringLiteral("1x"));
    m_speedNormal->setMinimumWidth(40);
    m_speedUp = addButton(QStringLiteral("pushButtonSpeedUp"), QStringLiteral("\u25B6\u25B6"));
    m_backPlay = addButton(QStringLiteral("pushButtonBackPlay"), QString(QChar(0x25C0)));
    m_backPlay->setCheckable(true);
    m_frameBack = addButton(QStringLiteral("pushButtonFrameBack"), QStringLiteral("|\u25C0"));
    m_frame = addButton(QStringLiteral("pushButtonFrame"), QStringLiteral("\u25B6|"));
    m_back = addButton(QStringLiteral("pushButtonBack"), QStringLiteral("-30s"));
    m_forward = addButton(QStringLiteral("pushButtonForward"), QStringLiteral("+30s"));
    for (QPushButton *b : {m_stop, m_play, m_pause, m_backPlay, m_speedDown, m_speedNormal, m_speedUp, m_frameBack,
                           m_frame, m_back, m_forward})
        row->addWidget(b);
    row->addStretch(1);

    m_layoutBox = new WindowCountButtons(this);
    connect(m_layoutBox, &WindowCountButtons::selectedLayoutMode, this, &widgetCtrlPlay::selectedLayoutMode);
    row->addWidget(m_layoutBox);

    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("comboBoxSpan"));
    // The items get only their seconds here; retranslateUi fills in the texts, now and at each
    // change of language.
    for (const SpanChoice &choice : kSpans)
        m_span->addItem(QString(), QVariant::fromValue<qulonglong>(choice.seconds));
    m_span->setCurrentIndex(int(std::size(kSpans)) - 1);
    row->addWidget(m_span);

    m_cut = addButton(QStringLiteral("pushButtonCut"), QString());
    m_clear = addButton(QStringLiteral("pushButtonClearCut"), QString());
    m_stream = new QComboBox(this);
    m_stream->setObjectName(QStringLiteral("comboBoxStream"));
    // The item data, 1 or 2, is what startDownload sends, so the texts can change freely.
    m_stream->addItem(QString(), 1);
    m_stream->addItem(QString(), 2);
    m_download = addButton(QStringLiteral("pushButtonDownload"), QString());
    m_fullScreen = addButton(QStringLiteral("pushButtonFullScreen"), QString());
    for (QWidget *w : std::initializer_list<QWidget *>{m_cut, m_clear, m_stream, m_download, m_fullScreen})
        row->addWidget(w);

    connect(m_stop, &QPushButton::clicked, this, &widgetCtrlPlay::stop);
    connect(m_play, &QPushButton::clicked, this, [this] {
        // Play returns the bar to 1x first, and no speedPlay is sent for that.
        slot_restoreSpeed();
        Q_EMIT continuePlay(true);
    });
    connect(m_pause, &QPushButton::clicked, this, [this] { Q_EMIT pause(true); });
    connect(m_speedUp, &QPushButton::clicked, this, [this] {
        // The index stays inside the table: from 1x, three clicks reach 8x at index 6 and a fourth
        // does nothing.
        if (m_speedIndex >= int(std::size(kSpeedTexts)) - 1)
            return;
        ++m_speedIndex;
        showSpeed();
        Q_EMIT speedPlay(m_speedIndex, true);
    });
    connect(m_speedDown, &QPushButton::clicked, this, [this] {
        if (m_speedIndex <= 0)
            return;
        --m_speedIndex;
        showSpeed();
        Q_EMIT speedPlay(m_speedIndex, true);
    });
    connect(m_speedNormal, &QPushButton::clicked, this, [this] {
        slot_restoreSpeed();
        Q_EMIT restorePlay();
    });
    connect(m_frame, &QPushButton::clicked, this, [this] { Q_EMIT frameForward(true); });
    connect(m_frameBack, &QPushButton::clicked, this, [this] { Q_EMIT frameBackward(true); });
    // clicked comes from the user's click and not from setChecked, so setReverse cannot call
    // itself through this connection.
    connect(m_backPlay, &QPushButton::clicked, this, [this](bool checked) { setReverse(checked); });
    connect(m_back, &QPushButton::clicked, this, [this] { Q_EMIT locateTime(-kJumpSeconds); });
    connect(m_forward, &QPushButton::clicked, this, [this] { Q_EMIT locateTime(kJumpSeconds); });
    // activated reports only the user's choice, so setting the index by code sends no spantime.
    connect(m_span, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        Q_EMIT spantime(static_cast<unsigned long>(m_span->itemData(index).toULongLong()));
    });
    connect(m_cut, &QPushButton::clicked, this, &widgetCtrlPlay::cutRecord);
    connect(m_clear, &QPushButton::clicked, this, &widgetCtrlPlay::clearhotvideo);
    connect(m_download, &QPushButton::clicked, this,
            [this] { Q_EMIT startDownload(m_stream->currentData().toInt()); });
    connect(m_fullScreen, &QPushButton::clicked, this, &widgetCtrlPlay::fullScreen);
    // Both calls touch nearly all the widgets, so they come after the last one is made.
    retranslateUi();
    initForm();
}

QPushButton *widgetCtrlPlay::addButton(const QString &objectName, const QString &glyph)
{
    auto *button = new QPushButton(glyph, this);
    button->setObjectName(objectName);
    // A click on the bar leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(28);
    return button;
}

void widgetCtrlPlay::retranslateUi()
{
    m_stop->setToolTip(tr_("TK_Stop"));
    m_play->setToolTip(tr_("TK_Play"));
    m_pause->setToolTip(tr_("TK_Pause"));
    m_speedDown->setToolTip(tr_("TK_SlowDown"));
    m_speedUp->setToolTip(tr_("TK_SpeedUp"));
    m_speedNormal->setToolTip(tr_("TK_NormalSpeed"));
    m_frame->setToolTip(tr_("TK_FrameForward"));
    m_frameBack->setToolTip(tr_("TK_FrameBackward"));
    // The tip names what the next click will do, not the direction now playing.
    m_backPlay->setToolTip(tr_(m_backPlay->isChecked() ? "TK_ForwardPlay" : "TK_BackPlay"));
    m_back->setToolTip(tr_("TK_Backward30s"));
    m_forward->setToolTip(tr_("TK_Forward30s"));
    for (int i = 0; i < m_span->count(); ++i)
        m_span->setItemText(i, tr_(kSpans[i].key));
    m_span->setToolTip(tr_("TK_TimelineSpan"));
    m_cut->setText(tr_("TK_CutRecord"));
    m_clear->setText(tr_("TK_ClearCut"));
    m_stream->setItemText(0, tr_("TK_MainStream"));
    m_stream->setItemText(1, tr_("TK_SubStream"));
    m_download->setText(tr_("TK_Download"));
    setFullScreenTip(m_fullScreenTip);
}

void widgetCtrlPlay::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void widgetCtrlPlay::initForm()
{
    slot_restoreSpeed();
    // This runs showSpeed again, now with state 1, so both speed buttons end up disabled whatever
    // the state was before.
    slot_refreshCtrlState(1);
}

void widgetCtrlPlay::setReverse(bool reverse)
{
    // The flag means forwards and the argument backwards, so equal values mean a change: playing
    // forwards (true) and asked for reverse (true) is one, while forwards asked for forwards
    // (false) is not.
    const bool changed = s_normalPlay == reverse;
    // Set before the signal, so a receiver of playDirection that calls getNormalPlay gets the new
    // direction.
    s_normalPlay = !reverse;
    {
        // setChecked would emit toggled; the button is only brought into line here, and
        // playDirection below tells of the change.
        const QSignalBlocker quiet(m_backPlay);
        m_backPlay->setChecked(reverse);
    }
    m_backPlay->setToolTip(tr_(reverse ? "TK_ForwardPlay" : "TK_BackPlay"));
    if (changed)
        Q_EMIT playDirection(reverse);
}

bool widgetCtrlPlay::getNormalPlay()
{
    return s_normalPlay;
}

void widgetCtrlPlay::setFullScreenTip(bool fullScreen)
{
    // Remembered so that retranslateUi can write the same choice in the new language.
    m_fullScreenTip = fullScreen;
    m_fullScreen->setText(tr_(fullScreen ? "TK_ExitFullScreen" : "TK_FullScreen"));
    m_fullScreen->setToolTip(m_fullScreen->text());
}

void widgetCtrlPlay::showLayoutButton(const bool &show)
{
    m_layoutBox->setVisible(show);
}

void widgetCtrlPlay::showSpeed()
{
    m_speedNormal->setText(QString::fromLatin1(kSpeedTexts[m_speedIndex]));
    // Slower is off at index 0 and faster at index 6, and both are off in play state 1 at any
    // speed.
    m_speedDown->setEnabled(m_playState != 1 && m_speedIndex > 0);
    m_speedUp->setEnabled(m_playState != 1 && m_speedIndex < int(std::size(kSpeedTexts)) - 1);
}

void widgetCtrlPlay::slot_restoreSpeed()
{
    m_speedIndex = kNormalSpeed;
    showSpeed();
}

void widgetCtrlPlay::setPlayControlsEnabled(bool enabled)
{
    // The slower and faster buttons are left to showSpeed, because they also depend on the speed
    // index. Stop, the 30 second jumps and the download buttons are not touched.
    for (QPushButton *b : {m_play, m_pause, m_frameBack, m_frame, m_speedNormal})
        b->setEnabled(enabled);
    // Reverse play needs the permission from slotUpdateBackPlayState too, so enabling the controls
    // does not bring it back by itself.
    m_backPlay->setEnabled(enabled && m_backPlayAllowed);
}

void widgetCtrlPlay::slot_refreshCtrlState(const int &state)
{
    // Stored before anything else, since showSpeed reads it at the end. A state without a case is
    // stored as well, but leaves play, pause and the enabled controls as they were.
    m_playState = state;
    switch (state) {
    case 1:
        setPlayControlsEnabled(false);
        m_play->show();
        m_pause->hide();
        break;
    case 3:
    case 8:
        // States 3 and 8 offer pause, while 5 and 7 offer play; the two buttons are never shown
        // together by this switch.
        setPlayControlsEnabled(true);
        m_play->hide();
        m_pause->show();
        break;
    case 5:
    case 7:
        setPlayControlsEnabled(true);
        m_play->show();
        m_pause->hide();
        break;
    default: break;
    }
    showSpeed();
}

void widgetCtrlPlay::slot_resetState()
{
    // Every channel left: the next play goes forwards.
    setReverse(false);
    // setReverse changes only the direction, so the speed and the controls are put back
    // separately.
    initForm();
}

void widgetCtrlPlay::slotUpdateBackPlayState(bool state)
{
    // Kept for later, because setPlayControlsEnabled asks for it at each change of the play state.
    m_backPlayAllowed = state;
    if (!state)
        setReverse(false);
    // In state 1 the button stays disabled even when reverse play is allowed, and the next state
    // that enables the controls turns it on.
    m_backPlay->setEnabled(state && m_playState != 1);
}
