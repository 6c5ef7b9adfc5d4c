#pragma once

// The GUI-thread work of the live pages, counted in one place: each notice a
// live page takes (a comparison, a snapshot, an alarm, a punch) and each
// picture it shows is a Scope around the code that handles it on the GUI
// thread, and the figures add up here by page and kind. Nothing else keeps
// them; a benchmark or a log line reads figures() or summary().
//
//     void AIPreview::slotCompareNotifyReceived(...)
//     {
//         LiveWork::Scope work("ai-live", LiveWork::Notice);
//         ...
//
// A scope costs two clock reads and a short lock.

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LiveWork
{
public:
    enum Kind { Notice, Picture };

    struct Figures
    {
        qint64 count = 0;
        qint64 totalNs = 0;
        qint64 longestNs = 0;
    };

    // Counts ns of work of that kind for the page (a short fixed name).
    static void add(const char *page, Kind kind, qint64 ns);
    static Figures figures(const QString &page, Kind kind);
    // The pages counted so far, sorted.
    static QStringList pages();
    // One line per page and kind: count, total and longest in microseconds.
    static QString summary();
    static void reset();

    class Scope
    {
    public:
        Scope(const char *page, Kind kind) : m_page(page), m_kind(kind) { m_clock.start(); }
        ~Scope() { add(m_page, m_kind, m_clock.nsecsElapsed()); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        const char *m_page;
        Kind m_kind;
        QElapsedTimer m_clock;
    };
};
