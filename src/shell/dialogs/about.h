#pragma once

#include "clientlib/widgets/zndialog.h"

namespace Ui {
class About;
}

// Non-modal box with the program's vendor label, version and copyright line,
// all from the built-in version file and the translation tables.
class About : public ZNDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

    void initForm() override;
    void retranslateUi() override;

    // The copyright pattern with "%1" replaced by the year and "%2" by the
    // manufacturer label, in one pass: a label that itself holds "%1" stays
    // as it is. An empty label leaves the text around "%2" (its blank) as it is.
    static QString copyrightText(const QString &pattern, int year, const QString &manufacturer);

private:
    void updateTexts();

    Ui::About *ui;
};
