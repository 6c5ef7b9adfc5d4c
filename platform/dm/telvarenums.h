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
// The actions of a PTZ command ("ctrl_ptz"). A movement starts with its
// action and goes on until the stop action that follows it in this list;
// 33 and 60 are single steps.
enum TelvarPtzAction : int {
    PtzIrisOpen = 0,
    PtzIrisOpenStop = 1,
    PtzIrisClose = 2,
    PtzIrisCloseStop = 3,
    PtzFocusNear = 4,
    PtzFocusNearStop = 5,
    PtzFocusFar = 6,
    PtzFocusFarStop = 7,
    PtzZoomIn = 9,
    PtzZoomInStop = 10,
    PtzZoomOut = 11,
    PtzZoomOutStop = 12,
    PtzUp = 13,
    PtzUpStop = 14,
    PtzDown = 15,
    PtzDownStop = 16,
    PtzLeft = 17,
    PtzLeftStop = 18,
    PtzRight = 19,
    PtzRightStop = 20,
    PtzUpLeft = 21,
    PtzUpLeftStop = 22,
    PtzUpRight = 23,
    PtzUpRightStop = 24,
    PtzDownLeft = 25,
    PtzDownLeftStop = 26,
    PtzDownRight = 27,
    PtzDownRightStop = 28,
    PtzGoToPreset = 33,
    PtzAutoFocus = 57,
    PtzAutoFocusStop = 58,
    // Turns to pan 0 (the camera's north).
    PtzNorth = 60,
};

// The channel privilege that lets a user steer a camera (the platform's
// numbering: 1 live view, 2 PTZ control, 3 playback, 4 record download).
inline constexpr int kTelvarPtzChannelPrivilege = 2;
