#pragma once

#include "clientlib/ailive/livespeech.h"

#include <QtCore/QString>

// The face an announcement speaks of, from the fields a live page's
// comparison hands its speech slot.
inline LiveSpeech::Face spokenFace(const QString &name, const QString &temperature, int temperatureState,
                                   const QString &time, int groupId, int maskStatus)
{
    LiveSpeech::Face face;
    face.name = name;
    face.temperature = temperature;
    face.temperatureState = temperatureState;
    face.time = time;
    face.groupId = groupId;
    face.maskStatus = maskStatus;
    return face;
}
