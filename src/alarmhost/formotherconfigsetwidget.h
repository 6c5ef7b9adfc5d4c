#pragma once

// The alarm-host page (configuration kind 2): the host's child devices, its
// alarm parameters and the arming of its areas, one tab each, each page made
// the first time its tab is shown. A double-click in the device tree names
// the host; the page of the shown tab then reads it again. Apply is off when
// a tab is selected and a page turns it on once it has filled itself from an
// answer, so nothing is written from a form that was never read.

#include "dm/deviceparamrecords.h"
#include "clientlib/widgets/treenode.h"
#include "shell/pageapi/devconfigtabs.h"

#include <QtCore/QMap>

class DevieConfigItemWidget;
class QTabWidget;

class FormOtherConfigSetWidget : public DevConfigKindHost
{
    Q_OBJECT
public:
    explicit FormOtherConfigSetWidget(QWidget *parent = nullptr);
    ~FormOtherConfigSetWidget() override;

    void retranslateUi() override;
    void initForm() override;

    const ST_MsgChannelUidInfo &deviceInfo() const { return m_deviceInfo; }
    QTabWidget *tabWidget() const { return m_tabs; }
    // The page of a tab; null until its tab was first shown.
    DevieConfigItemWidget *page(int index) const { return m_pages.value(index); }

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    void applyChangeSlot(bool checked) override;
    void slot_tabChanged(int index);

private:
    QTabWidget *m_tabs = nullptr;
    QMap<int, DevieConfigItemWidget *> m_pages;
    ST_MsgChannelUidInfo m_deviceInfo;
};
