#pragma once

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Message.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Poco {
class ConsoleChannel;
class FileChannel;
class PatternFormatter;
} // namespace Poco

// The channel every module logger writes to. It stamps and formats a line in
// the caller's thread, writes it to the console at once when asked to, and
// keeps lines for the file in a cache that a writer thread of its own empties
// into a rotating file, so a caller never waits on the disk.
//
// Cached lines reach the file after at most cacheSeconds, at once for error,
// critical and fatal lines, and whenever flush() is called. After close(),
// lines are written straight through in the caller's thread.
class LogPipeline : public Poco::Channel
{
public:
    struct Options
    {
        bool console = false;
        bool file = true;
        std::string filePath;
        std::int64_t fileSizeBytes = 10 * 1024 * 1024;
        int days = 7;
        int cacheSeconds = 2;
    };

    explicit LogPipeline(const Options &options);

    // Starts the writer thread and opens the file. False when the file cannot
    // be created; lines for the file are then counted as lost until it can.
    bool start();

    void log(const Poco::Message &msg) override;

    // Stops the writer thread after writing what is cached, and closes the
    // file. Idempotent.
    void close() override;

    // Writes the cached lines now, in the calling thread. Waits at most
    // lockWait for a writer that is busy (a negative wait: as long as it
    // takes); false when the cache could not be reached in that time, e.g.
    // because the crashed thread itself holds it.
    bool flush(std::chrono::milliseconds lockWait);

protected:
    ~LogPipeline() override;

private:
    void writerLoop();
    // The caller holds m_writeMutex and not m_cacheMutex.
    void writeBatch(std::uint64_t lost);
    bool writeToFile(const Poco::Message &msg);
    void addLost(std::uint64_t lines);

    const Options m_options;
    Poco::AutoPtr<Poco::PatternFormatter> m_formatter;
    Poco::AutoPtr<Poco::ConsoleChannel> m_console;
    Poco::AutoPtr<Poco::FileChannel> m_file;

    // Guards m_pending, m_lost, m_urgent, m_stopping and m_direct. Timed so the
    // crash path can give up instead of deadlocking.
    std::timed_mutex m_cacheMutex;
    std::condition_variable_any m_wake;
    std::vector<Poco::Message> m_pending;
    std::uint64_t m_lost = 0; // lines dropped since the last successful write
    bool m_urgent = false;
    bool m_stopping = false;
    bool m_direct = false;

    // Held while lines go to the file channel; only one writer at a time, so
    // nobody is ever inside the file channel when the crash path gets it.
    std::timed_mutex m_writeMutex;
    std::vector<Poco::Message> m_writing; // swapped with m_pending; keeps its capacity

    std::thread m_writer;
};
