#pragma once

#include "ai/strategy/comparestrategylist.h"

class AddLicensePlateComp;

// The licence-plate comparison strategies per camera (the plate tab of the
// strategy configuration page): CompareStrategyList over strategy type 3
// with AddLicensePlateComp and the plate libraries.
class LicensePlateComparison : public CompareStrategyList
{
    Q_OBJECT
public:
    explicit LicensePlateComparison(QWidget *parent = nullptr);

    AddLicensePlateComp *editor() const;

protected:
    CompareStrategyEditor *newEditor(int mode) override;
    void logDeleted(const QStringList &names) override;
};
