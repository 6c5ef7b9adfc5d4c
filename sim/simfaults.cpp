/*
 * Keeps injected faults in insertion order; each call holds the mutex throughout.
 */
#include "sim/simfaults.h"

void SimFaultTable::add(const SimFault &fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

void SimFaultTable::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

SimFault SimFaultTable::take(const QByteArray &op)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->op != op && it->op != "*")
            continue;
        // Copied first, because erase() invalidates the iterator.
        SimFault hit = *it;
        // Count 2 matches twice, then the entry goes; 0 or -1 is never decremented.
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return hit;
    }
    return SimFault();
}
