#pragma once

// The person query's filter: name, gender, identity number, card number and
// person libraries (read from the server when first shown, in a check tree
// of a drop-down). Confirm hands the filter to the page; Cancel brings the
// last confirmed one back; Reset clears the fields.

#include "access/permissions/permissionfilterparams.h"

#include "clientlib/widgets/basewidget.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNComBoboxWithCheckTree;
class ZNTreeViewSimplify;

class QueryByPersonFilterDialog : public BaseWidget
{
    Q_OBJECT
public:
    explicit QueryByPersonFilterDialog(QWidget *parent = nullptr);

    // The page dropped a condition: the fields show the filter and it is
    // confirmed again.
    void applyFilterParam(const QueryByPersonFilterParam &param);
    const QueryByPersonFilterParam &filter() const { return m_applied; }
    ZNTreeViewSimplify *libraryTree() const { return m_tree; }
    // The drop-down's text.
    QString libraryText() const;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

Q_SIGNALS:
    void startFilterSearch(QueryByPersonFilterParam param);
    // The libraries were read into the tree.
    void librariesLoaded();

private:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOk_clicked();
    void on_pushButtonReset_clicked();
    void slot_treeViewCheckChanged();
    void loadLibraries();
    void uncheckAll();

    QueryByPersonFilterParam m_applied;
    int m_generation = 0;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_genderLabel = nullptr;
    QComboBox *m_gender = nullptr;
    QLabel *m_numLabel = nullptr;
    QLineEdit *m_num = nullptr;
    QLabel *m_cardLabel = nullptr;
    QLineEdit *m_card = nullptr;
    QLabel *m_libLabel = nullptr;
    ZNComBoboxWithCheckTree *m_lib = nullptr;
    QCheckBox *m_includeSub = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ZNTreeViewSimplify *m_tree = nullptr;
};
