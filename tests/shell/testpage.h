#pragma once

// A page class registered for the ids of the page factory in the shell's
// tab tests: it records what the factory and the tab widget do to it.

#include "clientlib/widgets/basewidget.h"
#include "common/recordqueryinfo.h"

#include <QtCore/QVector>

class TestPage : public BaseWidget
{
    Q_OBJECT
public:
    explicit TestPage(QWidget *parent = nullptr) : BaseWidget(parent) { ++s_alive; }
    ~TestPage() override { --s_alive; }

    Q_INVOKABLE void setShowMode(int mode) { showMode = mode; }
    Q_INVOKABLE void setOpenByIntegratedMonitoring(bool open) { openByMonitoring = open; }

    void processSpecialParam(const ParamMap &params) override { specialParams.append(params); }
    void releaseResource() override { ++released; }
    void appQuitProcess() override { ++quitProcessed; }
    void setPreviewConfigParam(const PREVIEWCONFIGPARAM &param) override
    {
        ++previewSet;
        BaseWidget::setPreviewConfigParam(param);
    }

    int showMode = -1;
    bool openByMonitoring = false;
    QVector<ParamMap> specialParams;
    int released = 0;
    int quitProcessed = 0;
    int previewSet = 0;
    int fullScreens = 0;
    int snapshots = 0;
    int records = 0;
    static int s_alive;

public Q_SLOTS:
    void slot_fullScreen() { ++fullScreens; }
    void slot_snapshoot() { ++snapshots; }
    void slot_ctrlRecord() { ++records; }

Q_SIGNALS:
    void lockscreen();
    void clickDevConfig(const int &id, ParamMap params);
    void download(const QVector<RecordInfoBySegment> &records);
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime, const int &streamId);
};
