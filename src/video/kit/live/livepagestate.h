#pragma once

// What the panels of a live page follow, kept by the page's shell: the
// page's full screen, its tool pop-ups, its size, the end of each refresh of
// its figures, and the area the panels are laid over (its height decides
// what they show; their floating windows are its children). The shell sets
// it and the panels read it, so a panel knows nothing of the page it sits
// in.
//
// The setters are notices, not property changes: each one is passed on even
// when the value is as before, as the page has always told its panels.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

class LivePageState : public QObject
{
    Q_OBJECT
public:
    // The area is the widget levels up from anchor (0: the anchor itself),
    // found when asked, so that a view put into its area later is followed.
    explicit LivePageState(QWidget *anchor, int levels = 0, QObject *parent = nullptr);
    ~LivePageState() override;

    // For a panel made outside a shell: a state of its own whose area is the
    // panel's parent's parent (a panel sits in its view, the view in the
    // area), owned by the panel.
    static LivePageState *standalone(QWidget *panel);

    QWidget *area() const;
    // 0 without an area.
    int areaHeight() const;
    bool isFullScreen() const { return m_fullScreen; }
    bool isToolShown() const { return m_toolShown; }

public Q_SLOTS:
    void setFullScreen(bool full);
    void setToolShown(bool shown);
    void notifyResized();
    void notifyRefreshed();

Q_SIGNALS:
    void fullScreenChanged(bool full);
    void toolShownChanged(bool shown);
    // The page or its area changed size.
    void resized();
    // A refresh of the page's figures ended; its answers are in.
    void refreshed();

private:
    QPointer<QWidget> m_anchor;
    int m_levels = 0;
    bool m_fullScreen = false;
    bool m_toolShown = false;
};
