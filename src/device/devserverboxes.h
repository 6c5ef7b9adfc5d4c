#pragma once

#include "dm/devicerecords.h"

#include <QtCore/QMap>
#include <QtCore/QObject>

#include <functional>
#include <vector>

class QComboBox;
class QWidget;

// The device form's server boxes: the analysis (IAU) and media (MDU)
// servers of the user's domain that a device of the chosen type may be
// given, asked for when the form opens without waiting for them.
class DevServerBoxes : public QObject
{
    Q_OBJECT
public:
    struct Boxes
    {
        QComboBox *domain;
        QComboBox *iau;
        QComboBox *mdu;
        QComboBox *nru;
    };
    // currentType: the type code the form shows, -99999 for none. The
    // question is the form's (its context), and a failure is told over it.
    DevServerBoxes(const Boxes &boxes, std::function<int()> currentType, QWidget *form);

    // The device opened detects with AI whatever its type.
    void setAIDetect(bool on) { m_aiDetect = on; }
    // The servers of the device being changed.
    void setLoadedServers(int iauId, int mduId);
    // The changed device's server of that server type (5 analysis, 3 media).
    int loadedServer(int serverType) const { return m_loadedIds.value(serverType); }

    // Asks for the domains' servers and returns; the boxes are filled when
    // they come (the loaded servers chosen when changing).
    void request(bool changing);
    // The servers of the user's domain are still on their way.
    bool isLoading() const { return m_ticket != 0; }
    // The boxes for the current type; adjustProtocol asks the form to choose
    // the type's protocol afterwards.
    void fill(bool adjustProtocol);
    bool isAIDeviceType() const;

Q_SIGNALS:
    void loadingChanged(bool loading);
    void protocolToAdjust();

private:
    void show(bool changing);
    void applyEnabledRule();
    void domainChosen();
    void connectDomainBox(bool on);

    Boxes m_boxes;
    std::function<int()> m_currentType;
    QWidget *m_form;
    quint64 m_ticket = 0;
    bool m_aiDetect = false;
    std::vector<TelvarDomain> m_domains;
    QMap<int, std::vector<TelvarServer>> m_domainServers;
    std::vector<TelvarServer> m_iauServers;
    std::vector<TelvarServer> m_mduServers;
    QMap<int, int> m_loadedIds;
};
