/*
 * Fixes the widget at 130 by 70 pixels; slotGetSys() does nothing.
 */
#include "znsystem.h"

ZNSystem::ZNSystem(QWidget *parent) : BaseWidget(parent)
{
    setFixedSize(130, 70);
}

void ZNSystem::slotGetSys() {}
