#pragma once

#include "ai/strategy/comparestrategylist.h"

class AddFaceCompareWidget;

// The face comparison strategies per camera (the face tab of the strategy
// configuration page): CompareStrategyList over strategy type 1 with
// AddFaceCompareWidget, the face libraries and a similarity column.
class FaceStrategyList : public CompareStrategyList
{
    Q_OBJECT
public:
    explicit FaceStrategyList(QWidget *parent = nullptr);

    AddFaceCompareWidget *editor() const;

protected:
    CompareStrategyEditor *newEditor(int mode) override;
    // One entry per camera.
    void logDeleted(const QStringList &names) override;
};
