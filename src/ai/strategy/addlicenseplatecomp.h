#pragma once

#include "ai/strategy/comparestrategyeditor.h"

// The licence-plate comparison strategies of one camera
// (CompareStrategyEditor with LicensePlateInfoDlg tabs): plate libraries, a
// not-in-library strategy and in-library ones.
class AddLicensePlateComp : public CompareStrategyEditor
{
    Q_OBJECT
public:
    AddLicensePlateComp(QWidget *parent, int mode);

protected:
    CompareStrategyTab *newTab() override;
    std::vector<StrategyCamera> cameras() override;
    void readLibraries() override;
};
