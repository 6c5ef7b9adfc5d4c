#pragma once

// The saved-layout page of the live view's side tool box: the user's layouts
// from the layout manager, reloaded on every show; a double click plays one
// in the live player. It follows the manager's add, change and delete
// notices and device deletions, and remembers which layout plays so that
// the live view can save and restore it with its tab.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/layout/znlayoutinfo.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <memory>

class ZnListWidget;

namespace Ui {
class Layoutwidget;
}

class Layoutwidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit Layoutwidget(QWidget *parent = nullptr);
    ~Layoutwidget() override;

    void retranslateUi() override {}
    void initForm() override;
    void doAfterWidgetShow() override;
    // The id of the layout last sent to the player, -1 for none, as text.
    QString getSelectLayoutId() const override;
    int selectedLayoutId() const { return m_selectedLayoutId; }
    ZNLayoutInfo selectedLayout() const { return m_selectedLayout; }

    // Only stores the id; the layout plays when the list next loads and finds it.
    void setSelectLayoutId(int id) { m_selectedLayoutId = id; }
    // Cuts the connections to the layout managers and the client (tab closed).
    void releaseConnections();

    ZnListWidget *listWidget() const;

    // Seconds between tours of a layout's polling code (0: no tour).
    static int pollingInterval(int code);

Q_SIGNALS:
    void sendSelectedLayout(QVector<LayoutinfoStruct> channels, int layoutModel, int interval);
    void stopAllPlayer();

public Q_SLOTS:
    void slot_selectedLayout(QVariant p_data);
    void slot_addLayoutInfo(ZNLayoutInfo &p_info, const int &p_nFunctionId);
    void slot_updateLayoutInfo(const ZNLayoutInfo &p_layoutInfo);
    void slot_deleteLayoutInfo(const QVector<ZNLayoutInfo> &p_layoutInfo);
    void slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slot_clearSelectLayout();

private:
    void addItem(const ZNLayoutInfo &layout, bool selected);

    std::unique_ptr<Ui::Layoutwidget> ui;
    ZNLayoutInfo m_selectedLayout;
    int m_selectedLayoutId = -1;
};
