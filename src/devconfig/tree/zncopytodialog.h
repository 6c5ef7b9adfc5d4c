#pragma once

// Chooses the devices a tab of the channel tab host is copied to: the
// organisation tree with the operator's devices of the configured device's
// type and access protocol, each with a check box. It copies nothing
// itself: OK emits the chosen ids, and the host writes each (and checks
// nothing of the dialog's choice: the server checks every target).

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QVector>

struct NODE; // clientlib/widgets/treenode.h

class QCheckBox;
class QLabel;
class QPushButton;
class TelvarDevice;
class ZNTreeView;

class ZNCopyToDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit ZNCopyToDialog(QWidget *parent = nullptr);

    // The title of what is copied (the host's current tab).
    void setCopyContent(const QString &text);
    // Rebuilds the tree for the device and shows the dialog.
    void showCopyDialog(TelvarDevice *device, int tabKey);
    void initDevTree(int type);
    int tabKey() const { return m_tabKey; }
    ZNTreeView *treeView() const { return m_tree; }
    // Whether the node is a device the configured one can be copied to: of
    // its type and access protocol, and (once it answered) one whose own
    // tab set holds the tab copied.
    bool isEligible(const NODE &node) const;
    // Every candidate has told its tab set (or could not be asked).
    bool candidatesAsked() const;

    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void sig_copyTo(int type, QList<int> idList);

public Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_treeItemClicked();

protected:
    void initForm() override;

private:
    QList<int> checkedEligibleIds() const;
    // Asks each candidate for its base parameters, without waiting; one
    // whose type and sub-type do not show the tab leaves the tree.
    void askCandidates(const QVector<NODE> &candidates);
    void dropCandidate(const NODE &node);

    int m_deviceId = -99999;
    int m_copyType = 0;
    int m_tabKey = -1;
    // The context of the candidates' reads: a new tree drops the answers
    // of the one before.
    QObject *m_asking = nullptr;
    QSet<int> m_unfit;
    QLabel *m_title = nullptr;
    QLabel *m_contentLabel = nullptr;
    QCheckBox *m_content = nullptr;
    QLabel *m_devLabel = nullptr;
    QLabel *m_optional = nullptr;
    QLabel *m_optionalValue = nullptr;
    QLabel *m_selected = nullptr;
    QLabel *m_selectedValue = nullptr;
    ZNTreeView *m_tree = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};
