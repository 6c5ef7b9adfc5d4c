#pragma once

// The grid editor of a saved layout: one cell (LayoutSubWin) per window of
// the layout model, channels dropped from the device tree or placed by its
// menu and double click, at most five per window; collects the content as a
// layout's channel list and shows a stored one.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/layout/znlayoutinfo.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <vector>

class LayoutSubWin;
class TelvarChannel;

class LayoutWindow : public BaseWidget
{
    Q_OBJECT
public:
    // The most channels one window takes.
    static constexpr int kMaxChannelsPerWindow = 5;

    explicit LayoutWindow(QWidget *parent = nullptr);

    void addChannels(const std::vector<TelvarChannel> &channels, bool byDoubleClick);
    // False with "TK_DeviceNull" shown when nothing is placed.
    bool getChannelList(QVector<LayoutinfoStruct> &channels);
    int currentLayoutModel() const { return m_layoutModel; }
    void setCellsEditable(bool editable);
    void clearChannels(bool editable);
    void clearWindows();

    LayoutSubWin *cell(int windowId) const { return m_cells.value(windowId); }
    int cellCount() const { return m_cells.size(); }
    int selectedWindow() const { return m_selectedWindow; }
    QVector<int> placedChannelIds() const { return m_placedIds; }

public Q_SLOTS:
    void slot_setLayoutModel(int p_nLayoutType);
    void slot_sendSelectedLayout(QVector<LayoutinfoStruct> p_vecChannelList, int nLayoutMode, bool p_bEnabled);
    void slot_removeChannel(QVariant p_data);
    void slotSubWinClicked(int windId);

protected:
    void initForm() override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildCells(int model);
    void placeCells();
    void appendRow(LayoutSubWin *cell, int channelId, const QString &name);
    void showMaxDeviceCount();
    void acceptDrag(QDropEvent *event);

    QMap<int, LayoutSubWin *> m_cells;
    QMap<int, QRect> m_rects;
    QVector<int> m_placedIds;
    int m_layoutModel = -1;
    int m_selectedWindow = 1;
};
