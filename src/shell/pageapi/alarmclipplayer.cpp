#include "shell/pageapi/alarmclipplayer.h"

AlarmClipPlayer::AlarmClipPlayer(QWidget *parent) : ZNDialog(parent) {}

AlarmClipPlayer::~AlarmClipPlayer() = default;
