#pragma once

// The device filter of the upload and clock tabs: part of a device name and
// organisations checked in a drop-down tree, handed to the owner on Confirm
// as one AccessControlFilterParam. No request: the organisations are the
// client's cache.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QMetaType>
#include <QtCore/QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNComBoboxWithCheckTree;
class ZNTreeViewSimplify;

struct AccessControlFilterParam
{
    // The drop-down's text at Confirm: "all", "none" or the checked names.
    QString orgText;
    // The checked organisations in tree order, each checked.
    QVector<NODE> orgNodes;
    // As typed; empty for no name condition.
    QString deviceName;
};
Q_DECLARE_METATYPE(AccessControlFilterParam)

class AccessControlFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlFilterDlg(QWidget *parent = nullptr);

    // The owner removed a condition: the fields show the filter and it is
    // emitted again, as a Confirm would.
    void setFilterParam(const AccessControlFilterParam &param);
    AccessControlFilterParam appliedFilter() const { return m_applied; }
    void loadOrgTree();

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override { onOk(); }
    void shortcutClose() override { onCancel(); }

Q_SIGNALS:
    void startFilterSearch(AccessControlFilterParam param);

private:
    void onOk();
    void onCancel();
    void onReset();
    void slotTreeViewCheckChanged();
    void uncheckAll();

    AccessControlFilterParam m_applied;
    bool m_notShownYet = true;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_orgLabel = nullptr;
    ZNComBoboxWithCheckTree *m_org = nullptr;
    ZNTreeViewSimplify *m_tree = nullptr;
    QCheckBox *m_lowerLevels = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

namespace accessfilter {
// text cut at its end with an ellipsis to fit width pixels in the
// application's font at pixelSize pixels; as it is when it fits.
QString strCutShow(const QString &text, int width, int pixelSize);
// What a check tree's drop-down shows: "all" or "none" selected, else the
// checked nodes' names cut to width pixels.
QString checkedSummary(ZNTreeViewSimplify *tree, int width);
} // namespace accessfilter
