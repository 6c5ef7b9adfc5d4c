#pragma once

// The custom prompt texts of the placeholder card: for normal (0), abnormal
// (3) and over temperature (1), the text after the temperature and the line
// below it. It stores nothing: the caller hands a list in (setTexts) and
// takes the three entries back (getTexts) when OK says so (sendClose).

#include "clientlib/widgets/zndialog.h"
#include "dm/ailiverecords.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class TextConfigWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit TextConfigWidget(QWidget *parent = nullptr);

    void setTexts(const std::vector<StrategyResultText> &texts);
    // Appends the three entries: states 0, 3 and 1, as typed.
    void getTexts(std::vector<StrategyResultText> &texts) const;

Q_SIGNALS:
    void sendClose();

private Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    // The after-temperature and second-line edits of a state; null for
    // another state.
    QLineEdit *afterEdit(int state) const;
    QLineEdit *secondEdit(int state) const;

    QLabel *m_stateLabels[3];
    QLabel *m_realtimeLabels[3];
    QLineEdit *m_edits[6];
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
