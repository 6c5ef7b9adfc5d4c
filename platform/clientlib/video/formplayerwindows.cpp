// The windows of a FormPlayer (private/formplayer_p.h): each made of the
// kind the player shows and wired to it, laid out by the mode, maximised
// alone on a double click, toured through a saved layout's channels, and
// their context menu.

#include "clientlib/video/formplayer.h"
#include "clientlib/video/private/formplayer_p.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/playerptzcontrol.h"
#include "clientlib/video/private/playtime_p.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/telvarenums.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/playbackvideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

void FormPlayer::Private::stopTour()
{
    tour.clear();
    tourPos.clear();
    if (tourTimer)
        tourTimer->stop();
}

void FormPlayer::Private::nextTour()
{
    for (auto it = tour.begin(); it != tour.end(); ++it) {
        if (it.value().size() < 2 || it.key() > count())
            continue;
        int &pos = tourPos[it.key()];
        pos = (pos + 1) % it.value().size();
        VideoSubWin *w = windows.value(it.key());
        emit q->playWndVideo(it.key(), it.value().at(pos), PlayType_Live, QString(), QString(), QString(),
                             w && w->getStreamID() == 2 ? 2 : 1);
    }
}

VideoSubWin *FormPlayer::Private::window(int id)
{
    if (id < 1 || id > formplayer::kMaxWindows)
        return nullptr;
    VideoSubWin *w = windows.value(id);
    // The kind may be set after construction (the playback area sets
    // it): an idle window of the wrong kind is made again.
    const bool wantPlayback = q->m_nSubWinKind == 2;
    const bool wantMap = q->m_nSubWinKind == GisMapLiveVideoSubWin::kKind;
    const bool wrongKind = wantPlayback != bool(qobject_cast<PlayBackVideoSubWin *>(w))
                           || wantMap != bool(qobject_cast<GisMapLiveVideoSubWin *>(w));
    if (w && wrongKind && !w->isPlaying()) {
        windows.remove(id);
        delete w;
        w = nullptr;
    }
    if (!w) {
        w = q->createSubWin(id);
        w->setWinID(id);
        w->installEventFilter(q);
        w->setPlayDirection(reverse);
        windows.insert(id, w);
        wire(w);
        if (q->isVisible())
            QMetaObject::invokeMethod(q, [this] { layoutWindows(); }, Qt::QueuedConnection);
    }
    return w;
}

void FormPlayer::Private::wire(VideoSubWin *w)
{
    QObject::connect(w, &VideoSubWin::play, q, [this, w](const PlayCtrlParam &p) {
        PlayCtrlParam param = p;
        param.nWndId = w->getWinID();
        q->playInWnd(param.nWndId, param);
    });
    QObject::connect(w, &VideoSubWin::stop, q, [this, w](const PlayCtrlParam &) { q->stopWnd(w->getWinID(), true); });
    QObject::connect(w, &VideoSubWin::selectItem, q, [this, w] { q->setSelectedWnd(w->getWinID()); });
    QObject::connect(w, &VideoSubWin::doubleClick, q, [this, w] { toggleMaximized(w->getWinID()); });
    QObject::connect(w, &VideoSubWin::playStatusChanged, q,
                     [this, w](int status, int) { onStatus(w, status); });
    QObject::connect(w, &VideoSubWin::playbackTime, q,
                     [this, w](const unsigned long &t, const unsigned long &sys) {
                         if (w->getWinID() == reportingWindow())
                             emit q->playbackTime(t, sys);
                     });
    QObject::connect(w, &VideoSubWin::readFileFinish, q, [this, w] {
        if (w->getWinID() == reportingWindow())
            emit q->readFileFinish();
    });
    QObject::connect(w, &VideoSubWin::happenError, q, [this, w](const int &code) {
        if (w->getWinID() == reportingWindow())
            emit q->happenError(code);
    });
    QObject::connect(w, &VideoSubWin::talkChanged, q, [this, w](bool on) {
        if (w->getWinID() == reportingWindow())
            emit q->ctrlTalkOpenSuccess(on);
    });
    QObject::connect(w, &VideoSubWin::lensModeChanged, q, [this, w] {
        if (w->getWinID() == reportingWindow())
            reportLens();
    });
    QObject::connect(w, &VideoSubWin::localRecordFinished, q, [this](const QString &path, bool ok) {
        emit q->localRecordSaved(path, ok);
        q->setTips(AppLanguageTr::translate(ok ? "TK_RecordSaved" : "TK_RecordFailed") + QLatin1Char(' ') + path,
                   ok ? 1 : 3);
    });
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, q,
                     [this, w](const QPoint &at) { contextMenu(w, w->mapToGlobal(at)); });
}

void FormPlayer::Private::onStatus(VideoSubWin *w, int status)
{
    if (w->getWinID() != reportingWindow())
        return;
    switch (status) {
    case VideoSubWin::StatusPlaying: emit q->refreshCtrlState(FormPlayer::CtrlPlaying); break;
    case VideoSubWin::StatusPaused: emit q->refreshCtrlState(FormPlayer::CtrlPaused); break;
    case VideoSubWin::StatusStopped: emit q->refreshCtrlState(FormPlayer::CtrlStopped); break;
    case VideoSubWin::StatusStepping: emit q->refreshCtrlState(FormPlayer::CtrlSingleFrame); break;
    default: break;
    }
    if (status == VideoSubWin::StatusPlaying)
        reportLens(); // a channel's ability is known once it plays
}

void FormPlayer::Private::reportLens()
{
    VideoSubWin *w = windows.value(reportingWindow());
    const int ability = w && w->getChannelID() > 0 ? w->mediaAbility() : 0;
    const bool fishEye = ability & TelvarMediaFishEye;
    const bool fourEye = ability & TelvarMediaFourEye;
    emit q->setFishEyeShow(fishEye);
    emit q->setPanoramaShow(fourEye);
    if (fishEye) {
        emit q->setCurrentFishEyeMountMode(w->fishEyeMount());
        emit q->setCurrentFishEyeDisplayMode(w->fishEyeMount(), w->fishEyeDisplay());
    }
    if (fourEye) {
        emit q->setCurrentFourEyeMode(w->fourEyeMode());
        emit q->setAutoCurise(w->fourEyeCruise());
    }
}

void FormPlayer::Private::toggleMaximized(int id)
{
    maximized = maximized == id ? 0 : id;
    layoutWindows();
}

void FormPlayer::Private::layoutWindows()
{
    QMap<int, QRect> rects;
    const int n = count();
    if (maximized > n)
        maximized = 0;
    if (maximized)
        rects.insert(maximized, q->rect());
    else if (maxWnd < FormPlayer::windowCountOfMode(mode))
        BaseHelper::getInstance()->splitForm(FormPlayer::modeForWindowCount(n), q->rect(), rects);
    else
        BaseHelper::getInstance()->splitForm(mode, q->rect(), rects);
    for (int id = 1; id <= n; ++id)
        window(id);
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        VideoSubWin *w = it.value();
        if (!w)
            continue;
        if (rects.contains(it.key())) {
            w->setGeometry(rects.value(it.key()));
            w->show();
        } else {
            w->hide();
        }
    }
}

void FormPlayer::Private::contextMenu(VideoSubWin *w, const QPoint &globalPos)
{
    QMenu menu(q);
    menu.setObjectName(QStringLiteral("PlayerWindowMenu"));
    const bool playing = w->isPlaying() && w->getChannelID() > 0;
    QAction *snapshot = menu.addAction(AppLanguageTr::translate("TK_Snapshot"));
    snapshot->setEnabled(playing);
    QAction *record = menu.addAction(AppLanguageTr::translate(w->isLocalRecording() ? "TK_StopRecord" : "TK_LocalRecord"));
    record->setEnabled(playing || w->isLocalRecording());
    QAction *mainStream = nullptr;
    QAction *subStream = nullptr;
    if (!w->currentParam().isRecord()) {
        mainStream = menu.addAction(AppLanguageTr::translate("TK_Mainstream"));
        subStream = menu.addAction(AppLanguageTr::translate("TK_Secondarystream"));
        mainStream->setCheckable(true);
        subStream->setCheckable(true);
        mainStream->setChecked(w->getStreamID() == 1);
        subStream->setChecked(w->getStreamID() == 2);
        mainStream->setEnabled(playing);
        subStream->setEnabled(playing);
    }
    q->addWindowActions(menu, w);
    QAction *close = menu.addAction(AppLanguageTr::translate("TK_Close"));
    close->setEnabled(playing);
    QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    q->setSelectedWnd(w->getWinID());
    if (chosen == snapshot) {
        q->snapshotWnd(w->getWinID());
    } else if (chosen == record) {
        if (w->isLocalRecording())
            q->stopLocalRecord(w->getWinID());
        else
            q->startLocalRecord(w->getWinID());
    } else if (chosen == close) {
        const int channel = w->getChannelID();
        q->stopWnd(w->getWinID(), true);
        emit q->close(channel);
    } else if (chosen == mainStream || chosen == subStream) {
        PlayCtrlParam p = w->currentParam();
        p.nStreamId = chosen == mainStream ? 1 : 2;
        q->playInWnd(w->getWinID(), p);
    }
}

QList<VideoSubWin *> FormPlayer::Private::targets(bool all)
{
    QList<VideoSubWin *> out;
    if (all) {
        for (int id = 1; id <= count(); ++id) {
            if (VideoSubWin *w = windows.value(id))
                out << w;
        }
    } else if (VideoSubWin *w = windows.value(reportingWindow())) {
        out << w;
    }
    return out;
}

int FormPlayer::Private::windowOfChannel(int channelId) const
{
    for (auto it = assigned.begin(); it != assigned.end(); ++it) {
        if (it.value() == channelId)
            return it.key();
    }
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it.value() && it.key() <= count() && it.value()->isPlaying() && it.value()->getChannelID() == channelId)
            return it.key();
    }
    return 0;
}
