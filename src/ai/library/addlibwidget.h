#pragma once

// The dialog that adds a face library under a parent library, or renames and
// re-describes one.

#include "clientlib/widgets/zneditordialog.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class ZNComboBoxWithTree;
class ZNLoaddingWidget;
class ZNTreeView;
struct NODE;

class AddLibWidget : public ZNEditorDialog
{
    Q_OBJECT
public:
    explicit AddLibWidget(QWidget *parent = nullptr);
    ~AddLibWidget() override;

    // For an edit: the library's texts, id, parent and code.
    void setData(TelvarPersonGroup *personGroup);
    // libId below 1: a new library under parentId; else an edit of libId.
    void showDialog(int libId, int parentId, const QString &code);
    bool isPersonGroupChanged(TelvarPersonGroup &personGroup) const;
    void setButtonEnable(bool enabled);
    // The libraries for the parent choice, or a save, wait for their answer.
    bool isWaiting() const;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();

Q_SIGNALS:
    void signalAddLib();
    void signalModifyLib();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    SaveResult saveRecord(AfterSave next) override;
    void startNextRecord() override;

private:
    SaveResult save();
    void saveFailed(const char *key, const QString &reason);
    void afterSave();
    // Asks for the libraries and fills the parent choice from the answer.
    void fillParentChoice();
    void showParentChoice(const std::vector<NODE> &nodes);

    int m_libId = -1;
    int m_parentId = 1;
    QString m_code;
    bool m_hasRecord = false;
    TelvarPersonGroup m_record;
    // The parent drop-down's tree; owned by the drop-down.
    QPointer<ZNTreeView> m_parentTree;
    std::vector<TelvarPersonGroup> m_groups;
    // The libraries' question of the latest show; an older answer is dropped.
    quint64 m_groupsTicket = 0;
    ZNLoaddingWidget *m_loading = nullptr;

    QLabel *m_logo;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_tagLabel;
    ZNComboBoxWithTree *m_combo;
    QLabel *m_display;
    QLabel *m_remarkLabel;
    QLineEdit *m_remark;
    QLabel *m_idLabel;
    QLineEdit *m_id;
    QPushButton *m_saveNew;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
