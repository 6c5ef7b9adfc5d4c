#include "clientlib/video/playbackvideosubwin.h"

PlayBackVideoSubWin::PlayBackVideoSubWin(QWidget *parent) : VideoSubWin(parent) {}
PlayBackVideoSubWin::~PlayBackVideoSubWin() = default;
void PlayBackVideoSubWin::setGridFlag(bool grid) { m_grid = grid; }
bool PlayBackVideoSubWin::getGridFlag() const { return m_grid; }
void PlayBackVideoSubWin::setReconnectFlag(bool reconnect) { m_reconnect = reconnect; }
bool PlayBackVideoSubWin::getReconnectFlag() const { return m_reconnect; }
void PlayBackVideoSubWin::slot_play(const unsigned long &, const unsigned long &, const unsigned long &, const bool &) {}
void PlayBackVideoSubWin::slot_stop() {}
void PlayBackVideoSubWin::managerGridLocateSuccess(QEvent *) {}
bool PlayBackVideoSubWin::event(QEvent *e) { return VideoSubWin::event(e); }
