#pragma once

// What one area keeps of the signed-in session: read from the server after
// the sign-in (or on first use), read again when another session asks for
// it, emptied at logout, and kept current by the area's change notices,
// which edit data() in place. A failed read leaves the cache empty for that
// session, never holding another session's data. GUI thread only.

#include <functional>
#include <utility>

template<class Data>
class SessionCache
{
public:
    // Fills data for the session's client handle; 0 or the error code.
    using Loader = std::function<int(int clientHandle, Data &data)>;

    explicit SessionCache(Loader loader) : m_loader(std::move(loader)) {}

    // Reads the data of the session; 0 or the loader's error code.
    int load(int clientHandle)
    {
        m_data = Data();
        m_session = clientHandle;
        Data fresh;
        const int code = clientHandle > 0 ? m_loader(clientHandle, fresh) : 0;
        if (code == 0)
            m_data = std::move(fresh);
        return code;
    }

    // For data read on first use: reads it when it belongs to another
    // session or, with reloadWhenEmpty, when nothing came the last time.
    // True when the data is the session's.
    bool ensure(int clientHandle)
    {
        if (m_session == clientHandle && !(m_reloadWhenEmpty && isEmpty()))
            return true;
        return load(clientHandle) == 0;
    }
    void setReloadWhenEmpty(bool on, std::function<bool(const Data &)> isEmpty)
    {
        m_reloadWhenEmpty = on;
        m_isEmpty = std::move(isEmpty);
    }

    void clear()
    {
        m_data = Data();
        m_session = 0;
    }
    // Data the session read without the loader (an answer that came later).
    void take(int clientHandle, Data data)
    {
        m_data = std::move(data);
        m_session = clientHandle;
    }

    // The client handle the data was read for; 0 when cleared.
    int session() const { return m_session; }
    Data &data() { return m_data; }
    const Data &data() const { return m_data; }

private:
    bool isEmpty() const { return m_isEmpty && m_isEmpty(m_data); }

    Loader m_loader;
    Data m_data;
    int m_session = 0;
    bool m_reloadWhenEmpty = false;
    std::function<bool(const Data &)> m_isEmpty;
};
