/*
 * Adds one action to the inherited tree's context menu and turns its trigger into a signal that
 * carries a channel id. The menu hook keeps the id in a member and the slot reads it back, so the
 * hook has to run first for the id to be current.
 */
#include "thermal/screening/realtimetempdevicewidget.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

RealtimeTempDeviceWidget::RealtimeTempDeviceWidget(QWidget *parent) : AIDeviceWidget(parent)
{
    setObjectName(QStringLiteral("RealtimeTempDeviceWidget"));
    m_action = new QAction(AppLanguageTr::translate("TK_IOOutput"), this);
    m_action->setObjectName(QStringLiteral("actionIOOutput"));
    connect(m_action, &QAction::triggered, this, &RealtimeTempDeviceWidget::slot_openIOOutput);
    setShowDevicesType(kThermalDevices);
    setChannelFilterType(kThermalChannels);
}

void RealtimeTempDeviceWidget::extendMenu(QMenu &menu, int deviceType, const QString &nodeText, int channelId)
{
    // Stored before the early return, so a menu without the action still replaces the previous
    // menu's id.
    m_channelId = channelId;
    // Not for decoders, face cameras and the face panels.
    static const int kWithout[] = {5, 14, 122, 123};
    if (std::find(std::begin(kWithout), std::end(kWithout), deviceType) != std::end(kWithout) || nodeText.isEmpty())
        return;
    menu.addAction(m_action);
}

void RealtimeTempDeviceWidget::slot_openIOOutput()
{
    // The id starts at 0, so a trigger before the first menu emits nothing.
    if (m_channelId > 0)
        Q_EMIT sig_openIOOutput(m_channelId);
}

void RealtimeTempDeviceWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_action->setText(AppLanguageTr::translate("TK_IOOutput"));
    AIDeviceWidget::changeEvent(event);
}
