#pragma once

// What the live recognition producers share: the faces and comparisons of
// the face cameras and recorders (livecompare.cpp) and the plates of the
// plate cameras (../plate/liveplates.cpp). Each is a SimRatedSteps of the
// server, named, whose rate the demo and the control channel set; every
// few seconds it reads again which cameras are online, who sees them and
// which comparison strategies name them, and it pushes what it recognises
// as comparison notices (TelvarCompareNotifyMessage).

#include "sim/simsteps.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

#include <set>
#include <string>
#include <vector>

class SimServer;
class TelvarArchiveCompareParam;
class TelvarChannel;
class TelvarCompareNotifyMessage;
class TelvarDevice;
class TelvarNotifyMessage;
class SimStructSnap;
class TelvarSimControlRequestMessage;
class TelvarSimControlResponseMessage;
struct SimContext;

// A camera as a producer keeps it between two reads.
struct SimLiveCamera
{
    std::string uid;
    int deviceId = 0;
    int deviceType = 0;
    // The analysis server of a platform camera; 0 for a recorder's channel.
    int iauId = 0;
    std::string iauUid;
    // Users who see the camera (platform cameras), as SimScope::whoSees names them.
    std::vector<std::string> viewers;
};

class SimLiveRecognitions : public SimRatedSteps
{
public:
    static constexpr int kMaxRate = 500; // items a second

    // Items a minute, 0 stops; every (above 0) the mix of the kinds
    // produced, 0 keeps it; only, when not empty, the cameras that produce.
    void setRate(int perMinute, int every, std::set<std::string> only = {});
    int produced() const { return m_produced; }

    // The producer of that name among the server's children.
    template<class T>
    static T *of(SimServer &server, const QString &name)
    {
        return static_cast<T *>(find(server, name));
    }
    // The control action that sets a producer's rate: value, items a second
    // (0 stops, at most kMaxRate); count, the mix (0 keeps it); target_op,
    // the cameras' uids joined by ",", empty for all of them.
    static int setRateAction(SimLiveRecognitions *live, const TelvarSimControlRequestMessage &req,
                             TelvarSimControlResponseMessage &resp);

protected:
    SimLiveRecognitions(SimServer *server, const QString &name, int every);

    // The cameras are read again when a few seconds have passed since the
    // last read (or when forced): every channel of an online device, of
    // those named by setRate when it named some, goes to take() with the
    // enabled comparison strategies that takesStrategy() keeps.
    void refresh(bool force = false);
    virtual void clearCameras() = 0;
    virtual bool takesStrategy(const TelvarArchiveCompareParam &strategy) const = 0;
    virtual void take(const TelvarDevice &device, const TelvarChannel &channel,
                      const std::vector<TelvarArchiveCompareParam> &strategies) = 0;

    // The channel and its device; the analysis server and the viewers too
    // when analysed (a platform camera).
    void describe(const TelvarDevice &device, const TelvarChannel &channel, bool analysed, SimLiveCamera *camera) const;
    // The next item's number, from 1.
    unsigned nextNumber() { return unsigned(++m_produced); }
    int every() const { return m_every; }

    // "yyyy-MM-dd hh:mm:ss", now.
    static std::string nowText();
    // A comparison notice of the camera's recognition: data source (1 a
    // platform camera, 2 a recorder), the stored snapshot, its pictures and
    // time, the target type (0 a face, 3 a plate), compared.
    static TelvarCompareNotifyMessage noticeOf(const SimLiveCamera &camera, int dataSource, int snapId,
                                               const std::string &snapUrl, const std::string &secondUrl,
                                               const std::string &snapTime, int targetType);

    // A structured snapshot of now by the camera, of that image type (2
    // pedestrian, 3 plate, 4 vehicle), its attributes to be drawn; stored
    // gives it its id, false when the store refused it.
    static SimStructSnap structSnapOf(const SimLiveCamera &camera, int imageType);
    bool storeStructSnap(SimStructSnap &snap) const;
    // Sends the notice to every session whose user sees the camera and may
    // open that page.
    void pushToViewers(const TelvarNotifyMessage &notice, const SimLiveCamera &camera, int pageId) const;

    SimServer *m_server;

private:
    static SimLiveRecognitions *find(SimServer &server, const QString &name);

    QElapsedTimer m_read;
    std::set<std::string> m_only;
    int m_every;
    int m_produced = 0;
};

// A producer over cameras of its own kind, read again by refresh(): each
// step makes one item of the camera its number picks (pick: the number
// itself, unless a producer spreads the cameras' turns otherwise).
template<class Camera>
class SimLiveCameras : public SimLiveRecognitions
{
protected:
    using SimLiveRecognitions::SimLiveRecognitions;

    void clearCameras() override { m_cameras.clear(); }
    virtual unsigned pick(unsigned n) const { return n; }
    virtual void produce(const Camera &camera, unsigned n) = 0;

    std::vector<Camera> m_cameras;

private:
    void produceOne() override
    {
        refresh();
        if (m_cameras.empty())
            return;
        const unsigned n = nextNumber();
        produce(m_cameras[pick(n) % m_cameras.size()], n);
    }
};
