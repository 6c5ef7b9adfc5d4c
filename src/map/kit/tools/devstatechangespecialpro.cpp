#include "map/kit/tools/devstatechangespecialpro.h"

#include "clientlib/device/sessiondevices.h"

#include <QtCore/QTimer>

DevStateChangeSpecialPro::DevStateChangeSpecialPro(QObject *parent)
    : QObject(parent)
    , m_pTimer(new QTimer(this))
{
    m_pTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pTimer, &QTimer::timeout, this, &DevStateChangeSpecialPro::slotTimeout);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &DevStateChangeSpecialPro::slot_signalDeviceInfoChanged);
}

DevStateChangeSpecialPro::~DevStateChangeSpecialPro()
{
    m_pTimer->stop();
}

bool DevStateChangeSpecialPro::isWaiting() const
{
    return m_pTimer->isActive();
}

void DevStateChangeSpecialPro::slot_signalDeviceInfoChanged(TelvarDevice, TelvarOperatorType)
{
    m_pTimer->start(kQuietMs);
}

void DevStateChangeSpecialPro::slotTimeout()
{
    m_pTimer->stop();
    emit signalDeviceInfoChanged();
}
