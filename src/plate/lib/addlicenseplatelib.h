#pragma once

// The dialog that adds a plate library below a chosen parent or renames a
// library and changes its note (its place stays). The write goes through
// ClientRequest; a refusal keeps the input and shows the server's text.

#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddLicensePlateLib : public ZNDialog
{
    Q_OBJECT
public:
    explicit AddLicensePlateLib(QWidget *parent = nullptr);

    // libId below 1 adds (below parentId), otherwise edits.
    void showDialog(int libId, int parentId, const QString &code);
    void setData(const TelvarArchiveGroup *group);
    // The libraries the parent choice offers (the tree's), in tree order.
    void setLibraries(const std::vector<TelvarArchiveGroup> &libraries);
    int parentChosen() const;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();

Q_SIGNALS:
    void signalAddLib();
    void signalModifyLib();
    // A save was answered: ok, or the refusal shown.
    void saveAnswered(bool ok);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void saveLibrary();
    void initLibCombo();
    void setButtonsEnabled(bool enabled);

    QLabel *m_title;
    QLabel *m_nameLabel;
    QLabel *m_tagLabel;
    QLabel *m_noteLabel;
    QLabel *m_display;
    QLineEdit *m_name;
    QLineEdit *m_note;
    QComboBox *m_parent;
    QPushButton *m_save;
    QPushButton *m_saveNew;
    QPushButton *m_cancel;
    int m_libId = -1;
    int m_parentId = -1;
    QString m_code;
    bool m_closeAfterSave = true;
    bool m_hasKept = false;
    TelvarArchiveGroup m_kept;
    std::vector<TelvarArchiveGroup> m_libraries;
};
