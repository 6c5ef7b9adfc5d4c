#pragma once

// What the face-recognition live view's files share: its Private part and
// small helpers.

#include "clientlib/ailive/livespeech.h"
#include "ai/live/previewsettings.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "ai/live/snapwidget.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/ailive/comparewidget.h"
#include "clientlib/ailive/filedatacachehelper.h"

#include "clientlib/ailive/pictureflow.h"
#include "clientlib/ailive/snapcomparesmessage.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/device/aidevicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"

#include "clientlib/video/formvideoplayer.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "message/aimessages.h"
#include "message/ailivemessages.h"
#include "util/system.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>


namespace aipreview {

constexpr int kUnset = -99999;
constexpr int kFaceTarget = 0;
constexpr int kOn = 2;
const char kNoPicture[] = ":/images/home/charts/ai/image_nodate.png";
const char kTreeShown[] = ":/images/home/common/tree/tree_show.png";
const char kTreeHidden[] = ":/images/home/common/tree/tree_hidden.png";

inline QSize slideSizeOf(int cardSize)
{
    switch (cardSize) {
    case 1: return QSize(472, 603);
    case 2: return QSize(378, 483);
    case 3: return QSize(330, 422);
    default: return QSize();
    }
}

} // namespace aipreview

class AIPreview::Private
{
public:
    QToolBox *toolBox = nullptr;
    AIDeviceWidget *tree = nullptr;
    QPushButton *hideSideBar = nullptr;
    QWidget *main = nullptr;
    QHBoxLayout *outer = nullptr;
    FormVideoPlayer *player = nullptr;
    LiveStreamController *streams = nullptr;
    SnapWidget *strip = nullptr;
    QLabel *compareLabel = nullptr;
    QPushButton *filter = nullptr;
    QPushButton *config = nullptr;
    CompareWidget *panel = nullptr;

    bool refresh = true;
    QRect savedGeometry;
    PictureFlow *flow = nullptr;
    QTimer *flowClear = nullptr;
    QTimer *flowSlide = nullptr;
    PreviewSettings *settings = nullptr;
    IntelligentSnapConfigWidget *filterDialog = nullptr;
    bool fullScreen = false;
    bool pendingRelease = false;
    std::vector<ST_MSGVoiceBroadcastStrategy> strategies;

    int dataSource = 1;
    bool allChannels = true;
    QStringList channelUids;
    int channelCount = 0;
    bool shown = false;
    bool sideBarHidden = false;
    bool strategiesLoaded = false;
    bool historyLoaded = false;
    bool released = false;
    // The analysis servers were read for this page's comparisons.
    bool serversRead = false;
    int pending = 0;
    QueryHistoricalData *history = nullptr;
    QTimer *subscribeTimer = nullptr;
};
