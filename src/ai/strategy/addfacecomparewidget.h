#pragma once

#include "ai/strategy/comparestrategyeditor.h"

// The face comparison strategies of one camera (CompareStrategyEditor with
// FaceCompareInfoDlg tabs): person groups, and the conditions and outputs
// the camera's type offers.
class AddFaceCompareWidget : public CompareStrategyEditor
{
    Q_OBJECT
public:
    AddFaceCompareWidget(QWidget *parent, int mode);

protected:
    CompareStrategyTab *newTab() override;
    std::vector<StrategyCamera> cameras() override;
    void applyCameraType(const QString &uid) override;
    void readLibraries() override;
};
