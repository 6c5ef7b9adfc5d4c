#pragma once

// The filter of the platform plate list: a plate number and a remark, each
// filtering nothing when empty. Searching emits both; clearing one (a chip
// closed on the page) emits the other again.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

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

    // 0 the plate number, 1 the remark; then searches with what is left.
    void clearFilterText(int index);
    LicensePlateLibFilterParam filterParam() const;

    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_searchPushButton_clicked();
    void on_resetPushButton_clicked();

Q_SIGNALS:
    void startFilterSearch(LicensePlateLibFilterParam filterParam);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    QLineEdit *m_plate;
    QLineEdit *m_remark;
    QPushButton *m_search;
    QPushButton *m_reset;
};
