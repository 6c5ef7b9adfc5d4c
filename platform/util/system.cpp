#include "util/system.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

// The kernel counts processor time in ticks of 1/CLK_TCK s per processor.
struct CpuSample
{
    std::uint64_t total = 0;
    std::uint64_t idle = 0; // idle plus waiting for I/O
};

// A figure needs at least this much time behind it to mean anything: the
// counters advance by whole ticks (10 ms at the usual 100 Hz). The interval
// is measured in the counters themselves, which tick for every processor.
constexpr std::uint64_t kMinIntervalMs = 200;

class StatFile
{
public:
    ~StatFile() { close(); }

    bool open(const QByteArray &path)
    {
        close();
        m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        return m_fd >= 0;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool isOpen() const { return m_fd >= 0; }

    // The whole file from its start. Kernel statistics files regenerate
    // their text on every read from offset 0.
    bool readAll(std::string &out)
    {
        out.clear();
        if (::lseek(m_fd, 0, SEEK_SET) < 0)
            return false;
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            out.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int m_fd = -1;
};

unsigned int saturate(std::uint64_t v)
{
    return v > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(v);
}

// "cpu  user nice system idle iowait irq softirq steal guest guest_nice";
// older kernels stop after idle. guest and guest_nice are already inside
// user and nice, so they are not added again.
bool parseCpu(const std::string &text, CpuSample &sample, unsigned int &cpuCount)
{
    if (text.compare(0, 4, "cpu ") != 0)
        return false;
    const char *p = text.c_str() + 4;
    std::uint64_t field[8] = {};
    int n = 0;
    for (; n < 8; ++n) {
        char *end = nullptr;
        const unsigned long long v = std::strtoull(p, &end, 10);
        if (end == p || (*end != ' ' && *end != '\n' && *end != '\0'))
            break;
        field[n] = v;
        p = end;
    }
    if (n < 4)
        return false;
    sample.total = 0;
    for (int i = 0; i < n; ++i)
        sample.total += field[i];
    sample.idle = field[3] + field[4];

    cpuCount = 0;
    for (size_t pos = text.find("\ncpu"); pos != std::string::npos; pos = text.find("\ncpu", pos + 4)) {
        const char c = pos + 4 < text.size() ? text[pos + 4] : '\0';
        if (c >= '0' && c <= '9')
            ++cpuCount;
    }
    return cpuCount > 0;
}

// Value in kB of "key:" in meminfo text, or -1.
long long meminfoValue(const std::string &text, const char *key)
{
    const std::string k = std::string(key) + ':';
    size_t pos = text.compare(0, k.size(), k) == 0 ? 0 : text.find('\n' + k);
    if (pos == std::string::npos)
        return -1;
    if (pos != 0)
        ++pos;
    const char *p = text.c_str() + pos + k.size();
    char *end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    return end == p || v < 0 ? -1 : v;
}

} // namespace

struct System::Private
{
    std::mutex mutex;
    QByteArray procDir = QByteArrayLiteral("/proc");
    int users = 0;
    StatFile stat;
    StatFile meminfo;
    std::string text; // reused buffer

    CpuSample baseline; // zero until the first figure: counts from boot
    unsigned int lastUsage = 0;
    bool haveUsage = false;

    bool read(StatFile &file, const char *name)
    {
        if (!file.isOpen() && !file.open(procDir + '/' + name))
            return false;
        const bool ok = file.readAll(text);
        if (users == 0)
            file.close();
        return ok;
    }

    void forgetCpu()
    {
        baseline = CpuSample();
        lastUsage = 0;
        haveUsage = false;
    }
};

System::System()
    : d(new Private)
{
}

System::~System() = default;

System *System::getInstance()
{
    static System instance;
    return &instance;
}

bool System::init()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    ++d->users;
    if (!d->stat.isOpen())
        d->stat.open(d->procDir + "/stat");
    if (!d->meminfo.isOpen())
        d->meminfo.open(d->procDir + "/meminfo");
    return d->stat.isOpen() && d->meminfo.isOpen();
}

void System::unInit()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->users == 0)
        return;
    if (--d->users == 0) {
        d->stat.close();
        d->meminfo.close();
    }
}

bool System::getSystemCpuInfo(unsigned int &cpuUsage, unsigned int &cpuCount, int serviceType)
{
    cpuUsage = 0;
    cpuCount = 0;
    if (serviceType != 0)
        return false;
    std::lock_guard<std::mutex> lock(d->mutex);
    CpuSample now;
    unsigned int count = 0;
    if (!d->read(d->stat, "stat") || !parseCpu(d->text, now, count))
        return false;

    // Ticks of all processors together in kMinIntervalMs.
    const std::uint64_t minTicks = std::uint64_t(count) * std::uint64_t(sysconf(_SC_CLK_TCK)) * kMinIntervalMs / 1000;
    if (now.total < d->baseline.total) {
        // A processor went offline: measure again from here, keep the last figure.
        d->baseline = now;
    } else if (now.total > d->baseline.total && (!d->haveUsage || now.total - d->baseline.total >= minTicks)) {
        const std::uint64_t total = now.total - d->baseline.total;
        // The kernel may re-attribute I/O wait to busy time, so idle can step back.
        const std::uint64_t idle = now.idle > d->baseline.idle ? std::min(now.idle - d->baseline.idle, total) : 0;
        d->lastUsage = static_cast<unsigned int>(((total - idle) * 100 + total / 2) / total);
        d->haveUsage = true;
        d->baseline = now;
    }
    if (!d->haveUsage)
        return false;
    cpuUsage = d->lastUsage;
    cpuCount = count;
    return true;
}

bool System::getSystemMemoryInfo(unsigned int &totalKiB, unsigned int &usedKiB, unsigned int &availableKiB,
                                 int serviceType)
{
    totalKiB = usedKiB = availableKiB = 0;
    if (serviceType != 0)
        return false;
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->read(d->meminfo, "meminfo"))
        return false;
    const long long total = meminfoValue(d->text, "MemTotal");
    if (total <= 0)
        return false;
    long long available = meminfoValue(d->text, "MemAvailable");
    if (available < 0) {
        // Kernels before 3.14 have no estimate; this is the one they
        // introduced it to replace.
        const long long parts[] = {meminfoValue(d->text, "MemFree"), meminfoValue(d->text, "Buffers"),
                                   meminfoValue(d->text, "Cached"), meminfoValue(d->text, "SReclaimable")};
        available = 0;
        for (long long part : parts)
            available += std::max(part, 0LL);
    }
    available = std::min(available, total);
    totalKiB = saturate(std::uint64_t(total));
    usedKiB = saturate(std::uint64_t(total - available));
    availableKiB = saturate(std::uint64_t(available));
    return true;
}

int System::getSecondCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int>(ts.tv_sec);
}

void System::setProcDirectory(const QString &dir)
{
    System *self = getInstance();
    std::lock_guard<std::mutex> lock(self->d->mutex);
    self->d->procDir = dir.isEmpty() ? QByteArrayLiteral("/proc") : QFile::encodeName(dir);
    self->d->stat.close();
    self->d->meminfo.close();
    if (self->d->users > 0) {
        self->d->stat.open(self->d->procDir + "/stat");
        self->d->meminfo.open(self->d->procDir + "/meminfo");
    }
    self->d->forgetCpu();
}

int System::getValueNumByBitTrueList(const std::vector<bool> &bits)
{
    int value = 0;
    for (size_t i = 0; i < bits.size() && i < 31; ++i) {
        if (bits[i])
            value |= 1 << i;
    }
    return value;
}

std::vector<bool> System::getBitTrueListByValueNum(int value, int lastBit)
{
    std::vector<bool> bits;
    if (lastBit < 0)
        return bits;
    for (int i = 0; i <= std::min(lastBit, 30); ++i)
        bits.push_back((unsigned(value) >> i) & 1u);
    return bits;
}

bool System::isHaveTheAIdetectType(int aiDetect, int type)
{
    if (type < 1 || type > 31)
        return false;
    return (unsigned(aiDetect) >> (type - 1)) & 1u;
}

bool System::isHaveTheSpecificScencedetectType(int capabilityCode, int type)
{
    if (type < 0 || type > 31)
        return false;
    return (unsigned(capabilityCode) >> type) & 1u;
}
