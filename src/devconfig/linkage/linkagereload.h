#pragma once

// When the linkage editors rebuild their device lists. Device changes of
// operator types 0, 1 and 3 (added, changed, moved) make the lists stale;
// type 2 and anything above 3 do not. A shown editor rebuilds two seconds
// after the last change of a burst, a hidden one a second after it is next
// shown. The editor keeps its slot_reloadWidget: the helper's timer calls
// it, and the slot asks due() whether there is anything to rebuild.

#include "dm/telvarenums.h"

#include <QtCore/QObject>

#include <functional>

class QTimer;
class QWidget;

class LinkageReload : public QObject
{
public:
    // reload: the editor's slot, run on the timer's timeout.
    template<class Editor>
    LinkageReload(Editor *editor, void (Editor::*reload)()) : LinkageReload(static_cast<QWidget *>(editor))
    {
        connectTimer(editor, [editor, reload] { (editor->*reload)(); });
    }

    // From the editor's showEvent.
    void shown();
    // From the editor's slot_deviceInfoChanged.
    void deviceChanged(TelvarOperatorType operatorType);
    // Stops the timer; true when the lists are stale and are to be rebuilt
    // now (the editor calls done() once they are).
    bool due();
    void done() { m_stale = false; }
    bool isStale() const { return m_stale; }

private:
    explicit LinkageReload(QWidget *editor);
    void connectTimer(QObject *context, std::function<void()> reload);

    QWidget *m_editor;
    QTimer *m_timer;
    // True from construction: the first show builds the lists.
    bool m_stale = true;
};
