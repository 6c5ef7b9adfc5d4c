#include "ai/sync/viewpushbutton.h"

ViewPushButton::ViewPushButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ViewPushButton::slot_view);
}

void ViewPushButton::slot_view()
{
    Q_EMIT view(m_dataId);
}
