#pragma once

// The filter of the platform plate list: a plate number and a remark, each
// filtering nothing when empty. OK checks the texts (the remark first) and
// hands both over; a text refused is emptied and its field says why. Reset
// empties both fields and applies nothing; Cancel closes and keeps what was
// typed. Clearing one (a chip closed on the page) applies the other again.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QPushButton;

struct LicensePlateLibFilterParam
{
    QString licensePlate;
    QString remark;
};
Q_DECLARE_METATYPE(LicensePlateLibFilterParam)

class LicensePlateSearchDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateSearchDlg(QWidget *parent = nullptr);

    // 0 the plate number, 1 the remark; then applies what is left as OK does.
    void clearFilterText(int index);
    LicensePlateLibFilterParam filterParam() const;

    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_pushButtonOk_2_clicked();
    void on_pushButtonReset_2_clicked();
    void on_pushButtonCancel_2_clicked();

Q_SIGNALS:
    void startFilterSearch(LicensePlateLibFilterParam filterParam);

private:
    // False (the field emptied, the reason as its placeholder) when a text
    // typed holds a character names may not hold or is longer than 20.
    static bool acceptText(QLineEdit *edit);

    QLabel *m_plateLabel;
    QLabel *m_remarkLabel;
    QLineEdit *m_plate;
    QLineEdit *m_remark;
    QPushButton *m_reset;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
