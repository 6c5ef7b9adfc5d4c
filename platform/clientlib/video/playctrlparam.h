#pragma once

// What one play request of a player window carries: which window, which
// channel and stream, and for recorded play the time window and the time to
// start from. Travels through queued signals, so it is a registered
// meta-type.

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

// Which players a stop reaches: 0 live windows, 1 recorded windows.
enum PlayerType
{
    PlayerType_Live = 0,
    PlayerType_Record = 1,
};

// Play types of a request.
enum PlayTypeCode
{
    PlayType_Record = 16,
    PlayType_Live = 32,
};

struct PlayCtrlParam
{
    // Bit flags of the request (PlayCtrlParam::Flag).
    enum Flag
    {
        FlagNone = 0,
        FlagGrid = 0x1,     // a picture of the thumbnail grid: relocate rather than reopen
        FlagNoLog = 0x2,    // do not write the play into the operation log
        FlagReconnect = 0x4 // reopen even when the same stream is open
    };

    int nFlags = FlagNone;
    int nWndId = 1;          // window number, from 1
    int nChannelId = -99999; // the channel's id
    int nStreamId = 1;       // 1 main, 2 secondary
    int nPlayType = PlayType_Live;
    // Recorded play, "yyyy-MM-dd hh:mm:ss": the window and the time to start at.
    QString strStartTime;
    QString strPlayTime;
    QString strEndTime;
    // Further values a caller wants to carry with the request.
    QMap<QString, QVariant> mapExtra;

    bool isRecord() const { return nPlayType == PlayType_Record; }
};

Q_DECLARE_METATYPE(PlayCtrlParam)
Q_DECLARE_METATYPE(PlayerType)
