// Placeholder until the tab bar's own implementation lands.
#include "tabbar.h"

TabBar::TabBar(QWidget *parent) : QTabBar(parent) {}
bool TabBar::handleDrop(QDropEvent *) { return false; }
void TabBar::mousePressEvent(QMouseEvent *event) { QTabBar::mousePressEvent(event); }
void TabBar::mouseReleaseEvent(QMouseEvent *event) { QTabBar::mouseReleaseEvent(event); }
void TabBar::mouseMoveEvent(QMouseEvent *event) { QTabBar::mouseMoveEvent(event); }
