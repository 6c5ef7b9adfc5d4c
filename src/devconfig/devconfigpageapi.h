#pragma once

// What the channel tab host needs of the DDNS page ("ddnswidget") and of
// the face-detection / multi-object page ("faceDetectionParamWidget"),
// which other areas register (devconfighost.h). The host reads and writes
// those tabs itself and drives the pages through these operations; with no
// page registered the tabs stay empty.

#include "devconfig/devconfighost.h"
#include "dm/deviceparamrecords.h"

class ConfigVideoWin;
class TelvarGetDDNSProviderResponseMessage;
class TelvarGetDDNSResponseMessage;

class DevConfigDdnsPage : public DevConfigTabPage
{
    Q_OBJECT
public:
    using DevConfigTabPage::DevConfigTabPage;

    virtual void clearParam() = 0;
    virtual bool isDDNSEnabled() const = 0;
    // The form's host, user and password pass the checks and a provider
    // and network card are chosen.
    virtual bool verifyParam() const = 0;
    virtual void getDDNSParam(TelvarDDNSParam &out) const = 0;
    // The reference record that isParamChanged and restoreParam use.
    virtual void setOriginalParam(const TelvarDDNSParam &param) = 0;
    virtual bool isParamChanged() const = 0;
    virtual void restoreParam() = 0;
    // Fills the form from the device's answer and makes it the reference.
    virtual void setDDNSParam(const TelvarGetDDNSResponseMessage *answer) = 0;
    virtual void setDDNSProviderList(const TelvarGetDDNSProviderResponseMessage *answer) = 0;

Q_SIGNALS:
    void testDDNS();
};

class DevConfigMultiObjectPage : public DevConfigTabPage
{
    Q_OBJECT
public:
    using DevConfigTabPage::DevConfigTabPage;

    virtual void clearForm() = 0;
    // 14 for a device of type 14, else the channel's type id.
    virtual void setAbility(int kind) = 0;
    virtual void setVideoWindow(ConfigVideoWin *video) = 0;
    virtual void setSnapshotModes(const ST_AIMultilObjectAbility &ability) = 0;
    virtual void setParam(const ST_AIMultilObjectParam &param) = 0;
    // Starts from the kept record; -1 when no detection area is drawn.
    virtual int getParam(ST_AIMultilObjectParam &out) const = 0;
    virtual void setOriginalParam(const ST_AIMultilObjectParam &param) = 0;
    virtual bool verifyParam() const = 0;
};
