#pragma once

// Attendance requests; so far only the customer-edition switch that the face
// library pages read.

#include "clientlib/core/cudaxclientmanager.h"

class DAXClientAttendanceManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAttendanceManager *instance();

    // Whether this is the customer edition, in which persons carry a guardian
    // account instead of a remark; off unless the edition switches it on.
    bool getCustomizationFunc() const { return m_customization; }
    void setCustomizationFunc(bool on) { m_customization = on; }

private:
    DAXClientAttendanceManager() = default;
    bool m_customization = false;
};
