#pragma once

// The screening page's device tree: thermal cameras and the recorders'
// thermal channels, with one more menu entry that asks the page for a
// channel's IO-output dialog.

#include "clientlib/device/aidevicewidget.h"

class QAction;

class RealtimeTempDeviceWidget : public AIDeviceWidget
{
    Q_OBJECT
public:
    explicit RealtimeTempDeviceWidget(QWidget *parent = nullptr);

    QAction *ioOutputAction() const { return m_action; }

Q_SIGNALS:
    void sig_openIOOutput(int channelId);

public Q_SLOTS:
    void slot_openIOOutput();

protected:
    void extendMenu(QMenu &menu, int deviceType, const QString &nodeText, int channelId) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *m_action;
    int m_channelId = 0;
};
