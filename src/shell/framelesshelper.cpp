#include "framelesshelper.h"

FramelessHelper::FramelessHelper(QObject *parent) : QObject(parent) {}
void FramelessHelper::attachTo(QWidget *) {}
void FramelessHelper::setMovable(bool) {}
void FramelessHelper::setResizable(bool) {}
void FramelessHelper::setMoveRubberBand(bool) {}
void FramelessHelper::setResizeRubberBand(bool) {}
void FramelessHelper::setTitleBarHeight(int) {}
