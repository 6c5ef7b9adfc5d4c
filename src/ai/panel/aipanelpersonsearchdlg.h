#pragma once

// The filter dialog of the face-panel person page: a name and a gender.
// OK hands the page a query carrying them (startFilterSearch), which the
// page turns into filter chips; Cancel puts back what was confirmed last,
// and every showing starts from it (less a condition whose chip was
// closed), so the dialog always opens on the filter the chips show. The
// page shows it as a frameless window-modal dialog under its filter button.

#include "clientlib/widgets/basewidget.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TelvarGetFacePanelArchivesRequestMessage;

class AiPanelPersonSearchDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit AiPanelPersonSearchDlg(QWidget *parent = nullptr);
    ~AiPanelPersonSearchDlg() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // Empty text empties the name field and the name confirmed last; any
    // other text changes nothing.
    void setName(const QString &text);
    // -99999 puts the gender (shown and confirmed last) back to its first
    // entry; any other value changes nothing.
    void setGender(int value);
    // The gender entry's text at the last confirmation with a gender chosen.
    QString genderText() const { return m_genderText; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *genderBox() const { return m_gender; }

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

Q_SIGNALS:
    void startFilterSearch(TelvarGetFacePanelArchivesRequestMessage request);

private:
    void fillGenders();

    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_genderLabel;
    QComboBox *m_gender;
    QFrame *m_line;
    QPushButton *m_reset;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_genderText;
    QString m_rememberedName;
    int m_rememberedIndex = 0;
};
