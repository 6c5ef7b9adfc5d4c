#pragma once

// The dialog in which a new organisation is entered: name, parent, phone,
// contact and address. It sends nothing itself: the organisation page
// receives the record through orgEditFinished, stores it and answers with
// finishOrga(); the dialog stays busy until then.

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
    // The outcome of the store orgEditFinished asked for; stored is the
    // organisation as the server kept it (with its id and code).
    void finishOrga(bool saved, const TelvarGroup &stored);

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;

Q_SIGNALS:
    // The receiver stores the organisation and calls finishOrga(), at once
    // when it refuses it or when the server's answer has come.
    void orgEditFinished(const TelvarGroup &record);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    // A refused organisation keeps the dialog open with what was typed.
    SaveResult saveRecord(AfterSave next) override;
    void startNextRecord() override { clearOrgaInfo(); }

private:
    void slotParentChanged(int index);
    bool verifyOrgaInfo();
    void emitRecord();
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
