#include "util/log/logpipeline.h"

#include "util/atomicfile.h"

#include <QtCore/QString>

#include <Poco/ConsoleChannel.h>
#include <Poco/FileChannel.h>
#include <Poco/PatternFormatter.h>

#include <unistd.h>

#include <string>

namespace {

// Enough lines to be worth a write of their own before the interval is up.
constexpr std::size_t kWakeLines = 256;
// A cache this full means the disk does not keep up (or the file cannot be
// opened); further lines are dropped and counted rather than eating memory.
// About 15 MB at typical line lengths.
constexpr std::size_t kMaxCachedLines = 100000;

// Time stamp in local time to the millisecond, level name, module, the
// system's id of the thread that wrote the line, then the text.
constexpr const char *kPattern = "%Y-%m-%d %H:%M:%S.%i [%p] %s %I: %t";

long currentThreadId()
{
    thread_local const long tid = long(::gettid());
    return tid;
}

} // namespace

LogPipeline::LogPipeline(const Options &options)
    : m_options(options)
    , m_formatter(new Poco::PatternFormatter(kPattern))
{
    m_formatter->setProperty(Poco::PatternFormatter::PROP_TIMES, "local");
    if (m_options.console)
        m_console = new Poco::ConsoleChannel;
    if (m_options.file) {
        m_file = new Poco::FileChannel(m_options.filePath);
        m_file->setProperty(Poco::FileChannel::PROP_ROTATION, std::to_string(m_options.fileSizeBytes));
        // Numbered archives: time-stamped names collide when a file fills
        // within one millisecond, and the file channel then keeps writing to
        // the full file.
        m_file->setProperty(Poco::FileChannel::PROP_ARCHIVE, "number");
        m_file->setProperty(Poco::FileChannel::PROP_PURGEAGE, std::to_string(m_options.days) + " days");
        m_pending.reserve(kWakeLines * 2);
        m_writing.reserve(kWakeLines * 2);
    }
}

LogPipeline::~LogPipeline()
{
    close();
}

bool LogPipeline::start()
{
    if (!m_file)
        return true;
    bool opened = true;
    // Made owner-only before the first line; its archives keep the mode, and
    // the folder (0700) keeps others out of the files made later.
    OwnerOnly::makeFile(QString::fromStdString(m_options.filePath));
    try {
        m_file->open();
    } catch (...) {
        opened = false;
    }
    m_writer = std::thread([this] { writerLoop(); });
    return opened;
}

void LogPipeline::log(const Poco::Message &msg)
{
    Poco::Message line(msg);
    if (line.getTid() == 0)
        line.setTid(currentThreadId());
    std::string text;
    m_formatter->format(line, text);
    line.setText(std::move(text));

    if (m_console)
        m_console->log(line);
    if (!m_file)
        return;

    {
        std::lock_guard<std::timed_mutex> lock(m_cacheMutex);
        if (!m_direct) {
            if (m_pending.size() >= kMaxCachedLines) {
                ++m_lost;
                return;
            }
            m_pending.push_back(std::move(line));
            if (m_options.cacheSeconds <= 0 || m_pending.size() >= kWakeLines
                || msg.getPriority() <= Poco::Message::PRIO_ERROR) {
                m_urgent = true;
                m_wake.notify_one();
            }
            return;
        }
    }
    std::lock_guard<std::timed_mutex> write(m_writeMutex);
    if (!writeToFile(line))
        addLost(1);
}

void LogPipeline::writerLoop()
{
    const auto interval = std::chrono::seconds(m_options.cacheSeconds > 0 ? m_options.cacheSeconds : 1);
    std::unique_lock<std::timed_mutex> lock(m_cacheMutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, interval, [this] { return m_stopping || m_urgent; });
        m_urgent = false;
        lock.unlock();
        flush(std::chrono::milliseconds(-1));
        lock.lock();
    }
}

bool LogPipeline::flush(std::chrono::milliseconds lockWait)
{
    if (!m_file)
        return true;
    const bool wait = lockWait.count() < 0;
    std::unique_lock<std::timed_mutex> write(m_writeMutex, std::defer_lock);
    if (wait)
        write.lock();
    else if (!write.try_lock_for(lockWait))
        return false;

    std::uint64_t lost = 0;
    {
        std::unique_lock<std::timed_mutex> cache(m_cacheMutex, std::defer_lock);
        if (wait)
            cache.lock();
        else if (!cache.try_lock_for(lockWait))
            return false;
        m_writing.swap(m_pending);
        lost = m_lost;
        m_lost = 0;
    }
    writeBatch(lost);
    return true;
}

void LogPipeline::writeBatch(std::uint64_t lost)
{
    if (lost > 0 && !m_writing.empty()) {
        std::string text;
        m_formatter->format(Poco::Message("LOG", std::to_string(lost) + " log lines were lost",
                                          Poco::Message::PRIO_WARNING),
                            text);
        if (!writeToFile(Poco::Message("LOG", text, Poco::Message::PRIO_WARNING)))
            addLost(lost);
    } else if (lost > 0) {
        // Nothing to put the notice ahead of: keep the count for the next batch.
        addLost(lost);
    }
    std::uint64_t failed = 0;
    for (const Poco::Message &line : m_writing) {
        if (!writeToFile(line))
            ++failed;
    }
    addLost(failed);
    m_writing.clear();
}

bool LogPipeline::writeToFile(const Poco::Message &msg)
{
    try {
        m_file->log(msg);
        return true;
    } catch (...) {
        // The file could not be opened or written (folder missing, disk
        // full). Closing makes the next line try a fresh file.
        try {
            m_file->close();
        } catch (...) {
        }
        return false;
    }
}

void LogPipeline::addLost(std::uint64_t lines)
{
    if (lines == 0)
        return;
    std::lock_guard<std::timed_mutex> cache(m_cacheMutex);
    m_lost += lines;
}

void LogPipeline::close()
{
    {
        std::lock_guard<std::timed_mutex> lock(m_cacheMutex);
        if (m_stopping)
            return;
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
    if (!m_file)
        return;

    std::lock_guard<std::timed_mutex> write(m_writeMutex);
    std::uint64_t lost = 0;
    {
        // Switching to direct writes and taking the last cached lines in one
        // step, so no line is left behind in the cache.
        std::lock_guard<std::timed_mutex> cache(m_cacheMutex);
        m_direct = true;
        m_writing.swap(m_pending);
        lost = m_lost;
        m_lost = 0;
    }
    writeBatch(lost);
    try {
        m_file->close();
    } catch (...) {
    }
}
