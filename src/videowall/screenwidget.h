#pragma once

// The screens of one wall as a grid, each with the decoder outlet feeding
// it. An outlet dragged from the device tree onto a free screen feeds it;
// the selected screen's association, or every one, can be cancelled. Each
// change is a request answered later, the grid covered until then, and the
// manager's signals tell the wall canvas what changed. A click on a fed
// screen selects it and, where a name had to be shortened, shows the full
// names in a tip that fades.

#include "clientlib/widgets/basewidget.h"
#include "dm/videowallrecords.h"
#include "videowall/screengridlayout.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <functional>
#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QMimeData;
class QPropertyAnimation;
class QTimer;
class TelvarChannel;
class ZNLoaddingWidget;

struct ScreenCell
{
    int screenNo = 0;
    int screenInfoId = telvar::kUnsetInt;
    int row = 0;
    int col = 0;
    QRect rect;
    QString screenName;
    QString outletName;
    QVariant outletUid;

    // No outlet feeds the screen any more.
    void clearOutlet()
    {
        outletName.clear();
        outletUid = QVariant();
        screenInfoId = telvar::kUnsetInt;
    }
};

class ScreenWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ScreenWidget(QWidget *parent = nullptr);

    void initForm() override;

    // Rebuilds the grid for the widget's size and reloads the associations.
    void setTvwallInfo(TelvarTvwallInfo wall);
    ScreenCell getSelectedScreen() const { return m_selectedScreen; }
    const QHash<int, ScreenCell> &screenCells() const { return m_screenCells; }
    int associatedCount() const { return m_associatedCount; }
    bool isBusy() const;

    // What a drop does (dropEvent's work): true when an association was asked for.
    bool handleDrop(const QMimeData *mime, const QPoint &pos);

    void cancelScreenAssociated();
    void cancelAllScreenAssociated();

Q_SIGNALS:
    void sig_cancelAssociatedPushButtonStateChanged(bool on);

public Q_SLOTS:
    void slot_tipLabelHideTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void initScreenCells();
    void loadScreenInfo();
    void associate(const TelvarChannel &outlet, int screenNo);
    ST_MSGPlatformScreenAndDecoderDisplayNoInfo association(const TelvarChannel &outlet, int screenInfoId) const;
    void showTip(const ScreenCell &cell);
    void startBusy();
    void stopBusy();
    void showFailure(int code);
    // Sends a removal of associations; removed runs on its answer, then the
    // selection is cleared and the wall painted again.
    void sendRemoval(const std::vector<ST_MSGPlatformScreenAndDecoderDisplayNoInfo> &list,
                     std::function<void()> removed);

    TelvarTvwallInfo m_tvwallInfo;
    ScreenGridLayout m_grid;
    QHash<int, ScreenCell> m_screenCells;
    ScreenCell m_selectedScreen;
    int m_associatedCount = 0;
    QLabel *m_tipLabel = nullptr;
    QTimer *m_tipTimer = nullptr;
    QPropertyAnimation *m_tipAnimation = nullptr;
    QGraphicsOpacityEffect *m_tipOpacityEffect = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    int m_pending = 0;
};
