#pragma once

// Adds a person library to a recorder or renames one of its libraries. The
// page opens it with the tree node the operator chose (its id is the
// recorder's device id) and the names of that recorder's libraries, which
// the new name must not repeat (the recorder keeps names unique). The
// request goes out through ClientRequest; the dialog stays busy until its
// answer, keeps the name and shows the reason when refused, and writes the
// operation log entry when it succeeded.

#include "ai/kit/nvrlibnode.h"
#include "clientlib/widgets/zneditordialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class AINVRAddLibWidget : public ZNEditorDialog
{
    Q_OBJECT
public:
    enum Mode { AddMode = 0, EditMode = 1 };

    explicit AINVRAddLibWidget(QWidget *parent = nullptr);
    ~AINVRAddLibWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;

    // mode 1 renames the library of a library node; any other adds a
    // library to the node's recorder. knownNames: the recorder's libraries.
    void showLibDialog(int mode, const NvrLibNode &node, const QStringList &knownNames = {});
    int mode() const { return m_mode; }

    // The name rules: not blank, no special characters, 1 to 20 characters
    // once trimmed (the name is stored trimmed). Failures are appended to
    // errorText.
    static bool checkName(const QString &text, QString &errorText);

Q_SIGNALS:
    void signalAddLib();
    void signalModifyLib();

private Q_SLOTS:
    void on_cancelPushButton_clicked();
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void setButtonEnable(bool enabled);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    SaveResult saveRecord(AfterSave next) override;
    void recordStored(AfterSave next) override;
    void startNextRecord() override;

private:
    QLabel *m_logo;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QPushButton *m_saveNew;
    QPushButton *m_save;
    QPushButton *m_cancel;
    NvrLibNode m_node;
    QStringList m_knownNames;
    int m_mode = AddMode;
    QString m_savedName;
};
