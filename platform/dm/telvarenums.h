#pragma once

// Small wire types shared by several areas, for code that needs them without
// a whole records or messages header (widgets, managers' headers).

#include <QtCore/QMetaType>

// What a change notice reports: 0 added, 1 deleted, 3 modified.
enum TelvarOperatorType : int {
    TelvarOperatorAdd = 0,
    TelvarOperatorDelete = 1,
    TelvarOperatorModify = 3,
};

Q_DECLARE_METATYPE(TelvarOperatorType)

// Bits of TelvarChannel::media_ability: what a camera offers beyond its picture.
enum TelvarMediaAbility : int {
    TelvarMediaAudio = 1,   // sound, and two-way talk with the camera
    TelvarMediaFishEye = 2, // a fish-eye lens: one circular picture of a half sphere
    TelvarMediaFourEye = 4, // four sensors whose pictures come as one 2 x 2 picture
};
