#include "clientlib/video/videosubwin.h"

#include <QtGui/QPainter>

class VideoSubWin::Private
{
public:
    int winId = 1;
    int channelId = -99999;
    int status = VideoSubWin::StatusStopped;
    bool draw = true;
    bool update = true;
    bool talking = false;
    bool selected = false;
    int speedIndex = 3;
    QString noVideoText;
    PlayCtrlParam param;
};

VideoSubWin::VideoSubWin(QWidget *parent) : BaseWidget(parent), d(new Private) {}
VideoSubWin::~VideoSubWin() = default;
void VideoSubWin::setWinID(const int &id) { d->winId = id; }
int VideoSubWin::getWinID() const { return d->winId; }
void VideoSubWin::setChannelID(const int &channelId) { d->channelId = channelId; }
int VideoSubWin::getChannelID() const { return d->channelId; }
QString VideoSubWin::getChannelUid() const { return QString(); }
int VideoSubWin::getStreamID() const { return d->param.nStreamId; }
int VideoSubWin::getPlayType() const { return d->param.nPlayType; }
PlayCtrlParam VideoSubWin::currentParam() const { return d->param; }
void VideoSubWin::setPlayStatus(const int &status) { d->status = status; }
int VideoSubWin::getPlayStatus() const { return d->status; }
bool VideoSubWin::isPlaying() const { return d->status == StatusPlaying; }
void VideoSubWin::showNoVideoWidget(const QString &text) { d->noVideoText = text; update(); }
void VideoSubWin::showErrorShowLabel(const int &code) { Q_UNUSED(code) }
void VideoSubWin::hideErrorShowLabel() {}
void VideoSubWin::setDrawVideoFlag(bool draw) { d->draw = draw; }
bool VideoSubWin::getDrawVideoFlag() const { return d->draw; }
void VideoSubWin::setVidoeUIUpdateState(bool update) { d->update = update; }
void VideoSubWin::playerRefresh(bool refresh, int channelId) { Q_UNUSED(refresh) Q_UNUSED(channelId) }
void VideoSubWin::ctrlTalk(const int &channel, const bool &on) { Q_UNUSED(channel) Q_UNUSED(on) }
bool VideoSubWin::isTalking() const { return d->talking; }
void VideoSubWin::setSelected(bool selected) { d->selected = selected; }
bool VideoSubWin::isSelected() const { return d->selected; }
bool VideoSubWin::startStream(const PlayCtrlParam &param) { d->param = param; return false; }
void VideoSubWin::stopStream() {}
bool VideoSubWin::relocate(unsigned long, unsigned long, unsigned long) { return false; }
void VideoSubWin::pauseStream() {}
void VideoSubWin::resumeStream() {}
void VideoSubWin::setSpeedIndex(int index) { d->speedIndex = index; }
int VideoSubWin::getSpeedIndex() const { return d->speedIndex; }
double VideoSubWin::speedOfIndex(int index) { return index >= 3 ? double(1 << (index - 3)) : 1.0 / (1 << (3 - index)); }
unsigned long VideoSubWin::currentPlayTime() const { return 0; }
quint64 VideoSubWin::decodedFrameCount() const { return 0; }
QImage VideoSubWin::lastFrame() const { return QImage(); }
QSize VideoSubWin::videoSize() const { return QSize(); }
QRectF VideoSubWin::videoFrameRect() const { return QRectF(); }
QPointF VideoSubWin::widgetToVideo(const QPointF &p) const { return p; }
QPointF VideoSubWin::videoToWidget(const QPointF &p) const { return p; }
QRectF VideoSubWin::videoToWidget(const QRectF &r) const { return r; }
bool VideoSubWin::snapshot(const QString &) { return false; }
bool VideoSubWin::startLocalRecord(const QString &) { return false; }
void VideoSubWin::stopLocalRecord() {}
bool VideoSubWin::isLocalRecording() const { return false; }
QString VideoSubWin::localRecordPath() const { return QString(); }
void VideoSubWin::slot_signalDeviceInfoChanged(TelvarDevice, TelvarOperatorType) {}
void VideoSubWin::paintOverlay(QPainter &, const QRectF &) {}
bool VideoSubWin::playStatusHook(int, int) { return true; }
void VideoSubWin::selectionHook(bool) {}
void VideoSubWin::paintEvent(QPaintEvent *) { QPainter p(this); p.fillRect(rect(), Qt::black); }
void VideoSubWin::mousePressEvent(QMouseEvent *e) { BaseWidget::mousePressEvent(e); }
void VideoSubWin::mouseDoubleClickEvent(QMouseEvent *e) { BaseWidget::mouseDoubleClickEvent(e); }
void VideoSubWin::resizeEvent(QResizeEvent *e) { BaseWidget::resizeEvent(e); }
