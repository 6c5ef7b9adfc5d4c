#pragma once

// The dialog in which a new organisation is entered: name, parent, phone,
// contact and address. It sends nothing itself: the organisation page
// receives the record through orgEditFinished and stores it.

#include "clientlib/widgets/zneditordialog.h"
#include "dm/userrecords.h"

#include <QtCore/QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class ZNComboBoxWithTree;
class ZNTreeView;

class OrganizationAddWidget : public ZNEditorDialog
{
    Q_OBJECT
public:
    explicit OrganizationAddWidget(QWidget *parent = nullptr);

    // Opens with a record whose parent the opener set.
    void showAddOrgaDialog(TelvarGroup &record);
    const TelvarGroup &record() const { return m_record; }

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;

Q_SIGNALS:
    // The receiver may write the new id and code into the record. It returns
    // false when the organisation was refused.
    void orgEditFinished(TelvarGroup &record, bool *stored);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    // A refused organisation keeps the dialog open with what was typed.
    SaveResult saveRecord(AfterSave next) override;
    void startNextRecord() override { clearOrgaInfo(); }

private:
    void slotParentChanged(int index);
    bool verifyOrgaInfo();
    // Emits the record; true when the receiver stored it.
    bool emitRecord();
    void clearOrgaInfo();
    void initParentOrgaTree();

    QLabel *m_title;
    QLineEdit *m_name;
    QLineEdit *m_phone;
    QLineEdit *m_contact;
    QLineEdit *m_address;
    ZNComboBoxWithTree *m_parent;
    QPushButton *m_saveAndNew;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_close;
    TelvarGroup m_record;
    QPointer<ZNTreeView> m_tree;
    QMetaObject::Connection m_parentConnection;
};
