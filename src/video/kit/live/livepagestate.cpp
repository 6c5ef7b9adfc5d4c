/*
 * Finds the page's area by walking up from an anchor widget at each request, and relays the
 * shell's notices to the panels as signals.
 */
#include "video/kit/live/livepagestate.h"

#include <QtWidgets/QWidget>

LivePageState::LivePageState(QWidget *anchor, int levels, QObject *parent)
    : QObject(parent), m_anchor(anchor), m_levels(levels)
{
}

LivePageState::~LivePageState() = default;

LivePageState *LivePageState::standalone(QWidget *panel)
{
    return new LivePageState(panel, 2, panel);
}

QWidget *LivePageState::area() const
{
    QWidget *w = m_anchor;
    // Ends with null if the anchor is gone or has too few ancestors.
    for (int i = 0; w && i < m_levels; ++i)
        w = w->parentWidget();
    return w;
}

int LivePageState::areaHeight() const
{
    const QWidget *w = area();
    return w ? w->height() : 0;
}

void LivePageState::setFullScreen(bool full)
{
    // Stored before the signal, so a slot reading isFullScreen gets the new value.
    m_fullScreen = full;
    emit fullScreenChanged(full);
}

void LivePageState::setToolShown(bool shown)
{
    m_toolShown = shown;
    emit toolShownChanged(shown);
}

void LivePageState::notifyResized()
{
    emit resized();
}

void LivePageState::notifyRefreshed()
{
    emit refreshed();
}
