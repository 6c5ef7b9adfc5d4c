#pragma once

// A person's over-temperature diagnoses, one row each with the snapshot
// (fetched from the analysis server that holds it), the temperature, the
// reason, the handler and the time; rows appear as their pictures arrive,
// at most 50.

#include "clientlib/widgets/basewidget.h"

#include <memory>

class QListWidget;
class QListWidgetItem;
class OvertempDiagnosisInfo;

class HealthDynamicWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 50;

    explicit HealthDynamicWidget(QWidget *parent = nullptr);
    ~HealthDynamicWidget() override;

    void queryOvertempDiagnosis(int personId);
    // Empties the list and forgets the transfers still under way.
    void clearDiagnosis();
    QListWidget *list() const;
    // Transfers whose rows are still to come.
    int pendingTransfers() const;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

Q_SIGNALS:
    // The diagnoses were read (ok) or refused; rows follow as pictures arrive.
    void diagnosesRead(bool ok, int count);
    void rowAdded();

public Q_SLOTS:
    void itemClicked(QListWidgetItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void startDownloadPic(const OvertempDiagnosisInfo &info);
    void addRow(const OvertempDiagnosisInfo &info, const QString &picture);

    struct Private;
    std::unique_ptr<Private> d;
};
