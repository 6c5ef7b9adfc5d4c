#pragma once

// What the two live page libraries' pages (the AI recognition preview and
// the attendance preview) share: the centre column of split buttons (1, 4
// or 9 windows) over a player that keeps no layout of its own, the player's
// streams (the players' LiveStreamController, which a device tree attaches
// to), the split, the saved layout replayed once, and the layout the shell
// saves with the tabs. A page lays centre() into its row and adds its own
// columns round it.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPair>
#include <QtCore/QVector>

class FormVideoPlayer;
class LiveStreamController;
class QButtonGroup;
class QVBoxLayout;

class PreviewPluginPage : public BaseWidget
{
public:
    // 1, 4 or 9 windows; anything else is 4.
    void setSplit(int windows);
    int split() const;
    FormVideoPlayer *player() const { return m_player; }
    LiveStreamController *streams() const { return m_streams; }

    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;

protected:
    // The player plays for the page of functionId.
    PreviewPluginPage(int functionId, QWidget *parent);

    QWidget *centre() const { return m_centre; }
    // A column to lay beside the centre: a widget of that name, between
    // minWidth and maxWidth wide, whose parts go into its layout (no
    // margins of its own).
    struct Column
    {
        QWidget *widget;
        QVBoxLayout *layout;
    };
    Column newColumn(const QString &name, int minWidth, int maxWidth);
    void retranslateSplits();
    // The layout the page's tab was saved with (an entry of the page's
    // function or with that uuid), played and forgotten; false when there
    // is none.
    bool replaySaved(const QString &savedUuid);
    // (channel, window) pairs into a layout of the split's windows.
    void playCells(const QVector<QPair<int, int>> &cells);

private:
    int m_functionId;
    QWidget *m_centre = nullptr;
    QButtonGroup *m_splits = nullptr;
    FormVideoPlayer *m_player = nullptr;
    LiveStreamController *m_streams = nullptr;
};
