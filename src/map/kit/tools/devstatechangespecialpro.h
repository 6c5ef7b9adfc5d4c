#pragma once

// Turns a burst of device changes (SessionDeviceNotices::signalDeviceInfoChanged) into
// one signal, 2 s after the last change of the burst: the map pages refresh
// their placed cameras once rather than for every device.

#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QObject>

class QTimer;

class DevStateChangeSpecialPro : public QObject
{
    Q_OBJECT
public:
    static constexpr int kQuietMs = 2000;

    explicit DevStateChangeSpecialPro(QObject *parent = nullptr);
    ~DevStateChangeSpecialPro() override;

    bool isWaiting() const;

Q_SIGNALS:
    void signalDeviceInfoChanged();

private:
    void slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slotTimeout();

    QTimer *m_pTimer;
};
