#pragma once

// The cameras an area selection on the map canvas found, one checked row
// each, with preview, playback and alarm search for the checked ones. The
// rows are its whole state; each opening replaces them. Dismissed, it asks
// the canvas to give the hand dragging back (recoveryDrag).

#include "clientlib/widgets/zndialog.h"
#include "map/kit/widgets/areaselectunitwidget.h"

#include <QtCore/QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class AreaSelectDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit AreaSelectDialog(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;
    QList<AreaSelectUnitWidget *> rows() const;

Q_SIGNALS:
    void startLiveview(QList<int> channelList);
    void startPlayBack(QList<int> channelList);
    void startAlarmSearch(QList<int> channelList);
    void recoveryDrag();

public Q_SLOTS:
    void slotOpenDialog(QList<AreaSelectUnitWidget::Param> list);

private:
    void slotAllCheckedChanged(int state);
    void slotStateChanged(int state);
    // The checked rows' channels, top to bottom; empty leaves the dialog open.
    QList<int> takeChecked();
    void setSelectAllQuietly(bool checked);

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_playBack = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_alarmSearch = nullptr;
};
