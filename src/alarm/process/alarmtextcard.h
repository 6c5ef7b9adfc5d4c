#pragma once

// The card of a server or device alarm in the processing dialog: the
// alarm's time, device and type (the server's names escaped, the card is
// rich text) beside the alarm picture.

class QLabel;
class TelvarAlarmMessage;

namespace alarmtextcard {

void show(QLabel *text, QLabel *picture, const TelvarAlarmMessage &alarm);

} // namespace alarmtextcard
