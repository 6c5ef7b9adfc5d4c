#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <functional>
#include <vector>

class TelvarAddArchiveRequestMessage;
class TelvarAddArchiveResponseMessage;
class TelvarAddArchivesRequestMessage;
class TelvarAddArchivesResponseMessage;
class TelvarCompareNotifyMessage;
class TelvarDelArchiveRequestMessage;
class TelvarDelArchiveResponseMessage;
class TelvarGetArchiveRequestMessage;
class TelvarGetArchiveResponseMessage;
class TelvarGetDeviceHistoryAlarmsRequestMessage;
class TelvarGetDeviceHistoryAlarmsResponseMessage;
class TelvarGetHKFaceCardImageUrlRequestMessage;
class TelvarGetHKFaceCardImageUrlResponseMessage;
class ST_MSGNvrUploadNotifyInfo;
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;
using ST_MSGNvrUploadNotifyInfoList = std::vector<ST_MSGNvrUploadNotifyInfo>;

// The face access terminals' requests: the persons a terminal holds (the
// archive requests with archive kind 3, which every call here sets), a
// card's picture and the punch history; and the terminals' notices, the
// punches as they happen and the outcome of each person of a batch. Each
// operation sends and returns; done runs later on the sending thread
// (ClientRequest) with code 0 and the answer, or the error code and an
// empty answer, never once the context is gone. GUI thread only.
class DAXClientAccessTerminalManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAccessTerminalManager *instance();

    template<class Resp>
    using Done = std::function<void(int code, const Resp &answer)>;

    // One page of the terminal's persons (nvr_persons) with the page figures.
    void getArchive(const TelvarGetArchiveRequestMessage &request, QObject *context,
                    Done<TelvarGetArchiveResponseMessage> done);
    // One person; code 0 once the terminal stored it.
    void addArchive(const TelvarAddArchiveRequestMessage &request, QObject *context,
                    Done<TelvarAddArchiveResponseMessage> done);
    // Up to 20 persons; code 0 when the batch was taken, and then each
    // person's outcome follows in signalNvrArchivesUploadingNotifyMessage.
    void addArchiveList(const TelvarAddArchivesRequestMessage &request, QObject *context,
                        Done<TelvarAddArchivesResponseMessage> done);
    // The persons of the listed cards, all or none.
    void deleteArchive(const TelvarDelArchiveRequestMessage &request, QObject *context,
                       Done<TelvarDelArchiveResponseMessage> done);
    // The server path of a card's picture (no entry when it has none).
    void getHKFaceCardImageUrl(const TelvarGetHKFaceCardImageUrlRequestMessage &request, QObject *context,
                               Done<TelvarGetHKFaceCardImageUrlResponseMessage> done);
    // One page of the terminal's punches, newest first.
    void getEntranceGuardHistoryRecord(const TelvarGetDeviceHistoryAlarmsRequestMessage &request, QObject *context,
                                       Done<TelvarGetDeviceHistoryAlarmsResponseMessage> done);

Q_SIGNALS:
    // Punches of the terminals the user sees, as comparison notices.
    void signalEntranceGuardCompareNotifyReceived(TelvarCompareNotifyMessageList notices);
    // A terminal's outcome of the persons of one accepted batch, by card.
    void signalNvrArchivesUploadingNotifyMessage(int type, ST_MSGNvrUploadNotifyInfoList infos);

private:
    DAXClientAccessTerminalManager();
};
