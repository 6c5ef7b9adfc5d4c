#pragma once

#include <functional>

// Work to finish when the program quits (record downloads stop and keep
// their place). Registered objects unregister before they are destroyed.
class AppQuitTaskExec
{
public:
    virtual ~AppQuitTaskExec() = default;
    // closeStream: close the files the task writes.
    virtual void execAppQuitTask(const bool &closeStream) { (void)closeStream; }
};

// Process-level operations of the client.
class QSystem
{
public:
    // Before the application object exists: let Qt scale by the screen's
    // device pixel ratio.
    static void setHighDpiEnvironmentVariable();

    // Name of the mark a restarted process carries in its environment, so it
    // waits for the old process to release the single-instance key instead of
    // handing over to it.
    static constexpr const char *kRestartVariable = "KELVANE_RESTARTED";

    // Starts a new instance of the program with the same arguments and the
    // restart mark, detached, then ends this one. False (and no quit) when the
    // new instance could not be started.
    static bool restartApplication();
    // Starts the new instance only; the caller ends this process.
    static bool startRestartedInstance();

    // Ends the program: leaves the event loop when one runs (so destructors
    // and the log flush run), else exits at once.
    static void forceQuitApplication();

    // The quit runs every registered task (in the GUI thread) before the
    // event loop ends.
    static void registerAppQuitTask(AppQuitTaskExec *task);
    static void unregisterAppQuitTask(AppQuitTaskExec *task);
    static void execAppQuitTasks(bool closeStream);

    // Tests put their own handler in place of the two ends of the process
    // (the restart's new instance and the quit); nullptr restores them.
    static void setQuitHandlerForTest(std::function<void()> handler);
    static void setRestartHandlerForTest(std::function<bool()> handler);
};
