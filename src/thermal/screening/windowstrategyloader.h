#pragma once

// The voice and display strategies of one screening window, as the page
// reads them at its first show: the window's own; for a window without
// any, a copy of the other screening window's (window 3 copies window 2)
// or else of the face-recognition live view's (window 1), or else the two
// defaults (the stranger's first, each added on its own and unsaved until
// its answer), then the window's list read again. Every step goes through
// ClientRequest: nothing waits. finished follows once per load, with what
// the server holds in the end (empty when it could not be read).

#include "dm/ailiverecords.h"

#include <QtCore/QObject>

#include <functional>
#include <vector>

using ScreeningStrategies = std::vector<ST_MSGVoiceBroadcastStrategy>;

class WindowStrategyLoader : public QObject
{
    Q_OBJECT
public:
    explicit WindowStrategyLoader(QObject *parent = nullptr);

    // userId: the owner of the defaults (the server takes its own anyway).
    void load(int window, int userId);
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void finished(const ScreeningStrategies &strategies);

private:
    void read(int window, std::function<void(bool ok, const ScreeningStrategies &)> then);
    void copyFrom(const ScreeningStrategies &source);
    void addDefaults(const std::vector<int> &groups);
    void addInTurn(ScreeningStrategies pending);
    void readAgain();

    int m_window = 0;
    int m_userId = 0;
    bool m_loading = false;
};
