#pragma once

// What a clip player's control bar does (the video kit's clip player, which
// is also the map pages' video pop-up): the buttons' states by the player's
// reported state, the speed steps, the download stream menu and the hot keys.
// The widgets stay their owner's; these only set them.

#include <QtCore/QString>

#include <functional>

class CustomSlider;
class QAbstractButton;
class QEvent;
class QLabel;
class QMenu;
class QRadioButton;
class QWidget;

namespace ClipControls {

// The recorded clip's controls of one bar.
struct Bar
{
    QAbstractButton *play = nullptr;
    QAbstractButton *pause = nullptr;
    QAbstractButton *download = nullptr;
    QAbstractButton *stream = nullptr;
    QAbstractButton *speedDown = nullptr;
    QAbstractButton *speedUp = nullptr;
    CustomSlider *slider = nullptr;
};

// The player's state 1 (stopped: the bar off, the slider at 0 of
// seconds), 3 (playing), 5, 7 or 8; other states change nothing.
void applyState(const Bar &bar, int state, int seconds);
// After a player's error: every control of the clip off.
void disable(const Bar &bar);
// The slider's seeking on or off, set only when it changes.
void setSeekEnabled(CustomSlider *slider, bool on);

// A clip's position or length in seconds as hh:mm:ss.
QString elapsedText(unsigned long seconds);

// Speed steps 0 to 6 (3 normal): "1/8x" to "8x".
constexpr int kNormalSpeed = 3;
constexpr int kMaxSpeed = 6;
QString speedText(int index);
// One step up (+1) or down (-1) within 0..6: the button at the end reached
// goes off, the other on; the label shows the new step. False at the end.
bool stepSpeed(int &index, int delta, const Bar &bar, QLabel *label);
// Back to normal speed, both buttons on.
void resetSpeed(int &index, const Bar &bar, QLabel *label);

// The download's stream menu of owner (made once, found by its name): two
// radio buttons, main (1) and secondary (2), the stored choice ticked.
QMenu *streamMenu(QWidget *owner, int current, QRadioButton **main, QRadioButton **secondary);
// Pops the menu up above button, without a nested event loop.
void popUpAbove(QMenu *menu, QWidget *button);

// What a key press means to a player window: nothing (not for it, or
// swallowed), full screen, the lock, Escape, or a key it does not know.
enum class HotKey { Swallowed, FullScreen, Lock, Escape, Other };
HotKey hotKeyOf(QWidget *window, QEvent *event);
// Carries out the hot key of event: full screen and Escape (the event
// accepted) or the lock. True when the event was one of them or swallowed,
// false for any other event.
bool runHotKey(QWidget *window, QEvent *event, const std::function<void()> &fullScreen,
               const std::function<void()> &lock, const std::function<void()> &escape);

} // namespace ClipControls
