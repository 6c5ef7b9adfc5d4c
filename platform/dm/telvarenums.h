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
