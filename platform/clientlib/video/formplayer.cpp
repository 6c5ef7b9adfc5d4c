#include "clientlib/video/formplayer.h"

#include "clientlib/video/videosubwin.h"

class FormPlayer::Private
{
public:
    int functionId = 1;
    int maxWnd = 64;
    int mode = 0;
    bool fullScreen = false;
    int selected = 1;
};

FormPlayer::FormPlayer(QWidget *parent) : BaseWidget(parent), d(new Private) {}
FormPlayer::~FormPlayer() = default;
int FormPlayer::windowCountOfMode(int mode) { Q_UNUSED(mode) return 1; }
int FormPlayer::modeForWindowCount(int count) { Q_UNUSED(count) return 0; }
void FormPlayer::setFunctionId(int id) { d->functionId = id; }
int FormPlayer::getFunctionId() const { return d->functionId; }
void FormPlayer::setMaxWndCount(const int &count) { d->maxWnd = count; }
int FormPlayer::getMaxWndCount() const { return d->maxWnd; }
void FormPlayer::setCurLayoutMode(int mode) { d->mode = mode; }
QString FormPlayer::getCurLayoutMode() const { return QString::number(d->mode); }
int FormPlayer::curLayoutMode() const { return d->mode; }
int FormPlayer::getWndCount() const { return 1; }
VideoSubWin *FormPlayer::getPlayVideoSubWin(int) const { return nullptr; }
int FormPlayer::getSelectedWndId() const { return d->selected; }
void FormPlayer::setSelectedWnd(int wndId) { d->selected = wndId; }
QVector<QPair<int, int>> FormPlayer::getCurrLayoutList() const { return {}; }
bool FormPlayer::getFullScrFlag() const { return d->fullScreen; }
void FormPlayer::setFullScrFlag(bool fullScreen) { d->fullScreen = fullScreen; }
QString FormPlayer::snapshotWnd(int, const QString &) { return QString(); }
QString FormPlayer::startLocalRecord(int, const QString &) { return QString(); }
void FormPlayer::stopLocalRecord(int) {}
void FormPlayer::releaseResource() {}
void FormPlayer::slot_setLayout(int mode) { d->mode = mode; }
void FormPlayer::slot_setFullScreen(bool) {}
void FormPlayer::slot_setCurWndPos() {}
void FormPlayer::slot_fullScreen() {}
void FormPlayer::slot_browseRecord(const unsigned long &) {}
void FormPlayer::slot_sendSelectedLayout(QVector<LayoutinfoStruct>, const int &, const int &) {}
void FormPlayer::slot_receiveServer(liveviewOperatorWinWidget *) {}
void FormPlayer::slot_moveNavigatiomWidget() {}
VideoSubWin *FormPlayer::createSubWin(int wndId) { auto *w = new VideoSubWin(this); w->setWinID(wndId); return w; }
int FormPlayer::pickWindowForPlay() const { return 1; }
bool FormPlayer::playInWnd(int, const PlayCtrlParam &) { return false; }
void FormPlayer::stopWnd(int, bool) {}
void FormPlayer::resizeEvent(QResizeEvent *e) { BaseWidget::resizeEvent(e); }
void FormPlayer::mouseMoveEvent(QMouseEvent *e) { BaseWidget::mouseMoveEvent(e); }
bool FormPlayer::eventFilter(QObject *o, QEvent *e) { return BaseWidget::eventFilter(o, e); }
void FormPlayer::keyPressEvent(QKeyEvent *e) { BaseWidget::keyPressEvent(e); }
