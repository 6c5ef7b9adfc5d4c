/*
 * Stands in for real pages and keeps what was called on it in plain public fields, which a test
 * reads afterwards. testPageDescriptor gives a descriptor whose callbacks run later: create makes
 * the page and hands it its mode, prepare reads a request for the map page, and link joins the
 * page to a PageLinks object. Both prepare and link cast the BaseWidget they get without a check,
 * so they must be given pages that create made. The pages share s_alive, which needs a definition
 * in exactly one source file.
 */
#pragma once

// A page class registered for the ids of the page factory in the shell's
// tab tests: it records what the factory and the tab widget do to it.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/tabs/pageregistry.h"

#include <QtCore/QVector>

class TestPage : public BaseWidget
{
    Q_OBJECT
public:
    // Together with the destructor this keeps s_alive at the number of living pages, so a test can
    // tell a deleted page from a hidden one.
    explicit TestPage(QWidget *parent = nullptr) : BaseWidget(parent) { ++s_alive; }
    ~TestPage() override { --s_alive; }

    Q_INVOKABLE void setShowMode(int mode) { showMode = mode; }
    Q_INVOKABLE void setOpenByIntegratedMonitoring(bool open) { openByMonitoring = open; }

    void processSpecialParam(const ParamMap &params) override { specialParams.append(params); }
    void releaseResource() override { ++released; }
    void appQuitProcess() override { ++quitProcessed; }
    // Passes the parameter on to the base class after counting it, while the other overrides just
    // record the call.
    void setPreviewConfigParam(const PREVIEWCONFIGPARAM &param) override
    {
        ++previewSet;
        BaseWidget::setPreviewConfigParam(param);
    }

    // Stays -1 until setShowMode is called; create skips that call when the id has a negative
    // mode.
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
    // Shares its name with the signal above, so a connection has to pick one of them with
    // QOverload.
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime, const int &streamId);
};

// The descriptor an area gives for a page of id, with TestPage standing in
// for the area's class: the connections each page makes with its tab widget,
// and the map page's request from the integrated monitoring.
inline PageDescriptor testPageDescriptor(int id)
{
    PageDescriptor d;
    d.id = FunctionWidget(id);
    const int mode = PageIds::mode(id);
    d.create = [mode] {
        auto *page = new TestPage;
        if (mode >= 0)
            page->setShowMode(mode);
        return page;
    };
    if (id == FunctionElectronicMap) {
        d.prepare = [](BaseWidget *page, const PageRequest &request) {
            // The presence of the key decides; its value is not read.
            if (request.params.contains(QStringLiteral("OpenMapByIntegratedMonitoring")))
                static_cast<TestPage *>(page)->setOpenByIntegratedMonitoring(true);
        };
    }
    // The id is captured by value because link runs after this function has returned. The small
    // lambdas inside may capture by reference, since they are called before link ends.
    d.link = [id](BaseWidget *base, PageLinks *links) {
        auto *page = static_cast<TestPage *>(base);
        const auto fullScreen = [&] { QObject::connect(links, &PageLinks::fullScreen, page, &TestPage::slot_fullScreen); };
        const auto lock = [&] { QObject::connect(page, &TestPage::lockscreen, links, &PageLinks::lockscreen); };
        const auto devConfig = [&] {
            QObject::connect(page, &TestPage::clickDevConfig, links, &PageLinks::clickDevConfig);
        };
        const auto span = [&] {
            QObject::connect(page,
                             QOverload<const QString &, const QString &, const QString &, const int &>::of(
                                     &TestPage::download),
                             links, &PageLinks::downloadSpan);
        };
        switch (id) {
        case FunctionLiveView:
            fullScreen();
            QObject::connect(links, &PageLinks::snapshoot, page, &TestPage::slot_snapshoot);
            QObject::connect(links, &PageLinks::ctrlRecord, page, &TestPage::slot_ctrlRecord);
            lock();
            devConfig();
            break;
        case FunctionPlayback:
            QObject::connect(page, QOverload<const QVector<RecordInfoBySegment> &>::of(&TestPage::download), links,
                             &PageLinks::downloadSegments);
            fullScreen();
            lock();
            break;
        case FunctionElectronicMap:
        case FunctionIntegratedMonitoring:
            span();
            devConfig();
            break;
        case FunctionRealtimeAlarm:
        case FunctionAlarmSearch:
        case FunctionPlateSearch:
            span();
            lock();
            break;
        case FunctionFaceRecognition:
            fullScreen();
            devConfig();
            break;
        case FunctionPlateRecognition:
        case FunctionVideoWall:
            devConfig();
            break;
        case FunctionTempScreening:
            fullScreen();
            break;
        // Ids without a case get a page with no connections.
        default:
            break;
        }
    };
    return d;
}
