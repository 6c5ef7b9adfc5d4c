#pragma once

// A pop-up dialog that goes away as soon as another window becomes active,
// as a drop-down does: its window closes on deactivation, and the
// activation is swallowed so the dialog does not take the title bar's
// active look while it stands over its page. The dialog filters its own
// events and hands them here first:
//
//     if (watched == this && CloseOnDeactivate::handle(this, event))
//         return true;

class QEvent;
class QWidget;

namespace CloseOnDeactivate {

// True when event was popup's (de)activation, dealt with here.
bool handle(QWidget *popup, QEvent *event);
// As handle, and the dialog closes too when it loses the keyboard focus
// (a click on its page while the page's window stays active).
bool handleWithFocus(QWidget *popup, QEvent *event);

} // namespace CloseOnDeactivate
