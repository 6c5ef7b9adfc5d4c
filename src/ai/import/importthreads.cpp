#include "ai/import/importthreads.h"

#include "clientlib/ai/daxclientpersonimportmanager.h"
#include "message/aiimportmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>

void registerImportMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<TelvarArchiveList>("TelvarArchiveList");
        qRegisterMetaType<TelvarArchiveInfoList>("TelvarArchiveInfoList");
        qRegisterMetaType<ST_NvrPersonInfo>("ST_NvrPersonInfo");
        return true;
    }();
    Q_UNUSED(done)
}

// ---------------------------------------------------------------------------

AddPersonInfoThread::AddPersonInfoThread(QObject *parent) : QThread(parent)
{
    registerImportMetaTypes();
}

AddPersonInfoThread::~AddPersonInfoThread()
{
    stop();
    wait();
}

void AddPersonInfoThread::setTotalCount(const int &total)
{
    QMutexLocker lock(&m_lock);
    m_total = total;
    m_changed.wakeAll();
}

void AddPersonInfoThread::setSuccessCount(const int &count)
{
    QMutexLocker lock(&m_lock);
    m_succeeded = count;
    m_changed.wakeAll();
}

void AddPersonInfoThread::setFailCount(const int &count)
{
    QMutexLocker lock(&m_lock);
    m_failed = count;
    m_changed.wakeAll();
}

void AddPersonInfoThread::stop()
{
    QMutexLocker lock(&m_lock);
    m_stop = true;
    m_changed.wakeAll();
}

void AddPersonInfoThread::setPersonsList(const QMap<std::string, TelvarArchiveInfo> &persons)
{
    QMutexLocker lock(&m_lock);
    m_persons = persons;
}

void AddPersonInfoThread::addPersonNo(const std::string &number)
{
    QMutexLocker lock(&m_lock);
    m_numbers.append(number);
    m_changed.wakeAll();
}

void AddPersonInfoThread::addPerson(const std::string &number, const TelvarArchiveInfo &info)
{
    QMutexLocker lock(&m_lock);
    m_persons.insert(number, info);
    m_numbers.append(number);
    m_changed.wakeAll();
}

void AddPersonInfoThread::reset()
{
    m_stop = false;
    m_total = 0;
    m_succeeded = 0;
    m_failed = 0;
    m_elapsed = 0;
    QMutexLocker lock(&m_lock);
    m_numbers.clear();
    m_persons.clear();
}

bool AddPersonInfoThread::pause(int ms)
{
    const QDeadlineTimer until(ms);
    QMutexLocker lock(&m_lock);
    while (!m_stop && !until.hasExpired())
        m_changed.wait(&m_lock, until);
    return !m_stop;
}

bool AddPersonInfoThread::batchDue() const
{
    const int queued = m_numbers.size();
    if (queued == 0 || m_total < 1 || m_persons.isEmpty())
        return false;
    return queued >= kBatch || m_failed + m_succeeded + queued >= m_total;
}

void AddPersonInfoThread::run()
{
    // Asleep until a batch is due, then it goes at once: the server answers
    // one request after another, so the next batch fills while one is out
    // and leaves as soon as that one is answered.
    while (!m_stop) {
        std::vector<TelvarArchiveInfo> batch;
        {
            QMutexLocker lock(&m_lock);
            while (!m_stop && !batchDue())
                m_changed.wait(&m_lock);
            if (m_stop)
                break;
            // Taken straight from the map: no copy of the whole map, which
            // the import keeps adding to.
            for (int i = 0; i < kBatch && !m_numbers.isEmpty(); ++i) {
                const std::string number = m_numbers.takeFirst();
                const auto it = m_persons.find(number);
                if (it == m_persons.end())
                    continue; // a number without a person is dropped
                batch.push_back(it.value());
                m_persons.erase(it); // sent: the map keeps only what waits
            }
        }
        if (batch.empty())
            continue;
        sendBatch(batch);
        // A server slow to answer gets a moment before the next batch.
        if (m_elapsed > 1000)
            pause(500);
    }
}

void AddPersonInfoThread::sendBatch(const std::vector<TelvarArchiveInfo> &batch)
{
    DAXClientPersonImportManager *manager = DAXClientPersonImportManager::instance();
    TelvarAddArchivesRequestMessage request;
    request.setArchiveInfoList(batch);
    TelvarAddArchivesResponseMessage response;
    qDebug() << "---------------addArchiveListSync request by group, size = " << batch.size();
    QElapsedTimer clock;
    clock.start();
    const bool ok = manager->addArchiveList(request, response);
    m_elapsed = int(clock.elapsed());
    if (ok && response.get_archives().size() == batch.size()) {
        qDebug() << "---------------addArchiveListSync response by group successs, size = "
                 << response.get_archives().size();
        Q_EMIT sendSuccessItem(TelvarArchiveList(response.get_archives().begin(), response.get_archives().end()));
        return;
    }
    qWarning() << "addArchiveListSync fail by group, quest size = " << batch.size()
               << ", reponse size = " << response.get_archives().size();
    for (const TelvarArchiveInfo &info : batch) {
        if (m_stop)
            return;
        if (m_elapsed > 1000)
            pause(500);
        TelvarAddArchivesRequestMessage single;
        single.setArchiveInfoList({info});
        TelvarAddArchivesResponseMessage answer;
        qDebug() << "---------------addArchiveListSync request, size = " << 1;
        clock.restart();
        const bool added = manager->addArchiveList(single, answer);
        m_elapsed = int(clock.elapsed());
        if (added && !answer.get_archives().empty()) {
            qDebug() << "---------------addArchiveListSync response successs, size = "
                     << answer.get_archives().size();
            Q_EMIT sendSuccessItem(TelvarArchiveList(answer.get_archives().begin(), answer.get_archives().end()));
        } else if (added) {
            qDebug() << "---------------addArchiveListSync response failed, size = " << 0;
        } else {
            qDebug() << "addArchiveListSync: adding one person failed";
            Q_EMIT sendFailItem(manager->getLastErrorString(), TelvarArchiveInfoList{info});
        }
    }
}

// ---------------------------------------------------------------------------

AddNvrPersonInfoThread::AddNvrPersonInfoThread(QObject *parent) : QThread(parent)
{
    registerImportMetaTypes();
}

AddNvrPersonInfoThread::~AddNvrPersonInfoThread()
{
    m_stop = true;
    wait();
}

void AddNvrPersonInfoThread::setPersonsList(const QMap<std::string, ST_NvrPersonInfo> &persons)
{
    QMutexLocker lock(&m_lock);
    m_persons = persons;
}

void AddNvrPersonInfoThread::addPersonNo(const int &deviceId, const std::string &personNo)
{
    QMutexLocker lock(&m_lock);
    m_deviceId = deviceId;
    m_listPersonNo.append(personNo);
}

void AddNvrPersonInfoThread::addPerson(const int &deviceId, const std::string &personNo, const ST_NvrPersonInfo &info)
{
    QMutexLocker lock(&m_lock);
    m_persons.insert(personNo, info);
    m_deviceId = deviceId;
    m_listPersonNo.append(personNo);
}

void AddNvrPersonInfoThread::reset()
{
    m_stop = false;
    m_nElapseTime = 0;
    QMutexLocker lock(&m_lock);
    m_persons.clear();
    m_listPersonNo.clear();
}

bool AddNvrPersonInfoThread::pause(int ms)
{
    for (int slept = 0; slept < ms && !m_stop; slept += 20)
        msleep(qMin(20, ms - slept));
    return !m_stop;
}

void AddNvrPersonInfoThread::run()
{
    while (!m_stop) {
        QList<ST_NvrPersonInfo> requests;
        bool idle = false;
        int deviceId = 0;
        {
            // Looked up under the lock, without a copy of the whole map.
            QMutexLocker lock(&m_lock);
            deviceId = m_deviceId;
            idle = m_persons.isEmpty() || m_nElapseTime > 1000 || m_listPersonNo.isEmpty();
            if (!idle) {
                for (auto it = m_listPersonNo.begin(); it != m_listPersonNo.end();) {
                    const auto found = m_persons.constFind(*it);
                    if (found == m_persons.constEnd()) {
                        ++it; // stays for a later pass
                        continue;
                    }
                    requests << found.value();
                    it = m_listPersonNo.erase(it);
                }
            }
        }
        if (idle) {
            m_nElapseTime = 0;
            pause(500);
            continue;
        }
        if (requests.isEmpty()) {
            pause(100);
            continue;
        }
        DAXClientPersonImportManager *manager = DAXClientPersonImportManager::instance();
        QElapsedTimer clock;
        for (const ST_NvrPersonInfo &entry : qAsConst(requests)) {
            if (m_nElapseTime > 1000)
                msleep(500);
            ST_MsgChannelUidInfo device;
            device.device_id = deviceId;
            TelvarAddArchiveRequestMessage request;
            request.setDeviceInfo(device);
            request.setNvrArchiveInfo(entry.person);
            TelvarAddArchiveResponseMessage response;
            clock.start();
            const bool ok = manager->addNvrPersonInfo(request, response);
            m_nElapseTime = int(clock.elapsed());
            if (ok)
                Q_EMIT sendSuccessItem(entry);
            else
                Q_EMIT sendFailItem(manager->getLastErrorString(), entry);
            msleep(20);
        }
        pause(100);
    }
}
