#include "clientlib/video/formvideoplayer.h"

class FormVideoPlayer::Private
{
public:
    bool notify = false;
};

FormVideoPlayer::FormVideoPlayer(QWidget *parent) : FormPlayer(parent), d(new Private) { setFunctionId(1); }
FormVideoPlayer::~FormVideoPlayer() = default;
void FormVideoPlayer::playLastLayoutList(int, const QVector<QPair<int, int>> &) {}
void FormVideoPlayer::playUserNotifyLayoutList(int, const QVector<QPair<int, int>> &, bool, int) {}
bool FormVideoPlayer::isUserNotifyActive() const { return d->notify; }
void FormVideoPlayer::releaseResource() { FormPlayer::releaseResource(); }
void FormVideoPlayer::onStartPlay(const QVector<int> &) {}
void FormVideoPlayer::onStopPlay(const QVector<int> &) {}
void FormVideoPlayer::onDoubleClickedPlay(int) {}
void FormVideoPlayer::onChangeStream(int, int) {}
void FormVideoPlayer::endUserNotify() {}
