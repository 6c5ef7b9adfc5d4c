#pragma once

// The health records page (page 24): the person groups with their persons;
// a clicked person's archive, measurements and temperature trend (its day
// chosen with the date box, or by weeks with a drag); the archive search as
// the second tab.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QDateTime>

#include <memory>

class HealthBaseInfoWidget;
class HealthChartViewWidget;
class HealthDynamicWidget;
class HealthSearchWidget;
class ZNTreeView;
class QTabWidget;

class HealthRecordsWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit HealthRecordsWidget(QWidget *parent = nullptr);
    ~HealthRecordsWidget() override;

    HealthBaseInfoWidget *baseInfo() const;
    HealthDynamicWidget *dynamic() const;
    HealthChartViewWidget *chart() const;
    HealthSearchWidget *search() const;
    ZNTreeView *tree() const;
    QTabWidget *tabs() const;
    int selectedNodeId() const;
    int selectedNodeType() const;
    bool isLoadingTree() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

Q_SIGNALS:
    // The tree holds every group and person that arrived.
    void treeLoaded(int persons);

public Q_SLOTS:
    void treeItemClicked(const Node node);
    void showTabChanged(int index);
    void slot_showCurveZNCalendarWidget(bool flag);
    void slot_CurveCalendarChanged(QDateTime start, QDateTime end);
    void slot_mouseMove(int direction);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initPersonGroup();
    void fetchPersons(int pageNum, int generation);
    void placeDateBox();

    struct Private;
    std::unique_ptr<Private> d;
};
