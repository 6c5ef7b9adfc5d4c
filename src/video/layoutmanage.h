#pragma once

// Page 4: the saved layouts of the signed-in user. The list on the left;
// on the right either the large add button or the editor with the device
// tree, a live preview, name and tour interval, the grid editor and the ten
// window arrangements. Layouts are read and written through ZNLayoutManager.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/layout/znlayoutinfo.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <memory>
#include <vector>

class FormAlarmVideoWidget;
class QAction;
class ZNMessageDialog;

namespace Ui {
class LayoutManage;
}

class LayoutManage : public BaseWidget
{
    Q_OBJECT
public:
    // The page id that goes with the layouts this page adds.
    static constexpr int kFunctionId = 4;

    explicit LayoutManage(QWidget *parent = nullptr);
    ~LayoutManage() override;

    void initForm() override;
    void retranslateUi() override;

    // For tests: what the page holds.
    const ZNLayoutInfo &currentLayout() const { return m_currentLayout; }
    int editMode() const { return m_editMode; }
    FormAlarmVideoWidget *preview() const { return m_preview; }
    ZNMessageDialog *deleteConfirmation() const { return m_deleteConfirm; }
    ZNMessageDialog *saveConfirmation() const { return m_saveConfirm; }
    const std::vector<TelvarChannel> &menuChannels() const { return m_menuChannels; }
    // Runs the tree's context menu at a point of the tree without showing it;
    // true when a menu would open.
    bool prepareTreeMenu(const QPoint &treePos, QList<QAction *> *actions = nullptr);

Q_SIGNALS:
    void sendLayoutType(int model);
    void sendSelectedLayout(QVector<LayoutinfoStruct> channels, int model, bool editable);

public Q_SLOTS:
    void slot_selectedLayout(QVariant p_data);
    void slot_addLayoutInfo(ZNLayoutInfo &p_info, int p_nFunctionId);
    void slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);

private Q_SLOTS:
    void slot_add();
    void slot_layout1();
    void slot_layoutTwo();
    void slot_layout2();
    void slot_layout3();
    void slot_layout4();
    void slot_layout5();
    void slot_layout6();
    void slot_layout7();
    void slot_layout8();
    void slot_layout9();
    bool slot_save();
    void slot_cancel();
    void slot_edit();
    void slot_delete();
    void slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slot_confirmToDelete();
    void slot_confirmToSave();
    void slot_signalCanceled();
    void slotAddToLayout();
    void slotPlay();
    void slotClosePaly();
    void slotTreeItemDoubleClicked(Node data);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Arrangement { Nothing, View, Editing };
    void setArrangement(Arrangement arrangement);
    void fillIntervalList(bool allowFiveSeconds);
    void chooseModel(int model);
    void showLayout(const ZNLayoutInfo &layout, bool editable);
    void startNewLayout();
    bool refreshFromServer(ZNLayoutInfo &layout);
    void loadTree();
    QVector<NODE> deviceNodes(const std::vector<TelvarDevice> &devices);
    QString intervalText(int code) const;
    QString newLayoutTitle() const;
    int chosenIntervalCode() const;
    static bool allowsFiveSeconds(int model) { return model != 7 && model != 8; }

    std::unique_ptr<Ui::LayoutManage> ui;
    ZNLayoutInfo m_currentLayout;
    int m_editMode = -1;
    ZNMessageDialog *m_deleteConfirm = nullptr;
    ZNMessageDialog *m_saveConfirm = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_playAction = nullptr;
    QAction *m_closeAction = nullptr;
    std::vector<TelvarChannel> m_menuChannels;
    FormAlarmVideoWidget *m_preview = nullptr;
};
