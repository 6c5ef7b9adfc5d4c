/*
 * Drives one single-shot timer and one stale flag: shown and deviceChanged start the timer, due
 * stops it, and only done clears the flag.
 */
#include "devconfig/linkage/linkagereload.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace {

constexpr int kAfterChangeMs = 2000;
constexpr int kAfterShowMs = 1000;

} // namespace

LinkageReload::LinkageReload(QWidget *editor)
    : QObject(editor)
    , m_editor(editor)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
}

void LinkageReload::connectTimer(QObject *context, std::function<void()> reload)
{
    // The context ends the connection when the editor is destroyed.
    connect(m_timer, &QTimer::timeout, context, std::move(reload));
}

void LinkageReload::shown()
{
    if (m_stale)
        m_timer->start(kAfterShowMs);
}

void LinkageReload::deviceChanged(TelvarOperatorType operatorType)
{
    const int op = int(operatorType);
    if (op < 0 || op > 3 || op == 2)
        return;
    // Set for a hidden editor too, whose timer is then started by shown().
    m_stale = true;
    // Restarted by each change of a burst: one rebuild after the last.
    if (m_editor->isVisible())
        m_timer->start(kAfterChangeMs);
}

bool LinkageReload::due()
{
    m_timer->stop();
    return m_stale;
}
