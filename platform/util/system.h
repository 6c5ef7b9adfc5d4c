#pragma once

#include <memory>
#include <vector>

class QString;

// Load figures of the computer the program runs on, and a second counter.
// Figures come from the kernel's /proc/stat and /proc/meminfo. Every call is
// thread-safe.
class System
{
public:
    static System *getInstance();

    // Reference-counted: the first init opens the kernel's statistics files
    // and keeps them open, the last unInit closes them. The figures can be
    // read without init (the files are then opened for each reading). init
    // returns false when the statistics cannot be read.
    bool init();
    void unInit();

    // cpuUsage: percent 0..100 of all processors' time spent busy (anything
    // but idle and waiting for I/O) over the interval since the previous
    // figure, whoever asked for it. The first figure of the process is the
    // average since boot. A call less than 200 ms after the previous figure
    // repeats that figure, so callers on timers of their own never measure
    // a sliver of time.
    // cpuCount: processors online.
    // serviceType 0 is the whole computer, the only kind there is; any other
    // value gives false. On false both figures are 0.
    bool getSystemCpuInfo(unsigned int &cpuUsage, unsigned int &cpuCount, int serviceType = 0);

    // Figures in KiB (1024 bytes), saturated at the largest unsigned int
    // (4 TiB). used = total - available, where available is the kernel's
    // estimate of what can be given to programs without swapping (page cache
    // and reclaimable kernel memory count as available). serviceType as
    // above. On false (unknown service type, statistics unreadable) all three
    // figures are 0; callers treat a total of 0 as "no figure".
    bool getSystemMemoryInfo(unsigned int &totalKiB, unsigned int &usedKiB, unsigned int &availableKiB,
                             int serviceType = 0);

    // Whole seconds of the monotonic clock: grows by one per second, never
    // jumps with the wall clock, stands still while the computer sleeps.
    // Starts near 0 at boot, so it stays far from overflow.
    static int getSecondCount();

    // Whether a device's ai_detect value includes AI detection type (1..31):
    // ai_detect holds one bit per type, type 1 in the lowest bit.
    static bool isHaveTheAIdetectType(int aiDetect, int type);
    // Whether a device's or channel's capability_code includes scene
    // detection type (0..31; 0 people counting): one bit per type, type 0 in
    // the lowest bit.
    static bool isHaveTheSpecificScencedetectType(int capabilityCode, int type);

    // A value from its bits, bit i true in bits[i] (at most 31 bits; the
    // rest are ignored), and the bits 0 to lastBit of a value (lastBit
    // bounded to 0..30).
    static int getValueNumByBitTrueList(const std::vector<bool> &bits);
    static std::vector<bool> getBitTrueListByValueNum(int value, int lastBit);

    // Tests only: read "stat" and "meminfo" from dir instead of /proc; an
    // empty dir restores /proc. Forgets the previous CPU figure.
    static void setProcDirectory(const QString &dir);

    System(const System &) = delete;
    System &operator=(const System &) = delete;

private:
    System();
    ~System();

    struct Private;
    std::unique_ptr<Private> d;
};
