#pragma once

// Counts the times a file is opened (inotify), so that a test can wait until
// a reader that polls the file in a thread of its own, and leaves no other
// trace, has read it.

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace KelvaneTest {

class FileOpenCounter
{
public:
    // Opens from now on count; the file must exist.
    explicit FileOpenCounter(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileOpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileOpenCounter(const FileOpenCounter &) = delete;
    FileOpenCounter &operator=(const FileOpenCounter &) = delete;

    bool isValid() const { return m_fd >= 0; }

    // Blocks (no event processing) until the file has been opened `count`
    // times in all; false when that takes longer than timeoutMs.
    bool waitForOpens(int count, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_opens < count) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (m_fd < 0 || left <= 0)
                return false;
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, int(left)) <= 0)
                continue;
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++m_opens;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return true;
    }

private:
    int m_fd;
    int m_opens = 0;
};

} // namespace KelvaneTest
