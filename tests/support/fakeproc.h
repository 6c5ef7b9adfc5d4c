#pragma once

// Load figures the test chooses: System reads "stat" and "meminfo" from a
// temporary folder instead of /proc while this object lives.

#include "util/system.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

class FakeProc
{
public:
    ~FakeProc() { System::setProcDirectory(QString()); }

    // cpuPercent: the processors' busy share since boot, which is the first
    // figure System gives after the switch. Memory in KiB; a total of 0 makes
    // the memory figures unreadable, as on a kernel without them.
    bool set(unsigned cpuPercent, unsigned memTotalKiB, unsigned memUsedKiB)
    {
        if (!m_dir.isValid())
            return false;
        // user nice system idle iowait irq softirq steal guest guest_nice,
        // in ticks: 1000 ticks in all, so each percent is 10.
        const QByteArray cpu = QByteArray::number(cpuPercent * 10) + " 0 0 "
                               + QByteArray::number((100 - cpuPercent) * 10) + " 0 0 0 0 0 0\n";
        const QByteArray memory = "MemTotal:       " + QByteArray::number(memTotalKiB) + " kB\nMemFree:        0 kB\n"
                                  + "MemAvailable:   " + QByteArray::number(memTotalKiB - memUsedKiB) + " kB\n";
        if (!write("stat", "cpu  " + cpu + "cpu0 " + cpu) || !write("meminfo", memory))
            return false;
        // Also forgets the previous CPU figure, so the new one counts at once.
        System::setProcDirectory(m_dir.path());
        return true;
    }

private:
    bool write(const char *name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }

    QTemporaryDir m_dir;
};
