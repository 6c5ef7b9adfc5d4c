#pragma once

// The records a live page keeps of what the server pushes: numbered as they
// come, at most `kept` of them, the oldest leaving first. A page's feed panel
// shows them newest first; clearing starts the numbers again from the number
// given for it (a page may number its first record 1 and, after a clear, 0).
// No widgets: the panel reads rows() and the numbers.

#include <map>

template<class Record>
class LiveFeed
{
public:
    explicit LiveFeed(int kept, int firstNumber = 0) : m_kept(kept), m_next(firstNumber) {}

    // Keeps the record under the next number and returns that number.
    int add(const Record &record)
    {
        while (!m_rows.empty() && int(m_rows.size()) >= m_kept)
            m_rows.erase(m_rows.begin());
        m_rows.emplace(m_next, record);
        return m_next++;
    }
    void clear(int nextNumber)
    {
        m_rows.clear();
        m_next = nextNumber;
    }
    // By number, oldest first.
    const std::map<int, Record> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    int nextNumber() const { return m_next; }

private:
    int m_kept;
    int m_next;
    std::map<int, Record> m_rows;
};
